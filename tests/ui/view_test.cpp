// Scrolling in whole cells, the small map and its frame, the overview, the
// stretching routines, the log, sounds and the progress window.
#include <sndfile.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <semaphore>
#include <thread>

#include "content/map_files.h"
#include "platform/raster.h"
#include "screen/field_log.h"
#include "screen/progress_window.h"
#include "tests/scratch_folder.h"
#include "window_fixture.h"

namespace bv::testing {
namespace {

void Press(QWidget* w, QPointF at, Qt::MouseButton button) {
    QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Move(QWidget* w, QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The bar's thumb dragged to position and let go.
void DragThumb(QScrollBar& bar, int position) {
    bar.setSliderDown(true);
    bar.setSliderPosition(position);
    bar.setSliderDown(false);
}

TEST_F(WindowTest, DraggedThumbSnapsToWholeCellsAndMovesTheField) {
    QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    QScrollBar& v = ControlNamed<QScrollBar>(window, "VScrollArea");
    const PictureBox& area = ControlNamed<PictureBox>(window, "area");
    DragThumb(h, 333);
    EXPECT_EQ(h.value(), 320);
    EXPECT_EQ(area.pos(), QPoint(20 - 320, 10));
    DragThumb(v, 59);
    EXPECT_EQ(v.value(), 40);
    EXPECT_EQ(area.pos(), QPoint(-300, 10 - 40));
    // An odd value moves the field but leaves the frame where it was.
    h.setValue(321);
    EXPECT_EQ(area.x(), 20 - 321);
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapCover").pos(), QPoint(32, 4));
}

// The thumb as the player drags it: the bar reports the move before it
// takes the new value, and the view still follows in whole cells.
TEST_F(WindowTest, ThumbDraggedByThePlayerSnapsAsItMoves) {
    const struct {
        const char* bar;
        int to;
        int snapped;
    } drags[] = {
        {"HScrollArea", 333, 320},
        {"HScrollArea", 47, 40},
        {"VScrollArea", 459, 440},
    };
    for (const auto& d : drags) {
        QScrollBar& bar = ControlNamed<QScrollBar>(window, d.bar);
        bar.setSliderDown(true);
        bar.setSliderPosition(d.to);
        EXPECT_EQ(bar.value(), d.snapped);
        bar.setSliderDown(false);
        EXPECT_EQ(bar.value(), d.snapped);
    }
    EXPECT_EQ(ControlNamed<PictureBox>(window, "area").pos(), QPoint(20 - 40, 10 - 440));
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapCover").pos(), QPoint(4, 44));
}

TEST_F(WindowTest, SmallMapClicksCentreTheView) {
    QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    QScrollBar& v = ControlNamed<QScrollBar>(window, "VScrollArea");
    PictureBox& smallMap = ControlNamed<PictureBox>(window, "picAreaMap");
    struct Case {
        QPointF at;
        int h, v;
    };
    const Case cases[] = {
        {{0, 0}, 0, 0},
        {{151, 91}, 760, 460},
        {{60, 40}, 220, 180},
        {{40.5, 20.5}, 20, 0},  // halves to even: (40, 20), cell (20, 10)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x());
        h.setValue(400);
        v.setValue(200);
        Press(&smallMap, c.at, Qt::LeftButton);
        EXPECT_EQ(h.value(), c.h);
        EXPECT_EQ(v.value(), c.v);
        EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMapCover").pos(),
                  QPoint(c.h / 10, c.v / 10));
    }
}

TEST_F(WindowTest, MovingOverTheSmallMapDragsOnlyWithAButtonHeld) {
    PictureBox* smallMap = &ControlNamed<PictureBox>(window, "picAreaMap");
    const QScrollBar& h = ControlNamed<QScrollBar>(window, "HScrollArea");
    Move(smallMap, {100, 60}, Qt::NoButton);
    EXPECT_EQ(h.value(), 0);
    Move(smallMap, {100, 60}, Qt::RightButton);
    EXPECT_EQ(h.value(), 620);
    EXPECT_EQ(ControlNamed<QScrollBar>(window, "VScrollArea").value(), 380);
    Press(smallMap, {0, 0}, Qt::MiddleButton);
    EXPECT_EQ(h.value(), 0);
}

TEST_F(WindowTest, TheFrameShowsTheViewedPartOfTheSmallMapBrightened) {
    QImage& small = ControlNamed<PictureBox>(window, "picAreaMap").surface();
    for (int y = 0; y < 92; ++y)
        for (int x = 0; x < 152; ++x) SetPixelAt(small, x, y, Rgb(x, y, 40));
    ControlNamed<QScrollBar>(window, "HScrollArea").setValue(200);
    ControlNamed<QScrollBar>(window, "VScrollArea").setValue(100);
    const PictureBox& cover = ControlNamed<PictureBox>(window, "picAreaMapCover");
    EXPECT_EQ(cover.pos(), QPoint(20, 10));
    EXPECT_FALSE(cover.isHidden());
    const QImage& frame = cover.surface();
    for (auto [x, y] : {std::pair{0, 0}, {75, 45}, {30, 20}}) {
        const int32_t under = PixelAt(small, 20 + x, 10 + y);
        const int32_t shown = PixelAt(frame, x, y);
        EXPECT_GT(shown & 0xff, under & 0xff);
        EXPECT_GT((shown >> 16) & 0xff, (under >> 16) & 0xff);
    }
}

TEST_F(WindowTest, StretchingSizesTheDestinationByTheFactor) {
    PictureBox& area = ControlNamed<PictureBox>(window, "area");
    PictureBox& whole = ControlNamed<PictureBox>(window, "picAreaWhole");
    PictureBox& smallMap = ControlNamed<PictureBox>(window, "picAreaMap");
    struct Case {
        int factor, w, h;
    };
    for (const Case& c : {Case{10, 152, 92}, Case{3, 507, 307}, Case{2, 760, 460}}) {
        FieldWindow::picStretch(area, whole, c.factor);
        EXPECT_EQ(whole.size(), QSize(c.w, c.h)) << c.factor;
        EXPECT_EQ(whole.surface().size(), QSize(c.w, c.h)) << c.factor;
    }
    // Factor 10: each small-map pixel stands for a 10 x 10 block.
    FillBox(area.surface(), 10, 0, 19, 9, Rgb(200, 0, 0));
    FillBox(area.surface(), 10, 10, 14, 19, Rgb(0, 200, 0));
    FieldWindow::picStretch(area, smallMap, 10);
    EXPECT_EQ(PixelAt(smallMap.surface(), 1, 0), Rgb(200, 0, 0));
    EXPECT_EQ(PixelAt(smallMap.surface(), 1, 1), Rgb(0, 142, 0));  // (200 + 84) / 2
}

// The battlefield reduced to a tenth, averaging 10 x 10 blocks.
QImage Reduced(const PictureBox& area) {
    QImage small = MakeSurface(152, 92, 0);
    StretchBlt(small, 0, 0, 152, 92, area.surface(), 0, 0, 1520, 920);
    return small;
}

TEST_F(WindowTest, TheSmallMapIsTheBattlefieldReducedAfterTheMapAndAfterEachChange) {
    g->baseDir = BV_RUNTIME;
    const PictureBox& area = ControlNamed<PictureBox>(window, "area");
    const PictureBox& smallMap = ControlNamed<PictureBox>(window, "picAreaMap");
    // A charge and a weapon marker lie on cells the map paints over.
    g->BlockLast[BlockCharges] = 0;
    g->Units[FirstEntryOf(BlockCharges)].CellX = 3;
    g->Units[FirstEntryOf(BlockCharges)].CellY = 2;
    g->BlockLast[BlockMarkers] = 0;
    g->Units[FirstEntryOf(BlockMarkers)].CellX = 70;
    g->Units[FirstEntryOf(BlockMarkers)].CellY = 40;
    LoadMap(*g, "49");
    ASSERT_EQ(smallMap.size(), QSize(152, 92));
    EXPECT_EQ(smallMap.surface(), Reduced(area));

    const struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a cell's new tile",
         [&] {
             g->Cells(10, 10).Tile = 7;
             window.PaintCell(10, 10);
         }},
        {"a marker set down",
         [&] {
             g->BlockLast[BlockMarkers] = 1;
             g->Units[FirstEntryOf(BlockMarkers) + 1].CellX = 11;
             g->Units[FirstEntryOf(BlockMarkers) + 1].CellY = 10;
             window.PaintCell(11, 10);
         }},
        {"a trail's pixel",
         [&] {
             window.FlightBegins();
             window.FlightPasses(245, 205);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        window.AreaMapRefresh();
        EXPECT_EQ(smallMap.surface(), Reduced(area));
    }

    // A pass over the field leaves the small map as it was until it is
    // refreshed; drawn on meanwhile, the field is reduced as it is.
    LoadMap(*g, "49");
    const QImage before = smallMap.surface().copy();
    g->Cells(1, 0).Tile = 0;
    g->Cells(1, 0).Kind = 1;
    window.SetMapBuilding(true);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) window.PaintCell(x, y);
    ASSERT_NE(Reduced(area), before);
    EXPECT_EQ(smallMap.surface(), before);
    window.FlightPasses(65, 45);
    window.SetMapBuilding(false);  // the pass ends: the small map follows the field
    EXPECT_EQ(smallMap.surface(), Reduced(area));
}

TEST_F(WindowTest, TheOverviewTogglesWithScrollBarsAndMarks) {
    PictureBox& whole = ControlNamed<PictureBox>(window, "picAreaWhole");
    PictureBox& cover = ControlNamed<PictureBox>(window, "picAreaMapCover");
    const auto hiddenOf = [&](const char* name) {
        return ControlNamed<QWidget>(window, name).isHidden();
    };
    FillBox(ControlNamed<PictureBox>(window, "area").surface(), 0, 0, 1, 1, Rgb(255, 255, 255));
    window.SettingUpBattle(false);          // the field shows, framed on the small map
    Press(&cover, {3, 3}, Qt::LeftButton);  // the frame opens it
    EXPECT_EQ(window.WholeMapShown(), 255);
    EXPECT_EQ(whole.geometry(), QRect(20, 10, 760, 460));
    EXPECT_FALSE(whole.isHidden());
    for (const char* name : {"HScrollArea", "VScrollArea", "imgMarkH", "imgMarkV"})
        EXPECT_TRUE(hiddenOf(name)) << name;
    EXPECT_EQ(PixelAt(whole.surface(), 0, 0), Rgb(255, 255, 255));

    Press(&whole, {5, 5}, Qt::LeftButton);  // a click closes it
    EXPECT_EQ(window.WholeMapShown(), 0);
    EXPECT_TRUE(whole.isHidden());
    EXPECT_FALSE(hiddenOf("HScrollArea"));
    EXPECT_FALSE(hiddenOf("imgMarkV"));

    Press(&cover, {3, 3}, Qt::LeftButton);  // and opens it again, centring nothing
    EXPECT_EQ(window.WholeMapShown(), 255);
    EXPECT_EQ(ControlNamed<QScrollBar>(window, "HScrollArea").value(), 0);
}

TEST_F(WindowTest, LogKeepsThePendingLineUntilItIsFinished) {
    window.AddToLog("a", LogLine::Pending);
    window.AddToLog("b", static_cast<LogLine>(2));  // anything but Finish only appends
    const FieldLog& log = ControlNamed<FieldLog>(window, "cmbLog");
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(log.Pending(), "ab");
    window.AddToLog("c", LogLine::Finish);
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.itemText(0), "abc");
    EXPECT_EQ(log.currentText(), "abc");
    EXPECT_EQ(log.Pending(), "");
    window.AddToLog("", LogLine::Finish);
    ASSERT_EQ(log.count(), 2);
    EXPECT_EQ(log.itemText(1), "");
    for (int i = 0; i < 300; ++i) window.AddToLog("line " + std::to_string(i), LogLine::Finish);
    EXPECT_EQ(log.count(), 302);
    EXPECT_EQ(log.currentText(), "line 299");
}

// The player opens the log's list with its arrow: every line shows whole,
// the list as wide as its longest line but never past the screen.
TEST_F(WindowTest, TheOpenLogListShowsEveryLineWhole) {
    window.show();
    QComboBox* log = &ControlNamed<QComboBox>(window, "cmbLog");
    QAbstractItemView* list = log->view();
    const auto open = [&] {
        log->hidePopup();
        Press(log, QPointF(log->width() - 6, log->height() / 2), Qt::LeftButton);
        ASSERT_TRUE(list->isVisible());
    };
    const auto shownWhole = [&](int row) {
        const QModelIndex line = list->model()->index(row, 0);
        return list->viewport()->width() >= list->sizeHintForIndex(line).width() &&
               list->textElideMode() == Qt::ElideNone;
    };
    window.AddToLog("New Game", LogLine::Finish);
    window.AddToLog(
        "Dana Whitlock hit zombie with famasm203 and bring 28 points of damage, "
        "dist: 12, angle: 150, stance: 100",
        LogLine::Finish);
    window.AddToLog("New turn for team #1", LogLine::Finish);
    open();
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(shownWhole(row)) << row;
    EXPECT_GT(list->window()->width(), log->width());

    window.AddToLog(std::string(300, 'W'), LogLine::Finish);
    open();
    const QRect screen = log->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(list->window()->geometry()))
        << list->window()->geometry().x() << "," << list->window()->width();
    EXPECT_TRUE(shownWhole(1));  // the lines that fit still show whole
    log->hidePopup();
}

