/*
 * Takes the surveyor's choice of the next backsight and turns it into one command for the program.
 * A softkey arrives in handleCommand, onSoftkey sets the exit code, and the command is replaced in
 * place by a pop, a no-op or a call of the point search. The entry widgets are bound by address to
 * pointId_ and to the orientation's target height, so typed values are there without a copy step.
 * findPoint falls back to the point search when the job holds the id more than once.
 */
#include "programs/setup/SorBsPtIdEntryDlgC.h"

#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "programs/setup/SOR_OrientationC.h"
#include "programs/setup/SorMessageBoxes.h"
#include "programs/setup/SstPtIdEntryDlgC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

// The point search's kinds: measurements, stations and fixed points.
constexpr int kSearchMode = 1;
constexpr std::uint8_t kCheckChosenId = 1;
} // namespace

// The height field needs a live double to point at, so without an orientation it gets
// spareTargetHeight_; isValid then reports false. The two commands are declared before the
// widgets, which take their addresses during construction.
SorBsPtIdEntryDlgC::SorBsPtIdEntryDlgC(SOR_OrientationC* orientation)
    : UserDialogAdgC(kDialogId, 0),
      orientation_(orientation),
      spareTargetHeight_(kNoValue),
      userCommand_(CommandC::User, static_cast<std::uint16_t>(kDialogId)),
      popCommand_(kDialogId),
      pointIdField_(kPointId, &pointId_, &userCommand_),
      targetHeightField_(kTargetHeight, orientation != nullptr ? &orientation->targetHeight : &spareTargetHeight_,
                         &userCommand_, kNoValue),
      softkeys_(kSoftkeys)
{
    makePopCommand(popCommand_);
    for (const std::int16_t key : {kSearchKey, kListKey, kCoordinateSearchKey}) {
        softkeys_.addKey(key, &userCommand_);
    }
    softkeys_.addKey(kManualKey, &popCommand_);
    softkeys_.addKey(kFindKey, &popCommand_);
}

SorBsPtIdEntryDlgC::~SorBsPtIdEntryDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool SorBsPtIdEntryDlgC::isValid()
{
    return UserDialogAdgC::isValid() && orientation_ != nullptr && getKind() == kDialogKind;
}

void SorBsPtIdEntryDlgC::onOpened()
{
    if (orientation_ != nullptr) {
        double display = 0.0;
        double height = kNoValue;
        if (teskGetSysValue(systemValue::targetHeight, kRelationCurrent, display, height) == 0) {
            orientation_->targetHeight = height;
        }
    }
    UserDialogAdgC::onOpened();
}

void SorBsPtIdEntryDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // Esc counts only when no other handler has made a command of it. A clone goes out because
        // whoever replaces a command may delete it, as startPointSearch does, and popCommand_ is a
        // member.
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            exitCode_ = kBack;
            *command = popCommand_.clone();
        }
    });
}

void SorBsPtIdEntryDlgC::handleCommand(CommandC** command)
{
    // The search keys carry the user command, the manual and find keys the pop command, so both
    // types are let in. The target test keeps out the entry fields, which share userCommand_.
    if (command != nullptr && *command != nullptr && (*command)->getTarget() == &softkeys_ &&
        ((*command)->getType() == CommandC::User || (*command)->getType() == CommandC::Dlg)) {
        onSoftkey(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void SorBsPtIdEntryDlgC::onSoftkey(CommandC** command)
{
    switch (softkeys_.getPressedKey()) {
    case kSearchKey:
        exitCode_ = kIdSearch;
        startPointSearch(command, kIdSearchStart);
        break;
    case kListKey:
        // The wildcard overwrites a typed id, since the search is started with pointId_ itself.
        pointId_ = UIStringC("*");
        exitCode_ = kPointList;
        startPointSearch(command, kSeveralPointsPrompt);
        break;
    case kCoordinateSearchKey:
        exitCode_ = kCoordinateSearch;
        startPointSearch(command, kCoordinateSearchStart);
        break;
    case kManualKey:
        exitCode_ = kManualOrientation;
        replaceByPop(command, popCommand_, this);
        break;
    case kFindKey:
        findPoint(command);
        // Sent also when nothing was found: onOpened reads the height back from the instrument,
        // and a typed one would be lost at the next showing.
        if (orientation_ != nullptr) {
            teskSetSysValue(systemValue::targetHeight, orientation_->targetHeight, false);
        }
        break;
    default: break;
    }
}

void SorBsPtIdEntryDlgC::startPointSearch(CommandC** command, std::int16_t startId)
{
    if (orientation_ == nullptr) {
        replaceByNop(command, this);
        return;
    }
    auto* call = new ApplCmdC(0);
    delete *command;
    *command = call;
    // startSearch gets the address of this second pointer, so call still reaches the object that
    // *command holds when the target is set.
    ApplCmdC* request = call;
    orientation_->pointSearch.startSearch(&request, pointId_, orientation_->applicationId, kCheckChosenId,
                                          kSearchMode, startId, 0);
    call->setTarget(this);
}

void SorBsPtIdEntryDlgC::findPoint(CommandC** command)
{
    char id[kSetupTextSize] = {};
    UIStringC cut = pointId_;
    // Only the copy is cut; the field keeps the full id, and checkPointId tests that one.
    if (cut.getLength() > kSetupTextMax) {
        cut.extract(0, kSetupTextMax);
    }
    if (orientation_ == nullptr || checkPointId(pointId_, true) != 1 || !cut.toAscii(id, sizeof id)) {
        // Clears the code of an earlier key, such as 3 after a search.
        exitCode_ = kNoExit;
        replaceByNop(command, this);
        return;
    }
    SST_CoordPointC hit;
    const int found = lookUpPointInJob(id, hit);
    // A point stored more than once, or as more than one kind, is never taken silently.
    if (found == 2) {
        exitCode_ = kIdSearch;
        startPointSearch(command, kSeveralPointsPrompt);
        return;
    }
    if (found == 0) {
        ErrPtNotFoundDlgC box;
        box.doModal();
        exitCode_ = kNoExit;
        replaceByNop(command, this);
        return;
    }
    SOR_CoordPointC point;
    point.setPointId(hit.pointId);
    point.east = hit.east;
    point.north = hit.north;
    point.height = hit.height;
    if (orientation_->addOrSelectPoint(point) < 0) {
        // The box sounds the alarm.
        SorTableFullMsgBoxC box;
        box.doModal();
        exitCode_ = kNoExit;
        replaceByNop(command, this);
        return;
    }
    teskSetSysValue(systemValue::targetHeight, orientation_->targetHeight, false);
    exitCode_ = kPointFound;
    replaceByPop(command, popCommand_, this);
}
