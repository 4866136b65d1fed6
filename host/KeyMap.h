#pragma once
// The instrument's keys as the host presses them: each name of the script and
// of the terminal's key map has the raw keypad code that the application's key
// map turns into that key. The user keys (UI codes 23 and 24) are not among
// them: no raw code of the keypad maps to either.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct InstrumentKey {
    const char* name;     // as the script writes it: "0", "esc", "f1" ...
    std::uint8_t rawCode; // of the keypad, without remapping
};

const std::vector<InstrumentKey>& instrumentKeys();
const InstrumentKey* findInstrumentKey(std::string_view name);

// Every name, a run of numbered names written as one ("0-9, minus, ..., f1-f4, ...").
std::string instrumentKeyNames();

} // namespace host
