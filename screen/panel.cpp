// The fighter panel of the battle window: the drawing half of ShowStatus.
// The rules compute the accuracy figure, log the selection line and hand
// over to the next fighter; this draws what they computed.
#include "screen/panel.h"

#include <algorithm>
#include <cmath>

#include "art/sheet_names.h"
#include "content/catalogue.h"
#include "content/pictures.h"
#include "content/shared.h"
#include "drawing/depot.h"
#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

namespace {

// A durability d fills floor(d / 1000 * 40) pixels of the column: 500 gives 20, 1000 the full 40,
// and the grey cover uses the same scale for the maximum.
constexpr int ColumnHeight = 40;  // pixels of a durability of 1000
// The top 32 of the cover and colour pictures plus ColumnHeight, so a full column reaches from
// here up to y 32.
constexpr int ColumnBottom = 72;  // the column grows up from here
// ShowDurability moves the colour column to this x on every call.
constexpr int ColumnLeft = 777;

}  // namespace

// The bars lie in front of their frame.
FighterPanel::FighterPanel(QWidget* slate) {
    auto* imgBars = new ImageControl(slate, "imgBars");
    imgBars->setPicture(WindowArt(art::BarsFrame, 210, 31));
    imgBars->move(423, 75);
    // Entries 0..3 are the four bar lines, 8 pixels apart, indexed by BarLine; ShowBar later sets
    // each bar's width to its value in pixels.
    for (int k = 0; k < 4; ++k) {
        imgBar[k] = new ImageControl(slate, Indexed("imgBar", k).c_str());
        imgBar[k]->setPicture(WindowArt(art::Bar[k], 135, 3));
        imgBar[k]->move(472, 77 + 8 * k);
    }
    for (int k = 0; k < 4; ++k) {
        for (int d = 0; d < 3; ++d) {
            const int i = 4 + 3 * k + d;
            imgBar[i] = new ImageControl(slate, Indexed("imgBar", i).c_str());
            Place(imgBar[i], 614 + 5 * d, 76 + 8 * k, 5, 6);
        }
    }
    // BarDigits takes cell line * 10 + digit from this clip, ten digit cells for each of the four
    // lines.
    picBarDigits = PictureClip(WindowArt(art::Digits, 50, 24), 4, 10);

    imgBarWunder = new ImageControl(slate, "imgBarWunder");
    imgBarWunder->setPicture(WindowArt(art::DurabilityUnder, 5, 42));
    imgBarWunder->move(776, 31);
    imgBarWcover = new ImageControl(slate, "imgBarWcover");
    imgBarWcover->setPicture(WindowArt(art::DurabilityCover, 3, 40));
    imgBarWcover->move(777, 32);
    imgBarWcolor = Place(new ImageControl(slate, "imgBarWcolor"), 780, 32, 3, 40);
}

// A negative value gives a zero-width bar, while the tooltip keeps the raw number and the digits
// show 000.
void FighterPanel::ShowBar(BarLine line, int value, const char* caption) {
    ImageControl* bar = imgBar[line];
    bar->resize(std::max(value, 0), bar->height());
    bar->setToolTip(QString("%1: %2").arg(caption).arg(value));
    BarDigits(line, value);
}

void FighterPanel::BarDigits(BarLine line, int nr) {
    const int first = line * 3 + 4;
    const int rowBase = line * 10;
    // Only three digits fit: 347 splits into hundreds 3, rest 47, tens 4, units 7; 1200 shows as
    // 999 and -5 as 000.
    const int shown = std::clamp(nr, 0, 999);
    const int hundreds = shown / 100;
    const int rest = shown - 100 * hundreds;
    const int tens = rest / 10;
    const int units = rest - 10 * tens;
    imgBar[first]->setPicture(picBarDigits.cell(rowBase + hundreds));
    imgBar[first + 1]->setPicture(picBarDigits.cell(rowBase + tens));
    imgBar[first + 2]->setPicture(picBarDigits.cell(rowBase + units));
}

void FighterPanel::ShowDurability(const Game& g) {
    const UnitRec& u = g.unit();
    // cur is capped at the weapon's maximum, but the percentage and both column heights are
    // measured against 1000, not against that maximum: cur 600 shows 60% and 24 pixels even when
    // max is 600.
    const int max = WeaponLookup(g, u.Hand.Code).Durability;
    const int cur = std::min<int>(u.Hand.Durability, max);
    const int pct = static_cast<int>(std::floor(cur / 1000.0 * 100));
    const int curCol = static_cast<int>(std::floor(cur / 1000.0 * ColumnHeight));
    const int maxCol = static_cast<int>(std::floor(max / 1000.0 * ColumnHeight));

    // A maximum above 1000 leaves no grey cover at all.
    imgBarWcover->setGeometry(imgBarWcover->x(), 32, imgBarWcover->width(),
                              std::max(ColumnHeight - maxCol, 0));
    imgBarWcolor->setPicture(LoadPicture(g.baseDir, DurabilityPicture(DurabilityStep(cur))));
    // The column stays within its frame: nothing above the top, nothing
    // below the bottom for a durability under zero.
    const int height = std::clamp(curCol, 0, ColumnHeight);
    // The column is anchored at the bottom: a height of 24 puts its top at 72 - 24 = 48.
    imgBarWcolor->setGeometry(ColumnLeft, ColumnBottom - height, imgBarWcolor->width(), height);
    imgBarWcolor->setVisible(cur != 0);

    imgBarWcover->setToolTip(QString("durability max: %1").arg(max));
    imgBarWcolor->setToolTip(QString("current durability: %1").arg(cur));
    imgBarWunder->setToolTip(QString("%1% of durability").arg(pct));
}

// Worked through: cur 600 gives a 24-pixel column, floor(2.4) = 2, so 2 * DurabilityStepSize, kept
// between 0 and LastDurabilityStep; a negative cur gives step 0.
int DurabilityStep(int cur) {
    const int curCol = static_cast<int>(std::floor(cur / 1000.0 * ColumnHeight));
    const int step = static_cast<int>(std::floor(curCol / 10.0)) * DurabilityStepSize;
    return std::clamp(step, 0, LastDurabilityStep);
}

// Full redraws all four bars but never the durability column, which only Durab draws; each other
// mode redraws just its one bar, and Stance redraws the accuracy bar.
void FieldWindow::PanelRefresh(StatusMode mode) {
    const UnitRec& u = g.unit();
    const bool all = mode == StatusMode::Full;
    FighterPanel& panel = *panel_;
    if (all || mode == StatusMode::Stance)
        panel.ShowBar(FighterPanel::LineAccuracy, u.Accuracy, "accuracy");
    if (all || mode == StatusMode::Time) panel.ShowBar(FighterPanel::LineTime, u.Time, "time");
    if (all || mode == StatusMode::Energy)
        panel.ShowBar(FighterPanel::LineEnergy, u.Energy, "energy");
    if (all || mode == StatusMode::Health)
        panel.ShowBar(FighterPanel::LineHealth, u.Health, "health");
    if (mode == StatusMode::Durab) panel.ShowDurability(g);
}

}  // namespace bv
