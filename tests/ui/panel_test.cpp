// The fighter panel: bars and figures, the accuracy figure, the durability
// column; the weapon bar with its slot picture, rounds and flag; the enemy
// counter.
#include "art/sheet_names.h"
#include "drawing/depot.h"
#include "drawing/font.h"
#include "drawing/inv_slots.h"
#include "guarded_surface.h"
#include "platform/raster.h"
#include "play_fixture.h"
#include "rules/hand.h"
#include "rules/sight.h"
#include "rules/turns.h"

namespace bv::testing {
namespace {

bool SameImage(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// A control of the panel by its name.
ImageControl& Panel(FieldWindow& w, const std::string& name) {
    return ControlNamed<ImageControl>(w, name);
}

// The three digit images of a bar show digit-strip cells a, b, c: the strip
// of 4 rows and 10 columns, numbered row by row.
void ExpectDigits(FieldWindow& w, int line, int a, int b, int c) {
    const QImage strip = WindowArt(art::Digits, 50, 24);
    const int first = line * 3 + 4;
    const int cells[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        const QImage cell = strip.copy(cells[k] % 10 * 5, cells[k] / 10 * 6, 5, 6);
        EXPECT_TRUE(SameImage(Panel(w, Indexed("imgBar", first + k)).picture(), cell)) << k;
    }
}

// The figure of each bar as the panel shows it: time, energy and health
// as the fighter has them, accuracy as the rules last computed it.
TEST_F(PlayTest, BarDigitsShowThreeDigitsFromTheBarsRow) {
    struct Case {
        int line, nr, a, b, c;
    };
    const Case cases[] = {
        {2, 7, 20, 20, 27},   {0, 200, 2, 0, 0},     {3, 98, 30, 39, 38},
        {1, 999, 19, 19, 19}, {1, 1234, 19, 19, 19},  // beyond three digits: the largest figure
        {0, -5, 0, 0, 0},                             // below zero: zeros
    };
    const StatusMode refresh[4] = {StatusMode::Time, StatusMode::Energy, StatusMode::Health,
                                   StatusMode::Stance};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        UnitRec& u = g->unit();
        int16_t* figure[4] = {&u.Time, &u.Energy, &u.Health, &u.Accuracy};
        *figure[c.line] = static_cast<int16_t>(c.nr);
        window.PanelRefresh(refresh[c.line]);
        ExpectDigits(window, c.line, c.a, c.b, c.c);
    }
}

// Each bar's figure, drawn by a full refresh of the panel, against the
// digit strip's own pixels: the digit d of bar b is the 5 x 6 rectangle at
// column d, row b of the 50 x 24 strip. No digit of these figures lies on
// the diagonal, where a cut with row and column swapped would look right.
TEST_F(PlayTest, EachBarsDigitsAreCutFromItsRowOfTheStrip) {
    const QImage strip = WindowArt(art::Digits, 50, 24).convertToFormat(QImage::Format_RGB32);
    UnitRec& u = g->unit();
    u.Time = 123;
    u.Energy = 45;
    u.Health = 67;
    u.Marksmanship = 50;  // walking, stop for fire: accuracy 50
    ShowStatus(*g, StatusMode::Full);
    const struct {
        int bar;
        int digits[3];
    } figures[] = {{0, {1, 2, 3}}, {1, {0, 4, 5}}, {2, {0, 6, 7}}, {3, {0, 5, 0}}};
    for (const auto& f : figures) {
        for (int k = 0; k < 3; ++k) {
            const int d = f.digits[k];
            SCOPED_TRACE("bar " + std::to_string(f.bar) + ", digit " + std::to_string(d));
            const QImage expected = strip.copy(d * 5, f.bar * 6, 5, 6);
            // The rows differ, so a digit from the wrong row shows.
            ASSERT_NE(expected, strip.copy(d * 5, (f.bar + 1) % 4 * 6, 5, 6));
            const QImage shown = Panel(window, Indexed("imgBar", f.bar * 3 + 4 + k))
                                     .picture()
                                     .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown, expected);
        }
    }
}

TEST_F(PlayTest, AccuracyFollowsStanceMarksmanshipAndTheStopToggle) {
    // The figure's digit cells are taken from the accuracy row, 30 to 39.
    struct Case {
        int stance, marksmanship;
        bool fireInMotion;
        int figure;
        int hundreds, tens, units;
    };
    const Case cases[] = {
        {StanceCrouch, 25, false, 32, 30, 33, 32},  // 32.5: halves to even
        {StanceCrouch, 75, false, 98, 30, 39, 38},  // 97.5
        {StanceWalk, 50, false, 50, 30, 35, 30},    {StanceWalk, 50, true, 40, 30, 34, 30},
        {StanceProne, 100, false, 140, 31, 34, 30}, {StanceRun, 100, true, 60, 30, 36, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stance) + (c.fireInMotion ? " in motion" : " stop"));
        g->unit().Stance = static_cast<uint8_t>(c.stance);
        g->unit().Marksmanship = static_cast<uint8_t>(c.marksmanship);
        g->FireInMotion = c.fireInMotion;
        ShowStatus(*g, StatusMode::Stance);
        EXPECT_EQ(g->unit().Accuracy, c.figure);
        EXPECT_EQ(Panel(window, "imgBar(3)").width(), c.figure);
        EXPECT_EQ(Panel(window, "imgBar(3)").toolTip().toStdString(),
                  "accuracy: " + std::to_string(c.figure));
        ExpectDigits(window, 3, c.hundreds, c.tens, c.units);
    }
}

