// The hand item chooser on the shipped catalogue: the catalogue steps
// within its ends, the quantity steps through the sizes of the entry's
// supply, and what each puts into the right hand.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "rules/hand_chooser.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

struct ChooserBattle : Battle {
    ChooserBattle() {
        loadShippedContent();
        fighter(0, "Avery", 10, 10);
        select(0);
    }
    int16_t index(const std::string& code) const { return WeaponIndex(g, code); }
    ItemRec fresh(int16_t entry) const {
        ItemRec item;
        ItemFromWeapon(g, item, entry);
        return item;
    }
    ItemRec& hand() { return g.unit().Inventory[SlotHand]; }
};

// A catalogue step puts a new item of the entry into the hand and starts
// its quantities over; at either end it stays on the entry and still does.
TEST(ChooseHandItem, CatalogueStepsStayWithinTheEnds) {
    ChooserBattle b;
    const int16_t last = static_cast<int16_t>(b.g.Weapons.size() - 1);
    const ChooserStep back = ChooserStep::PreviousEntry, on = ChooserStep::NextEntry;
    struct Case {
        int16_t from;
        ChooserStep step;
        int16_t to;
    };
    const Case cases[] = {{1, back, 1},
                          {2, back, 1},
                          {1, on, 2},
                          {last, on, last},
                          {last, back, static_cast<int16_t>(last - 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.step == on ? " on" : " back"));
        b.g.CatalogIndex = c.from;
        b.g.VariantIndex = 2;
        b.hand() = b.fresh(b.index("med"));
        const HandChoice choice = ChooseHandItem(b.g, c.step);
        EXPECT_TRUE(choice.stepped);
        EXPECT_EQ(b.g.CatalogIndex, c.to);
        EXPECT_EQ(b.g.VariantIndex, 0);
        EXPECT_EQ(b.hand(), b.fresh(c.to));
    }
}

// The quantity arrows are offered after a step to a magazine gun or to
// ammunition, and taken away after a step to anything else.
TEST(ChooseHandItem, QuantitiesAreOfferedForMagazineGunsAndAmmunition) {
    ChooserBattle b;
    struct Case {
        const char* code;
        bool offered;
    };
    const Case cases[] = {{"m4", true}, {"med", false}, {"5nato", true}, {"rhino", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        b.g.CatalogIndex = static_cast<int16_t>(b.index(c.code) - 1);
        const HandChoice choice = ChooseHandItem(b.g, ChooserStep::NextEntry);
        EXPECT_EQ(b.hand().Code, c.code);
        EXPECT_EQ(choice.variants, c.offered);
    }
    // A quantity step leaves the arrows as they are.
    EXPECT_EQ(ChooseHandItem(b.g, ChooserStep::NextQuantity).variants, std::nullopt);
}

// The quantities of a thing are the sizes of its supply from the first; a
// weapon's start with none (no magazine). A step past either end stays.
TEST(ChooseHandItem, QuantityStepsWalkTheSupplySizes) {
    const ChooserStep up = ChooserStep::NextQuantity, down = ChooserStep::PreviousQuantity;
    struct Step {
        ChooserStep step;
        int16_t variant, capacity;
    };
    struct Case {
        const char* code;  // a back pack (3, 6, 9, 12) and a rifle of supply 7ak (31, 62)
        std::vector<Step> steps;
    };
    // clang-format off
    const Case cases[] = {
        {"palice", {{up, 1, 6}, {up, 2, 9}, {up, 3, 12}, {up, 3, 12}, {down, 2, 9}, {down, 1, 6}, {down, 0, 3}, {down, 0, 3}}},
        {"ak", {{up, 1, 31}, {up, 2, 62}, {up, 2, 62}, {down, 1, 31}, {down, 0, 0}, {down, 0, 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ChooserBattle b;
        b.g.CatalogIndex = static_cast<int16_t>(b.index(c.code) - 1);
        ChooseHandItem(b.g, ChooserStep::NextEntry);
        ASSERT_EQ(b.hand().Code, c.code);
        for (const Step& s : c.steps) {
            ChooseHandItem(b.g, s.step);
            EXPECT_EQ(b.g.VariantIndex, s.variant);
            EXPECT_EQ(b.hand().Capacity, s.capacity);
            EXPECT_EQ(b.hand().Rounds, s.capacity);
            EXPECT_EQ(b.hand().Code, c.code);
        }
    }
}

// The sizes are those of the entry the chooser stands on, whatever item
// the hand holds: one put there by drag and drop keeps its code.
TEST(ChooseHandItem, AQuantityStepRewritesWhateverIsInTheHand) {
    ChooserBattle b;
    b.g.CatalogIndex = b.index("ak");
    b.g.VariantIndex = 0;
    ItemRec rifle = b.fresh(b.index("m16a4"));
    rifle.Capacity = rifle.Rounds = 30;
    b.hand() = rifle;
    ChooseHandItem(b.g, ChooserStep::NextQuantity);
    rifle.Capacity = rifle.Rounds = 31;  // the first size of 7ak, not of its own 5nato
    EXPECT_EQ(b.hand(), rifle);
    EXPECT_EQ(b.g.VariantIndex, 1);
    EXPECT_EQ(b.g.CatalogIndex, b.index("ak"));
}

TEST(ChooseHandItem, NothingHeldOrNothingToOfferChangesNothing) {
    ChooserBattle b;
    const ItemRec kit = b.fresh(b.index("med"));
    b.g.CatalogIndex = b.index("m4");
    b.g.VariantIndex = 1;
    b.hand() = kit;
    EXPECT_TRUE(ChooseHandItem(b.g, ChooserStep::None).stepped);
    EXPECT_EQ(b.hand(), kit);
    EXPECT_EQ(b.g.CatalogIndex, b.index("m4"));
    EXPECT_EQ(b.g.VariantIndex, 1);

    // A catalogue of the bare hand alone offers nothing.
    b.g.Weapons.resize(1);
    b.g.CatalogIndex = 1;
    for (ChooserStep step : {ChooserStep::NextEntry, ChooserStep::NextQuantity}) {
        EXPECT_FALSE(ChooseHandItem(b.g, step).stepped);
        EXPECT_EQ(b.hand(), kit);
        EXPECT_EQ(b.g.CatalogIndex, 1);
        EXPECT_EQ(b.g.VariantIndex, 1);
    }
}

}  // namespace
}  // namespace bv::test
