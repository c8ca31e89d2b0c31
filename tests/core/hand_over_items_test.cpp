// What an action does with items when one of its payments hands the turn
// on to the next fighter. The hand-over is made inside the payment; what
// the action lands, blows up, sets, empties or uses up is still the item of
// the fighter who started it, and only the rest of what a gun fires goes on
// with the next fighter's own gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat_view.h"
#include "content/catalogue.h"
#include "rules/charges.h"
#include "rules/field_click.h"
#include "rules/geometry.h"
#include "rules/hand.h"
#include "rules/hits.h"
#include "rules/movement.h"
#include "rules/turns.h"

namespace bv::test {
namespace {

using Lines = std::vector<std::string>;

// An item as the tests write it: code, rounds/capacity, the second load
// when it has one, and "long".
std::string Describe(const ItemRec& item) {
    if (item.Code.empty()) return "-";
    std::string text =
        item.Code + " " + std::to_string(item.Rounds) + "/" + std::to_string(item.Capacity);
    if (item.Capacity2 > 0 || item.Rounds2 > 0)
        text += " " + std::to_string(item.Rounds2) + "/" + std::to_string(item.Capacity2);
    if (item.IsLong) text += " long";
    return text;
}

// Every item of the battle by where it lies: each fighter's slots 0..29
// and the mouse's, every cell's ground, the vehicle's stash.
std::map<std::string, ItemRec> ItemsByPlace(const Game& g) {
    std::map<std::string, ItemRec> items;
    auto note = [&](const ItemRec& item, const std::function<std::string()>& place) {
        if (!item.Code.empty()) items[place()] = item;
    };
    for (int team = 0; team < 3; ++team) {
        for (int u = team * 20; u <= team * 20 + g.BlockLast[team]; ++u) {
            const UnitRec& f = g.Units[u];
            for (int slot = 0; slot < 30; ++slot)
                note(f.Inventory[slot], [&] { return f.Name + " " + std::to_string(slot); });
            note(f.Inventory[SlotDrag], [&] { return f.Name + " mouse"; });
        }
    }
    for (int x = 0; x < MapWidth; ++x)
        for (int y = 0; y < MapHeight; ++y)
            for (int s = 0; s < GroundSlots; ++s)
                note(g.GroundItems.at(s, x, y), [&] {
                    return "ground " + std::to_string(x) + "," + std::to_string(y) + " " +
                           std::to_string(s);
                });
    for (int s = 0; s < GroundSlots; ++s)
        note(g.ApcStash[s], [&] { return "stash " + std::to_string(s); });
    return items;
}

// Every place whose item is not what it was, as "place: before -> after".
Lines Changes(const std::map<std::string, ItemRec>& before,
              const std::map<std::string, ItemRec>& after) {
    std::map<std::string, std::pair<ItemRec, ItemRec>> both;
    for (const auto& [place, item] : before) both[place].first = item;
    for (const auto& [place, item] : after) both[place].second = item;
    Lines changes;
    for (const auto& [place, items] : both)
        if (!(items.first == items.second))
            changes.push_back(place + ": " + Describe(items.first) + " -> " +
                              Describe(items.second));
    return changes;
}

// The shipped catalogue. Dana (#0) on (10, 10) faces east, where she aims;
// Rhys (#1), next in the turn, stands on (10, 20); both shoot true (no
// scatter). Each carries a spare in its pack, the ground and the stash
// hold an item each, and a zombie (#20) far off keeps the battle going.
struct HandOverBattle : CombatBattle {
    UnitRec& dana;
    UnitRec& rhys;
    HandOverBattle() : dana(fighter(0, "Dana", 10, 10)), rhys(fighter(1, "Rhys", 10, 20)) {
        loadShippedContent();
        dana.Marksmanship = rhys.Marksmanship = 255;
        dana.Vitality = rhys.Vitality = 60;
        dana.Inventory[SlotPackFirst] = NewItem(g, "m67");
        rhys.Inventory[SlotPackFirst + 1] = NewItem(g, "12gauge");
        fighter(20, "zombie", 60, 40);
        g.GroundItems.at(0, 12, 10) = NewItem(g, "m9");
        g.ApcStash[0] = NewItem(g, "med");
    }
    // Puts a new `code` with the given loads in the hand of fighter u, with
    // mode `mode` of its list chosen.
    void give(int u, const std::string& code, int rounds, int rounds2, int mode) {
        select(u);
        ItemRec& item = g.unit().Inventory[SlotHand];
        item = NewItem(g, code);
        item.Rounds = static_cast<uint8_t>(rounds);
        item.Rounds2 = static_cast<uint8_t>(rounds2);
        if (item.Capacity < rounds) item.Capacity = static_cast<uint8_t>(rounds);
        if (item.Capacity2 < rounds2) item.Capacity2 = static_cast<uint8_t>(rounds2);
        HandItemSelect(g);
        HandModeSelect(g, mode);
    }
    // From the hand-over on, while Dana's items finish her action and after,
    // the panel, the weapon bar and the mode list show Rhys, whom it
    // selected; `others` are what they show of anyone else meanwhile (a
    // patient), in order.
    void shownAsRhys(const Lines& others = {}) const {
        EXPECT_EQ(g.CurUnit, 1);
        const auto handOver = std::find(cv.shown.begin(), cv.shown.end(), "centre Rhys");
        ASSERT_NE(handOver, cv.shown.end());
        Lines notRhys;
        for (auto it = handOver + 1; it != cv.shown.end(); ++it)
            if (*it != "panel Rhys" && *it != "hand Rhys") notRhys.push_back(*it);
        EXPECT_EQ(notRhys, others);
        EXPECT_TRUE(cv.shown.back() == "panel Rhys" || cv.shown.back() == "hand Rhys")
            << cv.shown.back();
    }
};

struct Hold {
    const char* code;
    int rounds, rounds2, mode;
};

// Every action class, each by Dana with so little time that a payment
// inside it hands the turn on to Rhys. The changes are every item that is
// not where and what it was; the check says what else shows who acted.
TEST(HandOverInsideAnAction, MovesNoItemButTheActorsAndWhatItFires) {
    struct Case {
        const char* what;
        Hold dana;
        int16_t time;  // Dana's: the payment noted leaves her 2, and she hands over
        Hold rhys;
        Lines changes;
        std::function<void(HandOverBattle&)> check;
        std::function<void(Game&)> act = [](Game& g) {
            ClickOnField(g, MouseButton::Right, 250, 210);
        };
        std::function<void(HandOverBattle&)> prepare = [](HandOverBattle&) {};
    };
    const Case cases[] = {
        {"aimed shot: the round paid for goes on with Rhys's own gun",
         {"m4", 30, 0, 0},
         14,  // the shot's 12
         {"m249", 200, 0, 0},
         {"Rhys 0: m249 200/200 long -> m249 199/200 long"},
         [](HandOverBattle& b) { EXPECT_EQ(b.rhys.Time, 100); }},
        {"burst: the second round's time hands over, Rhys fires the rest",
         {"m4", 30, 0, 2},
         26,  // the second round's 12
         {"m249", 200, 0, 0},
         {"Dana 0: m4 30/30 long -> m4 29/30 long",
          "Rhys 0: m249 200/200 long -> m249 198/200 long"},
         [](HandOverBattle& b) { EXPECT_EQ(b.rhys.Time, 94); }},
        {"full auto: Rhys fires rounds 3 to 20",
         {"m249", 200, 0, 3},
         14,  // the second round's 6
         {"m249", 200, 0, 0},
         {"Dana 0: m249 200/200 long -> m249 199/200 long",
          "Rhys 0: m249 200/200 long -> m249 181/200 long"},
         [](HandOverBattle& b) { EXPECT_EQ(b.rhys.Time, 200 - 18 * 6); },
         [](Game& g) { ClickOnField(g, MouseButton::Right, 250, 210); },
         [](HandOverBattle& b) { b.rhys.Time = 200; }},
        {"burst: Rhys holds grenades, which are no rounds of it, and it ends",
         {"m4", 30, 0, 2},
         26,  // the second round's 12
         {"m67", 2, 0, 0},
         {"Dana 0: m4 30/30 long -> m4 29/30 long"},
         [](HandOverBattle& b) { EXPECT_EQ(b.rhys.Time, 100); }},
        {"secondary, a launcher rifle: Dana's round blows up at the end cell",
         {"m4m203", 30, 1, 3},
         14,  // the round's 12
         {"rem870m", 0, 6, 0},
         {"Dana 0: m4m203 30/30 1/1 long -> m4m203 30/30 0/1 long"},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.cv.blowups, (std::vector<std::pair<int, int>>{{12, 10}}));
             EXPECT_EQ(b.g.Cells(12, 10).Strength, 200 - 31);  // the crater of her 62
             EXPECT_EQ(b.dana.ModeIndex, 3);
             b.shownAsRhys();
         }},
        {"secondary, a shotgun under the rifle: Rhys goes on with a shell of his",
         {"xm8lss", 30, 6, 3},
         14,  // the round's 12
         {"rem870m", 0, 6, 0},
         {"Rhys 0: rem870m 0/0 6/7 long -> rem870m 0/0 5/7 long"},
         [](HandOverBattle& b) { EXPECT_EQ(b.rhys.Time, 100); }},
        {"throw: Dana's knife lands on the end cell",
         {"kabar", 1, 0, 1},
         12,  // the throw's 10
         {"rem870m", 0, 6, 0},
         {"Dana 0: kabar 1/1 -> -", "ground 12,10 1: - -> kabar 1/1"},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.dana.Hand.Code, "hand");
             EXPECT_TRUE(b.cv.logged("throw it"));
             b.shownAsRhys();
         }},
        {"gren: Dana's grenade blows up and her hand is bare",
         {"m67", 1, 0, 0},
         18,  // the throw's 16
         {"rem870m", 0, 6, 0},
         {"Dana 0: m67 1/1 -> -"},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.g.Cells(12, 10).Strength, 200 - 60);  // the crater of her 120
             EXPECT_EQ(b.dana.Hand.Code, "hand");
             EXPECT_EQ(b.rhys.Hand.Code, "rem870m");
             b.shownAsRhys();
         }},
        {"bloop: Dana's launcher round blows up, the launcher stays",
         {"m203", 0, 1, 0},
         22,  // the round's 20
         {"rem870m", 0, 6, 0},
         {"Dana 0: m203 0/0 1/1 -> m203 0/0 0/1"},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.g.Cells(12, 10).Strength, 200 - 55);
             b.shownAsRhys();
         }},
        {"charge: one of Dana's two c4 is set on the end cell",
         {"c4", 2, 0, 0},
         32,  // the throw's 30
         {"m249", 200, 0, 0},
         {"Dana 0: c4 2/2 -> c4 1/2", "ground 12,10 1: - -> c4 1/2"},
         [](HandOverBattle& b) {
             EXPECT_TRUE(b.cv.logged("charge 0 set"));
             EXPECT_EQ(b.g.Units[ChargeBase].CellX, 12);
             EXPECT_EQ(b.dana.Hand.Code, "c4");
             b.shownAsRhys();
         }},
        {"dart: Rhys goes on with a dart of his",
         {"crossbow", 0, 4, 0},
         22,  // the dart's 20
         {"airpipe", 0, 5, 0},
         {"Rhys 0: airpipe 0/0 5/5 long -> airpipe 0/0 4/5 long"},
         [](HandOverBattle&) {}},
        {"varmint: Rhys goes on with a pellet of his",
         {"anschutz", 10, 0, 0},
         12,  // the shot's 10
         {"american", 50, 0, 0},
         {"Rhys 0: american 50/220 long -> american 49/220 long"},
         [](HandOverBattle&) {}},
        {"cure: Dana treats herself with her own kit",
         {"med", 3, 0, 0},
         12,  // the treatment's 10
         {"m249", 200, 0, 0},
         {"Dana 0: med 3/40 -> med 2/40"},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.cv.sounds.back(), "weapons/med");
             b.shownAsRhys();
         },
         [](Game& g) { ClickOnField(g, MouseButton::Right, 210, 210); }},
        {"hit: Rhys strikes, from his cell, and reaches nobody",
         {"kabar", 1, 0, 0},
         12,  // the blow's 10
         {"rem870m", 0, 6, 0},
         {},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.g.Units[21].Health, 60);
             // Only the hand-over's selection: no blow lands.
             EXPECT_EQ(b.cv.log, (Lines{"Selected Rhys [active]", "Selected Rhys [active]"}));
         },
         [](Game& g) { ClickOnField(g, MouseButton::Right, 230, 210); },
         [](HandOverBattle& b) { b.fighter(21, "ghoul", 11, 10); }},
        {"dig: Rhys digs his own cell",
         {"etool", 0, 0, 1},
         32,  // the dig's 30
         {"rem870m", 0, 6, 0},
         {},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.g.Cells(10, 20).Strength, 80);
             EXPECT_EQ(b.g.Cells(10, 10).Strength, 100);
         }},
        {"fill: Rhys fills his own cell",
         {"etool", 0, 0, 2},
         32,  // the fill's 30
         {"rem870m", 0, 6, 0},
         {},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.g.Cells(10, 20).Strength, 120);
             EXPECT_EQ(b.g.Cells(10, 10).Strength, 100);
         }},
        {"fold: costs nothing and hands nothing over",
         {"etool", 0, 0, 3},
         4,  // nothing is paid
         {"rem870m", 0, 6, 0},
         {"Dana 0: etool 0/1 long -> etoolfold 0/1"},
         [](HandOverBattle& b) { EXPECT_EQ(b.g.CurUnit, 0); }},
        {"unfold: costs nothing and hands nothing over",
         {"etoolfold", 0, 0, 0},
         4,  // nothing is paid
         {"rem870m", 0, 6, 0},
         {"Dana 0: etoolfold 0/1 -> etool 0/1 long"},
         [](HandOverBattle& b) { EXPECT_EQ(b.g.CurUnit, 0); }},
        {"stance: Rhys lies down",
         {"m4", 30, 0, 0},
         10,  // prone from walking, 8
         {"rem870m", 0, 6, 0},
         {},
         [](HandOverBattle& b) {
             EXPECT_EQ(b.rhys.Stance, StanceProne);
             EXPECT_EQ(b.dana.Stance, StanceWalk);
         },
         [](Game& g) { SetStance(g, StanceProne); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandOverBattle b;
        // Shallow trenches under both, to be dug or filled.
        b.g.Cells(10, 10).Strength = b.g.Cells(10, 20).Strength = 100;
        b.give(1, c.rhys.code, c.rhys.rounds, c.rhys.rounds2, c.rhys.mode);
        b.give(0, c.dana.code, c.dana.rounds, c.dana.rounds2, c.dana.mode);
        b.dana.Time = c.time;
        c.prepare(b);
        b.cv.log.clear();
        const auto before = ItemsByPlace(b.g);

        PlayerAction(b.g, [&] { c.act(b.g); });

        EXPECT_EQ(Changes(before, ItemsByPlace(b.g)), c.changes);
        c.check(b);
        // The battle window shows the current fighter's hand, mode and rounds.
        const UnitRec& now = b.g.unit();
        if (b.g.CurUnit == 1) {
            EXPECT_EQ(b.g.HandCode, now.Hand.Code);  // a fold keeps the code before it
        }
        EXPECT_EQ(b.cv.selectedMode, now.ModeIndex);
        EXPECT_EQ(b.cv.weaponBarRounds.back(), now.AmmoRounds);
    }
}