TEST_F(PlayTest, FullRefreshDrawsEveryBarAndLogsTheSelection) {
    UnitRec& u = g->unit();
    u.Time = 200;
    u.Energy = 45;
    u.Health = 25;
    u.Status = StatusWounded;
    const int energyBefore = Panel(window, "imgBar(1)").width();
    ShowStatus(*g, StatusMode::Time);
    EXPECT_EQ(Panel(window, "imgBar(0)").width(), 200);  // wider than its 135-pixel picture
    EXPECT_EQ(Panel(window, "imgBar(0)").toolTip(), "time: 200");
    ExpectDigits(window, 0, 2, 0, 0);
    EXPECT_EQ(Panel(window, "imgBar(1)").width(), energyBefore);  // only time was asked for
    EXPECT_TRUE(LogLines().empty());

    ShowStatus(*g, StatusMode::Full);
    EXPECT_EQ(Panel(window, "imgBar(1)").width(), 45);
    EXPECT_EQ(Panel(window, "imgBar(1)").toolTip(), "energy: 45");
    EXPECT_EQ(Panel(window, "imgBar(2)").width(), 25);
    EXPECT_EQ(Panel(window, "imgBar(2)").toolTip(), "health: 25");
    ExpectDigits(window, 2, 20, 22, 25);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Selected Ace [wounded]"});

    ShowStatus(*g, StatusMode::Health);
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(PlayTest, ComputerFighterLeavesThePanelAlone) {
    g->CurUnit = 20;
    g->unit().Time = 3;
    ShowStatus(*g, StatusMode::Full);
    EXPECT_EQ(Panel(window, "imgBar(0)").width(), 135);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(g->CurUnit, 20);
}

TEST_F(PlayTest, DurabilityColumnShowsCurrentAgainstMaximum) {
    Weapon("ak", ItemClass::MagazineGun, 1000);
    Weapon("worn", ItemClass::MagazineGun, 500);
    struct Case {
        const char* code;
        int durability;
        int step;  // index of the wea_ picture
        int height;
        int coverHeight;
        const char* pct;
        const char* current;
        const char* max;
    };
    const Case cases[] = {
        {"ak", 290, 1, 11, 0, "28% of durability", "current durability: 290",
         "durability max: 1000"},
        {"ak", 570, 2, 22, 0, "56% of durability", "current durability: 570",
         "durability max: 1000"},
        {"ak", 580, 2, 23, 0, "57% of durability", "current durability: 580",
         "durability max: 1000"},
        {"ak", 249, 0, 9, 0, "24% of durability", "current durability: 249",
         "durability max: 1000"},
        {"ak", 250, 1, 10, 0, "25% of durability", "current durability: 250",
         "durability max: 1000"},
        {"ak", 750, 3, 30, 0, "75% of durability", "current durability: 750",
         "durability max: 1000"},
        {"ak", 1000, 3, 40, 0, "100% of durability", "current durability: 1000",
         "durability max: 1000"},
        // Above the maximum counts as the maximum.
        {"worn", 800, 2, 20, 20, "50% of durability", "current durability: 500",
         "durability max: 500"},
        // Not in the catalogue: nothing left, all grey.
        {"lost", 300, 0, 0, 40, "0% of durability", "current durability: 0", "durability max: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.durability));
        g->unit().Hand.Code = c.code;
        g->unit().Hand.Durability = static_cast<int16_t>(c.durability);
        ShowStatus(*g, StatusMode::Durab);
        const QRect column = Panel(window, "imgBarWcolor").geometry();
        EXPECT_EQ(column.x(), 777);
        EXPECT_EQ(column.height(), c.height);
        EXPECT_EQ(column.bottom() + 1, 72);
        EXPECT_EQ(Panel(window, "imgBarWcolor").picture().pixel(0, 0), WeaColour[c.step]);
        EXPECT_EQ(Panel(window, "imgBarWcolor").isHidden(), std::string(c.code) == "lost");
        EXPECT_EQ(Panel(window, "imgBarWcover").height(), c.coverHeight);
        EXPECT_EQ(Panel(window, "imgBarWcover").y(), 32);
        EXPECT_EQ(Panel(window, "imgBarWunder").toolTip().toStdString(), c.pct);
        EXPECT_EQ(Panel(window, "imgBarWcolor").toolTip().toStdString(), c.current);
        EXPECT_EQ(Panel(window, "imgBarWcover").toolTip().toStdString(), c.max);
    }
    g->unit().Hand.Code = "ak";
    g->unit().Hand.Durability = 0;
    ShowStatus(*g, StatusMode::Durab);
    EXPECT_TRUE(Panel(window, "imgBarWcolor").isHidden());
}

// --- slot pictures ------------------------------------------------------------

TEST_F(PlayTest, SlotShapeFollowsTheItemAndLivesInTheControl) {
    constexpr SlotShape ShortOnly = SlotShape::ShortOnly;
    constexpr SlotShape LongAtHome = SlotShape::LongAtHome;
    constexpr SlotShape ShortOffHome = SlotShape::ShortOffHome;
    SlotImage slot(nullptr, "slot", ShortOnly);
    struct Case {
        SlotShape before;
        int isLong;  // 0 short, 1 long, 2 odd value
        bool empty;
        int leftAfter;   // from a home at 100
        int widthAfter;  // from a width of 60
        SlotShape after;
    };
    const Case cases[] = {
        {LongAtHome, 1, false, 100, 117, LongAtHome},
        {LongAtHome, 0, true, 100, 117, LongAtHome},
        {LongAtHome, 0, false, 137, 42, ShortOffHome},
        {ShortOffHome, 1, false, 63, 117, LongAtHome},
        {ShortOffHome, 0, true, 63, 117, LongAtHome},
        {ShortOffHome, 0, false, 100, 42, ShortOffHome},
        {ShortOnly, 1, false, 63, 117, LongAtHome},
        {ShortOnly, 0, false, 100, 60, ShortOnly},
        {ShortOnly, 0, true, 100, 60, ShortOnly},
        {LongAtHome, 2, false, 100, 60, LongAtHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.before)) + " " + std::to_string(c.isLong) +
                     (c.empty ? " empty" : ""));
        slot.setGeometry(100, 10, 60, 42);
        slot.setShape(c.before);
        ItemRec& item = g->unit().Inventory[12];
        item = ItemRec{};
        if (!c.empty) item.Code = "thing";
        item.IsLong = static_cast<uint8_t>(c.isLong);
        InvSlotFit(*g, g->CurUnit, 12, slot);
        EXPECT_EQ(slot.x(), c.leftAfter);
        EXPECT_EQ(slot.width(), c.widthAfter);
        EXPECT_EQ(slot.height(), 42);
        EXPECT_EQ(slot.shape(), c.after);
        // Fitting the same item again changes nothing more.
        InvSlotFit(*g, g->CurUnit, 12, slot);
        EXPECT_EQ(slot.x(), c.leftAfter);
        EXPECT_EQ(slot.shape(), c.after);
    }
}

