#include "host/KeyMap.h"

namespace host {

const std::vector<InstrumentKey>& instrumentKeys()
{
    // Raw codes of the keypad without remapping (sensor property 1 is 0).
    static const std::vector<InstrumentKey> keys{
        {"0", "0", 4},          {"1", "1", 33},        {"2", "2", 22},         {"3", "3", 27},
        {"4", "4", 1},          {"5", "5", 21},        {"6", "6", 28},         {"7", "7", 12},
        {"8", "8", 19},         {"9", "9", 29},        {"minus", "-", 26},     {"point", ".", 24},
        {"esc", "ESC", 23},     {"enter", "ENTER", 25}, {"up", "up", 5},       {"down", "down", 10},
        {"left", "left", 9},    {"right", "right", 3}, {"f1", "soft key 1", 8}, {"f2", "soft key 2", 2},
        {"f3", "soft key 3", 34}, {"f4", "soft key 4", 20}, {"shift", "shift", 35},
        {"menu", "MENU", 32},
        {"fnc", "FNC", 18},     {"user", "USER", std::nullopt},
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

} // namespace host
