// The battle window for the combat tests: records like RecordingView and
// also keeps the pixels of the battlefield picture and the animations.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/trace.h"
#include "rules_fixture.h"

namespace bv::test {

class CombatView : public RecordingView {
public:
    static constexpr int32_t Ground = 0x336633;

    std::map<std::pair<int, int>, int32_t> pixels;  // only those drawn on
    int pixelSets = 0;
    std::vector<std::pair<int, int>> trailDrawn;  // every pixel set to the trail colour
    std::vector<std::pair<int, int>> blowups;
    std::vector<std::pair<int, int>> targets;

    int32_t AreaPixel(int x, int y) override {
        if (x < 0 || y < 0 || x >= MapWidth * CellSize || y >= MapHeight * CellSize) return -1;
        auto it = pixels.find({x, y});
        return it == pixels.end() ? Ground : it->second;
    }
    void AreaSetPixel(int x, int y, int32_t rgb) override {
        ++pixelSets;
        if (rgb == TrailColour) trailDrawn.emplace_back(x, y);
        if (AreaPixel(x, y) != -1) pixels[{x, y}] = rgb;
    }
    void ShowBlowup(int, int x, int y) override { blowups.emplace_back(x, y); }
    void ShowTarget(int, int x, int y) override { targets.emplace_back(x, y); }

    // Whose panel, weapon bar and fire-mode list each call drew, in order,
    // as the window draws them: the current fighter's ("panel Rhys", "hand
    // Dana"); and whom a selection centred the view on ("centre Rhys").
    const Game* game = nullptr;
    std::vector<std::string> shown;
    void PanelRefresh(StatusMode mode) override {
        RecordingView::PanelRefresh(mode);
        noteShown("panel");
    }
    void ShowInvSlot(int slot) override {
        RecordingView::ShowInvSlot(slot);
        noteShown("hand");
    }
    void ShowWeaponBarRounds(int rounds) override {
        RecordingView::ShowWeaponBarRounds(rounds);
        noteShown("hand");
    }
    void ShowHandFlag(const std::string& country, const std::string& name) override {
        RecordingView::ShowHandFlag(country, name);
        noteShown("hand");
    }
    void ShowModeList(const std::vector<std::string>& entries, int selected) override {
        RecordingView::ShowModeList(entries, selected);
        noteShown("hand");
    }
    void ShowModeSelected(int index) override {
        RecordingView::ShowModeSelected(index);
        noteShown("hand");
    }
    void CenterOnUnit(int unit) override {
        RecordingView::CenterOnUnit(unit);
        if (game != nullptr) shown.push_back("centre " + game->Units[unit].Name);
    }

private:
    void noteShown(const std::string& what) {
        if (game != nullptr) shown.push_back(what + " " + game->unit().Name);
    }
};

// A Battle whose window is a CombatView.
struct CombatBattle : Battle {
    CombatView cv;
    CombatBattle() {
        g.view = &cv;
        cv.game = &g;
    }
    // A catalogue entry loaded round by round, with the given values.
    WeaponRec& weapon(const std::string& code, int16_t power, int16_t timeCost) {
        WeaponRec w;
        w.Code = code;
        w.Class = ItemClass::RoundByRound;
        w.Sound = code;
        w.Power = power;
        w.Accuracy = 100;
        w.Range = 60;
        w.TimeCost = timeCost;
        w.Durability = 500;
        w.Country = "void";
        g.Weapons.push_back(w);
        return g.Weapons.back();
    }
    // Puts item `code` with `rounds` in the current fighter's hand and
    // selects mode `mode` of its list.
    void arm(const std::string& code, int rounds, int mode = 0, int rounds2 = 0);
    // Makes (x, y) a target board: every projectile entering it shows.
    void board(int x, int y) {
        g.Cells(x, y).Kind = 10;
        g.Cells(x, y).Tile = 10;
    }
};

}  // namespace bv::test
