// The shipped battle in a program folder of its own: the built dat/ and
// map/ copied, so that the stash the end of a battle writes stays out of
// the build, and the built pictures linked.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "window_fixture.h"

namespace bv::testing {

class ShippedBattle : public WindowTest {
protected:
    ShippedBattle() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "bv-battle-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        const fs::path runtime = BV_RUNTIME;
        fs::copy(runtime / "dat", root / "dat", fs::copy_options::recursive);
        fs::copy(runtime / "map", root / "map", fs::copy_options::recursive);
        fs::create_directory_symlink(runtime / "pic", root / "pic");
        g->baseDir = root.string() + "/";
        window.onQuit = [] {};
    }
    ~ShippedBattle() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

}  // namespace bv::testing
