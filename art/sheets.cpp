#include "art/sheets.h"

#include <QtCore/qglobal.h>

// The resource initialiser lives in the global namespace.
static void InitSheets() { Q_INIT_RESOURCE(sheets); }

namespace bv::art {

void initResources() {
    static bool done = false;
    if (!done) InitSheets();
    done = true;
}

}  // namespace bv::art
