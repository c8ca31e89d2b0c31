// Moving items in the info window: taking and putting down, exchanges,
// refusals, magazines, merges and fills; the ground and vehicle pages and
// their write-back; the hand item chooser.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "info_fixture.h"
#include "info_input.h"
#include "platform/pictures.h"
#include "rules/geometry.h"

namespace bv::testing {
namespace {

QImage InvPicture(const Game& g, const std::string& name) {
    return LoadPicture(g.baseDir, "pic/inv/" + name + ".gif");
}

TEST_F(InfoTest, TakingAndPuttingDownMovesTheItemAndItsPicture) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m4", 30, 30);
    InfoWindow& w = Open();
    const ImageControl* drag = InfoControl<ImageControl>(w, "imgDrag");
    const QImage gun = SlotPicture(w, 0)->picture();
    ASSERT_FALSE(gun.isNull());

    Click(w, 7);  // an empty pocket with nothing on the mouse
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);

    Click(w, 0);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 0);
    EXPECT_EQ(Slot(SlotDrag).Code, "m4");
    EXPECT_TRUE(Slot(0).Code.empty());
    EXPECT_TRUE(SlotPicture(w, 0)->picture().isNull());
    EXPECT_EQ(drag->picture(), gun);

    // The picture follows the pointer: a long item 58 pixels left of it.
    MoveTo(&w, QPoint(400, 300));
    EXPECT_EQ(drag->pos(), QPoint(342, 279));

    Click(w, 2);  // the right side
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
    EXPECT_EQ(Slot(2).Code, "m4");
    EXPECT_EQ(SlotPicture(w, 2)->picture(), gun);
    EXPECT_TRUE(drag->picture().isNull());
    EXPECT_EQ(drag->geometry().topLeft(), QPoint(328, 168));
    EXPECT_EQ(drag->width(), 42);
}

TEST_F(InfoTest, TheHandFlagLeavesTheClickToTheHandSlot) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m4", 30, 30);
    InfoWindow& w = Open();
    ImageControl* flag = InfoControl<ImageControl>(w, "imgFlag");
    ASSERT_TRUE(SlotPicture(w, 0)->geometry().contains(flag->geometry()));
    const QPointF inFlag(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inFlag, flag->mapToGlobal(inFlag), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(flag, &press);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 0);
    EXPECT_EQ(Slot(SlotDrag).Code, "m4");

    // The item on the mouse follows the pointer over the flag too.
    QMouseEvent move(QEvent::MouseMove, inFlag, flag->mapToGlobal(inFlag), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(flag, &move);
    EXPECT_EQ(InfoControl(w, "imgDrag")->pos(), flag->pos() + QPoint(5 - 58, 5 - 21));
}

TEST_F(InfoTest, ShortItemsSitRightOfTheLongSlotsHome) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m9", 17, 17);
    InfoWindow& w = Open();
    EXPECT_EQ(SlotPicture(w, 0)->geometry(), QRect(189, 218, 42, 42));
    EXPECT_EQ(SlotPicture(w, 0)->shape(), SlotShape::ShortOffHome);
    Click(w, 0);
    Click(w, 7);
    // The emptied hand takes the long shape at home again.
    EXPECT_EQ(SlotPicture(w, 0)->geometry(), QRect(152, 218, 117, 42));
    EXPECT_EQ(Slot(7).Code, "m9");
    // A short item on the mouse hangs 21 pixels left of the pointer.
    Click(w, 7);
    MoveTo(&w, QPoint(400, 300));
    EXPECT_EQ(InfoControl(w, "imgDrag")->pos(), QPoint(379, 279));
}

TEST_F(InfoTest, ClickBesideReturnsTheItemOnlyToAnEmptyOrigin) {
    AddFighter(0, 10, 10, "Avery");
    Slot(7) = Item("med");
    Slot(8) = Item("m67");
    InfoWindow& w = Open();
    Click(w, 7);
    ClickBeside(w);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
    EXPECT_EQ(Slot(7).Code, "med");
    EXPECT_FALSE(SlotPicture(w, 7)->picture().isNull());

    // After an exchange the origin is the exchange's slot, which is full.
    Click(w, 7);
    Click(w, 8);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 8);
    EXPECT_EQ(Slot(8).Code, "med");
    EXPECT_EQ(Slot(SlotDrag).Code, "m67");
    EXPECT_EQ(InfoControl<ImageControl>(w, "imgDrag")->picture(), InvPicture(*g, "m67"));
    EXPECT_EQ(SlotPicture(w, 8)->picture(), InvPicture(*g, "med"));
    ClickBeside(w);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 8);
    EXPECT_EQ(Slot(SlotDrag).Code, "m67");
}

