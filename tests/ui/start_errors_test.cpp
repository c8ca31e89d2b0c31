// The start on damaged content: every value a loader takes is one the game
// can play, and whatever it refuses stops the start with one clear message
// naming the file, in a message box and on standard error, with status 1
// and the vehicle's stash untouched to the byte.
#include <sys/stat.h>
#include <QApplication>
#include <QMenuBar>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/record_files.h"
#include "info/info_layout.h"
#include "info/info_window.h"
#include "info_fixture.h"
#include "info_input.h"
#include "picture_bytes.h"
#include "play_fixture.h"
#include "rules/item_moves.h"
#include "screen/start.h"
#include "shipped_battle.h"
#include "tests/core/loader_files.h"

namespace bv::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The catalogue with field `field` of `code`'s line set to `value`.
std::string WithCatalogueField(const std::string& catalogue, const std::string& code, int field,
                               const std::string& value) {
    return withCatalogueField(catalogue, catalogueLine(catalogue, code), field, value);
}

// Offsets in the stored squad: the first fighter's record and its fields.
constexpr size_t FirstFighter = RosterRecordSize;
constexpr size_t CountryAt = FirstFighter + 33;
constexpr size_t FacePrefixAt = FirstFighter + 35;
constexpr size_t FaceLetterAt = FirstFighter + 37;
constexpr size_t FaceNumberAt = FirstFighter + 38;
constexpr size_t FaceFormatAt = FirstFighter + 39;
constexpr size_t EnergyAt = FirstFighter + 62;
constexpr size_t HandItemAt = FirstFighter + 66;
// An item's record: the code in its first 10 bytes, the capacity at 23.
constexpr size_t ItemSize = 37;
constexpr size_t BackItemAt = HandItemAt + SlotBack * ItemSize;

// The stash slot j of dat/apc.dat's bytes set to one item of `code`.
void PutStashItem(std::string& stash, int j, const std::string& code) {
    const size_t at = StashRecordSize + 2 + static_cast<size_t>(j) * ItemRecordSize;
    std::string slot(ItemRecordSize, '\0');
    std::string field = code;
    field.resize(10, ' ');
    slot.replace(0, 10, field);
    slot.replace(13, 10, std::string(10, ' '));  // no supply
    slot.replace(25, 10, std::string(10, ' '));  // no second load
    stash.replace(at, ItemRecordSize, slot);
}

// Opens the personal info window through the battle window's menu, as the
// player does; the window opened, or null.
InfoWindow* OpenInfoByMenu(FieldWindow& window) {
    QMenuBar* menu = window.menuBar();
    ClickAt(menu, menu->actionGeometry(&ControlNamed<QAction>(window, "mnuInfo")).center());
    return OpenedInfoWindow();
}

// A program folder with the shipped content, a fresh game and battle
// window on it, as the start makes them. The built pictures are linked
// folder by folder, so that a case can take a folder of its own.
struct StartFolder {
    const fs::path runtime = BV_RUNTIME;
    ScratchFolder scratch;
    const fs::path root = scratch.root();
    std::unique_ptr<Game> g = makeGame();
    std::unique_ptr<FieldWindow> window;

    StartFolder() {
        fs::copy(runtime / "dat", root / "dat", fs::copy_options::recursive);
        fs::copy(runtime / "map", root / "map", fs::copy_options::recursive);
        fs::create_directory(root / "pic");
        for (const fs::directory_entry& e : fs::directory_iterator(runtime / "pic"))
            fs::create_symlink(e.path(), root / "pic" / e.path().filename());
        g->baseDir = scratch.base();
        PlayAtYieldingPace(*g);
        window = std::make_unique<FieldWindow>(*g);
        window->onQuit = [] {};
    }
    ~StartFolder() {
        window->hide();
        window.reset();
    }

    // pic/<folder> a copy of the built one, to add or take pictures.
    void ownPictures(const std::string& folder) const {
        fs::remove(root / "pic" / folder);
        fs::copy(runtime / "pic" / folder, root / "pic" / folder, fs::copy_options::recursive);
    }

    // pic/<relative> a file of this folder's own, to spoil or take away: a
    // copy of the folder it sits in, or of the file itself in pic/.
    void ownPicture(const std::string& relative) const {
        const size_t slash = relative.find('/');
        if (slash != std::string::npos) return ownPictures(relative.substr(0, slash));
        fs::remove(root / "pic" / relative);
        fs::copy_file(runtime / "pic" / relative, root / "pic" / relative);
    }

    std::string read(const std::string& relative) const { return ReadFile(root / relative); }
    void write(const std::string& relative, const std::string& bytes) const {
        WriteFile(root / relative, bytes);
    }

    // The start through its guard: the status it ends with, the game's
    // lines on standard error (the offscreen platform writes its own) and
    // the texts of the message boxes.
    struct Outcome {
        int status;
        std::vector<std::string> err;
        std::vector<std::string> boxes;
    };
    Outcome start(const std::function<void()>& then = nullptr) {
        MessageBoxAnswerer answerer;
        ::testing::internal::CaptureStderr();
        const int status = RunGuarded([&] {
            LoadBattleWindow(*g);
            if (then) then();
            return 0;
        });
        std::vector<std::string> ours;
        std::istringstream err(::testing::internal::GetCapturedStderr());
        for (std::string line; std::getline(err, line);)
            if (line.rfind("Brakvane: ", 0) == 0) ours.push_back(line);
        return {status, ours, answerer.texts};
    }
};

