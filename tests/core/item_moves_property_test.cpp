// Seeded random play of the item moves on the shipped catalogue: clicks,
// right clicks and clicks beside the slots over a fighter's hands, body,
// pockets, pack and spare slots and its ground page (pages flipped, two
// cells and the vehicle's stash), the window closed and opened again for
// another fighter, and made to let go of what is on the mouse as before a
// battle action. After every move each item lies in exactly one place and
// nothing is made from nothing.
//
// Items the moves never make or use up (guns, armour, packs, kits, tools,
// grenades) carry a marker of their own in Extra: each must be found
// exactly once, with its own code. Ammunition is split, merged, taken out
// of guns and used up, so it is counted by what it holds: the rounds of
// every supply stay the same, its capacity never grows, and ammunition
// items together with magazine guns holding a magazine never grow in
// number (a magazine taken out leaves its gun without one).
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <unordered_map>

#include "content/catalogue.h"
#include "rules/charges.h"
#include "rules/ground_page.h"
#include "rules/item_moves.h"
#include "rules_fixture.h"

namespace bv::test {
namespace {

constexpr int16_t Avery = 0;
constexpr int16_t Blake = 1;
// Avery stands west of the vehicle and faces it or turns away; Blake steps
// between two cells, a charge and its "c4" item lying on the first.
constexpr int AveryX = 10, AveryY = 10;
constexpr int VehicleX = 11, VehicleY = 10;
constexpr std::array<std::array<int, 2>, 2> BlakeCells{{{20, 12}, {21, 12}}};

// One move of the play, kept to tell how a failure came about.
struct Move {
    char kind;  // L left click, R right click, B beside, P page, C close and open, G give back, U
                // undo
    int a = 0;
    int b = 0;
};

std::string Describe(const Move& m) {
    std::ostringstream out;
    switch (m.kind) {
    case 'L': out << "click " << m.a; break;
    case 'R': out << "right click " << m.a; break;
    case 'B': out << "click beside"; break;
    case 'P': out << "page " << m.a + 1; break;
    case 'C': out << "close, open on " << m.a << (m.b ? " facing east" : " facing west"); break;
    case 'G': out << "let go of the mouse, pages written back and read again"; break;
    case 'U': out << "undo the drag"; break;
    }
    return out.str();
}

// What lies where, summed up.
struct Census {
    std::vector<uint8_t> seen;  // by marker: how often a marked item was found
    std::vector<int> rounds;    // by supply
    std::vector<int> capacity;  // by supply
    int loads = 0;              // ammunition items and magazine guns holding a magazine
};

class ItemPlay {
public:
    // codes: the catalogue entries the items are made of, all when empty.
    ItemPlay(uint32_t seed, double fill, const std::vector<std::string>& codes)
        : rng_(seed), fill_(fill), pool_(codes) {
        battle_.loadShippedContent();
        g.view = &quiet_;
        for (size_t i = 1; i < g.Weapons.size(); ++i) {
            const WeaponRec& w = g.Weapons[i];
            if (codes.empty()) pool_.push_back(w.Code);
            kinds_.emplace(w.Code, Kind{w.Class == ItemClass::Ammunition,
                                        w.Class == ItemClass::MagazineGun, w.Supply});
            for (const std::string& supply : {w.Supply, w.Supply2}) {
                if (supplyIndex_.emplace(supply, static_cast<int>(supplies_.size())).second)
                    supplies_.push_back(supply);
            }
        }
        battle_.fighter(Avery, "Avery", AveryX, AveryY);
        battle_.fighter(Blake, "Blake", BlakeCells[0][0], BlakeCells[0][1]);
        g.Cells(VehicleX, VehicleY).Kind = 10;
        g.Cells(VehicleX, VehicleY).Tile = 20;
        UnitRec& charge = g.Units[ChargeBase];
        charge.Name = "charge";
        charge.CellX = BlakeCells[0][0];
        charge.CellY = BlakeCells[0][1];
        charge.Time = ChargeCountdown;
        g.BlockLast[BlockCharges] = 0;

        for (int16_t unit : {Avery, Blake}) {
            for (int16_t slot = SlotHand; slot < SlotGroundFirst; ++slot)
                if (Chance(fill_)) g.Units[unit].Inventory[slot] = NewItem(slot);
        }
        // The charge's own item lies beside it.
        g.GroundItems(0, BlakeCells[0][0], BlakeCells[0][1]) = NewItem("c4");
        for (int i = 0; i < GroundSlots; ++i) {
            if (Chance(fill_)) g.ApcStash[i] = NewItem(SlotGroundFirst);
            if (Chance(fill_)) g.GroundItems(i, AveryX, AveryY) = NewItem(SlotGroundFirst);
            for (const auto& [x, y] : BlakeCells)
                if (Chance(fill_) && g.GroundItems(i, x, y).Code.empty())
                    g.GroundItems(i, x, y) = NewItem(SlotGroundFirst);
        }

        Open(Avery, true);
        start_ = CountAll();
    }

