/*
 * Runs a dialog that obtains one point by measuring and recording it, by recording the distance
 * already held, or by a search in the job. Keys and softkeys lead to the same few methods, and a
 * recording ends in afterRecording(), which copies the shown coordinates and lets the derived
 * class decide through takeRecordedPoint(). A search spans two openings: startPointSearch() issues
 * the call and sets searchPending_, and the next onOpened() collects the result and offers it to
 * takeFoundPoint(). HUGE_VAL stands for "no value" in all the numeric fields.
 */
#include "programs/measure/AreaPointDlgC.h"

#include <initializer_list>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/measure/AreaC.h"
#include "programs/measure/AreaDataC.h"
#include "programs/measure/AreaMessageBoxes.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr KLV_MEASURE_PRG kClearDistance = 3;
} // namespace

AreaPointDlgC::AreaPointDlgC(std::int16_t dialogId, AreaDataC* data)
    : UserDialogAdgC(dialogId, 0),
      data_(data),
      pointIdField_(kPointId, &pointId_, nullptr),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      slopeField_(kSlope, &slope_, nullptr, HUGE_VAL),
      horizontalField_(kHorizontal, &horizontal_, nullptr, HUGE_VAL),
      heightDifferenceField_(kHeightDifference, &heightDifference_, nullptr, HUGE_VAL),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, HUGE_VAL),
      eastField_(kEast, &fieldEast_, nullptr, HUGE_VAL),
      northField_(kNorth, &fieldNorth_, nullptr, HUGE_VAL),
      heightField_(kHeight, &fieldHeight_, nullptr, HUGE_VAL),
      softkeys_(kSoftkeys)
{
    pointIdField_.addOptions(1);
    // These fields only show values; the point id and the reflector height stay open for input.
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&hzField_, &vField_, &slopeField_, &horizontalField_,
                                                            &heightDifferenceField_, &eastField_, &northField_,
                                                            &heightField_}) {
        shown->setReadOnly(true);
    }
    for (const std::int16_t key : {kSearchAllKey, kSearchKey, kSearchListKey, kEdmKey, kMeasureAndRecordKey,
                                   kMeasureKey, kRecordKey}) {
        // The keys share prototype_, a command of type User, which is the type handleCommand()
        // looks for before it asks which key was pressed.
        softkeys_.addKey(key, &prototype_);
    }
    teskMeasDist(kClearDistance, true);
}

AreaPointDlgC::~AreaPointDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool AreaPointDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&pointIdField_, &hzField_, &vField_, &slopeField_,
                                                            &horizontalField_, &heightDifferenceField_,
                                                            &reflectorHeightField_, &eastField_, &northField_,
                                                            &heightField_, &softkeys_}) {
        // The field is asked before the && so that every field is checked even after one has
        // failed.
        valid = field->isValid() && valid;
    }
    return valid;
}

void AreaPointDlgC::readValues()
{
    // The two arrays are paired by index, so slope_ takes slopeDistance and fieldHeight_ takes
    // pointHeight. A new field needs its entry at the same place in both, and the loop count of 6
    // raised.
    double* const fields[] = {&slope_, &horizontal_, &heightDifference_, &fieldEast_, &fieldNorth_, &fieldHeight_};
    const unsigned short sources[] = {systemValue::slopeDistance, systemValue::horizontalDistance,
                                      systemValue::heightDifference, systemValue::pointEast,
                                      systemValue::pointNorth, systemValue::pointHeight};
    // Without a valid distance all six fields become HUGE_VAL, so coordinates of an earlier point
    // cannot remain on show.
    const bool valid = readStatus(status::distanceValid, 0) == 1;
    // The current values first, then those of the last distance, which win while a distance is held.
    for (const VALUE_RELATION relation : {kRelationCurrent, kRelationLastDistance}) {
        for (int i = 0; i < 6; ++i) {
            *fields[i] = valid ? readMeasured(sources[i], relation) : HUGE_VAL;
        }
    }
}

void AreaPointDlgC::onOpened()
{
    reflectorHeight_ = readMeasured(systemValue::targetHeight);
    // The free id is fetched before a search result is taken, because takeSearchResult() replaces
    // it with the id that follows the found point.
    getNextFreePointId(pointId_, 0, false);
    // Called at each opening, whether or not a search is pending.
    beforeSearchResult();
    if (searchPending_ != 0) {
        // Cleared before the result is taken, so a further opening does not take the same result
        // again.
        searchPending_ = 0;
        takeSearchResult();
        teskMeasDist(kClearDistance, true);
    }
    teskMeasAngle();
    readValues();
    UserDialogAdgC::onOpened();
}

