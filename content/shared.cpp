// Countries and the small routines many parts of the game share.
#include "content/shared.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

namespace bv {

namespace {

// One turn of a wait loop: a normal Pause(20) lasts 8 ms. The walking
// animation waits that long 40 times per cell when walking (twice before
// each of 20 one-pixel frames), so a walked cell takes about a third of a
// second, a run half that and a crawl twice as long.
constexpr double TurnSeconds = 0.008 / (20.0 * 20.0 * 1000.0);

// No data file of the game comes near this; anything larger is not one.
constexpr size_t DataFileLimit = 16u << 20;

// Closes a descriptor however the read ends.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void unreadable(const std::string& relative, int err) {
    throw GameError(relative + " cannot be read: " + std::strerror(err));
}

}  // namespace

// --- data files -----------------------------------------------------------------

std::optional<std::string> ReadDataFile(const Game& g, const std::string& relative) {
    // Non-blocking, so that a pipe in the file's place cannot hang the
    // start; it is refused below like any other thing that is no file.
    FileHandle file{::open(g.path(relative).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        unreadable(relative, errno);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) unreadable(relative, errno);
    if (S_ISDIR(info.st_mode)) throw GameError(relative + " is a folder, not a file");
    if (!S_ISREG(info.st_mode)) throw GameError(relative + " is not a plain file");

    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) unreadable(relative, errno);
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > DataFileLimit)
            throw GameError(relative + " is too large: more than " +
                            std::to_string(DataFileLimit >> 20) + " MiB");
    }
}

std::string ReadRequiredDataFile(const Game& g, const std::string& relative) {
    std::optional<std::string> bytes = ReadDataFile(g, relative);
    if (!bytes) throw GameError(relative + " is missing");
    return std::move(*bytes);
}

std::string ShownText(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && b != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += hex[b >> 4];
            shown += hex[b & 15];
        }
    }
    return shown;
}

// --- countries ----------------------------------------------------------------

