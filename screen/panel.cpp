// The fighter panel of the battle window: the drawing half of ShowStatus.
// The rules compute the accuracy figure and hand over to the next fighter;
// this draws what they computed.
#include "screen/panel.h"

#include <algorithm>
#include <cmath>

#include "content/catalogue.h"
#include "content/shared.h"
#include "platform/pictures.h"
#include "screen/field_window.h"

namespace bv {

namespace {

enum BarLine { LineTime = 0, LineEnergy, LineHealth, LineAccuracy };

constexpr int ColumnHeight = 40;  // pixels of a durability of 1000
constexpr int ColumnBottom = 72;  // the column grows up from here
constexpr int ColumnLeft = 777;

// A bar cut from its picture at value pixels, with its figure.
void ShowBar(FieldWindow& w, int line, int value, const char* caption) {
    ImageControl* bar = w.imgBar[line];
    bar->resize(std::max(value, 0), bar->height());
    bar->setToolTip(QString("%1: %2").arg(caption).arg(value));
    BarDigits(w, line, value);
}

void ShowDurability(Game& g, FieldWindow& w) {
    const UnitRec& u = g.unit();
    const int max = WeaponLookup(g, u.Hand.Code).Durability;
    const int cur = std::min<int>(u.Hand.Durability, max);
    const int pct = static_cast<int>(std::floor(cur / 1000.0 * 100));
    const int curCol = static_cast<int>(std::floor(cur / 1000.0 * ColumnHeight));
    const int maxCol = static_cast<int>(std::floor(max / 1000.0 * ColumnHeight));

    // A maximum above 1000 leaves no grey cover at all.
    w.imgBarWcover->setGeometry(w.imgBarWcover->x(), 32, w.imgBarWcover->width(),
                                std::max(ColumnHeight - maxCol, 0));
    w.imgBarWcolor->setPicture(LoadPicture(g.baseDir, "pic/wea_" + DurabilityStep(cur) + ".gif"));
    // The column stays within its frame: nothing above the top, nothing
    // below the bottom for a durability under zero.
    const int height = std::clamp(curCol, 0, ColumnHeight);
    w.imgBarWcolor->setGeometry(ColumnLeft, ColumnBottom - height, w.imgBarWcolor->width(), height);
    w.imgBarWcolor->setVisible(cur != 0);

    w.imgBarWcover->setToolTip(QString("durability max: %1").arg(max));
    w.imgBarWcolor->setToolTip(QString("current durability: %1").arg(cur));
    w.imgBarWunder->setToolTip(QString("%1% of durability").arg(pct));
}

}  // namespace

std::string DurabilityStep(int cur) {
    const int curCol = static_cast<int>(std::floor(cur / 1000.0 * ColumnHeight));
    const int step = static_cast<int>(std::floor(curCol / 10.0)) * 25;
    return std::to_string(std::clamp(step, 0, 75));
}

void BarDigits(FieldWindow& w, int line, int nr) {
    const int first = line * 3 + 4;
    const int rowBase = line * 10;
    const int shown = std::clamp(nr, 0, 999);
    const int hundreds = shown / 100;
    const int rest = shown - 100 * hundreds;
    const int tens = rest / 10;
    const int units = rest - 10 * tens;
    w.imgBar[first]->setPicture(w.picBarDigits.cell(rowBase + hundreds));
    w.imgBar[first + 1]->setPicture(w.picBarDigits.cell(rowBase + tens));
    w.imgBar[first + 2]->setPicture(w.picBarDigits.cell(rowBase + units));
}

void FieldWindow::PanelRefresh(StatusMode mode) {
    const UnitRec& u = g.unit();
    const bool all = mode == StatusMode::Full;
    if (all || mode == StatusMode::Stance) ShowBar(*this, LineAccuracy, u.Accuracy, "accuracy");
    if (all || mode == StatusMode::Time) ShowBar(*this, LineTime, u.Time, "time");
    if (all || mode == StatusMode::Energy) ShowBar(*this, LineEnergy, u.Energy, "energy");
    if (all || mode == StatusMode::Health) {
        ShowBar(*this, LineHealth, u.Health, "health");
        AddToLog("Selected " + u.Name + " [" + StatusName(g, g.CurUnit) + "]", LogLine::Finish);
    }
    if (mode == StatusMode::Durab) ShowDurability(g, *this);
}

}  // namespace bv
