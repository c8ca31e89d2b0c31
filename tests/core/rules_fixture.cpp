/*
 * Provides the fixture for the rules tests. Draws predicts the game's random numbers from a copy
 * of its generator, and SeedWhere searches for a seed whose predicted draws a test accepts.
 * DrewAsForetold then checks that the rules consumed exactly that many draws. RecordingView joins
 * logged text pieces into whole lines. Battle builds an unblocked grid with a handful of catalogue
 * entries, or the shipped content on request.
 */
#include "rules_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "content/shared.h"
#include "rules/hand.h"
#include "tests/placed_fighter.h"

namespace bv::test {

// The floor is taken after adding lo, in float. For example, range(6, 1) with a draw of 0.5 gives
// 6 x 0.5 + 1 = 4.0, which becomes 4.
int Draws::range(int hi, int lo) {
    const float scaled = static_cast<float>(hi - lo + 1) * rng_.next();
    return static_cast<int>(std::floor(scaled + static_cast<float>(lo)));
}

// Seeds are tried from 1 to 200000. The accepted seed is left set on g, so the rules' next draws
// are the ones `wanted` saw.
uint32_t SeedWhere(Game& g, const std::function<bool(Draws&)>& wanted) {
    for (uint32_t seed = 1; seed <= 200000; ++seed) {
        g.rng.seed(seed);
        Draws draws(g.rng);
        if (wanted(draws)) {
            g.rng.seed(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
}

bool DrewAsForetold(Game& g, Draws& expected) {
    // Drawing from a copy keeps the check from advancing the game's own generator.
    Random rest = g.rng;
    return rest.next() == expected.uniform();
}

bool RecordingView::logged(const std::string& line) const {
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Pieces build up in pending until a Finish ending, so a line written by several calls appears in
// log once, whole.
void RecordingView::AddToLog(const std::string& text, LogLine ending) {
    pending += text;
    if (ending == LogLine::Finish) {
        log.push_back(pending);
        pending.clear();
    }
}

Battle::Battle() {
    g.baseDir = folder;
    g.view = &view;
    g.pace = 0;
    for (int16_t& last : g.BlockLast) last = -1;
    // Every cell gets the same record, so no cell blocks anything until block() changes its
    // PassCode.
    for (int x = 0; x < CellGrid::Columns; ++x)
        for (int y = 0; y < CellGrid::Rows; ++y) g.Cells(x, y) = CellRec{-1, 0, 0, 200, 0, 0, 0};

    // Entries are pushed as hand, ak, m4m203, med, 7ak, and their indices in g.Weapons follow this
    // order.
    WeaponRec hand;
    hand.Code = "hand";
    hand.Country = "void";
    hand.Modes[ModeHit] = 1;
    g.Weapons.push_back(hand);
    WeaponRec rifle;
    rifle.Code = "ak";
    rifle.Class = ItemClass::RoundByRound;
    rifle.Durability = 800;
    rifle.Country = "ru";
    rifle.Modes[ModeAimed] = 1;
    rifle.Modes[ModeBurst] = 9;
    g.Weapons.push_back(rifle);
    WeaponRec launcher;
    launcher.Code = "m4m203";
    launcher.Class = ItemClass::RoundByRound;
    launcher.Modes[ModeAimed] = 1;
    launcher.Modes[ModeSecondary] = 1;
    g.Weapons.push_back(launcher);
    WeaponRec med;
    med.Code = "med";
    g.Weapons.push_back(med);
    WeaponRec clip;
    clip.Code = "7ak";
    clip.Class = ItemClass::Ammunition;
    g.Weapons.push_back(clip);
}

ItemRec NewItem(const Game& g, const std::string& code) {
    ItemRec item;
    ItemFromWeapon(g, item, WeaponIndex(g, code));
    return item;
}

UnitRec& Battle::fighter(int u, const std::string& name, int x, int y) {
    return testing::PlaceFighter(g, u, name, x, y, 60);
}

void Battle::block(int x, int y, int16_t passCode) { g.Cells(x, y).PassCode = passCode; }

void Battle::loadShippedContent() {
    namespace fs = std::filesystem;
    for (const char* dir : {"dat", "map"})
        fs::copy(std::string(BV_RUNTIME) + dir, folder + dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The fixture's hand-made entries are dropped so InitTables builds the catalogue from the
    // copied files.
    g.Weapons.clear();
    InitTables(g);
    LoadCountries(g);
}

}  // namespace bv::test