TEST_F(PlayTest, SlotPictureIsNamedByCodeClassAndCapacity) {
    Weapon("ak", ItemClass::MagazineGun, 1000).Title = "Assault rifle";
    Weapon("9mm", ItemClass::Ammunition, 0).Title = "Pistol rounds";
    Weapon("40gren", ItemClass::Ammunition, 0).Title = "Launcher grenade";
    Weapon("knife", ItemClass::RoundByRound, 100).Title = "Knife";
    Picture("pic/inv/ak30.gif", 117, 42, 0xff000001);
    Picture("pic/inv/ak0.gif", 117, 42, 0xff000002);
    Picture("pic/inv/9mm12.gif", 42, 42, 0xff000003);
    Picture("pic/inv/40grenhe.gif", 42, 42, 0xff000004);
    Picture("pic/inv/knife.gif", 42, 42, 0xff000005);
    Picture("pic/inv/odd.gif", 42, 42, 0xff000006);
    struct Case {
        const char* code;
        int isLong;
        int capacity;
        QRgb colour;
        const char* title;
    };
    const Case cases[] = {
        {"ak", 1, 30, 0xff000001, "Assault rifle"},
        {"ak", 1, 0, 0xff000002, "Assault rifle"},
        {"9mm", 0, 12, 0xff000003, "Pistol rounds"},
        {"40gren", 0, 1, 0xff000004, "Launcher grenade"},
        {"odd", 0, 3, 0xff000006, ""},  // not in the catalogue
        {"knife", 0, 7, 0xff000005, "Knife"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ItemRec& item = g->unit().Inventory[SlotHand];
        item.Code = c.code;
        item.IsLong = static_cast<uint8_t>(c.isLong);
        item.Capacity = static_cast<uint8_t>(c.capacity);
        window.ShowInvSlot(SlotHand);
        EXPECT_EQ(Panel(window, "imgInv(0)").picture().pixel(0, 0), c.colour);
        EXPECT_EQ(Panel(window, "imgInv(0)").toolTip().toStdString(), c.title);
        EXPECT_EQ(Panel(window, "imgInv(0)").width(), c.isLong ? 117 : 42);
        EXPECT_EQ(Panel(window, "imgInv(0)").x(), c.isLong ? 0 : 37);
    }
    // Emptied: the picture goes, the tooltip and the shape stay.
    g->unit().Inventory[SlotHand] = ItemRec{};
    window.ShowInvSlot(SlotHand);
    EXPECT_TRUE(Panel(window, "imgInv(0)").picture().isNull());
    EXPECT_EQ(Panel(window, "imgInv(0)").toolTip(), "Knife");
    EXPECT_EQ(Panel(window, "imgInv(0)").x(), 37);
}

TEST_F(PlayTest, MissingSlotPictureStopsTheGameNamingTheFile) {
    Weapon("ak", ItemClass::MagazineGun, 1000);
    g->unit().Inventory[SlotHand].Code = "ak";
    g->unit().Inventory[SlotHand].Capacity = 5;
    try {
        window.ShowInvSlot(SlotHand);
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("pic/inv/ak5.gif"), std::string::npos) << e.what();
    }
}

