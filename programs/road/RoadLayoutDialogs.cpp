/*
 * Leads from entered stake-out values to a stored stake-out result. The two entry dialogs bind
 * their fields to the shared RoadLayoutValuesT and, on accept, copy the values into the numbered
 * layout slots of data_; the offset dialog also derives the cross-fall and the target point. The
 * stake-out dialog reads slots and target in its constructor, so both must be set before it is
 * created. From then on it keeps the target in three places, its own members, calc_ and data_,
 * which stepping has to change together. A measurement fills the differences and is what allows a
 * record to be stored.
 */
#include "programs/road/RoadLayoutDialogs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/MeasureService.h"
#include "appsvc/RecordSavers.h"
#include "jobdb/FSRoadPointRecords.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/stakeout/StakeoutCalcC.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyStateAdgC.h"

using namespace roaddesign;

namespace {
// The shared busy indicator.
constexpr std::int16_t kBusyFieldId = 21;
// Room for 16 characters and the terminator; snprintf cuts a longer text.
constexpr std::size_t kRecordTextSize = 17;

// Runs a message box as a modal dialog and hands back its result, which matters only where the box
// asks a question.
template <class Box> std::int32_t ask()
{
    Box box;
    return box.doModal();
}

// Without an element table there is no plan position to stake out.
bool hasPlanPosition(const RoadDesignDataC& data)
{
    // Either a running start element or one entry in the element table is enough.
    return RoadRunningStartT::instance().elementNumber > 0.0 || data.getElementTableCount() >= 1;
}
} // namespace

// The dialogs' fields hold addresses of these members, so the object has to outlive every dialog;
// being a static local, it also keeps the entries from one dialog to the next.
RoadLayoutValuesT& RoadLayoutValuesT::instance()
{
    static RoadLayoutValuesT values;
    return values;
}

// Only the chainage field gets the confirm command: handleCommand uses it to check the chainage as
// soon as it is entered.
J9RodLayoutParaDlgC::J9RodLayoutParaDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    chainageField_(kChainageField, &RoadLayoutValuesT::instance().chainage, &confirm_, kNoValue),
    intervalField_(kIntervalField, &RoadLayoutValuesT::instance().interval, nullptr, kNoValue),
    targetHeightField_(kTargetHeightField, &RoadLayoutValuesT::instance().targetHeight, nullptr, kNoValue)
{
    addKeys({kBackKey, kAcceptKey});
}

bool J9RodLayoutParaDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && chainageField_.isValid() && intervalField_.isValid() &&
           targetHeightField_.isValid();
}

// An interval of 0 passes; stepping then stays on the same chainage. The target height is not
// looked at, because it may be left empty.
bool J9RodLayoutParaDlgC::checkStakeParameters(const RoadLayoutValuesT& values)
{
    return isSet(values.chainage) && values.chainage >= 0.0 && isSet(values.interval) && values.interval >= 0.0;
}

// Both ends of the road are accepted. Outside them the start is taken, not the nearer end: on a
// road from 100 to 500 an entry of 650 brings the message and becomes 100.
void J9RodLayoutParaDlgC::checkChainage()
{
    double& chainage = RoadLayoutValuesT::instance().chainage;
    if (chainage > data_.endChainage || chainage < data_.startChainage) {
        ask<J9RoadMsgSearchFailedDlgC>();
        chainage = data_.startChainage;
    }
}

void J9RodLayoutParaDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User &&
        (*command)->getTarget() == &chainageField_) {
        checkChainage();
        consumeKey(command);
        return;
    }
    J9RoadDlgBaseC::handleCommand(command);
}

void J9RodLayoutParaDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kBackKey) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    if (key != kAcceptKey) {
        return;
    }
    const RoadLayoutValuesT& values = RoadLayoutValuesT::instance();
    if (!checkStakeParameters(values)) {
        ask<RodInvalidMsgBoxC>();
        return;
    }
    // No target height leaves the instrument's as it is.
    if (isSet(values.targetHeight)) {
        teskSetSysValue(systemValue::targetHeight, values.targetHeight, false);
    }
    // Slot 0 holds the chainage and slot 4 the interval; the offset dialog fills slots 1 to 3 with
    // offset, height difference and cross-fall. The stake-out dialog relies on these numbers.
    data_.setLayoutValue(values.chainage, 0);
    data_.setLayoutValue(values.interval, 4);
    report(command, J9RoadApplC::kContinue);
}

