/*
 * Reads the two stored hidden-point texts and turns each into settings only when its shape is
 * right. Both loaders work alike: readText() fetches the text, a length and digit check decides
 * whether it is whole, and then it is either parsed or replaced by default-constructed settings. A
 * false result means the read itself failed, and the caller's object is then left as it was.
 */
#include "programs/measure/HipDataC.h"

#include <cstring>

#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::size_t kRodTextLength = 15;
constexpr std::size_t kEdmTextLength = 10;
// The prism constant's first character.
constexpr std::size_t kConstantStart = 4;
// System texts hold up to 60 characters.
constexpr std::size_t kTextBytes = 64;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool readText(unsigned short id, char (&text)[kTextBytes])
{
    if (teskGetSysAscii(id, text) != 0) {
        return false;
    }
    // Ends the text inside the buffer even if the call filled all 64 bytes, so strlen() below
    // cannot run past it.
    text[kTextBytes - 1] = '\0';
    return true;
}
} // namespace

bool isWholeHipRodText(const char* text)
{
    // The length must match exactly: 14 digits, or 15 digits and a trailing blank, count as not
    // whole.
    if (text == nullptr || std::strlen(text) != kRodTextLength) {
        return false;
    }
    for (std::size_t i = 0; i < kRodTextLength; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    return true;
}

bool isWholeHipEdmText(const char* text)
{
    if (text == nullptr || std::strlen(text) != kEdmTextLength) {
        return false;
    }
    for (std::size_t i = 0; i < kEdmTextLength; ++i) {
        // Index 4 is the fifth character. "1234-67890" passes, while "-234567890" fails because
        // its minus stands at index 0.
        if (!isDigit(text[i]) && !(i == kConstantStart && text[i] == '-')) {
            return false;
        }
    }
    return true;
}

bool checkHipRodTolerance(HipRodSettingsT& rod)
{
    char text[kTextBytes] = {};
    if (!readText(systemText::hiddenPointRodLengths, text)) {
        return false;
    }
    if (isWholeHipRodText(text)) {
        parseHipRodLengths(text, rod);
    } else {
        rod = HipRodSettingsT();
    }
    return true;
}

bool loadHipRodSettings(HipEdmSettingsC& settings)
{
    char text[kTextBytes] = {};
    if (!readText(systemText::edmSettings, text)) {
        return false;
    }
    if (isWholeHipEdmText(text)) {
        parseHipEdmSettings(text, settings);
    } else {
        settings = HipEdmSettingsC();
    }
    return true;
}
