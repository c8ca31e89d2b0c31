// Pictures from the program's folder, and the two services the windows
// take from the desktop: a modal message box and opening a web page.
#pragma once

#include <QImage>
#include <string>

class QWidget;

namespace bv {

// Reads a BMP, GIF or JPEG picture. relative is the path under baseDir
// ("pic/counter/03.bmp"); "\" and "/" both separate folders. A missing or
// unreadable file is a GameError naming relative. A file that reads but
// does not decode gives no picture (a null image, drawn as nothing), and
// one line on standard error names it, once a run.
QImage LoadPicture(const std::string& baseDir, const std::string& relative);

// A path with every "\" turned into "/".
std::string SlashPath(const std::string& path);

// Shows text in a modal message box and waits for the player.
void ShowMessage(QWidget* parent, const std::string& caption, const std::string& text);

// Opens a local file or a web address in the desktop's browser.
bool OpenUrl(const std::string& url);

}  // namespace bv
