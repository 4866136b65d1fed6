/*
 * Lets the user go on to the stake-out or return to the entry when the steps are very many. The
 * two soft keys send one shared command, and handleCommand() tells them apart by the pressed key.
 * Staking changes no data here.
 */
#include "programs/road/RoadRangeInDlgC.h"

#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadStoDlgC.h"
#include "programs/road/RoadValues.h"
#include "programs/road/StOutEnterDlgC.h"
#include "shell/EventC.h"

RoadRangeInDlgC::RoadRangeInDlgC(RoadApplC& program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    // This switches off the question about points outside the range too, and neither answer below
    // switches it on again.
    program_.getData().outOfRangeDialogFlag = 0;
    softkeys_.addKey(kStakeKey, &choose_);
    softkeys_.addKey(kBackKey, &choose_);
}

bool RoadRangeInDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

void RoadRangeInDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr && (code == ui_keys::kEsc || code == ui_keys::kUser1 || code == ui_keys::kUser2 ||
                                    code == ui_keys::kFnc)) {
            refuseKey(command);
        }
    });
}

void RoadRangeInDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kStakeKey: replaceDialogBy(command, new RoadStoDlgC(program_)); return;
    case kBackKey:
        // Cleared before the entry dialog is built, so that its constructor already finds no
        // interval.
        program_.getData().chainageInterval = road::kNoValue;
        replaceDialogBy(command, new StOutEnterDlgC(program_));
        return;
    default: return;
    }
}