J9RodLayoutOffsetDlgC::J9RodLayoutOffsetDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    offsetField_(kOffsetField, &RoadLayoutValuesT::instance().offset, nullptr, kNoValue),
    heightDifferenceField_(kHeightDifferenceField, &RoadLayoutValuesT::instance().heightDifference, nullptr, kNoValue)
{
    addKeys({kBackKey, kAcceptKey});
}

bool J9RodLayoutOffsetDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && offsetField_.isValid() && heightDifferenceField_.isValid();
}

// Takes the chainage from slot 0, so the parameters must have been accepted before. The target is
// set only when each lookup that the road's data calls for succeeds.
void J9RodLayoutOffsetDlgC::computeStakeTarget()
{
    const RoadLayoutValuesT& values = RoadLayoutValuesT::instance();
    const double offset = values.offset;
    // On the centre line there is no fall to the side.
    const double crossFall = offset == 0.0 ? 0.0 : values.heightDifference / std::fabs(offset);
    data_.setLayoutValue(crossFall, 3);
    const double chainage = data_.layoutValues[0];
    // Without a vertical design the target has no design height, and the stake-out no height difference.
    double height = kNoValue;
    // Starts as true so that a road without vertical records still gets its target, with the
    // height unset.
    bool levelled = true;
    if (data_.verticalRecordCount > 0) {
        levelled = data_.loadVerticalAlignment() == RoadDesignDataC::kOk &&
                   data_.levelAt(chainage, offset, crossFall, height) == RoadDesignDataC::kOk;
    }
    // With heights alone, the target carries 0, 0 as its position and only the height has a
    // meaning.
    if (!hasPlanPosition(data_)) {
        if (levelled) {
            data_.setTargetPoint(0.0, 0.0, height, true);
        }
        return;
    }
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    // x is North and y is East, the order in which setTargetPoint takes them.
    if (data_.designPointAt(chainage, offset, x, y, azimuth) != RoadDesignDataC::kOk) {
        return;
    }
    if (levelled) {
        data_.setTargetPoint(x, y, height, true);
    }
}

void J9RodLayoutOffsetDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kBackKey) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    const RoadLayoutValuesT& values = RoadLayoutValuesT::instance();
    if (key != kAcceptKey || !isSet(values.offset) || !isSet(values.heightDifference)) {
        return;
    }
    // Stored before the computation and kept for the stake-out dialog, which reads the offset
    // again when it steps or records.
    data_.setLayoutValue(values.offset, 1);
    data_.setLayoutValue(values.heightDifference, 2);
    computeStakeTarget();
    report(command, J9RoadApplC::kContinue);
}