struct Damage {
    std::string file;
    std::function<void(StartFolder&, std::string& bytes)> spoil;  // the file's bytes, to change
    std::function<std::string(const StartFolder&)> message;       // empty: the battle starts
    // A picture the player may not read (built for another user alone).
    const char* unreadable = nullptr;
};

// The portrait of the first fighter ("sqf01.gif") with one of its four
// fields changed: a picture that does not exist.
Damage PortraitWithout(size_t at, char value, const std::string& picture) {
    return {"dat/save.dat", [at, value](StartFolder&, std::string& b) { b[at] = value; },
            [picture](const StartFolder&) {
                return "dat/save.dat fighter 1 (Dana Whitlock): portrait pic/faces/" + picture +
                       " is missing";
            }};
}

const auto text = [](std::string s) { return [s](const StartFolder&) { return s; }; };

// pic/<picture> taken away; the start names it as `what`.
Damage PictureGone(const std::string& picture, const std::string& what) {
    return {"pic/" + picture,
            [picture](StartFolder& f, std::string&) {
                f.ownPicture(picture);
                fs::remove(f.root / "pic" / picture);
            },
            text(what + " pic/" + picture + " is missing")};
}

// pic/<picture> made `bytes` of what it held; the start names it as
// `what`, and says why it is no whole picture.
Damage PictureSpoilt(const std::string& picture,
                     const std::function<std::string(const std::string&)>& bytes,
                     const std::string& what, const std::string& fault) {
    return {"pic/" + picture,
            [picture, bytes](StartFolder& f, std::string& b) {
                f.ownPicture(picture);
                b = bytes(b);
            },
            text(what + " pic/" + picture + " " + fault)};
}

// pic/<picture> a JPEG of what it shows, `damage`d: the bytes of a JPEG
// under the picture's name, which the windows would read by what they
// hold. The start names it as `what` (no message: the battle starts).
Damage JpegSpoilt(const std::string& picture,
                  const std::function<std::string(const std::string&)>& damage,
                  const std::string& what, const std::string& fault) {
    Damage d = PictureSpoilt(
        picture,
        [damage](const std::string& b) {
            const QImage shown = QImage::fromData(QByteArray(b.data(), static_cast<int>(b.size())));
            return damage(JpegOf(shown));
        },
        what, fault);
    if (fault.empty()) d.message = nullptr;
    return d;
}

// The facing table with only its first `values` values.
Damage FacingValues(size_t values, size_t records) {
    return {"dat/ori.dat",
            [values](StartFolder&, std::string& b) {
                size_t at = 0;
                for (size_t v = 0; v < values; ++v) at = b.find_first_of(",\n", at) + 1;
                b.resize(at);
            },
            text("dat/ori.dat holds records for " + std::to_string(records) +
                 " of the 8 facings: it needs 5 values for each")};
}

// Bytes of no text: the same every run.
std::string RandomBytes(size_t n) {
    std::mt19937 draw(31);
    std::string bytes;
    for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(draw() & 0xff);
    return bytes;
}

// The JPEG with the tables of its first segment of `marker` overwritten
// by bytes of no meaning.
std::string WithGarbageIn(std::string jpeg, uint8_t marker) {
    const size_t at = JpegSegment(jpeg, marker);
    const size_t length = static_cast<size_t>(static_cast<uint8_t>(jpeg[at + 2]) << 8 |
                                              static_cast<uint8_t>(jpeg[at + 3]));
    jpeg.replace(at + 4, length - 2, RandomBytes(length - 2));
    return jpeg;
}

