/*
 * Runs the measuring, recording, searching and recalling behind the dialogs for a defining point.
 * Keys and soft keys lead to the same few methods, which update three sets of values: the current
 * ones, those latched at the last distance, and copies that outlive the latched ones. Whether
 * distances are shown depends on two things together, the system's distance status and the
 * dialog's own distanceMeasured_. Results stay in members such as recorded_, searchStarted_ and
 * recalledFromJob_ for the program to read. The shared model carries a search marker across a
 * point search, so that the reopened dialog knows where it came from.
 */
#include "programs/stakeout/RLiBasPtDlgC.h"

#include <cmath>

#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineModelC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
// In the tracking modes every measurement event brings a new distance.
// The search kind of the defining points.
constexpr int kSearchKind = 2;

// Returns the second of the two values read and drops the display value. Any return code other
// than 1 gives kNoValue, even if the call wrote something.
double readValue(unsigned short id, VALUE_RELATION relation)
{
    double display = kNoValue;
    double value = kNoValue;
    return readMeasurementValue(id, relation, display, value) == 1 ? value : kNoValue;
}

// Tells only what the system holds. Whether this dialog took the distance is kept apart in
// distanceMeasured_.
bool distanceValid() { return readStatus(status::distanceValid, 0) == 1; }

// Puts a no-operation command in place of the handled one, so that no later handler acts on it
// again.
void consume(CommandC** command) { replaceCommand(command, new NopCmdC(0)); }

} // namespace

// fieldId reads dialogId_ while the fields are being built, so dialogId_ has to stay declared
// before them in the class. With dialog id 5500 the point id field becomes 5513 and the reflector
// height field 5534.
RLiBasPtDlgC::RLiBasPtDlgC(std::int16_t dialogId, std::int16_t layoutId)
    : LiteCodingDlgC(dialogId, layoutId),
      measuredEast_(kNoValue),
      measuredNorth_(kNoValue),
      measuredHeight_(kNoValue),
      hz_(kNoValue),
      v_(kNoValue),
      slopeDistanceAtDistance_(kNoValue),
      slopeDistance_(kNoValue),
      slopeDistanceCopy_(kNoValue),
      horizontalDistanceAtDistance_(kNoValue),
      horizontalDistance_(kNoValue),
      horizontalDistanceCopy_(kNoValue),
      heightDifferenceAtDistance_(kNoValue),
      heightDifference_(kNoValue),
      heightDifferenceCopy_(kNoValue),
      eastAtDistance_(kNoValue),
      northAtDistance_(kNoValue),
      heightAtDistance_(kNoValue),
      eastCopy_(kNoValue),
      northCopy_(kNoValue),
      heightCopy_(kNoValue),
      reflectorHeight_(kNoValue),
      dialogId_(dialogId),
      pointIdField_(fieldId(kPointIdOffset), &pointId_, &prototype_),
      hzField_(fieldId(kHzOffset), &hz_, nullptr, systemValue::horizontalAngle),
      vField_(fieldId(kVOffset), &v_, nullptr, systemValue::verticalAngle),
      slopeAtDistanceField_(fieldId(kSlopeAtDistanceOffset), &slopeDistanceAtDistance_, nullptr, kNoValue),
      slopeField_(fieldId(kSlopeOffset), &slopeDistance_, nullptr, kNoValue),
      slopeCopyField_(fieldId(kSlopeCopyOffset), &slopeDistanceCopy_, nullptr, kNoValue),
      horizontalAtDistanceField_(fieldId(kHorizontalAtDistanceOffset), &horizontalDistanceAtDistance_, nullptr,
                                 kNoValue),
      horizontalField_(fieldId(kHorizontalOffset), &horizontalDistance_, nullptr, kNoValue),
      horizontalCopyField_(fieldId(kHorizontalCopyOffset), &horizontalDistanceCopy_, nullptr, kNoValue),
      heightDiffAtDistanceField_(fieldId(kHeightDiffAtDistanceOffset), &heightDifferenceAtDistance_, nullptr,
                                 kNoValue),
      heightDiffField_(fieldId(kHeightDiffOffset), &heightDifference_, nullptr, kNoValue),
      heightDiffCopyField_(fieldId(kHeightDiffCopyOffset), &heightDifferenceCopy_, nullptr, kNoValue),
      measuredEastField_(fieldId(kMeasuredEastOffset), &measuredEast_, nullptr, kNoValue),
      measuredNorthField_(fieldId(kMeasuredNorthOffset), &measuredNorth_, nullptr, kNoValue),
      measuredHeightField_(fieldId(kMeasuredHeightOffset), &measuredHeight_, nullptr, kNoValue),
      eastAtDistanceField_(fieldId(kEastAtDistanceOffset), &eastAtDistance_, nullptr, kNoValue),
      northAtDistanceField_(fieldId(kNorthAtDistanceOffset), &northAtDistance_, nullptr, kNoValue),
      heightAtDistanceField_(fieldId(kHeightAtDistanceOffset), &heightAtDistance_, nullptr, kNoValue),
      eastCopyField_(fieldId(kEastCopyOffset), &eastCopy_, nullptr, kNoValue),
      northCopyField_(fieldId(kNorthCopyOffset), &northCopy_, nullptr, kNoValue),
      heightCopyField_(fieldId(kHeightCopyOffset), &heightCopy_, nullptr, kNoValue),
      reflectorHeightField_(fieldId(kReflectorHeightOffset), &reflectorHeight_, &prototype_, kNoValue)
{
    // Relies on the soft-key offsets running without a gap from 40 to 48; dialog 5500 gets the
    // keys 5540 to 5548. A new key outside this range would not be added.
    for (std::int16_t offset = kSearchKeyOffset; offset <= kRecallKeyOffset; ++offset) {
        getSoftkeys().addKey(fieldId(offset), &prototype_);
    }
    pointIdField_.addOptions(1);
}

