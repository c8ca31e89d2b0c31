// The contact sheet: all the art on one picture, for the README.
#pragma once

#include <QString>

namespace bv::art {

// Reads the sheets from `sheets` and the pictures from the program's
// folder `runtime`; writes one PNG to `out`.
void WriteContactSheet(const QString& sheets, const QString& runtime, const QString& out);

// The README's copy of the contact sheet `full`: 256 colours, as large
// as stays under 1 MB, written as PNG to `out`.
void WriteContactPreview(const QString& full, const QString& out);

}  // namespace bv::art
