/*
 * Runs the dialog in which the corners are gathered. Keys come through handleEvent and onKey,
 * softkeys and confirmed fields through handleCommand and onSoftkey, and both ways share the same
 * action methods. An action that can add a corner asks refuseWhenFull before it starts; once the
 * corner is in the shared area data, updateResults derives the running results from there. A point
 * search leaves the dialog and ends in the next onOpened, with searchPending_ telling that a
 * result is waiting. HUGE_VAL marks a missing value throughout.
 */
#include "programs/measure/Area1DlgC.h"

#include <cstdio>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/ValueFormatting.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/Area2DlgC.h"
#include "programs/measure/AreaC.h"
#include "programs/measure/AreaDataC.h"
#include "programs/measure/AreaMessageBoxes.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"

namespace {
// The search of the area's corners.
constexpr std::uint8_t kSearchContext = 15;
constexpr int kSearchMode = 2;

bool distanceValid() { return readStatus(status::distanceValid, 0) == 1; }
} // namespace

// The fields receive addresses of members, and values_ is a fixed array, so those addresses stay
// good for the life of the dialog. The page flag belongs to the caller and keeps the measuring
// page between openings.
Area1DlgC::Area1DlgC(AreaDataC* data, int* pageFlag)
    : UserDialogAdgC(kDialogId, 0),
      data_(data),
      pageFlag_(pageFlag),
      pointIdField_(kPointId, &pointId_, &prototype_),
      polygonField_(kPolygon, outline_, 0),
      softkeys_(kSoftkeys)
{
    for (double& v : values_) {
        v = HUGE_VAL;
    }
    for (auto& corner : outline_) {
        corner = {HUGE_VAL, HUGE_VAL};
    }
    pointIdField_.addOptions(1);
    fields_.push_back(std::make_unique<StringAdgC>(kPointCount, &countText_, nullptr));
    fields_.push_back(std::make_unique<AngleAdgC>(kHz, &hz_, nullptr, systemValue::horizontalAngle));
    fields_.push_back(std::make_unique<AngleAdgC>(kV, &v_, nullptr, systemValue::verticalAngle));
    // One pass makes the fields 4805 to 4820: 4815 and above become coordinates, 4814 the
    // reflector height, the rest distances. So 4809 gets a distance field and 4816 a coordinate
    // field.
    for (std::int16_t id = kFirstValue; id <= kLastValue; ++id) {
        if (id >= kEastAtDistance) {
            fields_.push_back(std::make_unique<CoordinateAdgC>(id, &value(id), nullptr, HUGE_VAL));
        } else if (id == kReflectorHeight) {
            // Confirming the field writes the height, as OK on the reflector-height page does.
            fields_.push_back(std::make_unique<DistanceAdgC>(id, &value(id), &prototype_, HUGE_VAL));
            // Kept as a plain pointer so that handleCommand can recognise the field; fields_ owns
            // it.
            reflectorHeightField_ = fields_.back().get();
            continue;
        } else {
            fields_.push_back(std::make_unique<DistanceAdgC>(id, &value(id), nullptr, HUGE_VAL));
        }
        // The continue above spares the reflector height, which stays the one editable field of
        // this range.
        fields_.back()->setReadOnly(true);
    }
    fields_.push_back(std::make_unique<DistanceAdgC>(kPerimeter, &perimeter_, nullptr, HUGE_VAL));
    for (int i = 0; i < 3; ++i) {
        fields_.push_back(std::make_unique<StringAdgC>(static_cast<std::int16_t>(kArea1 + i), &areaTexts_[i], nullptr));
    }
    fields_.push_back(std::make_unique<StringAdgC>(kVolume, &volumeText_, nullptr));
    fields_.push_back(std::make_unique<StringAdgC>(kAreaOnPlane, &areaOnPlaneText_, nullptr));
    fields_.push_back(std::make_unique<StringAdgC>(kPerimeterText, &perimeterText_, nullptr));
    fields_.push_back(std::make_unique<StringAdgC>(kVolumeOnPlane, &volumeOnPlaneText_, nullptr));
    for (const std::int16_t key : {kSearchAllKey, kSearchKey, kSearchListKey, kResultKey, kEdmKey,
                                   kMeasureAndRecordKey, kMeasureKey, kRecordKey, kRemoveLastKey, kVolumeKey,
                                   kPlaneKey, kIdPageKey, kBackKey, kOkKey, kFirstPageKey, kReflectorPageKey}) {
        // The keys share one prototype, so a command tells only that a softkey was pressed; which
        // one comes from getPressedKey.
        softkeys_.addKey(key, &prototype_);
    }
    resetDistance();
}

