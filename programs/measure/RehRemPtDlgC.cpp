/*
 * Runs the shared life cycle of the remote height dialogs and the dialog that shows and records
 * the remote point. On opening, the base class swaps the reflector height for 0 where needed, then
 * lets the dialog read its values; on closing it puts the height back. Events go first to the
 * measuring route and then to the general dialog, and user commands are split between soft keys
 * and fields. The remote point dialog recomputes its results from the live angles and the held
 * distance, and takes the base and the point ids from the program object, which carries them from
 * one dialog to the next.
 */
#include "programs/measure/RehRemPtDlgC.h"

#include <initializer_list>

#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/RememberedValues.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/RehApplC.h"
#include "programs/measure/RehRefPtDialogs.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
bool distanceValid() { return readStatus(status::distanceValid, 0) == 1; }
// A missing operand gives a missing result: 12.40 and 10.15 give 2.25, but without the test two
// HUGE_VAL operands would give NaN, which is no longer the "no value" mark.
double difference(double a, double b) { return hasValue(a) && hasValue(b) ? a - b : HUGE_VAL; }
} // namespace

RehDialogBaseC::RehDialogBaseC(std::int16_t dialogId, RehApplC* application, std::int16_t softkeysId,
                               bool withoutReflector)
    : UserDialogAdgC(dialogId, 0), application_(application), softkeys_(softkeysId), withoutReflector_(withoutReflector)
{
}

void RehDialogBaseC::onOpened()
{
    // The step runs once between two closings. With a height of 1.50, the first opening saves 1.50
    // and sets 0; a second opening without this flag would save that 0 and lose the 1.50.
    if (withoutReflector_ && reflectorStepPending_ != 0) {
        reflectorStepPending_ = 0;
        savedReflectorHeight_ = readMeasured(systemValue::targetHeight);
        // Noted, so that the height comes back however the program ends.
        rememberSysValue(systemValue::targetHeight, savedReflectorHeight_, false);
        // The height is set to 0 only after it has been saved and remembered, and before the angle
        // measurement and the readings below, which depend on it.
        teskSetSysValue(systemValue::targetHeight, 0.0, false);
        teskMeasAngle();
        onReflectorHeightSaved();
    }
    // Fills the members before the general dialog opens, so that its fields find their values.
    readOnOpening();
    UserDialogAdgC::onOpened();
}

void RehDialogBaseC::onClosing()
{
    // Restores only what an opening has saved. A dialog closed before it was opened, or closed
    // twice, would otherwise write HUGE_VAL or an outdated height to the instrument.
    if (withoutReflector_ && reflectorStepPending_ == 0) {
        teskSetSysValue(systemValue::targetHeight, savedReflectorHeight_, false);
        reflectorStepPending_ = 1;
        // The remembered copy is dropped only once the height is back in place; until then it is
        // the fallback.
        forgetSysValue(systemValue::targetHeight);
    }
    UserDialogAdgC::onClosing();
}

void RehDialogBaseC::handleEvent(EventC* event, CommandC** command)
{
    // The result of onKey() is dropped here, so a dialog that wants to stop a key must change the
    // command itself.
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] { onMeasurementEvent(); });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void RehDialogBaseC::handleCommand(CommandC** command)
{
    // The null test must come first, because the type is read through the pointer.
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The soft key bar is recognised by its address; a user command with another target is treated
    // as a confirmed field.
    if ((*command)->getTarget() == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
        return;
    }
    onField((*command)->getTarget(), command);
}

void RehDialogBaseC::askToLeave(CommandC** command)
{
    SureToTermDataLostDlgC question;
    // Only the answer 0 consumes the command; with another answer it stays as it is and the
    // leaving goes on.
    if (question.doModal() == 0) {
        consumeCommand(command, this);
    }
}

void RehDialogBaseC::replaceBy(DialogAdgC* dialog, CommandC** command)
{
    replaceCommand(command, newDialogCommand(dialog, DlgCmdC::Replace));
}

