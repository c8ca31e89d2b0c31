// Every item the hand item chooser can build, at every quantity it steps
// through, has its picture in the real program folder.
#include "content/record_files.h"
#include "info_fixture.h"
#include "info_input.h"

namespace bv::testing {
namespace {

TEST_F(InfoTest, ChooserFindsAPictureForEveryItemAndQuantity) {
    g->baseDir = BV_RUNTIME;
    LoadRoster(*g);
    RosterToSquad(*g);
    UnitRec& u = g->Units[0];
    u.Side = 0;
    u.Status = StatusActive;
    u.CellX = 10;
    u.CellY = 10;
    g->Cells(10, 10).Occupant = 0;
    g->CurUnit = 0;
    InfoWindow& w = Open();

    const int16_t last = static_cast<int16_t>(g->Weapons.size() - 1);
    for (int16_t index = 1; index <= last; ++index) {
        SCOPED_TRACE(g->Weapons[static_cast<size_t>(index)].Code);
        g->CatalogIndex = static_cast<int16_t>(index - 1);
        ASSERT_NO_THROW(KeyTo(&w, Qt::Key_Down));
        ASSERT_EQ(g->CatalogIndex, index);
        for (int step = 0; step < 7; ++step) {
            // The next quantity.
            ASSERT_NO_THROW(KeyTo(&w, Qt::Key_Down, Qt::ShiftModifier))
                << "variant " << g->VariantIndex;
        }
    }
}

}  // namespace
}  // namespace bv::testing
