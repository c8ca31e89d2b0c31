#include "art/gen/content_names.h"

#include <map>
#include <set>

#include "content/catalogue.h"
#include "content/game.h"
#include "content/record_files.h"
#include "content/shared.h"

namespace bv::art {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// What an item's picture shows, from its catalogue entry.
QString WhatOf(const WeaponRec& w) {
    if (CategoryOf(w.Class) == Category::Weapon) {
        if (w.Code == "c4") return "charge";
        if (!w.Sound.empty()) return Q(w.Sound);
    }
    const std::string& s = w.Supply.empty() ? w.Code : w.Supply;
    if (s == "40gren") return "shell40";
    if (s == "12gauge") return "shells";
    if (s == "knife" || s == "arrows" || s == "darts" || s == "helmet" || s == "vest" ||
        s == "pack" || s == "med" || s == "gren")
        return Q(s);
    if (w.Class == ItemClass::Ammunition) return "magazine";
    return "thing";
}

// Every item the content holds: the stored squad, the stash, the ground.
std::vector<ItemRec> ContentItems(const Game& g) {
    std::vector<ItemRec> items;
    for (int u = 60; u <= 60 + g.BlockLast[BlockRoster]; ++u)
        for (int s = 0; s < InventorySize; ++s) items.push_back(g.Units[u].Inventory[s]);
    for (int s = 0; s < GroundSlots; ++s) items.push_back(g.ApcStash[s]);
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x)
            for (int s = 0; s < GroundSlots; ++s) {
                const ItemRec& it = g.GroundItems.at(s, x, y);
                if (!it.Code.empty()) items.push_back(it);
            }
    return items;
}

QString FaceExtension(const std::string& format) {
    if (format == "b") return ".bmp";
    if (format == "j") return ".jpg";
    if (format == "g") return ".gif";
    return {};
}

}  // namespace