// A slot reaches from its left edge to its left edge plus its width and
// from its top to its top plus its height, every edge included; one pixel
// beyond lies beside it. The grenade on the mouse, taken from pocket 9,
// goes where the player clicks: into the slot hit, or back to the pocket
// when no slot is hit.
TEST_F(InfoTest, ASlotsEdgesBelongToTheSlot) {
    AddFighter(0, 10, 10, "Avery");
    Slot(6) = Item("palice", 3, 3);  // a pack of three slots
    Slot(9) = Item("m67");
    InfoWindow& w = Open();
    const auto grenadeAt = [&] {
        for (int k = 0; k <= SlotGroundLast; ++k)
            if (Slot(k).Code == "m67") return k;
        return -1;
    };
    struct Box {
        const char* name;
        int slot, left, top, width, height;
    };
    const Box boxes[] = {
        {"right hand", 0, 152, 218, 117, 42},
        {"pocket", 8, 27, 118, 42, 42},
        {"pack", 10, 277, 218, 42, 42},
        {"ground", 30, 622, 68, 117, 42},
    };
    for (const Box& b : boxes) {
        const int right = b.left + b.width, bottom = b.top + b.height;
        const int midX = b.left + b.width / 2, midY = b.top + b.height / 2;
        const struct {
            QPoint at;
            int slot;
        } points[] = {
            {{b.left, midY}, b.slot},  {{b.left - 1, midY}, 9},  //
            {{right, midY}, b.slot},   {{right + 1, midY}, 9},   //
            {{midX, b.top}, b.slot},   {{midX, b.top - 1}, 9},   //
            {{midX, bottom}, b.slot},  {{midX, bottom + 1}, 9},  //
            {{b.left, b.top}, b.slot}, {{right, bottom}, b.slot},
        };
        for (const auto& p : points) {
            SCOPED_TRACE(std::string(b.name) + " at " + std::to_string(p.at.x()) + ", " +
                         std::to_string(p.at.y()));
            Click(w, 9);
            ASSERT_EQ(Slot(SlotDrag).Code, "m67");
            ClickAt(&w, p.at);
            EXPECT_EQ(grenadeAt(), p.slot);
            EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
            // Back into the pocket for the next point.
            const int at = grenadeAt();
            if (at != -1 && at != 9) {
                Click(w, at);
                Click(w, 9);
            }
            ASSERT_EQ(Slot(9).Code, "m67");
        }
    }
}

TEST_F(InfoTest, SlotsRefuseWhatDoesNotBelongThere) {
    AddFighter(0, 10, 10, "Avery");
    struct Case {
        const char* item;
        int slot;
        bool taken;
    };
    const Case cases[] = {
        {"m4", 7, false},    {"m4", 22, false},  {"m4", 3, true},  {"m4", 45, true},
        {"otv", 4, false},   {"pasgt", 4, true}, {"otv", 5, true}, {"pasgt", 5, false},
        {"palice", 6, true}, {"med", 6, false},  {"m9", 22, true}, {"m67", 29, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " to " << c.slot);
        for (int slot = 0; slot < InventorySize; ++slot) g->unit().Inventory[slot] = {};
        Slot(1) = Item(c.item);
        groundPage = static_cast<int16_t>(c.slot >= 30 ? (c.slot - 30) / 10 : 0);
        InfoWindow& w = Open();
        Click(w, 1);
        Click(w, c.slot);
        EXPECT_EQ(Slot(c.slot).Code, c.taken ? c.item : "");
        EXPECT_EQ(g->InfoPages.drag.flgDrag, c.taken ? -1 : 1);
        if (!c.taken) Click(w, 1);
        ASSERT_TRUE(w.close());
    }
}

TEST_F(InfoTest, MagazineComesOutOnTheRightButtonAndGoesBack) {
    AddFighter(0, 10, 10, "Avery");
    Slot(0) = Item("m4", 30, 12);
    Slot(1) = Item("m16a4", 30, 25);
    Slot(2) = Item("rhino", 6, 2);
    InfoWindow& w = Open();

    Click(w, 2, Qt::RightButton);  // a gun loaded round by round has no magazine
    EXPECT_TRUE(Slot(SlotDrag).Code.empty());

    Click(w, 0, Qt::RightButton);
    EXPECT_EQ(view.sounds, std::vector<std::string>{"weapons\\reload@20"});
    const ItemRec& mag = Slot(SlotDrag);
    EXPECT_EQ(mag.Code, "5nato");
    EXPECT_EQ(mag.Supply, "5nato");
    EXPECT_EQ(mag.Capacity, 30);
    EXPECT_EQ(mag.Rounds, 12);
    EXPECT_EQ(Slot(0).Capacity, 0);
    EXPECT_EQ(Slot(0).Rounds, 0);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 0);
    EXPECT_EQ(SlotPicture(w, 0)->picture(), InvPicture(*g, "m40"));
    EXPECT_EQ(InfoControl<ImageControl>(w, "imgDrag")->picture(), InvPicture(*g, "5nato30"));

    Click(w, 1, Qt::RightButton);  // something is on the mouse already
    EXPECT_EQ(Slot(1).Capacity, 30);
    ClickBeside(w);  // the gun is still there: the magazine stays on the mouse
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 0);

    // Onto the other gun: the magazines change places.
    Click(w, 1);
    EXPECT_EQ(Slot(1).Rounds, 12);
    EXPECT_EQ(Slot(SlotDrag).Rounds, 25);
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 0);
    // Back into the empty gun: it is whole again and the mouse is free.
    Click(w, 0);
    EXPECT_EQ(Slot(0).Capacity, 30);
    EXPECT_EQ(Slot(0).Rounds, 25);
    EXPECT_TRUE(Slot(SlotDrag).Code.empty());
    EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
    EXPECT_TRUE(InfoControl<ImageControl>(w, "imgDrag")->picture().isNull());
    EXPECT_EQ(SlotPicture(w, 0)->picture(), InvPicture(*g, "m430"));

    Click(w, 0, Qt::RightButton);
    Click(w, 0, Qt::RightButton);  // an emptied gun gives nothing more
    Click(w, 0);
    EXPECT_EQ(Slot(0).Capacity, 30);
}

