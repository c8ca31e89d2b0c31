// Bounds-checked containers and the one error type the game raises.
//
// Every fixed array of the game is reached through these, so an index
// outside the array stops the game with a clear message instead of
// corrupting memory.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace bv {

// A fault the player must be told about: a missing or malformed data file,
// an index outside a fixed array. The top level shows it in a message box
// and exits with a non-zero status.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& what) : std::runtime_error(what) {}
};

[[noreturn]] void throwIndexError(const char* what, long index, long size);

template <typename T, std::size_t N>
struct CheckedArray {
    std::array<T, N> items{};

    T& operator[](long i) {
        if (i < 0 || i >= static_cast<long>(N)) throwIndexError("array", i, N);
        return items[static_cast<std::size_t>(i)];
    }
    const T& operator[](long i) const {
        if (i < 0 || i >= static_cast<long>(N)) throwIndexError("array", i, N);
        return items[static_cast<std::size_t>(i)];
    }
    static constexpr long size() { return static_cast<long>(N); }
    bool operator==(const CheckedArray&) const = default;
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

// A text of exactly N characters: a shorter value is padded with blanks,
// a longer one cut. It starts filled with NUL characters, as every record
// of the game starts zeroed.
template <std::size_t N>
struct FixedText {
    std::string text = std::string(N, '\0');

    FixedText() = default;
    FixedText(const std::string& s) { assign(s); }  // NOLINT: implicit on purpose
    FixedText(const char* s) { assign(s); }         // NOLINT
    FixedText& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    FixedText& operator=(const char* s) {
        assign(s);
        return *this;
    }

    void assign(const std::string& s) {
        text = s.substr(0, N);
        text.resize(N, ' ');
    }
    const std::string& str() const { return text; }
    operator const std::string&() const { return text; }  // NOLINT
    bool operator==(const FixedText& o) const { return text == o.text; }
    bool operator==(const std::string& s) const { return text == s; }
    bool operator==(const char* s) const { return text == s; }
};

}  // namespace bv
