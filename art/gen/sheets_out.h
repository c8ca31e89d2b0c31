// The sheets the windows carry, by their resource file names.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace bv::art {

struct NamedImage {
    QString name;  // file name inside the resource folder, e.g. "terrain.png"
    QImage image;
};

std::vector<NamedImage> WindowSheets();

}  // namespace bv::art
