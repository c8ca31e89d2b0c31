/*
 * Keeps decoded pictures by path in one cache for the run: a list in order of use, most recent in
 * front, and a hash map from path to its list entry. Each lookup checks the file again, by device,
 * inode, size and change time, and drops an entry whose file changed or is gone. Keep records the
 * file's state as it is now and evicts from the back of the list until the total bytes fit the
 * limit.
 */
#include "platform/picture_cache.h"

#include <sys/stat.h>

#include <list>
#include <unordered_map>

namespace bv {

namespace {

// What tells one state of a file from another.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // st_mtim holds nanoseconds, so two changes within one second still differ.
    timespec changed{};
    bool operator==(const FileState& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileState> StateOf(const std::string& path) {
    struct stat info {};
    // A file that cannot be read by stat gives no state: it is neither kept nor found.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

struct Kept {
    std::string path;
    FileState state;
    QImage picture;
};

// The pictures kept, the one used last in front.
class Pictures {
public:
    std::optional<QImage> Find(const std::string& path) {
        const auto at = index_.find(path);
        if (at == index_.end()) return std::nullopt;
        const std::optional<FileState> now = StateOf(path);
        // A stale entry is dropped, and the caller decodes the file again.
        if (!now || !(*now == at->second->state)) {
            Drop(at->second);
            return std::nullopt;
        }
        // splice moves the entry to the front without invalidating the iterator the map holds.
        order_.splice(order_.begin(), order_, at->second);
        return at->second->picture;
    }

    void Keep(const std::string& path, const QImage& picture) {
        const std::optional<FileState> state = StateOf(path);
        // A picture larger than the whole limit is never kept.
        if (!state || picture.sizeInBytes() > KeptPictureBytes) return;
        // An older entry for the same path goes first, so its bytes are not counted twice.
        if (const auto at = index_.find(path); at != index_.end()) Drop(at->second);
        order_.push_front({path, *state, picture});
        index_[path] = order_.begin();
        bytes_ += picture.sizeInBytes();
        while (bytes_ > KeptPictureBytes) Drop(std::prev(order_.end()));
    }

    qsizetype Bytes() const { return bytes_; }

private:
    void Drop(std::list<Kept>::iterator kept) {
        bytes_ -= kept->picture.sizeInBytes();
        // The map entry is erased first, while kept->path, its key, still lives in the list.
        index_.erase(kept->path);
        order_.erase(kept);
    }

    std::list<Kept> order_;
    std::unordered_map<std::string, std::list<Kept>::iterator> index_;
    qsizetype bytes_ = 0;
};

Pictures& ThePictures() {
    // Made on first use and shared by all callers.
    static Pictures pictures;
    return pictures;
}

}  // namespace

std::optional<QImage> KeptPicture(const std::string& path) { return ThePictures().Find(path); }

void KeepPicture(const std::string& path, const QImage& picture) {
    ThePictures().Keep(path, picture);
}

qsizetype KeptBytes() { return ThePictures().Bytes(); }

}  // namespace bv
