// A long careless game on the shipped battle, played through real Qt events
// over the battle window and the personal info window at once: clicks on
// the field, keys, End Turn, and in the info window clicks on slots, pages,
// browsing, the chooser and drags onto every page, the vehicle's included.
// After every event each item must lie in exactly one place, and at the end
// Exit must end the program.
//
// Counted are the items the rules never use up, split or make (guns,
// armour, packs, kits, tools): their numbers must not change, but for the
// chooser, which replaces the hand item by another. Grenades, charges and
// knives fly away or blow up, magazines and rounds are split and merged,
// and the entrenching tool folds into another code: those are not counted.
//
// The number of events comes from BV_SOAK_EVENTS (a short run by default;
// the long run has its own CTest label, "soak").
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "content/catalogue.h"
#include "content/pictures.h"
#include "content/record_files.h"
#include "info/info_window.h"
#include "info_fixture.h"
#include "info_input.h"
#include "rules/new_game.h"
#include "shipped_battle.h"

namespace bv::testing {
namespace {

using Tally = std::map<std::string, int>;

uint32_t NextSeed() {
    static uint32_t battles = 0;
    return 20240609 + battles++;
}

int SoakEvents() {
    const char* text = std::getenv("BV_SOAK_EVENTS");
    return text ? std::atoi(text) : 1000;
}

class InfoSoakTest : public ShippedBattle {
protected:
    InfoSoakTest() {
        // As the start routine ends the program once its event loop runs.
        window.onQuit = [] { QCoreApplication::quit(); };
    }

    bool Counted(const std::string& code) {
        if (code.empty()) return false;
        auto known = counted_.find(code);
        if (known != counted_.end()) return known->second;
        const WeaponRec w = WeaponLookup(*g, code);
        bool counted = w.Class == ItemClass::MagazineGun || w.Class == ItemClass::Equipment;
        if (w.Class == ItemClass::RoundByRound)
            counted =
                w.Supply != "knife" && w.Supply != "gren" && code != "etool" && code != "etoolfold";
        counted_[code] = counted;
        return counted;
    }

    // Every counted item of the fighters (their own slots and the one on the
    // mouse), the ground and the vehicle. While the info window holds its
    // ground page, the page counts in place of the cell or the vehicle it
    // was read from.
    Tally Count(const CheckedArray<ItemRec, GroundSlots>& stash) {
        const InfoWindow* info = OpenedInfoWindow();
        const bool mirrored = info && g->InfoPages.page.held;
        Tally tally;
        auto add = [&](const ItemRec& item) {
            if (Counted(item.Code)) ++tally[item.Code];
        };
        for (int u = 0; u < BlockRoster * 20; ++u) {
            const UnitRec& f = g->Units[u];
            for (int s = 0; s < SlotGroundFirst; ++s) add(f.Inventory[s]);
            add(f.Inventory[SlotDrag]);
            if (mirrored && u == g->InfoPages.owner)
                for (int s = SlotGroundFirst; s <= SlotGroundLast; ++s) add(f.Inventory[s]);
        }
        for (int y = 0; y < MapHeight; ++y) {
            for (int x = 0; x < MapWidth; ++x) {
                if (mirrored && !g->InfoPages.page.vehicle && g->InfoPages.page.x == x &&
                    g->InfoPages.page.y == y)
                    continue;
                for (int i = 0; i < GroundSlots; ++i) add(g->GroundItems(i, x, y));
            }
        }
        if (!(mirrored && g->InfoPages.page.vehicle))
            for (const ItemRec& item : stash) add(item);
        return tally;
    }
    Tally Count() { return Count(g->ApcStash); }

    static std::string Difference(const Tally& now, const Tally& expected) {
        std::ostringstream out;
        std::map<std::string, int> diff;
        for (const auto& [code, n] : now) diff[code] += n;
        for (const auto& [code, n] : expected) diff[code] -= n;
        for (const auto& [code, n] : diff)
            if (n != 0) out << code << (n > 0 ? " +" : " ") << n << "  ";
        return out.str();
    }

