// The start-up path of the battle window with every wait at zero: tables,
// catalogue, countries, reading the map, painting all 3496 cells and
// building the small map.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/shared.h"
#include "screen/field_window.h"

namespace bv {
namespace {

bool HaveRuntime() {
    return std::filesystem::exists(BV_RUNTIME "dat/weapons.dat") &&
           std::filesystem::exists(BV_RUNTIME "map/491.map");
}

struct Field {
    std::unique_ptr<Game> g = makeGame();
    FieldWindow window{*g};
    Field() {
        g->pace = 0;
        g->baseDir = BV_RUNTIME;
        g->view = &window;
        for (int16_t& last : g->BlockLast) last = -1;
    }
};

void BM_StartUp(benchmark::State& state) {
    if (!HaveRuntime()) return state.SkipWithError("runtime content not built");
    Field f;
    for (auto _ : state) {
        InitTables(*f.g);
        LoadCountries(*f.g);
        f.g->BlockLast[BlockStartPoints] = -1;
        LoadMap(*f.g, "49");
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// The painting pass alone: every cell through PaintCell, then the small map.
void BM_PaintingPass(benchmark::State& state) {
    if (!HaveRuntime()) return state.SkipWithError("runtime content not built");
    Field f;
    InitTables(*f.g);
    LoadMap(*f.g, "49");
    for (auto _ : state) {
        f.window.SetMapBuilding(true);
        for (int y = 0; y < MapHeight; ++y)
            for (int x = 0; x < MapWidth; ++x) f.window.PaintCell(x, y);
        f.window.SetMapBuilding(false);
        f.window.AreaMapRefresh();
    }
}
BENCHMARK(BM_PaintingPass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bv

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS")) qputenv("ALSOFT_DRIVERS", "null");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
