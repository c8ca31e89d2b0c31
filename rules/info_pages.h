// The personal info window's pages as the game keeps them (Game's
// InfoPages): while the window is open, slots 30..59 of the fighter it was
// opened for hold its ground page (rules/ground_page.h), and the battle
// takes the right hand when it closes. Every change of game state that
// opening or closing the window brings is made here, before the window is
// told to show or to hide; the window only shows the pages.
#pragma once

#include "content/game.h"

namespace bv {

// Opens the pages on the current fighter: it becomes their owner and its
// ground page (the cell's items, or the vehicle's stash when it faces the
// vehicle) is read in. Nothing when they are open already.
void OpenInfoPages(Game& g);

// Closes the pages: the owner's ground page goes back where it was read
// from, then the battle takes the right hand of the fighter current now
// (on its own fire mode when it was browsed to); a fighter short of time
// hands over from there. Nothing when they are closed.
void CloseInfoPages(Game& g);

// Before an action of the battle: the item on the mouse is put down (on
// its place of origin, or the first free place that takes it), the owner's
// ground page goes back where it was read from and, when the window
// changed the right hand of the fighter the battle acts for, the battle
// takes that hand, handing no turn over.
void GiveInfoPagesBack(Game& g);
// After it: the owner's page is read again from where it now stands.
void TakeInfoPagesAgain(Game& g);

// The fighter that browsing from entry `from` shows: the next entry of the
// acting team's block in direction dir (-1 the previous, 1 the next),
// wrapping at the block's ends and passing over the dead and the immobile
// (the wounded and those without time are shown); `from` itself when no
// other fighter of the team can be shown, or when there is no team to
// browse.
int16_t BrowseTarget(const Game& g, int16_t from, int dir);

// Browses the pages to the previous (dir -1) or next (1) fighter of the
// team. The pages close; when closing handed the turn over, the fighter
// that selection chose is the one shown. Otherwise the fighter browsed to
// becomes the battle's current one, and the battle window shows it at
// once (its hand on its own fire mode, its panel, its stance), time or no
// time: nothing is handed over until the pages close. The pages then open
// on it, marked browsed; not once the battle is over.
void BrowseInfoPages(Game& g, int dir);

// --- the pages as the player opens, closes and browses them -------------
// Each of these tells the battle window (InfoWindowShow) once the pages
// have opened or closed.

// Opens the pages on the current fighter and the window on them. Nothing
// when they are open already.
void OpenInfoWindow(Game& g);
// The player's close: refused (false) while an item rides on the mouse;
// otherwise the pages close and the window goes. True when they are
// closed already.
bool CloseInfoWindow(Game& g);
// Closes the pages whatever rides on the mouse, which is put down first,
// and the window goes: at the end of the battle, and when the fighter
// they were opened for has died.
void CloseInfoWindowForGood(Game& g);
// The player's browse to the previous (dir -1) or next (1) fighter:
// refused while an item rides on the mouse; otherwise BrowseInfoPages, the
// window goes and a new one opens on the pages of the fighter shown.
void BrowseInfoWindow(Game& g, int dir);

}  // namespace bv
