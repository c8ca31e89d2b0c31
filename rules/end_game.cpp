#include "rules/end_game.h"

#include <string>

#include "content/record_files.h"
#include "rules/info_pages.h"

namespace bv {

int16_t FindWipedTeam(Game& g) {
    // Every block of fighters: the teams, the stored squad and the unused
    // block before the charges.
    for (int16_t t = 0; t < BlockCharges; ++t) {
        if (g.BlockLast[t] == -1) continue;
        const int size = g.BlockLast[t] + 1;
        int dead = 0;
        for (int u = FirstEntryOf(t); u < FirstEntryOf(t) + size; ++u) {
            const UnitRec& f = g.Units[u];
            g.view->AddToLog(
                f.Name + " (#" + std::to_string(u) + ") from team #" + std::to_string(t),
                LogLine::Pending);
            g.view->AddToLog(f.Status == StatusDead ? " dead." : " alive.", LogLine::Finish);
            if (f.Status == StatusDead) ++dead;
            if (dead == size) {
                g.view->AddToLog("All " + std::to_string(size) + " fighters of team #" +
                                     std::to_string(t) + " eliminated",
                                 LogLine::Finish);
                return t;
            }
        }
    }
    return -1;
}

void EndGame(Game& g) {
    if (g.GameOver) return;
    g.GameOver = true;
    // The info window's pages go back first, and what rides on its mouse
    // is put down: the stash is written with everything in its place.
    CloseInfoWindowForGood(g);
    SaveApc(g);
    SquadToRoster(g);
    const int16_t t = FindWipedTeam(g);
    std::string result;
    if (t == -1)
        result = "Withdrawal. ";
    else if (t == TeamPlayer)
        result = "Defeat. ";
    else if (t == TeamComputer)
        result = "Victory. ";
    else
        result = "Team #" + std::to_string(t) + " exterminated. ";
    g.view->AddToLog(result, LogLine::Pending);
    g.view->MessageBox(result + "The end.");
    g.view->AddToLog("The end.", LogLine::Finish);
    g.view->Quit();
}

}  // namespace bv
