#include "content/pictures.h"

#include <set>

#include "content/catalogue.h"
#include "content/file_fault.h"
#include "content/shared.h"

namespace bv {

namespace {

std::string FaceExtension(const std::string& format) {
    if (format == "b") return ".bmp";
    if (format == "j") return ".jpg";
    if (format == "g") return ".gif";
    return {};
}

}  // namespace

std::string FacePicture(const UnitRec& u) {
    const std::string extension = FaceExtension(u.FaceFormat.str());
    if (extension.empty()) return {};
    return "pic/faces/" + u.FacePrefix.str() + u.FaceLetter.str() +
           TwoDigits(static_cast<int>(u.FaceNumber)) + extension;
}

std::string FlagPicture(const std::string& country) { return "pic/flags/" + country + ".gif"; }

std::string InvPicture(const ItemRec& item, const WeaponRec& entry) {
    std::string suffix;
    if (ComesInSizes(entry.Class)) suffix = std::to_string(item.Capacity);
    if (item.Code == "40gren") suffix = "he";
    return InvPictureNamed(item.Code + suffix);
}

std::string InvPictureNamed(const std::string& name) { return "pic/inv/" + name + ".gif"; }

std::string PackPicture(const ItemRec& pack) {
    // An empty back slot carries no pack, whatever its counters.
    if (pack.Code.empty() || pack.Capacity < 3) return {};
    return "pic/inv/infoP" + pack.Code.substr(1) + std::to_string(pack.Capacity) + ".bmp";
}

void CheckPicture(const Game& g, const std::string& relative, const std::string& what) {
    if (!g.checkPictures) return;
    const std::string fault = FileFault(g.path(relative));
    if (!fault.empty()) throw GameError(what + " " + ShownText(relative) + " " + fault);
}

namespace {

// Checks pictures, each file once: many items share a picture (the
// magazines of one supply, every capacity of an item that shows none).
class PictureChecks {
public:
    explicit PictureChecks(const Game& g) : g_(g) {}

    void picture(const std::string& relative, const std::string& what) {
        if (found_.count(relative)) return;
        CheckPicture(g_, relative, what);
        found_.insert(relative);
    }

    void item(const ItemRec& item, const std::string& where) {
        if (item.Code.empty()) return;
        const WeaponRec entry = WeaponLookup(g_, item.Code);
        const std::string of = " of '" + ShownText(item.Code) + "'";
        picture(InvPicture(item, entry), where + ": picture" + of);
        // What the back slot takes, it shows as the grid of its slots.
        if (item.Supply == "pack" && !PackPicture(item).empty())
            picture(PackPicture(item), where + ": pack picture" + of);
        // A right click takes the magazine out of a magazine gun: the mouse
        // carries its picture, and the slot it is put in shows it as an
        // item of its own.
        if (entry.Class == ItemClass::MagazineGun && item.Capacity != 0) {
            ItemRec magazine;
            magazine.Code = magazine.Supply = item.Supply;
            magazine.Capacity = item.Capacity;
            picture(InvPictureNamed(item.Supply + std::to_string(item.Capacity)),
                    where + ": magazine picture" + of);
            picture(InvPicture(magazine, WeaponLookup(g_, magazine.Code)),
                    where + ": magazine picture" + of);
        }
    }

private:
    const Game& g_;
    std::set<std::string> found_;
};

}  // namespace

void CheckItemPictures(const Game& g, const ItemRec& item, const std::string& where) {
    if (!g.checkPictures) return;
    PictureChecks(g).item(item, where);
}

void CheckCataloguePictures(const Game& g) {
    if (!g.checkPictures) return;
    PictureChecks checks(g);
    // An empty hand shows the first entry's flag; the chooser never offers
    // the first entry itself.
    for (size_t index = 0; index < g.Weapons.size(); ++index) {
        const WeaponRec& w = g.Weapons[index];
        const std::string where = "dat/weapons.dat entry '" + ShownText(w.Code) + "'";
        checks.picture(FlagPicture(w.Country), where + ": flag");
        if (index == 0) continue;
        ItemRec item;
        ItemFromWeapon(g, item, static_cast<int16_t>(index));
        // Only ammunition, magazine guns and packs show their capacity.
        const bool capacityShown =
            ComesInSizes(WeaponLookup(g, w.Code).Class) || item.Supply == "pack";
        const std::set<int> capacities = capacityShown
                                             ? CapacitiesInPlay(g, static_cast<int16_t>(index))
                                             : std::set<int>{item.Capacity};
        for (int capacity : capacities) {
            item.Capacity = static_cast<uint8_t>(capacity);
            checks.item(item, where);
        }
    }
}

}  // namespace bv
