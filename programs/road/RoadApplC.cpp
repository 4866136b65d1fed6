/*
 * Steers the road stake-out program from the begin panel through the element selection and point
 * searches to the dialogs that follow. While the program is stopped its top dialog waits in
 * savedDialog_, and start() pushes it again. A search spans such a stop: startPointSearch sets
 * searchPending_, and the next start() takes the result, which may swap the waiting dialog before
 * it is shown. data_.pointRole decides which point a result belongs to. The free functions at the
 * end return a new dialog that the caller takes over, or null when there is none to show.
 */
#include "programs/road/RoadApplC.h"

#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/road/ChainageEnterDlgC.h"
#include "programs/road/CurveEnterDlgC.h"
#include "programs/road/RoadMer1DlgC.h"
#include "programs/road/RoadMer2DlgC.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/road/RoadRangeDlgC.h"
#include "programs/road/RoadSelDlgC.h"
#include "programs/road/RoadValues.h"
#include "programs/road/SpiralEnterDlgC.h"
#include "programs/setup/InitDlgC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::uint8_t kIdCheck = 1;
constexpr int kPointIdBuffer = 18;

} // namespace

RoadApplC::RoadApplC() : title_(kTitleTextId)
{
    data_.reset();
}

RoadApplC::~RoadApplC()
{
    // Done in the destructor's body, so dialogs on the stack that refer to data_ or startCommand_
    // go while those members still exist.
    deleteAllDialogs();
}

DialogAdgC* RoadApplC::newBeginPanel()
{
    // startCommand_ has type User, the type that handleCommand turns into startFromBeginPanel
    // while this panel is on top.
    return new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &startCommand_, kProgramId);
}

bool RoadApplC::start()
{
    if (started_ == 0) {
        started_ = 1;
        pushDialog(newBeginPanel());
    } else {
        // The result must be taken before the push below, because it may put another dialog into
        // savedDialog_. The flag is cleared first, so one search is evaluated once.
        if (searchPending_ != 0) {
            searchPending_ = 0;
            takePointSearchResult();
        }
        // The stack takes ownership only when the push succeeds; after a failed push savedDialog_
        // still owns the dialog.
        if (savedDialog_ != nullptr && pushDialog(savedDialog_.get())) {
            savedDialog_.release();
        }
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (UserApplicationC::start()) {
        return true;
    }
    // If the base class refuses to start, the dialog is deleted and not put back into
    // savedDialog_.
    delete popDialog();
    return false;
}

bool RoadApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // The FNC menu is removed first so that the dialog beneath it is kept: with a measuring dialog
    // under the menu, the menu is deleted and the measuring dialog goes to savedDialog_.
    if (topDialog() != nullptr && topDialog()->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    if (DialogAdgC* top = popDialog()) {
        savedDialog_.reset(top);
    }
    return stopped;
}

bool RoadApplC::resume()
{
    return UserApplicationC::resume();
}

void RoadApplC::handleEvent(EventC* event, CommandC** command)
{
    // Keys go to the next handler first; ESC and FNC get their program-wide meaning only if it
    // leaves no command. Other events take the base class's path.
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        const DialogAdgC* top = topDialog();
        if (key->getKeyCode() == ui_keys::kEsc && top != nullptr && top->getId() != InitDlgC::kDialogId) {
            // Any dialog that leaves ESC alone goes back to the begin panel; on the panel ESC ends the program.
            auto* back = new DlgCmdC(0);
            back->setRequest(newBeginPanel(), DlgCmdC::Replace);
            *command = back;
        } else if (key->getKeyCode() == ui_keys::kFnc) {
            auto* push = new DlgCmdC(FncDlgC::kDialogId);
            push->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
            *command = push;
        }
    }
    if (*command != nullptr) {
        // A target that is already set is kept; a command without one is aimed at the program
        // before it is handled.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void RoadApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::Dlg: claimDialogCommand(*command); return;
    case CommandC::User: {
        const DialogAdgC* top = topDialog();
        // A User command means "start" only with the begin panel on top; under another dialog it
        // falls through to the base class.
        if (top != nullptr && top->getId() == InitDlgC::kDialogId) {
            startFromBeginPanel(command);
            return;
        }
        break;
    }
    default: break;
    }
    UserApplicationC::handleCommand(command);
}

void RoadApplC::startFromBeginPanel(CommandC** command)
{
    // The cast relies on handleCommand having compared the top dialog's id with
    // InitDlgC::kDialogId.
    static_cast<InitDlgC*>(topDialog())->completeMissingSteps(false);
    auto* selection = new DlgCmdC(0);
    selection->setRequest(new RoadSelDlgC(*this), DlgCmdC::Replace);
    selection->setApplication(this);
    selection->setTarget(this);
    replaceCommand(command, selection);
}

void RoadApplC::startPointSearch(CommandC** command, std::uint8_t option, bool allPoints)
{
    UIStringC pointId;
    // The role picks the id to search for; an unknown role leaves it empty. With allPoints set the
    // wildcard overrides it whatever the role.
    switch (data_.pointRole) {
    case RoadStoDataC::kStartPoint: pointId = data_.startId; break;
    case RoadStoDataC::kEndPoint: pointId = data_.endId; break;
    case RoadStoDataC::kCurrentPoint: pointId = data_.currentId; break;
    default: break;
    }
    if (allPoints) {
        pointId = UIStringC("*");
    }
    auto* call = new ApplCmdC(0);
    pointSearch_.start(&call, pointId, kProgramId, kIdCheck, kSearchKind, option, 0);
    replaceCommand(command, call);
    // Makes the next start() collect the result.
    searchPending_ = 1;
}

