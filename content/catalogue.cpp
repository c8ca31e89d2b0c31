// The item catalogue and the fixed tables of supplies, ranks and awards.
#include "content/catalogue.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "content/shared.h"

namespace bv {

namespace {

const char* const CatalogueFile = "dat/weapons.dat";
const char* const Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t CatalogueFields = 20;

struct SupplyRow {
    const char* code;
    const char* title;
    std::initializer_list<int16_t> sizes;
};

// The title of "5ak" has the Cyrillic small letter ha (U+0445) where the
// others have a Latin x.
const SupplyRow SupplyTable[24] = {
    {"9para", "9x19mm Parabellum", {10, 17, 31, 49}},
    {"5nato", "5.56x45mm NATO (.223 Remington)", {10, 20, 30, 120}},
    {"8lapua", "8.60x70mm (.338 Lapua magnum)", {10, 18}},
    {"40gren", "40mm NATO round", {3, 12}},
    {"gren", "Grenade", {1}},
    {"knife", "Battle knife", {1, 3}},
    {"helmet", "Armored helmet", {100, 144}},
    {"vest", "Armored vest", {100, 124, 156, 180, 230}},
    {"pack", "Back pack", {3, 6, 9, 12}},
    {"7ak", "7.62x39mm Kalashnikov", {31, 62}},
    {"med", "Medical kit", {40, 160}},
    {"5saw", "5.56x45mm NATO SAW", {200}},
    {"12gauge", "12 gauge shotgun shell", {12, 6}},
    {"9sp", "9x39mm Special Purpose", {10, 20}},
    {"arrows", "Crossbow arrows", {8}},
    {"7nato", "7.62x51mm NATO (.308 Winchester)", {5, 10, 20, 30}},
    {"5ak",
     "5.45\xD1\x85"
     "39mm Kalashnikov",
     {31, 62}},
    {"darts", "Darts", {24}},
    {"7saw", "7.62x51mm NATO", {100}},
    {"57fn", "5.7x28mm FN (NATO SS190)", {20}},
    {"57p90", "5.7x28mm FN (NATO SS190)", {50}},
    {"22lr", "5.6x15mm Rim Fire (.22RF Long Rifle)", {50}},
    {"4air", "4.5mm Airgun (.177)", {250}},
    {"7brit", "7.7x56mm R (.303 British)", {10}},
};

const RankRec RankTable[24] = {
    {"PVT", "Private"},
    {"PFC", "Private First Class"},
    {"LCP", "Lance Corporal"},
    {"CPL", "Corporal"},
    {"SGT", "Sergeant"},
    {"SSG", "Staff Sergeant"},
    {"SFC", "Sergeant First Class"},
    {"MSG", "Master Sergeant"},
    {"SGM", "Sergeant Major"},
    {"WO1", "Warrant Officer 1"},
    {"CW2", "Chief Warrant Officer 2"},
    {"CW3", "Chief Warrant Officer 3"},
    {"CW4", "Chief Warrant Officer 4"},
    {"CW5", "Chief Warrant Officer 5"},
    {"2LT", "Second Lieutenant"},
    {"1LT", "First Lieutenant"},
    {"CPT", "Captain"},
    {"MAJ", "Major"},
    {"LTC", "Lieutenant Colonel"},
    {"COL", "Colonel"},
    {"BRG", "Brigadier General"},
    {"MAG", "Major General"},
    {"LTG", "Lieutenant General"},
    {"GEN", "General"},
};

const AwardRec AwardTable[25] = {
    {"MOH", "Medal of Honor", false, true},
    {"DSC", "Distinguished Service Cross", true, true},
    {"DSM", "Distinguished Service Medal", true, true},
    {"SS", "Silver Star", true, true},
    {"SSM", "Superior Service Medal", true, true},
    {"LOM", "Legion of Merit", false, true},
    {"SM", "Soldier's Medal", true, true},
    {"BS", "Bronze Star", true, true},
    {"PH", "Purple Heart", true, false},
    {"MSM", "Meritorious Service Medal", true, true},
    {"ARCOM", "Army Commendation Medal", true, true},
    {"AAM", "Army Achievement Medal", true, true},
    {"CAR", "Combat Action Ribbon", true, false},
    {"GLM", "Gold Lifesaving Medal", true, false},
    {"SLM", "Silver Lifesaving Medal", true, false},
    {"POW", "Prisoner of War Medal", true, false},
    {"GCM", "Good Conduct Medal", true, false},
    {"MCB", "Major Combat Bar", false, false},
    {"LCB", "Lieutenant Colonel Combat Bar", false, false},
    {"CCB", "Colonel Combat Bar", false, false},
    {"EKC", "Enemy Kills Counter", true, false},
    {"SOSR", "Special Operations Service Ribbon", true, false},
    {"SGSR", "Security Guard Service Ribbon", true, false},
    {"RSR", "Recruiting Service Ribbon", true, false},
    {"DISR", "Drill Instructor Service Ribbon", true, false},
};

// Counters a new item of these codes starts with, whatever its class.
struct FixedLoad {
    std::initializer_list<const char*> codes;
    uint8_t capacity, rounds, capacity2;
};

const FixedLoad FixedLoads[] = {
    {{"mm1"}, 0, 0, 12},
    {{"m203", "m4m203", "steyrm203", "xm8xm320", "famasm203"}, 0, 0, 1},
    {{"xm8lss"}, 0, 0, 6},
    {{"mkey"}, 0, 0, 5},
    {{"nova", "spas"}, 0, 0, 6},
    {{"super90"}, 0, 0, 7},
    {{"jackham"}, 0, 0, 10},
    {{"rem870l", "rem870gs"}, 0, 0, 8},
    {{"rem870m"}, 0, 0, 7},
    {{"rem870s"}, 0, 0, 5},
    {{"thronives"}, 3, 3, 0},
    {{"shuriken", "shaken"}, 4, 4, 0},
    {{"crossbow", "airpipe"}, 0, 0, 1},
    {{"anschutz"}, 25, 0, 0},
    {{"anslgw", "anslgg", "anslgs"}, 1, 0, 0},
    {{"american"}, 220, 0, 0},
    {{"luger", "lahti"}, 8, 0, 0},
    {{"smle", "smlet"}, 10, 0, 0},
};

// The codes the game itself names: the bare hand, the charge, the preset
// team's rifle and every code with a fixed load. A catalogue without one
// of them cannot carry a battle.
std::vector<const char*> neededCodes() {
    std::vector<const char*> codes{"hand", "c4", "ak"};
    for (const FixedLoad& load : FixedLoads) codes.insert(codes.end(), load.codes);
    return codes;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// A decimal number with an optional sign and decimal point, blanks around.
// Read the same whatever the player's locale writes as a decimal mark.
std::optional<double> parseDecimal(const std::string& text) {
    size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    std::string s = text.substr(i, end - i);
    size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    size_t digits = 0;
    bool point = false;
    for (; p < s.size(); ++p) {
        if (s[p] >= '0' && s[p] <= '9') {
            ++digits;
        } else if (s[p] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    const bool negative = s[0] == '-';
    const size_t from = s[0] == '+' || s[0] == '-' ? 1 : 0;
    double v = 0;
    const std::from_chars_result read =
        std::from_chars(s.data() + from, s.data() + s.size(), v, std::chars_format::fixed);
    // Too many digits for a double is far outside any 16-bit number.
    if (read.ec == std::errc::result_out_of_range) v = HUGE_VAL;
    return negative ? -v : v;
}

// The numbers of a weapon entry the rules compute with, and the values the
// rules can take without a result leaving its 16 bits.
struct NumberField {
    int field;
    const char* name;
    int lo, hi;
};

// A hit draws its damage from 0 to the power, one more than the power
// being the draw's 16-bit span.
const NumberField PowerField{4, "power", 0, 32766};
const NumberField AccuracyField{5, "accuracy", 0, 32767};
// A negative cost would pay time back with every use, without end. The
// computer's fighter keeps the cost and up to 12 for a change of stance
// back from a time that its reload may have taken down to -16.
const NumberField TimeCostField{6, "time per use", 0, 32740};
// A shot's horizon is the range times 20 pixels.
const NumberField RangeField{7, "range", 0, 1638};
const NumberField DurabilityField{8, "durability", -32768, 32767};
// An item built from the entry keeps it in a byte.
const NumberField LongField{15, "long-item flag", 0, 255};

// Reads the catalogue one kept line at a time, naming the line in errors.
class CatalogueLine {
public:
    CatalogueLine(int number, const std::string& line) : number_(number), fields_(splitTabs(line)) {
        if (fields_.size() < CatalogueFields)
            fail("has " + std::to_string(fields_.size()) + " fields, needs " +
                 std::to_string(CatalogueFields));
    }

    const std::string& text(int field) const { return fields_[static_cast<size_t>(field)]; }

    // A text the entry cannot do without.
    const std::string& filledText(int field, const char* name) const {
        if (text(field).empty()) failEmpty(std::to_string(field) + " (" + name + ")");
        return text(field);
    }

    // "0" stands for an empty text.
    std::string optionalText(int field) const {
        return text(field) == "0" ? std::string() : text(field);
    }

    int16_t number(int field) const {
        const std::string& t = text(field);
        if (t.empty()) failEmpty(std::to_string(field));
        std::optional<double> v = parseDecimal(t);
        if (!v) fail("field " + std::to_string(field) + " is not a number: '" + ShownText(t) + "'");
        // The message is written only for a value that fails.
        const double r = RoundHalfEven(*v);
        if (r >= -32768.0 && r <= 32767.0) return static_cast<int16_t>(r);
        return ToInt16(*v,
                       where() + ": field " + std::to_string(field) + " ('" + ShownText(t) + "')");
    }

    int16_t number(const NumberField& f) const {
        const int16_t v = number(f.field);
        if (v < f.lo || v > f.hi)
            fail("field " + std::to_string(f.field) + " (" + f.name + ") " + std::to_string(v) +
                 " is outside " + std::to_string(f.lo) + ".." + std::to_string(f.hi));
        return v;
    }

    // Seven digits, one count per fire mode.
    void modes(int field, CheckedArray<int16_t, 7>& modes) const {
        const std::string& t = text(field);
        if (t.size() < 7)
            fail("field " + std::to_string(field) + " has fewer than 7 fire-mode digits: '" +
                 ShownText(t) + "'");
        for (int k = 0; k < 7; ++k) {
            char c = t[static_cast<size_t>(k)];
            if (c < '0' || c > '9')
                fail("field " + std::to_string(field) + " character " + std::to_string(k + 1) +
                     " is not a digit: '" + ShownText(t) + "'");
            modes[k] = static_cast<int16_t>(c - '0');
        }
    }

private:
    std::string where() const {
        return std::string(CatalogueFile) + " line " + std::to_string(number_);
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw GameError(where() + ": " + what);
    }
    // A field can only be empty where more than 64 tabs in a row stand
    // between two others: they fold into two separators, not one.
    [[noreturn]] void failEmpty(const std::string& field) const {
        fail("field " + field +
             " is empty: a run of more than 64 tabs before it leaves an empty field");
    }

    int number_;
    std::vector<std::string> fields_;
};

// Exactly these lower-case letters; any other is a plain thing.
ItemClass ClassOfLetter(const std::string& letter) {
    if (letter == "m") return ItemClass::MagazineGun;
    if (letter == "w") return ItemClass::RoundByRound;
    if (letter == "a") return ItemClass::Ammunition;
    if (letter == "i") return ItemClass::Equipment;
    return ItemClass::Other;
}

WeaponRec readEntry(const CatalogueLine& line) {
    WeaponRec w;
    w.Class = ClassOfLetter(line.filledText(1, "class"));
    w.Code = line.filledText(2, "code");
    if (CategoryOf(w.Class) == Category::Weapon) {
        w.Sound = line.optionalText(3);
        w.Power = line.number(PowerField);
        w.Accuracy = line.number(AccuracyField);
        w.TimeCost = line.number(TimeCostField);
        w.Range = line.number(RangeField);
        w.Durability = line.number(DurabilityField);
        line.number(9);
        line.modes(10, w.Modes);
    }
    w.Supply = line.optionalText(11);
    w.Supply2 = line.optionalText(12);
    line.number(13);
    line.number(14);
    w.IsLong = line.number(LongField);
    line.number(16);
    w.Country = line.text(17) == "0" ? "void" : line.text(17);
    w.Model = line.optionalText(18);
    w.Title = line.optionalText(19);
    if (w.Title.empty()) w.Title = w.Model;
    return w;
}

// Folds runs of tabs as six passes of "every pair of tabs becomes one"
// fold them, each pass halving a run and rounding up: a run of n tabs
// becomes n / 64 tabs, rounded up. Writes every "_" as "0".
std::string prepareLine(const std::string& line) {
    constexpr size_t Folded = 64;
    std::string prepared;
    prepared.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        if (line[i] != '\t') {
            prepared += line[i] == '_' ? '0' : line[i];
            ++i;
            continue;
        }
        size_t run = 0;
        for (; i < line.size() && line[i] == '\t'; ++i) ++run;
        prepared.append((run + Folded - 1) / Folded, '\t');
    }
    return prepared;
}

}  // namespace

void InitTables(Game& g) {
    for (int i = 0; i < 24; ++i) {
        SupplyRec s;
        s.Code = SupplyTable[i].code;
        s.Title = SupplyTable[i].title;
        int k = 0;
        for (int16_t size : SupplyTable[i].sizes) s.Sizes[k++] = size;
        g.Supplies[i] = s;
    }
    LoadWeapons(g);
    for (int i = 0; i < 24; ++i) g.Ranks[i] = RankTable[i];
    for (int i = 0; i < 25; ++i) g.Awards[i] = AwardTable[i];
}

void LoadWeapons(Game& g) {
    const std::string text = ReadRequiredDataFile(g, CatalogueFile);
    // The catalogue is read byte for byte: a mark an editor puts before
    // the first line becomes part of it. In an entry it sits in field 0,
    // which nothing reads; a first line it keeps from reading (a comment,
    // an empty line) is named for the mark.
    const bool marked = text.rfind(Utf8ByteOrderMark, 0) == 0;

    std::vector<WeaponRec> weapons;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        try {
            weapons.push_back(readEntry(CatalogueLine(number, prepareLine(line))));
        } catch (const GameError&) {
            if (!marked || number != 1) throw;
            throw GameError(std::string(CatalogueFile) +
                            " starts with a UTF-8 byte-order mark ('\\xEF\\xBB\\xBF'): save it "
                            "without one");
        }
    }
    for (const char* code : neededCodes()) {
        bool found = false;
        for (const WeaponRec& w : weapons) found = found || w.Code == code;
        if (!found)
            throw GameError(std::string(CatalogueFile) + " has no entry for '" + code +
                            "', which the game needs");
    }
    g.Weapons = std::move(weapons);
}

void CheckCatalogueCountries(const Game& g) {
    for (const WeaponRec& w : g.Weapons)
        if (w.Country != "void")
            CheckCountryListed(g, w.Country,
                               std::string(CatalogueFile) + " entry '" + ShownText(w.Code) + "'");
}

std::set<int> CapacitiesInPlay(const Game& g, int16_t index) {
    ItemRec fresh;
    ItemFromWeapon(g, fresh, index);
    std::set<int> capacities{0, fresh.Capacity};
    for (const SupplyRec& s : g.Supplies)
        for (int16_t size : s.Sizes)
            if (size > 0) capacities.insert(size);
    return capacities;
}

bool CapacityInPlay(const Game& g, int16_t index, int capacity) {
    if (capacity == 0) return true;
    for (const SupplyRec& s : g.Supplies)
        for (int16_t size : s.Sizes)
            if (size > 0 && size == capacity) return true;
    ItemRec fresh;
    ItemFromWeapon(g, fresh, index);
    return fresh.Capacity == capacity;
}

WeaponRec WeaponLookup(const Game& g, const std::string& code) {
    for (const WeaponRec& w : g.Weapons)
        if (w.Code == code) return w;
    return WeaponRec{};
}

int16_t WeaponIndex(const Game& g, const std::string& code) {
    for (size_t i = 0; i < g.Weapons.size(); ++i)
        if (g.Weapons[i].Code == code) return static_cast<int16_t>(i);
    return 0;
}

SupplyRec SupplyLookup(const Game& g, const std::string& code) {
    for (const SupplyRec& s : g.Supplies)
        if (s.Code == code) return s;
    return SupplyRec{};
}

Category ItemCategory(const Game& g, const std::string& code) {
    for (const WeaponRec& w : g.Weapons)
        if (w.Code == code) return CategoryOf(w.Class);
    return Category::Unlisted;
}

Category CategoryOf(ItemClass c) {
    return c == ItemClass::MagazineGun || c == ItemClass::RoundByRound ? Category::Weapon
                                                                       : Category::Thing;
}

bool ComesInSizes(ItemClass c) { return c == ItemClass::MagazineGun || c == ItemClass::Ammunition; }

void ItemFromWeapon(const Game& g, ItemRec& item, int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g.Weapons.size())
        throwIndexError("catalogue", index, static_cast<long>(g.Weapons.size()));
    const WeaponRec& w = g.Weapons[static_cast<size_t>(index)];
    item.Code = w.Code;
    item.IsLong = static_cast<uint8_t>(w.IsLong);
    item.Supply = w.Supply;
    item.Supply2 = w.Supply2;
    item.Capacity = item.Rounds = item.Capacity2 = item.Rounds2 = 0;

    for (const FixedLoad& load : FixedLoads)
        if (OneOf(w.Code, load.codes)) {
            item.Capacity = load.capacity;
            item.Rounds = load.rounds;
            item.Capacity2 = load.capacity2;
            return;
        }

    const ItemClass cls = WeaponLookup(g, w.Code).Class;
    if (cls == ItemClass::Ammunition || cls == ItemClass::Equipment) {
        const SupplyRec s = SupplyLookup(g, w.Supply);
        item.Capacity = item.Rounds = static_cast<uint8_t>(s.Sizes[0]);
    } else if (cls == ItemClass::RoundByRound) {
        item.Capacity = item.Rounds = 1;
    }
}

}  // namespace bv
