// The fighter's page of the info window: portrait, rank, name, flag, the
// fourteen attributes with their value bars, the award ribbons, the hand
// item's flag and the more-info text.
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/pictures.h"
#include "content/shared.h"
#include "drawing/font.h"
#include "info/info_window.h"
#include "platform/pictures.h"
#include "platform/raster.h"

namespace bv {

namespace {

void ShowFile(const Game& g, ImageControl& control, const std::string& relative) {
    control.setPicture(LoadPicture(g.baseDir, relative));
}

struct AttributeLine {
    const char* label;
    uint8_t UnitRec::*field;
};

const AttributeLine Attributes[14] = {
    {"VITALITY:    ", &UnitRec::Vitality},     {"STRENGTH:    ", &UnitRec::Strength},
    {"AGILITY:     ", &UnitRec::Agility},      {"PERCEPTION:  ", &UnitRec::Perception},
    {"INTELLIGENCE:", &UnitRec::Intelligence}, {"MOOD:        ", &UnitRec::Mood},
    {"MARKSMANSHIP:", &UnitRec::Marksmanship}, {"STEALTH:     ", &UnitRec::Stealth},
    {"MELEE:       ", &UnitRec::Melee},        {"SIDEARMS:    ", &UnitRec::Sidearms},
    {"SMGS:        ", &UnitRec::Smgs},         {"RIFLES:      ", &UnitRec::Rifles},
    {"MACHINEGUNS: ", &UnitRec::MachineGuns},  {"EXPLOSIVES:  ", &UnitRec::Explosives},
};

// Where the frame waits, hidden, between citations.
const QPoint AwardFrameParking(530, 20);

// What the page draws on the window's picture: the rank and name line, and
// the attribute lines with their bars, from the left cap at x 440 to the
// shadow of the values' last digits at x 616, from the first line's text
// at y 125 to the last bar's rim at y 401.
const QRect NameLine(240, 85, 520, 10);
const QRect AttributeLines(440, 125, 177, 277);

}  // namespace

std::string MoreInfoText(const Game& g, int16_t unit) {
    const UnitRec& u = g.Units[unit];
    std::string text = "name: " + u.Name + "\r";
    static const char* sides[3] = {"fighters", "enemies", "civilians"};
    if (u.Side >= SidePlayer && u.Side <= SideCivilians)
        text += std::string("team: ") + sides[u.Side] + "\r";
    text += "health: " + std::to_string(u.Health) + "\r";
    text += "time: " + std::to_string(u.Time) + "\r";
    text += "x: " + std::to_string(u.CellX) + "\r";
    text += "y: " + std::to_string(u.CellY) + "\r";
    text += "ori: " + FacingName(g, u.Facing) + "\r";
    text += "weapon: " + u.Hand.Code + "\r";
    text += "weapon power: " + std::to_string(u.Hand.Power) + "\r";
    text += "weapon accur: " + std::to_string(u.Hand.Accuracy) + "\r";
    return text;
}

void InfoWindow::ShowPersonal() {
    const UnitRec& u = Shown();
    const std::string face = FacePicture(u);
    if (face.empty())
        imgFace->clearPicture();  // no portrait for a format we do not know
    else
        ShowFile(g, *imgFace, face);

    // The last opening's page goes first.
    if (pageDrawn_)
        for (const QRect& r : {NameLine, AttributeLines})
            BitBlt(surface_, r.x(), r.y(), r.width(), r.height(), background_, r.x(), r.y(),
                   Rop::SrcCopy);
    pageDrawn_ = true;

    const RankRec& rank = g.Ranks[u.Rank];
    PrintText(pen_, rank.Abbr + "  ", 1, surface_, 240, 80);
    ShowFile(g, *imgChevron, ChevronPicture(rank));
    imgChevron->setToolTip(QString::fromStdString(rank.Title));
    PrintText(pen_, u.Name.substr(0, 26) + "\r\r\r", 1, surface_, -1, -1);

    ShowFile(g, *imgManFlag, FlagPicture(u.Country.str()));
    imgManFlag->setToolTip(QString::fromStdString(CountryName(g, u.Country.str())));

    for (int k = 0; k < 14; ++k) {
        const uint8_t value = u.*Attributes[k].field;
        const std::string line = std::string(Attributes[k].label) + PadNumber(value) + "\r\r";
        if (k == 0)
            PrintText(pen_, line, 1, surface_, 440, 120);
        else
            PrintText(pen_, line, 1, surface_, -1, -1);
        ValueBarDraw(value, static_cast<int16_t>(135 + 20 * k));
    }
    update();
}

// A bar value * 1.5 + 10 pixels long in 63 slices, pale yellow at the
// right fading to near black at the left, with a dark rim and end caps.
// A slice edge falls on the nearest whole pixel. The bar stays under its
// line's text: a value over 100 fills that column (the printed number
// tells the value), never running into the ground page beside it.
void InfoWindow::ValueBarDraw(int16_t value, int16_t y) {
    constexpr int FullBarValue = 100;
    const int x0 = pen_.TextX + 1;
    const double w = RoundHalfEven(std::min<int>(value, FullBarValue) * 1.5 + 10);
    const double step = w / 63;
    int r = 255, gr = 255, b = 100;
    auto rim = [&] { return Rgb((255 - r) / 2, (255 - gr) / 2, b / 2); };
    auto edge = [&](double at) { return x0 + static_cast<int>(RoundHalfEven(at)); };

    FillBox(surface_, x0 + static_cast<int>(w) + 1, y - 1, x0 + static_cast<int>(w) + 1, y + 6,
            rim());
    double left = w - step, right = w;
    for (int i = 0; i < 63; ++i) {
        FillBox(surface_, edge(left), y - 1, edge(right), y + 6, rim());
        FillBox(surface_, edge(left), y, edge(right), y + 5, Rgb(r, gr, b));
        r = std::max(0, r - 4);
        gr = std::max(0, gr - 4);
        b = std::max(0, b - 4);
        left -= step;
        right = left + step;
    }
    FillBox(surface_, x0 - 1, y - 1, x0 - 1, y + 6, rim());
}

void InfoWindow::ShowAwards() {
    const UnitRec& u = Shown();
    for (int i = 0; i < static_cast<int>(imgAward.size()); ++i) {
        const int16_t count = u.AwardCount[i];
        if (count > 0) ShowFile(g, *imgAward[i], AwardPicture(i, count));
    }
}

void InfoWindow::imgAward_MouseMove(int index) {
    std::string tip = g.Awards[index].Title;
    const int16_t count = Shown().AwardCount[index];
    if (count > 1) tip += ": " + std::to_string(count);
    imgAward[index]->setToolTip(QString::fromStdString(tip));
}

void InfoWindow::FrameAward(int award) {
    if (award < 0 || award >= static_cast<int>(imgAward.size())) {
        imgAwardBorder->hide();
        imgAwardBorder->move(AwardFrameParking);
        return;
    }
    imgAwardBorder->move(imgAward[static_cast<size_t>(award)]->pos());
    imgAwardBorder->show();
    imgAwardBorder->raise();
}

void InfoWindow::ShowHandFlag() {
    const int16_t idx = WeaponIndex(g, Shown().Inventory[SlotHand].Code);
    const WeaponRec entry = static_cast<size_t>(idx) < g.Weapons.size()
                                ? g.Weapons[static_cast<size_t>(idx)]
                                : WeaponRec{};
    ShowFile(g, *imgFlag, FlagPicture(entry.Country));
    imgFlag->setToolTip(
        QString::fromStdString(entry.Model + " [" + CountryName(g, entry.Country) + "]"));
}

}  // namespace bv