Area1DlgC::~Area1DlgC()
{
    // The widgets go before the fields they show.
    close();
}

const UIStringC& Area1DlgC::getText(std::int16_t id) const
{
    switch (id) {
    case kPointCount: return countText_;
    case kArea1: return areaTexts_[0];
    case kArea2: return areaTexts_[1];
    case kArea3: return areaTexts_[2];
    case kVolume: return volumeText_;
    case kAreaOnPlane: return areaOnPlaneText_;
    case kPerimeterText: return perimeterText_;
    // An id without a case of its own also ends here and gets the text of the volume on the plane.
    default: return volumeOnPlaneText_;
    }
}

bool Area1DlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid() && pointIdField_.isValid() && polygonField_.isValid() &&
                 softkeys_.isValid();
    for (const auto& field : fields_) {
        // The field is asked before the running result, so a failure earlier in the list does not
        // keep later fields from being checked.
        valid = field->isValid() && valid;
    }
    return valid;
}

// Fills the fields tied to the last distance. Without a valid distance these six become HUGE_VAL,
// while the three copies are left as they were.
void Area1DlgC::readMeasuredValues()
{
    const std::int16_t ids[] = {kSlopeAtDistance, kHorizontalAtDistance, kHeightDifferenceAtDistance,
                                kEastAtDistance,  kNorthAtDistance,      kHeightAtDistance};
    // Paired with ids by index, so both lists must keep the same order: entry 0 puts the slope
    // distance into 4805, entry 3 the East into 4815.
    const unsigned short sources[] = {systemValue::slopeDistance, systemValue::horizontalDistance,
                                      systemValue::heightDifference, systemValue::pointEast,
                                      systemValue::pointNorth, systemValue::pointHeight};
    const bool valid = distanceValid();
    for (int i = 0; i < 6; ++i) {
        value(ids[i]) = valid ? readMeasured(sources[i], kRelationLastDistance) : HUGE_VAL;
    }
    if (!valid) {
        return;
    }
    // The copies keep the last distance's values when the distance goes.
    for (int i = 0; i < 3; ++i) {
        // Each copy sits two ids above its source: 4805 goes to 4807, 4808 to 4810 and 4811 to
        // 4813. The coordinates have no copy.
        value(static_cast<std::int16_t>(ids[i] + 2)) = value(ids[i]);
    }
}

// The counterpart of readMeasuredValues for the current values: it reads the same six sources
// without the last-distance relation and touches no copies.
void Area1DlgC::readCurrentValues()
{
    const std::int16_t ids[] = {kSlope, 4809, 4812, kEast, kNorth, kHeight};
    const unsigned short sources[] = {systemValue::slopeDistance, systemValue::horizontalDistance,
                                      systemValue::heightDifference, systemValue::pointEast,
                                      systemValue::pointNorth, systemValue::pointHeight};
    const bool valid = distanceValid();
    for (int i = 0; i < 6; ++i) {
        value(ids[i]) = valid ? readMeasured(sources[i]) : HUGE_VAL;
    }
}

