// What the loader tests share: a scratch program folder, a player's
// locale, unreadable files, and the byte and line helpers of the data files.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/scratch_folder.h"

namespace bv::testing {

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

// Raises or lowers CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, with which
// root reads and writes any file and folder whatever its mode, in the
// calling thread's effective set; they stay permitted.
inline void OverrideModes(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) throw std::runtime_error("capget");
    for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        const uint32_t bit = 1u << (cap % 32);
        uint32_t& effective = data[cap / 32].effective;
        effective = on ? (effective | bit) : (effective & ~bit);
    }
    if (::syscall(SYS_capset, &header, data) != 0) throw std::runtime_error("capset");
}

// While it lives, this thread may not read the file at path: its mode
// gives nobody the right, and it belongs to another user. Root reads any
// file whatever its mode, so its thread gives up the capabilities that
// override a file's mode meanwhile, and takes them back after. The file
// must be the test's own.
class ReadDenied {
public:
    explicit ReadDenied(const std::filesystem::path& path) : path_(path) {
        if (::geteuid() == 0) {
            if (::chown(path.c_str(), 65534, 65534) != 0) throw std::runtime_error("chown");
            OverrideModes(false);
        }
        std::filesystem::permissions(path, std::filesystem::perms::none);
    }
    ~ReadDenied() {
        if (::geteuid() == 0) OverrideModes(true);
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    ReadDenied(const ReadDenied&) = delete;
    ReadDenied& operator=(const ReadDenied&) = delete;

private:
    std::filesystem::path path_;
};

// While it lives, this thread reads and writes files and folders as their
// modes let an ordinary user who owns them: root gives up the
// capabilities that override the modes, and takes them back after.
class ModesObeyed {
public:
    ModesObeyed() {
        if (::geteuid() == 0) OverrideModes(false);
    }
    ~ModesObeyed() {
        if (::geteuid() == 0) OverrideModes(true);
    }
    ModesObeyed(const ModesObeyed&) = delete;
    ModesObeyed& operator=(const ModesObeyed&) = delete;
};

inline uint8_t byteAt(const std::string& bytes, size_t offset) {
    return static_cast<uint8_t>(bytes.at(offset));
}

inline int16_t int16At(const std::string& bytes, size_t offset) {
    return static_cast<int16_t>(byteAt(bytes, offset) | (byteAt(bytes, offset + 1) << 8));
}

inline void putInt16(std::string& bytes, size_t offset, int16_t v) {
    bytes.at(offset) = static_cast<char>(static_cast<uint16_t>(v) & 0xff);
    bytes.at(offset + 1) = static_cast<char>(static_cast<uint16_t>(v) >> 8);
}

// The lines of a text file whose lines end in CR LF, without their ends.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

inline std::string joinedLines(const std::vector<std::string>& lines,
                               const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The number (from 1) of the first catalogue line of `code`, 0 for none.
inline int catalogueLine(const std::string& catalogue, const std::string& code) {
    const std::vector<std::string> lines = crlfLines(catalogue);
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i][0] != '#' &&
            lines[i].find("\t" + code + "\t") != std::string::npos)
            return static_cast<int>(i + 1);
    return 0;
}

// A catalogue (CR LF lines) with field `field` of line `number` set to
// `value`; the line's runs of tabs are written as one.
inline std::string withCatalogueField(const std::string& catalogue, int number, int field,
                                      const std::string& value) {
    std::vector<std::string> lines = crlfLines(catalogue);
    std::string& line = lines.at(static_cast<size_t>(number - 1));
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = line.find_first_not_of('\t', tab);
    }
    fields.at(static_cast<size_t>(field)) = value;
    line.clear();
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return joinedLines(lines);
}

}  // namespace bv::testing
