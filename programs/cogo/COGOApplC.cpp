/*
 * Runs the coordinate geometry program: it leads from the begin panel to the menu, takes in
 * points, has the cogo functions calculate and creates the dialogs that belong to each
 * calculation. The steps share the work area area_, whose pointFieldCode tells which point a
 * search is meant for. A search is completed by a later start: startPointSearch sets
 * searchPending_, stop keeps the top dialog, and start stores the found point before it shows that
 * dialog again.
 */
#include "programs/cogo/COGOApplC.h"

#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/cogo/COGOCalculations.h"
#include "programs/cogo/COGOChoiceDialogs.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGODlgC.h"
#include "programs/cogo/COGOInputDialogs.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/cogo/COGOResultDialogs.h"
#include "programs/setup/InitDlgC.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
// Marks a missing number. Real values lie below it, so the tests are written as value < kNoValue,
// which a NaN fails as well.
constexpr double kNoValue = COGOWorkAreaC::kNoValue;

// Codes whose points are taken with their heights: the inverse and the plane offset.
bool takesHeight(std::int32_t code)
{
    return code == 1 || code == 2 || (code >= 21 && code <= 24);
}

// The plane offset's points must have heights; the inverse's may lack them.
bool needsHeight(std::int32_t code)
{
    return code >= 21 && code <= 24;
}

// Turns both a failed read and a value that is not set into kNoValue, so callers have a single
// case to test.
double readMeasured(unsigned short id)
{
    double display = kNoValue;
    double value = kNoValue;
    if (teskGetSysValue(id, kRelationCurrent, display, value) != 0 || !(value < kNoValue)) {
        return kNoValue;
    }
    return value;
}
} // namespace

// Maps the code of an input field to the number of the point it fills, 1 to 4: code 12 gives point
// 3, code 24 point 4. The result 0 means that the field belongs to no point, and callers must test
// for it before they index the work area.
int COGOApplC::pointOfFieldCode(std::int32_t code)
{
    switch (code) {
    case 1: case 3: case 4: case 6: case 8: case 10: case 14: case 17: case 19: case 21: return 1;
    case 2: case 5: case 7: case 9: case 11: case 15: case 18: case 20: case 22: return 2;
    case 12: case 16: case 23: return 3;
    case 13: case 24: return 4;
    default: return 0;
    }
}

COGOApplC::COGOApplC() : beginPanelTitle_(kTitleTextId)
{
    reset();
}

COGOApplC::~COGOApplC()
{
    deleteAllDialogs();
}

// Proposes four ids in a row. Each one starts as a copy of the id before it and is then
// incremented and checked, so the loop has to run upwards from point 1.
void COGOApplC::reset()
{
    area_.clearValues();
    getNextFreePointId(area_.pointId(1), 0, false);
    for (int number = 2; number <= 4; ++number) {
        area_.pointId(number) = area_.pointId(number - 1);
        incrementPointId(area_.pointId(number), false);
        checkDoublePointId(area_.pointId(number), 0, false, false);
    }
}

DialogAdgC* COGOApplC::newBeginPanel()
{
    return new InitDlgC(InitDlgC::kDialogId, beginPanelTitle_, InitDlgC::kStartKeyId, &startCommand_, kProgramId);
}

