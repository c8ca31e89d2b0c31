// The sheets the windows carry, by the names the windows ask for them by.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace bv::art {

struct NamedImage {
    QString name;  // e.g. "terrain" (art/sheet_names.h)
    QImage image;
};

std::vector<NamedImage> WindowSheets();

}  // namespace bv::art