std::vector<Damage> Damages() {
    const std::string facings =
        "dat/ori.dat holds records for 0 of the 8 facings: it needs 5 "
        "values for each";
    const auto first200 = [](const std::string& b) { return b.substr(0, 200); };
    return {
        // Numbers the rules' sums cannot take.
        {"dat/save.dat", [](StartFolder&, std::string& b) { putInt16(b, EnergyAt, 32767); },
         text("dat/save.dat fighter 1 (Dana Whitlock): energy 32767 is outside -32768..32639")},
        {"dat/weapons.dat",
         [](StartFolder&, std::string& b) { b = WithCatalogueField(b, "m9", 6, "-32768"); },
         [](const StartFolder& f) {
             return "dat/weapons.dat line " +
                    std::to_string(catalogueLine(f.read("dat/weapons.dat"), "m9")) +
                    ": field 6 (time per use) -32768 is outside 0..32740";
         }},
        // Values that would only fail later, as a picture not found.
        {"map/491.map",
         [](StartFolder& f, std::string& b) {
             const size_t trees = f.read("map/492.map").find('"');  // kind 2
             b[trees] = '\x7f';
         },
         [](const StartFolder& f) {
             const size_t trees = f.read("map/492.map").find('"');
             return "map/491.map line " + std::to_string(trees / 78 + 1) + " column " +
                    std::to_string(trees % 78 + 1) +
                    ": tile 95 is outside 0..31 (character '\\x7F')";
         }},
        {"dat/save.dat",
         [](StartFolder&, std::string& b) { b[HandItemAt + 23] = b[HandItemAt + 24] = '\xff'; },
         text("dat/save.dat fighter 1 (Dana Whitlock) slot 0: 'm4m203' has a capacity of 255, a "
              "size no "
              "supply comes in")},
        {"dat/save.dat", [](StartFolder&, std::string& b) { b.replace(CountryAt, 2, "\x01\xfe"); },
         text("dat/save.dat fighter 1 (Dana Whitlock): country '\\x01\\xFE' is not in "
              "dat/countries.dat")},
        {"dat/weapons.dat",
         [](StartFolder&, std::string& b) { b = WithCatalogueField(b, "m9", 17, "zz"); },
         text("dat/weapons.dat entry 'm9': country 'zz' is not in dat/countries.dat")},
        // A battle that cannot start.
        {"dat/save.dat", [](StartFolder& f, std::string&) { fs::remove(f.root / "dat/save.dat"); },
         text("dat/save.dat is missing: there is no stored squad to field")},
        {"dat/save.dat", [](StartFolder&, std::string& b) { b.clear(); },
         text("dat/save.dat holds no stored squad: it has 0 bytes, too few for a header and one "
              "fighter (1764)")},
        {"dat/save.dat", [](StartFolder&, std::string& b) { b.resize(1); },
         text("dat/save.dat holds no stored squad: it has 1 bytes, too few for a header and one "
              "fighter (1764)")},
        {"map/492.map",
         [](StartFolder& f, std::string& b) {
             // Stone of tile 0 everywhere: a wall on every cell.
             std::string tiles = f.read("map/491.map");
             for (std::string* layer : {&b, &tiles})
                 for (char& c : *layer)
                     if (c != '\r' && c != '\n') c = layer == &b ? '%' : ' ';
             f.write("map/491.map", tiles);
         },
         text("No fighter of the squad can be fielded: map/491.map and map/492.map leave no free "
              "cell to stand "
              "on")},
        // Messages that say what is wrong.
        {"map/493.map", [](StartFolder&, std::string& b) { b += std::string(76, ' ') + "\r\n"; },
         text("map/493.map has more than 46 lines")},
        {"map/491.map", [](StartFolder&, std::string& b) { b.insert(78 * 9 + 76, "!"); },
         text("map/491.map line 10 has 77 cells, needs 76")},
        {"dat/weapons.dat",
         [](StartFolder&, std::string& b) {
             const size_t at = b.find("\tw\thand\t") + 3;
             b.insert(at, std::string(64, '\t'));
         },
         [](const StartFolder& f) {
             return "dat/weapons.dat line " +
                    std::to_string(catalogueLine(f.read("dat/weapons.dat"), "hand")) +
                    ": field 2 (code) is empty: a run of more than 64 tabs before it leaves an "
                    "empty field";
         }},
        {"dat/weapons.dat",
         [](StartFolder&, std::string& b) {
             b = WithCatalogueField(b, "m9", 4,
                                    "\xe2\x80\x93"
                                    "5");
         },
         [](const StartFolder& f) {
             return "dat/weapons.dat line " +
                    std::to_string(catalogueLine(f.read("dat/weapons.dat"), "m9")) +
                    ": field 4 is not a number: '\\xE2\\x80\\x935'";
         }},
        // Layer files as an editor on Linux saves them: the battle starts.
        {"map/491.map",
         [](StartFolder& f, std::string& b) {
             for (const char* layer : {"map/492.map", "map/493.map"})
                 f.write(layer, joinedLines(crlfLines(f.read(layer)), "\n"));
             b = joinedLines(crlfLines(b), "\n");
         },
         nullptr},
        // ... and with the empty line an editor adds after the last.
        {"map/492.map", [](StartFolder&, std::string& b) { b += "\r\n"; }, nullptr},
        {"map/491.map", [](StartFolder&, std::string& b) { b.insert(78 * 9 + 76, "\r"); },
         text("map/491.map line 10 column 77: a stray carriage return ('\\x0D') before the "
              "line's end")},
        // A portrait of any number the record holds, its picture there.
        {"dat/save.dat",
         [](StartFolder& f, std::string& b) {
             b[FaceNumberAt] = 100;
             f.ownPictures("faces");
             fs::copy_file(f.root / "pic/faces/sqf01.gif", f.root / "pic/faces/sqf100.gif");
         },
         nullptr},
        // Pictures the start finds missing, rather than the info window.
        PortraitWithout(FaceNumberAt, 99, "sqf99.gif"),
        PortraitWithout(FacePrefixAt, 'x', "xqf01.gif"),
        PortraitWithout(FaceLetterAt, 'm', "sqm01.gif"),
        PortraitWithout(FaceFormatAt, 'j', "sqf01.jpg"),
        {"dat/save.dat",
         [](StartFolder& f, std::string& b) {
             f.write("dat/countries.dat", f.read("dat/countries.dat") + "zz|Zedland\r\n");
             b.replace(CountryAt, 2, "zz");
         },
         text("dat/save.dat fighter 1 (Dana Whitlock): flag pic/flags/zz.gif is missing")},
        {"dat/weapons.dat",
         [](StartFolder& f, std::string& b) {
             f.write("dat/countries.dat", f.read("dat/countries.dat") + "zz|Zedland\r\n");
             b = WithCatalogueField(b, "m9", 17, "zz");
         },
         text("dat/weapons.dat entry 'm9': flag pic/flags/zz.gif is missing")},
        // An entry the hand item chooser offers, with no picture of its own.
        {"dat/weapons.dat",
         [](StartFolder&, std::string& b) {
             std::vector<std::string> lines = crlfLines(b);
             std::string blade = lines.at(static_cast<size_t>(catalogueLine(b, "kabar") - 1));
             blade.replace(blade.find("\tkabar\t"), 7, "\tzzblade\t");
             lines.push_back(blade);
             b = joinedLines(lines);
         },
         text("dat/weapons.dat entry 'zzblade': picture of 'zzblade' pic/inv/zzblade.gif is "
              "missing")},
        // An item in the vehicle that the chooser never offers.
        {"dat/apc.dat",
         [](StartFolder& f, std::string& b) {
             PutStashItem(b, 4, "hand");
             f.ownPictures("inv");
             fs::remove(f.root / "pic/inv/hand.gif");
         },
         text("dat/apc.dat slot 4: picture of 'hand' pic/inv/hand.gif is missing")},
        {"dat/save.dat", [](StartFolder& f, std::string&) { f.ownPictures("faces"); },
         text("dat/save.dat fighter 1 (Dana Whitlock): portrait pic/faces/sqf01.gif cannot be "
              "read: permission denied"),
         "pic/faces/sqf01.gif"},
        // The file that is wrong, named for what is wrong with it.
        {"dat/countries.dat", [](StartFolder&, std::string& b) { b.clear(); },
         text("dat/countries.dat is empty: it lists no country")},
        {"dat/countries.dat", [](StartFolder&, std::string& b) { b = "\n"; },
         text("dat/countries.dat holds nothing but line breaks: it lists no country")},
        {"dat/countries.dat",
         [](StartFolder&, std::string& b) { b = joinedLines(crlfLines(b), "\n"); },
         text("dat/weapons.dat entry 'm9': country 'it' is not in dat/countries.dat, whose lines "
              "end in LF alone: only CR LF or \"|\" separates its codes and names")},
        {"dat/weapons.dat", [](StartFolder&, std::string& b) { b.insert(0, "\xEF\xBB\xBF"); },
         text("dat/weapons.dat starts with a UTF-8 byte-order mark ('\\xEF\\xBB\\xBF'): save "
              "it without one")},
        {"dat/apc.dat",
         [](StartFolder& f, std::string&) {
             fs::remove(f.root / "dat/apc.dat");
             fs::create_symlink("../keep/apc.dat", f.root / "dat/apc.dat");
         },
         [](const StartFolder& f) {
             return "dat/apc.dat: cannot be written: the folder " + f.root.string() +
                    "/dat/../keep is missing";
         }},
        // A mark before a first line that is an entry sits in its field 0.
        {"dat/weapons.dat",
         [](StartFolder&, std::string& b) {
             while (b.rfind("#", 0) == 0 || b.rfind("\r\n", 0) == 0) b.erase(0, b.find('\n') + 1);
             b.insert(0, "\xEF\xBB\xBF");
         },
         nullptr},
        // The facing table, read whole, with a name for every facing.
        {"dat/ori.dat", [](StartFolder& f, std::string&) { fs::remove(f.root / "dat/ori.dat"); },
         text("dat/ori.dat is missing")},
        {"dat/ori.dat",
         [](StartFolder& f, std::string&) {
             fs::remove(f.root / "dat/ori.dat");
             fs::create_symlink("ori.dat", f.root / "dat/ori.dat");
         },
         text(std::string("dat/ori.dat cannot be read: ") + std::strerror(ELOOP))},
        {"dat/ori.dat",
         [](StartFolder& f, std::string&) {
             fs::remove(f.root / "dat/ori.dat");
             ::mkfifo((f.root / "dat/ori.dat").c_str(), 0644);
         },
         text("dat/ori.dat is not a plain file")},
        {"dat/ori.dat",
         [](StartFolder& f, std::string&) {
             fs::remove(f.root / "dat/ori.dat");
             fs::create_directory(f.root / "dat/ori.dat");
         },
         text("dat/ori.dat is a folder, not a file")},
        {"dat/ori.dat", [](StartFolder&, std::string& b) { b.clear(); }, text(facings)},
        {"dat/ori.dat", [](StartFolder&, std::string& b) { b.resize(1); }, text(facings)},
        {"dat/ori.dat", [](StartFolder&, std::string& b) { b = RandomBytes(300); }, text(facings)},
        FacingValues(35, 7),
        FacingValues(17, 3),
        FacingValues(5, 1),
        // Every picture a window can come to show, there and whole.
        PictureGone("chevrons/gen.gif", "the chevron of the rank GEN"),
        PictureGone("awards/1602.bmp",
                    "fighter 1 (Dana Whitlock), awarded the Good Conduct Medal 2 times: ribbon"),
        PictureGone("counter/07.bmp", "the enemy counter's picture"),
        PictureGone("stance2on.gif", "a stance button's picture"),
        PictureGone("stance4on.gif", "the stop-for-fire picture"),
        PictureGone("wea_0.gif", "the durability column's picture"),
        PictureGone("wea_25.gif", "the durability column's picture"),
        PictureGone("wea_50.gif", "the durability column's picture"),
        PictureGone("blowup/03.gif", "a blast's frame"),
        PictureGone("target/05.gif", "a target hit's frame"),
        PictureGone("forest/21.gif", "the canopy of a trees tile"),
        PictureSpoilt(
            "weapon.gif", [](const std::string&) { return std::string(); },
            "the weapon bar's picture", "is empty"),
        PictureSpoilt(
            "counter/03.bmp", [](const std::string&) { return RandomBytes(400); },
            "the enemy counter's picture", "is no GIF, BMP or JPEG picture"),
        PictureSpoilt("faces/sqf01.gif", first200,
                      "dat/save.dat fighter 1 (Dana Whitlock): portrait",
                      "is a GIF picture cut short"),
        PictureSpoilt("inv/kabar.gif", first200,
                      "dat/weapons.dat entry 'kabar': picture of 'kabar'",
                      "is a GIF picture cut short"),
        PictureSpoilt("awards/0001.bmp", first200,
                      "fighter 1 (Dana Whitlock), awarded the Medal of Honor once: ribbon",
                      "is a BMP picture cut short"),
        // Pictures whole in their blocks whose headers no decoder takes.
        PictureSpoilt(
            "stance2on.gif", [](const std::string& b) { return WithByte(b, GifCodeSizeAt(b), 0); },
            "a stance button's picture",
            "is a damaged GIF picture: an image's code size is 0, not 2 to 8"),
        PictureSpoilt(
            "chevrons/gen.gif",
            [](const std::string& b) { return WithByte(b, GifCodeSizeAt(b), 12); },
            "the chevron of the rank GEN",
            "is a damaged GIF picture: an image's code size is 12, not 2 to 8"),
        PictureSpoilt(
            "faces/sqf01.gif",
            [](const std::string& b) { return WithByte(b, GifCodeSizeAt(b), 255); },
            "dat/save.dat fighter 1 (Dana Whitlock): portrait",
            "is a damaged GIF picture: an image's code size is 255, not 2 to 8"),
        PictureSpoilt(
            "blowup/03.gif",
            [](const std::string& b) {
                return WithLe16(WithLe16(b, GifScreenWidth, 65535), GifScreenHeight, 65535);
            },
            "a blast's frame",
            "is a GIF picture of 65535 x 65535 pixels: the game draws none larger than 1024 x "
            "1024"),
        PictureSpoilt(
            "target/02.gif",
            [](const std::string& b) {
                const size_t image = GifFirstImage(b);
                return WithLe16(WithLe16(b, image + 4, 65535), image + 6, 65535);
            },
            "a target hit's frame",
            "is a GIF picture of 65535 x 65535 pixels: the game draws none larger than 1024 x "
            "1024"),
        PictureSpoilt(
            "awards/0001.bmp", [](const std::string& b) { return WithLe16(b, BmpPlanes, 0); },
            "fighter 1 (Dana Whitlock), awarded the Medal of Honor once: ribbon",
            "is a damaged BMP picture: it has 0 colour planes, not 1"),
        PictureSpoilt(
            "counter/07.bmp", [](const std::string& b) { return WithLe16(b, BmpPlanes, 9); },
            "the enemy counter's picture",
            "is a damaged BMP picture: it has 9 colour planes, not 1"),
        PictureSpoilt(
            "awards/1602.bmp", [](const std::string& b) { return WithLe32(b, BmpColours, 300); },
            "fighter 1 (Dana Whitlock), awarded the Good Conduct Medal 2 times: ribbon",
            "is a damaged BMP picture: 300 colours for 8 bits a pixel, more than 256"),
        PictureSpoilt(
            "counter/01.bmp",
            [](const std::string& b) { return WithLe32(b, BmpColours, 0xFFFFFFFF); },
            "the enemy counter's picture",
            "is a damaged BMP picture: 4294967295 colours for 8 bits a pixel, more than 256"),
        PictureSpoilt(
            "counter/02.bmp", [](const std::string& b) { return WithLe16(b, BmpDepth, 24); },
            "the enemy counter's picture",
            "is a damaged BMP picture: runs of 8-bit pixels in a picture of 24 bits a pixel"),
        PictureSpoilt(
            "awards/0501.bmp", [](const std::string& b) { return WithLe32(b, BmpCompression, 2); },
            "fighter 1 (Dana Whitlock), awarded the Legion of Merit once: ribbon",
            "is a damaged BMP picture: runs of 4-bit pixels in a picture of 8 bits a pixel"),
        PictureSpoilt(
            "counter/03.bmp", [](const std::string& b) { return WithLe32(b, BmpInfoSize, 52); },
            "the enemy counter's picture",
            "is a BMP picture the game cannot draw: an information header of 52 bytes"),
        // A JPEG's bytes under a picture's name: drawn when whole.
        JpegSpoilt(
            "faces/sqf01.gif", [](const std::string& j) { return j; },
            "dat/save.dat fighter 1 (Dana Whitlock): portrait", ""),
        JpegSpoilt(
            "faces/sqf01.gif", [](const std::string& j) { return WithJpegComponents(j, 9); },
            "dat/save.dat fighter 1 (Dana Whitlock): portrait",
            "is a JPEG picture the game cannot draw: 9 colour components, not 1, 3 or 4"),
        JpegSpoilt(
            "weapon.gif", [](const std::string& j) { return WithGarbageIn(j, 0xDB); },
            "the weapon bar's picture",
            "is a damaged JPEG picture: a quantisation table of precision 13, not 0 or 1"),
        JpegSpoilt(
            "stance0off.gif", [](const std::string& j) { return WithGarbageIn(j, 0xC4); },
            "a stance button's picture",
            "is a damaged JPEG picture: a Huffman table of class 13, not 0 or 1"),
        JpegSpoilt(
            "counter/05.bmp",
            [](const std::string& j) {
                const size_t frame = JpegSegment(j, 0xC0);
                return WithBe16(WithBe16(j, frame + JpegHeight, 65500), frame + JpegWidth, 65500);
            },
            "the enemy counter's picture",
            "is a JPEG picture of 65500 x 65500 pixels: the game draws none larger than 1024 x "
            "1024"),
        JpegSpoilt(
            "wea_25.gif",
            [](const std::string& j) {
                const size_t frame = JpegSegment(j, 0xC0);
                return WithBe16(WithBe16(j, frame + JpegHeight, 0), frame + JpegWidth, 0);
            },
            "the durability column's picture", "is a damaged JPEG picture: it is 0 x 0 pixels"),
        JpegSpoilt(
            "inv/kabar.gif",
            [](const std::string& j) { return WithByte(j, JpegSegment(j, 0xC0) + 1, 0xC3); },
            "dat/weapons.dat entry 'kabar': picture of 'kabar'",
            "is a JPEG picture the game cannot draw: it is coded losslessly"),
    };
}

