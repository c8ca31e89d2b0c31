/*
 * Tests for the rules about the item in a fighter's hand. HandItemSelect copies the hand slot into
 * Hand and fills the view's mode list, selection, flag and status panel. HandModeSelect and
 * HandAmmoSync decide which load's rounds AmmoRounds and the weapon bar show. HandAction maps the
 * held item and the selected mode to an action class. Each test builds a fresh Battle fixture and
 * selects a fighter first, because the calls act on the current unit.
 */
#include <gtest/gtest.h>

#include "rules/hand.h"
#include "rules/turns.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

using Modes = std::vector<std::string>;

// Each case puts a code in the hand slot and checks what HandItemSelect makes of it. An empty mode
// list leaves the selection at -1; otherwise the first mode, 0, is selected. An unknown code
// leaves Hand empty with no modes.
TEST(HandItemSelect, WhatTheHandHoldsAndTheModesItOffers) {
    struct Case {
        const char* item;
        const char* hand;
        Modes modes;
        // The expected flag line is the country code, ": " and its name. It reads ": " when the
        // item names no country.
        const char* flag;  // country and tooltip
    };
    const Case cases[] = {
        {"", "hand", {"Hit"}, "void: nowhere"},
        {"7ak", "hand", {"Hit"}, "void: nowhere"},  // a magazine in the hand is the bare hand
        {"med", "med", {"Cure"}, ": "},
        {"ak", "ak", {"Aimed shot", "Burst [9]"}, "ru: Russia"},
        {"m4m203", "m4m203", {"Aimed shot", "Secondary"}, ": "},
        {"nosuch", "", {}, ": "},
    };
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(0, "Ann", 1, 1);
        b.select(0);
        f.Inventory[SlotHand].Code = c.item;
        // Countries is a flat list of pairs, each code followed by its name.
        b.g.Countries = {"ru", "Russia", "void", "nowhere"};
        HandItemSelect(b.g);
        EXPECT_EQ(f.Hand.Code, c.hand) << c.item;
        EXPECT_EQ(b.view.modes, c.modes) << c.item;
        EXPECT_EQ(b.view.selectedMode, c.modes.empty() ? -1 : 0) << c.item;
        EXPECT_EQ(f.ModeIndex, 0);
        EXPECT_EQ(b.view.flags, std::vector<std::string>{c.flag}) << c.item;
        EXPECT_EQ(b.view.invSlotsShown, (std::vector<int>{SlotHand}));
        EXPECT_EQ(b.view.panel.back(), StatusMode::Durab);
    }
}

// Bob holds the same code as Ann, so selecting him keeps the one shown mode list and Ann's chosen
// mode 1. The rounds still come from Bob's own item.
TEST(HandItemSelect, TheSameCodeKeepsTheListAndItsSelection) {
    Battle b;
    UnitRec& ann = b.fighter(0, "Ann", 1, 1);
    UnitRec& bob = b.fighter(1, "Bob", 2, 1);
    // The sixth field is the rounds loaded: 12 for Ann and 25 for Bob. AmmoRounds must show Bob's
    // 25.
    ann.Inventory[SlotHand] = {"ak", 1, 0, "7ak", 30, 12, "", 0, 0};
    bob.Inventory[SlotHand] = {"ak", 1, 0, "7ak", 30, 25, "", 0, 0};
    b.select(0);
    HandItemSelect(b.g);
    HandModeSelect(b.g, 1);
    ASSERT_EQ(ann.ModeIndex, 1);

    b.select(1);
    HandItemSelect(b.g);

    EXPECT_EQ(b.view.modeListsShown, 1);
    EXPECT_EQ(b.view.selectedMode, 1);
    EXPECT_EQ(bob.AmmoRounds, 25);
    EXPECT_EQ(bob.ModeIndex, 1);
    EXPECT_EQ(b.view.weaponBarRounds.back(), 25);
}

