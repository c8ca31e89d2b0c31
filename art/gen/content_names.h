// The picture names that depend on the game's content, read from the
// built content files through the game's own loaders.
#pragma once

#include <QString>
#include <vector>

namespace bv::art {

struct InvPicture {
    QString file;  // name under pic/inv/, e.g. "m16a230.gif"
    QString code;  // catalogue code
    QString what;  // what to draw: "rifle", "pistol", "magazine", ...
    bool isLong = false;
    int capacity = -1;  // the load shown, -1 for none
    QString label;      // small figure printed in the corner
    int model = 0;      // a gun's place among the catalogue's guns of its kind
    QString under;      // what a rifle carries under its barrel: "launcher", "tube" or nothing
};

struct PackPicture {
    QString file;  // e.g. "infoPpack6.bmp"
    int capacity = 0;
};

struct ContentNames {
    std::vector<QString> chevrons;  // rank abbreviations in lower case, by rank
    std::vector<QString> flags;     // country codes and "void"
    std::vector<QString> faces;     // portrait file names with extension
    std::vector<InvPicture> items;
    std::vector<PackPicture> packs;
};

// Reads dat/ and map/ in the program's folder.
ContentNames DeriveContentNames(const QString& folder);

}  // namespace bv::art
