// What fighters see: the view cone, the sightings each fighter keeps, who
// is drawn, and the enemy counter of the battle window.
#pragma once

#include <cstdint>

#include "content/game.h"

namespace bv {

// Casts the current fighter's view cone; marks, draws and counts the
// enemies it sees for the first time since its selection.
void UnitLookEnemies(Game& g);
// Looks, then tells whether any enemy was counted since the selection.
bool aiSeeCheck(Game& g);
// Whether the fighter standing on cell (x, y) is to be drawn.
bool ThisVisible(const Game& g, int16_t x, int16_t y);
// The player's fighters forget the computer's fighters they saw.
void ForgetSightings(Game& g);
// What EnemyCounter does: Clear resets the count, hides the counter and
// forgets the current fighter's sightings; Add counts one more enemy; Show
// shows the count, when there is one.
enum class CounterAction { Clear, Add, Show };

void EnemyCounter(Game& g, CounterAction action);

// The enemy counter's click: the next enemy the current fighter has
// sighted after the one centred last (LastSeenIdx), in index order and
// wrapping to index 0, becomes the one centred last. Its entry of Units,
// or -1 when the fighter has sighted none (LastSeenIdx stays as it was).
int16_t NextSightedEnemy(Game& g);

}  // namespace bv
