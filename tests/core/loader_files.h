// A scratch program folder for the loader tests: dat/ and map/ in a fresh
// temporary folder, removed again when the test ends.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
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

// While it lives, the C and C++ libraries write numbers with a decimal
// comma, as under a player's German locale, which Qt takes up at start.
// active() is false when no such locale is installed on the machine.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : oldC_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            try {
                std::locale::global(std::locale(name));  // sets the C locale too
            } catch (const std::runtime_error&) {
                continue;
            }
            active_ = std::localeconv()->decimal_point[0] == ',';
            break;
        }
    }
    ~CommaDecimalLocale() {
        std::locale::global(oldCpp_);
        std::setlocale(LC_ALL, oldC_.c_str());
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    std::string oldC_;
    std::locale oldCpp_;
    bool active_ = false;
};

// Data files that fail to read: a folder in the file's place, and a file
// whose reading fails with an I/O error (a link to a process's own memory,
// which cannot be read from its start). Root reads any file whatever its
// permissions, so "no permission" is made only for others.
struct UnreadableCase {
    const char* what;
    std::string reason;  // as the error message gives it
};

inline std::vector<UnreadableCase> unreadableCases() {
    const std::string cannot = "cannot be read: ";
    std::vector<UnreadableCase> cases{{"folder", "is a folder, not a file"},
                                      {"I/O error", cannot + std::strerror(EIO)}};
    if (::geteuid() != 0) cases.push_back({"no permission", cannot + std::strerror(EACCES)});
    return cases;
}

// Puts the fault of `c` in place of the file at path.
inline void makeUnreadable(const UnreadableCase& c, const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string what = c.what;
    if (what == "folder") {
        fs::remove(path);
        fs::create_directory(path);
    } else if (what == "I/O error") {
        fs::remove(path);
        fs::create_symlink("/proc/self/mem", path);
    } else {
        if (!fs::exists(path)) std::ofstream(path) << "kept";
        fs::permissions(path, fs::perms::none);
    }
}

inline uint8_t byteAt(const std::string& bytes, size_t offset) {
    return static_cast<uint8_t>(bytes.at(offset));
}

inline int16_t int16At(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8));
}

}  // namespace bv::testing