// Direction, North and East differences are shown straight from calc_. Distance and height
// difference go through members of the dialog, so that updateStakeDifferences can blank them.
// calc_ is declared before the fields and is therefore bound when their addresses are taken.
J9RodLayoutDlgC::J9RodLayoutDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    calc_(program.getStakeoutCalc()),
    targetEastField_(kTargetEastField, &targetEast_, nullptr, kNoValue),
    targetNorthField_(kTargetNorthField, &targetNorth_, nullptr, kNoValue),
    targetHeightField_(kTargetHeightField, &targetHeight_, nullptr, kNoValue),
    directionDifferenceField_(kDirectionDifferenceField, &calc_.directionDifference, nullptr, 0),
    distanceDifferenceField_(kDistanceDifferenceField, &distanceDifference_, nullptr, kNoValue),
    heightDifferenceField_(kHeightDifferenceField, &heightDifference_, nullptr, kNoValue),
    northDifferenceField_(kNorthDifferenceField, &calc_.northDifference, nullptr, kNoValue),
    eastDifferenceField_(kEastDifferenceField, &calc_.eastDifference, nullptr, kNoValue),
    chainageDifferenceField_(kChainageDifferenceField, &chainageDifference_, nullptr, kNoValue),
    measuredOffsetField_(kMeasuredOffsetField, &measuredOffset_, nullptr, kNoValue)
{
    addKeys({kBackKey, kMeasureKey, kRecordKey, kTargetPageKey, kRecordListKey, kNextPageKey, kPreviousPageKey});
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{
             &targetEastField_, &targetNorthField_, &targetHeightField_, &directionDifferenceField_,
             &distanceDifferenceField_, &heightDifferenceField_, &northDifferenceField_, &eastDifferenceField_,
             &chainageDifferenceField_, &measuredOffsetField_}) {
        shown->setReadOnly(true);
    }
    // The list has a single item whose text setChainage rewrites; left and right on it step the
    // target instead of choosing among items.
    chainageList_.addItem(&chainageText_, &confirm_);
    chainageList_.selectInitial(0);
    setChainage(data_.layoutValues[0]);
    double north = kNoValue;
    double east = kNoValue;
    double height = kNoValue;
    // Mind the order: North comes first here, East first in setTarget.
    data_.getTargetPoint(&north, &east, &height);
    setTarget(east, north, height);
    turnTo(RoadLayoutValuesT::instance().page);
}

