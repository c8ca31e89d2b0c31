// The fighter panel of the battle window: four bars with three-digit
// figures and the hand weapon's durability column, on the bottom panel.
#pragma once

#include <array>
#include <string>

#include "content/game.h"
#include "platform/controls.h"

namespace bv {

class FighterPanel {
public:
    // Bar lines, top to bottom.
    enum BarLine { LineTime = 0, LineEnergy, LineHealth, LineAccuracy };

    // Places the bars' frame, the bars, their digits and the durability
    // column on slate, the bottom panel, in front of what it holds so far.
    explicit FighterPanel(QWidget* slate);

    // Bar line cut from its picture at value pixels, with its figure and a
    // tooltip of caption and value.
    void ShowBar(BarLine line, int value, const char* caption);

    // The durability column of the current fighter's hand weapon.
    void ShowDurability(const Game& g);

private:
    // Shows nr as three digits (leading zeros) in the digit images of bar
    // line. Figures outside 0..999 show as 000 or 999.
    void BarDigits(BarLine line, int nr);

    // imgBar(0..3) the bars; imgBar(4..15) their digits, three a bar.
    std::array<ImageControl*, 16> imgBar{};
    PictureClip picBarDigits;  // four rows of ten digits, a row a bar
    ImageControl* imgBarWunder = nullptr;
    ImageControl* imgBarWcover = nullptr;
    ImageControl* imgBarWcolor = nullptr;
};

// The colour step of the durability column for a current durability of
// cur: 0, 25, 50 or 75 (content/pictures.h names its picture).
int DurabilityStep(int cur);

}  // namespace bv