// A battle that starts goes on to the first fighter's info window, where
// the portrait, the flag and the pictures of the items are first shown.
TEST(StartErrors, DamagedContentStopsTheStartWithOneMessageAndKeepsTheStash) {
    for (const Damage& d : Damages()) {
        StartFolder folder;
        std::string bytes = folder.read(d.file);
        d.spoil(folder, bytes);
        if (fs::is_regular_file(fs::symlink_status(folder.root / d.file)))
            folder.write(d.file, bytes);
        const std::string message = d.message ? d.message(folder) : std::string();
        SCOPED_TRACE(d.file + ": " + message);
        const bool stashThere = fs::exists(folder.root / "dat/apc.dat");
        const std::string stash = folder.read("dat/apc.dat");
        if (stashThere) {
            ASSERT_EQ(stash.size(), 2u * StashRecordSize);
        }

        std::optional<ReadDenied> denied;
        if (d.unreadable) denied.emplace(folder.root / d.unreadable);
        InfoWindow* info = nullptr;
        const StartFolder::Outcome out =
            folder.start([&] { info = OpenInfoByMenu(*folder.window); });
        denied.reset();
        if (message.empty()) {
            EXPECT_EQ(out.status, 0);
            EXPECT_EQ(out.err, std::vector<std::string>{});
            EXPECT_EQ(out.boxes, std::vector<std::string>{});
            EXPECT_GE(folder.g->Units[0].Status, StatusActive);
            EXPECT_NE(info, nullptr);
            if (info) {
                EXPECT_EQ(ShownName(*info), folder.g->Units[0].Name);
                EXPECT_FALSE(InfoControl<ImageControl>(*info, "imgFace")->picture().isNull());
                delete info;
            }
        } else {
            EXPECT_EQ(out.status, 1);
            EXPECT_EQ(out.err, std::vector<std::string>{"Brakvane: " + message});
            EXPECT_EQ(out.boxes, std::vector<std::string>{message});
        }
        EXPECT_EQ(fs::exists(folder.root / "dat/apc.dat"), stashThere);
        EXPECT_EQ(folder.read("dat/apc.dat"), stash);
        EXPECT_EQ(folder.scratch.namesStartingWith("dat", "apc.dat"),
                  std::vector<std::string>{"apc.dat"});
    }
}