// Rebuilds the count, the result texts and the drawing from the area data. It has to run after
// each change to the corners, and before recordResult, which stores the perimeter_ set here.
void Area1DlgC::updateResults()
{
    char count[8] = {};
    std::snprintf(count, sizeof count, "%d", data_->getPointCount());
    countText_ = UIStringC(count);
    // The plane's area takes the first unit only: the other two show the horizontal area.
    formatAreaValues(data_->getAreaOnPlane(), areaOnPlaneText_, areaTexts_[1], areaTexts_[2]);
    // Must follow the call for the plane, which has just put its own second and third units into
    // the same two texts.
    formatAreaValues(data_->getArea(), areaTexts_[0], areaTexts_[1], areaTexts_[2]);
    perimeter_ = data_->getPerimeter();
    formatVolumeValue(data_->getVolume(), volumeText_);
    formatDistanceValue(perimeter_, perimeterText_);
    formatVolumeValue(data_->getVolumeOnPlane(), volumeOnPlaneText_);
    // The drawing reads outline_ in place; the count tells it how many leading entries are
    // corners, so entries left from a longer polygon are not drawn.
    polygonField_.setPointCount(static_cast<std::uint32_t>(copyOutline(*data_, outline_)));
}

void Area1DlgC::onOpened()
{
    showPage(static_cast<std::int16_t>(*pageFlag_));
    value(kReflectorHeight) = readMeasured(systemValue::targetHeight);
    // Proposes an id first; a search result taken below replaces it with the id that follows the
    // found point.
    getNextFreePointId(pointId_, 0, false);
    if (searchPending_ != 0) {
        // Cleared before the result is taken, so one search is evaluated once and a later opening
        // does not add the same point again.
        searchPending_ = 0;
        takeSearchResult();
    }
    teskMeasAngle();
    // Comes after the search result: the found coordinates were put into the last-distance fields
    // for the moment, and these reads bring back what the instrument holds.
    readCurrentValues();
    readMeasuredValues();
    updateResults();
    UserDialogAdgC::onOpened();
}

// Turns the point found by the search into a corner. Without a valid key nothing is added and no
// message appears, but the distance is still reset.
void Area1DlgC::takeSearchResult()
{
    UIStringC chosen;
    pointSearch_.takeResult(&chosen);
    const FSRecordKeyT key = pointSearch_.getFoundKey();
    if (key.isValid()) {
        char id[kPointIdBufferSize] = {};
        double east = HUGE_VAL;
        double north = HUGE_VAL;
        double height = HUGE_VAL;
        const bool read = getPointDataFromRecord(key, id, &east, &north, &height, nullptr, nullptr, nullptr, false) == 1;
        // Ends the text inside the buffer even if the id fills it completely.
        id[kPointIdBufferSize - 1] = '\0';
        pointId_ = UIStringC(id);
        value(kEastAtDistance) = east;
        value(kNorthAtDistance) = north;
        value(kHeightAtDistance) = height;
        // East and North are enough for a corner; a point without height goes in with HUGE_VAL as
        // its height.
        if (read && hasValue(east) && hasValue(north)) {
            data_->addPoint(east, north, height);
            updateResults();
            incrementPointId(pointId_, false);
            checkDoublePointId(pointId_, 0, true, false);
            resetDistance();
            ArePointSelectedDlgC box;
            box.doModal();
        } else {
            ErrPtDataInvDlgC box;
            box.doModal();
        }
    }
    resetDistance();
}

// Tells the user when no further corner fits and returns true; the caller must then stop before it
// measures, records or searches.
bool Area1DlgC::refuseWhenFull()
{
    if (!data_->isFull()) {
        return false;
    }
    MaxPointsReachedDlgC box;
    box.doModal();
    return true;
}

void Area1DlgC::startPointSearch(bool listFlag, bool allPoints, CommandC** command)
{
    // Checked before the search starts, since takeSearchResult adds the found point without asking
    // again.
    if (refuseWhenFull()) {
        consumeCommand(command);
        return;
    }
    auto* call = new ApplCmdC(0);
    ApplCmdC* request = call;
    // The pattern "*" takes the place of the typed id when all points are wanted.
    pointSearch_.start(&request, allPoints ? UIStringC("*") : pointId_, kSearchContext, 1, kSearchMode,
                       listFlag ? 1 : 0, 0);
    call->setTarget(this);
    replaceCommand(command, call);
    // Makes the next onOpened fetch the result, as the search runs outside this dialog.
    searchPending_ = 1;
}

void Area1DlgC::addCorner(double east, double north, double height)
{
    data_->addPoint(east, north, height);
    updateResults();
}