    // Plays moves; the first broken rule found, or empty.
    std::string Play(int moves) {
        for (int n = 0; n < moves; ++n) {
            const Move move = NextMove();
            Do(move);
            std::string broken = Check(move.kind == 'C' || move.kind == 'G');
            if (broken.empty() && n == moves - 1) broken = CheckWholeField();
            if (!broken.empty()) return Story(n, broken);
        }
        return {};
    }

    // How often each move mode and each drag step came up.
    std::array<int, 5> modes{};
    std::array<int, 5> steps{};
    int undone = 0;        // drags undone with exchanges among them
    int vehiclePages = 0;  // openings on the vehicle's stash
    int putBacks = 0;      // items put back from the mouse

private:
    struct Kind {
        bool ammo;
        bool magazineGun;
        std::string supply;
    };

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    // A new item of code, its loads chosen at random within its sizes.
    ItemRec NewItem(const std::string& code) {
        ItemRec item;
        ItemFromWeapon(g, item, WeaponIndex(g, code));
        const Kind& kind = kinds_.at(code);
        const SupplyRec supply = SupplyLookup(g, kind.supply);
        std::vector<int> sizes;
        for (int16_t size : supply.Sizes)
            if (size > 0) sizes.push_back(size);
        if ((kind.ammo || kind.magazineGun || item.Supply == "pack") && !sizes.empty())
            item.Capacity = static_cast<uint8_t>(
                sizes[static_cast<size_t>(Below(static_cast<int>(sizes.size())))]);
        if (kind.magazineGun && Chance(0.2)) item.Capacity = 0;
        item.Rounds = static_cast<uint8_t>(Below(item.Capacity + 1));
        item.Rounds2 = static_cast<uint8_t>(Below(item.Capacity2 + 1));
        if (!kind.ammo) {
            item.Extra = static_cast<int16_t>(codes_.size());
            codes_.push_back(code);
        }
        return item;
    }

    // A new item of a catalogue entry that slot may hold; ammunition as
    // often as anything else, so that reloads and merges come often.
    ItemRec NewItem(int16_t slot) {
        const bool ammo = slot != SlotHead && slot != SlotBody && slot != SlotBack && Chance(0.5);
        for (;;) {
            const WeaponRec w =
                WeaponLookup(g, pool_[static_cast<size_t>(Below(static_cast<int>(pool_.size())))]);
            if (ammo != kinds_.at(w.Code).ammo) continue;
            ItemRec probe;
            probe.IsLong = static_cast<uint8_t>(w.IsLong);
            probe.Supply = w.Supply;
            if (!SlotTakes(slot, probe)) continue;
            // The head, body and back are empty as often as not.
            if (slot >= SlotHead && slot <= SlotBack && Chance(0.5)) return {};
            return NewItem(w.Code);
        }
    }

    void Open(int16_t unit, bool vehicle) {
        g.CurUnit = unit;
        g.unit().Facing = vehicle ? 0 : 1;
        drag_ = DragRec{};
        SyncGround(g, page_, true);
        if (page_.vehicle) ++vehiclePages;
        others_ = CountOthers();
    }