    // A point of the battlefield picture on the cell (cx, cy), or on a
    // random cell, that the opening shows.
    QPoint FieldPoint(int cx, int cy) {
        const QPoint inArea(cx * 20 + 1 + static_cast<int>(pick() % 18),
                            cy * 20 + 1 + static_cast<int>(pick() % 18));
        const QPoint inClient = inArea + ControlNamed<PictureBox>(window, "area").pos();
        if (cx >= 0 && cx < MapWidth && cy >= 0 && cy < MapHeight && inClient.x() >= 20 &&
            inClient.x() < 780 && inClient.y() >= 10 && inClient.y() < 470)
            return inArea;
        return QPoint(20 + static_cast<int>(pick() % 760), 10 + static_cast<int>(pick() % 460)) -
               ControlNamed<PictureBox>(window, "area").pos();
    }

    // A cell near the current fighter, or the last one clicked (a second
    // click there walks).
    QPoint FieldTarget() {
        if (pick() % 4 == 0) return FieldPoint(lastX, lastY);
        const UnitRec& u = g->unit();
        lastX = u.CellX + static_cast<int>(pick() % 11) - 5;
        lastY = u.CellY + static_cast<int>(pick() % 11) - 5;
        return FieldPoint(lastX, lastY);
    }

    // One event on the battle window; acts is set when it surely reaches
    // the battle (a key, End Turn, a click that lands on the field).
    std::string BattleEvent(bool& acts) {
        const int what = static_cast<int>(pick() % 100);
        acts = true;
        if (what < 50) {
            const QPoint at = FieldTarget();
            PictureBox* area = &ControlNamed<PictureBox>(window, "area");
            acts = window.childAt(area->mapTo(&window, at)) == area;
            const bool right = what >= 30;
            ClickAt(area, at, right ? Qt::RightButton : Qt::LeftButton);
            return right ? "field right click" : "field click";
        }
        if (what < 95) {
            static const Qt::Key keys[] = {
                Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,          Qt::Key_Down,
                Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,          Qt::Key_Down,
                Qt::Key_Space, Qt::Key_Return, Qt::Key_BracketLeft, Qt::Key_BracketRight,
                Qt::Key_M};
            const Qt::Key key = keys[pick() % std::size(keys)];
            KeyTo(&window, key);
            return "field key " + std::to_string(key);
        }
        ClickOn(&ControlNamed<QWidget>(window, "cmdNextTurn"));
        return "End Turn";
    }

    std::string OpenInfo() {
        switch (pick() % 3) {
        case 0: KeyTo(&window, Qt::Key_Return); return "Enter";
        case 1:
            ClickAt(window.menuBar(),
                    window.menuBar()
                        ->actionGeometry(&ControlNamed<QAction>(window, "mnuInfo"))
                        .center());
            return "Personal Info menu";
        default: ClickOn(&ControlNamed<QWidget>(window, "picBarWeapon")); return "weapon bar";
        }
    }

    // The ground page w shows: the one whose button is down.
    static int ShownGroundPage(const InfoWindow& w) {
        for (int i = 0; i < 3; ++i)
            if (!InfoControl(w, "cmdGndPage", i)->isEnabled()) return i;
        return 0;
    }

    // One event on the info window; chooser is set for the chooser's steps.
    std::string InfoEvent(InfoWindow& w, bool& chooser) {
        const int what = static_cast<int>(pick() % 100);
        if (what < 60) {
            std::vector<int> shown;
            for (int slot = 0; slot <= SlotGroundLast; ++slot)
                if (!SlotPicture(w, slot)->isHidden()) shown.push_back(slot);
            const int slot = shown[pick() % shown.size()];
            // Mostly the ground page, so that items come and go there.
            const int onPage =
                SlotGroundFirst + 10 * ShownGroundPage(w) + static_cast<int>(pick() % 10);
            const int target = pick() % 3 == 0 ? onPage : slot;
            if (what < 52) {
                ClickOn(SlotPicture(w, target));
                return "slot " + std::to_string(target);
            }
            if (what < 57) {
                ClickOn(SlotPicture(w, target), Qt::RightButton);
                return "right click on slot " + std::to_string(target);
            }
            DoubleClickOn(SlotPicture(w, target));
            return "double click on slot " + std::to_string(target);
        }
        if (what < 65) {
            static const QPoint beside[] = {{600, 600}, {450, 60}, {740, 610}, {200, 400}};
            ClickAt(&w, beside[pick() % std::size(beside)]);
            return "beside the slots";
        }
        if (what < 76) {
            const int page = static_cast<int>(pick() % 3);
            ClickOn(InfoControl(w, "cmdGndPage", page));
            return "page " + std::to_string(page + 1);
        }
        if (what < 80) {
            const bool next = pick() % 2 == 0;
            ClickOn(InfoControl(w, next ? "cmdNext" : "cmdPrev"));
            return next ? "next fighter" : "previous fighter";
        }
        if (what < 90) {
            chooser = true;
            if (!InfoControl(w, "imgUpDn", 2)->isHidden() && pick() % 2 == 0) {
                const int arrow = 2 + static_cast<int>(pick() % 2);
                ClickOn(InfoControl(w, "imgUpDn", arrow));
                return "chooser arrow " + std::to_string(arrow);
            }
            const Qt::Key key = pick() % 2 == 0 ? Qt::Key_Up : Qt::Key_Down;
            const Qt::KeyboardModifiers shift =
                pick() % 3 == 0 ? Qt::ShiftModifier : Qt::NoModifier;
            KeyTo(&w, key, shift);
            return std::string("chooser key ") + (key == Qt::Key_Up ? "Up" : "Down");
        }
        if (what < 97) {
            ClickOn(InfoControl(w, "picB1"));
            return "MORE/CLOSE";
        }
        KeyTo(&w, Qt::Key_Return);
        return "Enter on the info window";
    }

