// Countries and the small routines many parts share: status names, number
// padding, random ranges, waits and the numeric helpers.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "content/game.h"

namespace bv {

// The whole content of the data file `relative` in the program's folder,
// or nothing when no such file exists. Any other failure to open or read
// it (a folder in its place, no permission, an I/O error) is a GameError
// naming the file and the reason: never an empty file.
std::optional<std::string> ReadDataFile(const Game& g, const std::string& relative);
// The same for a file the game cannot start without: missing is an error.
std::string ReadRequiredDataFile(const Game& g, const std::string& relative);
// A text from a data file as an error message shows it: printable ASCII
// as it is; control characters, the backslash and every byte from 0x7F up
// written as \xHH, so no raw byte reaches the terminal or the message box.
std::string ShownText(const std::string& text);

void LoadCountries(Game& g);
std::string CountryName(const Game& g, const std::string& key);
// Whether the countries file lists this code: a code with a name after it,
// whose flag the game can show.
bool CountryListed(const Game& g, const std::string& code);
// Throws a GameError unless the countries file lists code: naming
// `where` and the code, or the countries file itself when that is what
// is wrong with it (it lists no country at all, or its lines end in LF
// alone).
void CheckCountryListed(const Game& g, const std::string& code, const std::string& where);
std::string StatusName(const Game& g, int16_t unit);
std::string PadNumber(int16_t n);
// n in at least two digits, a 0 in front below 10, as picture names write
// numbers (a portrait, an award ribbon, a canopy tile, the enemy counter).
std::string TwoDigits(int n);
// A whole number from lo to hi: note the upper end comes first.
int16_t RandomRange(Game& g, int16_t hi, int16_t lo);
// How long a wait of a given count lasts: Normal (the walking frames) and
// Yielding (trails, blasts, the blink) alike, YieldingTenth (the target
// animation) a tenth of that. Every wait lets the window live meanwhile.
enum class PauseMode { Normal, Yielding, YieldingTenth };

// A wait. Its length in time follows n * n and g.pace (0: no wait at all).
// The window lives meanwhile (FieldView::LiveUntil): it paints and answers
// the desktop, and the door drops what the player does, for the game is
// busy in every rule that waits.
void Pause(const Game& g, int32_t n, PauseMode mode);
// Hands the event loop one turn: pending paints, and the player's input,
// which the door drops while the game is busy (rules/player_input.h).
void YieldToEvents(const Game& g);
// How long Pause(n, mode) lasts at full pace, in seconds; 0 for a count
// below 1.
double PauseSeconds(int32_t n, PauseMode mode);

// A run of waits (the frames of an animation) paced against a running
// deadline: each wait ends its own length after the previous one ended,
// not after the drawing done in between, so drawing does not stretch the
// run; a run that fell behind goes on without sleeping until it is due,
// though each wait still lets the window handle what is pending.
class PacedRun {
public:
    void Pause(const Game& g, int32_t n, PauseMode mode);

private:
    std::optional<std::chrono::steady_clock::time_point> end_;
};

// Whether s is exactly one of words (codes and command words are compared
// case-sensitively).
bool OneOf(const std::string& s, std::initializer_list<const char*> words);

// Round to the nearest whole number, halves to even.
double RoundHalfEven(double v);
// A value as a 16-bit whole number; out of range is a GameError.
int16_t ToInt16(double v, const std::string& what);

// What emptying a slot does with its item's second load (the supply,
// capacity and rounds of a launcher under the barrel).
enum class SecondLoad {
    Kept,     // left in the slot, which counts as empty all the same: its code is
    Emptied,  // emptied with the rest
};

// Empties inventory slot `slot` of the current fighter: its code, supply,
// capacity and rounds, and its second load as `second` says. The item's
// Extra value stays. A fighter dropping its items and a thrown item leaving
// the hand keep the second load; the info window's moves empty it.
void InvSlotClear(Game& g, int16_t slot, SecondLoad second);

}  // namespace bv
