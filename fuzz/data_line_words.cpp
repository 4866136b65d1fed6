// A VSF data word received from a PC or data collector, read back into a
// value, and a word template read into its settings and words.
#include <cstdint>
#include <cstring>
#include <string>

#include "services/DataLineC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    unsigned short number = 0;
    // One byte more than the word's text may fill, as a canary.
    char field[DataLineC::kWordTextChars + 1];
    std::memset(field, 0x5A, sizeof field);
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_ANGLE;
    DataLineC::VSFWordToSystem(text.c_str(), number, field, value, unit);
    if (field[DataLineC::kWordTextChars] != 0x5A || std::strlen(field) >= DataLineC::kWordTextChars ||
        unit != SPL_UNIT_TEXT) {
        __builtin_trap();
    }
    const DataLineC::Template parsed = DataLineC::parseTemplate(text.c_str());
    for (const char digit : parsed.settingDigits) {
        if (digit < '0' || digit > '9') {
            __builtin_trap();
        }
    }
    for (const int word : parsed.words) {
        if (word < -99 || word > 999) {
            __builtin_trap();
        }
    }
    return 0;
}
