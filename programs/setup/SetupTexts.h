#pragma once
// The 8-bit texts of the set-up programs' points, stations and jobs: at most
// 17 characters and the terminator.
#include <cstddef>
#include <cstring>

inline constexpr std::size_t kSetupTextSize = 18;
inline constexpr std::size_t kSetupTextMax = kSetupTextSize - 1;

// A null text clears the buffer; a longer one is cut to 17 characters. The
// rest of the buffer is zeroed, so that the text is always terminated.
inline void copySetupText(char (&buffer)[kSetupTextSize], const char* text)
{
    const std::size_t length = text != nullptr ? strnlen(text, kSetupTextMax) : 0;
    if (length > 0) {
        std::memcpy(buffer, text, length);
    }
    std::memset(buffer + length, 0, kSetupTextSize - length);
}

// True when the buffer holds a terminated text.
inline bool holdsSetupText(const char (&buffer)[kSetupTextSize]) { return strnlen(buffer, kSetupTextSize) < kSetupTextSize; }

// Refills the buffer with at most 17 characters of the system text and returns
// it; empty when the text cannot be read.
const char* readSetupSystemText(unsigned short id, char (&buffer)[kSetupTextSize]);

class UIStringC;
// The text cut to 17 characters as 8-bit text; empty when it is no 8-bit text.
void copySetupText(char (&buffer)[kSetupTextSize], const UIStringC& text);
