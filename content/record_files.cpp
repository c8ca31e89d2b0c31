// The fixed-record files: the stored squad, the vehicle's stash and the
// ground items of a map.
//
// Every record is packed without gaps, numbers little-endian, texts blank
// padded to their width. A missing stash or ground-item file, and the
// records a short ground-item file lacks, read as empty records; any other
// failure to read is an error, so a stash that cannot be read is never
// taken for an empty one. The stored squad must hold at least the fighters
// its header counts. The readers never create a file. Every writer builds
// the whole file in memory, writes it to a temporary file of its own beside
// the target and renames it into place, so the old file survives any
// failure whole; a target that is a symbolic link is written where it
// points, and the link stays.
#include "content/record_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "content/catalogue.h"
#include "content/pictures.h"
#include "content/shared.h"

namespace bv {

namespace {

// --- packing --------------------------------------------------------------

class RecordWriter {
public:
    explicit RecordWriter(int size) { bytes_.reserve(static_cast<size_t>(size)); }
    void byte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void int16(int16_t v) {
        auto u = static_cast<uint16_t>(v);
        byte(static_cast<uint8_t>(u & 0xff));
        byte(static_cast<uint8_t>(u >> 8));
    }
    // Blank padded, cut at n characters.
    void text(const std::string& s, size_t n) {
        std::string t = s.substr(0, n);
        t.resize(n, ' ');
        bytes_ += t;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}
    uint8_t byte() { return static_cast<uint8_t>(bytes_[pos_++]); }
    int16_t int16() {
        uint16_t lo = byte();
        uint16_t hi = byte();
        return static_cast<int16_t>(lo | (hi << 8));
    }
    std::string text(size_t n) {
        std::string t = bytes_.substr(pos_, n);
        pos_ += n;
        return t;
    }
    void skip(size_t n) { pos_ += n; }

private:
    const std::string& bytes_;
    size_t pos_ = 0;
};

void putItem(RecordWriter& w, const ItemRec& item) {
    w.text(item.Code, 10);
    w.byte(item.IsLong);
    w.int16(item.Extra);
    w.text(item.Supply, 10);
    w.byte(item.Capacity);
    w.byte(item.Rounds);
    w.text(item.Supply2, 10);
    w.byte(item.Capacity2);
    w.byte(item.Rounds2);
}

ItemRec getItem(RecordReader& r) {
    ItemRec item;
    item.Code = TrimFixed(r.text(10));
    item.IsLong = r.byte();
    item.Extra = r.int16();
    item.Supply = TrimFixed(r.text(10));
    item.Capacity = r.byte();
    item.Rounds = r.byte();
    item.Supply2 = TrimFixed(r.text(10));
    item.Capacity2 = r.byte();
    item.Rounds2 = r.byte();
    return item;
}

constexpr int RosterItems = 22;

std::string rosterRecord(const UnitRec& u) {
    RecordWriter w(RosterRecordSize);
    w.int16(0);
    w.byte(u.Rank);
    w.text(u.Name, 30);
    w.text(u.Country.str(), 2);
    w.text(u.FacePrefix.str(), 2);
    w.text(u.FaceLetter.str(), 1);
    w.byte(u.FaceNumber);
    w.text(u.FaceFormat.str(), 1);
    for (uint8_t a :
         {u.Vitality, u.Strength, u.Agility, u.Perception, u.Intelligence, u.Mood, u.Marksmanship,
          u.Stealth, u.Melee, u.Sidearms, u.Smgs, u.Rifles, u.MachineGuns, u.Explosives})
        w.byte(a);
    w.byte(u.CellX);
    w.byte(u.CellY);
    w.byte(u.Facing);
    w.byte(u.Stance);
    w.int16(u.Time);
    w.int16(u.Health);
    w.int16(u.Energy);
    w.int16(u.Accuracy);
    for (int j = 0; j < RosterItems; ++j) putItem(w, u.Inventory[j]);
    w.text("", 2);
    return w.bytes();
}

// A fighter with every number 0 and every text blank: what a record the
// file does not hold reads as.
UnitRec blankFighter() {
    UnitRec u;
    u.Country = u.FacePrefix = "";
    u.FaceLetter = u.FaceFormat = "";
    return u;
}

// Copies a stored fighter into u: only the fields the file carries, and the
// first 22 inventory slots, each with Extra 270.
void readRosterRecord(const std::string& rec, UnitRec& u) {
    RecordReader r(rec);
    r.skip(2);
    u.Rank = r.byte();
    u.Name = TrimFixed(r.text(30));
    u.Country = r.text(2);
    u.FacePrefix = r.text(2);
    u.FaceLetter = r.text(1);
    u.FaceNumber = r.byte();
    u.FaceFormat = r.text(1);
    for (uint8_t* a : {&u.Vitality, &u.Strength, &u.Agility, &u.Perception, &u.Intelligence,
                       &u.Mood, &u.Marksmanship, &u.Stealth, &u.Melee, &u.Sidearms, &u.Smgs,
                       &u.Rifles, &u.MachineGuns, &u.Explosives})
        *a = r.byte();
    u.CellX = r.byte();
    u.CellY = r.byte();
    u.Facing = r.byte();
    u.Stance = r.byte();
    u.Time = r.int16();
    u.Health = r.int16();
    u.Energy = r.int16();
    u.Accuracy = r.int16();
    for (int j = 0; j < RosterItems; ++j) {
        u.Inventory[j] = getItem(r);
        u.Inventory[j].Extra = 270;
    }
}

std::string stashRecord(uint8_t x, uint8_t y, const CheckedArray<ItemRec, GroundSlots>& slots) {
    RecordWriter w(StashRecordSize);
    w.byte(x);
    w.byte(y);
    for (const ItemRec& item : slots) putItem(w, item);
    return w.bytes();
}

struct StashRecord {
    uint8_t X = 0, Y = 0;
    CheckedArray<ItemRec, GroundSlots> Items{};
};

StashRecord readStashRecord(const std::string& rec) {
    RecordReader r(rec);
    StashRecord s;
    s.X = r.byte();
    s.Y = r.byte();
    for (ItemRec& item : s.Items) item = getItem(r);
    return s;
}

// The header of a stash or ground-item file: every byte 0 but the count at
// offset 12 (the long flag of slot 0) and, in the stash, slot 0's code "apc".
std::string fileHeader(int count, const std::string& code) {
    std::string h(StashRecordSize, '\0');
    if (!code.empty()) {
        std::string field = code;
        field.resize(10, ' ');
        h.replace(2, 10, field);
    }
    h[12] = static_cast<char>(static_cast<uint8_t>(count));
    return h;
}

// --- files ------------------------------------------------------------------

// The whole content of a record file; empty when it is missing.
std::string readRecordFile(const Game& g, const std::string& relative) {
    return ReadDataFile(g, relative).value_or(std::string());
}

// An item the game cannot show or use would only come to light later, as
// a picture that cannot be found or a count that runs over: name the file
// and the slot now. Nothing reads the counters of an empty slot.
void checkItem(Game& g, const ItemRec& item, const std::string& where) {
    if (item.Code.empty()) return;
    const int16_t index = WeaponIndex(g, item.Code);
    if (static_cast<size_t>(index) >= g.Weapons.size() ||
        g.Weapons[static_cast<size_t>(index)].Code != item.Code)
        throw GameError(where + ": item '" + ShownText(item.Code) + "' is not in dat/weapons.dat");
    const WeaponRec& entry = g.Weapons[static_cast<size_t>(index)];
    const auto fail = [&](const std::string& what) {
        throw GameError(where + ": '" + ShownText(item.Code) + "' " + what);
    };
    // The back slot takes what carries the supply "pack", and shows the
    // grid of the pack's own code.
    if (item.Supply == "pack" && entry.Supply != "pack")
        fail("carries the supply of a back pack but is none");
    // The capacity names the picture of a magazine gun or of ammunition,
    // and the grid of a back pack.
    const bool capacityNamed = ComesInSizes(entry.Class) || entry.Supply == "pack";
    if (capacityNamed && !CapacityInPlay(g, index, item.Capacity))
        fail("has a capacity of " + std::to_string(item.Capacity) + ", a size no supply comes in");
    if (item.Rounds > item.Capacity)
        fail("holds " + std::to_string(item.Rounds) + " rounds, more than its capacity of " +
             std::to_string(item.Capacity));
    if (item.Rounds2 > item.Capacity2)
        fail("holds " + std::to_string(item.Rounds2) +
             " rounds in its second load, more than its capacity of " +
             std::to_string(item.Capacity2));
    CheckItemPictures(g, item, entry, where);
}

void checkRange(int value, int first, int last, const std::string& what, const std::string& where) {
    if (value < first || value > last)
        throw GameError(where + ": " + what + " " + std::to_string(value) + " is outside " +
                        std::to_string(first) + ".." + std::to_string(last));
}

// The refill at the start of each turn adds half the strength, at most
// 127.5, rounded: 32639 is the most energy that leaves room for it.
constexpr int MostEnergy = 32639;

// The fields of a stored fighter that index the game's tables, name its
// pictures or take part in the rules' sums.
void checkStoredFighter(Game& g, const UnitRec& u, int number) {
    const std::string where =
        "dat/save.dat fighter " + std::to_string(number) + " (" + ShownText(u.Name) + ")";
    checkRange(u.Rank, 0, 23, "rank", where);
    CheckCountryListed(g, u.Country.str(), where);
    CheckPicture(g, FlagPicture(u.Country.str()), where + ": flag");
    // A format the info window knows no extension for shows no portrait.
    if (!FacePicture(u).empty()) CheckPicture(g, FacePicture(u), where + ": portrait");
    if (u.CellX >= MapWidth || u.CellY >= MapHeight)
        throw GameError(where + ": cell (" + std::to_string(u.CellX) + ", " +
                        std::to_string(u.CellY) + ") is off the field");
    checkRange(u.Facing, 0, 7, "facing", where);
    checkRange(u.Stance, 0, 3, "stance", where);
    checkRange(u.Energy, -32768, MostEnergy, "energy", where);
    for (int j = 0; j < RosterItems; ++j)
        checkItem(g, u.Inventory[j], where + " slot " + std::to_string(j));
    const ItemRec& back = u.Inventory[SlotBack];
    if (!back.Code.empty() && back.Supply != "pack")
        throw GameError(where + " slot " + std::to_string(SlotBack) + ": '" + ShownText(back.Code) +
                        "' is no back pack");
}

// Record n (from 1) of a file's bytes, or nothing when the file ends before
// the record does.
bool recordAt(const std::string& file, int n, int size, std::string& rec) {
    size_t start = static_cast<size_t>(n - 1) * static_cast<size_t>(size);
    if (start + static_cast<size_t>(size) > file.size()) return false;
    rec = file.substr(start, static_cast<size_t>(size));
    return true;
}

[[noreturn]] void writeFailed(const std::string& shown, const std::string& tmp, int err) {
    std::remove(tmp.c_str());
    throw GameError(shown + ": cannot be written: " + std::strerror(err));
}

// The folder part of a path, with its slash; empty for a bare name.
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

// Where a write of path lands: path itself, or, when path is a symbolic
// link (a player keeping the stash elsewhere), the file it points to,
// link after link. A link whose target is missing leads to where the
// target is to be made.
std::string writeTarget(const std::string& path, const std::string& shown) {
    std::string at = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
        if (links == 40) throw GameError(shown + ": cannot be written: " + std::strerror(ELOOP));
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
        if (n < 0 || static_cast<size_t>(n) >= sizeof target)
            throw GameError(shown + ": cannot be written: its link cannot be read: " +
                            std::strerror(n < 0 ? errno : ENAMETOOLONG));
        const std::string next(target, static_cast<size_t>(n));
        at = !next.empty() && next.front() == '/' ? next : folderOf(at) + next;
    }
}

// Where a write of path lands, and its folder as errors name it: as the
// player knows it, or where the link leads.
struct WritePlace {
    std::string target;
    std::string shownFolder;
};

WritePlace writePlace(const std::string& path, const std::string& shown) {
    const std::string target = writeTarget(path, shown);
    const std::string folder = folderOf(target == path ? shown : target);
    return {target, folder.empty() ? "." : folder.substr(0, folder.size() - 1)};
}

// A write into a folder that is not there (a link into a folder moved or
// never made) is refused naming that folder.
void checkFolderThere(const WritePlace& place, const std::string& shown) {
    const std::string folder = folderOf(place.target);
    struct stat info {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw GameError(shown + ": cannot be written: the folder " + place.shownFolder +
                            " is missing");
        return;  // the write itself names what else is wrong
    }
    if (!S_ISDIR(info.st_mode))
        throw GameError(shown + ": cannot be written: " + place.shownFolder + " is not a folder");
}

// The temporary file of a write sits beside its target, named by the
// target, this mark and six characters of its own, made afresh for each
// write: nothing a killed write or a player left beside the target can
// stand in its way or be written through.
constexpr const char* TemporaryMark = ".tmp-";
constexpr size_t TemporaryUnique = 6;

// Clears what writes of target killed midway left behind: the files and
// links named as its temporary files. Nothing else is touched, and what
// cannot be removed stays.
void clearLeftovers(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = target.substr(folder.size()) + TemporaryMark;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + TemporaryUnique || name.rfind(prefix, 0) != 0) continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The mode a new file gets: readable by all, written by its owner, less
// what the player's file-creation mask takes away.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

// Makes a new temporary file beside the target of a write, open for
// writing; `tmp` is given its name. Throws, naming the file as `shown`,
// when the folder takes no new file.
int makeTemporary(const WritePlace& place, const std::string& shown, std::string& tmp) {
    tmp = place.target + TemporaryMark + std::string(TemporaryUnique, 'X');
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd >= 0) return fd;
    const int err = errno;
    if (err == EACCES || err == EROFS || err == EPERM)
        throw GameError(shown + ": cannot be written: the folder " + place.shownFolder +
                        " cannot be written: " + std::strerror(err));
    throw GameError(shown + ": cannot be written: " + std::strerror(err));
}

