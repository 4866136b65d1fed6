/*
 * Turns two digit keys into a choice of the current code and then gets the measurement recorded.
 * handleKey collects the digits, selectCode finds the code-list entry and loads it into the shared
 * CodingStateC, and a complete code posts the measure-and-record key at once. When the coding
 * program must ask for attribute values first, the mark quickCodePending outlives the call, and
 * postPendingQuickCodeKey posts the key later.
 */
#include "appsvc/QuickCodeHelperC.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "appsvc/CodingStateC.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyHandIns.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::uint32_t kMeasureAndRecordKey = ui_keys::kAll;
constexpr int kHundredthEntry = 100;
constexpr std::int16_t kBusyIndicatorId = 21;
// The coding program asks for the attributes of the code it was given.
constexpr int kAttributeEntryMode = 2;

std::uint8_t quickCodePending = 0;

void showNoCodelist()
{
    CseNoCodelistMsgBoxC box;
    box.doModal();
}
} // namespace

bool postMeasureAndRecordKey()
{
    if (EventQueueC::getInstance().post(new KeyEvtC(kMeasureAndRecordKey, KeyEvtC::kNoCharacter))) {
        return true;
    }
    // A refused key would leave the surveyor waiting for a recording that never comes.
    teskBeepAlarm();
    return false;
}

void postPendingQuickCodeKey()
{
    if (quickCodePending == 1) {
        postMeasureAndRecordKey();
    }
    // Cleared whether or not a key was posted, so one quick code can lead to one recording at the
    // most.
    quickCodePending = 0;
}

bool isQuickCodePending() { return quickCodePending != 0; }

void clearQuickCodePending() { quickCodePending = 0; }

QuickCodeHelperC::QuickCodeHelperC() : state_(CodingStateC::getInstance()) {}

void QuickCodeHelperC::handleKey(EventC* event, CommandC** command, char* pointIdText, int programId)
{
    const KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || command == nullptr || *command != nullptr || key->getKeyCode() < ui_keys::kDigit0 ||
        key->getKeyCode() > ui_keys::kDigit9) {
        return;
    }
    // Gives 0 to 9 as long as kDigit0 is 1 and the digit key codes follow one another.
    const int digit = static_cast<int>(key->getKeyCode()) - 1;
    if (firstDigit_ < 0) {
        firstDigit_ = static_cast<std::int16_t>(digit);
        replaceCommand(command, new NopCmdC());
        return;
    }
    // Keys 4 and 7 give 47. The first digit is forgotten before the search, so the next digit
    // starts a new number even when nothing is found.
    const int number = firstDigit_ * 10 + digit;
    firstDigit_ = -1;
    char freeId[kPointIdSize] = {};
    const char* pointId = pointIdText;
    if (pointId == nullptr) {
        advanceToFreePointId(freeId, 0, true);
        // freeId ends with this call; selectCode copies the text into pointIdText_ before handing
        // it to the coding state.
        pointId = freeId;
    }
    switch (selectCode(number, pointId, programId)) {
    case 3:
        if (callCodingProgram(command, kAttributeEntryMode)) {
            quickCodePending = 1;
        }
        break;
    case 0:
        keyPosted_ = postMeasureAndRecordKey() ? 1 : 0;
        replaceCommand(command, new NopCmdC());
        break;
    default: replaceCommand(command, new NopCmdC()); break;
    }
}

int QuickCodeHelperC::selectCode(int number, const char* pointIdText, int programId)
{
    if (state_ == nullptr) {
        return 8;
    }
    // Shown while the code list is searched; ends on every way out.
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    FSCodelistIteratorC list;
    list.setWrapAround(false);
    if (!list.first(false) || list.getNumOfEntries() < 1) {
        showNoCodelist();
        return 8;
    }
    // Takes an entry as the current code; 3 when the coding program must ask for values first.
    const auto take = [&](const FSCodelistC& entry) {
        state_->takeAttributeModes(entry);
        state_->loadFromCodelistEntry(entry);
        // Returns before the point id, program id and pending mark are set, since the code is not
        // complete without its attribute values.
        if (state_->hasAttributeMode2()) {
            return 3;
        }
        std::snprintf(pointIdText_, sizeof pointIdText_, "%s", pointIdText != nullptr ? pointIdText : "");
        state_->setPointId(pointIdText_);
        state_->setProgramId(static_cast<std::uint8_t>(programId));
        state_->setCodePending(true);
        return 0;
    };
    const auto byId = FSCodelistC::loadByCodeId(static_cast<std::int16_t>(number));
    if (byId != nullptr) {
        codeId_ = static_cast<std::int16_t>(number);
        return take(*byId);
    }
    if (number == state_->getCodeId()) {
        return state_->hasAttributeMode2() ? 3 : 0;
    }
    // Keys 0 and 0 mean the hundredth entry, because positions count from 1. For 7 the loop below
    // steps six times from the first entry.
    const int position = number == 0 ? kHundredthEntry : number;
    // Walking past the last entry finds nothing.
    if (list.getNumOfEntries() < position) {
        showNoCodelist();
        return 8;
    }
    for (int i = 1; i < position; ++i) {
        list.next();
    }
    FSCodelistC entry;
    if (!entry.load(list.getKey())) {
        showNoCodelist();
        return 8;
    }
    // An entry that has a code id can be chosen by that id alone; the position serves entries
    // without one.
    if (entry.getCodeId() >= 0) {
        return 8;
    }
    return take(entry);
}
