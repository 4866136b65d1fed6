/*
 * Fills in the message boxes whose text depends on the caller. Each constructor hands its dialog
 * and key ids to the survey box base and then writes the variable text into members such as
 * fieldText_. The field adapters were given the addresses of those members, so the texts have to
 * stay members and cannot become locals of the constructor.
 */
#include "datamgr/DamMessageBoxes.h"

#include <algorithm>
#include <cmath>

namespace {
// Limits the ratio to 0 to 1 and scales it to the bar's range with rounding: 0.4567 gives 457, and
// 1.2 gives 1000.
std::uint32_t barPosition(float ratio)
{
    // The negated test also catches NaN, whose conversion to an unsigned integer would be
    // undefined.
    if (!(ratio > 0.0f)) {
        return 0;
    }
    const float scaled = std::round(std::min(ratio, 1.0f) * static_cast<float>(DamFSStsDlgC::kBarEnd));
    return static_cast<std::uint32_t>(scaled);
}
} // namespace

// position_ keeps the ratio as passed, so getFillRatio can return more than 1 while the bar stops
// at its end.
DamFSStsDlgC::DamFSStsDlgC(float fillRatio, std::int32_t number)
    : SurveyMsgBoxC(kDialogId, 7093, 7094, kNone, false, 0), position_(fillRatio),
      bar_(kBarId, barPosition(fillRatio), kBarEnd)
{
    fieldText_.format("%d", static_cast<int>(number));
}

DamDelFormatDlgC::DamDelFormatDlgC(const char* formatName, bool allFormats)
    : SurveyMsgBoxC(kDialogId, 7762, 7763, 7764, false, 0)
{
    // With allFormats set the name is ignored, null or not.
    if (allFormats) {
        fieldText_ = UIStringC(kAllFormatsTextId);
    } else {
        fieldText_ = UIStringC(formatName != nullptr ? formatName : "");
    }
    fieldText_ += " ?";
    text_.setAlignment(StringAdgC::kCentred);
}

DamItemXExistDlgC::DamItemXExistDlgC(int textId) : SurveyMsgBoxC(kDialogId, 15052, 15053, kNone, true, 0)
{
    fieldText_ = UIStringC(textId);
    text_.setAlignment(StringAdgC::kCentred);
}

DamFileInFolderDlgC::DamFileInFolderDlgC(const char* fileName)
    : SurveyMsgBoxC(kDialogId, 14922, 14923, 14926, true, 0, 14924, 14925)
{
    fieldText_ = UIStringC(fileName != nullptr ? fileName : "");
    name_.setAlignment(StringAdgC::kCentred);
}

DamTransferDoneDlgC::DamTransferDoneDlgC(const UIStringC& text, std::int32_t count, std::int32_t passedOver,
                                         int passedOverTextId)
    : SurveyMsgBoxC(kDialogId, 14938, 14939, 14940, false, 0)
{
    if (passedOver > 0) {
        passedOverText_.format("%d ", static_cast<int>(passedOver));
        passedOverText_ += UIStringC(passedOverTextId);
    } else {
        // An empty field shows its placeholder dashes; a blank shows nothing.
        passedOverText_ = UIStringC(" ");
    }
    passedOver_.setAlignment(StringAdgC::kCentred);
    secondNote_.setAlignment(StringAdgC::kCentred);
    constexpr int kTransferredTextId = 14942;
    constexpr int kItemsTextId = 14941;
    fieldText_ = text;
    // A count of 12 gives "12 ", the items text, a blank and the transferred text; a count of 0
    // leaves the transferred text alone.
    if (count != 0) {
        countText_.format("%d ", static_cast<int>(count));
        countText_ += UIStringC(kItemsTextId);
        countText_ += " ";
    }
    countText_ += UIStringC(kTransferredTextId);
    text_.setAlignment(StringAdgC::kCentred);
    count_.setAlignment(StringAdgC::kCentred);
}

DamTransferFailDlgC::DamTransferFailDlgC(int reason) : SurveyMsgBoxC(kDialogId, 14932, 14933, kNone, true, 0)
{
    if (reason >= 0 && reason <= 3) {
        fieldText_ = UIStringC(14930 + reason);
    }
    reason_.setAlignment(StringAdgC::kCentred);
}

// The -1 lies outside 0 to 3, so the other constructor loads no numbered text and only centres the
// field.
DamTransferFailDlgC::DamTransferFailDlgC(const UIStringC& reason) : DamTransferFailDlgC(-1)
{
    fieldText_ = reason;
}

DamXExtensionDlgC::DamXExtensionDlgC(const char* extension) : SurveyMsgBoxC(kDialogId, 14852, 14853, kNone, true, 0)
{
    fieldText_ = UIStringC(extension);
    extension_.setAlignment(StringAdgC::kCentred);
}

DamXConsistDlgC::DamXConsistDlgC(const char* fileName, const char* typeName)
    : SurveyMsgBoxC(kDialogId, 14863, 14864, kNone, true, 0), typeText_(typeName != nullptr ? typeName : "")
{
    fieldText_ = UIStringC(fileName != nullptr ? fileName : "");
    fileName_.setAlignment(StringAdgC::kCentred);
    typeName_.setAlignment(StringAdgC::kCentred);
}
