/*
 * Presents the computed station height with the current target's figures and decides how the
 * program goes on. Opening copies the model into the shown fields. The keys then set flags in the
 * model that steer the dialog opened next, so the flags have to be set before that dialog is
 * created. Setting the height stores the records first and then either writes to the instrument at
 * once or, if a height is already held, lets HgtExistDlgC ask.
 */
#include "programs/setup/HgtResultDlgC.h"

#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/HeightTransferModelC.h"
#include "programs/setup/HgtApplC.h"
#include "programs/setup/HgtExistDlgC.h"
#include "programs/setup/HgtFaceDlgC.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "programs/setup/HgtTargetDlgC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
using field_units::kNoValue;

// Has to equal HgtApplC::kFromFncMenu, the value the program's constructor puts into the model's
// startMode.
constexpr std::uint32_t kStartedFromMenu = 1;
// The unit code of the flag value in the temporary pool.
constexpr SPL_UNIT kFlagUnit = static_cast<SPL_UNIT>(3);

// The exchange takes place when the returned command is carried out, not here. The new dialog's
// constructor, however, has already run when this is called.
CommandC* replaceDialogBy(DialogAdgC* dialog)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(dialog, DlgCmdC::Replace);
    return replace;
}

CommandC* leaveProgram()
{
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    return leave;
}

// kNoValue is an ordinary double, so subtracting it would yield a number that looks real. One
// unknown operand therefore makes the result unknown.
double difference(double a, double b) { return a == kNoValue || b == kNoValue ? kNoValue : a - b; }
} // namespace

// Shared by this dialog and HgtExistDlgC, which may pass the mean instead of the model's own
// height; the height written is therefore the argument and not model.solution.height.
void applyStationHeight(const HeightTransferModelC& model, const UIStringC& stationId, double height)
{
    char id[64] = {};
    if (!stationId.toAscii(id, sizeof id)) {
        // An id that cannot be converted into the buffer is written as empty text, not as a
        // partial id.
        id[0] = '\0';
    }
    teskSetSysAscii(systemText::stationPointId, id);
    teskSetSysValue(systemValue::stationHeight, height, false);
    // The call receives neither id nor height, so both must be set in the instrument before it.
    storeStationRecord(HeightTransferModelC::kProgramId, 0, false);
    // Only a start from the menu shows the confirmation box; a start from set station goes on
    // without it.
    if (model.startMode == kStartedFromMenu) {
        HgtWarning4DlgC box;
        showOnceSaved(box);
    }
    // Replaces the 0 written when the program was created, marking that a height was set in this
    // run.
    teskSetTempPoolData(tempEntry::stationHeightTransferred, nullptr, 1.0, kFlagUnit, 0, false);
}

// Each numeric field is bound to the slot of values_ given by its id minus kTargetHeight. The ids
// from kTargetHeight to kStationHeight must therefore stay in step with the array when a field is
// added or moved.
HgtResultDlgC::HgtResultDlgC()
    : UserDialogAdgC(kDialogId, 0),
      model_(topHeightTransferModel()),
      stationIdField_(kStationId, &stationId_, nullptr),
      targetIdField_(kTargetId, &targetId_, nullptr),
      targetHeightField_(kTargetHeight, &values_[kTargetHeight - kTargetHeight], nullptr, kNoValue),
      instrumentHeightField_(kInstrumentHeight, &values_[kInstrumentHeight - kTargetHeight], nullptr, kNoValue),
      hzField_(kHz, &values_[kHz - kTargetHeight], nullptr, 0),
      vField_(kV, &values_[kV - kTargetHeight], nullptr, 0),
      slopeDistanceField_(kSlopeDistance, &values_[kSlopeDistance - kTargetHeight], nullptr, kNoValue),
      heightAboveTargetField_(kHeightAboveTarget, &values_[kHeightAboveTarget - kTargetHeight], nullptr, kNoValue),
      residualField_(kResidual, &values_[kResidual - kTargetHeight], nullptr, kNoValue),
      sigmaField_(kSigma, &values_[kSigma - kTargetHeight], nullptr, kNoValue),
      stationEastField_(kStationEast, &values_[kStationEast - kTargetHeight], nullptr, kNoValue),
      stationNorthField_(kStationNorth, &values_[kStationNorth - kTargetHeight], nullptr, kNoValue),
      stationHeightField_(kStationHeight, &values_[kStationHeight - kTargetHeight], nullptr, kNoValue),
      targetCountField_(kTargetCount, &targetCount_, nullptr),
      softkeys_(kSoftkeys)
{
    for (double& value : values_) {
        value = kNoValue;
    }
    targetCountField_.setRange(1.0, kMaxTargets);
    targetCountField_.setDecimals(0);
    targetCountField_.setNegativeAllowed(false);
    // The dialog shows a result: no field takes an entry.
    LeafAdgC* const fields[] = {&stationIdField_,         &targetIdField_,      &targetHeightField_,
                                &instrumentHeightField_,  &hzField_,            &vField_,
                                &slopeDistanceField_,     &heightAboveTargetField_, &residualField_,
                                &sigmaField_,             &stationEastField_,   &stationNorthField_,
                                &stationHeightField_,     &targetCountField_};
    for (LeafAdgC* field : fields) {
        field->setReadOnly(true);
    }
    for (const std::int16_t key : {kNextTargetKey, kOtherFaceKey, kMeasureAgainKey, kSetHeightKey}) {
        softkeys_.addKey(key, &sharedCommand_);
    }
}