TEST_F(InfoTest, RoundsPourFromTheMouseIntoWhatHoldsThem) {
    AddFighter(0, 10, 10, "Avery");
    struct Case {
        const char* name;
        ItemRec mouse, target;
        int targetRounds, mouseRounds;  // after; mouseRounds -1: the mouse is free
        bool sound;
    };
    auto launcher = [&](int rounds2) {
        ItemRec gun = Item("m4m203", 30, 30);
        gun.Capacity2 = 1;
        gun.Rounds2 = static_cast<uint8_t>(rounds2);
        return gun;
    };
    const Case cases[] = {
        {"magazine onto magazine, a rest", Item("5nato", 30, 20), Item("5nato", 30, 25), 30, 15,
         true},
        {"magazine onto magazine, all of it", Item("5nato", 30, 5), Item("5nato", 30, 20), 25, 0,
         true},
        {"onto a full magazine", Item("5nato", 30, 5), Item("5nato", 30, 30), 30, 5, false},
        {"arrows into arrows", Item("arrows", 8, 3), Item("arrows", 8, 4), 7, -1, true},
        {"rounds into a gun, a rest", Item("9para", 17, 10), Item("rhino", 6, 2), 6, 6, true},
        {"rounds into a gun, all of them", Item("9para", 17, 3), Item("rhino", 6, 2), 5, -1, true},
        {"rounds into a full gun", Item("9para", 17, 3), Item("rhino", 6, 6), 6, 3, false},
        {"a grenade into the launcher", Item("40gren", 1, 1), launcher(0), 1, -1, true},
        {"a grenade into a full launcher", Item("40gren", 1, 1), launcher(1), 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.sounds.clear();
        Slot(3) = c.target;
        Slot(7) = c.mouse;
        InfoWindow& w = Open();
        Click(w, 7);
        ASSERT_EQ(g->InfoPages.drag.flgDrag, 7);
        view.sounds.clear();
        Click(w, 3);
        const bool launcherCase = !c.target.Supply2.empty() && c.target.Supply2 == c.mouse.Supply;
        EXPECT_EQ(launcherCase ? Slot(3).Rounds2 : Slot(3).Rounds, c.targetRounds);
        EXPECT_EQ(Slot(3).Code, c.target.Code);
        if (c.mouseRounds < 0) {
            EXPECT_TRUE(Slot(SlotDrag).Code.empty());
            EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
        } else {
            EXPECT_EQ(Slot(SlotDrag).Code, c.mouse.Code);
            EXPECT_EQ(Slot(SlotDrag).Rounds, c.mouseRounds);
            EXPECT_EQ(g->InfoPages.drag.flgDrag, 7);
            Click(w, 7);
        }
        EXPECT_EQ(view.sounds.size(), c.sound ? 1u : 0u);
        ASSERT_TRUE(w.close());
    }
}

TEST_F(InfoTest, AGrenadeLeftOnTheMouseShowsItsOwnPicture) {
    AddFighter(0, 10, 10, "Avery");
    ItemRec gun = Item("m4m203", 30, 30);
    gun.Capacity2 = 1;
    Slot(0) = gun;
    Slot(7) = Item("40gren", 3, 3);
    InfoWindow& w = Open();
    Click(w, 7);
    Click(w, 0);
    EXPECT_EQ(Slot(0).Rounds2, 1);
    EXPECT_EQ(Slot(SlotDrag).Rounds, 2);
    EXPECT_EQ(InfoControl<ImageControl>(w, "imgDrag")->picture(), InvPicture(*g, "40grenhe"));
}

// Every launcher's load, dropped on its full launcher, stays on the mouse
// with a picture the program folder holds.
TEST_F(InfoTest, EveryLauncherLoadLeftOnTheMouseHasItsPicture) {
    g->baseDir = BV_RUNTIME;
    AddFighter(0, 10, 10, "Avery");
    int launchers = 0;
    for (const WeaponRec& weapon : g->Weapons) {
        if (weapon.Supply2.empty()) continue;
        SCOPED_TRACE(weapon.Code);
        ++launchers;
        ItemRec gun = Item(weapon.Code);
        gun.Rounds2 = gun.Capacity2;
        Slot(1) = gun;
        Slot(7) = Item(weapon.Supply2, 5, 5);
        InfoWindow& w = Open();
        Click(w, 7);
        ASSERT_NO_THROW(Click(w, 1));
        EXPECT_EQ(Slot(SlotDrag).Code, weapon.Supply2);
        EXPECT_FALSE(InfoControl<ImageControl>(w, "imgDrag")->picture().isNull());
        Click(w, 7);
        ASSERT_TRUE(w.close());
    }
    EXPECT_GT(launchers, 0);
}

TEST_F(InfoTest, KnivesMedKitsAndWeaponsOnTheMouseOnlyExchange) {
    AddFighter(0, 10, 10, "Avery");
    struct Case {
        const char* mouse;
        const char* target;
    };
    const Case cases[] = {
        {"kabar", "m9bayonet"}, {"med", "med"}, {"m4", "m16a4"}, {"otv", "osprey"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouse);
        Slot(2) = Item(c.target);
        Slot(3) = Item(c.mouse);
        Slot(2).Extra = 1;
        Slot(3).Extra = 2;
        InfoWindow& w = Open();
        Click(w, 3);
        Click(w, 2);
        EXPECT_EQ(Slot(2).Extra, 2);
        EXPECT_EQ(Slot(SlotDrag).Extra, 1);
        EXPECT_EQ(g->InfoPages.drag.flgDrag, 2);
        Click(w, 3);
        ASSERT_TRUE(w.close());
    }
}

// What the small slots along the bottom edge hold shows when the window
// opens, so a drop there exchanges rather than throws it away.
TEST_F(InfoTest, SpareSlotsShowWhatTheyHoldFromTheStart) {
    AddFighter(0, 10, 10, "Avery");
    Slot(27) = Item("med");
    Slot(4) = Item("mich");
    InfoWindow& w = Open();
    EXPECT_FALSE(SlotPicture(w, 27)->picture().isNull());
    Click(w, 4);
    Click(w, 27);
    EXPECT_EQ(Slot(27).Code, "mich");
    EXPECT_EQ(Slot(SlotDrag).Code, "med");
    EXPECT_EQ(g->InfoPages.drag.flgDrag, 27);
}

TEST_F(InfoTest, PackSlotsFollowThePackOnTheBack) {
    AddFighter(0, 10, 10, "Avery");
    Slot(6) = Item("palice", 3, 3);
    Slot(12) = Item("m67");
    Slot(15) = Item("med");
    Slot(3) = Item("pbergen", 6, 6);
    InfoWindow& w = Open();
    const ImageControl* pack = InfoControl<ImageControl>(w, "imgPack");
    EXPECT_EQ(pack->picture(), LoadPicture(g->baseDir, "pic/inv/infoPalice3.bmp"));
    for (int k = 10; k <= 21; ++k) EXPECT_EQ(!SlotPicture(w, k)->isHidden(), k <= 12) << k;

    Click(w, 6);
    Click(w, 1);
    EXPECT_TRUE(pack->picture().isNull());
    for (int k = 10; k <= 21; ++k) EXPECT_TRUE(SlotPicture(w, k)->isHidden()) << k;
    EXPECT_EQ(Slot(15).Code, "med");  // the pack's items stay with the fighter

    Click(w, 3);
    Click(w, 6);
    EXPECT_EQ(pack->picture(), LoadPicture(g->baseDir, "pic/inv/infoPbergen6.bmp"));
    EXPECT_FALSE(SlotPicture(w, 15)->isHidden());
    EXPECT_EQ(SlotPicture(w, 15)->picture(), InvPicture(*g, "med"));
}

// An empty back slot whose capacity is 1 or 2 shows as many pack slots,
// without a pack picture, and the items kept there can be taken out and
// put back; a pack slot beyond them keeps its item out of reach.
TEST_F(InfoTest, AnEmptyBackSlotOfCapacityOneOrTwoShowsItsPlaces) {
    for (uint8_t capacity : {1, 2}) {
        SCOPED_TRACE(capacity);
        AddFighter(0, 10, 10, "Avery");
        Slot(SlotBack) = ItemRec{};
        Slot(SlotBack).Capacity = capacity;
        Slot(10) = Item("med");
        Slot(11) = Item("m67");
        Slot(7) = Slot(8) = ItemRec{};
        InfoWindow& w = Open();
        EXPECT_TRUE(InfoControl<ImageControl>(w, "imgPack")->picture().isNull());
        for (int k = 10; k <= 21; ++k)
            EXPECT_EQ(!SlotPicture(w, k)->isHidden(), k < 10 + capacity) << k;
        EXPECT_EQ(SlotPicture(w, 10)->picture(), InvPicture(*g, "med"));

        // Out into the pockets, and back.
        for (int slot = 10; slot < 10 + capacity; ++slot) {
            const ItemRec kept = Slot(slot);
            const int pocket = slot - 10 + 7;
            Click(w, slot);
            Click(w, pocket);
            EXPECT_EQ(Slot(pocket), kept);
            EXPECT_TRUE(Slot(slot).Code.empty());
            EXPECT_TRUE(SlotPicture(w, slot)->picture().isNull());
            Click(w, pocket);
            Click(w, slot);
            EXPECT_EQ(Slot(slot), kept);
            EXPECT_TRUE(Slot(pocket).Code.empty());
            EXPECT_EQ(SlotPicture(w, slot)->picture(), InvPicture(*g, kept.Code));
        }
        EXPECT_EQ(g->InfoPages.drag.flgDrag, -1);
        // Where slot 11 would lie: beside every slot.
        ClickAt(&w, SlotPicture(w, 11)->geometry().center());
        EXPECT_EQ(g->InfoPages.drag.flgDrag, capacity == 2 ? 11 : -1);
        EXPECT_EQ(Slot(SlotDrag).Code, capacity == 2 ? "m67" : "");
        EXPECT_EQ(Slot(11).Code, capacity == 2 ? "" : "m67");
        if (capacity == 2) Click(w, 11);
        ASSERT_TRUE(w.close());
    }
}

TEST_F(InfoTest, HoverLineDescribesTheItemAndLightsUpForAReload) {
    AddFighter(0, 10, 10, "Avery");
    ItemRec gun = Item("m4m203", 30, 12);
    gun.Capacity2 = 1;
    gun.Extra = -3;
    Slot(0) = gun;
    Slot(7) = Item("med");
    Slot(7).Extra = 270;
    Slot(8) = Item("40gren", 3, 3);
    InfoWindow& w = Open();
    const QLineEdit* line = InfoControl<QLineEdit>(w, "txtFullname");
    auto hover = [&](int slot) {
        MoveTo(&w, SlotPicture(w, slot)->geometry().center());
        return line->text().toStdString();
    };
    auto colour = [&] { return line->palette().color(QPalette::Text); };

    EXPECT_EQ(hover(0), "m4m203 (12 of 30) 5nato, (0 of 1) 40gren [0] -3");
    EXPECT_EQ(hover(7), "med (" + std::to_string(Slot(7).Rounds) + " of " +
                            std::to_string(Slot(7).Capacity) + ") med [7] 270");
    EXPECT_EQ(colour(), QColor(55, 89, 140));

    Click(w, 8);
    hover(0);
    EXPECT_EQ(colour(), QColor(255, 255, 153));
    EXPECT_EQ(hover(9), "");
    EXPECT_EQ(colour(), QColor(55, 89, 140));
    hover(0);
    MoveTo(&w, QPoint(600, 600));
    EXPECT_EQ(line->text().toStdString(), "");
    EXPECT_EQ(colour(), QColor(255, 255, 153));
}

// The hover line over a gun lights up when the thing on the mouse has the
// gun's supply or second supply, a kit, vest, helmet or pack too (a drop
// would only exchange it); not for a thing of the knife supply, and not
// with nothing on the mouse.
TEST_F(InfoTest, HoverLineLightsUpForAThingOfTheWeaponsSupply) {
    AddFighter(0, 10, 10, "Avery");
    const auto gunOf = [&](const char* supply) {
        ItemRec gun = Item("m4", 30, 30);
        gun.Supply = supply;
        return gun;
    };
    const auto launcherOf = [&](const char* supply) {
        ItemRec gun = Item("m4m203", 30, 30);
        gun.Capacity2 = 1;
        gun.Supply2 = supply;
        return gun;
    };
    ItemRec knifeThing = Item("med");
    knifeThing.Supply = "knife";
    struct Case {
        const char* what;
        ItemRec onMouse;  // none when its code is empty
        ItemRec gun;
        QColor colour;
    };
    const QColor lit(255, 255, 153), normal(55, 89, 140);
    const Case cases[] = {
        {"a magazine of the gun", Item("5nato", 30, 30), Item("m4", 30, 30), lit},
        {"a grenade of the launcher", Item("40gren", 1, 1), launcherOf("40gren"), lit},
        {"a kit of the gun's supply", Item("med"), gunOf("med"), lit},
        {"a vest of the launcher's supply", Item("otv"), launcherOf("vest"), lit},
        {"a helmet of the gun's supply", Item("mich"), gunOf("helmet"), lit},
        {"a pack of the gun's supply", Item("palice", 3, 3), gunOf("pack"), lit},
        {"a thing of the knife supply", knifeThing, gunOf("knife"), normal},
        {"a magazine of another gun", Item("9para"), Item("m4", 30, 30), normal},
        {"nothing", ItemRec{}, Item("m4", 30, 30), normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slot(0) = c.gun;
        Slot(7) = c.onMouse;
        InfoWindow& w = Open();
        const QLineEdit* line = InfoControl<QLineEdit>(w, "txtFullname");
        if (!c.onMouse.Code.empty()) Click(w, 7);
        ASSERT_EQ(Slot(SlotDrag), c.onMouse);
        MoveTo(&w, SlotPicture(w, 0)->geometry().center());
        EXPECT_EQ(line->palette().color(QPalette::Text), c.colour);
        ASSERT_EQ(line->text().toStdString().substr(0, c.gun.Code.size() + 1), c.gun.Code + " ");
        if (!c.onMouse.Code.empty()) Click(w, 7);
        ASSERT_TRUE(w.close());
    }
}

// The pointer over a gun whose description is longer than the line: the
// line shows the description's start, as a line holding only that start
// would show it.
TEST_F(InfoTest, HoverLineShowsTheStartOfALongDescription) {
    AddFighter(0, 10, 10, "Avery");
    ItemRec gun = Item("famasm203", 30, 30);
    gun.Capacity2 = 1;
    gun.Rounds2 = 1;
    gun.Extra = 270;
    Slot(0) = gun;
    InfoWindow& w = Open();
    const QPointF at = SlotPicture(w, 0)->geometry().center();
    QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);

    QLineEdit* line = InfoControl<QLineEdit>(w, "txtFullname");
    const QString text = line->text();
    ASSERT_TRUE(text.startsWith("famasm203 (30 of 30) 5nato"));
    ASSERT_GT(line->fontMetrics().horizontalAdvance(text), line->width());

    QLineEdit start(text.left(12));
    start.setFrame(false);
    start.setTextMargins(0, 0, 0, 0);
    start.setFont(line->font());
    start.setPalette(line->palette());
    start.resize(line->size());
    const int shown = line->fontMetrics().horizontalAdvance(text.left(10));
    const auto left = [&](QWidget& field) {
        return field.grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(0, 0, shown, field.height());
    };
    EXPECT_EQ(left(*line), left(start));
}

// --- the ground and vehicle pages ---------------------------------------------

TEST_F(InfoTest, GroundPageMirrorsTheCellAndIsWrittenBack) {
    AddFighter(0, 10, 10, "Avery");
    g->GroundItems(0, 10, 10) = Item("m4", 30, 30);
    g->GroundItems(14, 10, 10) = Item("med");
    g->GroundItems(29, 10, 10) = Item("m67");
    InfoWindow& w = Open();
    const auto pageButton = [&](int page) { return InfoControl(w, "cmdGndPage", page); };
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Slot(30 + i), g->GroundItems(i, 10, 10)) << i;
    EXPECT_TRUE(InfoControl(w, "txtAPC")->isHidden());

    // Page 3 shows slots 50..59.
    ClickOn(pageButton(2));
    for (int k = 30; k <= 59; ++k) EXPECT_EQ(!SlotPicture(w, k)->isHidden(), k >= 50) << k;
    EXPECT_TRUE(pageButton(0)->isEnabled());
    EXPECT_TRUE(pageButton(1)->isEnabled());
    EXPECT_FALSE(pageButton(2)->isEnabled());

    // The grenade into a pocket, the hand's gun onto the ground.
    Click(w, 59);
    Click(w, 7);
    ClickOn(pageButton(0));
    Click(w, 30);
    Click(w, 1);
    ASSERT_TRUE(w.close());
    EXPECT_EQ(g->GroundItems(0, 10, 10).Code, "");
    EXPECT_EQ(g->GroundItems(14, 10, 10).Code, "med");
    EXPECT_EQ(g->GroundItems(29, 10, 10).Code, "");
    EXPECT_EQ(g->unit().Inventory[7].Code, "m67");
    // Something still lies there: the cell has its marker.
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 120), 1);

    // Taking the last item away takes the marker too.
    InfoWindow& again = Open();
    ClickOn(InfoControl(again, "cmdGndPage", 1));
    Click(again, 44);
    Click(again, 8);
    ASSERT_TRUE(again.close());
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 120), 0);
    EXPECT_EQ(view.log, (std::vector<std::string>{"weapon dropped", "weapon picked up"}));
}

