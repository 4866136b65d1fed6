#pragma once
// The instrument's keys as the host presses them: each name of the script and
// of the terminal's key map has the raw keypad code that the application's key
// map turns into that key. USER has no such code: the key map gives no raw
// code the UI codes 23 and 24 (the user keys), so the host cannot press them.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

struct InstrumentKey {
    const char* name;            // as the script writes it: "0", "esc", "f1" ...
    const char* label;           // as the key map help shows it
    std::optional<std::uint8_t> rawCode; // none: no keypad code reaches this key
};

const std::vector<InstrumentKey>& instrumentKeys();
const InstrumentKey* findInstrumentKey(std::string_view name);

} // namespace host