// Every count the counter can show (an enemy block holds 20) loads its own
// picture, a "0" put before counts below 10, and names the count; "show"
// with nothing counted leaves it as it was, and "clear" hides it.
TEST_F(PlayTest, EnemyCounterShowsTheCountsPictureAndTooltip) {
    struct Case {
        int count;
        const char* file;
        const char* tip;
    };
    const Case cases[] = {
        {1, "01.bmp", "1 enemy sighted"},     {2, "02.bmp", "2 enemies sighted"},
        {3, "03.bmp", "3 enemies sighted"},   {4, "04.bmp", "4 enemies sighted"},
        {5, "05.bmp", "5 enemies sighted"},   {6, "06.bmp", "6 enemies sighted"},
        {7, "07.bmp", "7 enemies sighted"},   {8, "08.bmp", "8 enemies sighted"},
        {9, "09.bmp", "9 enemies sighted"},   {10, "10.bmp", "10 enemies sighted"},
        {11, "11.bmp", "11 enemies sighted"}, {12, "12.bmp", "12 enemies sighted"},
        {13, "13.bmp", "13 enemies sighted"}, {14, "14.bmp", "14 enemies sighted"},
        {15, "15.bmp", "15 enemies sighted"}, {16, "16.bmp", "16 enemies sighted"},
        {17, "17.bmp", "17 enemies sighted"}, {18, "18.bmp", "18 enemies sighted"},
        {19, "19.bmp", "19 enemies sighted"}, {20, "20.bmp", "20 enemies sighted"},
    };
    // Each picture in a colour of its own: the blue part is its count.
    const auto colourOf = [](int count) { return 0xff000000u | static_cast<QRgb>(count); };
    for (const Case& c : cases)
        Picture(std::string("pic/counter/") + c.file, 25, 19, colourOf(c.count));
    EnemyCounter(*g, CounterAction::Show);
    EXPECT_TRUE(Panel(window, "imgEnemyCount").isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EnemyCounter(*g, CounterAction::Add);
        ASSERT_EQ(g->EnemiesInSight, c.count);
        EnemyCounter(*g, CounterAction::Show);
        EXPECT_FALSE(Panel(window, "imgEnemyCount").isHidden());
        EXPECT_EQ(Panel(window, "imgEnemyCount").picture().pixel(0, 0), colourOf(c.count));
        EXPECT_EQ(Panel(window, "imgEnemyCount").toolTip().toStdString(), c.tip);
    }
    EnemyCounter(*g, CounterAction::Clear);
    EXPECT_TRUE(Panel(window, "imgEnemyCount").isHidden());
    EXPECT_EQ(Panel(window, "imgEnemyCount").toolTip().toStdString(), "20 enemies sighted");
}