// The fields are given the addresses of this object's members, so assigning a member is enough to
// supply a new value, and the object must not be copied or moved.
RehRemPtDlgC::RehRemPtDlgC(RehApplC* application, int mode)
    : RehDialogBaseC(kDialogId, application, kSoftkeys, true),
      mode_(mode),
      referenceIdField_(kReferenceId, &referenceId_, nullptr),
      remoteIdField_(kRemoteId, &remoteId_, &prototype_),
      heightDifferenceField_(kHeightDifference, &heightDifference_, nullptr, HUGE_VAL),
      horizontalField_(kHorizontal, &horizontal_, nullptr, HUGE_VAL),
      slopeField_(kSlope, &slope_, nullptr, HUGE_VAL),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      eastField_(kEast, &east_, nullptr, HUGE_VAL),
      northField_(kNorth, &north_, nullptr, HUGE_VAL),
      heightField_(kHeight, &height_, nullptr, HUGE_VAL),
      eastOffsetField_(kEastOffset, &eastOffset_, nullptr, HUGE_VAL),
      northOffsetField_(kNorthOffset, &northOffset_, nullptr, HUGE_VAL)
{
    remoteIdField_.addOptions(1);
    // The remote id is missing from this list because it is the one field the user can edit; it is
    // also the only one built with the prototype command, which brings its confirmation to
    // onField().
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&referenceIdField_, &heightDifferenceField_,
                                                            &horizontalField_, &slopeField_, &hzField_, &vField_,
                                                            &eastField_, &northField_, &heightField_,
                                                            &eastOffsetField_, &northOffsetField_}) {
        shown->setReadOnly(true);
    }
    for (const std::int16_t key : {kNewReferenceKey, kRecordKey, kNewReference2Key, kNewBaseKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    // The distance to the reference stays: the remote point is aimed at with angles.
    teskMeasDist(0, true);
}

bool RehRemPtDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{
             &referenceIdField_, &remoteIdField_, &heightDifferenceField_, &horizontalField_, &slopeField_, &hzField_,
             &vField_, &eastField_, &northField_, &heightField_, &eastOffsetField_, &northOffsetField_, &softkeys_}) {
        // The field is asked before the running result is looked at. In the other order, && would
        // skip the remaining fields after the first invalid one.
        valid = field->isValid() && valid;
    }
    return valid;
}

void RehRemPtDlgC::readOnOpening()
{
    referenceId_ = application_->getReferencePointId();
    remoteId_ = application_->getNextPointId();
    referenceHeight_ = application_->getReferenceHeight();
    baseHeightDifference_ = application_->getBaseHeightDifference();
    // Read only on opening, not on each event: the horizontal distance belongs to the reference
    // and is held while the telescope is turned to the remote point.
    horizontal_ = distanceValid() ? readMeasured(systemValue::horizontalDistance, kRelationLastDistance) : HUGE_VAL;
    // Must follow the two height readings above, since one of them is subtracted, depending on the
    // mode.
    computeRemote();
    if (mode_ == kBaseByAngles) {
        showPage(1);
    }
}

void RehRemPtDlgC::computeRemote()
{
    v_ = readMeasured(systemValue::verticalAngle);
    hz_ = readMeasured(systemValue::horizontalAngle);
    // The angles stay live without a distance, but everything derived from it is cleared, so no
    // result of an earlier aim remains on display.
    if (!distanceValid()) {
        slope_ = east_ = north_ = height_ = heightDifference_ = eastOffset_ = northOffset_ = HUGE_VAL;
        return;
    }
    slope_ = readMeasured(systemValue::slopeDistance);
    // For example, a rise of 7.85 with a base at -1.50, both relative to the telescope, gives a
    // height difference of 7.85 - (-1.50) = 9.35.
    const double rise = readMeasured(systemValue::heightDifference);
    east_ = readMeasured(systemValue::pointEast);
    north_ = readMeasured(systemValue::pointNorth);
    height_ = readMeasured(systemValue::pointHeight);
    // The remote aim is seen without reflector over the horizontal distance held: its rise above the
    // telescope less the base's, the reflector's foot (mode 0) or the point aimed at (mode 1).
    heightDifference_ = difference(rise, mode_ == kReflectorOnBase ? referenceHeight_ : baseHeightDifference_);
    // Counted from the base to the remote point: a north of 105.20 with the base at 100.00 gives
    // +5.20.
    northOffset_ = difference(north_, application_->getBaseNorth());
    eastOffset_ = difference(east_, application_->getBaseEast());
}

