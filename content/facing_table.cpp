// The facing table dat/ori.dat: values separated by commas or line ends,
// five to a record, one record per facing in facing order.
#include "content/facing_table.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "content/shared.h"

namespace bv {

namespace {

constexpr const char* OriFile = "dat/ori.dat";
constexpr size_t Facings = 8;
constexpr size_t ValuesPerRecord = 5;
constexpr size_t NameValue = 3;  // the fourth value of a record

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A number as its plain decimal form; any other text as it stands. The
// player's locale has no say in either direction.
std::string PlainValue(const std::string& token) {
    if (token.empty()) return token;
    const char* first = token.data();
    const char* const last = first + token.size();
    if (*first == '+' && token.size() > 1 && token[1] != '-' && token[1] != '+') ++first;
    double v = 0;
    const std::from_chars_result read = std::from_chars(first, last, v);
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(v)) return token;
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char written[400];
    const std::to_chars_result out =
        std::to_chars(written, written + sizeof written, v, std::chars_format::fixed);
    return std::string(written, out.ptr);
}

// The values of one line: separated by commas, surrounding blanks dropped,
// a quoted value taken without its quotes and free to hold commas.
void SplitValues(const std::string& line, std::vector<std::string>& values) {
    size_t i = 0;
    const size_t n = line.size();
    while (i <= n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            value = line.substr(i + 1, (close == std::string::npos ? n : close) - i - 1);
            i = close == std::string::npos ? n : close + 1;
            const size_t comma = line.find(',', i);
            i = comma == std::string::npos ? n + 1 : comma + 1;
        } else {
            const size_t comma = line.find(',', i);
            const size_t end = comma == std::string::npos ? n : comma;
            value = PlainValue(Trim(line.substr(i, end - i)));
            i = end + 1;
        }
        values.push_back(value);
    }
}

}  // namespace

void LoadFacingTable(Game& g) {
    const std::string text = ReadRequiredDataFile(g, OriFile);
    std::vector<std::string> values;
    const size_t wanted = static_cast<size_t>(Facings) * ValuesPerRecord;
    size_t start = 0;
    while (values.size() < wanted && start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (Trim(line).empty()) continue;
        SplitValues(line, values);
    }
    if (values.size() < wanted)
        throw GameError(std::string(OriFile) + " holds records for " +
                        std::to_string(values.size() / ValuesPerRecord) + " of the " +
                        std::to_string(Facings) + " facings: it needs " +
                        std::to_string(ValuesPerRecord) + " values for each");
    std::vector<std::string> names;
    for (size_t facing = 0; facing < Facings; ++facing)
        names.push_back(values[facing * ValuesPerRecord + NameValue]);
    g.FacingNames = std::move(names);
}

std::string FacingName(const Game& g, int facing) {
    if (facing < 0 || static_cast<size_t>(facing) >= g.FacingNames.size())
        throw GameError(std::string(OriFile) + ": no record for facing " + std::to_string(facing));
    return g.FacingNames[static_cast<size_t>(facing)];
}

}  // namespace bv
