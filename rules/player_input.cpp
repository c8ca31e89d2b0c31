#include "rules/player_input.h"

#include <functional>

#include "content/shared.h"
#include "rules/end_game.h"
#include "rules/hand.h"
#include "rules/info_pages.h"
#include "rules/movement.h"
#include "rules/sight.h"
#include "rules/turns.h"

namespace bv {

namespace {

// After an action of the battle: the pages are read again where they now
// stand, or closed for good when their fighter died or the battle ended.
void TakePagesAfterAction(Game& g) {
    const InfoPagesRec& pages = g.InfoPages;
    if (!pages.open) return;
    if (g.GameOver || g.Units[pages.owner].Status == StatusDead) {
        CloseInfoWindowForGood(g);
        return;
    }
    // A page read during the action (the window opened inside it) has
    // taken no input since: reading it again loses nothing.
    TakeInfoPagesAgain(g);
    g.view->InfoWindowRefresh();
}

// An action of the battle, with every item in exactly one place while it
// runs.
void ActForTheBattle(Game& g, const std::function<void()>& action) {
    GiveInfoPagesBack(g);
    PlayerAction(g, action);
    TakePagesAfterAction(g);
}

// A choice made in the list as the player saw it. Giving the pages back
// may have given the battle another hand, and with it another list: an
// entry that list does not have chooses nothing.
void ChooseMode(Game& g, int index) {
    if (index >= 0 && index < static_cast<int>(g.ModeList.size())) HandModeSelect(g, index);
}

void CentreNextEnemy(Game& g) {
    const int16_t enemy = NextSightedEnemy(g);
    if (enemy < 0) return;
    g.view->ShowLastSeenEnemy(g.LastSeenIdx);
    g.view->CenterOnUnit(enemy);
}

// The window system closed the battle window: the battle is left as it
// stands, nothing written, and the program ends.
void LeaveBattle(Game& g) {
    g.GameOver = true;
    CloseInfoWindowForGood(g);
    g.view->Quit();
}

// An input on the pages, for the fighter they were opened for; nothing
// once they are closed.
bool ForThePages(Game& g, const std::function<void()>& action) {
    if (!g.InfoPages.open) return false;
    ActingFor owner(g, g.InfoPages.owner);
    action();
    return true;
}

// Runs an input the door took, the game busy meanwhile.
InputResult RunInput(Game& g, const PlayerInput& in) {
    InputResult result;
    BusyScope busy(g);
    result.taken = true;
    InfoPagesRec& pages = g.InfoPages;
    switch (in.kind) {
    case InputKind::None: break;
    case InputKind::FieldClick:
        ActForTheBattle(g, [&] { ClickOnField(g, in.button, in.x, in.y); });
        break;
    case InputKind::Key: ActForTheBattle(g, [&] { KeyOnField(g, in.key, in.direction); }); break;
    case InputKind::EndTurn: ActForTheBattle(g, [&] { NewTurn(g); }); break;
    case InputKind::Stance: ActForTheBattle(g, [&] { SetStance(g, in.index); }); break;
    case InputKind::StopForFire: ActForTheBattle(g, [&] { StopToggle(g); }); break;
    case InputKind::ModeChoice: ActForTheBattle(g, [&] { ChooseMode(g, in.index); }); break;
    case InputKind::EnemyCounter: ActForTheBattle(g, [&] { CentreNextEnemy(g); }); break;
    case InputKind::OpenInfo: OpenInfoWindow(g); break;
    case InputKind::Exit: ActForTheBattle(g, [&] { EndGame(g); }); break;
    case InputKind::LeaveBattle: LeaveBattle(g); break;

    case InputKind::InfoClose:
        result.taken = pages.open;
        CloseInfoWindow(g);
        break;
    case InputKind::InfoBrowse:
        result.taken = pages.open;
        BrowseInfoWindow(g, in.index);
        break;
    case InputKind::InfoChooser:
        result.taken = ForThePages(g, [&] { result.choice = ChooseHandItem(g, in.step); });
        break;
    case InputKind::InfoSlotClick:
        result.taken = ForThePages(g, [&] {
            result.click = ClickSlot(g, pages.drag, in.button, static_cast<int16_t>(in.index));
        });
        break;
    case InputKind::InfoClearHand:
        result.taken = ForThePages(g, [&] { InvSlotClear(g, SlotHand, SecondLoad::Emptied); });
        break;
    }
    return result;
}

}  // namespace

bool InputDropped(const Game& g) { return g.Busy || g.GameOver; }

InputResult TakeInput(Game& g, const PlayerInput& in) {
    if (in.kind == InputKind::None) return {};
    if (InputDropped(g)) {
        // The window is not closed under the running action, nor is the
        // player's close lost: it waits for the action's end.
        if (in.kind == InputKind::LeaveBattle && !g.GameOver) g.LeaveAsked = true;
        return {};
    }
    const InputResult result = RunInput(g, in);
    LeaveIfAsked(g);
    return result;
}

void LeaveIfAsked(Game& g) {
    if (!g.LeaveAsked || g.Busy) return;
    g.LeaveAsked = false;
    // An action that ended the battle has ended the program too.
    if (g.GameOver) return;
    BusyScope busy(g);
    LeaveBattle(g);
}

}  // namespace bv
