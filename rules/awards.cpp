#include "rules/awards.h"

#include "rules/info_pages.h"
#include "rules/turns.h"

namespace bv {

namespace {

constexpr int AwardKinds = 25;

// Index of the award abbreviated `code`, -1 when there is none.
int AwardIndex(const Game& g, const std::string& code) {
    for (int k = 0; k < AwardKinds; ++k)
        if (g.Awards[k].Abbr == code) return k;
    return -1;
}

}  // namespace

void AwardTeam(Game& g) {
    // Each citation closes the info pages, which refreshes the decorated
    // fighter's hand and panel: no turn is its to hand on then.
    HandOverHold hold(g);
    for (g.CurUnit = 0; g.CurUnit <= g.BlockLast[BlockPlayer]; ++g.CurUnit) {
        const UnitRec& u = g.unit();
        if (u.Status == StatusDead || u.EverWounded) AwardGive(g, "PH");
        AwardGive(g, "GCM");
    }
}

void AwardGive(Game& g, const std::string& code) {
    int k = AwardIndex(g, code);
    if (k < 0) return;
    UnitRec& u = g.unit();
    // A held one-off award with a next grade gives that grade instead.
    while (u.AwardCount[k] > 0 && !g.Awards[k].Repeatable && g.Awards[k].Cascade) {
        if (++k == AwardKinds) return;
    }
    u.AwardCount[k] = static_cast<int16_t>(u.AwardCount[k] + 1);

    g.view->AddToLog(
        u.Name + " awarded the " + AwardOrdinal(g, static_cast<int16_t>(k)) + g.Awards[k].Title,
        LogLine::Pending);
    g.view->AddToLog(u.Status == StatusDead ? " posthumously." : ".", LogLine::Finish);

    // The new ribbon, framed on the fighter's info page, until the player
    // closes the message. The window opens and closes as for the player:
    // pages the player holds an item on the mouse in stay open.
    OpenInfoWindow(g);
    g.view->InfoAwardFrame(k);
    g.view->MessageBox("");
    g.view->InfoAwardFrame(-1);
    CloseInfoWindow(g);
}

std::string AwardOrdinal(const Game& g, int16_t k) {
    const int n = g.Units[g.CurUnit].AwardCount[k];
    if (n == 2) return "2nd ";
    if (n == 3) return "3rd ";
    if (n >= 4 && n <= 100) return std::to_string(n) + "th ";
    return "";
}

}  // namespace bv
