#include "rules/battle_setup.h"

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/pictures.h"
#include "content/shared.h"
#include "rules/new_game.h"
#include "rules/player_input.h"

namespace bv {

void StartBattle(Game& g, uint32_t seed) {
    g.CatalogIndex = 1;
    g.Money = StartMoney;
    g.rng.seed(seed);
    InitTables(g);
    LoadCountries(g);
    CheckCatalogueCountries(g);
    LoadFacingTable(g);
    CheckCataloguePictures(g);
    CheckWindowPictures(g);
    // The stop-for-fire button shows its start mode from the first paint.
    g.view->ShowStopState(g.FireInMotion);
    // The window is on the screen while the battle is set up.
    g.view->ShowWindow();
    NewGame(g);
    AwardsPreset(g);
    // A close given while the battle was set up ends the program now.
    LeaveIfAsked(g);
}

}  // namespace bv
