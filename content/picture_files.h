// Whether a picture file holds a picture the game can draw: a GIF, BMP or
// JPEG read by its structure to its end, and the fields of its headers
// that the toolkit's decoders refuse, without decoding a pixel. The start
// checks every picture the windows can come to show this way, at little
// cost. What only decoding finds (garbage inside the coded pixels) passes;
// the windows draw such a picture as nothing (platform/pictures.h).
#pragma once

#include <string>
#include <string_view>

namespace bv {

// The widest and tallest picture the game draws, with room to spare: no
// window shows a picture larger than the battle window (799 x 636), and
// the largest picture the game ships is 142 x 192. A picture that says it
// is larger is damaged.
constexpr int MostPictureSide = 1024;

// Empty when bytes hold a whole GIF, BMP or JPEG picture the game can
// draw; otherwise why not, in the words an error message ends with: "is
// empty", "is no GIF, BMP or JPEG picture", "is a GIF picture cut short",
// "is a damaged BMP picture: it has 0 colour planes, not 1", ...
std::string PictureBytesFault(std::string_view bytes);

// The folder the pictures are read from, opened once for all of them
// when the first is read, and closed with the object.
class PictureFolder {
public:
    // folder: the program's folder with its trailing slash, or empty for
    // the working folder.
    explicit PictureFolder(std::string folder);
    ~PictureFolder();
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    // Empty when the file at relative ("pic/weapon.gif") opens, reads and
    // holds a picture the game can draw; otherwise why not, as FileFault
    // (content/file_fault.h) or PictureBytesFault says it.
    std::string Fault(const std::string& relative);

private:
    std::string folder_;
    int handle_ = -1;
    int openError_ = 0;  // why the folder did not open
    bool opened_ = false;
};

// The same for one file: folder followed by relative.
std::string PictureFileFault(const std::string& folder, const std::string& relative);

}  // namespace bv