// A player who keeps the stash elsewhere links dat/apc.dat to it: the
// battle takes the stash from there and the end of the battle writes it
// back there, the link left in place, also when the link's target is not
// there yet.
TEST(StartErrors, AStashBehindALinkIsWrittenWhereTheLinkPoints) {
    for (const bool targetThere : {true, false}) {
        SCOPED_TRACE(targetThere ? "target there" : "target missing");
        StartFolder folder;
        fs::create_directories(folder.root / "keep");
        if (targetThere)
            fs::rename(folder.root / "dat/apc.dat", folder.root / "keep/apc.dat");
        else
            fs::remove(folder.root / "dat/apc.dat");
        fs::create_symlink("../keep/apc.dat", folder.root / "dat/apc.dat");

        ASSERT_EQ(folder.start().status, 0);
        Game& g = *folder.g;
        EXPECT_EQ(g.ApcStash[0].Code.empty(), !targetThere);
        g.ApcStash[7].Code = "kabar";
        g.ApcStash[7].Supply = "knife";
        g.ApcStash[7].Capacity = g.ApcStash[7].Rounds = 1;
        MessageBoxAnswerer answerer;
        ChooseMenu(*folder.window, "mnuExit");
        EXPECT_EQ(answerer.texts, std::vector<std::string>{"Withdrawal. The end."});

        EXPECT_TRUE(fs::is_symlink(folder.root / "dat/apc.dat"));
        EXPECT_EQ(fs::read_symlink(folder.root / "dat/apc.dat"), "../keep/apc.dat");
        const std::string written = folder.read("keep/apc.dat");
        ASSERT_EQ(written.size(), 2u * StashRecordSize);
        EXPECT_EQ(written.substr(StashRecordSize + 2 + 7 * 37, 10), "kabar     ");
        EXPECT_EQ(folder.scratch.namesStartingWith("keep", "apc.dat"),
                  std::vector<std::string>{"apc.dat"});
    }
}