void Area1DlgC::measureAndRecord(CommandC** command)
{
    // The order of the two conditions matters: with a full list no distance is measured at all.
    if (!refuseWhenFull() && measureDistance(0) == 1) {
        // Loads the new distance into the fields from which the corner is taken in the next step.
        readMeasuredValues();
        // The corner goes in before its measurement is stored: a failing store leaves it in the list.
        addCorner(value(kEastAtDistance), value(kNorthAtDistance), value(kHeightAtDistance));
        recordMeasurement(AreaC::kProgramId, 0, false, pointId_, nullptr, true, true);
        readMeasuredValues();
        checkDoublePointId(pointId_, 0, true, false);
        // The distance is dropped only when the measurement state reads 0; in other states it
        // stays available.
        if (readStatus(status::measurementState, 0) == 0) {
            resetDistance();
        }
    }
    // Reached after a refusal or a failed measurement as well, so the fields show what the
    // instrument holds now.
    readCurrentValues();
    readMeasuredValues();
    consumeCommand(command);
}

void Area1DlgC::measureOnly(CommandC** command)
{
    // The result is not needed: both readers check for a valid distance themselves and blank their
    // fields without one.
    measureDistance(0);
    readCurrentValues();
    readMeasuredValues();
    consumeCommand(command);
}

// Makes a corner from the distance already held, without measuring a new one. The full list and
// the compensator are checked first, so a refusal leaves neither a record nor a corner.
void Area1DlgC::recordCurrent(CommandC** command)
{
    if (refuseWhenFull()) {
        consumeCommand(command);
        return;
    }
    if (checkCompensatorInRange(1) != 1) {
        consumeCommand(command);
        return;
    }
    autoSwitchToPrismMode(100, false);
    if (distanceValid()) {
        recordMeasurement(AreaC::kProgramId, 0, false, pointId_, nullptr, true, true);
        readMeasuredValues();
        // These are the current values, not the last-distance ones used by measureAndRecord; the
        // refresh just above does not change them.
        addCorner(value(kEast), value(kNorth), value(kHeight));
        checkDoublePointId(pointId_, 0, true, false);
        if (readStatus(status::measurementState, 0) == 0) {
            resetDistance();
        }
    } else {
        ErrNoDistanceDlgC box;
        box.doModal();
    }
    readCurrentValues();
    readMeasuredValues();
    consumeCommand(command);
}

bool Area1DlgC::recordResult()
{
    // With results not going to the job, a notice replaces the record and the call still counts as
    // a success.
    if (!resultGoesToJob()) {
        showResultNotStoredNotice();
        return true;
    }
    FSAreaResultC record;
    stampResultRecord(record, AreaC::kProgramId);
    // The record's fields in stored order: count, area, perimeter, height difference, area and perimeter on the plane.
    record.setNumOfPoints(data_->getPointCount());
    // Stored without its sign: an area of -125.5 goes in as 125.5. The area on the plane below is
    // passed on unchanged.
    record.setArea(std::fabs(data_->getArea()));
    record.setValue2(perimeter_);
    const double heightDifference = data_->getHeightDifference();
    // An unset height difference stays HUGE_VAL in the record; a set one loses its sign, so -2.4
    // becomes 2.4.
    record.setValue3(hasValue(heightDifference) ? std::fabs(heightDifference) : HUGE_VAL);
    record.setValue4(data_->getAreaOnPlane());
    record.setPerimeter(data_->getPerimeterOnPlane());
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    AreRecordDlgC box;
    box.doModal();
    return true;
}

void Area1DlgC::finishArea(CommandC** command)
{
    // Three corners are the least that form an area. With two, the perimeter is set to 0, a
    // message appears and the dialog stays open.
    if (data_->getPointCount() >= 3) {
        // Brings perimeter_ up to date, because recordResult stores that member rather than asking
        // the data again.
        updateResults();
        recordResult();
        replaceCommand(command, newStepCommand(this, 1));
        return;
    }
    perimeter_ = 0.0;
    AreLackPointsDlgC box;
    box.doModal();
    consumeCommand(command);
}