ContentNames DeriveContentNames(const QString& folder) {
    auto game = makeGame();
    Game& g = *game;
    g.baseDir = (folder + "/").toStdString();
    g.pace = 0;
    InitTables(g);
    LoadCountries(g);
    LoadRoster(g);
    LoadApc(g);
    LoadGroundItems(g, "49", [](int, int) {});

    ContentNames names;
    for (const RankRec& r : g.Ranks) names.chevrons.push_back(Q(r.Abbr).toLower());

    std::set<QString> flags{"void"};
    for (size_t i = 0; i + 1 < g.Countries.size(); i += 2) flags.insert(Q(g.Countries[i]));
    for (const WeaponRec& w : g.Weapons)
        flags.insert(w.Country.empty() ? QString("void") : Q(w.Country));

    std::set<QString> faces;
    for (int u = 60; u <= 60 + g.BlockLast[BlockRoster]; ++u) {
        const UnitRec& f = g.Units[u];
        flags.insert(Q(f.Country.str()));
        QString ext = FaceExtension(f.FaceFormat.str());
        if (ext.isEmpty()) continue;
        faces.insert(Q(f.FacePrefix.str()) + Q(f.FaceLetter.str()) +
                     QString("%1").arg(f.FaceNumber, 2, 10, QChar('0')) + ext);
    }
    flags.erase(QString());
    names.flags.assign(flags.begin(), flags.end());
    names.faces.assign(faces.begin(), faces.end());

    // Capacities an item of a code can reach: empty, every size of its
    // supply, and whatever the content holds.
    std::map<std::string, std::set<int>> held;
    for (const ItemRec& it : ContentItems(g)) {
        held[it.Code].insert(it.Capacity);
        if (!it.Supply.empty()) held[it.Supply].insert(it.Capacity);
    }
    // The hand item chooser can step a gun or magazine through the sizes of
    // any supply, and a new item of some codes starts at a fixed capacity:
    // every one of those needs its picture too.
    std::set<int> anySize;
    for (const SupplyRec& s : g.Supplies)
        for (int16_t size : s.Sizes)
            if (size > 0) anySize.insert(size);
    auto capacities = [&](const std::string& code, const std::string& supply) {
        std::set<int> caps{0};
        SupplyRec s = SupplyLookup(g, supply);
        for (int16_t size : s.Sizes)
            if (size > 0) caps.insert(size);
        for (int c : held[code]) caps.insert(c);
        const int16_t index = WeaponIndex(g, code);
        if (index < static_cast<int16_t>(g.Weapons.size()) && g.Weapons[index].Code == code) {
            caps.insert(anySize.begin(), anySize.end());
            ItemRec fresh;
            ItemFromWeapon(g, fresh, index);
            caps.insert(fresh.Capacity);
        }
        return caps;
    };

    std::map<QString, InvPicture> items;
    std::map<QString, int> modelsOfKind;
    for (const WeaponRec& w : g.Weapons) {
        if (w.Code.empty()) continue;
        const QString code = Q(w.Code), what = WhatOf(w);
        const bool isLong = w.IsLong == 1;
        // Each gun a model of its own among those of its kind, in catalogue order.
        const int model = modelsOfKind[what]++;
        const QString under = what != "rifle"          ? QString()
                              : w.Supply2 == "40gren"  ? QString("launcher")
                              : w.Supply2 == "12gauge" ? QString("tube")
                                                       : QString();
        if (w.Code == "40gren")
            items[code + "he"] = {code + "he.gif", code, what, isLong, -1, "HE", 0, {}};
        if (ComesInSizes(w.Class)) {
            for (int c : capacities(w.Code, w.Supply))
                items[code + QString::number(c)] = {
                    code + QString::number(c) + ".gif",
                    code,
                    what,
                    isLong,
                    c,
                    w.Class == ItemClass::Ammunition ? QString::number(c) : QString(),
                    model,
                    under};
        } else {
            items[code] = {code + ".gif", code, what, isLong, -1, "", model, under};
        }
    }
    // Pictures on the mouse: a supply and its capacity (a magazine taken
    // out of its gun, the rest of a merge).
    for (const SupplyRec& s : g.Supplies) {
        if (s.Code.empty()) continue;
        WeaponRec w = WeaponLookup(g, s.Code);
        if (w.Code.empty()) w.Supply = s.Code, w.Code = s.Code, w.Class = ItemClass::Ammunition;
        for (int c : capacities(s.Code, s.Code)) {
            QString key = Q(s.Code) + QString::number(c);
            if (!items.count(key))
                items[key] = {key + ".gif",       Q(s.Code), WhatOf(w), false, c,
                              QString::number(c), 0,         {}};
        }
    }
    // A launcher's load left on the mouse shows its supply alone (the
    // launcher grenade with "he", named above).
    for (const WeaponRec& w : g.Weapons) {
        if (w.Supply2.empty() || w.Supply2 == "40gren") continue;
        const QString code = Q(w.Supply2);
        if (items.count(code)) continue;
        WeaponRec load = WeaponLookup(g, w.Supply2);
        if (load.Code.empty())
            load.Supply = load.Code = w.Supply2, load.Class = ItemClass::Ammunition;
        items[code] = {code + ".gif", code, WhatOf(load), false, -1, "", 0, {}};
    }
    for (auto& [key, item] : items) names.items.push_back(item);

    // Back-pack grids: "infoP", the pack's code without its first letter,
    // and every capacity of three or more the pack can have.
    std::set<QString> packs;
    for (const WeaponRec& w : g.Weapons) {
        if (w.Supply != "pack" || w.Code.size() < 2) continue;
        for (int c : capacities(w.Code, w.Supply))
            if (c >= 3) {
                QString file = "infoP" + Q(w.Code.substr(1)) + QString::number(c) + ".bmp";
                if (packs.insert(file).second) names.packs.push_back({file, c});
            }
    }
    return names;
}

}  // namespace bv::art