    Move NextMove() {
        const int what = Below(100);
        if (what < 55) return {'L', ShownSlot()};
        if (what < 70) return {'R', ShownSlot()};
        if (what < 76) return {'B'};
        if (what < 84) return {'P', Below(3)};
        if (what < 92) return {'C', Below(2), Below(2)};
        if (what < 97) return {'G'};
        return {'U'};
    }

    // A slot the window shows: the body, the pack slots the pack offers,
    // the spare slots and the ten of the ground page.
    int ShownSlot() {
        std::array<int16_t, 40> shown{};
        size_t n = 0;
        for (int16_t slot = SlotHand; slot < SlotPackFirst; ++slot) shown[n++] = slot;
        for (int k = 0; k < PackSlotsOpen(g.unit()); ++k)
            shown[n++] = static_cast<int16_t>(SlotPackFirst + k);
        for (int16_t slot = SlotSpareFirst; slot < SlotGroundFirst; ++slot) shown[n++] = slot;
        for (int k = 0; k < 10; ++k)
            shown[n++] = static_cast<int16_t>(SlotGroundFirst + 10 * groundPage_ + k);
        // Mostly where an item lies: a click on an empty slot only puts down.
        const bool onItem = Chance(0.6);
        for (int tries = 0; tries < 8; ++tries) {
            const int16_t slot = shown[static_cast<size_t>(Below(static_cast<int>(n)))];
            if (!onItem || !g.unit().Inventory[slot].Code.empty()) return slot;
        }
        return shown[static_cast<size_t>(Below(static_cast<int>(n)))];
    }

    void Do(const Move& move) {
        history_[played_++ % history_.size()] = move;
        switch (move.kind) {
        case 'L':
        case 'R':
        case 'B': {
            const int16_t slot = move.kind == 'B' ? -1 : static_cast<int16_t>(move.a);
            const ClickResult click = ClickSlot(
                g, drag_, move.kind == 'R' ? MouseButton::Right : MouseButton::Left, slot);
            ++steps[static_cast<size_t>(click.step)];
            if (click.move && !click.move->refused) ++modes[static_cast<size_t>(click.move->mode)];
            break;
        }
        case 'P': groundPage_ = static_cast<int16_t>(move.a); break;
        case 'C': {
            if (Dragging(drag_)) break;  // the window stays open
            SyncGround(g, page_, false);
            const int16_t unit = move.a == 0 ? Avery : Blake;
            if (unit == Blake) {
                const auto& cell = BlakeCells[static_cast<size_t>(Below(2))];
                g.Units[Blake].CellX = static_cast<uint8_t>(cell[0]);
                g.Units[Blake].CellY = static_cast<uint8_t>(cell[1]);
            }
            Open(unit, move.b == 1);
            break;
        }
        case 'G': {
            if (Dragging(drag_)) ++putBacks;
            if (!drag_.swaps.empty()) ++undone;
            PutDownDraggedItem(g, drag_);
            if (Dragging(drag_)) stuck_ = true;
            SyncGround(g, page_, false);
            SyncGround(g, page_, true);
            others_ = CountOthers();
            break;
        }
        case 'U':
            if (!drag_.swaps.empty()) ++undone;
            if (Dragging(drag_)) UndoDrag(g, drag_);
            if (Dragging(drag_)) stuck_ = true;
            break;
        }
    }

    Census Empty() const {
        Census c;
        c.seen.assign(codes_.size(), 0);
        c.rounds.assign(supplies_.size(), 0);
        c.capacity.assign(supplies_.size(), 0);
        return c;
    }

    // A fighter's slots, the one on the mouse and, while it holds the
    // page, its page.
    void AddFighter(Census& c, int16_t unit) {
        const UnitRec& u = g.Units[unit];
        for (int16_t slot = SlotHand; slot < SlotGroundFirst; ++slot)
            Add(c, u.Inventory[slot], slot);
        Add(c, u.Inventory[SlotDrag], SlotDrag);
        if (unit == g.CurUnit && page_.held)
            for (int16_t slot = SlotGroundFirst; slot <= SlotGroundLast; ++slot)
                Add(c, u.Inventory[slot], slot);
    }

