// Why a file the game is about to read cannot be read, in the words an
// error message ends with. Header only: the picture loader of the toolkit
// layer and the start's checks of the content say it alike.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace bv {

// Why a file cannot be opened for reading, by the error of the opening.
inline std::string OpenFault(int err) {
    if (err == ENOENT || err == ENOTDIR) return "is missing";
    if (err == EACCES) return "cannot be read: permission denied";
    return std::string("cannot be read: ") + std::strerror(err);
}

// Why an open file is not one to read, by its kind: empty for a plain file.
inline std::string KindFault(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return {};
    return S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a plain file";
}

// Opens the file at path for reading, and fills info from it. Returns the
// open descriptor, which the caller closes, or -1 with `fault` saying why
// not, as FileFault says it.
inline int OpenForReading(const std::string& path, std::string& fault, struct stat& info) {
    if (path.find('\0') != std::string::npos) {  // no file name holds one
        fault = "is missing";
        return -1;
    }
    // Non-blocking, so that a pipe in the file's place cannot hang the
    // check; it is refused below like anything else that is no file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        fault = OpenFault(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        fault = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return -1;
    }
    fault = KindFault(info);
    if (fault.empty()) return fd;
    ::close(fd);
    return -1;
}

// Empty when the file at path opens for reading; otherwise "is missing",
// "cannot be read: permission denied", "is a folder, not a file", ...
inline std::string FileFault(const std::string& path) {
    std::string fault;
    struct stat info {};
    const int fd = OpenForReading(path, fault, info);
    if (fd >= 0) ::close(fd);
    return fault;
}

}  // namespace bv
