// Loading the battle window: the first battle on the shipped content.
#include <QComboBox>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "content/catalogue.h"
#include "content/shared.h"
#include "platform/pictures.h"
#include "platform/raster.h"
#include "tests/scratch_folder.h"
#include "window_fixture.h"

namespace bv::testing {
namespace {

namespace fs = std::filesystem;

// A program folder with the built dat/ and map/ and plain pictures for
// every name a new game shows.
class StartTest : public WindowTest {
protected:
    StartTest() { g->baseDir = folder.base(); }

    bool CopyRuntime() {
        const fs::path runtime = BV_RUNTIME;
        if (!fs::exists(runtime / "dat" / "weapons.dat") ||
            !fs::exists(runtime / "map" / "491.map"))
            return false;
        fs::copy(runtime / "dat", root / "dat", fs::copy_options::recursive);
        fs::copy(runtime / "map", root / "map", fs::copy_options::recursive);
        if (!fs::exists(runtime / "pic"))
            WriteStandInPictures();
        else
            fs::copy(runtime / "pic", root / "pic", fs::copy_options::recursive);
        return true;
    }

    void WriteStandInPictures() {
        fs::create_directories(root / "pic" / "flags");
        fs::create_directories(root / "pic" / "counter");
        const auto save = [&](const fs::path& rel, int w, int h) {
            MakeSurface(w, h, Rgb(90, 90, 90))
                .save(QString::fromStdString((root / rel).string()), "BMP");
        };
        save("pic/weapon.gif", 117, 42);
        for (int i = 0; i <= 4; ++i) {
            save("pic/stance" + std::to_string(i) + "on.gif", 32, 25);
            save("pic/stance" + std::to_string(i) + "off.gif", 32, 25);
        }
        std::ifstream countries(root / "dat" / "countries.dat");
        for (std::string line; std::getline(countries, line);)
            if (line.size() > 2 && line[2] == '|')
                save("pic/flags/" + line.substr(0, 2) + ".gif", 18, 12);
        for (int n = 1; n <= 60; ++n) save("pic/counter/" + TwoDigits(n) + ".bmp", 25, 19);
        for (const char* step : {"0", "25", "50", "75"})
            save(std::string("pic/wea_") + step + ".gif", 3, 40);
        // The weapon bar's picture of every catalogue item, for each size
        // of magazine its supply comes in.
        fs::create_directories(root / "pic" / "inv");
        auto scratch = makeGame();
        scratch->baseDir = g->baseDir;
        InitTables(*scratch);
        for (const WeaponRec& w : scratch->Weapons) {
            std::vector<std::string> suffixes{""};
            if (ComesInSizes(w.Class)) {
                suffixes = {"0"};
                for (int16_t size : SupplyLookup(*scratch, w.Supply).Sizes)
                    suffixes.push_back(std::to_string(size));
            }
            if (w.Code == "40gren") suffixes = {"he"};
            for (const std::string& suffix : suffixes)
                save("pic/inv/" + w.Code + suffix + ".gif", 1, 1);
        }
    }

    ScratchFolder folder;
    const fs::path root = folder.root();
};

TEST_F(StartTest, LoadingSetsUpTheFirstBattle) {
    if (!CopyRuntime()) GTEST_SKIP() << "runtime content not built yet";
    LoadBattleWindow(*g);
    EXPECT_TRUE(window.isVisible());
    const QComboBox& log = ControlNamed<QComboBox>(window, "cmbLog");
    ASSERT_GT(log.count(), 0);
    EXPECT_EQ(log.itemText(0), "New Game");
    EXPECT_EQ(window.Sound().NextSlot(), 1);
    // The sound device opens once the battle is set up, not during the
    // start, and rests until the first sound.
    EXPECT_FALSE(window.Sound().HasDevice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Sound().HasDevice(); }, 5000));
    EXPECT_TRUE(window.Sound().Paused());
    EXPECT_EQ(g->Money, 148000);
    EXPECT_EQ(g->CatalogIndex, 1);
    EXPECT_EQ(g->view, &window);
    // The stop-for-fire button shows its "off" picture from the start.
    EXPECT_EQ(ControlNamed<ImageControl>(window, "imgStop").picture(),
              LoadPicture(g->baseDir, "pic/stance4off.gif"));
    EXPECT_EQ(ControlNamed<PictureBox>(window, "picAreaMap").size(), QSize(152, 92));
    // The field is painted: no cell keeps the bare back colour.
    const QImage& field = ControlNamed<PictureBox>(window, "area").surface();
    EXPECT_NE(PixelAt(field, 10, 10), Rgb(0, 84, 0));
    EXPECT_NE(PixelAt(field, 1510, 910), Rgb(0, 84, 0));
    window.hide();
}

TEST_F(StartTest, AMissingCatalogueStopsTheStartNamingTheFile) {
    try {
        LoadBattleWindow(*g);
        FAIL() << "expected a GameError";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("dat/weapons.dat"), std::string::npos) << e.what();
    }
    window.hide();
}

}  // namespace
}  // namespace bv::testing