RLiBasPtDlgC::~RLiBasPtDlgC()
{
    // The widgets go before the fields they show.
    close();
}

// Succeeds only if the base refreshes and each field listed here is valid. A field added to the
// class has to be added to this list as well.
bool RLiBasPtDlgC::refresh()
{
    if (!LiteCodingDlgC::refresh()) {
        return false;
    }
    LeafAdgC* const fields[] = {&pointIdField_,          &hzField_,
                                &vField_,                &slopeAtDistanceField_,
                                &slopeField_,            &slopeCopyField_,
                                &horizontalAtDistanceField_, &horizontalField_,
                                &horizontalCopyField_,   &heightDiffAtDistanceField_,
                                &heightDiffField_,       &heightDiffCopyField_,
                                &measuredEastField_,     &measuredNorthField_,
                                &measuredHeightField_,   &eastAtDistanceField_,
                                &northAtDistanceField_,  &heightAtDistanceField_,
                                &eastCopyField_,         &northCopyField_,
                                &heightCopyField_,       &reflectorHeightField_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void RLiBasPtDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readValue(systemValue::targetHeight, kRelationCurrent);
    // Without a valid distance in the system the dialog's own flag is dropped, so a recording
    // needs a new measurement.
    if (readStatus(status::distanceValid, 0) == 0) {
        distanceMeasured_ = false;
    }
    teskMeasAngle();
    // Asks for the copies to follow the instrument, so they do not show the values of an earlier
    // opening.
    readDistanceValues(true);
    readCurrentValues();
    LiteCodingDlgC::onOpened();
    RefLineModelC& model = RefLineModelC::getInstance();
    // A matching marker means that this dialog sent off the search by id and is now open again. It
    // is cleared so that the next opening goes back to savedPage_. The test against 0 keeps "no
    // search" from matching a dialog without a marker.
    if (model.searchMarker != 0 && model.searchMarker == getSearchMarker()) {
        model.searchMarker = 0;
        showPage(1);
    } else {
        showPage(savedPage_);
    }
}

// The angles are read each time, but the distance values only when both distance conditions hold.
// Otherwise they are set to kNoValue, so no old coordinates remain for the program to fetch.
void RLiBasPtDlgC::readCurrentValues()
{
    hz_ = readValue(systemValue::horizontalAngle, kRelationCurrent);
    v_ = readValue(systemValue::verticalAngle, kRelationCurrent);
    if (distanceValid() && distanceMeasured_) {
        slopeDistance_ = readValue(systemValue::slopeDistance, kRelationCurrent);
        horizontalDistance_ = readValue(systemValue::horizontalDistance, kRelationCurrent);
        heightDifference_ = readValue(systemValue::heightDifference, kRelationCurrent);
        measuredEast_ = readValue(systemValue::pointEast, kRelationCurrent);
        measuredNorth_ = readValue(systemValue::pointNorth, kRelationCurrent);
        measuredHeight_ = readValue(systemValue::pointHeight, kRelationCurrent);
    } else {
        slopeDistance_ = horizontalDistance_ = heightDifference_ = kNoValue;
        measuredEast_ = measuredNorth_ = measuredHeight_ = kNoValue;
    }
}

// Keeps the latched values and their copies in step after a measurement. Without a measured
// distance the latched values end up empty, and refreshCopies decides whether the copies are
// renewed or left alone. Suppose the system holds a valid slope distance of 25.0 not taken by this
// dialog: with true the copy becomes 25.0 and the latched value kNoValue; with false the copy
// keeps its old value.
void RLiBasPtDlgC::readDistanceValues(bool refreshCopies)
{
    const auto readLatched = [this] {
        slopeDistanceAtDistance_ = readValue(systemValue::slopeDistance, kRelationLastDistance);
        horizontalDistanceAtDistance_ = readValue(systemValue::horizontalDistance, kRelationLastDistance);
        heightDifferenceAtDistance_ = readValue(systemValue::heightDifference, kRelationLastDistance);
        eastAtDistance_ = readValue(systemValue::pointEast, kRelationLastDistance);
        northAtDistance_ = readValue(systemValue::pointNorth, kRelationLastDistance);
        heightAtDistance_ = readValue(systemValue::pointHeight, kRelationLastDistance);
    };
    const auto copyLatched = [this] {
        slopeDistanceCopy_ = slopeDistanceAtDistance_;
        horizontalDistanceCopy_ = horizontalDistanceAtDistance_;
        heightDifferenceCopy_ = heightDifferenceAtDistance_;
        eastCopy_ = eastAtDistance_;
        northCopy_ = northAtDistance_;
        heightCopy_ = heightAtDistance_;
    };
    if (distanceValid() && distanceMeasured_) {
        readLatched();
        copyLatched();
        return;
    }
    if (refreshCopies) {
        // The copies keep the last good reading unless asked to follow the instrument.
        if (distanceValid()) {
            readLatched();
        } else {
            slopeDistanceAtDistance_ = horizontalDistanceAtDistance_ = heightDifferenceAtDistance_ = kNoValue;
            eastAtDistance_ = northAtDistance_ = heightAtDistance_ = kNoValue;
        }
        copyLatched();
    }
    // Also clears what was latched just above, since that reading served only to fill the copies.
    slopeDistanceAtDistance_ = horizontalDistanceAtDistance_ = heightDifferenceAtDistance_ = kNoValue;
    eastAtDistance_ = northAtDistance_ = heightAtDistance_ = kNoValue;
}

void RLiBasPtDlgC::measureOnly()
{
    // A failed measurement clears the flag, so an earlier distance can no longer be recorded.
    distanceMeasured_ = measureDistance(0) == 1;
    readDistanceValues(false);
    readCurrentValues();
}

void RLiBasPtDlgC::recordPoint()
{
    if (checkCompensatorInRange(1) == 0) {
        return;
    }
    if (!distanceMeasured_) {
        ErrNoDistanceDlgC box;
        box.doModal();
        return;
    }
    // The recording works on a copy so that pointId_ keeps the id that was recorded. If 101 is
    // recorded and the copy moves on to 102, the two differ and the recording counts as done.
    // recorded_ is not reset afterwards.
    UIStringC copy = pointId_;
    recordMeasurement(RefLineApplC::kProgramId, 0, false, copy, &getCodingState(), distanceMeasured_, true);
    // The recording moves the copy on when it went through.
    if (copy != pointId_) {
        recorded_ = true;
    }
    // Stores the dialog's own id, not the advanced copy, whether or not the recording went
    // through.
    storePointIdSetting(pointId_, 0);
}

void RLiBasPtDlgC::measureAndRecord()
{
    // Only a success changes the flag here. A failure leaves it as it was, unlike in measureOnly.
    if (measureDistance(0) == 1) {
        distanceMeasured_ = true;
    }
    readDistanceValues(false);
    readCurrentValues();
    recordPoint();
}

// The model does the restoring, with index 0 for the first and 1 for the second base point. The
// program learns of it only through recalledFromJob_; a failure shows a message box and leaves the
// flag alone.
void RLiBasPtDlgC::recallBasePoint(int index)
{
    if (RefLineModelC::getInstance().restoreBasePointFromJob(index)) {
        recalledFromJob_ = true;
        return;
    }
    RLiBaseFsReadErrDlg box;
    box.doModal();
}

void RLiBasPtDlgC::handleEvent(EventC* event, CommandC** command)
{
    const auto ownKey = [&](const KeyEvtC& key) {
        // A command already waiting blocks the key. Otherwise the dialog's own keys come first,
        // and the coding keys get what is left.
        if (*command == nullptr && !handleKey(key.getKeyCode(), command)) {
            handleCodingKeys(event, command);
        }
    };
    const auto onMeasurement = [this] {
        readCurrentValues();
        // While tracking, the latched values follow each measurement event. In other modes they
        // change only through the measuring methods, a new reflector height or a new opening.
        if (edmIsTracking()) {
            readDistanceValues(false);
        }
    };
    if (!routeMeasuringEvent(*this, event, command, ownKey, onMeasurement)) {
        LiteCodingDlgC::handleEvent(event, command);
    }
}

bool RLiBasPtDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    // Called only with an empty command slot, so the cases can fill it without deleting anything.
    switch (key) {
    case ui_keys::kEsc: handleEscape(command); return true;
    case ui_keys::kDistance:
        measureOnly();
        *command = new NopCmdC(0);
        return true;
    case ui_keys::kAll:
        measureAndRecord();
        *command = new NopCmdC(0);
        return true;
    default: return false;
    }
}