// A folder left where an older write made its temporary file stops no
// write: Alt+X ends the battle and the stash is written, the folder left
// as it was.
TEST(StartErrors, AStaleTemporaryFolderBesideTheStashStopsNoWrite) {
    StartFolder folder;
    fs::create_directory(folder.root / "dat/apc.dat.tmp");
    ASSERT_EQ(folder.start().status, 0);
    Game& g = *folder.g;
    g.ApcStash[7].Code = "kabar";
    g.ApcStash[7].Supply = "knife";
    g.ApcStash[7].Capacity = g.ApcStash[7].Rounds = 1;
    MessageBoxAnswerer answerer;
    folder.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(folder.window.get()));
    const int status = RunGuarded([&] {
        KeyTo(folder.window.get(), Qt::Key_X, Qt::AltModifier);
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answerer.texts, std::vector<std::string>{"Withdrawal. The end."});
    const std::string written = folder.read("dat/apc.dat");
    ASSERT_EQ(written.size(), 2u * StashRecordSize);
    EXPECT_EQ(written.substr(StashRecordSize + 2 + 7 * 37, 10), "kabar     ");
    EXPECT_TRUE(fs::is_directory(folder.root / "dat/apc.dat.tmp"));
    EXPECT_EQ(folder.scratch.namesStartingWith("dat", "apc.dat"),
              (std::vector<std::string>{"apc.dat", "apc.dat.tmp"}));
}

