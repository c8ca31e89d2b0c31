// Decoded pictures kept between their uses: a picture file is decoded once
// and read from memory while the file stays as it was. The pictures kept
// take a few megabytes at most; the one used longest ago goes first.
#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace bv {

// At most this many bytes of pictures are kept.
inline constexpr qsizetype KeptPictureBytes = qsizetype(4) << 20;

// The picture kept from the file at path, when one is and the file is still
// the one it came from (the same file, size and time of its last change).
std::optional<QImage> KeptPicture(const std::string& path);

// Keeps picture, decoded from the file at path as it is now, for the next
// reading of that file.
void KeepPicture(const std::string& path, const QImage& picture);

// The bytes of the pictures kept now.
qsizetype KeptBytes();

}  // namespace bv