void Area1DlgC::handleEvent(EventC* event, CommandC** command)
{
    // Keys go to the first function; the second renews angles and distances when the routing asks
    // for it. An event the routing does not handle falls to the base class.
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] {
            hz_ = readMeasured(systemValue::horizontalAngle);
            v_ = readMeasured(systemValue::verticalAngle);
            readCurrentValues();
            readMeasuredValues();
        });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void Area1DlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc:
        // On the id and reflector pages ESC only returns to the measuring page; it does not leave
        // the dialog.
        if (getPageIndex() == kIdPage || getPageIndex() == kReflectorPage) {
            showPage(static_cast<std::int16_t>(*pageFlag_));
            consumeCommand(command);
            return;
        }
        if (data_->getPointCount() == 0) {
            SureToTermDataLostDlgC question;
            if (question.doModal() == 0) {
                consumeCommand(command);
            }
        }
        // Otherwise the program asks, or leaves for the begin panel.
        return;
    case measure_keys::kUser1:
    // The function passed along renews the last-distance fields, since a user key may run an
    // action that changes the distance.
    case measure_keys::kUser2: runUserKey(key, AreaC::kProgramId, command, [this] { readMeasuredValues(); }); return;
    case measure_keys::kDistance: measureOnly(command); return;
    case measure_keys::kAll: measureAndRecord(command); return;
    case measure_keys::kFnc: replaceCommand(command, newFncMenuCommand(AreaC::kProgramId)); return;
    default: return;
    }
}

void Area1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The sender is recognised by address. A user command from another target passes through
    // untouched.
    EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
    } else if (target == &pointIdField_) {
        consumeCommand(command);
        checkDoublePointId(pointId_, 0, true, true);
    } else if (target == reflectorHeightField_) {
        consumeCommand(command);
        // Confirming the field is enough to set the height in the instrument; the page need not be
        // closed with OK.
        teskSetSysValue(systemValue::targetHeight, value(kReflectorHeight), false);
    }
}

void Area1DlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    // The first flag asks for the list, the second for all points: this key searches with "*", the
    // next two with the typed id, the last of them as a list.
    case kSearchAllKey: startPointSearch(false, true, command); return;
    case kSearchKey: startPointSearch(false, false, command); return;
    case kSearchListKey: startPointSearch(true, false, command); return;
    case kResultKey: finishArea(command); return;
    case kEdmKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    case kMeasureAndRecordKey: measureAndRecord(command); return;
    case kMeasureKey: measureOnly(command); return;
    case kRecordKey: recordCurrent(command); return;
    case kRemoveLastKey:
        consumeCommand(command);
        data_->removeLastPoint();
        // Count, areas, perimeter and drawing still include the removed corner until this call.
        updateResults();
        return;
    case kVolumeKey: replaceCommand(command, newStepCommand(this, 2)); return;
    case kPlaneKey: replaceCommand(command, newStepCommand(this, 3)); return;
    case kIdPageKey:
        consumeCommand(command);
        showPage(kIdPage);
        return;
    case kBackKey:
        consumeCommand(command);
        showPage(static_cast<std::int16_t>(*pageFlag_));
        return;
    case kOkKey:
        // Has to come before the search below, which puts its own call into the command; consuming
        // afterwards would discard that call.
        consumeCommand(command);
        if (getPageIndex() == kIdPage) {
            showPage(static_cast<std::int16_t>(*pageFlag_));
            startPointSearch(true, false, command);
            return;
        }
        // Only the reflector page writes the height; OK on another page just returns to the
        // measuring page.
        if (getPageIndex() == kReflectorPage) {
            teskSetSysValue(systemValue::targetHeight, value(kReflectorHeight), false);
        }
        showPage(static_cast<std::int16_t>(*pageFlag_));
        return;
    case kReflectorPageKey:
        consumeCommand(command);
        // Reads the height anew, so the page opens with the value in force and not with an entry
        // left unconfirmed.
        value(kReflectorHeight) = readMeasured(systemValue::targetHeight);
        showPage(kReflectorPage);
        return;
    case kFirstPageKey:
        // Resetting the shared flag as well makes later returns and openings land on page 0;
        // showing the page alone would last only until the next one.
        consumeCommand(command);
        *pageFlag_ = 0;
        showPage(0);
        return;
    default: consumeCommand(command); return;
    }
}