// The closed log field shows the start of its line, whether the game has
// just added it or the player picked it from the open list (here with the
// keys of the list) or turned the wheel over it, again and again.
TEST_F(WindowTest, TheClosedLogFieldShowsTheStartOfAPickedLine) {
    window.show();
    QComboBox* log = &ControlNamed<QComboBox>(window, "cmbLog");
    QAbstractItemView* list = log->view();
    const auto field = [&] { return log->grab().toImage(); };
    const auto pick = [&](Qt::Key key, int row) {
        Press(log, QPointF(log->width() - 6, log->height() / 2), Qt::LeftButton);
        ASSERT_TRUE(list->isVisible());
        QTest::keyClick(list, key);
        QTest::keyClick(list, Qt::Key_Return);
        ASSERT_FALSE(list->isVisible());
        ASSERT_EQ(log->currentIndex(), row);
    };
    const std::string opening = "Dana Whitlock hit Jonas Brenner";
    window.AddToLog(opening +
                        " with m249 and bring 22 points of damage, dist: 12, angle: 150, "
                        "stance: 100",
                    LogLine::Finish);
    const QImage start = field();
    window.AddToLog(opening, LogLine::Finish);
    const QImage openingOnly = field();
    // As far as the short line reaches, the long one looks the same.
    const QRect reach(0, 0, 4 + log->fontMetrics().horizontalAdvance(opening.c_str()),
                      log->height());
    ASSERT_LT(reach.width(), log->width() - 30);
    EXPECT_TRUE(start.copy(reach) == openingOnly.copy(reach));
    EXPECT_TRUE(start != openingOnly);
    window.AddToLog("New turn for team #1", LogLine::Finish);
    const QImage shortLine = field();

    pick(Qt::Key_Home, 0);
    EXPECT_TRUE(field() == start);
    pick(Qt::Key_Home, 0);  // the line already shown, picked again
    EXPECT_TRUE(field() == start);
    pick(Qt::Key_End, 2);
    EXPECT_TRUE(field() == shortLine);

    // A wheel turn over the closed field steps to the line before.
    const QPointF mid(log->width() / 2.0, log->height() / 2.0);
    QWheelEvent up(mid, log->mapToGlobal(mid), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(log, &up);
    ASSERT_EQ(log->currentIndex(), 1);
    EXPECT_TRUE(field() == openingOnly);
}

// How many pixels of box in picture have the colour rgb.
int PixelsOfColour(const QImage& picture, QRect box, int32_t rgb) {
    const QImage rgb32 = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += PixelAt(rgb32, x, y) == rgb;
    return n;
}

// The log is green on dark green, closed and open: its field, and every
// line of the open list but the chosen one, which the list marks. The
// list's scroll bar keeps the desktop's colours.
TEST_F(WindowTest, TheLogIsGreenOnDarkGreenClosedAndOpen) {
    window.show();
    QComboBox* log = &ControlNamed<QComboBox>(window, "cmbLog");
    for (int i = 0; i < 12; ++i)
        window.AddToLog("New turn for team #" + std::to_string(i % 2), LogLine::Finish);
    window.AddToLog("Selected Dana Whitlock [active]", LogLine::Finish);
    constexpr int32_t back = Rgb(0, 64, 0), text = Rgb(0, 192, 0);
    const auto greenOnGreen = [&](const QImage& picture, QRect box) {
        EXPECT_GT(PixelsOfColour(picture, box, back), box.width() * box.height() / 2);
        EXPECT_GT(PixelsOfColour(picture, box, text), 20);
    };
    {
        SCOPED_TRACE("closed");
        // Inside the frame, left of the arrow.
        greenOnGreen(log->grab().toImage(), QRect(4, 4, log->width() - 30, log->height() - 8));
    }
    Press(log, QPointF(log->width() - 6, log->height() / 2), Qt::LeftButton);
    QAbstractItemView* list = log->view();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(log->currentIndex(), 12);
    const QImage open = list->viewport()->grab().toImage();
    for (int row = 10; row < 12; ++row) {
        SCOPED_TRACE(row);
        greenOnGreen(open, list->visualRect(list->model()->index(row, 0)) & open.rect());
    }
    QWidget* bar = list->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QImage barShown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int greenish = 0;
    for (int y = 0; y < barShown.height(); ++y) {
        for (int x = 0; x < barShown.width(); ++x) {
            const QColor c = barShown.pixelColor(x, y);
            greenish += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    }
    EXPECT_EQ(greenish, 0);
    log->hidePopup();
}

// A program folder with a few sound files.
class SoundTest : public WindowTest {
protected:
    SoundTest() {
        std::filesystem::create_directories(root / "wav" / "bump");
        std::filesystem::create_directories(root / "wav" / "voice");
        WriteWav("wav/bump/step1.wav", 200);
        WriteWav("wav/voice/prone.wav", 200);
        WriteWav("wav/long.wav", 22500);  // a second at 22500 Hz, played at twice that
        std::ofstream(root / "wav" / "broken.wav") << "not a sound";
        g->baseDir = folder.base();
    }

    void WriteWav(const std::string& relative, int frames) {
        SF_INFO info{};
        info.samplerate = 22500;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* sf = sf_open((root / relative).c_str(), SFM_WRITE, &info);
        std::vector<short> samples(2 * static_cast<size_t>(frames), 1000);
        sf_writef_short(sf, samples.data(), frames);
        sf_close(sf);
    }

    // The window's device, opened as it opens after a battle is set up,
    // once it is open; false when there is none.
    bool DeviceOpened() {
        window.SettingUpBattle(false);
        return QTest::qWaitFor([&] { return window.Sound().HasDevice(); }, 5000);
    }
    std::string File(const std::string& name) const { return (root / "wav" / name).string(); }

    ScratchFolder folder;
    const std::filesystem::path root = folder.root();
};

TEST_F(SoundTest, FourSlotsInRotationAndVoicesSilenced) {
    if (!DeviceOpened()) GTEST_SKIP() << "no sound device";
    window.PlaySound("voice/prone", 20);       // skipped before the file is looked at
    window.PlaySound("weapons\\missing", 20);  // no file: nothing
    EXPECT_EQ(window.Sound().NextSlot(), 1);
    window.PlaySound("bump\\step1", 20);
    EXPECT_EQ(window.Sound().NextSlot(), 2);
    for (int i = 0; i < 4; ++i) window.PlaySound("bump/step1", SoundAtFighter);
    EXPECT_EQ(window.Sound().NextSlot(), 2);  // 2, 3, 4, 1 used: back to 2
    window.SetVoiceOn(true);
    window.PlaySound("voice/prone", 20);
    EXPECT_EQ(window.Sound().NextSlot(), 3);
}

// The device opens on a thread of its own: a sound asked for meanwhile
// returns at once, unheard, its file not even read. Here the opening waits
// until that sound has returned (or for ten seconds, if it never does).
TEST_F(SoundTest, TheDeviceOpensOnAThreadOfItsOwnAndASoundMeanwhileIsNotHeard) {
    SoundOutput sound;
    std::binary_semaphore returned{0};
    std::atomic<bool> openingGaveUp{false};
    std::thread::id openedOn;
    sound.Open([&] {
        openedOn = std::this_thread::get_id();
        if (!returned.try_acquire_for(std::chrono::seconds(10))) openingGaveUp = true;
    });
    EXPECT_FALSE(sound.Play(File("bump/step1.wav"), 0, 0, 45000));
    returned.release();
    EXPECT_FALSE(openingGaveUp);
    EXPECT_EQ(sound.NextSlot(), 1);
    EXPECT_EQ(sound.HeldSounds(), 0u);
    const bool device = sound.AwaitDevice();
    EXPECT_NE(openedOn, std::this_thread::get_id());
    if (!device) GTEST_SKIP() << "no sound device";
    EXPECT_TRUE(sound.Play(File("bump/step1.wav"), 0, 0, 45000));
    EXPECT_EQ(sound.NextSlot(), 2);
}

// The battle window opens its device a while after a battle is set up, not
// with the start: nothing of it is open while the start runs.
TEST_F(SoundTest, TheWindowOpensItsDeviceAfterTheBattleIsSetUp) {
    window.ShowWindow();
    window.SettingUpBattle(true);
    QTest::qWait(400);  // longer than an opening takes
    EXPECT_FALSE(window.Sound().HasDevice());
    window.SettingUpBattle(false);
    EXPECT_FALSE(window.Sound().HasDevice());
    if (!QTest::qWaitFor([&] { return window.Sound().HasDevice(); }, 5000))
        GTEST_SKIP() << "no sound device";
    EXPECT_TRUE(window.Sound().Paused());  // it rests until the first sound
}

// A sound asked for when nothing has opened the device starts its opening;
// voices while they are off and missing files never reach the device.
TEST_F(SoundTest, TheFirstSoundOpensTheDeviceWhenNothingElseDid) {
    window.PlaySound("voice/prone", 20);  // silenced voices play nothing
    window.PlaySound("weapons/missing", 20);
    QTest::qWait(50);
    EXPECT_FALSE(window.Sound().HasDevice());
    window.PlaySound("bump/step1", 20);
    EXPECT_EQ(window.Sound().NextSlot(), 1);
    if (!QTest::qWaitFor([&] { return window.Sound().HasDevice(); }, 5000))
        GTEST_SKIP() << "no sound device";
    window.PlaySound("bump/step1", 20);
    EXPECT_EQ(window.Sound().NextSlot(), 2);
}

using SoundDeathTest = SoundTest;

// With no sound device everything is silent: the opening ends without one,
// and no sound takes a slot, reads its file or waits.
TEST_F(SoundDeathTest, WithNoDeviceEverySoundIsSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // A process of its own, whose sound library has not started yet.
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            SoundOutput sound;
            sound.Open();
            const bool device = sound.AwaitDevice();
            sound.Play(File("bump/step1.wav"), 0, 0, 45000);
            sound.Play(File("long.wav"), 0, 0, 45000);
            const bool silent = !device && !sound.HasDevice() && !sound.Paused() &&
                                sound.NextSlot() == 1 && sound.HeldSounds() == 0 &&
                                sound.SilentFiles() == 0 && sound.Playing() == 0;
            // No leak check of the window the fixture made: this process ends here.
            std::_Exit(silent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The device rests while nothing plays: from its opening to the first
// sound, and from the end of the longest sound playing to the next sound.
// It never rests while a sound still plays.
TEST_F(SoundTest, TheDeviceRestsWhileNothingPlays) {
    if (!DeviceOpened()) GTEST_SKIP() << "no sound device";
    const SoundOutput& sound = window.Sound();
    EXPECT_TRUE(sound.Paused());
    EXPECT_EQ(sound.Playing(), 0);
    window.PlaySound("long", 20);
    window.PlaySound("bump/step1", 20);  // over long before the long one
    EXPECT_FALSE(sound.Paused());
    EXPECT_GE(sound.Playing(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound.Paused(); }, 10000));
    EXPECT_EQ(sound.Playing(), 0);

    window.PlaySound("long", 20);
    EXPECT_FALSE(sound.Paused());
    EXPECT_EQ(sound.Playing(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound.Paused(); }, 10000));
    EXPECT_EQ(sound.Playing(), 0);
}

// The sound output goes while its device still opens (a window closed at
// once): its end waits for the opening, then closes the device.
TEST_F(SoundTest, AnOutputThatGoesWhileItsDeviceOpensClosesItCleanly) {
    for (const int wait : {0, 50}) {
        SCOPED_TRACE(wait);
        auto going = std::make_unique<SoundOutput>();
        std::atomic<bool> opening{false};
        going->Open([&] {
            opening = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        });
        going.reset();
        EXPECT_TRUE(opening);
    }
}

TEST_F(SoundTest, EachFileIsDecodedOnceAndKeptForTheRun) {
    if (!DeviceOpened()) GTEST_SKIP() << "no sound device";
    window.PlaySound("bump/step1", 20);
    // Spoilt on disk after its first play: the kept sound plays on.
    std::ofstream(root / "wav" / "bump" / "step1.wav") << "not a sound";
    for (int i = 0; i < 5; ++i) EXPECT_NO_THROW(window.PlaySound("bump/step1", SoundAtFighter));
    EXPECT_EQ(window.Sound().HeldSounds(), 1u);
    window.SetVoiceOn(true);
    window.PlaySound("voice/prone", 20);
    window.PlaySound("voice\\prone", 20);
    EXPECT_EQ(window.Sound().HeldSounds(), 2u);
    // A file that is no sound holds no buffer.
    window.PlaySound("broken", 20);
    EXPECT_EQ(window.Sound().HeldSounds(), 2u);
}

// A file that is no sound plays silence, as a missing one does: it takes
// no slot, and it is read once. Made good later in the run, it stays silent.
TEST_F(SoundTest, AFileThatIsNoSoundPlaysSilence) {
    if (!DeviceOpened()) GTEST_SKIP() << "no sound device";
    window.PlaySound("bump/step1", 20);
    ASSERT_EQ(window.Sound().NextSlot(), 2);
    EXPECT_NO_THROW(window.PlaySound("broken", 20));
    EXPECT_EQ(window.Sound().NextSlot(), 2);
    EXPECT_EQ(window.Sound().SilentFiles(), 1u);
    std::filesystem::copy_file(root / "wav" / "bump" / "step1.wav", root / "wav" / "broken.wav",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NO_THROW(window.PlaySound("broken", 20));
    EXPECT_EQ(window.Sound().NextSlot(), 2);
    EXPECT_EQ(window.Sound().SilentFiles(), 1u);
    EXPECT_EQ(window.Sound().HeldSounds(), 1u);
}

TEST(ProgressWindow, GrowsTenPixelsAStep) {
    ProgressWindow progress;
    EXPECT_TRUE(progress.Command(ProgressCommand::Start));
    EXPECT_EQ(progress.BarWidth(), 0);
    for (int i = 0; i < 46; ++i) progress.Command(ProgressCommand::Add);
    EXPECT_EQ(progress.BarWidth(), 460);
    EXPECT_TRUE(progress.Command(static_cast<ProgressCommand>(99)));  // no command: nothing
    EXPECT_EQ(progress.BarWidth(), 460);
    EXPECT_FALSE(progress.Command(ProgressCommand::Stop));
    EXPECT_TRUE(progress.isHidden());
    progress.Command(ProgressCommand::Start);
    EXPECT_EQ(progress.BarWidth(), 0);
    EXPECT_FALSE(progress.isHidden());
}

TEST_F(WindowTest, ProgressWindowLivesOnlyWhileTheMapIsPainted) {
    window.Progress(ProgressCommand::Add);  // not started: nothing
    window.Progress(ProgressCommand::Start);
    QWidget* progress = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmProgress" && w->isVisible()) progress = w;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->size(), QSize(537, 73));
    window.Progress(ProgressCommand::Stop);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmProgress" && w->isVisible());
}

}  // namespace
}  // namespace bv::testing
