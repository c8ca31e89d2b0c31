// A battle window on a fresh game, attached as the game's view, not loaded
// (no content is read until a test asks for it).
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/game.h"
#include "screen/field_window.h"
#include "ui_pace.h"

namespace bv::testing {

// The control of window named name, as the window names its controls:
// "cmbLog", or a repeated control's name as Indexed builds it
// ("imgBar(3)"). A name the window has no control of that kind for fails
// the test.
template <typename Control>
Control& ControlNamed(const QObject& window, const std::string& name) {
    auto* control = window.findChild<Control*>(QString::fromStdString(name));
    if (control == nullptr) throw std::logic_error("the window has no control " + name);
    return *control;
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        PlayAtYieldingPace(*g);
        g->view = &window;
        for (int16_t& last : g->BlockLast) last = -1;
        for (long y = 0; y < CellGrid::Rows; ++y)
            for (long x = 0; x < CellGrid::Columns; ++x) g->Cells(x, y).Occupant = -1;
    }

    std::unique_ptr<Game> g = makeGame();
    FieldWindow window{*g};
};

}  // namespace bv::testing