// Whether a write of path could be made: its folder is there and takes
// the write's temporary file, made and removed again as the write makes
// it. Throws as the write would. Asked of the folder itself, not of its
// permission bits, which the privileges of the player, access lists and
// read-only disks all overrule.
void checkWritable(const std::string& path, const std::string& shown) {
    const WritePlace place = writePlace(path, shown);
    checkFolderThere(place, shown);
    std::string tmp;
    ::close(makeTemporary(place, shown, tmp));
    ::unlink(tmp.c_str());
}

// Writes bytes to path through a temporary file beside it, flushed to disk
// before it replaces the old file. `shown` names the file in errors. A
// path that is a symbolic link is written where it points; the link stays.
void writeFileWhole(const std::string& path, const std::string& bytes, const std::string& shown) {
    const WritePlace place = writePlace(path, shown);
    checkFolderThere(place, shown);
    const std::string& target = place.target;

    clearLeftovers(target);
    std::string tmp;
    const int fd = makeTemporary(place, shown, tmp);
    if (::fchmod(fd, newFileMode()) != 0) {
        const int err = errno;
        ::close(fd);
        writeFailed(shown, tmp, err);
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            ::close(fd);
            writeFailed(shown, tmp, err);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        writeFailed(shown, tmp, err);
    }
    if (::close(fd) != 0) writeFailed(shown, tmp, errno);
    if (::rename(tmp.c_str(), target.c_str()) != 0) writeFailed(shown, tmp, errno);

    // Make the rename itself durable.
    const std::string targetFolder = folderOf(target);
    int dfd = ::open(targetFolder.empty() ? "." : targetFolder.c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::string stashFileBytes(const CheckedArray<ItemRec, GroundSlots>& slots, int markerCount,
                           const std::string& shown) {
    if (markerCount < 0 || markerCount > 255)
        throw GameError(shown + ": marker count " + std::to_string(markerCount) +
                        " does not fit the header byte");
    return fileHeader(markerCount, "apc") + stashRecord(0, 0, slots);
}

}  // namespace

// --- texts ------------------------------------------------------------------

std::string PadFixed(const std::string& s, const std::string& field) {
    long blanks = static_cast<long>(field.size()) - static_cast<long>(s.size()) + 2;
    return s + std::string(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
}

std::string TrimFixed(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    return s.substr(0, end);
}

// --- writers ------------------------------------------------------------------

void WriteRosterFile(const std::string& path, const std::vector<UnitRec>& fighters) {
    if (fighters.empty() || fighters.size() > 20)
        throw GameError(path + ": a stored squad holds 1 to 20 fighters, not " +
                        std::to_string(fighters.size()));
    std::string header(RosterRecordSize, '\0');
    header[2] = static_cast<char>(fighters.size() - 1);
    std::string bytes = header;
    for (size_t i = 0; i < 20; ++i)
        bytes += rosterRecord(i < fighters.size() ? fighters[i] : blankFighter());
    writeFileWhole(path, bytes, path);
}

void WriteStashFile(const std::string& path, const CheckedArray<ItemRec, GroundSlots>& slots,
                    int markerCount) {
    writeFileWhole(path, stashFileBytes(slots, markerCount, path), path);
}

void WriteGroundItemsFile(const std::string& path, const std::vector<GroundCell>& cells) {
    if (cells.size() > 255)
        throw GameError(path + ": at most 255 cells hold ground items, not " +
                        std::to_string(cells.size()));
    std::string bytes = fileHeader(static_cast<int>(cells.size()), "");
    for (const GroundCell& c : cells) {
        if (c.X >= MapWidth || c.Y >= MapHeight)
            throw GameError(path + ": cell (" + std::to_string(c.X) + ", " + std::to_string(c.Y) +
                            ") is off the field");
        bytes += stashRecord(c.X, c.Y, c.Items);
    }
    writeFileWhole(path, bytes, path);
}

// --- the stored squad ---------------------------------------------------------

void LoadRoster(Game& g) {
    // The squad the battle fields: without it there is nobody to play.
    const std::optional<std::string> read = ReadDataFile(g, "dat/save.dat");
    if (!read) throw GameError("dat/save.dat is missing: there is no stored squad to field");
    const std::string& file = *read;
    const size_t oneFighter = 2 * static_cast<size_t>(RosterRecordSize);
    if (file.size() < oneFighter)
        throw GameError(
            "dat/save.dat holds no stored squad: it has " + std::to_string(file.size()) +
            " bytes, too few for a header and one fighter (" + std::to_string(oneFighter) + ")");
    // The file has room for 20 fighters; a larger count would spill into
    // the computer's block.
    const int last = std::min<int>(static_cast<uint8_t>(file[2]), 19);
    const size_t counted = static_cast<size_t>(last + 2) * RosterRecordSize;
    if (file.size() < counted)
        throw GameError("dat/save.dat is cut short: " + std::to_string(file.size()) + " of " +
                        std::to_string(counted) + " bytes, too few for the " +
                        std::to_string(last + 1) + " fighters its header counts");
    g.BlockLast[BlockRoster] = static_cast<int16_t>(last);

    // The records past the count are read all the same; those the file
    // does not hold read as blank fighters.
    const std::string blankRecord = rosterRecord(blankFighter());
    std::string rec;
    for (int i = 0; i < 20; ++i) {
        if (!recordAt(file, i + 2, RosterRecordSize, rec)) rec = blankRecord;
        readRosterRecord(rec, g.Units[FirstEntryOf(BlockRoster) + i]);
    }
    for (int i = 0; i <= g.BlockLast[BlockRoster]; ++i)
        checkStoredFighter(g, g.Units[FirstEntryOf(BlockRoster) + i], i + 1);
}

void RosterToSquad(Game& g) {
    g.BlockLast[BlockPlayer] = g.BlockLast[BlockRoster];
    for (int i = 0; i <= g.BlockLast[BlockPlayer]; ++i)
        g.Units[i] = g.Units[FirstEntryOf(BlockRoster) + i];
}

void SquadToRoster(Game& g) {
    g.BlockLast[BlockRoster] = g.BlockLast[BlockPlayer];
    for (int i = 0; i <= g.BlockLast[BlockRoster]; ++i)
        g.Units[FirstEntryOf(BlockRoster) + i] = g.Units[i];
}

// --- the vehicle's stash ------------------------------------------------------

void CheckStashWritable(const Game& g) {
    const std::string shown = "dat/apc.dat";
    checkWritable(g.path(shown), shown);
}

void LoadApc(Game& g) {
    const std::string shown = "dat/apc.dat";
    const std::optional<std::string> read = ReadDataFile(g, shown);
    const std::string file = read.value_or(std::string());
    // The stash is written back at the end of the battle: a file cut short
    // (by a full disk or a copy stopped halfway) must not be read as an
    // empty vehicle and then overwritten with one. An empty file holds
    // nothing to lose.
    const size_t whole = 2 * static_cast<size_t>(StashRecordSize);
    if (!file.empty() && file.size() < whole)
        throw GameError("dat/apc.dat is cut short: " + std::to_string(file.size()) + " of " +
                        std::to_string(whole) + " bytes");
    std::string rec;
    CheckedArray<ItemRec, GroundSlots> stash{};
    if (recordAt(file, 2, StashRecordSize, rec)) stash = readStashRecord(rec).Items;
    for (int j = 0; j < GroundSlots; ++j)
        checkItem(g, stash[j], "dat/apc.dat slot " + std::to_string(j));
    g.ApcStash = stash;
}

void SaveApc(Game& g) {
    const std::string shown = "dat/apc.dat";
    writeFileWhole(g.path(shown), stashFileBytes(g.ApcStash, g.BlockLast[BlockMarkers] + 1, shown),
                   shown);
}

// --- ground items ---------------------------------------------------------------

void LoadGroundItems(Game& g, const std::string& mapName,
                     const std::function<void(int x, int y)>& weaponAdd) {
    const std::string shown = "map/" + mapName + "g.map";
    const std::string file = readRecordFile(g, shown);
    std::string rec;
    int count = recordAt(file, 1, StashRecordSize, rec) ? static_cast<uint8_t>(rec[12]) : 0;

    // Check every record before any item lands on the field. Records the
    // file does not hold are left out.
    std::vector<StashRecord> cells;
    for (int k = 0; k < count; ++k) {
        if (!recordAt(file, k + 2, StashRecordSize, rec)) break;
        StashRecord cell = readStashRecord(rec);
        if (cell.X >= MapWidth || cell.Y >= MapHeight)
            throw GameError(shown + " record " + std::to_string(k + 2) + ": cell (" +
                            std::to_string(cell.X) + ", " + std::to_string(cell.Y) +
                            ") is off the field");
        for (int j = 0; j < GroundSlots; ++j)
            checkItem(g, cell.Items[j],
                      shown + " record " + std::to_string(k + 2) + " slot " + std::to_string(j));
        cells.push_back(cell);
    }
    for (const StashRecord& cell : cells) {
        for (int j = 0; j < GroundSlots; ++j) g.GroundItems(j, cell.X, cell.Y) = cell.Items[j];
        if (weaponAdd) weaponAdd(cell.X, cell.Y);
    }
}

}  // namespace bv
