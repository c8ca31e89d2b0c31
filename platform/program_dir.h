// Where the running program lives: dat/ map/ pic/ wav/ are found beside it.
#pragma once

#include <string>

namespace bv {

// The folder of the running executable, with a trailing slash.
std::string programDir();

}  // namespace bv
