/*
 * Two message boxes of the transfers: one asks what to do about a point id and offers extra
 * softkeys, the other reports a count.
 */
#include "datamgr/DamTransferBoxes.h"

#include <cstring>

#include "shell/CommandC.h"

DamPointIdExistDlgC::DamPointIdExistDlgC(const char* pointId)
    : SurveyMsgBoxC(kDialogId, 15251, kNoKey, kNoKey, true, 0, kKeys[0], kKeys[1])
{
    // The base class was given the first two keys, so the loop starts at the third.
    for (int n = 2; n < kSoftKeyCount; ++n) {
        getSoftkeys().addKey(static_cast<std::int16_t>(kKeys[n]), sharedPrototype());
    }
    // A point id holds at most 16 characters; a longer one is not cut to a different id.
    char text[17] = "";
    // Null becomes a blank; an id of 17 or more characters leaves the field empty.
    const char* source = pointId != nullptr ? pointId : " ";
    if (std::strlen(source) < sizeof text) {
        std::strcpy(text, source);
    }
    fieldText_ = UIStringC(text);
    pointId_.setAlignment(StringAdgC::kCentred);
}

void DamPointIdExistDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Nop && (*command)->getTarget() == &getSoftkeys()) {
        const std::int16_t pressed = getSoftkeys().getPressedKey();
        for (int n = 2; n < kSoftKeyCount; ++n) {
            if (pressed == static_cast<std::int16_t>(kKeys[n])) {
                // The result follows the key's index: kKeys[2] ends the box with 4, the next key
                // with 5.
                setResult(2 + n);
                endModal(command);
                return;
            }
        }
    }
    SurveyMsgBoxC::handleCommand(command);
}

DamIdsCutDlgC::DamIdsCutDlgC(std::int32_t count) : SurveyMsgBoxC(kDialogId, 14802, 14803, kNoKey, false, 0)
{
    constexpr int kPointsTextId = 14804;
    // The trailing blank separates the number from the text appended next.
    fieldText_.format("%d ", static_cast<int>(count));
    fieldText_ += UIStringC(kPointsTextId);
    count_.setAlignment(StringAdgC::kCentred);
}