bool J9RodLayoutDlgC::isValid()
{
    if (!J9RoadDlgBaseC::isValid()) {
        return false;
    }
    for (AdgetC* field : std::initializer_list<AdgetC*>{
             &chainageList_, &targetEastField_, &targetNorthField_, &targetHeightField_, &directionDifferenceField_,
             &distanceDifferenceField_, &heightDifferenceField_, &northDifferenceField_, &eastDifferenceField_,
             &chainageDifferenceField_, &measuredOffsetField_}) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

// A measurement from before the dialog was reopened no longer counts, so recording needs a new
// one.
void J9RodLayoutDlgC::onOpened()
{
    measured_ = 0;
    turnTo(getPage());
    J9RoadDlgBaseC::onOpened();
}

// Three decimals, as in the record's id: 125.5 is shown as 125.500.
void J9RodLayoutDlgC::setChainage(double chainage)
{
    chainage_ = chainage;
    chainageText_.format("%.3lf", chainage);
}

void J9RodLayoutDlgC::setTarget(double east, double north, double height)
{
    targetEast_ = east;
    targetNorth_ = north;
    targetHeight_ = height;
    calc_.targetEast = east;
    calc_.targetNorth = north;
    calc_.targetHeight = height;
}

// Moves by the interval and stops at the ends of the road. With an end at 500 and an interval of
// 150, forward from 450 gives 500, and back from there gives 350, not 450. Offset and cross-fall
// stay as entered.
void J9RodLayoutDlgC::stepChainage(bool forward)
{
    // Blanks distance and height difference at the next update, until a new measurement is made.
    targetChanged_ = 1;
    const double interval = data_.layoutValues[4];
    double chainage = forward ? chainage_ + interval : chainage_ - interval;
    if (forward && chainage > data_.endChainage) {
        chainage = data_.endChainage;
    } else if (!forward && chainage < data_.startChainage) {
        chainage = data_.startChainage;
    }
    setChainage(chainage);
    // The record's chainage text stays that of the first chainage.
    data_.layoutValues[0] = chainage;
    double offset = 0.0;
    double heightDifference = 0.0;
    double crossFall = 0.0;
    data_.getLayoutValues(nullptr, &offset, &heightDifference, &crossFall, nullptr);
    // Without a vertical design (or off it) the target has no design height, and the stake-out no height
    // difference.
    double height = kNoValue;
    double level = 0.0;
    if (data_.verticalRecordCount > 0 && data_.levelAt(chainage, offset, crossFall, level) == RoadDesignDataC::kOk) {
        height = level;
    }
    // Set before the plan position is tested, so that a road with heights alone still steps its
    // design height.
    targetHeight_ = calc_.targetHeight = height;
    if (!hasPlanPosition(data_)) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    if (data_.designPointAt(chainage, offset, x, y, azimuth) == RoadDesignDataC::kOk) {
        data_.setTargetPoint(x, y, height, true);
        targetEast_ = calc_.targetEast = y;
        targetNorth_ = calc_.targetNorth = x;
    }
}

// Takes the target from the stored road points instead of computing it. When browsing finds no
// further point, chainage and target stay as they are.
void J9RodLayoutDlgC::stepRoadPoint(int mode)
{
    if (data_.browseRoadPoints(mode) != 1) {
        return;
    }
    const FSRoadResC& point = data_.currentRoadPoint;
    setChainage(RoadDesignDataC::chainageOfText(point.getText()));
    data_.setLayoutValue(chainage_, 0);
    // Value 1 East, value 2 North, value 3 the design height.
    setTarget(point.getValue(1), point.getValue(2), point.getValue(3));
    data_.setTargetPoint(targetNorth_, targetEast_, targetHeight_, true);
}

// While the target has changed since the last measurement, distance and height difference are
// shown as empty; the other differences come from calc_ either way.
void J9RodLayoutDlgC::updateStakeDifferences()
{
    calc_.updateFromMeasurement();
    if (targetChanged_ == 0) {
        distanceDifference_ = calc_.distanceDifference;
        heightDifference_ = calc_.heightDifference;
    } else {
        distanceDifference_ = heightDifference_ = kNoValue;
    }
}

void J9RodLayoutDlgC::measureStakePoint()
{
    // Cleared first, otherwise updateStakeDifferences below would blank the new differences.
    targetChanged_ = 0;
    measured_ = measureDistance(0) == 1 ? 1 : 0;
    data_.readMeasuredPoint();
    measuredY_ = data_.measuredY;
    measuredX_ = data_.measuredX;
    measuredHeight_ = data_.measuredHeight;
    // Emptied before the lookup, so that a point it cannot place on the road shows no values of an
    // earlier one.
    chainageDifference_ = measuredOffset_ = kNoValue;
    // The point as X (North) and Y (East), the order the lookup takes them in.
    if (data_.chainageAndOffsetOf(measuredX_, measuredY_) == RoadDesignDataC::kOk) {
        // Positive when the point lies beyond the target: 102.350 measured for 100.000 gives
        // 2.350. The offset below is the point's own, not its difference from the design offset.
        chainageDifference_ = data_.resultChainage - chainage_;
        measuredOffset_ = data_.resultOffset;
    }
    // The measuring service takes the distance's own event: the differences of this measurement now.
    if (measured_ != 0) {
        updateStakeDifferences();
    }
}

// Compares texts, not numbers, so the caller must format both as they were stored. The first match
// ends the search; without one, each result of the job is loaded, hence the busy indicator.
FSRecordKeyT J9RodLayoutDlgC::findStakeRecord(const char* idText, const char* offsetText) const
{
    BusyStateAdgC busy(kBusyFieldId);
    busy.start();
    FSRecordKeyT found;
    for (const FSRecordKeyT& key : RoadDesignDataC::jobKeys(FSStoResultC::kItemType)) {
        FSStoResultC record;
        if (record.load(key) && std::strcmp(record.getPointId(), idText) == 0 &&
            std::strcmp(record.getText2(), offsetText) == 0) {
            found = key;
            break;
        }
    }
    return found;
}

void J9RodLayoutDlgC::recordStakePoint()
{
    if (measured_ == 0) {
        ask<J9RoadMsgNMDlgC>();
        return;
    }
    char idText[kRecordTextSize] = {};
    char offsetText[kRecordTextSize] = {};
    // Chainage and offset together identify a result: 125.5 and -3 become 125.500 and -3.000.
    // Changing either format would hide earlier records from the search.
    std::snprintf(idText, sizeof idText, "%.3lf", chainage_);
    std::snprintf(offsetText, sizeof offsetText, "%.3f", data_.layoutValues[1]);
    const FSRecordKeyT earlier = findStakeRecord(idText, offsetText);
    // The busy animation drew over the dialog.
    Orv12DcC::getInstance()->setRedrawAll();
    if (earlier.isValid()) {
        // Any answer but 1 keeps the earlier record, and the measurement stays available for
        // another try.
        if (ask<J9RoadMsgOverWriteBoxC>() != 1) {
            return;
        }
        FSStoResultC record;
        if (record.load(earlier)) {
            record.remove();
        }
    }
    const UIStringC job = data_.roadJobName.isEmpty() ? RoadDesignDataC::currentJobName() : data_.roadJobName;
    FSRecordKeyT key;
    // The third value is the measured height.
    saveStoResultRecord(key, UIStringC(idText), job, measuredY_, measuredX_, measuredHeight_, UIStringC(offsetText));
    if (key.isValid()) {
        ask<J9RoadMsgSaveSuccessfulBoxC>();
        // One measurement gives one record; after a failed save it remains and can be recorded
        // again.
        measured_ = 0;
    }
}

void J9RodLayoutDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeMeasuringEvent(
        *this, event, command, [&](std::uint32_t key) { onKey(key, command); },
        [&] {
            // The differences are refreshed only while no command is pending.
            if (*command == nullptr) {
                updateStakeDifferences();
            }
        });
}

