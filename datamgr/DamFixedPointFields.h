#pragma once
// What the fixed-point dialogs share: the instrument's extended points, the
// labels of their two fields, and the texts of a record shown in a field and
// taken back from one.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "jobdb/FSItemC.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"

namespace damfixed {

constexpr int kExtendedPointProperty = 312;
constexpr int kUgtLabel1TextId = 7893;
constexpr int kUgtLabel2TextId = 7894;
// The point-id editor offers no "*".
constexpr std::uint32_t kNoWildcardOption = 1;
// The viewer's page with the point, which it shows when a dialog returns to it.
constexpr std::int16_t kViewerPointPage = 1;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr std::uint32_t kToBottomApplication = 4;

inline bool hasExtendedPoints() { return teskHasProperty(kExtendedPointProperty); }

inline bool hasValue(double value) { return value != HUGE_VAL; }

// A record's 8-bit text as shown; null shows nothing.
inline UIStringC textOf(const char* text)
{
    UIStringC shown;
    shown.format("%s", text != nullptr ? text : "");
    return shown;
}

// A field's text as a record's text: at most 16 characters.
inline void toNarrow(const UIStringC& text, char (&buffer)[FSItemC::kTextSize])
{
    char full[UIStringC::kCapacity + 1] = {};
    text.toAscii(full, sizeof full);
    std::snprintf(buffer, sizeof buffer, "%.16s", full);
}

} // namespace damfixed
