/*
 * Gives the dialogs made of one soft-key bar a common path from key to reported value.
 * TraChoiceDlgC registers its keys with one command; handleCommand() looks up the place of the
 * pressed key and calls the virtual onKey(), which by default sends that place. The main and
 * decision dialogs override it to change the program data before they send a value. Both can also
 * quit, through endTraverseProgram().
 */
#include "programs/traverse/TraChoiceDialogs.h"

#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraProgramDataC.h"
#include "programs/traverse/TraverseJob.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
bool isEscape(EventC* event)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    return key != nullptr && key->getKeyCode() == ui_keys::kEsc;
}
} // namespace

// The slot must hold null or a command that may be deleted; pointers to the old command are
// dangling afterwards.
void endTraverseProgram(CommandC** command, EventHandlerC* target)
{
    delete *command;
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    leave->setTarget(target);
    *command = leave;
}

TraChoiceDlgC::TraChoiceDlgC(std::int16_t dialogId, std::int16_t barId, std::initializer_list<std::int16_t> keys)
    : CommonBaseDlgC(dialogId), command_(CommandC::User, static_cast<std::uint16_t>(dialogId)), softkeys_(barId)
{
    int place = 0;
    for (const std::int16_t key : keys) {
        // keys_ has four places, so a fifth key is neither remembered nor put on the bar.
        if (place < 4) {
            keys_[place++] = key;
            softkeys_.addKey(key, &command_);
        }
    }
}

void TraChoiceDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getTarget() != &softkeys_) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    const std::int16_t pressed = softkeys_.getPressedKey();
    for (int place = 0; place < 4; ++place) {
        // Zero marks an unused place. In the start dialog key 17073 is found at place 1, which is
        // sent as kWithBacksight.
        if (keys_[place] != 0 && keys_[place] == pressed) {
            onKey(pressed, place, command);
            return;
        }
    }
    consume(command);
}

void TraChoiceDlgC::onKey(std::int16_t, int place, CommandC** command)
{
    sendValue(command, static_cast<std::uint32_t>(place));
}

void TraMainDlgC::handleEvent(EventC* event, CommandC** command)
{
    TraChoiceDlgC::handleEvent(event, command);
    if (*command == nullptr && isEscape(event)) {
        onEscape(command);
    }
}

void TraMainDlgC::onEscape(CommandC** command)
{
    TraReDoLastStationDlgC box;
    const std::int32_t answer = box.doModal();
    if (answer == TraReDoLastStationDlgC::kBack) {
        consume(command);
        return;
    }
    // Any answer other than back or redo ends the program.
    if (answer != TraReDoLastStationDlgC::kRedo) {
        endTraverseProgram(command, this);
        return;
    }
    TraProgramDataC* data = getProgramData();
    // The sets in memory and the station and orientation in the job are taken back together;
    // without sets neither is touched, but kRedoStation is still sent.
    if (data != nullptr && data->getStationSets() != nullptr) {
        data->getStationSets()->resetAll();
        traverse::deleteLastTraverseStation();
        traverse::deleteLastOrientation();
    }
    sendValue(command, kRedoStation);
}

void TraMainDlgC::onKey(std::int16_t key, int, CommandC** command)
{
    // The place is not the value here: further points is at place 0 but sends 3.
    switch (key) {
    case kFurtherPointsKey: sendValue(command, kFurtherPoints); return;
    case kNextStationKey:
        if (TraProgramDataC* data = getProgramData()) {
            data->createStationSets(true);
        }
        sendValue(command, kNextStation);
        return;
    case kCheckPointKey: sendValue(command, kCheckPoint); return;
    default: consume(command); return;
    }
}

void TraDecisionDlgC::handleEvent(EventC* event, CommandC** command)
{
    TraChoiceDlgC::handleEvent(event, command);
    if (*command == nullptr && isEscape(event)) {
        consume(command);
    }
}

void TraDecisionDlgC::onKey(std::int16_t key, int, CommandC** command)
{
    TraProgramDataC* data = getProgramData();
    // sets can be non-null only if data is, so the restart branch may use data after testing sets
    // alone.
    TraStationSetsC* sets = data != nullptr ? data->getStationSets() : nullptr;
    switch (key) {
    case kStepBackKey:
        if (data != nullptr) {
            data->stepBackMeasurement();
        }
        sendValue(command, 0);
        return;
    case kRestartKey:
        if (sets != nullptr) {
            sets->resetAll();
            sets->setForesight(true);
            data->setClosingRequested(false);
        }
        sendValue(command, 1);
        return;
    case kQuitKey: {
        TraSureToQuitDlgC box;
        const std::int32_t answer = box.doModal();
        // An answer of 0 counts as staying, so only another, explicit answer resets the sets and
        // quits.
        if (answer == 0 || answer == TraSureToQuitDlgC::kStay) {
            consume(command);
            return;
        }
        if (sets != nullptr) {
            sets->resetAll();
        }
        endTraverseProgram(command, this);
        return;
    }
    case kContinueKey: sendValue(command, 3); return;
    default: consume(command); return;
    }
}