HgtResultDlgC::~HgtResultDlgC()
{
    // The widgets go before the fields they show.
    close();
}

// The target count lives outside values_ and is answered first. Ids outside the array's range,
// such as the two text fields, give kNoValue instead of an access beyond its ends.
double HgtResultDlgC::getValue(FieldT field) const
{
    if (field == kTargetCount) {
        return targetCount_;
    }
    if (field < kTargetHeight || field > kStationHeight) {
        return kNoValue;
    }
    return values_[field - kTargetHeight];
}

void HgtResultDlgC::onOpened()
{
    if (model_ != nullptr) {
        const HeightTransferModelC& m = *model_;
        const int index = m.boundedCurrentTarget();
        // A copy from the target set, so showing the figures cannot alter the stored measurement.
        const TargetMeasEntryC entry = *m.targets.getEntry(index);
        // The angles, slope distance and target height come from the face last reported: 0 picks
        // faceI, any other value faceII.
        const TargetFaceMeasC& face = readStatus(status::lastMeasurementFace, 0) == 0 ? entry.faceI : entry.faceII;
        auto value = [this](FieldT field) -> double& { return values_[field - kTargetHeight]; };
        stationId_ = m.solution.stationId;
        targetId_ = UIStringC(entry.point.getPointId());
        value(kTargetHeight) = face.targetHeight;
        value(kInstrumentHeight) = m.solution.instrumentHeight;
        value(kHz) = face.hz;
        value(kV) = face.v;
        value(kSlopeDistance) = face.slopeDistance;
        // Positive when the station lies above the target: a station height of 412.350 and a
        // target at 410.100 show 2.250.
        value(kHeightAboveTarget) = difference(m.solution.height, entry.point.getHeight());
        // Residuals are indexed like the targets, so the same index gives the one for the target
        // shown.
        value(kResidual) = m.solution.residuals[index].residualHeight;
        value(kSigma) = m.solution.sigmaHeight;
        value(kStationEast) = m.stationPointEast;
        value(kStationNorth) = m.stationPointNorth;
        value(kStationHeight) = m.solution.height;
        targetCount_ = m.targetCount;
    }
    // The result fills two pages, the target's and the station's; no field takes the arrows.
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    // Called last so that the values are in place before the base opens the dialog.
    UserDialogAdgC::onOpened();
}

void HgtResultDlgC::handleEvent(EventC* event, CommandC** command)
{
    // Every field is read-only: ESC and ENTER are always the dialog's.
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            askToLeave(command);
        } else if (key.getKeyCode() == ui_keys::kEnter) {
            setStationHeight(command);
        }
    });
}