void RLiBasPtDlgC::handleEscape(CommandC** command)
{
    // Removes a waiting command first, because both paths below put a new one in its place.
    delete *command;
    *command = nullptr;
    // From the second page Esc goes back to the first; only from there does it leave the dialog.
    if (getPageIndex() == 1) {
        showPage(0);
        *command = new NopCmdC(0);
        return;
    }
    // The command carries the dialog id and kBackValue, which tell the receiver which dialog was
    // left and how.
    auto* back = new UserDlgCmdC(static_cast<std::uint16_t>(dialogId_), kBackValue);
    back->setTarget(this);
    *command = back;
}

void RLiBasPtDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    // The coding base's own commands carry the dialog id; the dialog's carry 0.
    if ((*command)->getType() == CommandC::User && (*command)->getId() == 0) {
        handleUserCommand(command);
        return;
    }
    if ((*command)->getType() == CommandC::User && (*command)->getTarget() == &getSoftkeys() &&
        getSoftkeys().getPressedKey() == fieldId(kCodingKeyOffset)) {
        // The page is noted before the coding base takes over, so that onOpened can show it again
        // on return.
        savedPage_ = getPageIndex();
    }
    LiteCodingDlgC::handleCommand(command);
}

void RLiBasPtDlgC::handleUserCommand(CommandC** command)
{
    const AdgetC* target = AdgetC::castFromHandler((*command)->getTarget());
    if (target == nullptr) {
        return;
    }
    // Taking off the dialog id lets one set of offsets serve the derived dialogs: in dialog 11770
    // a command from field 11783 gives 13, the point id.
    const int offset = target->getId() - dialogId_;
    if (offset == kSoftkeysOffset) {
        onSoftkey(static_cast<std::int16_t>(getSoftkeys().getPressedKey() - dialogId_), command);
    } else if (offset == kPointIdOffset) {
        checkDoublePointId(pointId_, 0, true, true);
    } else if (offset == kReflectorHeightOffset) {
        // The new height has to be in the system before the values are read again, since the point
        // height depends on it.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        readDistanceValues(false);
    }
}

