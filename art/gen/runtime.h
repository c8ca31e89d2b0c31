// The picture and sound files beside the program: pic/ and wav/.
#pragma once

#include <QString>

namespace bv::art {

// Writes every picture and sound the game can ask for into the program's
// folder. Names that depend on content come from the built content files
// in that folder. A file whose bytes are already right is left untouched.
void WriteRuntime(const QString& folder);

}  // namespace bv::art
