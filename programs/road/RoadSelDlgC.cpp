/*
 * Stores the chosen element type in the program's data and opens RoadMer1DlgC for it. The menu
 * lines and the soft keys all send the same command, so handleCommand() tells them apart by the
 * command's target.
 */
#include "programs/road/RoadSelDlgC.h"

#include "programs/road/RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMer1DlgC.h"
#include "shell/EventC.h"

RoadSelDlgC::RoadSelDlgC(RoadApplC& program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    lineLine_.setText(kLineLine);
    curveLine_.setText(kCurveLine);
    spiralLine_.setText(kSpiralLine);
    for (const std::int16_t key : {kLineKey, kCurveKey, kSpiralKey}) {
        softkeys_.addKey(key, &choose_);
    }
}

bool RoadSelDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

void RoadSelDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // A command is already waiting from the routing of this key, and refusing the key now
        // would interfere with it.
        if (*command != nullptr) {
            return;
        }
        const std::uint32_t code = key.getKeyCode();
        // ESC is the program's: it goes back to the begin panel.
        if (code == ui_keys::kUser1 || code == ui_keys::kUser2 || code == ui_keys::kFnc) {
            refuseKey(command);
        }
    });
}

void RoadSelDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    // A menu line is translated into the id of its soft key, so that one switch serves both ways
    // of choosing. An unknown target stays 0 and leaves the dialog open.
    std::int16_t choice = 0;
    if (target == &softkeys_) {
        choice = softkeys_.getPressedKey();
    } else if (target == &lineLine_) {
        choice = kLineKey;
    } else if (target == &curveLine_) {
        choice = kCurveKey;
    } else if (target == &spiralLine_) {
        choice = kSpiralKey;
    }
    switch (choice) {
    case kLineKey: program_.getData().elementType = RoadStoDataC::kLine; break;
    case kCurveKey: program_.getData().elementType = RoadStoDataC::kCurve; break;
    case kSpiralKey: program_.getData().elementType = RoadStoDataC::kSpiral; break;
    default: return;
    }
    // The type is stored before the next dialog is built, so its constructor can rely on it.
    replaceDialogBy(command, new RoadMer1DlgC(program_));
}
