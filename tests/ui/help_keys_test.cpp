// The keys a player reads of, in the README's Playing section and on the
// game's help page (site/index.html, opened by the web-site button), are
// the keys the windows take: every key the battle window or the personal
// info window takes is named in its place there, and no key named there is
// one that neither window takes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "info/window_keys.h"

namespace bv::testing {
namespace {

using Names = std::set<std::string>;

// A key as the help texts write it between <kbd> and </kbd>; empty for a
// key that has no name here yet.
std::string KeyName(int key, bool keypad) {
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return "Keypad " + std::to_string(key - Qt::Key_0);
    if (keypad) return {};
    switch (key) {
    case Qt::Key_Right: return "Right";
    case Qt::Key_Left: return "Left";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Down: return "Down";
    case Qt::Key_PageUp: return "Page Up";
    case Qt::Key_PageDown: return "Page Down";
    case Qt::Key_End: return "End";
    case Qt::Key_Home: return "Home";
    case Qt::Key_Return:
    case Qt::Key_Enter: return "Enter";
    case Qt::Key_Escape: return "Esc";
    case Qt::Key_Space: return "Space";
    case Qt::Key_M: return "M";
    case Qt::Key_BracketLeft: return "[";
    case Qt::Key_BraceLeft: return "{";
    case Qt::Key_BracketRight: return "]";
    case Qt::Key_BraceRight: return "}";
    default: return {};
    }
}

// The names of the keys that mean something on a window, as takes(key)
// tells.
Names NamesOf(bool (*takes)(const WindowKey&)) {
    Names names;
    for (const WindowKey& k : WindowKeys()) {
        if (!takes(k)) continue;
        const std::string name = KeyName(k.key, k.keypadOnly);
        EXPECT_FALSE(name.empty()) << "key " << k.key << (k.keypadOnly ? " (keypad)" : "")
                                   << " has no name: name it here and in the help texts";
        names.insert(name);
    }
    return names;
}

std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(BV_SOURCE) + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text from the first start marker to the next end marker after it;
// empty when the start marker is missing.
std::string Section(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    if (from == std::string::npos) return {};
    const size_t to = text.find(end, from + start.size());
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

Names NamedKeys(const std::string& text) {
    static const std::regex kbd("<kbd>([^<]*)</kbd>");
    Names names;
    for (std::sregex_iterator it(text.begin(), text.end(), kbd), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

std::string Listed(const Names& names) {
    std::string s;
    for (const std::string& n : names) s += " \"" + n + "\"";
    return s;
}

// The names of want missing from got, and those of got not in want.
void ExpectSame(const Names& got, const Names& want, const std::string& where) {
    Names missing, extra;
    for (const std::string& n : want)
        if (!got.count(n)) missing.insert(n);
    for (const std::string& n : got)
        if (!want.count(n)) extra.insert(n);
    EXPECT_TRUE(missing.empty()) << where << " does not name" << Listed(missing);
    EXPECT_TRUE(extra.empty()) << where << " names keys the window does not take:" << Listed(extra);
}

TEST(HelpKeys, TheReadmeAndTheHelpPageNameEveryKeyOfBothWindowsAndNoOther) {
    const Names battle = NamesOf([](const WindowKey& k) { return k.field != FieldKey::Other; });
    const Names info = NamesOf([](const WindowKey& k) { return k.info != InfoKey::Other; });
    Names either = battle;
    either.insert(info.begin(), info.end());

    struct Document {
        const char* file;
        std::string battleStart, infoStart, sectionEnd;
    };
    const Document documents[] = {
        {"README.md", "### Keys of the battle window", "### The personal info window", "\n#"},
        {"site/index.html", "<h2 id=\"battle-keys\">", "<h2 id=\"info-window\">", "<h2"},
    };
    for (const Document& d : documents) {
        SCOPED_TRACE(d.file);
        const std::string text = ReadSource(d.file);
        const std::string battleKeys = Section(text, d.battleStart, d.sectionEnd);
        const std::string infoWindow = Section(text, d.infoStart, d.sectionEnd);
        EXPECT_FALSE(battleKeys.empty()) << "no section " << d.battleStart;
        EXPECT_FALSE(infoWindow.empty()) << "no section " << d.infoStart;
        ExpectSame(NamedKeys(battleKeys), battle, d.battleStart);
        ExpectSame(NamedKeys(infoWindow), info, d.infoStart);
        // Anywhere else a key is named, one of the windows takes it.
        Names elsewhere;
        for (const std::string& n : NamedKeys(text))
            if (!either.count(n)) elsewhere.insert(n);
        EXPECT_TRUE(elsewhere.empty()) << "keys no window takes:" << Listed(elsewhere);
    }
}

}  // namespace
}  // namespace bv::testing