bool J9RodLayoutDlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    std::int16_t page = getPage();
    switch (keyCode) {
    case ui_keys::kEsc:
        // Leaving by ESC forgets the page, so the next stake-out starts on page 0.
        RoadLayoutValuesT::instance().page = 0;
        report(command, kToTypeMenu);
        return true;
    case ui_keys::kUp:
    case ui_keys::kDown:
        // The arrows cycle through pages 0, 2 and 4 (or 1, 3 and 5).
        if (keyCode == ui_keys::kUp) {
            // Up from 0 gives 4, down from 5 gives 1. The target page 6 leads into the even pages:
            // up to 4, down to 2.
            page = page < 2 ? page + 4 : page - 2;
        } else {
            page = page > 3 ? page - 4 : page + 2;
        }
        turnTo(page);
        consumeKey(command);
        return true;
    case ui_keys::kLeft:
    case ui_keys::kRight:
        // Without the chainage list as the command's target the key is reported as not handled.
        if (*command == nullptr || (*command)->getTarget() != &chainageList_) {
            return false;
        }
        // Kind 1 steps by the interval, any other kind through the stored road points.
        if (program_.stakeoutKind == 1) {
            stepChainage(keyCode == ui_keys::kRight);
        } else {
            stepRoadPoint(keyCode == ui_keys::kRight ? RoadDesignDataC::kNext : RoadDesignDataC::kPrevious);
        }
        return true;
    default: return false;
    }
}

void J9RodLayoutDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    const std::int16_t page = getPage();
    switch (key) {
    case kBackKey:
        if (page == kTargetPage) {
            turnTo(rememberedPage_);
            return;
        }
        RoadLayoutValuesT::instance().page = 0;
        report(command, J9RoadApplC::kBack);
        return;
    case kMeasureKey: measureStakePoint(); return;
    case kRecordKey: recordStakePoint(); return;
    case kTargetPageKey:
        rememberedPage_ = page;
        turnTo(kTargetPage);
        return;
    case kRecordListKey:
        if (data_.countStakeResults() > 0) {
            // Remembered for the constructor, which opens the dialog on this page again after the
            // record list.
            RoadLayoutValuesT::instance().page = page;
            report(command, kToRecordList);
        } else {
            ask<J9RoadMsgNoDataDlgC>();
        }
        return;
    case kNextPageKey: turnTo(static_cast<std::int16_t>((page + 1) % kPageCount)); return;
    // Adding the page count keeps the dividend from going below 0: page 0 leads to (0 + 6) % 7 =
    // 6.
    case kPreviousPageKey: turnTo(static_cast<std::int16_t>((page + kPageCount - 1) % kPageCount)); return;
    default: return;
    }
}
