// A game on the shipped content with a small squad on an open field, and
// the personal info window opened on it through the real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/game.h"
#include "content/shared.h"
#include "info/info_window.h"
#include "info_input.h"
#include "platform/controls.h"
#include "rules/player_input.h"
#include "tests/scratch_folder.h"
#include "ui_pace.h"

namespace bv::testing {

namespace fs = std::filesystem;

// A program folder of its own: the built dat/ and a plain picture for every
// name the info window may load, each in a colour of its own so that tests
// can tell which file a control shows.
class ProgramFolder {
public:
    ProgramFolder() {
        fs::copy(fs::path(BV_RUNTIME) / "dat", root_ / "dat", fs::copy_options::recursive);
    }

    std::string baseDir() const { return folder_.base(); }

    // Pictures for every name the window builds from the game's tables.
    void WritePictures(const Game& g) {
        Save("pic/faces/sqf01.gif", 140, 140);
        // What the battle window's weapon bar shows when the window closes.
        Save("pic/weapon.gif", 117, 42);
        for (const char* step : {"0", "25", "50", "75"})
            Save(std::string("pic/wea_") + step + ".gif", 3, 40);
        // What the battle window's stance buttons and enemy counter show.
        for (int i = 0; i <= 4; ++i) {
            Save("pic/stance" + std::to_string(i) + "on.gif", 32, 25);
            Save("pic/stance" + std::to_string(i) + "off.gif", 32, 25);
        }
        for (int n = 1; n <= 20; ++n) Save("pic/counter/" + TwoDigits(n) + ".bmp", 25, 19);
        for (int n = 1; n <= 5; ++n) {
            Save("pic/blowup/" + TwoDigits(n) + ".gif", 60, 60);
            Save("pic/target/" + TwoDigits(n) + ".gif", 20, 20);
        }
        for (const RankRec& rank : g.Ranks) {
            std::string lower = rank.Abbr;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            Save("pic/chevrons/" + lower + ".gif", 32, 32);
        }
        for (size_t i = 0; i < g.Countries.size(); i += 2)
            Save("pic/flags/" + g.Countries[i] + ".gif", 18, 12);
        for (int a = 0; a < 25; ++a)
            for (int n = 1; n <= 5; ++n)
                Save("pic/awards/" + TwoDigits(a) + TwoDigits(n) + ".bmp", 105, 41);
        for (const WeaponRec& w : g.Weapons) {
            Save("pic/flags/" + w.Country + ".gif", 18, 12);
            const int width = w.IsLong == 1 ? 117 : 42;
            std::vector<std::string> suffixes{""};
            if (ComesInSizes(w.Class)) {
                suffixes = {"0"};
                for (int16_t size : SupplyLookup(g, w.Supply).Sizes)
                    suffixes.push_back(std::to_string(size));
            }
            if (w.Code == "40gren") suffixes = {"he"};
            for (const std::string& suffix : suffixes)
                Save("pic/inv/" + w.Code + suffix + ".gif", width, 42);
            if (w.Supply == "pack")
                for (int cap : {3, 6, 9, 12})
                    Save("pic/inv/infoP" + w.Code.substr(1) + std::to_string(cap) + ".bmp", 142,
                         192);
        }
    }

private:
    void Save(const std::string& relative, int w, int h) {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        const size_t hash = std::hash<std::string>{}(relative);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor(static_cast<int>(hash & 0xff), static_cast<int>((hash >> 8) & 0xff),
                        static_cast<int>((hash >> 16) & 0xff)));
        img.save(QString::fromStdString(file.string()), "BMP");
    }

    ScratchFolder folder_;
    const fs::path root_ = folder_.root();
};

// The control of the info window w that the window names `name`, or with
// an index control `index` of a repeated control ("imgInv(30)"). Control
// is the kind the test needs (a QTimer, a QPushButton, an ImageControl).
template <typename Control = QWidget>
Control* InfoControl(const InfoWindow& w, const char* name, int index = -1) {
    const std::string full = index < 0 ? std::string(name) : Indexed(name, index);
    auto* control = w.findChild<Control*>(QString::fromStdString(full));
    if (control == nullptr) throw std::logic_error("the info window has no control " + full);
    return control;
}

// The picture of inventory slot `slot` on w.
inline SlotImage* SlotPicture(const InfoWindow& w, int slot) {
    return InfoControl<SlotImage>(w, "imgInv", slot);
}

