// A scratch program folder for the loader tests: dat/ and map/ in a fresh
// temporary folder, removed again when the test ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace bv::testing {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brakvane-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "dat");
        std::filesystem::create_directories(root_ / "map");
    }
    ~ScratchFolder() { std::filesystem::remove_all(root_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing slash, as Game::baseDir wants it.
    std::string base() const { return root_.string() + "/"; }
    std::string path(const std::string& relative) const { return base() + relative; }

    bool exists(const std::string& relative) const { return std::filesystem::exists(path(relative)); }

    void write(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string read(const std::string& relative) const {
        std::ifstream in(path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
};

inline uint8_t byteAt(const std::string& bytes, size_t offset) {
    return static_cast<uint8_t>(bytes.at(offset));
}

inline int16_t int16At(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8));
}

}  // namespace bv::testing