TEST_F(InfoTest, ChargesOnTheCellFollowTheirC4Items) {
    AddFighter(0, 10, 10, "Avery");
    auto setCharge = [&](int n) {
        UnitRec& c = g->Units[100 + n];
        c.Name = "charge";
        c.CellX = 10;
        c.CellY = 10;
        c.Time = 100;
        g->BlockLast[BlockCharges] = static_cast<int16_t>(n);
    };
    setCharge(0);
    setCharge(1);
    g->GroundItems(0, 10, 10) = Item("c4");
    g->GroundItems(1, 10, 10) = Item("c4");

    // Two charges and their two items: no weapon marker.
    Open().close();
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 120), 0);
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 100), 2);

    // A third item adds one.
    g->GroundItems(2, 10, 10) = Item("med");
    Open().close();
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 120), 1);

    // One c4 item taken: no charge goes while another is left.
    InfoWindow& w = Open();
    Click(w, 30);
    Click(w, 7);
    ASSERT_TRUE(w.close());
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 100), 2);

    // The last one taken: one charge goes at each closing.
    InfoWindow& w2 = Open();
    Click(w2, 31);
    Click(w2, 8);
    ASSERT_TRUE(w2.close());
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 100), 1);
    Open().close();
    EXPECT_EQ(ObjectsAt(*g, 10, 10, 100), 0);
}