// Sends the search off as an application call with this dialog as target. The request lives in
// pointSearch_, where the program fetches it through getPointSearch. searchStarted_ tells the
// program that a search is under way, until it calls clearSearchStarted.
void RLiBasPtDlgC::startPointSearch(const UIStringC& pattern, bool coordinateEntry, CommandC** command)
{
    auto* call = new ApplCmdC(0);
    ApplCmdC* request = call;
    if (coordinateEntry) {
        pointSearch_.startSearch(&request, pattern, RefLineApplC::kProgramId, 1, kSearchKind,
                                 PointSearchRequestC::kCoordinateEntryDialog, 0);
    } else {
        pointSearch_.start(&request, pattern, RefLineApplC::kProgramId, 1, kSearchKind, 0, 0);
    }
    call->setTarget(this);
    replaceCommand(command, call);
    searchStarted_ = true;
}

void RLiBasPtDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kSearchKeyOffset:
        // Only the search by id sets the marker, so only this search brings up the second page on
        // return. The list and the coordinate entry return to savedPage_.
        RefLineModelC::getInstance().searchMarker = getSearchMarker();
        startPointSearch(pointId_, false, command);
        return;
    case kRecordKeyOffset:
        // Hands the height on the screen to the system before measuring, so that the recorded
        // point is computed with it.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        measureAndRecord();
        consume(command);
        return;
    case kDistanceKeyOffset:
        measureOnly();
        consume(command);
        return;
    // The pattern * matches any id, so the list does not depend on what is in the point id field.
    case kListKeyOffset: startPointSearch(UIStringC("*"), false, command); return;
    case kCoordinateEntryKeyOffset: startPointSearch(pointId_, true, command); return;
    case kEdmKeyOffset: {
        savedPage_ = getPageIndex();
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    case kRecordOnlyKeyOffset:
        recordPoint();
        consume(command);
        return;
    case kSecondPageKeyOffset:
        showPage(1);
        consume(command);
        return;
    case kRecallKeyOffset:
        // In a dialog without a recall the key does nothing and its command is left in place.
        if (canRecall()) {
            recallBasePoint(recallIndex());
            consume(command);
        }
        return;
    default: return;
    }
}

// Copies the id text out of the model, so later changes to the first base point do not reach this
// dialog. The extra field's id 5595 is offset 35 from 5560, between the last common field at 34
// and the first soft key at 40.
RLiBasPt2DlgC::RLiBasPt2DlgC()
    : RLiBasPtDlgC(kDialogId, kDialogId),
      firstBasePointId_(RefLineModelC::getInstance().points[RefLineModelC::kBasePoint1].getPointId()),
      firstBasePointField_(kFirstBasePointField, &firstBasePointId_, nullptr)
{
}