// The weapon bar shows the rounds left over its background, and the flag
// of the hand item's maker with the country's name.
TEST_F(PlayTest, WeaponBarShowsTheRoundsLeftAndTheMakersFlag) {
    Weapon("ak", ItemClass::RoundByRound, 800).Modes[ModeAimed] = 1;
    Picture("pic/inv/ak.gif", 117, 42, 0xff808080);
    g->Countries = {"xx", "Exland"};
    ItemRec& hand = g->unit().Inventory[SlotHand];
    hand.Code = "ak";
    hand.Capacity = 30;
    hand.Rounds = 25;
    HandItemSelect(*g);

    EXPECT_EQ(Panel(window, "imgFlag").picture().pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(Panel(window, "imgFlag").toolTip().toStdString(), "Exland");
    const QImage& bar = ControlNamed<PictureBox>(window, "picBarWeapon").surface();
    const auto printed = [&] {
        int n = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x) n += (bar.pixel(x, y) != 0xff303030u);
        return n;
    };
    EXPECT_GT(printed(), 0);
    for (int y = 0; y < 24; ++y)
        EXPECT_EQ(bar.pixel(89, y), 0xff303030u) << "above or left of (90, 24)";

    g->unit().AmmoRounds = 0;
    HandAmmoSync(*g, AmmoSync::FakeToReal);
    EXPECT_EQ(printed(), 0);
    EXPECT_EQ(hand.Rounds, 0);
}

// A belt of 200 rounds reaches past the bar's right edge: the bar shows
// the figures cut there over its background, and nothing else changes.
TEST_F(PlayTest, WeaponBarCutsARoundsFigurePastItsRightEdge) {
    Weapon("m249", ItemClass::RoundByRound, 800).Modes[ModeAimed] = 1;
    Picture("pic/inv/m249.gif", 117, 42, 0xff808080);
    ItemRec& hand = g->unit().Inventory[SlotHand];
    hand.Code = "m249";
    hand.Capacity = 200;
    hand.Rounds = 200;
    HandItemSelect(*g);

    // The same figures on a bar wide enough to hold them, then cut.
    QImage wider = MakeSurface(140, 42, 0x303030);
    TextPen pen;
    PrintText(pen, "200", 1, wider, 90, 24);
    ASSERT_NE(wider.copy(117, 0, 23, 42), MakeSurface(23, 42, 0x303030));
    EXPECT_EQ(FirstDifference(ControlNamed<PictureBox>(window, "picBarWeapon").surface(),
                              wider.copy(0, 0, 117, 42)),
              "");
}

}  // namespace
}  // namespace bv::testing
