/*
 * Turns the answer to the range question into flags in the program's data and moves on to a new
 * RoadMerEnterDlgC. Both soft keys share the command choose_, so handleCommand() first recognises
 * the soft keys as the target and then asks them which key was pressed. Commands from elsewhere go
 * to the base class.
 */
#include "programs/road/RoadRangeDlgC.h"

#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMerEnterDlgC.h"
#include "programs/road/RoadValues.h"
#include "shell/EventC.h"

RoadRangeDlgC::RoadRangeDlgC(RoadApplC& program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    program_.getData().outOfRangeDialogFlag = 0;
    softkeys_.addKey(kKeepKey, &choose_);
    softkeys_.addKey(kDropKey, &choose_);
}

bool RoadRangeDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

// ESC, the user keys and FNC only sound the alarm: the question wants an answer.
void RoadRangeDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr && (code == ui_keys::kEsc || code == ui_keys::kUser1 || code == ui_keys::kUser2 ||
                                    code == ui_keys::kFnc)) {
            refuseKey(command);
        }
    });
}

void RoadRangeDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    RoadStoDataC& data = program_.getData();
    switch (softkeys_.getPressedKey()) {
    case kKeepKey:
        // The constructor has already set outOfRangeDialogFlag to 0, and this branch leaves it so.
        data.keepChainageFlag = 1;
        replaceDialogBy(command, new RoadMerEnterDlgC(program_));
        // The new dialog cleared the point's values; they come back outside the range.
        computeStationAndReport(data);
        return;
    case kDropKey:
        data.keepChainageFlag = 0;
        data.currentChainage = road::kNoValue;
        replaceDialogBy(command, new RoadMerEnterDlgC(program_));
        // Undoes the 0 from the constructor; of the two answers, this one alone switches the
        // question on again.
        data.outOfRangeDialogFlag = 1;
        return;
    default: return;
    }
}