void RehRemPtDlgC::storeResult(const UIStringC& remoteId)
{
    if (!resultGoesToJob()) {
        showResultNotStoredNotice();
        return;
    }
    FSRemoteHeightResultC record;
    stampResultRecord(record, RehApplC::kProgramId);
    char id[kPointIdBufferSize] = {};
    if (!referenceId_.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
    record.setPointId1(id);
    // The buffer still holds the first id, so a failed conversion must empty it, or the record
    // would name the reference twice.
    if (!remoteId.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
    record.setPointId2(id);
    record.setDeltaHeight(heightDifference_);
    record.setDeltaEast(eastOffset_);
    record.setDeltaNorth(northOffset_);
    // The coordinates in the record are those of the base; the remote point follows from them and
    // the three differences.
    record.setEast(application_->getBaseEast());
    record.setNorth(application_->getBaseNorth());
    record.setHeight(application_->getBaseHeight());
    if (record.store()) {
        RehRecordDlgC box;
        box.doModal();
    } else {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
}

void RehRemPtDlgC::recordRemotePoint()
{
    short previous = 0;
    const bool readOk = teskGetStatus(status::distanceReading, previous) == 0;
    // The status is changed only if its old value could be read, because otherwise there would be
    // nothing to put back. Each way out below restores it.
    if (readOk) {
        teskSetStatus(status::distanceReading, 1);
    }
    if (checkCompensatorInRange(1) != 1) {
        if (readOk) {
            teskSetStatus(status::distanceReading, previous);
        }
        return;
    }
    // The recording works on a copy, so remoteId_ still names the recorded point when
    // storeResult() writes it. Only then is the id left in the copy taken over, checked and handed
    // to the program as the next one.
    UIStringC copy = remoteId_;
    recordMeasurement(RehApplC::kProgramId, 0, false, copy, nullptr, true, true);
    if (readOk) {
        teskSetStatus(status::distanceReading, previous);
    }
    storeResult(remoteId_);
    remoteId_ = copy;
    checkDoublePointId(remoteId_, 0, true, false);
    application_->setNextPointId(remoteId_);
}

bool RehRemPtDlgC::onKey(std::uint32_t key, CommandC** command)
{
    if (key != measure_keys::kEsc) {
        return false;
    }
    askToLeave(command);
    return true;
}

void RehRemPtDlgC::onField(EventHandlerC* field, CommandC** command)
{
    if (field == &remoteIdField_) {
        checkDoublePointId(remoteId_, 0, true, true);
    }
    consumeCommand(command);
}

void RehRemPtDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kNewReferenceKey:
    case kNewReference2Key:
        // The remote point's id becomes that of the new reference, and is stored in the program
        // object because this dialog is about to be replaced.
        resetDistance();
        referenceId_ = remoteId_;
        application_->setReferencePointId(remoteId_);
        application_->setNextPointId(remoteId_);
        // The new reference is measured in the way the mode prescribes. The command is not
        // consumed afterwards, since it now carries the replacement.
        if (mode_ == kReflectorOnBase) {
            replaceBy(new RehRefPtDlg1C(application_, key == kNewReferenceKey ? 1 : 2), command);
        } else {
            replaceBy(new RehRefPtDlg2C(application_), command);
        }
        return;
    case kRecordKey:
        recordRemotePoint();
        consumeCommand(command);
        return;
    case kNewBaseKey: replaceBy(new RehBasePtDlgC(application_), command); return;
    default: consumeCommand(command); return;
    }
}
