// The window sheets are embedded in the program. Call initResources() once
// before the first window loads a sheet by its name in art/sheet_names.h.
#pragma once

namespace bv::art {

void initResources();

}  // namespace bv::art
