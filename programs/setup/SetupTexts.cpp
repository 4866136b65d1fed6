/*
 * Brings system texts and UI strings into the fixed 18-byte buffers.
 */
#include "programs/setup/SetupTexts.h"

#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"

namespace {
// Larger than any system text, so that a read never writes beyond it.
constexpr std::size_t kReadBufferSize = 64;
} // namespace

const char* readSetupSystemText(unsigned short id, char (&buffer)[kSetupTextSize])
{
    char text[kReadBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kReadBufferSize - 1] = '\0';
    // The cut happens here: of up to 63 characters read, 17 are kept.
    copySetupText(buffer, text);
    return buffer;
}

void copySetupText(char (&buffer)[kSetupTextSize], const UIStringC& text)
{
    UIStringC cut = text;
    if (cut.getLength() > kSetupTextMax) {
        cut.extract(0, kSetupTextMax);
    }
    std::memset(buffer, 0, sizeof buffer);
    // A failed conversion may leave part of the text behind, so the buffer is emptied.
    if (!cut.toAscii(buffer, sizeof buffer)) {
        buffer[0] = '\0';
    }
}
