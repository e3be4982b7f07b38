/*
 * Turns a key script into a list of timed keys. readKeyScript loads the whole file and hands its
 * text to parseKeyScript, which checks each line's time, order, key name and end, and stops at the
 * first fault. Names go through one table, indexed by the key's value, in both directions.
 */
#include "app/key_script.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using platform::Key;

// In the order of platform::Key.
constexpr const char* kKeyNames[] = {
    "Escape", "Space", "P", "Left", "Right", "PageUp", "PageDown", "Home", "1", "2", "3",
    "4",      "5",     "6", "7",    "8",     "9",      "0",        "[",    "]", "L", "F1",
};
constexpr int kKeyCount = static_cast<int>(Key::F1) + 1;
// Catches a key added before F1 without a name; it can't catch names in the wrong order.
static_assert(sizeof kKeyNames / sizeof *kKeyNames == kKeyCount, "a name for every key");

bool blankOrComment(const std::string& line) {
    // The file is read in binary, so a line may still end in \r, which has to count as blank.
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

} // namespace

const char* keyName(Key key) { return kKeyNames[static_cast<int>(key)]; }

bool keyFromName(const std::string& name, Key& key) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (name != kKeyNames[i]) continue;
        key = static_cast<Key>(i);
        return true;
    }
    return false;
}

bool parseKeyScript(const std::string& text, std::vector<ScriptedKey>& keys, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    double previous = 0.0;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (blankOrComment(line)) continue;
        std::istringstream fields(line);
        std::string timeText, name, rest;
        fields >> timeText >> name >> rest;
        const std::string where = "line " + std::to_string(number) + ": ";
        char* end = nullptr;
        const double seconds = std::strtod(timeText.c_str(), &end);
        // Refuses text that doesn't start with a number, a tail as in "12.5s", and negative times;
        // the negated test also refuses NaN, which `seconds < 0.0` would let through.
        if (end == timeText.c_str() || *end != '\0' || !(seconds >= 0.0)) {
            error = where + "a time in seconds is needed, not \"" + timeText + "\"";
            return false;
        }
        // Equal times pass, so two keys can share one moment.
        if (seconds < previous) {
            error = where + "the time " + timeText + " comes before the line above";
            return false;
        }
        Key key = Key::Escape;
        if (name.empty() || !keyFromName(name, key)) {
            error = where + (name.empty() ? "a key name is needed" : "unknown key " + name);
            return false;
        }
        if (!rest.empty()) {
            error = where + "one time and one key a line, then nothing: \"" + rest + "\"";
            return false;
        }
        // Appends without clearing: after a fault, `keys` still holds the lines read before it.
        keys.push_back({seconds, key});
        previous = seconds;
    }
    return true;
}

bool readKeyScript(const std::string& path, std::vector<ScriptedKey>& keys, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the key script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parseKeyScript(text.str(), keys, error)) {
        error = path + ", " + error;
        return false;
    }
    return true;
}
