// One libFuzzer target per data file the game reads: the input takes the
// place of that file in a program folder that holds the shipped content,
// and the file's loader reads it (a picture, the start's check of it). A
// GameError is the loader's proper answer to a broken file; any other
// exception, a crash or a sanitizer report is a fault. The stored squad
// goes on into the start of a battle, up to the first fighter selected, so
// that every value its loader takes meets the rules' sums. BV_FUZZ_FILE
// names the file this target feeds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "content/catalogue.h"
#include "content/facing_table.h"
#include "content/game.h"
#include "content/map_files.h"
#include "content/picture_files.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "rules/new_game.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct Loader {
    const char* file;
    std::function<void(Game&)> load;
};

// A new game on the folder's content, as the battle window's loading
// starts it (the window itself is left out: nothing is drawn).
void startBattle(Game& g) {
    g.GameOver = false;
    g.rng.seed(1);  // the same input, the same battle
    NewGame(g);
    AwardsPreset(g);
}

void loadCatalogue(Game& g) {
    InitTables(g);
    CheckCatalogueCountries(g);
    // What the game asks of a catalogue once it is read.
    for (size_t i = 0; i < g.Weapons.size(); ++i) {
        ItemRec item;
        ItemFromWeapon(g, item, static_cast<int16_t>(i));
        ItemCategory(g, g.Weapons[i].Code);
    }
}

void loadCountries(Game& g) {
    LoadCountries(g);
    CountryName(g, "us");
    CountryName(g, "");
    CheckCatalogueCountries(g);
}

void loadMap(Game& g) {
    g.BlockLast[BlockStartPoints] = -1;  // as a new game leaves it
    LoadMap(g, "49");
}

void loadFacings(Game& g) {
    LoadFacingTable(g);
    for (int facing = 0; facing < 8; ++facing) FacingName(g, facing);
}

const Loader Loaders[] = {
    {"dat/weapons.dat", loadCatalogue},
    {"dat/countries.dat", loadCountries},
    {"map/491.map", loadMap},
    {"map/492.map", loadMap},
    {"map/493.map", loadMap},
    {"map/49g.map", [](Game& g) { LoadGroundItems(g, "49", [](int, int) {}); }},
    // A squad the loader refuses stops there, before the battle reads the rest.
    {"dat/save.dat",
     [](Game& g) {
         LoadRoster(g);
         startBattle(g);
     }},
    {"dat/apc.dat", [](Game& g) { LoadApc(g); }},
    {"dat/ori.dat", loadFacings},
    // The start's check of a picture, on the bytes of a GIF, of a BMP and
    // of a JPEG under a portrait's name.
    {"pic/weapon.gif", [](Game& g) { PictureFileFault(g.baseDir, "pic/weapon.gif"); }},
    {"pic/awards/0001.bmp", [](Game& g) { PictureFileFault(g.baseDir, "pic/awards/0001.bmp"); }},
    {"pic/faces/sqf01.jpg", [](Game& g) { PictureFileFault(g.baseDir, "pic/faces/sqf01.jpg"); }},
};

const Loader& thisLoader() {
    for (const Loader& l : Loaders)
        if (std::string(l.file) == BV_FUZZ_FILE) return l;
    std::abort();
}

// A program folder with the shipped dat/ and map/, removed at exit.
fs::path programFolder;

void removeProgramFolder() {
    std::error_code ignored;
    fs::remove_all(programFolder, ignored);
}

// The game every input is read into, with the shipped catalogue: made once,
// for it is large.
Game& fuzzGame() {
    static std::unique_ptr<Game> game = [] {
        std::string pattern = (fs::temp_directory_path() / "brakvane-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        programFolder = pattern;
        std::atexit(removeProgramFolder);
        for (const char* dir : {"dat", "map"})
            fs::copy(fs::path(BV_RUNTIME) / dir, programFolder / dir, fs::copy_options::recursive);
        fs::create_directories((programFolder / thisLoader().file).parent_path());
        auto g = makeGame();
        g->baseDir = programFolder.string() + "/";
        g->pace = 0;
        InitTables(*g);
        LoadCountries(*g);
        return g;
    }();
    return *game;
}

}  // namespace
}  // namespace bv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bv;
    Game& g = fuzzGame();
    const Loader& loader = thisLoader();
    {
        std::ofstream out(g.path(loader.file), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        loader.load(g);
    } catch (const GameError&) {
        // A broken file, told to the player as such.
    }
    return 0;
}
