// A data file that exists but cannot be read stops the game with an error
// naming it and the reason: it is never taken for an empty file, so a
// stash that could not be read is never written back empty.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/record_files.h"
#include "content/shared.h"
#include "tests/core/loader_files.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

struct Loader {
    const char* file;
    std::function<void(Game&)> load;
};

const Loader Loaders[] = {
    {"dat/weapons.dat", [](Game& g) { InitTables(g); }},
    {"dat/countries.dat", [](Game& g) { LoadCountries(g); }},
    {"map/491.map", [](Game& g) { LoadMap(g, "49"); }},
    {"map/492.map", [](Game& g) { LoadMap(g, "49"); }},
    {"map/493.map", [](Game& g) { LoadMap(g, "49"); }},
    {"map/49g.map", [](Game& g) { LoadGroundItems(g, "49", nullptr); }},
    {"dat/save.dat", [](Game& g) { LoadRoster(g); }},
    {"dat/apc.dat", [](Game& g) { LoadApc(g); }},
};

// The shipped content in a folder of its own, the catalogue loaded.
struct ShippedFolder {
    ScratchFolder folder;
    std::unique_ptr<Game> g = makeGame();
    ShippedFolder() {
        for (const char* dir : {"dat", "map"})
            fs::copy(std::string(BV_RUNTIME) + dir, folder.path(dir),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        g->baseDir = folder.base();
        g->BlockLast[BlockStartPoints] = -1;
        InitTables(*g);
    }
};

TEST(DataFileErrors, EveryLoaderNamesTheFileThatCannotBeReadAndWhy) {
    std::vector<testing::UnreadableCase> cases = testing::unreadableCases();
    cases.push_back({"pipe", "is not a plain file"});  // and the start does not hang on it
    for (const Loader& loader : Loaders) {
        for (const testing::UnreadableCase& c : cases) {
            SCOPED_TRACE(std::string(loader.file) + ", " + c.what);
            ShippedFolder shipped;
            const fs::path path = shipped.folder.path(loader.file);
            if (std::string(c.what) == "pipe") {
                fs::remove(path);
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            } else {
                testing::makeUnreadable(c, path);
            }
            try {
                loader.load(*shipped.g);
                ADD_FAILURE() << "no error";
            } catch (const GameError& e) {
                EXPECT_EQ(std::string(e.what()), std::string(loader.file) + " " + c.reason);
            }
            EXPECT_FALSE(shipped.folder.exists("dat/apc.dat.tmp"));
        }
    }
}

TEST(DataFileErrors, OnlyAMissingFileReadsAsNothing) {
    ScratchFolder folder;
    auto g = makeGame();
    g->baseDir = folder.base();
    EXPECT_EQ(ReadDataFile(*g, "dat/apc.dat"), std::nullopt);
    folder.write("dat/apc.dat", "");
    EXPECT_EQ(ReadDataFile(*g, "dat/apc.dat"), std::string());
    // A file where the map folder belongs is no missing file.
    fs::remove_all(folder.path("map"));
    folder.write("map", "x");
    try {
        ReadDataFile(*g, "map/49g.map");
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("map/49g.map cannot be read: ") + std::strerror(ENOTDIR));
    }
}

}  // namespace
}  // namespace bv