// Dana throws her one grenade with time for it and 2 more: Rhys is
// selected inside the payment. The blast is still her grenade's, at a
// zombie beside the end cell: her hit, with its power, from her distance.
TEST(HandOverInsideAnAction, AGrenadesBlastIsTheThrowers) {
    HandOverBattle b;
    b.give(1, "rem870m", 0, 6, 0);
    b.give(0, "m67", 1, 0, 0);
    b.dana.Time = 18;
    UnitRec& zombie = b.g.Units[20];
    b.g.Cells(zombie.CellX, zombie.CellY).Occupant = -1;
    b.fighter(20, "zombie", 13, 10).Health = 200;
    // Two draws scatter the throw (by nothing), then the hit: the cut, the
    // roll, the damage.
    int rnd = 0, pct = 0, damage = 0;
    SeedWhere(b.g, [&](Draws& d) {
        d.uniform();
        d.uniform();
        rnd = d.range(30, 0);
        pct = HitPercent(3, 3, 100, static_cast<int16_t>(rnd));
        const bool hit = d.range(100, 0) <= pct;
        damage = d.range(120, 0);
        return hit;
    });

    PlayerAction(b.g, [&] { ClickOnField(b.g, MouseButton::Right, 250, 210); });

    EXPECT_EQ(b.g.CurUnit, 1);
    EXPECT_TRUE(b.cv.logged("dist: 3, angle: 150, stance: 100, suppr: 20, rnd: " +
                            std::to_string(rnd) + ", %:" + std::to_string(pct)));
    EXPECT_TRUE(b.cv.logged("Dana hit zombie with m67 and bring " + std::to_string(damage) +
                            " points of damage"));
    EXPECT_EQ(zombie.Health, 200 - damage);
    EXPECT_EQ(b.dana.Inventory[SlotHand].Code, "");
    EXPECT_EQ(b.rhys.Inventory[SlotHand].Rounds2, 6);
}

