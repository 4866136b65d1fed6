#include "host/KeyMap.h"

#include <cstring>

namespace host {

namespace {

// The name without its last character and that character, when it is a digit.
bool splitNumber(const char* name, std::string_view& stem, char& digit)
{
    const std::size_t length = std::strlen(name);
    if (length == 0 || name[length - 1] < '0' || name[length - 1] > '9') {
        return false;
    }
    stem = std::string_view(name, length - 1);
    digit = name[length - 1];
    return true;
}

} // namespace

const std::vector<InstrumentKey>& instrumentKeys()
{
    // Raw codes of the keypad without remapping (sensor property 1 is 0).
    static const std::vector<InstrumentKey> keys{
        {"0", 4},       {"1", 33},      {"2", 22},     {"3", 27},     {"4", 1},       {"5", 21},
        {"6", 28},      {"7", 12},      {"8", 19},     {"9", 29},     {"minus", 26},  {"point", 24},
        {"esc", 23},    {"enter", 25},  {"up", 5},     {"down", 10},  {"left", 9},    {"right", 3},
        {"f1", 8},      {"f2", 2},      {"f3", 34},    {"f4", 20},    {"shift", 35},  {"menu", 32},
        {"fnc", 18},
        // The measuring screens' own keys: the distance meter's target switch, the page toggle and home.
        {"target", 11}, {"page", 6},    {"home", 7},
    };
    return keys;
}

const InstrumentKey* findInstrumentKey(std::string_view name)
{
    for (const InstrumentKey& key : instrumentKeys()) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

std::string instrumentKeyNames()
{
    const std::vector<InstrumentKey>& keys = instrumentKeys();
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!text.empty()) {
            text += ", ";
        }
        text += keys[i].name;
        // "f1", "f2", "f3", "f4" become "f1-f4".
        std::string_view stem;
        char digit = 0;
        if (!splitNumber(keys[i].name, stem, digit)) {
            continue;
        }
        std::size_t last = i;
        std::string_view nextStem;
        char nextDigit = 0;
        while (last + 1 < keys.size() && splitNumber(keys[last + 1].name, nextStem, nextDigit) && nextStem == stem &&
               nextDigit == digit + static_cast<char>(last + 1 - i)) {
            ++last;
        }
        if (last > i + 1) {
            text += "-" + std::string(keys[last].name);
            i = last;
        }
    }
    return text;
}

} // namespace host