// With "Secondary" selected, AmmoRounds follows the second load (1 round). Spending one empties
// Rounds2 and leaves the first load's 30 untouched.
TEST(HandAmmoSync, TheLauncherModeWorksOnTheSecondLoad) {
    Battle b;
    UnitRec& f = b.fighter(20, "zombie", 1, 1);
    b.select(20);
    f.Inventory[SlotHand] = {"m4m203", 1, 0, "556", 30, 30, "40mm", 1, 1};
    HandItemSelect(b.g);
    EXPECT_EQ(f.AmmoRounds, 30);

    HandModeSelect(b.g, 1);  // "Secondary"
    EXPECT_EQ(HandAction(b.g), ActionClass::Bloop);
    EXPECT_EQ(f.AmmoRounds, 1);
    ASSERT_TRUE(Spend(b.g, 1, SpendKind::Ammo));
    EXPECT_EQ(f.Inventory[SlotHand].Rounds2, 0);
    EXPECT_EQ(f.Inventory[SlotHand].Rounds, 30);

    // No rounds left: the bar shows only its picture.
    const size_t redrawsBefore = b.view.weaponBarRounds.size();
    // 99 matches neither sync direction, so only the weapon bar is redrawn, here with 0 rounds.
    HandAmmoSync(b.g, static_cast<AmmoSync>(99));  // neither way: only the bar
    EXPECT_EQ(b.view.weaponBarRounds.size(), redrawsBefore + 1);
    EXPECT_EQ(b.view.weaponBarRounds.back(), 0);
}

// The same code can give different actions depending on the selected mode: the knife gives Hit or
// Throw, and xm8lss gives Shot or Fire.
TEST(HandAction, ClassesByCatalogueClassCodeAndMode) {
    struct Case {
        const char* code;
        ItemClass cls;
        const char* supply;
        std::optional<ModeKind> mode;  // none: the list is empty
        ActionClass action;
    };
    const Case cases[] = {
        {"ak", ItemClass::RoundByRound, "", ModeKind::Aimed, ActionClass::Fire},
        {"med", ItemClass::Other, "", ModeKind::Cure, ActionClass::Cure},
        {"knife", ItemClass::MagazineGun, "knife", ModeKind::Hit, ActionClass::Hit},
        {"knife", ItemClass::MagazineGun, "knife", ModeKind::Throw, ActionClass::Throw},
        {"xm8lss", ItemClass::RoundByRound, "", ModeKind::Secondary, ActionClass::Shot},
        {"xm8lss", ItemClass::RoundByRound, "", ModeKind::Aimed, ActionClass::Fire},
        {"m67", ItemClass::Other, "", ModeKind::Throw, ActionClass::Gren},
        {"c4", ItemClass::Other, "", ModeKind::Throw, ActionClass::Charge},
        {"spas", ItemClass::RoundByRound, "", ModeKind::Aimed, ActionClass::Shot},
        {"crossbow", ItemClass::RoundByRound, "", ModeKind::Aimed, ActionClass::Dart},
        {"american", ItemClass::RoundByRound, "", ModeKind::Aimed, ActionClass::Varmint},
        {"etool", ItemClass::Other, "", ModeKind::Dig, ActionClass::Dig},
        {"helmet", ItemClass::Other, "", std::nullopt, ActionClass::None},
    };
    for (const Case& c : cases) {
        Battle b;
        UnitRec& f = b.fighter(20, "zombie", 1, 1);
        b.select(20);
        f.Hand.Code = c.code;
        f.Hand.Class = c.cls;
        f.Hand.Supply = c.supply;
        if (c.mode) b.g.ModeList = {ModeEntry{*c.mode}};
        // -1 marks an empty list with nothing selected, which leaves the helmet with
        // ActionClass::None.
        b.g.ModeSelected = static_cast<int16_t>(c.mode ? 0 : -1);
        EXPECT_EQ(HandAction(b.g), c.action)
            << c.code << " " << (c.mode ? ModeText({*c.mode}) : "");
    }
}

}  // namespace
}  // namespace bv::test
