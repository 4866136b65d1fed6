#pragma once
// The process-wide selection state behind the format table, shared by the
// table and the format compiler.
#include <cstddef>
#include <cstdint>

#include "formats/frt/FormatTable.h"

struct FormatSelectionT {
    static constexpr std::uint16_t kNoneLoaded = 0xFFFF;

    std::int16_t currentIndex = 0; // mirror of status 136
    // Describes the format compiled now; its name is the one a received format gets.
    FormatInfoT loaded;
    std::uint8_t loadedValid = 0;
    std::uint16_t loadedIndex = kNoneLoaded;
    // The text most recently compiled: each line followed by two zero bytes, 0x1A at the end.
    char text[kFormatTextBytes] = {};
};

FormatSelectionT& formatSelection();

// Appends a line to the compiled text; false when it does not fit.
bool appendFormatText(FormatStateC& state, const char* line, std::size_t length);
