// The shipped battle in a program folder of its own: the built dat/ and
// map/ copied, so that the stash the end of a battle writes stays out of
// the build, and the built pictures linked.
#pragma once

#include <filesystem>
#include <string>

#include "tests/scratch_folder.h"
#include "window_fixture.h"

namespace bv::testing {

class ShippedBattle : public WindowTest {
protected:
    ShippedBattle() {
        namespace fs = std::filesystem;
        const fs::path runtime = BV_RUNTIME;
        fs::copy(runtime / "dat", root / "dat", fs::copy_options::recursive);
        fs::copy(runtime / "map", root / "map", fs::copy_options::recursive);
        fs::create_directory_symlink(runtime / "pic", root / "pic");
        g->baseDir = folder.base();
        window.onQuit = [] {};
    }

    ScratchFolder folder;
    const std::filesystem::path root = folder.root();
};

}  // namespace bv::testing
