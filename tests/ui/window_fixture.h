// A battle window on a fresh game, attached as the game's view, not loaded
// (no content is read until a test asks for it).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/game.h"
#include "screen/field_window.h"

namespace bv::testing {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        g->pace = 0;
        g->view = &window;
        for (int16_t& last : g->BlockLast) last = -1;
        for (long y = 0; y < CellGrid::Rows; ++y)
            for (long x = 0; x < CellGrid::Columns; ++x) g->Cells(x, y).Occupant = -1;
    }

    std::unique_ptr<Game> g = makeGame();
    FieldWindow window{*g};
};

}  // namespace bv::testing