TEST_F(InfoTest, FacingTheVehicleShowsItsStash) {
    AddFighter(0, 10, 10, "Avery");
    g->Cells(11, 10).Kind = 10;  // the vehicle, east of the fighter
    g->Cells(11, 10).Tile = 20;
    g->ApcStash[3] = Item("osprey");
    g->GroundItems(0, 10, 10) = Item("med");
    Slot(2) = Item("m4", 30, 30);

    InfoWindow& w = Open();
    EXPECT_FALSE(InfoControl(w, "txtAPC")->isHidden());
    EXPECT_EQ(Slot(33).Code, "osprey");
    EXPECT_EQ(Slot(30).Code, "");
    Click(w, 33);
    Click(w, 5);
    Click(w, 2);
    Click(w, 35);
    ASSERT_TRUE(w.close());
    EXPECT_EQ(g->ApcStash[3].Code, "");
    EXPECT_EQ(g->ApcStash[5].Code, "m4");
    EXPECT_EQ(g->unit().Inventory[5].Code, "osprey");
    EXPECT_EQ(g->GroundItems(0, 10, 10).Code, "med");  // the cell is left alone

    // Turned away, the window shows the cell again.
    g->unit().Facing = 1;
    InfoWindow& turned = Open();
    EXPECT_TRUE(InfoControl(turned, "txtAPC")->isHidden());
    EXPECT_EQ(Slot(30).Code, "med");
}