// Dana acts with too little time left for more, and her payment hands the
// turn on to Rhys. What her items do is still hers: the grenade's blast,
// the knife that lands, the kit's use and the treatment. The log says so,
// and after the hand-over's own two lines every selection line, and the
// panel, the weapon bar and the mode list, are Rhys's: the fighter now
// current. Only a patient other than Dana shows as it is treated.
TEST(HandOverInsideAnAction, TheLogAndThePanelStayWithTheFighterSelected) {
    struct Case {
        const char* what;
        Hold dana;
        int16_t time;  // the payment leaves her 2
        int16_t clickX;
        // The lines the random draws foretold make, or none when the draws
        // miss what the case is about (a hit, a treatment that works).
        std::function<std::optional<Lines>(Draws&)> foretell;
        Lines changes;
        Lines othersShown;
        bool ivoBeside = false;
    };
    const Case cases[] = {
        {"a grenade's blast hits the zombie beside its end cell",
         {"m67", 1, 0, 0},
         18,
         250,
         [](Draws& d) -> std::optional<Lines> {
             d.uniform();  // the throw's scatter, by nothing
             d.uniform();
             const int rnd = d.range(30, 0);
             const int pct = HitPercent(3, 3, 100, static_cast<int16_t>(rnd));
             if (d.range(100, 0) > pct) return std::nullopt;
             return Lines{"fire in the hole",
                          "Selected Rhys [active]",
                          "Selected Rhys [active]",
                          "dist: 3, angle: 150, stance: 100, suppr: 20, rnd: " +
                              std::to_string(rnd) + ", %:" + std::to_string(pct),
                          "Dana hit zombie with m67 and bring " + std::to_string(d.range(120, 0)) +
                              " points of damage",
                          "Selected Rhys [active]"};
         },
         {"Dana 0: m67 1/1 -> -"},
         {}},
        {"a thrown knife lands",
         {"kabar", 1, 0, 1},
         12,
         250,
         [](Draws&) -> std::optional<Lines> {
             return Lines{"throw it", "Selected Rhys [active]", "Selected Rhys [active]",
                          "weapon dropped"};
         },
         {"Dana 0: kabar 1/1 -> -", "ground 12,10 1: - -> kabar 1/1"},
         {}},
        {"Dana treats Ivo beside her",
         {"med", 3, 0, 0},
         12,
         230,
         [](Draws& d) -> std::optional<Lines> {
             if (d.range(100, 0) >= 60) return std::nullopt;
             return Lines{"Selected Rhys [active]", "Selected Rhys [active]",
                          "Dana cured Ivo for " + std::to_string(d.range(-10, 0)) + " points",
                          "Selected Ivo [active]", "Selected Rhys [active]"};
         },
         {"Dana 0: med 3/40 -> med 2/40"},
         {"panel Ivo"},
         true},
        {"Dana treats herself",
         {"med", 3, 0, 0},
         12,
         210,
         [](Draws& d) -> std::optional<Lines> {
             if (d.range(100, 0) >= 60) return std::nullopt;
             return Lines{"Selected Rhys [active]", "Selected Rhys [active]",
                          "Dana cured Dana for " + std::to_string(d.range(-10, 0)) + " points",
                          "Selected Rhys [active]", "Selected Rhys [active]"};
         },
         {"Dana 0: med 3/40 -> med 2/40"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandOverBattle b;
        UnitRec& zombie = b.g.Units[20];
        b.g.Cells(zombie.CellX, zombie.CellY).Occupant = -1;
        b.fighter(20, "zombie", 13, 10).Health = 200;
        b.dana.Health = 40;
        if (c.ivoBeside) {
            UnitRec& ivo = b.fighter(2, "Ivo", 11, 10);
            ivo.Vitality = 60;
            ivo.Health = 40;
        }
        b.give(1, "rem870m", 0, 6, 0);
        const Lines rhysModes = b.cv.modes;
        b.give(0, c.dana.code, c.dana.rounds, c.dana.rounds2, c.dana.mode);
        b.dana.Time = c.time;
        Lines expected;
        SeedWhere(b.g, [&](Draws& d) {
            const std::optional<Lines> lines = c.foretell(d);
            if (lines) expected = *lines;
            return lines.has_value();
        });
        b.cv.log.clear();
        b.cv.shown.clear();
        const auto before = ItemsByPlace(b.g);

        PlayerAction(b.g, [&] { ClickOnField(b.g, MouseButton::Right, c.clickX, 210); });

        EXPECT_EQ(b.cv.log, expected);
        EXPECT_EQ(Changes(before, ItemsByPlace(b.g)), c.changes);
        b.shownAsRhys(c.othersShown);
        EXPECT_EQ(b.cv.modes, rhysModes);
        EXPECT_EQ(b.cv.shownMode(), ModeText(b.g.ModeList.at(0)));
        EXPECT_EQ(b.cv.weaponBarRounds.back(), 6);
    }
}

// Dana's payment ends the squad's turn: the computer's whole turn runs
// inside it, the zombie fires at her, and the turn comes back to her. The
// rest of her throw is hers, and her grenade flies from her own hand, not
// from the muzzle the zombie last fired from.
TEST(HandOverInsideAnAction, AThrowGoesOnFromTheThrowersHandAfterTheComputersTurn) {
    HandOverBattle b;
    b.rhys.Time = 0;
    UnitRec& zombie = b.g.Units[20];
    b.g.Cells(zombie.CellX, zombie.CellY).Occupant = -1;
    b.fighter(20, "zombie", 10, 14).Facing = 2;  // north, towards Dana
    zombie.Inventory[SlotHand] = NewItem(b.g, "ak");
    zombie.Inventory[SlotHand].Rounds = 30;
    b.dana.Health = 1000;
    b.give(0, "m67", 1, 0, 0);
    b.dana.Time = 18;
    const auto before = ItemsByPlace(b.g);

    PlayerAction(b.g, [&] { ClickOnField(b.g, MouseButton::Right, 250, 210); });

    ASSERT_TRUE(b.cv.logged("New turn for team #1"));
    EXPECT_EQ(b.g.CurUnit, 0);
    EXPECT_EQ(b.dana.Time, 100);
    EXPECT_EQ(Changes(before, ItemsByPlace(b.g)),
              (Lines{"Dana 0: m67 1/1 -> -", "zombie 0: ak 30/0 long -> ak 29/0 long"}));
    EXPECT_EQ(b.cv.blowups.back(), (std::pair<int, int>{12, 10}));
    // Her trace runs along her row from her muzzle at (220, 210).
    EXPECT_EQ(b.cv.passed.back(), (std::pair<int, int>{251, 210}));
    const auto& trail = b.cv.passed;
    EXPECT_NE(std::find(trail.begin(), trail.end(), std::pair<int, int>{221, 210}), trail.end());
}

}  // namespace
}  // namespace bv::test