// The GIF with the coded pixels of its first image overwritten by bytes
// of no meaning, its blocks kept.
std::string GarbledGifPixels(std::string gif) {
    for (size_t at = GifCodeSizeAt(gif) + 1; gif.at(at) != 0;
         at += static_cast<uint8_t>(gif[at]) + 1u)
        gif.replace(at + 1, static_cast<uint8_t>(gif[at]),
                    RandomBytes(static_cast<uint8_t>(gif[at])));
    return gif;
}

// A picture whose coded pixels are garbage passes the start, which
// decodes no picture. Where a window draws it, it is drawn as nothing and
// one line on standard error names it, once however often it is drawn;
// the battle goes on to its end, which writes the stash as it was.
TEST(StartErrors, APictureThatCannotBeDecodedIsDrawnAsNothingAndTheBattleGoesOn) {
    const struct {
        std::string picture;
        std::function<std::string(const std::string&)> garble;
        const char* control;
        int index;
    } cases[] = {
        {"faces/sqf01.gif", GarbledGifPixels, "imgFace", -1},
        // The ribbon's last run a stretch of 255 pixels past the file's end.
        {"awards/0001.bmp",
         [](std::string b) { return b.replace(b.size() - 2, 2, std::string("\x00\xFF", 2)); },
         "imgAward", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        StartFolder folder;
        folder.ownPicture(c.picture);
        folder.write("pic/" + c.picture, c.garble(folder.read("pic/" + c.picture)));
        const std::string stash = folder.read("dat/apc.dat");
        std::vector<bool> drawnAsNothing;
        const StartFolder::Outcome out = folder.start([&] {
            for (int opening = 0; opening < 2; ++opening) {
                InfoWindow* info = OpenInfoByMenu(*folder.window);
                ASSERT_NE(info, nullptr);
                const auto* image = InfoControl<ImageControl>(*info, c.control, c.index);
                drawnAsNothing.push_back(image->picture().isNull() && image->width() > 0);
                EXPECT_TRUE(info->close());
                delete info;
            }
            ChooseMenu(*folder.window, "mnuExit");
        });
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(drawnAsNothing, std::vector<bool>(2, true));
        ASSERT_EQ(out.err.size(), 1u);
        const std::string told = "Brakvane: pic/" + c.picture + " cannot be decoded (";
        EXPECT_EQ(out.err[0].substr(0, told.size()), told);
        EXPECT_TRUE(out.err[0].ends_with("): it is drawn as nothing")) << out.err[0];
        EXPECT_EQ(out.boxes, std::vector<std::string>{"Withdrawal. The end."});
        const std::string written = folder.read("dat/apc.dat");
        ASSERT_EQ(written.size(), 2u * StashRecordSize);
        EXPECT_EQ(written.substr(StashRecordSize), stash.substr(StashRecordSize));
    }
}

// The end of the battle writes the stash through a temporary file beside
// it: a stash whose folder takes none is refused at the start, before the
// battle, for a player held to the folders' modes as an ordinary user is
// (a read-only dat/, a dat/ the player may only pass through, a stash
// linked into a read-only folder), naming the stash and why, with nothing
// written and nothing left behind. A folder that takes it plays the
// battle to its end, which writes the stash.
TEST(StartErrors, AStashWhoseFolderTakesNoWriteIsRefusedAtTheStart) {
    const fs::perms open = static_cast<fs::perms>(0755);
    const struct {
        const char* what;
        fs::perms dat;
        bool linked;         // the stash kept in keep/, read-only, through a link
        std::string folder;  // as the message names it; empty: the battle is played
    } cases[] = {
        {"a read-only dat/", static_cast<fs::perms>(0555), false, "dat"},
        {"a dat/ of mode 0100", static_cast<fs::perms>(0100), false, "dat"},
        {"a stash linked into a read-only folder", open, true, "/dat/../keep"},
        {"a dat/ the player writes", open, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartFolder folder;
        const std::string kept = c.linked ? "keep/apc.dat" : "dat/apc.dat";
        if (c.linked) {
            fs::create_directory(folder.root / "keep");
            fs::rename(folder.root / "dat/apc.dat", folder.root / kept);
            fs::create_symlink("../keep/apc.dat", folder.root / "dat/apc.dat");
            fs::permissions(folder.root / "keep", static_cast<fs::perms>(0555));
        }
        const std::string stash = folder.read(kept);
        fs::permissions(folder.root / "dat", c.dat);
        StartFolder::Outcome out;
        {
            ModesObeyed ordinary;
            out = folder.start([&] {
                if (c.folder.empty()) ChooseMenu(*folder.window, "mnuExit");
            });
        }
        fs::permissions(folder.root / "dat", open);
        if (c.linked) fs::permissions(folder.root / "keep", open);

        const std::string shown = c.linked ? folder.root.string() + c.folder : c.folder;
        const std::string message = "dat/apc.dat: cannot be written: the folder " + shown +
                                    " cannot be written: " + std::strerror(EACCES);
        if (c.folder.empty()) {
            EXPECT_EQ(out.status, 0);
            EXPECT_EQ(out.boxes, std::vector<std::string>{"Withdrawal. The end."});
            EXPECT_EQ(folder.read(kept).substr(StashRecordSize), stash.substr(StashRecordSize));
        } else {
            EXPECT_EQ(out.status, 1);
            EXPECT_EQ(out.err, std::vector<std::string>{"Brakvane: " + message});
            EXPECT_EQ(out.boxes, std::vector<std::string>{message});
            EXPECT_EQ(folder.read(kept), stash);
        }
        EXPECT_EQ(folder.scratch.namesStartingWith("dat", "apc.dat"),
                  std::vector<std::string>{"apc.dat"});
        if (c.linked) {
            EXPECT_EQ(folder.scratch.namesStartingWith("keep", "apc.dat"),
                      std::vector<std::string>{"apc.dat"});
        }
    }
}

// A sound that cannot be read plays silence, as a missing one does: the
// info window's MORE button sounds "click" and opens its panel, whatever
// stands in wav/click.wav.
TEST(StartErrors, ASoundThatCannotBeReadPlaysSilence) {
    const std::string click = ReadFile(fs::path(BV_RUNTIME) / "wav/click.wav");
    ASSERT_GT(click.size(), 44u);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no sound", "not a sound at all"},
        {"cut inside its header", click.substr(0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartFolder folder;
        fs::create_directory(folder.root / "wav");
        folder.write("wav/click.wav", c.bytes);
        const std::string stash = folder.read("dat/apc.dat");
        InfoWindow* info = nullptr;
        const StartFolder::Outcome out = folder.start([&] {
            (void)QTest::qWaitFor([&] { return folder.window->Sound().HasDevice(); }, 5000);
            info = OpenInfoByMenu(*folder.window);
            if (info) ClickOn(InfoControl(*info, "picB1"));
        });
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.err, std::vector<std::string>{});
        EXPECT_EQ(out.boxes, std::vector<std::string>{});
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(InfoControl<PictureBox>(*info, "picB1")->surface(), ButtonFace(6));
        EXPECT_FALSE(InfoControl(*info, "Picture2")->isHidden());
        if (folder.window->Sound().HasDevice()) {
            EXPECT_EQ(folder.window->Sound().SilentFiles(), 1u);
        }
        EXPECT_EQ(folder.window->Sound().NextSlot(), 1);
        delete info;
        EXPECT_EQ(folder.read("dat/apc.dat"), stash);
    }
}

// A stored fighter whose back slot has no code but a capacity of 9 carries
// no pack: the start takes the squad, and the info window opens on the
// fighter with no pack picture and no pack slot shown.
TEST(StartErrors, ABlankBackSlotWithACapacityIsNoPack) {
    StartFolder folder;
    std::string squad = folder.read("dat/save.dat");
    ASSERT_EQ(static_cast<uint8_t>(squad[BackItemAt + 23]), 9);
    squad.replace(BackItemAt, 10, std::string(10, ' '));
    folder.write("dat/save.dat", squad);
    const std::string stash = folder.read("dat/apc.dat");

    const StartFolder::Outcome started = folder.start();
    ASSERT_EQ(started.status, 0);
    Game& g = *folder.g;
    ASSERT_EQ(g.CurUnit, 0);
    ASSERT_EQ(g.unit().Inventory[SlotBack].Code, "");
    ASSERT_EQ(g.unit().Inventory[SlotBack].Capacity, 9);
    EXPECT_EQ(PackCapacity(g.unit()), 0);
    EXPECT_EQ(PackSlotsOpen(g.unit()), 0);

    MessageBoxAnswerer answerer;
    const int status = RunGuarded([&] {
        KeyTo(folder.window.get(), Qt::Key_Return);
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answerer.texts, std::vector<std::string>{});
    InfoWindow* info = OpenedInfoWindow();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(ShownName(*info), folder.g->Units[0].Name);
    EXPECT_TRUE(InfoControl<ImageControl>(*info, "imgPack")->picture().isNull());
    for (int slot = SlotPackFirst; slot <= SlotPackLast; ++slot)
        EXPECT_TRUE(SlotPicture(*info, slot)->isHidden()) << slot;
    EXPECT_TRUE(info->close());
    EXPECT_EQ(folder.read("dat/apc.dat"), stash);
}

}  // namespace
}  // namespace bv::testing