TEST_F(InfoTest, WriteBackGoesToTheFighterTheWindowWasOpenedFor) {
    AddFighter(0, 10, 10, "Avery");
    AddFighter(1, 20, 20, "Blake");
    g->GroundItems(0, 10, 10) = Item("med");
    InfoWindow& w = Open();
    Click(w, 30);
    Click(w, 7);
    g->CurUnit = 1;  // the battle window moved on meanwhile
    ASSERT_TRUE(w.close());
    EXPECT_EQ(g->GroundItems(0, 10, 10).Code, "");
    EXPECT_EQ(g->Units[0].Inventory[7].Code, "med");
    EXPECT_EQ(g->GroundItems(0, 20, 20).Code, "");
    EXPECT_EQ(g->CurUnit, 1);
}

// --- the hand item chooser ------------------------------------------------------

TEST_F(InfoTest, ChooserWalksTheCatalogueWithinItsEnds) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow& w = Open();
    const int16_t last = static_cast<int16_t>(g->Weapons.size() - 1);
    struct Case {
        int16_t from;
        Qt::Key key;
        int16_t to;
    };
    // Up steps back through the catalogue, Down on.
    const Qt::Key back = Qt::Key_Up, on = Qt::Key_Down;
    const Case cases[] = {{1, back, 1},
                          {2, back, 1},
                          {1, on, 2},
                          {last, on, last},
                          {last, back, static_cast<int16_t>(last - 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " key " << c.key);
        g->CatalogIndex = c.from;
        g->VariantIndex = 2;
        KeyTo(&w, c.key);
        EXPECT_EQ(g->CatalogIndex, c.to);
        EXPECT_EQ(g->VariantIndex, 0);
        ItemRec expected;
        ItemFromWeapon(*g, expected, c.to);
        EXPECT_EQ(Slot(0), expected);
    }
}

