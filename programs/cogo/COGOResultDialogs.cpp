/*
 * Shows the outcome of a coordinate calculation, lets the surveyor name the computed point, and
 * leads on to recording, staking out or ending. A derived constructor adds fields bound to values
 * in the shared work area and then calls finish(), which builds the plan and the soft keys. Key
 * presses come back as User commands, which handleCommand() hands to the virtual onUserCommand().
 * From there the ids are checked, the program object records, and a follow-up dialog takes the
 * place of this one. The two-solution dialogs show copies of the work-area values and write only
 * the id back.
 */
#include "programs/cogo/COGOResultDialogs.h"

#include "appsvc/PointIds.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/cogo/COGOQueryDialogs.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

namespace {
constexpr double kNoValue = COGOWorkAreaC::kNoValue;
constexpr std::uint32_t kSolid = 0;
constexpr std::uint32_t kBold = 1;
constexpr std::uint32_t kDotted = 2;
// The soft-key state of a key that has nothing to do.
constexpr std::uint32_t kSoftKeyInactive = 2;
} // namespace

// The id is cleared at construction, not at opening, so an id already entered survives when the
// same dialog object is opened again. The inverse computes no new point and leaves the id as it
// is.
COGOResultDlgC::COGOResultDlgC(std::int16_t dialogId, std::int32_t calculationType, COGOApplC& program,
                               std::int16_t barId, const UIStringC* title)
    : UserDialogAdgC(dialogId, 0), program_(program), area_(program.getWorkArea()),
      calculationType_(calculationType), softkeys_(barId)
{
    if (title != nullptr) {
        title_ = *title;
    }
    // The computed point has no id until the surveyor gives it one.
    if (calculationType != COGOWorkAreaC::kInverse) {
        area_.resultPointId = UIStringC();
    }
}

COGOResultDlgC::~COGOResultDlgC()
{
    // The destructor body runs before the members are destroyed, so close() still finds the
    // fields, the plan and the soft keys alive.
    close();
}

// With confirms set, a confirmed entry reaches onUserCommand() with this field as its target;
// otherwise the field has no command to send. As in the other add methods, value must stay alive
// as long as the field.
void COGOResultDlgC::addPointIdField(std::int16_t id, UIStringC* value, bool confirms)
{
    fields_.push_back(std::make_unique<PointNoAdgC>(id, value, confirms ? &confirm_ : nullptr));
}

void COGOResultDlgC::addCoordinateField(std::int16_t id, double* value)
{
    fields_.push_back(std::make_unique<CoordinateAdgC>(id, value, nullptr, kNoValue));
}

void COGOResultDlgC::addDistanceField(std::int16_t id, double* value)
{
    fields_.push_back(std::make_unique<DistanceAdgC>(id, value, nullptr, kNoValue));
}

void COGOResultDlgC::addAngleField(std::int16_t id, double* value)
{
    fields_.push_back(std::make_unique<AngleAdgC>(id, value, nullptr, 0));
}

void COGOResultDlgC::addTextField(std::int16_t id, UIStringC* value, std::uint32_t alignment)
{
    auto field = std::make_unique<StringAdgC>(id, value, nullptr);
    field->setAlignment(alignment);
    fields_.push_back(std::move(field));
}

// Must be the last step that depends on the points in a derived constructor: with
// planOnEveryOpening false the plan is filled right here, from the work area as it stands at that
// moment. With true the filling is left to the opening.
void COGOResultDlgC::finish(std::int16_t planId, const KeysT& keys, bool planOnEveryOpening)
{
    plan_ = std::make_unique<ReflectorPositionAdgC>(planId, &live_[0], &live_[1], &live_[2], &live_[3]);
    keys_ = keys;
    // Keys join the bar in this order, which differs from the member order of KeysT, and a 0 is
    // skipped. The inverse passes {11079, 0, 11080, 11078}, so 11078, 11079 and 11080 are added.
    for (const std::int16_t key : {keys.idle, keys.record, keys.stakeOut, keys.end}) {
        if (key != 0) {
            softkeys_.addKey(key, &confirm_);
        }
    }
    planOnEveryOpening_ = planOnEveryOpening ? 1 : 0;
    if (!planOnEveryOpening) {
        fillPlan();
    }
}