// The personal info window the player sees, or null: the one among the
// application's windows that shows (a window whose pages closed is hidden
// at once, and deleted later).
inline InfoWindow* OpenedInfoWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* info = dynamic_cast<InfoWindow*>(w); info && info->isVisible()) return info;
    return nullptr;
}

// The name of the fighter w shows, as the first line of its more-info
// panel gives it.
inline std::string ShownName(const InfoWindow& w) {
    const QString first = InfoControl<QLabel>(w, "lblInv")->text().section('\n', 0, 0);
    return first.startsWith("name: ") ? first.mid(6).toStdString() : std::string();
}

// Records the sounds and log lines the window causes; draws nothing. It
// keeps the info window as the battle window does.
class RecordingView : public FieldView {
public:
    RecordingView(Game& g, TextPen& pen, int16_t& groundPage)
        : keeper(g, InputDoor(g), pen, groundPage, nullptr) {}
    void PlaySound(const std::string& name, int column) override {
        sounds.push_back(name + "@" + std::to_string(column));
    }
    void AddToLog(const std::string& text, LogLine) override { log.push_back(text); }
    void InfoWindowShow(bool open) override { keeper.Show(open); }
    void InfoWindowRefresh() override { keeper.Refresh(); }
    void InfoAwardFrame(int award) override { keeper.FrameAward(award); }
    std::vector<std::string> sounds;
    std::vector<std::string> log;
    InfoWindowKeeper keeper;
};

class InfoTest : public ::testing::Test {
protected:
    InfoTest() {
        g->baseDir = Folder().baseDir();
        PlayAtYieldingPace(*g);
        g->view = &view;
        for (int16_t& last : g->BlockLast) last = -1;
        for (long y = 0; y < CellGrid::Rows; ++y)
            for (long x = 0; x < CellGrid::Columns; ++x) g->Cells(x, y).Occupant = -1;
        InitTables(*g);
        LoadCountries(*g);
        LoadFacingTable(*g);
        static const bool written = (Folder().WritePictures(*g), true);
        (void)written;
        g->CatalogIndex = 1;
        g->CurTeam = 0;
    }

    // The windows that went are deleted; the view deletes the one open.
    ~InfoTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A fighter of the player's team on cell (x, y), facing east.
    UnitRec& AddFighter(int16_t unit, uint8_t x, uint8_t y, const std::string& name) {
        UnitRec& u = g->Units[unit];
        u.Name = name;
        u.Rank = 0;
        u.Country = "us";
        u.FacePrefix = "sq";
        u.FaceLetter = "f";
        u.FaceNumber = 1;
        u.FaceFormat = "g";
        u.Side = 0;
        u.Status = StatusActive;
        u.Health = 80;
        u.Time = 60;
        u.CellX = x;
        u.CellY = y;
        u.Facing = 0;
        g->Cells(x, y).Occupant = unit;
        const int16_t team = static_cast<int16_t>(unit / 20);
        g->BlockLast[team] = std::max<int16_t>(g->BlockLast[team], static_cast<int16_t>(unit % 20));
        return u;
    }

    // A new full item of the catalogue entry code.
    ItemRec Item(const std::string& code) const {
        ItemRec item;
        const int16_t index = WeaponIndex(*g, code);
        EXPECT_GT(index, 0) << code;
        ItemFromWeapon(*g, item, index);
        return item;
    }
    ItemRec Item(const std::string& code, int capacity, int rounds) const {
        ItemRec item = Item(code);
        item.Capacity = static_cast<uint8_t>(capacity);
        item.Rounds = static_cast<uint8_t>(rounds);
        return item;
    }

    // The info window opened as the player does, through the door.
    InfoWindow& Open() {
        TakeInput(*g, {.kind = InputKind::OpenInfo});
        InfoWindow* w = OpenedInfoWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    ItemRec& Slot(int slot) { return g->unit().Inventory[slot]; }

    // A click in the middle of a slot picture.
    static void Click(InfoWindow& w, int slot, Qt::MouseButton button = Qt::LeftButton) {
        ClickOn(SlotPicture(w, slot), button);
    }
    // A click where no slot lies.
    static void ClickBeside(InfoWindow& w) { ClickAt(&w, QPoint(600, 600)); }

    // One folder for the whole run: the window only reads from it.
    static ProgramFolder& Folder() {
        static ProgramFolder folder;
        return folder;
    }

    std::unique_ptr<Game> g = makeGame();
    // The font's pen and the info window's ground page, which the battle
    // window keeps.
    TextPen pen;
    int16_t groundPage = 0;
    RecordingView view{*g, pen, groundPage};
};

}  // namespace bv::testing
