#include "content/pictures.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "content/catalogue.h"
#include "content/map_files.h"
#include "content/picture_files.h"
#include "content/shared.h"

namespace bv {

namespace {

std::string FaceExtension(const std::string& format) {
    if (format == "b") return ".bmp";
    if (format == "j") return ".jpg";
    if (format == "g") return ".gif";
    return {};
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string FacePicture(const UnitRec& u) {
    const std::string extension = FaceExtension(u.FaceFormat.str());
    if (extension.empty()) return {};
    return "pic/faces/" + u.FacePrefix.str() + u.FaceLetter.str() +
           TwoDigits(static_cast<int>(u.FaceNumber)) + extension;
}

std::string FlagPicture(const std::string& country) { return "pic/flags/" + country + ".gif"; }

namespace {

// The start names thousands of item pictures: these write a name into a
// text the caller keeps, which holds one name after another.

// pic/inv/, name, a number when there is one, and .gif. The folder of the
// name before stays.
void InvPictureInto(std::string& out, std::string_view name, std::optional<int> number) {
    constexpr std::string_view Folder = "pic/inv/";
    if (out.starts_with(Folder))
        out.resize(Folder.size());
    else
        out.assign(Folder);
    out.append(name);
    if (number) {
        char digits[12];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, *number);
        out.append(digits, end.ptr);
    }
    out.append(".gif");
}

void InvPictureInto(std::string& out, const ItemRec& item, const WeaponRec& entry) {
    if (item.Code == "40gren")
        InvPictureInto(out, "40grenhe", std::nullopt);
    else
        InvPictureInto(
            out, item.Code,
            ComesInSizes(entry.Class) ? std::optional<int>(item.Capacity) : std::nullopt);
}

}  // namespace

std::string InvPicture(const ItemRec& item, const WeaponRec& entry) {
    std::string picture;
    InvPictureInto(picture, item, entry);
    return picture;
}

std::string InvPictureNamed(const std::string& name) {
    std::string picture;
    InvPictureInto(picture, name, std::nullopt);
    return picture;
}

std::string SecondLoadLeftName(const std::string& supply) {
    return supply.rfind("40gren", 0) == 0 ? supply + "he" : supply;
}

std::string RoundsLeftName(const std::string& supply, bool ammunition, int capacity) {
    return ammunition ? supply + std::to_string(capacity) : supply;
}

std::string PackPicture(const ItemRec& pack) {
    // An empty back slot carries no pack, whatever its counters.
    if (pack.Code.empty() || pack.Capacity < 3) return {};
    return "pic/inv/infoP" + pack.Code.substr(1) + std::to_string(pack.Capacity) + ".bmp";
}

std::string ChevronPicture(const RankRec& rank) {
    return "pic/chevrons/" + Lower(rank.Abbr) + ".gif";
}

std::string AwardPicture(int award, int count) {
    return "pic/awards/" + TwoDigits(award) + TwoDigits(count) + ".bmp";
}

std::string WeaponBarPicture() { return "pic/weapon.gif"; }

std::string StancePicture(int button, bool lit) {
    return "pic/stance" + std::to_string(button) + (lit ? "on" : "off") + ".gif";
}

std::string DurabilityPicture(int step) { return "pic/wea_" + std::to_string(step) + ".gif"; }

std::string CounterPicture(int count) { return "pic/counter/" + TwoDigits(count) + ".bmp"; }

std::string BlowupPicture(int frame) { return "pic/blowup/0" + std::to_string(frame) + ".gif"; }

std::string TargetPicture(int frame) { return "pic/target/0" + std::to_string(frame) + ".gif"; }

std::string CanopyPicture(int tile) { return "pic/forest/" + TwoDigits(tile) + ".gif"; }

std::vector<WindowPicture> WindowPictures(const Game& g) {
    std::vector<WindowPicture> pictures;
    pictures.push_back({WeaponBarPicture(), "the weapon bar's picture"});
    for (int button = 0; button < StanceButtons; ++button)
        for (const bool lit : {false, true})
            pictures.push_back({StancePicture(button, lit), button + 1 < StanceButtons
                                                                ? "a stance button's picture"
                                                                : "the stop-for-fire picture"});
    for (int step = 0; step <= LastDurabilityStep; step += DurabilityStepSize)
        pictures.push_back({DurabilityPicture(step), "the durability column's picture"});
    for (int count = 1; count <= MostEnemiesCounted; ++count)
        pictures.push_back({CounterPicture(count), "the enemy counter's picture"});
    for (int frame = 1; frame <= AnimationFrames; ++frame) {
        pictures.push_back({BlowupPicture(frame), "a blast's frame"});
        pictures.push_back({TargetPicture(frame), "a target hit's frame"});
    }
    for (int tile = 0; tile <= LastTreesTile; ++tile)
        pictures.push_back({CanopyPicture(tile), "the canopy of a trees tile"});
    for (const RankRec& rank : g.Ranks)
        pictures.push_back({ChevronPicture(rank), "the chevron of the rank " + rank.Abbr});
    return pictures;
}

namespace {

// Reads the picture at relative, in `folder` (the program's folder), once
// a run: a picture many items or windows share is read for the first of
// them. `describe` says what the picture is, when it cannot be shown.
template <typename Describe>
void CheckOnce(Game& g, PictureFolder& folder, const std::string& relative,
               const Describe& describe) {
    const auto [at, added] = g.picturesFound.insert(relative);
    if (!added) return;
    const std::string fault = folder.Fault(relative);
    if (fault.empty()) return;
    g.picturesFound.erase(at);
    throw GameError(describe() + " " + ShownText(relative) + " " + fault);
}

const WeaponRec NoEntry{};

// The catalogue entry a lookup by code finds: the first of that code.
const WeaponRec& EntryOf(const Game& g, const std::string& code) {
    for (const WeaponRec& w : g.Weapons)
        if (w.Code == code) return w;
    return NoEntry;
}

// Every picture an item can show, the magazine taken out of it unless
// `withMagazine` is false. `entry` is the item's catalogue entry and
// `supplyEntry()` gives that of its supply; `where` names the item's
// place. `name` is the text the names are written into.
template <typename SupplyEntry, typename Where>
void CheckItem(Game& g, PictureFolder& folder, const ItemRec& item, const WeaponRec& entry,
               const SupplyEntry& supplyEntry, const Where& where, std::string& name,
               bool withMagazine = true) {
    if (item.Code.empty()) return;
    const auto of = [&](const char* picture) {
        return where() + ": " + picture + " of '" + ShownText(item.Code) + "'";
    };
    InvPictureInto(name, item, entry);
    CheckOnce(g, folder, name, [&] { return of("picture"); });
    // What the back slot takes, it shows as the grid of its slots.
    if (item.Supply == "pack") {
        const std::string grid = PackPicture(item);
        if (!grid.empty()) CheckOnce(g, folder, grid, [&] { return of("pack picture"); });
    }
    // A right click takes the magazine out of a magazine gun: the mouse
    // carries its picture by the supply's code and the capacity, and the
    // slot it is put in shows it as an item of its own, which is the
    // same picture for a supply that comes in sizes.
    // What loads the second load of a weapon and is left over stays on
    // the mouse, shown by its supply's code (the launcher grenade's with
    // "he").
    if (!item.Supply2.empty() && CategoryOf(entry.Class) == Category::Weapon) {
        InvPictureInto(name, SecondLoadLeftName(item.Supply2), std::nullopt);
        CheckOnce(g, folder, name, [&] { return of("picture of its second load"); });
    }
    if (withMagazine && entry.Class == ItemClass::MagazineGun && item.Capacity != 0) {
        const auto what = [&] { return of("magazine picture"); };
        InvPictureInto(name, item.Supply, item.Capacity);
        CheckOnce(g, folder, name, what);
        const WeaponRec& supply = supplyEntry();
        if (!ComesInSizes(supply.Class) || item.Supply == "40gren") {
            ItemRec magazine;
            magazine.Code = magazine.Supply = item.Supply;
            magazine.Capacity = item.Capacity;
            InvPictureInto(name, magazine, supply);
            CheckOnce(g, folder, name, what);
        }
    }
}

}  // namespace

void CheckPicture(Game& g, const std::string& relative, const std::string& what) {
    if (!g.checkPictures) return;
    PictureFolder folder(g.baseDir);
    CheckOnce(g, folder, relative, [&] { return what; });
}

void CheckItemPictures(Game& g, const ItemRec& item, const WeaponRec& entry,
                       const std::string& where) {
    if (!g.checkPictures || item.Code.empty()) return;
    PictureFolder folder(g.baseDir);
    std::string name;
    CheckItem(
        g, folder, item, entry, [&]() -> const WeaponRec& { return EntryOf(g, item.Supply); },
        [&] { return where; }, name);
}

void CheckCataloguePictures(Game& g) {
    if (!g.checkPictures) return;
    // Room for every picture a catalogue of the shipped size names, at once.
    g.picturesFound.reserve(g.picturesFound.size() + 16 * g.Weapons.size());
    // The first entry of every code, found once.
    std::unordered_map<std::string, size_t> first;
    first.reserve(g.Weapons.size());
    for (size_t index = 0; index < g.Weapons.size(); ++index)
        first.emplace(g.Weapons[index].Code, index);
    const auto entryOf = [&](const std::string& code) -> const WeaponRec& {
        const auto at = first.find(code);
        return at == first.end() ? NoEntry : g.Weapons[at->second];
    };
    // Every size a supply comes in: each is a capacity the chooser can set.
    std::vector<int> sizes;
    for (const SupplyRec& s : g.Supplies)
        for (int16_t size : s.Sizes)
            if (size > 0) sizes.push_back(size);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    PictureFolder folder(g.baseDir);
    std::string name;
    // The supplies whose magazines are checked at every size already.
    std::vector<std::string_view> magazinesChecked;
    // The supplies round-by-round weapons are filled from: what fills one
    // and is left over stays on the mouse, named by its supply.
    std::vector<std::string_view> filling;
    for (const WeaponRec& w : g.Weapons)
        if (w.Class == ItemClass::RoundByRound && !w.Supply.empty() && w.Supply != w.Supply2)
            filling.push_back(w.Supply);
    const auto fills = [&](const std::string& supply) {
        return std::find(filling.begin(), filling.end(), supply) != filling.end();
    };

    // An empty hand shows the first entry's flag; the chooser never offers
    // the first entry itself.
    for (size_t index = 0; index < g.Weapons.size(); ++index) {
        const WeaponRec& w = g.Weapons[index];
        const auto where = [&] { return "dat/weapons.dat entry '" + ShownText(w.Code) + "'"; };
        CheckOnce(g, folder, FlagPicture(w.Country), [&] { return where() + ": flag"; });
        if (index == 0) continue;
        ItemRec item;
        ItemFromWeapon(g, item, static_cast<int16_t>(index));
        const WeaponRec& entry = entryOf(w.Code);
        const WeaponRec& supplyEntry = entryOf(item.Supply);
        const auto supplyOf = [&]() -> const WeaponRec& { return supplyEntry; };
        CheckItem(g, folder, item, entry, supplyOf, where, name);
        const bool leftOver = CategoryOf(entry.Class) == Category::Thing && fills(item.Supply);
        const bool ammunition = entry.Class == ItemClass::Ammunition;
        const auto checkLeftOver = [&] {
            if (!leftOver) return;
            InvPictureInto(name, RoundsLeftName(item.Supply, ammunition, item.Capacity),
                           std::nullopt);
            CheckOnce(g, folder, name, [&] {
                return where() + ": picture of what is left of '" + ShownText(item.Code) + "'";
            });
        };
        checkLeftOver();
        // Only ammunition, magazine guns and packs show their capacity:
        // every capacity the chooser can set, and none at all. The
        // magazines of guns of one supply are the same at every size:
        // the first such gun has them checked.
        if (!ComesInSizes(entry.Class) && item.Supply != "pack") continue;
        const bool magazines = std::find(magazinesChecked.begin(), magazinesChecked.end(),
                                         item.Supply) == magazinesChecked.end();
        for (int capacity : sizes) {
            item.Capacity = static_cast<uint8_t>(capacity);
            CheckItem(g, folder, item, entry, supplyOf, where, name, magazines);
            if (ammunition) checkLeftOver();
        }
        item.Capacity = 0;
        CheckItem(g, folder, item, entry, supplyOf, where, name);
        if (ammunition) checkLeftOver();
        if (entry.Class == ItemClass::MagazineGun) magazinesChecked.push_back(w.Supply);
    }
}

void CheckWindowPictures(Game& g) {
    if (!g.checkPictures) return;
    PictureFolder folder(g.baseDir);
    for (const WindowPicture& picture : WindowPictures(g))
        CheckOnce(g, folder, picture.file, [&] { return picture.what; });
}

void CheckAwardPictures(Game& g) {
    if (!g.checkPictures) return;
    PictureFolder folder(g.baseDir);
    for (int unit = 0; unit <= g.BlockLast[BlockPlayer]; ++unit) {
        const UnitRec& u = g.Units[unit];
        for (int award = 0; award < static_cast<int>(g.Awards.size()); ++award) {
            const int count = u.AwardCount[award];
            if (count <= 0) continue;
            CheckOnce(g, folder, AwardPicture(award, count), [&] {
                return "fighter " + std::to_string(unit + 1) + " (" + ShownText(u.Name) +
                       "), awarded the " + g.Awards[award].Title + " " +
                       (count == 1 ? std::string("once") : std::to_string(count) + " times") +
                       ": ribbon";
            });
        }
    }
}

}  // namespace bv
