// The program's start: builds the application, opens the battle window
// and turns a fatal content error into a message box and a non-zero exit.
#pragma once

namespace bv {

int runBrakvane(int argc, char** argv);

}  // namespace bv
