// A program folder of a test's own: a fresh temporary folder with empty
// dat/ and map/, removed with everything in it when the test ends, so that
// what a test or the game writes there (the stash at the end of a battle)
// stays out of the build.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bv::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brakvane-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "dat");
        std::filesystem::create_directories(root_ / "map");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The folder with a trailing slash, as Game::baseDir wants it.
    std::string base() const { return root_.string() + "/"; }
    std::string path(const std::string& relative) const { return base() + relative; }

    bool exists(const std::string& relative) const {
        return std::filesystem::exists(path(relative));
    }

    void write(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string read(const std::string& relative) const {
        std::ifstream in(path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the folder `relative` that begin with prefix, sorted: what
    // a write left beside its file. Links are listed, not followed.
    std::vector<std::string> namesStartingWith(const std::string& relative,
                                               const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path(relative))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root_;
};

}  // namespace bv::testing
