// Whether a picture file holds a whole picture: a GIF, BMP or JPEG read by
// its structure to its end, without decoding a pixel. The start checks
// every picture the windows can come to show this way, at little cost; a
// picture that passes and still cannot be decoded stops the game where it
// is shown.
#pragma once

#include <string>
#include <string_view>

namespace bv {

// Empty when bytes hold a whole GIF, BMP or JPEG picture; otherwise why
// not, in the words an error message ends with: "is empty", "is no GIF,
// BMP or JPEG picture", "is a GIF picture cut short", "is a damaged BMP
// picture", ...
std::string PictureBytesFault(std::string_view bytes);

// Empty when the file at folder followed by relative opens, reads and
// holds a whole picture; otherwise why not, as FileFault
// (content/file_fault.h) or PictureBytesFault says it.
std::string PictureFileFault(const std::string& folder, std::string_view relative);

}  // namespace bv