bool COGOApplC::start()
{
    // Only the first start shows the begin panel; later ones return to the dialog that stop() put
    // aside.
    if (started_ == 0) {
        started_ = 1;
        pushDialog(newBeginPanel());
    } else {
        // The result is taken before the kept dialog is pushed, so that the dialog comes back with
        // the work area already filled. The flag is cleared first, so one search is taken once.
        if (searchPending_ != 0) {
            searchPending_ = 0;
            setPointTaken(takeSearchedPoint());
            checkIdenticalPoints();
        }
        // The dialog stack owns the dialog only after a successful push; if the push fails,
        // keptDialog_ goes on owning it.
        if (keptDialog_ != nullptr && pushDialog(keptDialog_.get())) {
            keptDialog_.release();
        }
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (UserApplicationC::start()) {
        return hasDialog();
    }
    // The base class refused to start, so the dialog on top is taken off and deleted.
    delete popDialog();
    return false;
}

bool COGOApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // The function dialog is not worth keeping: it is deleted, and the dialog below it is the one
    // put aside for the next start.
    if (topDialog() != nullptr && topDialog()->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    // With an empty stack keptDialog_ is left as it is; otherwise the new dialog replaces and
    // deletes an older one.
    if (DialogAdgC* top = popDialog()) {
        keptDialog_.reset(top);
    }
    return stopped;
}

bool COGOApplC::resume()
{
    return UserApplicationC::resume();
}

// Events other than keys take the base class's way. A key goes first to the next handler, then to
// handleKey, and a command that comes out of either is carried out here at once.
void COGOApplC::handleEvent(EventC* event, CommandC** command)
{
    if (KeyEvtC::fromEvent(event) == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleKey(event, command);
    if (*command != nullptr) {
        // A command that already names its target keeps it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void COGOApplC::handleKey(EventC* event, CommandC** command)
{
    // A command made by the next handler wins over this program's own meaning of Esc and Fnc.
    if (*command != nullptr) {
        return;
    }
    switch (KeyEvtC::fromEvent(event)->getKeyCode()) {
    case ui_keys::kEsc: cogo::replaceDialogBy(command, newBeginPanel()); return;
    case ui_keys::kFnc: cogo::pushDialogBy(command, new FncDlgC(kProgramId, kProgramId)); return;
    default: return;
    }
}

void COGOApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::Dlg: claimDialogCommand(*command); return;
    case CommandC::User: startFromBeginPanel(command); return;
    default: UserApplicationC::handleCommand(command); return;
    }
}

// Answers the begin panel's start command by replacing the panel with the calculation menu. If
// another dialog is on top, the command is left untouched.
void COGOApplC::startFromBeginPanel(CommandC** command)
{
    DialogAdgC* top = topDialog();
    if (top == nullptr || top->getId() != InitDlgC::kDialogId) {
        return;
    }
    // The id test above is what makes this cast valid.
    static_cast<InitDlgC*>(top)->completeMissingSteps(false);
    auto* menu = new DlgCmdC(0);
    menu->setRequest(new COGODlgC(*this), DlgCmdC::Replace);
    menu->setApplication(this);
    menu->setTarget(this);
    replaceCommand(command, menu);
}

// The calculations: the numbers are the work area's, the boxes the program's.

namespace {
// Passes the outcome through unchanged, after a modal message when there is no solution.
bool reportFailure(bool found)
{
    if (!found) {
        COGOCalDlgC box;
        box.doModal();
    }
    return found;
}
} // namespace

bool COGOApplC::computeInverse() { return reportFailure(cogo::computeInverse(area_)); }
bool COGOApplC::computeTraverse() { return reportFailure(cogo::computeTraverse(area_)); }
bool COGOApplC::computeBearingBearing() { return reportFailure(cogo::computeBearingBearing(area_)); }
bool COGOApplC::computeBearingDistance() { return reportFailure(cogo::computeBearingDistance(area_)); }
bool COGOApplC::computeDistanceDistance() { return reportFailure(cogo::computeDistanceDistance(area_)); }
// Returns the outcome without the message box, as computePlaneOffset does; a caller that wants to
// tell the user must do so itself.
bool COGOApplC::computeFourPoint() { return cogo::computeFourPoint(area_); }
bool COGOApplC::computeDistanceOffset() { return reportFailure(cogo::computeDistanceOffset(area_)); }
bool COGOApplC::computeSetPointByDistanceOffset()
{
    return reportFailure(cogo::computeSetPointByDistanceOffset(area_));
}
bool COGOApplC::computeExtension() { return reportFailure(cogo::computeExtension(area_)); }
bool COGOApplC::computePlaneOffset() { return cogo::computePlaneOffset(area_); }

// Gives 0 for the inverse, the distance offset and the plane offset, whose result dialogs are
// created without a title.
int COGOApplC::titleTextId(std::int32_t calculationType)
{
    switch (calculationType) {
    case COGOWorkAreaC::kTraverse: return 167;
    case COGOWorkAreaC::kBearingBearing: return 168;
    case COGOWorkAreaC::kBearingDistance: return 169;
    case COGOWorkAreaC::kDistanceDistance: return 170;
    case COGOWorkAreaC::kFourPoint: return 171;
    case COGOWorkAreaC::kSetPoint: return 172;
    case COGOWorkAreaC::kExtension: return 173;
    default: return 0;
    }
}

// Creates the dialog that asks for a calculation's points and values. The caller owns it and must
// expect null for an unknown type.
DialogAdgC* COGOApplC::newInputDialog(std::int32_t calculationType)
{
    switch (calculationType) {
    case COGOWorkAreaC::kInverse: return new InvSetDlgC(*this);
    case COGOWorkAreaC::kTraverse: return new TraSetDlgC(*this);
    case COGOWorkAreaC::kBearingBearing: return new BBSetDlgC(*this);
    case COGOWorkAreaC::kBearingDistance: return new BDSetDlgC(*this);
    case COGOWorkAreaC::kDistanceDistance: return new DDSetDlgC(*this);
    case COGOWorkAreaC::kFourPoint: return new FPSetDlgC(*this);
    case COGOWorkAreaC::kDistanceOffset: return new DOSetDlgC(*this);
    case COGOWorkAreaC::kSetPoint: return new SPDOSetDlgC(*this);
    case COGOWorkAreaC::kExtension: return new ExtenSetDlgC(*this);
    case COGOWorkAreaC::kPlaneOffset: return new PlaneOffsetSetDlgC(*this);
    default: return nullptr;
    }
}

DialogAdgC* COGOApplC::newResultDialog(std::int32_t calculationType)
{
    const int titleId = titleTextId(calculationType);
    const UIStringC title = titleId != 0 ? UIStringC(titleId) : UIStringC();
    switch (calculationType) {
    case COGOWorkAreaC::kInverse: return new InvResDlgC(*this);
    case COGOWorkAreaC::kTraverse: return new TraResDlgC(*this, title);
    case COGOWorkAreaC::kBearingBearing: return new BBResDlgC(*this, title);
    case COGOWorkAreaC::kBearingDistance: return new BDResDlgC(*this, title);
    case COGOWorkAreaC::kDistanceDistance: return new DDResDlgC(*this, title);
    case COGOWorkAreaC::kFourPoint: return new FPResDlgC(*this, title);
    case COGOWorkAreaC::kDistanceOffset: return new DOResDlgC(*this);
    case COGOWorkAreaC::kSetPoint: return new SPDOResDlgC(*this, title);
    case COGOWorkAreaC::kExtension: return new ExtenResDlgC(*this, title);
    case COGOWorkAreaC::kPlaneOffset: return new PlaneOffsetResDlgC(*this);
    default: return nullptr;
    }
}

// Finds the menu a calculation was chosen from, so several types share one dialog. Types without a
// submenu, such as the extension, lead to the main menu.
DialogAdgC* COGOApplC::newChoiceDialog(std::int32_t calculationType)
{
    switch (calculationType) {
    case COGOWorkAreaC::kInverse:
    case COGOWorkAreaC::kTraverse: return new InvTraDlgC(*this);
    case COGOWorkAreaC::kBearingBearing:
    case COGOWorkAreaC::kBearingDistance:
    case COGOWorkAreaC::kDistanceDistance:
    case COGOWorkAreaC::kFourPoint: return new InterDlgC(*this);
    case COGOWorkAreaC::kDistanceOffset:
    case COGOWorkAreaC::kSetPoint:
    case COGOWorkAreaC::kPlaneOffset: return new OffsetDlgC(*this);
    default: return new COGODlgC(*this);
    }
}

// Point intake: the point search and the measured points.

void COGOApplC::startPointSearch(CommandC** command, bool withEntry, bool listAll)
{
    // The search starts from the id now in the field's point, or from an empty text if the field
    // has no point; listAll replaces either with "*".
    const int point = pointOfFieldCode(area_.pointFieldCode);
    UIStringC text = point != 0 ? area_.pointId(point) : UIStringC();
    if (listAll) {
        text = UIStringC("*");
    }
    // The old command is freed here because its pointer is overwritten below. The new one is
    // stored only after start(), which receives the pointer's address and may change it.
    delete *command;
    *command = nullptr;
    auto* call = new ApplCmdC(0);
    pointSearch_.start(&call, text, kProgramId, 1, kSearchKind, withEntry ? 1 : 0, 0);
    *command = call;
    // Tells the next start() to fetch the result.
    searchPending_ = 1;
}

// Stores the found point in the work area. False means that nothing was found, the record could
// not be read or needed coordinates are missing. True does not prove that a point was stored: a
// field without a point, or an empty id, leaves the work area unchanged.
bool COGOApplC::takeSearchedPoint()
{
    UIStringC foundId;
    pointSearch_.takeResult(&foundId);
    const FSRecordKeyT key = pointSearch_.getFoundKey();
    if (key.word < 0 || key.type <= 0) {
        return false;
    }
    char id[kPointIdBufferSize] = {};
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    if (getPointDataFromRecord(key, id, &east, &north, &height, nullptr, nullptr, nullptr, false) != 1) {
        return false;
    }
    // The id in the record takes precedence over the one the search returned.
    if (id[0] != '\0') {
        foundId = UIStringC(id);
    }
    const std::int32_t code = area_.pointFieldCode;
    const bool planMissing = !(east < kNoValue) || !(north < kNoValue);
    // A point without height is refused for codes 21 to 24 but accepted for 1 and 2. For example,
    // code 22 without height shows the box, while code 2 stores point 2 with kNoValue as its
    // height.
    if (planMissing || (needsHeight(code) && !(height < kNoValue))) {
        COGOBadCrdDlgC box;
        box.doModal();
        return false;
    }
    const int point = pointOfFieldCode(code);
    if (!foundId.isEmpty() && point != 0) {
        area_.pointId(point) = foundId;
        if (takesHeight(code)) {
            setPoint3D(point, east, north, height < kNoValue ? height : kNoValue);
        } else {
            // The height of the point stays as it was, since these calculations do not take one.
            setPoint2D(point, east, north);
        }
    }
    return true;
}

// Clears both points of the first identical pair, ids included, and tells the user. If points 1, 2
// and 3 are all at 100/200, points 1 and 2 are cleared and point 3 stays.
void COGOApplC::checkIdenticalPoints()
{
    // This asks needsHeight, not takesHeight: the inverse is compared in plan only, so two of its
    // points that differ just in height count as identical.
    const bool threeD = needsHeight(area_.pointFieldCode);
    static constexpr int kPlanPairs[][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}};
    static constexpr int kSpacePairs[][2] = {{1, 2}, {1, 3}, {2, 3}};
    // The checks for present values come first, because two missing coordinates would otherwise
    // compare as equal. The comparison is exact, without a tolerance.
    const auto matches = [&](const COGOPointT& a, const COGOPointT& b) {
        if (threeD) {
            return a.has3D() && b.has3D() && a.east == b.east && a.north == b.north && a.height == b.height;
        }
        return a.hasPlan() && b.hasPlan() && a.east == b.east && a.north == b.north;
    };
    const auto clearPair = [&](int first, int second) {
        for (const int number : {first, second}) {
            COGOPointT& point = area_.point(number);
            point.east = point.north = kNoValue;
            if (threeD) {
                point.height = kNoValue;
            }
            area_.pointId(number) = UIStringC();
        }
        CheckCal1DlgC box;
        box.doModal();
    };
    if (threeD) {
        for (const auto& pair : kSpacePairs) {
            if (matches(area_.point(pair[0]), area_.point(pair[1]))) {
                clearPair(pair[0], pair[1]);
                // Stops after one pair, so at most one message appears per check.
                return;
            }
        }
        return;
    }
    for (const auto& pair : kPlanPairs) {
        if (matches(area_.point(pair[0]), area_.point(pair[1]))) {
            clearPair(pair[0], pair[1]);
            return;
        }
    }
}

// Numbers outside 1 to 4 are ignored, which also covers the 0 from pointOfFieldCode.
void COGOApplC::setPoint2D(int point, double east, double north)
{
    if (point < 1 || point > 4) {
        return;
    }
    area_.point(point).east = east;
    area_.point(point).north = north;
}

void COGOApplC::setPoint3D(int point, double east, double north, double height)
{
    if (point < 1 || point > 4) {
        return;
    }
    setPoint2D(point, east, north);
    area_.point(point).height = height;
}

// Copies the current measured position into a point. The bounds are those of the calculation; a
// number outside them changes nothing. A value that cannot be read overwrites the old one with
// kNoValue, and without withHeight the old height stays.
void COGOApplC::takeMeasuredPoint(int point, int firstPoint, int lastPoint, bool withHeight)
{
    if (point < firstPoint || point > lastPoint) {
        return;
    }
    COGOPointT& target = area_.point(point);
    target.east = readMeasured(systemValue::pointEast);
    target.north = readMeasured(systemValue::pointNorth);
    if (withHeight) {
        target.height = readMeasured(systemValue::pointHeight);
    }
}

// The calculations differ only in how many points may be measured and whether the height counts:
// the traverse takes one, the distance offset three, the four-point calculation four.
void COGOApplC::takeMeasuredInversePoint(int point) { takeMeasuredPoint(point, 1, 2, true); }
void COGOApplC::takeMeasuredTraversePoint(int point) { takeMeasuredPoint(point, 1, 1, false); }
void COGOApplC::takeMeasuredBBPoint(int point) { takeMeasuredPoint(point, 1, 2, false); }
void COGOApplC::takeMeasuredBDPoint(int point) { takeMeasuredPoint(point, 1, 2, false); }
void COGOApplC::takeMeasuredDDPoint(int point) { takeMeasuredPoint(point, 1, 2, false); }
void COGOApplC::takeMeasuredFPPoint(int point) { takeMeasuredPoint(point, 1, 4, false); }
void COGOApplC::takeMeasuredDOPoint(int point) { takeMeasuredPoint(point, 1, 3, false); }
void COGOApplC::takeMeasuredSPDOPoint(int point) { takeMeasuredPoint(point, 1, 2, false); }
void COGOApplC::takeMeasuredExtensionPoint(int point) { takeMeasuredPoint(point, 1, 2, false); }

bool COGOApplC::takeMeasuredPlaneOffsetPoint(int point)
{
    if (point < 1 || point > 4) {
        // Nothing was taken, so there is nothing to reject.
        return true;
    }
    takeMeasuredPoint(point, 1, 4, true);
    // A reference, so that a failed check clears the point in the work area itself.
    COGOPointT& taken = area_.point(point);
    return checkPoint3D(taken.east, taken.north, taken.height);
}

// All or nothing: one missing value clears all three, so no half-filled point remains. With east
// and north present but no height, the point ends up empty and the box is shown.
bool COGOApplC::checkPoint3D(double& east, double& north, double& height)
{
    if (east < kNoValue && north < kNoValue && height < kNoValue) {
        return true;
    }
    east = north = height = kNoValue;
    COGOBadCrdDlgC box;
    box.doModal();
    return false;
}