    // Plays events until the count is reached or the battle ends; stops at
    // the first event that lost or made an item.
    void Play(int events) {
        expected = Count();
        for (int step = 0; step < events && !g->GameOver; ++step) {
            const QPointer<InfoWindow> info = OpenedInfoWindow();
            const int16_t owner = info ? g->InfoPages.owner : -1;
            const std::string handBefore = info ? g->Units[owner].Inventory[SlotHand].Code : "";
            const std::string pageBefore = info ? PageCodes(owner) : "";
            const bool vehicle = info && g->InfoPages.page.vehicle;
            bool chooser = false;
            std::string what;
            bool acts = false;
            if (!info) {
                what = pick() % 3 == 0 ? BattleEvent(acts) : OpenInfo();
            } else if (pick() % 100 < 30) {
                what = BattleEvent(acts);
                ++actionsBeside;
                // Before the battle acts, the window puts down what rides
                // on its mouse.
                if (acts && !g->Units[owner].Inventory[SlotDrag].Code.empty()) {
                    ADD_FAILURE() << "after event " << step << " (" << what << "), seed " << seed
                                  << ": still on the mouse\n"
                                  << Describe(owner);
                    return;
                }
            } else {
                what = InfoEvent(*info, chooser);
                if (PageCodes(owner) != pageBefore) ++(vehicle ? vehicleMoves : groundMoves);
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (chooser) {
                const std::string handAfter = g->Units[owner].Inventory[SlotHand].Code;
                if (Counted(handBefore)) --expected[handBefore];
                if (Counted(handAfter)) ++expected[handAfter];
                std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
            }
            // An ending battle is checked once the program has ended.
            if (g->GameOver) break;
            const Tally now = Count();
            if (now != expected) {
                ADD_FAILURE() << "after event " << step << " (" << what << "), seed " << seed
                              << ": " << Difference(now, expected) << "\n"
                              << Describe(owner);
                expected = now;  // the end reports what follows, not this again
                return;
            }
        }
    }

    // The info window and its fighter's slots, for a failure's message.
    std::string Describe(int16_t owner) const {
        std::ostringstream out;
        const InfoWindow* w = OpenedInfoWindow();
        out << "current fighter " << g->CurUnit << ", window " << (w ? "open" : "closed");
        if (w)
            out << " on " << g->InfoPages.owner << " dragging from " << g->InfoPages.drag.flgDrag
                << ", page "
                << (g->InfoPages.page.vehicle ? "vehicle"
                                              : "cell " + std::to_string(g->InfoPages.page.x) +
                                                    "," + std::to_string(g->InfoPages.page.y))
                << (g->InfoPages.page.held ? "" : " (given back)");
        if (owner >= 0) {
            out << "\nslots of " << owner << ":";
            for (int slot = 0; slot < InventorySize; ++slot)
                if (!g->Units[owner].Inventory[slot].Code.empty())
                    out << " " << slot << ":" << g->Units[owner].Inventory[slot].Code;
        }
        return out.str();
    }

    // The codes on the page the info window of owner holds.
    std::string PageCodes(int16_t owner) const {
        std::string codes;
        for (int s = SlotGroundFirst; s <= SlotGroundLast; ++s)
            codes += g->Units[owner].Inventory[s].Code + ",";
        return codes;
    }

    // Plays the battle with the info window, then Exit; fill runs once the
    // battle is loaded.
    void PlayAndExit(const std::function<void()>& fill = [] {}) {
        MessageAnswerer answerer;
        LoadBattleWindow(*g);
        fill();
        // The start follows the clock, as in play; from then on the game's draws
        // follow the seed too.
        g->rng.seed(seed);
        const int events = SoakEvents();

        const bool ended = ProgramEnds(
            [&] {
                try {
                    Play(events);
                    if (!g->GameOver)
                        ClickAt(window.menuBar(),
                                window.menuBar()
                                    ->actionGeometry(&ControlNamed<QAction>(window, "mnuExit"))
                                    .center());
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the game stopped: " << e.what();
                }
            },
            10);

        EXPECT_TRUE(ended);
        EXPECT_TRUE(g->GameOver);
        EXPECT_EQ(OpenedInfoWindow(), nullptr);
        EXPECT_FALSE(window.isVisible());
        // The play did what it is meant to: actions beside the open window,
        // and items moved on the ground pages and in the vehicle.
        EXPECT_GT(actionsBeside, 0);
        EXPECT_GT(groundMoves, 0);
        EXPECT_GT(vehicleMoves, 0);

        // Every item is somewhere, the vehicle's in its file.
        auto written = makeGame();
        written->baseDir = g->baseDir;
        written->Weapons = g->Weapons;  // the stash is read against the catalogue
        written->Supplies = g->Supplies;
        LoadApc(*written);
        for (int i = 0; i < GroundSlots; ++i)
            EXPECT_TRUE(written->ApcStash[i] == g->ApcStash[i])
                << "stash slot " << i << ": " << g->ApcStash[i].Code;
        const Tally atTheEnd = Count(written->ApcStash);
        EXPECT_EQ(atTheEnd, expected) << Difference(atTheEnd, expected);
        // Nothing was left on the mouse: it would be in no slot the
        // battle keeps.
        for (int u = 0; u < BlockRoster * 20; ++u)
            EXPECT_EQ(g->Units[u].Inventory[SlotDrag].Code, "") << "fighter " << u;
    }

    // Each battle of a run (--gtest_repeat) plays with a seed of its own.
    const uint32_t seed = NextSeed();
    std::mt19937 pick{seed};
    std::map<std::string, bool> counted_;
    Tally expected;
    int lastX = 0, lastY = 0;
    int actionsBeside = 0;
    int vehicleMoves = 0;
    int groundMoves = 0;
};

TEST_F(InfoSoakTest, EveryItemStaysInOnePlaceAndExitEndsTheProgram) { PlayAndExit(); }

// A vehicle with no free slot and a squad with a long gun in every hand
// and side: every drop in the vehicle exchanges, and a long gun taken out
// of it may find no free place when the battle acts or ends.
TEST_F(InfoSoakTest, AFullVehicleLosesNothing) {
    PlayAndExit([&] {
        auto fill = [&](ItemRec& item) {
            if (item.Code.empty()) ItemFromWeapon(*g, item, WeaponIndex(*g, "m4"));
        };
        for (ItemRec& item : g->ApcStash) fill(item);
        for (int u = 0; u <= g->BlockLast[0]; ++u)
            for (int slot = SlotHand; slot < SlotHead; ++slot) fill(g->Units[u].Inventory[slot]);
    });
}

// The play shows no picture the start did not check: with pic/ holding
// only the pictures the start's checks read, the careless game goes on to
// its end. The set is what the checks read on the built pictures.
TEST_F(InfoSoakTest, PlayShowsOnlyPicturesTheStartChecked) {
    namespace fs = std::filesystem;
    auto checked = makeGame();
    checked->baseDir = folder.base();
    checked->checkPictures = true;
    InitTables(*checked);
    LoadCountries(*checked);
    CheckCataloguePictures(*checked);
    CheckWindowPictures(*checked);
    NewGame(*checked);
    AwardsPreset(*checked);
    ASSERT_GT(checked->picturesFound.size(), 1000u);

    fs::remove(root / "pic");
    for (const std::string& picture : checked->picturesFound) {
        fs::create_directories((root / picture).parent_path());
        fs::create_symlink(fs::path(BV_RUNTIME) / picture, root / picture);
    }
    PlayAndExit();
}

}  // namespace
}  // namespace bv::testing
