#include "platform/pictures.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <set>

#include "content/checked.h"
#include "content/file_fault.h"
#include "platform/picture_cache.h"

namespace bv {

std::string SlashPath(const std::string& path) {
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

namespace {

// A picture that cannot be decoded is told once a run, by its path.
void TellUndrawable(const std::string& path, const std::string& relative, const std::string& why) {
    static std::set<std::string> told;
    if (!told.insert(path).second) return;
    const std::string line =
        "Brakvane: " + relative + " cannot be decoded (" + why + "): it is drawn as nothing\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

QImage LoadPicture(const std::string& baseDir, const std::string& relative) {
    const std::string rel = SlashPath(relative);
    const std::string fault = FileFault(baseDir + rel);
    if (!fault.empty()) throw GameError(rel + " " + fault);
    if (std::optional<QImage> kept = KeptPicture(baseDir + rel)) return *kept;
    const QString file = QString::fromStdString(baseDir + rel);
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    QImage img = reader.read();
    if (img.isNull()) {
        // The start found the picture whole and its headers sound: what
        // fails lies inside its coded pixels, and the battle goes on
        // without it.
        TellUndrawable(baseDir + rel, rel, reader.errorString().toStdString());
        return {};
    }
    // Image controls show a transparent GIF's see-through parts as
    // see-through; picture boxes flatten it when they copy it in.
    const QImage picture = img.convertToFormat(
        img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    KeepPicture(baseDir + rel, picture);
    return picture;
}

void ShowMessage(QWidget* parent, const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, parent);
    box.exec();
}

bool OpenUrl(const std::string& url) {
    const QString u = QString::fromStdString(url);
    const QUrl target = QFileInfo(u).exists() ? QUrl::fromLocalFile(u) : QUrl(u);
    return QDesktopServices::openUrl(target);
}

}  // namespace bv
