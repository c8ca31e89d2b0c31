#include "rules/info_pages.h"

#include "rules/ground_page.h"
#include "rules/hand.h"
#include "rules/item_moves.h"
#include "rules/turns.h"

namespace bv {

namespace {

// The battle takes the current fighter's right hand as its hand item. A
// fighter shown since it was browsed to keeps its own fire mode: the
// battle window shows that fighter already.
void HandToBattle(Game& g, bool browsed) {
    if (browsed)
        HandItemSelectKeepMode(g);
    else
        HandItemSelect(g);
}

void ReadPage(Game& g) {
    InfoPagesRec& pages = g.InfoPages;
    ActingFor owner(g, pages.owner);
    SyncGround(g, pages.page, true);
    pages.handRead = g.unit().Inventory[SlotHand];
}

void WritePageBack(Game& g) {
    InfoPagesRec& pages = g.InfoPages;
    ActingFor owner(g, pages.owner);
    SyncGround(g, pages.page, false);
}

// What rides on the mouse goes down on the owner's places.
void PutDownTheMouse(Game& g) {
    InfoPagesRec& pages = g.InfoPages;
    ActingFor owner(g, pages.owner);
    PutDownDraggedItem(g, pages.drag);
}

}  // namespace

void OpenInfoPages(Game& g) {
    if (g.InfoPages.open) return;
    g.InfoPages = InfoPagesRec{};
    g.InfoPages.open = true;
    g.InfoPages.owner = g.CurUnit;
    ReadPage(g);
}

void CloseInfoPages(Game& g) {
    if (!g.InfoPages.open) return;
    // The page goes back before the hand is taken: taking it may hand the
    // turn over and run the computer's whole turn, which must find every
    // item of the cell where it lies.
    WritePageBack(g);
    g.InfoPages.open = false;
    HandToBattle(g, g.InfoPages.browsed);
}

void GiveInfoPagesBack(Game& g) {
    InfoPagesRec& pages = g.InfoPages;
    if (!pages.open) return;
    PutDownTheMouse(g);
    WritePageBack(g);
    // A hand changed in the window is the one the battle acts with: no shot
    // from a gun put down on the ground, no rounds from a magazine taken
    // out. Taking it hands nothing over: the action is for the fighter the
    // player sees.
    if (g.CurUnit == pages.owner && !(g.unit().Inventory[SlotHand] == pages.handRead)) {
        HandOverHold hold(g);
        HandToBattle(g, pages.browsed);
    }
}

void TakeInfoPagesAgain(Game& g) {
    if (!g.InfoPages.open) return;
    ReadPage(g);
}

int16_t BrowseTarget(const Game& g, int16_t from, int dir) {
    const int16_t team = g.CurTeam;
    if (dir == 0 || team < 0 || team > TeamCivilians || g.BlockLast[team] < 0) return from;
    const int first = FirstEntryOf(team);
    const int last = first + g.BlockLast[team];
    int unit = from;
    for (int step = 0; step <= last - first; ++step) {
        unit += dir;
        if (unit > last) unit = first;
        if (unit < first) unit = last;
        const int16_t status = g.Units[unit].Status;
        if (status != StatusDead && status != StatusImmobile) return static_cast<int16_t>(unit);
    }
    return from;
}

void BrowseInfoPages(Game& g, int dir) {
    // Closing takes the hand, which hands over for a fighter short of time:
    // the pages then open on the fighter that selection chose.
    const SelectionWatch watch(g);
    CloseInfoPages(g);
    if (!watch.Moved()) {
        const int16_t from = g.CurUnit;
        g.CurUnit = BrowseTarget(g, from, dir);
        if (g.CurUnit != from && !g.GameOver) {
            // The list the player sees is the one the next action reads.
            HandOverHold hold(g);
            HandItemSelectKeepMode(g);
            ShowStatus(g, StatusMode::Full);
            // The fighter's own stance, shown: a change of stance is paid
            // from it.
            g.view->ShowStance(g.unit().Stance);
        }
    }
    if (g.GameOver) return;
    OpenInfoPages(g);
    g.InfoPages.browsed = true;
}

void OpenInfoWindow(Game& g) {
    if (g.InfoPages.open) return;
    OpenInfoPages(g);
    g.view->InfoWindowShow(true);
}

bool CloseInfoWindow(Game& g) {
    if (!g.InfoPages.open) return true;
    if (Dragging(g.InfoPages.drag)) return false;
    CloseInfoPages(g);
    g.view->InfoWindowShow(false);
    return true;
}

void CloseInfoWindowForGood(Game& g) {
    if (!g.InfoPages.open) return;
    PutDownTheMouse(g);
    CloseInfoPages(g);
    g.view->InfoWindowShow(false);
}

void BrowseInfoWindow(Game& g, int dir) {
    if (!g.InfoPages.open || Dragging(g.InfoPages.drag)) return;
    BrowseInfoPages(g, dir);
    g.view->InfoWindowShow(false);
    if (g.InfoPages.open) g.view->InfoWindowShow(true);
}

}  // namespace bv