TEST_F(InfoTest, VariantArrowsShowForMagazineGunsAndAmmunition) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow& w = Open();
    const auto arrow = [&](int i) { return InfoControl(w, "imgUpDn", i); };
    struct Case {
        const char* code;
        bool arrows;
    };
    const Case cases[] = {{"m4", true}, {"med", false}, {"5nato", true}, {"rhino", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g->CatalogIndex = static_cast<int16_t>(WeaponIndex(*g, c.code) - 1);
        KeyTo(&w, Qt::Key_Down);
        EXPECT_EQ(Slot(0).Code, c.code);
        EXPECT_EQ(!arrow(2)->isHidden(), c.arrows);
        EXPECT_EQ(!arrow(3)->isHidden(), c.arrows);
        EXPECT_TRUE(arrow(0)->isHidden());
        EXPECT_TRUE(arrow(1)->isHidden());
    }
}

TEST_F(InfoTest, VariantStepsWalkTheSupplySizes) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow& w = Open();
    struct Case {
        const char* code;
        std::vector<int> up, down;  // capacities after each step
    };
    const SupplyRec pack = SupplyLookup(*g, "pack");
    const SupplyRec ak = SupplyLookup(*g, "7ak");
    ASSERT_EQ(pack.Sizes[0], 3);
    ASSERT_EQ(pack.Sizes[3], 12);
    ASSERT_EQ(ak.Sizes[0], 31);
    ASSERT_EQ(ak.Sizes[1], 62);
    ASSERT_EQ(ak.Sizes[2], 0);
    const Case cases[] = {
        {"palice", {6, 9, 12, 12}, {9, 6, 3, 3}},
        {"ak", {31, 62, 62}, {31, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        g->CatalogIndex = static_cast<int16_t>(WeaponIndex(*g, c.code) - 1);
        KeyTo(&w, Qt::Key_Down);
        ASSERT_EQ(Slot(0).Code, c.code);
        for (int capacity : c.up) {
            KeyTo(&w, Qt::Key_Down, Qt::ShiftModifier);
            EXPECT_EQ(Slot(0).Capacity, capacity);
            EXPECT_EQ(Slot(0).Rounds, capacity);
        }
        for (int capacity : c.down) {
            KeyTo(&w, Qt::Key_Up, Qt::ControlModifier);
            EXPECT_EQ(Slot(0).Capacity, capacity);
            EXPECT_EQ(Slot(0).Rounds, capacity);
        }
    }
}

TEST_F(InfoTest, AVariantStepRewritesWhateverIsInTheHand) {
    AddFighter(0, 10, 10, "Avery");
    Slot(1) = Item("m16a4", 30, 30);
    InfoWindow& w = Open();
    g->CatalogIndex = WeaponIndex(*g, "g36");
    g->VariantIndex = 0;
    Click(w, 1);
    Click(w, 0);
    KeyTo(&w, Qt::Key_Down, Qt::ShiftModifier);  // the next quantity
    const int16_t first = SupplyLookup(*g, "5nato").Sizes[0];
    EXPECT_EQ(Slot(0).Code, "m16a4");
    EXPECT_EQ(Slot(0).Capacity, first);
    EXPECT_EQ(Slot(0).Rounds, first);
}

TEST_F(InfoTest, HeldStepsRepeatFasterAndFaster) {
    AddFighter(0, 10, 10, "Avery");
    InfoWindow& w = Open();
    QTimer* timer = InfoControl<QTimer>(w, "timerArrow");
    g->VariantIndex = 0;
    Tick(timer);  // nothing held: no step
    EXPECT_EQ(timer->interval(), 400);
    EXPECT_TRUE(Slot(0).Code.empty());

    // A magazine gun in the hand shows the quantity arrows; an arrow let go
    // sets the repeat back to 400.
    g->CatalogIndex = static_cast<int16_t>(WeaponIndex(*g, "m4") - 1);
    KeyTo(&w, Qt::Key_Down);
    ImageControl* previous = InfoControl<ImageControl>(w, "imgUpDn", 2);
    ASSERT_FALSE(previous->isHidden());
    ClickOn(previous);
    EXPECT_EQ(timer->interval(), 400);

    // Previous quantity, held: it stays at the first but repeats all the same.
    PressOn(previous);
    std::vector<int> intervals;
    for (int i = 0; i < 45; ++i) {
        Tick(timer);
        intervals.push_back(timer->interval());
    }
    EXPECT_EQ(g->CatalogIndex, WeaponIndex(*g, "m4"));
    EXPECT_EQ(g->VariantIndex, 0);
    const std::vector<int> start = {360, 324, 292, 263, 237, 213, 192, 173, 156, 140};
    EXPECT_EQ(std::vector<int>(intervals.begin(), intervals.begin() + 10), start);
    EXPECT_EQ(intervals[19], 50);
    EXPECT_EQ(intervals[20], 45);
    EXPECT_EQ(intervals[21], 40);
    EXPECT_EQ(intervals.back(), 4);

    ReleaseOn(previous);
    EXPECT_EQ(timer->interval(), 400);
    Tick(timer);
    EXPECT_EQ(timer->interval(), 400);

    // After a key the repeats start from 800.
    KeyTo(&w, Qt::Key_Up, Qt::ShiftModifier);
    KeyDownTo(&w, Qt::Key_Up, Qt::ShiftModifier);
    Tick(timer);
    Tick(timer);
    EXPECT_EQ(timer->interval(), 648);
    EXPECT_EQ(g->VariantIndex, 0);
    KeyUpTo(&w, Qt::Key_Up, Qt::ShiftModifier);
}

}  // namespace
}  // namespace bv::testing
