#include "art/gen/content_names.h"

namespace bv::art {

ContentNames DeriveContentNames(const QString&) {
    // Until the loaders land: the names every game needs whatever its content.
    ContentNames names;
    names.flags.push_back("void");
    return names;
}

}  // namespace bv::art
