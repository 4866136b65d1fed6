#include "datamgr/DamMessageBoxes.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint32_t barPosition(float ratio)
{
    if (!(ratio > 0.0f)) {
        return 0;
    }
    const float scaled = std::round(std::min(ratio, 1.0f) * static_cast<float>(DamFSStsDlgC::kBarEnd));
    return static_cast<std::uint32_t>(scaled);
}
} // namespace

DamFSStsDlgC::DamFSStsDlgC(float fillRatio, std::int32_t number)
    : SurveyMsgBoxC(kDialogId, 7093, 7094, kNone, false, 0), position_(fillRatio),
      bar_(kBarId, barPosition(fillRatio), kBarEnd)
{
    fieldText_.format("%d", static_cast<int>(number));
}

DamDelFormatDlgC::DamDelFormatDlgC(const char* formatName, bool allFormats)
    : SurveyMsgBoxC(kDialogId, 7762, 7763, 7764, false, 0)
{
    if (allFormats) {
        fieldText_ = UIStringC(kAllFormatsTextId);
    } else {
        fieldText_ = UIStringC(formatName != nullptr ? formatName : "");
    }
    fieldText_ += " ?";
    text_.setAlignment(StringAdgC::kCentred);
}
