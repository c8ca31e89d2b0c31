// BMP files with a palette: one byte a pixel, run-length coded (RLE8)
// where that is smaller, every colour kept exactly.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace bv::art {

// The bytes of a BMP file of the picture (alpha is dropped), or nothing
// when it has more than 256 colours. The palette lists the colours in
// ascending order, so the same picture always gives the same bytes.
std::optional<QByteArray> PaletteBmp(const QImage& image);

}  // namespace bv::art
