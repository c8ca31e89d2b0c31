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

// Empty when the file at path opens for reading; otherwise "is missing",
// "cannot be read: permission denied", "is a folder, not a file", ...
inline std::string FileFault(const std::string& path) {
    if (path.find('\0') != std::string::npos) return "is missing";  // no file name holds one
    // Non-blocking, so that a pipe in the file's place cannot hang the
    // check; it is refused below like anything else that is no file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return "is missing";
        if (err == EACCES) return "cannot be read: permission denied";
        return std::string("cannot be read: ") + std::strerror(err);
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (known && S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (known && !S_ISREG(info.st_mode)) return "is not a plain file";
    return {};
}

}  // namespace bv