void AreaPointDlgC::takeSearchResult()
{
    UIStringC chosen;
    pointSearch_.takeResult(&chosen);
    const FSRecordKeyT key = pointSearch_.getFoundKey();
    // A search that ended without a record changes nothing: no notice appears and pointId_ keeps
    // the free id set in onOpened().
    if (!key.isValid()) {
        return;
    }
    char id[kPointIdBufferSize] = {};
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    const bool read = getPointDataFromRecord(key, id, &east, &north, &height, nullptr, nullptr, nullptr, false) == 1;
    // Guarantees an end to the text before it is turned into a string, even if the id filled the
    // whole buffer.
    id[kPointIdBufferSize - 1] = '\0';
    // Set before takeFoundPoint(), so that the derived class can read the id of the found point
    // from pointId_; only after the point was taken does the id move on to the next one.
    pointId_ = UIStringC(id);
    if (takeFoundPoint(read, east, north, height)) {
        incrementPointId(pointId_, false);
        checkDoublePointId(pointId_, 0, true, false);
        teskMeasDist(kClearDistance, true);
        ArePointSelectedDlgC box;
        box.doModal();
        return;
    }
    ErrPtDataInvDlgC box;
    box.doModal();
}

void AreaPointDlgC::startPointSearch(bool listFlag, bool allPoints, CommandC** command)
{
    // With a full corner list the search is not even started, and the user gets the notice
    // instead.
    if (data_->isFull()) {
        MaxPointsReachedDlgC box;
        box.doModal();
        consumeCommand(command);
        return;
    }
    auto* call = new ApplCmdC(0);
    ApplCmdC* request = call;
    // All points are asked for with "*" in place of an id; otherwise the search uses the id now in
    // the field. The derived class supplies the mode.
    pointSearch_.start(&request, allPoints ? UIStringC("*") : pointId_, static_cast<std::uint8_t>(AreaC::kProgramId),
                       1, searchMode(), listFlag ? 1 : 0, 0);
    call->setTarget(this);
    replaceCommand(command, call);
    // Tells the next onOpened() that a result is waiting in pointSearch_.
    searchPending_ = 1;
}

void AreaPointDlgC::readAgain(CommandC** command)
{
    readValues();
    consumeCommand(command);
}

void AreaPointDlgC::afterRecording(CommandC** command)
{
    // The fields must be read first, since the three members copied below are what
    // takeRecordedPoint() and the getters deliver.
    readValues();
    north_ = fieldNorth_;
    east_ = fieldEast_;
    height_ = fieldHeight_;
    checkDoublePointId(pointId_, 0, true, false);
    // The distance is cleared only in measurement state 0. The coordinates are already copied by
    // then, so clearing does not lose them for takeRecordedPoint().
    if (readStatus(status::measurementState, 0) == 0) {
        teskMeasDist(kClearDistance, true);
    }
    takeRecordedPoint(command);
}

void AreaPointDlgC::measureAndRecord(CommandC** command)
{
    // Any result other than 1 means nothing is recorded; the fields are refreshed and the dialog
    // stays open.
    if (measureDistance(0) != 1) {
        readAgain(command);
        return;
    }
    recordMeasurement(AreaC::kProgramId, 0, false, pointId_, nullptr, true, true);
    afterRecording(command);
}

void AreaPointDlgC::recordCurrent(CommandC** command)
{
    if (checkCompensatorInRange(1) != 1) {
        consumeCommand(command);
        return;
    }
    autoSwitchToPrismMode(100, false);
    // This path measures nothing itself, so it needs a distance that is still held; without one it
    // shows the error and records nothing.
    if (readStatus(status::distanceValid, 0) != 1) {
        ErrNoDistanceDlgC box;
        box.doModal();
        readAgain(command);
        return;
    }
    recordMeasurement(AreaC::kProgramId, 0, false, pointId_, nullptr, true, true);
    afterRecording(command);
}

void AreaPointDlgC::handleEvent(EventC* event, CommandC** command)
{
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] {
            // The angles are read here because readValues() covers only distances and coordinates.
            hz_ = readMeasured(systemValue::horizontalAngle);
            v_ = readMeasured(systemValue::verticalAngle);
            readValues();
        });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void AreaPointDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc: *command = newStepCommand(this, 2); return;
    case measure_keys::kUser1:
    case measure_keys::kUser2: runUserKey(key, AreaC::kProgramId, command, [this] { readValues(); }); return;
    case measure_keys::kDistance:
        // The result is not tested: after a failed measurement readAgain() simply shows what is
        // valid now, and nothing is recorded in either case.
        measureDistance(0);
        readAgain(command);
        return;
    case measure_keys::kAll: measureAndRecord(command); return;
    case measure_keys::kFnc: *command = newFncMenuCommand(AreaC::kProgramId); return;
    default: return;
    }
}

void AreaPointDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // An edited reflector height arrives as a command of its field. The field has already written
    // to reflectorHeight_, and the value is passed on to the system from there.
    if ((*command)->getTarget() == &reflectorHeightField_) {
        consumeCommand(command);
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        return;
    }
    if ((*command)->getTarget() == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
    }
}

void AreaPointDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    // The flags are list and all points, in that order: "all" ignores the id in the field, the
    // other two search for it, and the last one also sets the list flag.
    case kSearchAllKey: startPointSearch(false, true, command); return;
    case kSearchKey: startPointSearch(false, false, command); return;
    case kSearchListKey: startPointSearch(true, false, command); return;
    case kEdmKey: replaceCommand(command, newCallCommand(new EdmSetupApplC())); return;
    case kMeasureAndRecordKey: measureAndRecord(command); return;
    case kMeasureKey:
        measureDistance(0);
        readAgain(command);
        return;
    case kRecordKey: recordCurrent(command); return;
    default: consumeCommand(command); return;
    }
}