void RoadApplC::replaceSavedDialog(DialogAdgC* dialog)
{
    // Null leaves the kept dialog in place, so the results of dialogAfterEndPoint and
    // checkCurrentPointRange can be passed in unchecked. Otherwise the old dialog is deleted.
    if (dialog != nullptr) {
        savedDialog_.reset(dialog);
    }
}

int RoadApplC::setPointCoordinates(int role, double east, double north, double height)
{
    switch (role) {
    case RoadStoDataC::kStartPoint:
        data_.startEast = east;
        data_.startNorth = north;
        data_.startHeight = height;
        return 1;
    case RoadStoDataC::kEndPoint:
        data_.endEast = east;
        data_.endNorth = north;
        data_.endHeight = height;
        return 1;
    case RoadStoDataC::kCurrentPoint:
        data_.pointEast = east;
        data_.pointNorth = north;
        data_.pointHeight = height;
        // Storing the current point while another role is being obtained changes just its
        // coordinates. The range check runs even if the station was refused, and its dialog waits
        // in savedDialog_ for the next start().
        if (data_.pointRole == RoadStoDataC::kCurrentPoint) {
            computeStationAndReport(data_);
            replaceSavedDialog(checkCurrentPointRange(*this));
        }
        return 1;
    default: return 0;
    }
}

void RoadApplC::takePointSearchResult()
{
    // Comes before the record is checked, so it happens even when the search yields no usable
    // point.
    resetDistance();
    pointSearch_.takeResult(nullptr);
    const FSRecordKeyT key = pointSearch_.getFoundKey();
    char id[kPointIdBuffer] = {};
    double east = road::kNoValue;
    double north = road::kNoValue;
    double height = road::kNoValue;
    // Without a valid key, a readable record, an id and both plane coordinates nothing is stored,
    // and the dialog from before the search returns. A missing height is accepted.
    if (!key.isValid() ||
        getPointDataFromRecord(key, id, &east, &north, &height, nullptr, nullptr, nullptr, false) != 1 ||
        id[0] == '\0' || !road::areValues({east, north})) {
        return;
    }
    if (!road::isValue(height)) {
        height = road::kNoValue;
    }
    const UIStringC foundId(id);
    switch (data_.pointRole) {
    case RoadStoDataC::kStartPoint:
        data_.startId = foundId;
        setPointCoordinates(RoadStoDataC::kStartPoint, east, north, height);
        replaceSavedDialog(new RoadMer2DlgC(*this));
        // The end point's id is proposed from the start point's: copied, incremented, then checked
        // for a duplicate.
        data_.endId = data_.startId;
        incrementPointId(data_.endId, true);
        checkDoublePointId(data_.endId, 0, true, false);
        return;
    case RoadStoDataC::kEndPoint:
        data_.endId = foundId;
        // The coordinates must be stored first, since dialogAfterEndPoint tests the element they
        // complete.
        setPointCoordinates(RoadStoDataC::kEndPoint, east, north, height);
        replaceSavedDialog(dialogAfterEndPoint(*this));
        data_.currentId = data_.endId;
        incrementPointId(data_.currentId, true);
        checkDoublePointId(data_.currentId, 0, true, false);
        return;
    case RoadStoDataC::kCurrentPoint:
        data_.currentId = foundId;
        data_.stakePointId = foundId;
        // As the role is the current point, this also computes the station and may replace the
        // kept dialog by the range question. Unlike the two cases above, no next id is prepared.
        setPointCoordinates(RoadStoDataC::kCurrentPoint, east, north, height);
        return;
    default: return;
    }
}

bool computeStationAndReport(RoadStoDataC& data)
{
    if (data.computeStation()) {
        return true;
    }
    CheckObjectDlgC box;
    box.doModal();
    return false;
}

DialogAdgC* dialogAfterEndPoint(RoadApplC& program)
{
    RoadStoDataC& data = program.getData();
    // Other element types are turned away here, so the default of the switch below can only mean a
    // spiral.
    if (data.elementType != RoadStoDataC::kLine && data.elementType != RoadStoDataC::kCurve &&
        data.elementType != RoadStoDataC::kSpiral) {
        return nullptr;
    }
    // An invalid element sends the surveyor back to the start point once the box is closed.
    if (!data.isElementValid()) {
        CheckObjectDlgC box;
        box.doModal();
        return new RoadMer1DlgC(program);
    }
    ConfirmObjectDlgC box;
    box.doModal();
    switch (data.elementType) {
    case RoadStoDataC::kLine: return new ChainageEnterDlgC(program);
    case RoadStoDataC::kCurve: return new CurveEnterDlgC(program);
    default: return new SpiralEnterDlgC(program);
    }
}

DialogAdgC* checkCurrentPointRange(RoadApplC& program)
{
    RoadStoDataC& data = program.getData();
    if (!data.isCurrentPointOutsideElement()) {
        return nullptr;
    }
    // The question takes precedence over keepChainageFlag. With both flags 0 the chainage is
    // emptied without a dialog; with only keepChainageFlag set it stays.
    if (data.outOfRangeDialogFlag != 0) {
        return new RoadRangeDlgC(program);
    }
    if (data.keepChainageFlag == 0) {
        data.currentChainage = road::kNoValue;
    }
    return nullptr;
}
