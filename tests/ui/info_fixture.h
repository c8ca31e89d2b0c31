// A game on the shipped content with a small squad on an open field, and
// the personal info window opened on it through the real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "content/game.h"
#include "content/shared.h"
#include "info/info_window.h"

namespace bv::testing {

// Records the sounds and log lines the window causes; draws nothing.
class RecordingView : public FieldView {
public:
    void PlaySound(const std::string& name, int column) override {
        sounds.push_back(name + "@" + std::to_string(column));
    }
    void AddToLog(const std::string& text, int) override { log.push_back(text); }
    std::vector<std::string> sounds;
    std::vector<std::string> log;
};

class InfoTest : public ::testing::Test {
protected:
    InfoTest() {
        g->baseDir = BV_RUNTIME;
        g->pace = 0;
        g->view = &view;
        for (int16_t& last : g->BlockLast) last = -1;
        for (long y = 0; y < CellGrid::Rows; ++y)
            for (long x = 0; x < CellGrid::Columns; ++x) g->Cells(x, y).Occupant = -1;
        InitTables(*g);
        LoadCountries(*g);
        g->CatalogIndex = 1;
        g->CurTeam = 0;
    }

    ~InfoTest() override {
        delete OpenedInfoWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fighter of the player's team on cell (x, y), facing east.
    UnitRec& AddFighter(int16_t unit, uint8_t x, uint8_t y, const std::string& name) {
        UnitRec& u = g->Units[unit];
        u.Name = name;
        u.Rank = 0;
        u.Country = "us";
        u.FacePrefix = "sq";
        u.FaceLetter = "f";
        u.FaceNumber = 1;
        u.FaceFormat = "g";
        u.Side = 0;
        u.Status = StatusActive;
        u.Health = 80;
        u.Time = 60;
        u.CellX = x;
        u.CellY = y;
        u.Facing = 0;
        g->Cells(x, y).Occupant = unit;
        const int16_t team = static_cast<int16_t>(unit / 20);
        g->BlockLast[team] = std::max<int16_t>(g->BlockLast[team], static_cast<int16_t>(unit % 20));
        return u;
    }

    // A new full item of the catalogue entry code.
    ItemRec Item(const std::string& code) const {
        ItemRec item;
        const int16_t index = WeaponIndex(*g, code);
        EXPECT_GT(index, 0) << code;
        ItemFromWeapon(*g, item, index);
        return item;
    }
    ItemRec Item(const std::string& code, int capacity, int rounds) const {
        ItemRec item = Item(code);
        item.Capacity = static_cast<uint8_t>(capacity);
        item.Rounds = static_cast<uint8_t>(rounds);
        return item;
    }

    InfoWindow& Open() {
        OpenInfoWindow(*g);
        InfoWindow* w = OpenedInfoWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    ItemRec& Slot(int slot) { return g->unit().Inventory[slot]; }

    // A left (1) or right (2) click in the middle of a slot picture.
    void Click(InfoWindow& w, int slot, int button = 1) {
        const QRect r = w.imgInv[slot]->geometry();
        w.Form_MouseDown(button, 0, static_cast<float>(r.center().x()), static_cast<float>(r.center().y()));
    }
    // A click where no slot lies.
    void ClickBeside(InfoWindow& w) { w.Form_MouseDown(1, 0, 600.f, 600.f); }

    std::unique_ptr<Game> g = makeGame();
    RecordingView view;
};

}  // namespace bv::testing