    // The cells and the stash, but for the one the page was read from.
    void AddGround(Census& c) {
        auto addCell = [&](int x, int y) {
            if (page_.held && !page_.vehicle && page_.x == x && page_.y == y) return;
            for (int i = 0; i < GroundSlots; ++i) Add(c, std::as_const(g).GroundItems(i, x, y), -1);
        };
        addCell(AveryX, AveryY);
        for (const auto& [x, y] : BlakeCells) addCell(x, y);
        if (!(page_.held && page_.vehicle))
            for (const ItemRec& item : g.ApcStash) Add(c, item, -1);
    }

    Census CountAll() {
        Census c = Empty();
        for (int16_t unit : {Avery, Blake}) AddFighter(c, unit);
        AddGround(c);
        return c;
    }

    // All but the current fighter: within an opening the moves reach only
    // its own slots and its page.
    Census CountOthers() {
        Census c = Empty();
        for (int16_t unit : {Avery, Blake})
            if (unit != g.CurUnit) AddFighter(c, unit);
        AddGround(c);
        return c;
    }

    void Add(Census& c, const ItemRec& item, int slot) {
        if (item.Code.empty()) return;
        auto kind = kinds_.find(item.Code);
        auto s1 = supplyIndex_.find(item.Supply);
        auto s2 = supplyIndex_.find(item.Supply2);
        if (kind == kinds_.end() || s1 == supplyIndex_.end() || s2 == supplyIndex_.end()) {
            broken_ += "an item of unknown code or supply '" + item.Code + "' in slot " +
                       std::to_string(slot) + "; ";
            return;
        }
        if (slot >= 0 && !SlotTakes(static_cast<int16_t>(slot), item))
            broken_ +=
                item.Code + " lies in slot " + std::to_string(slot) + ", which does not take it; ";
        c.rounds[static_cast<size_t>(s1->second)] += item.Rounds;
        c.rounds[static_cast<size_t>(s2->second)] += item.Rounds2;
        c.capacity[static_cast<size_t>(s1->second)] += item.Capacity;
        c.capacity[static_cast<size_t>(s2->second)] += item.Capacity2;
        if (kind->second.ammo || (kind->second.magazineGun && item.Capacity > 0)) ++c.loads;
        if (kind->second.ammo) return;
        const size_t marker = static_cast<size_t>(item.Extra);
        if (item.Extra <= 0 || marker >= codes_.size() || codes_[marker] != item.Code) {
            broken_ += item.Code + " in slot " + std::to_string(slot) + " carries marker " +
                       std::to_string(item.Extra) + ", which is not its own; ";
            return;
        }
        ++c.seen[marker];
    }

    // whole: every place counted anew, else the current fighter's slots
    // on top of the others as counted when its window opened.
    std::string Check(bool whole) {
        broken_.clear();
        Census now;
        if (whole) {
            now = CountAll();
            if (g.GroundItems.HeldCells() > 3)
                broken_ += "items were written to a cell nobody stands on; ";
        } else {
            now = others_;
            AddFighter(now, g.CurUnit);
        }
        std::ostringstream out;
        if (stuck_) out << "the item on the mouse found no place and stays there; ";
        for (size_t m = 1; m < codes_.size(); ++m)
            if (now.seen[m] != 1)
                out << codes_[m] << " #" << m << " found " << int{now.seen[m]} << " times; ";
        for (size_t s = 0; s < supplies_.size(); ++s) {
            if (now.rounds[s] != start_.rounds[s])
                out << "rounds of '" << supplies_[s] << "': " << now.rounds[s] << ", were "
                    << start_.rounds[s] << "; ";
            if (now.capacity[s] > start_.capacity[s])
                out << "capacity of '" << supplies_[s] << "' grew to " << now.capacity[s]
                    << " from " << start_.capacity[s] << "; ";
        }
        if (now.loads > start_.loads)
            out << "ammunition items grew to " << now.loads << " from " << start_.loads << "; ";
        if (Dragging(drag_) == g.unit().Inventory[SlotDrag].Code.empty())
            out << (Dragging(drag_) ? "dragging with nothing on the mouse; "
                                    : "an item on the mouse with no drag; ");
        return broken_ + out.str();
    }