void LoadCountries(Game& g) {
    const std::string text = ReadRequiredDataFile(g, "dat/countries.dat");

    // A line break separates two texts just as "|" does; a lone CR or LF
    // is part of a text.
    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            joined += '|';
            ++i;
        } else {
            joined += text[i];
        }
    }

    g.Countries.clear();
    if (joined.empty()) return;
    size_t start = 0;
    for (;;) {
        size_t bar = joined.find('|', start);
        g.Countries.push_back(joined.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

std::string CountryName(const Game& g, const std::string& key) {
    for (size_t i = 0; i + 1 < g.Countries.size(); i += 2)
        if (g.Countries[i] == key) return g.Countries[i + 1];
    return {};
}

bool CountryListed(const Game& g, const std::string& code) {
    for (size_t i = 0; i + 1 < g.Countries.size(); i += 2)
        if (g.Countries[i] == code) return true;
    return false;
}

namespace {

bool ListsAnyCountry(const Game& g) {
    for (size_t i = 0; i + 1 < g.Countries.size(); i += 2)
        if (!g.Countries[i].empty()) return true;
    return false;
}

bool OnlyLineBreaks(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        for (char c : text)
            if (c != '\r' && c != '\n') return false;
    return true;
}

bool HoldsLoneLineFeed(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        if (text.find('\n') != std::string::npos) return true;
    return false;
}

}  // namespace

void CheckCountryListed(const Game& g, const std::string& code, const std::string& where) {
    if (CountryListed(g, code)) return;
    const std::string file = "dat/countries.dat";
    if (g.Countries.empty()) throw GameError(file + " is empty: it lists no country");
    if (!ListsAnyCountry(g) && OnlyLineBreaks(g.Countries))
        throw GameError(file + " holds nothing but line breaks: it lists no country");
    if (!ListsAnyCountry(g))
        throw GameError(file + " lists no country: it holds no code followed by a name");
    std::string message = where + ": country '" + ShownText(code) + "' is not in dat/countries.dat";
    // A file saved with LF line ends reads as a few long texts.
    if (HoldsLoneLineFeed(g.Countries))
        message +=
            ", whose lines end in LF alone: only CR LF or \"|\" separates its codes and "
            "names";
    throw GameError(message);
}

// --- names and numbers ----------------------------------------------------------

std::string StatusName(const Game& g, int16_t unit) {
    switch (g.Units[unit].Status) {
    case StatusNotLanded: return "not landed (!)";
    case StatusActive: return "active";
    case StatusWounded: return "wounded";
    case StatusImmobile: return "immobile";
    case StatusDead: return "dead";
    default: return "smth strange (!)";
    }
}

std::string PadNumber(int16_t n) {
    std::string blanks;
    for (int limit : {10000, 1000, 100, 10})
        if (n < limit) blanks += ' ';
    return blanks + std::to_string(n);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

int16_t RandomRange(Game& g, int16_t hi, int16_t lo) {
    const int span = hi - lo + 1;
    if (span < -32768 || span > 32767)
        throw GameError("random range " + std::to_string(lo) + ".." + std::to_string(hi) +
                        " is wider than a 16-bit number");
    // Single precision throughout, as the draw itself.
    const float r = g.rng.next();
    const float scaled = static_cast<float>(span) * r;
    const float shifted = scaled + static_cast<float>(lo);
    return ToInt16(std::floor(shifted), "random number");
}

bool OneOf(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (s == w) return true;
    return false;
}

double RoundHalfEven(double v) {
    const double down = std::floor(v);
    const double diff = v - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

int16_t ToInt16(double v, const std::string& what) {
    if (std::isnan(v)) throw GameError(what + " is not a number");
    const double r = RoundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) {
        // The player's locale has no say in how the value is written.
        char shownValue[64];
        const auto written = std::to_chars(shownValue, shownValue + sizeof shownValue, v);
        throw GameError(what +
                        " is outside -32768..32767: " + std::string(shownValue, written.ptr));
    }
    return static_cast<int16_t>(r);
}

// --- waits ----------------------------------------------------------------------

namespace {

// Loop turns per step of a wait's count, by its mode; 0 for no wait.
long TurnsPerStep(PauseMode mode) {
    switch (mode) {
    case PauseMode::Normal:
    case PauseMode::Yielding: return 1000;
    case PauseMode::YieldingTenth: return 100;
    }
    return 0;  // no mode: no wait
}

}  // namespace

double PauseSeconds(int32_t n, PauseMode mode) {
    if (n <= 0) return 0;
    return static_cast<double>(n) * n * static_cast<double>(TurnsPerStep(mode)) * TurnSeconds;
}

namespace {

using Clock = std::chrono::steady_clock;

// Tells g.onWait of the wait Pause(n, mode) and gives its length in play;
// nothing for a wait in which no time passes.
std::optional<Clock::duration> WaitOf(const Game& g, int32_t n, PauseMode mode) {
    if (TurnsPerStep(mode) == 0 || n <= 0) return std::nullopt;
    if (n > 2147483647 / 1000) throw GameError("wait of " + std::to_string(n) + " is too long");
    if (g.onWait) g.onWait(PauseSeconds(n, mode));
    if (g.pace <= 0) return std::nullopt;
    const double seconds = PauseSeconds(n, mode) * g.pace;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The window lives until the deadline: it sleeps until an event comes or
// the time is up, and polls nothing.
void WaitUntil(const Game& g, Clock::time_point deadline) {
    if (!g.Busy && g.onUnguardedYield) g.onUnguardedYield();
    g.view->LiveUntil(deadline);
}

}  // namespace

void YieldToEvents(const Game& g) {
    if (!g.Busy && g.onUnguardedYield) g.onUnguardedYield();
    g.view->Yield();
}

void Pause(const Game& g, int32_t n, PauseMode mode) {
    const std::optional<Clock::duration> span = WaitOf(g, n, mode);
    if (span) WaitUntil(g, Clock::now() + *span);
}

void PacedRun::Pause(const Game& g, int32_t n, PauseMode mode) {
    const std::optional<Clock::duration> span = WaitOf(g, n, mode);
    if (!span) return;
    if (!end_) end_ = Clock::now();
    *end_ += *span;
    WaitUntil(g, *end_);
}

// --- inventory ------------------------------------------------------------------

void InvSlotClear(Game& g, int16_t slot, SecondLoad second) {
    ItemRec& item = g.unit().Inventory[slot];
    item.Code.clear();
    item.Supply.clear();
    item.IsLong = 0;
    item.Capacity = 0;
    item.Rounds = 0;
    if (second == SecondLoad::Kept) return;
    item.Supply2.clear();
    item.Capacity2 = 0;
    item.Rounds2 = 0;
}

}  // namespace bv