bool COGOResultDlgC::isValid()
{
    if (!UserDialogAdgC::isValid()) {
        return false;
    }
    for (const auto& field : fields_) {
        if (!field->isValid()) {
            return false;
        }
    }
    // plan_ is null until finish() has run, so a dialog whose constructor left that call out
    // counts as invalid.
    return plan_ != nullptr && plan_->isValid() && softkeys_.isValid();
}

void COGOResultDlgC::onOpened()
{
    // Only the inverse result makes the top dialog's id the current one here; with no top dialog
    // the current id stays unchanged.
    if (calculationType_ == COGOWorkAreaC::kInverse) {
        if (const DialogAdgC* top = program_.topDialog()) {
            program_.setCurrentDialogId(top->getId());
        }
    }
    if (planOnEveryOpening_ != 0) {
        fillPlan();
    }
    UserDialogAdgC::onOpened();
}

// Can be called again on a filled plan: fixed points are overwritten by index, the first track
// entry is replaced and the labelled points start over. The point pointers need to live only
// through the call, because pairOf() takes the numbers out of them.
void COGOResultDlgC::fillPlanWith(const std::vector<const COGOPointT*>& fixed, const COGOPointT* tracked,
                                  const std::vector<std::pair<const COGOPointT*, std::uint32_t>>& marked)
{
    for (std::size_t n = 0; n < fixed.size(); ++n) {
        plan_->setFixedPoint(static_cast<int>(n), pairOf(*fixed[n]));
    }
    if (tracked != nullptr) {
        // Index 0 or kNoIndex means that there is no track entry to overwrite yet, so one is
        // added. Later calls replace entry 0, which keeps repeated openings from growing a trail
        // of the same computed point.
        const std::uint16_t index = plan_->getTrailIndex();
        if (index == 0 || index == ReflectorPositionAdgC::kNoIndex) {
            plan_->addTrackPoint(pairOf(*tracked));
        } else {
            plan_->setTrackPoint(0, pairOf(*tracked));
        }
    }
    plan_->restartLabelledPoints();
    // The order of marked is the order in which the positions are joined, so swapping two entries
    // changes the lines and not just the labels.
    for (const auto& [point, lineStyle] : marked) {
        LabelledPointT entry;
        entry.lineStyle = lineStyle;
        entry.pair = pairOf(*point);
        // A position without both coordinates is left out.
        plan_->addLabelledPoint(entry);
    }
    plan_->setOption3(false);
}

// The second argument of fillPlanWith() is the slot of the computed point, which depends on the
// calculation: 2 for the traverse, 5 for four points. It has to agree with the slot bound to the
// coordinate fields and with the one that COGOStoDlgC::update() stakes out. The two-solution kinds
// are absent because their class overrides this method.
void COGOResultDlgC::fillPlan()
{
    const COGOPointT* p1 = &area_.point(1);
    const COGOPointT* p2 = &area_.point(2);
    const COGOPointT* p3 = &area_.point(3);
    const COGOPointT* p4 = &area_.point(4);
    const COGOPointT* p5 = &area_.point(5);
    switch (calculationType_) {
    case COGOWorkAreaC::kInverse: fillPlanWith({p1, p2}, nullptr, {{p1, kBold}, {p2, kSolid}}); return;
    case COGOWorkAreaC::kTraverse: fillPlanWith({p1}, p2, {{p1, kBold}, {p2, kSolid}}); return;
    case COGOWorkAreaC::kBearingBearing:
        fillPlanWith({p1, p2}, p3, {{p1, kDotted}, {p3, kDotted}, {p2, kSolid}});
        return;
    case COGOWorkAreaC::kFourPoint:
        // The computed point 5 sits in the middle of the path 1, 2, 5, 3, 4, so both given lines
        // are drawn on to their intersection.
        fillPlanWith({p1, p2, p3, p4}, p5, {{p1, kSolid}, {p2, kSolid}, {p5, kSolid}, {p3, kSolid}, {p4, kSolid}});
        return;
    case COGOWorkAreaC::kDistanceOffset:
        fillPlanWith({p1, p2, p3}, p4, {{p1, kSolid}, {p4, kSolid}, {p3, kSolid}});
        return;
    case COGOWorkAreaC::kSetPoint: {
        // The foot of the perpendicular has no slot in the work area, only two separate numbers. A
        // local point is enough, since it is used only during the call.
        COGOPointT foot;
        foot.east = area_.lineFootEast;
        foot.north = area_.lineFootNorth;
        fillPlanWith({p1, p2}, p3, {{p1, kSolid}, {&foot, kSolid}, {p3, kSolid}});
        return;
    }
    case COGOWorkAreaC::kExtension:
        fillPlanWith({p1, p2}, p3, {{p1, kSolid}, {p2, kSolid}, {p3, kSolid}});
        return;
    case COGOWorkAreaC::kPlaneOffset:
        // Point 1 is listed again at the end to close the triangle of the three plane points; the
        // computed point 5 is tracked but not part of the outline.
        fillPlanWith({p1, p2, p3}, p5, {{p1, kSolid}, {p2, kSolid}, {p3, kSolid}, {p1, kSolid}});
        return;
    default: return;
    }
}

void COGOResultDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // ESC counts only if no field has already answered the key with a command of its own.
            if (*command == nullptr && code == ui_keys::kEsc) {
                cogo::replaceDialogBy(command, new AskTerminalDlgC(program_));
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

void COGOResultDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onUserCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

// The checks run from the plainest to the most specific, and the first failure ends them, so an
// empty id gets its own box and never reaches checkPointId(). Only an id that passes all three
// returns true.
bool COGOResultDlgC::checkResultId(const UIStringC& id) const
{
    if (id.isEmpty()) {
        CheckPtDlgC box;
        box.doModal();
        return false;
    }
    // The job is searched by the exact id: a pattern or a longer id cannot name a point.
    if (checkPointId(id, true) != 1) {
        return false;
    }
    if (id.getLength() > static_cast<std::uint32_t>(kPointIdMaxLength)) {
        ErrPtnCrdDlgC box;
        box.doModal();
        return false;
    }
    return true;
}

bool COGOResultDlgC::hasResultIds() const
{
    return checkResultId(area_.resultPointId);
}

void COGOResultDlgC::record(CommandC** command)
{
    // If recording fails the dialog stays open with its values and id, so the surveyor can try
    // again. Only success leads to a new input dialog of the same calculation.
    if (!program_.recordCalculation()) {
        return;
    }
    showRecordedNotice();
    cogo::replaceDialogBy(command, program_.newInputDialog(calculationType_));
}

void COGOResultDlgC::onUserCommand(CommandC** command)
{
    if ((*command)->getTarget() != &softkeys_) {
        cogo::consumeKey(command);
        return;
    }
    // The pressed key and the target are read before consumeKey(), which is given the command slot
    // and may change what it holds.
    const std::int16_t key = softkeys_.getPressedKey();
    cogo::consumeKey(command);
    if (key == keys_.record) {
        if (hasResultIds()) {
            record(command);
        }
    } else if (key == keys_.stakeOut && keys_.stakeOut != 0) {
        // A key number of 0 means that the dialog lacks this key; the extra test keeps a pressed
        // key of 0 from matching it. Stake out needs the same valid ids as record, because the
        // next dialog may record.
        if (hasResultIds()) {
            cogo::replaceDialogBy(command, new AskRecordDlgC(program_));
        }
    } else if (key == keys_.end && keys_.end != 0) {
        cogo::replaceDialogBy(command, new AskTerminalDlgC(program_));
    }
}

InvResDlgC::InvResDlgC(COGOApplC& program)
    : COGOResultDlgC(kDialogId, COGOWorkAreaC::kInverse, program, 11077, nullptr)
{
    addPointIdField(11070, &area_.pointId(1), false);
    addPointIdField(11071, &area_.pointId(2), false);
    addAngleField(11072, &area_.azimuth1);
    addDistanceField(11073, &area_.distance1);
    addDistanceField(11074, &area_.slopeDistance);
    addDistanceField(11075, &area_.heightDifference);
    addTextField(11076, &area_.gradeText, 0);
    finish(11081, {11079, 0, 11080, 11078}, false);
}

// Replaces the base handling because that would demand a result id, which the inverse has no field
// for. If recordInverseResult() fails, no dialog is swapped and the result stays on display.
void InvResDlgC::onUserCommand(CommandC** command)
{
    const bool fromBar = (*command)->getTarget() == &softkeys_;
    const std::int16_t key = softkeys_.getPressedKey();
    cogo::consumeKey(command);
    if (!fromBar) {
        return;
    }
    // The inverse records without a point id.
    if (key == keys_.record && program_.recordInverseResult()) {
        showRecordedNotice();
        cogo::replaceDialogBy(command, program_.newInputDialog(COGOWorkAreaC::kInverse));
    } else if (key == keys_.end) {
        cogo::replaceDialogBy(command, new AskTerminalDlgC(program_));
    }
}

// The argument point is the work-area slot of the computed position. The fields point straight
// into that slot, and it must be the one that fillPlan() tracks for the same calculationType.
COGOPointResultDlgC::COGOPointResultDlgC(std::int32_t calculationType, COGOApplC& program, const UIStringC& title,
                                         int point, bool titleFirst, bool idConfirms, bool planOnEveryOpening)
    : COGOResultDlgC(kDialogId, calculationType, program, 11090, &title)
{
    if (titleFirst) {
        addTitleField(11086);
    }
    addPointIdField(kPointIdField, &area_.resultPointId, idConfirms);
    addCoordinateField(11088, &area_.point(point).east);
    addCoordinateField(11089, &area_.point(point).north);
    if (!titleFirst) {
        addTitleField(11086);
    }
    finish(11094, {11091, 11092, 11093, 0}, planOnEveryOpening);
}

TraResDlgC::TraResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOPointResultDlgC(COGOWorkAreaC::kTraverse, program, title, 2, false, false, true)
{
}

// Here the id field confirms, but the base onUserCommand() merely consumes a command that does not
// come from the soft keys; the field is bound directly to resultPointId, so nothing needs copying.
BBResDlgC::BBResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOPointResultDlgC(COGOWorkAreaC::kBearingBearing, program, title, 3, false, true, false)
{
}

FPResDlgC::FPResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOPointResultDlgC(COGOWorkAreaC::kFourPoint, program, title, 5, true, false, false)
{
}

SPDOResDlgC::SPDOResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOPointResultDlgC(COGOWorkAreaC::kSetPoint, program, title, 3, false, false, false)
{
}

ExtenResDlgC::ExtenResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOPointResultDlgC(COGOWorkAreaC::kExtension, program, title, 3, false, false, false)
{
}

DOResDlgC::DOResDlgC(COGOApplC& program)
    : COGOResultDlgC(kDialogId, COGOWorkAreaC::kDistanceOffset, program, 11306, nullptr)
{
    addPointIdField(11301, &area_.resultPointId, false);
    addCoordinateField(11302, &area_.point(4).east);
    addCoordinateField(11303, &area_.point(4).north);
    addDistanceField(11305, &area_.distance2);
    addDistanceField(11304, &area_.distance1);
    finish(11310, {11307, 11308, 11309, 0}, false);
}

PlaneOffsetResDlgC::PlaneOffsetResDlgC(COGOApplC& program)
    : COGOResultDlgC(kDialogId, COGOWorkAreaC::kPlaneOffset, program, 11411, nullptr)
{
    addPointIdField(11406, &area_.resultPointId, false);
    addCoordinateField(11407, &area_.point(5).east);
    addCoordinateField(11408, &area_.point(5).north);
    addCoordinateField(11409, &area_.point(5).height);
    addDistanceField(11410, &area_.planeOffsetDistance);
    // No end key: ESC ends.
    finish(11414, {11413, 11412, 0, 0}, true);
}

// Picks the two coordinates by the first axis component that is not zero. For a point with east
// 10, north 20 and height 5, an axis of (1, 0, 0) gives {5, 20}, (0, 1, 0) gives {5, 10}, and (0,
// 0, 1) gives {10, 20}. The base fillPlanWith() calls this for each position, so the whole plan
// uses one projection.
CoordPairT PlaneOffsetResDlgC::pairOf(const COGOPointT& point) const
{
    if (area_.planeAxis[0] != 0.0) {
        return {point.height, point.north};
    }
    if (area_.planeAxis[1] != 0.0) {
        return {point.height, point.east};
    }
    return {point.east, point.north};
}

COGOTwoSolutionDlgC::COGOTwoSolutionDlgC(std::int32_t calculationType, COGOApplC& program, const UIStringC& title,
                                         bool titleFirst)
    : COGOResultDlgC(kDialogId, calculationType, program, 11166, &title)
{
    if (titleFirst) {
        addTitleField(11161);
    }
    addPointIdField(kPointIdField, &shownId_, true);
    // Has to follow addPointIdField() directly, while the id field is still the last one. The
    // pointer stays good when fields_ grows, since the vector moves only the unique_ptrs and not
    // the fields.
    idField_ = fields_.back().get();
    addCoordinateField(11164, &shownEast_);
    addCoordinateField(11165, &shownNorth_);
    if (!titleFirst) {
        addTitleField(11161);
    }
    addTextField(11162, &solutionLabel_, kPadded);
    area_.secondResultPointId = UIStringC();
    // The plan follows the solution shown, at every opening.
    finish(11170, {11167, 11168, 0, 0}, true);
    // The switch key has no place in KeysT, so it is added after finish() and handled in this
    // class's onUserCommand().
    softkeys_.addKey(kSwitchKey, &confirm_);
}

// Goes past COGOResultDlgC::onOpened(), because showSolution() already fills the plan. The copies
// are loaded before the base opening, so the fields have the current solution to show.
void COGOTwoSolutionDlgC::onOpened()
{
    showSolution();
    UserDialogAdgC::onOpened();
}

// Loads the shown copies from slot 3 for the first solution or slot 4 for the second, each with
// its own id. The plan comes last because fillPlan() draws from shownEast_ and shownNorth_.
void COGOTwoSolutionDlgC::showSolution()
{
    const bool secondExists = area_.point(4).hasPlan();
    const COGOPointT& shown = area_.point(firstShown_ != 0 ? 3 : 4);
    solutionLabel_ = UIStringC(firstShown_ != 0 ? 11458 : 11459);
    shownId_ = firstShown_ != 0 ? area_.resultPointId : area_.secondResultPointId;
    shownEast_ = shown.east;
    shownNorth_ = shown.north;
    // The key is inactive only while the first solution is shown and no second exists. From the
    // second solution it is always active, so there is a way back.
    softkeys_.setKeyState(kSwitchKey, firstShown_ != 0 && !secondExists ? kSoftKeyInactive : 0);
    softkeys_.setKeyText(kSwitchKey, firstShown_ != 0 ? 11461 : 11460);
    fillPlan();
}

void COGOTwoSolutionDlgC::fillPlan()
{
    const COGOPointT* p1 = &area_.point(1);
    const COGOPointT* p2 = &area_.point(2);
    COGOPointT shown;
    shown.east = shownEast_;
    shown.north = shownNorth_;
    // The bearing is dotted; the distances are solid.
    const std::uint32_t firstLine = calculationType_ == COGOWorkAreaC::kBearingDistance ? kDotted : kSolid;
    fillPlanWith({p1, p2}, &shown, {{p1, firstLine}, {&shown, kSolid}, {p2, kSolid}});
}

// An id is demanded only for a solution that has plan coordinates. With both present, both ids
// must pass, even the one not on display; with slot 4 empty, the first id alone decides.
bool COGOTwoSolutionDlgC::hasResultIds() const
{
    if (area_.point(3).hasPlan() && !checkResultId(area_.resultPointId)) {
        return false;
    }
    return !area_.point(4).hasPlan() || checkResultId(area_.secondResultPointId);
}

void COGOTwoSolutionDlgC::onUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == idField_) {
        cogo::consumeKey(command);
        // The field edits only the copy shownId_, so a confirmed id must be written back here, or
        // record would still see the old one.
        UIStringC& taken = firstShown_ != 0 ? area_.resultPointId : area_.secondResultPointId;
        taken = shownId_;
        // Two solutions under one id would be one point.
        if (!taken.isEmpty() && area_.resultPointId == area_.secondResultPointId) {
            CheckPtNDlgC box;
            box.doModal();
            taken = UIStringC();
            shownId_ = UIStringC();
        }
        return;
    }
    if (target == &softkeys_ && softkeys_.getPressedKey() == kSwitchKey) {
        cogo::consumeKey(command);
        firstShown_ = firstShown_ != 0 ? 0 : 1;
        showSolution();
        return;
    }
    // The command is passed on unconsumed, as the base still has to read its target.
    COGOResultDlgC::onUserCommand(command);
}

BDResDlgC::BDResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOTwoSolutionDlgC(COGOWorkAreaC::kBearingDistance, program, title, false)
{
}

DDResDlgC::DDResDlgC(COGOApplC& program, const UIStringC& title)
    : COGOTwoSolutionDlgC(COGOWorkAreaC::kDistanceDistance, program, title, true)
{
}