    // Nothing lies anywhere else on the field.
    std::string CheckWholeField() {
        for (int y = 0; y < MapHeight; ++y)
            for (int x = 0; x < MapWidth; ++x) {
                const bool known = (x == AveryX && y == AveryY) ||
                                   (x == BlakeCells[0][0] && y == BlakeCells[0][1]) ||
                                   (x == BlakeCells[1][0] && y == BlakeCells[1][1]);
                if (known) continue;
                for (int i = 0; i < GroundSlots; ++i)
                    if (!std::as_const(g).GroundItems(i, x, y).Code.empty())
                        return "an item lies on cell " + std::to_string(x) + "," +
                               std::to_string(y);
            }
        return {};
    }

    std::string Story(int n, const std::string& broken) {
        std::ostringstream out;
        out << "after move " << n + 1 << ": " << broken << "\nthe last moves, on fighter "
            << g.CurUnit << ":\n";
        const size_t shown = std::min(played_, history_.size());
        for (size_t k = played_ - shown; k < played_; ++k)
            out << "  " << Describe(history_[k % history_.size()]) << "\n";
        return out.str();
    }

    Battle battle_;
    Game& g = battle_.g;
    FieldView quiet_;
    std::mt19937 rng_;
    double fill_;
    std::vector<std::string> pool_;
    std::unordered_map<std::string, Kind> kinds_;
    // By marker: the code of each marked item; marker 0 is no item.
    std::vector<std::string> codes_{""};
    std::unordered_map<std::string, int> supplyIndex_;
    std::vector<std::string> supplies_;
    DragRec drag_;
    PageSource page_;
    int16_t groundPage_ = 0;  // the ground page the window shows
    Census start_;
    Census others_;
    std::string broken_;
    bool stuck_ = false;
    std::array<Move, 12> history_{};
    size_t played_ = 0;
};

TEST(ItemMovesProperty, EveryItemStaysInOnePlaceAndNothingIsMadeFromNothing) {
    // Guns with the loads they take, and a few things of every other kind:
    // loads meet their guns often.
    const std::vector<std::string> few = {
        "m4",       "5nato",  "m4m203", "40gren", "m9",  "rhino",  "9para", "spas", "12gauge",
        "crossbow", "arrows", "med",    "pasgt",  "otv", "palice", "kabar", "m67",  "etool"};
    struct Run {
        uint32_t seed;
        double fill;  // how full the slots, the cells and the stash start
        bool fewCodes;
    };
    const Run runs[] = {{1, 0.3, false}, {2, 0.6, false}, {3, 0.97, false},
                        {4, 0.3, true},  {5, 0.7, true},  {6, 0.97, true}};
    std::array<int, 5> modes{}, steps{};
    int undone = 0, vehiclePages = 0, putBacks = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(::testing::Message() << "seed " << run.seed << ", fill " << run.fill);
        ItemPlay play(run.seed, run.fill, run.fewCodes ? few : std::vector<std::string>{});
        ASSERT_EQ(play.Play(80000), "");
        for (size_t i = 0; i < modes.size(); ++i) modes[i] += play.modes[i];
        for (size_t i = 0; i < steps.size(); ++i) steps[i] += play.steps[i];
        undone += play.undone;
        vehiclePages += play.vehiclePages;
        putBacks += play.putBacks;
    }
    // The play reached every kind of move.
    for (size_t i = 0; i < modes.size(); ++i) EXPECT_GT(modes[i], 0) << "move mode " << i;
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], 0) << "drag step " << i;
    EXPECT_GT(undone, 0);
    EXPECT_GT(vehiclePages, 0);
    EXPECT_GT(putBacks, 0);
}

}  // namespace
}  // namespace bv::test