void HgtResultDlgC::handleCommand(CommandC** command)
{
    // Only the softkeys' own user command is taken here; everything else is left to the base
    // class.
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User &&
        (*command)->getTarget() == &softkeys_) {
        onKey(softkeys_.getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool HgtResultDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

// Leaving this way bypasses setStationHeight, so this dialog stores no result records and leaves
// the instrument's station as it was.
void HgtResultDlgC::askToLeave(CommandC** command)
{
    SureToTerminateDlgC box;
    if (box.doModal() != 0) {
        replaceCommand(command, leaveProgram());
        return;
    }
    replaceCommand(command, new NopCmdC(0));
    (*command)->setTarget(this);
}

void HgtResultDlgC::onKey(std::int16_t key, CommandC** command)
{
    if (model_ == nullptr) {
        return;
    }
    HeightTransferModelC& m = *model_;
    switch (key) {
    case kNextTargetKey:
        // With five targets measured there is no entry left for another, so the box is shown and
        // the result stays open.
        if (m.targetCount >= kMaxTargets) {
            HgtWarning5DlgC box;
            box.doModal();
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        m.newTargetNumbering = 1;
        m.existingTarget = 0;
        m.remeasure = 0;
        replaceCommand(command, replaceDialogBy(new HgtTargetDlgC()));
        return;
    case kOtherFaceKey: {
        const short face = readStatus(status::lastMeasurementFace, 0);
        // The face dialog compares against this value, so it has to hold the face just measured
        // before that dialog starts waiting.
        m.remeasureFace = static_cast<std::uint16_t>(face);
        const int index = m.boundedCurrentTarget();
        TargetMeasEntryC entry = *m.targets.getEntry(index);
        // Picks the face opposite to the one just measured: status 0 means faceI is done and
        // faceII is next.
        TargetFaceMeasC& other = face == 0 ? entry.faceII : entry.faceI;
        if (other.measured != 0) {
            // An existing measurement of that face is given up only on answer 1; any other answer
            // leaves the target untouched.
            ConfirmSetDlgC box;
            if (box.doModal() != 1) {
                replaceCommand(command, new NopCmdC(0));
                return;
            }
            setFaceMeasured(other, 0);
            // entry is a copy, so the cleared face takes effect only once it is written back to
            // the set.
            m.targets.setEntry(index, entry);
        }
        replaceCommand(command, replaceDialogBy(new HgtFaceDlgC()));
        return;
    }
    case kMeasureAgainKey:
        m.newTargetNumbering = 1;
        m.existingTarget = 0;
        m.remeasure = 1;
        // Treats the repeated target as new, so its first observation raises targetCount again.
        // With three targets the count drops to 2, the target is numbered 3 again, and the
        // observation brings the count back to 3.
        m.newTargetPending = 1;
        // targetCount is unsigned, so lowering it from 0 would wrap to 65535 and look like a full
        // list.
        if (m.targetCount > 0) {
            --m.targetCount;
        }
        replaceCommand(command, replaceDialogBy(new HgtTargetDlgC()));
        return;
    case kSetHeightKey: setStationHeight(command); return;
    default: return;
    }
}

void HgtResultDlgC::setStationHeight(CommandC** command)
{
    // The incoming command is dropped first, because each path below supplies its own. command
    // itself must not be null.
    delete *command;
    *command = nullptr;
    if (model_ == nullptr) {
        *command = new NopCmdC(0);
        return;
    }
    if (model_->solution.height == kNoValue) {
        // No solution: nothing is stored and the instrument keeps its station.
        FstInvHeightMsgBoxC box;
        box.doModal();
        *command = new NopCmdC(0);
        (*command)->setTarget(this);
        return;
    }
    // Runs before the question about a held height, so the measurement is recorded whichever
    // height the surveyor then chooses.
    model_->storeAll();
    double display = kNoValue;
    double held = kNoValue;
    // A height the instrument holds already is never overwritten without asking.
    if (teskGetSysValue(systemValue::stationHeight, kRelationCurrent, display, held) == 0 && held < kNoValue) {
        *command = replaceDialogBy(new HgtExistDlgC());
        return;
    }
    applyStationHeight(*model_, stationId_, model_->solution.height);
    *command = leaveProgram();
}
