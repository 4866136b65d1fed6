/*
 * Turns key presses on the measuring page into observations, records and a command naming the next
 * step. Both ways of measuring, measureAndKeep and recordKey, go through keepMeasurement and then
 * recordMeasurement, so the observation is in the model's current entry and its faces are checked
 * before a record goes out. The page shares its state with the residuals page through the model:
 * targetCleared, set there, changes which keys are offered here and what Esc asks. The computation
 * is not run here; the page hands back kCompute once enough observations exist.
 */
#include "programs/setup/FstMeasureDlgC.h"

#include <cstdio>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/CoordViewDlgC.h"
#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/FstPageCommands.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "programs/setup/MeasCtrlC.h"
#include "programs/setup/MeasMdlC.h"
#include "programs/setup/SetupTexts.h"
#include "programs/setup/StationAdjustmentTypes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;

constexpr std::uint8_t kProgramId = program_id::kFreeStation;
constexpr std::int16_t kBusyIndicatorId = 21;
// Both the compute key and the automatic step to the computation depend on this count.
constexpr int kMinObservations = 3;
constexpr std::uint32_t kSoftKeyOffered = 0;
constexpr std::uint32_t kSoftKeyBlank = 2;

} // namespace

// The corrections start as no value, so one that was never read cannot pass for a real 0. The id
// field is given the address of the model's targetId, so the model must outlive the page.
FstMeasureDlgC::FstMeasureDlgC(FreeStationModelC& model, MeasCtrlC& control)
    : MeasDlgC(kDialogId, &control),
      projectionPpm_(kNoValue),
      heightReductionPpm_(kNoValue),
      refraction_(kNoValue),
      model_(model),
      softkeys_(kSoftkeys),
      faceField_(kFace, &faceText_, &stepCommand_),
      pointIdField_(kPointId, &model.targetId, nullptr)
{
    // The loop covers the ids 3767 to 3773, so the key ids must stay consecutive. All of them
    // share stepCommand_; handleCommand tells them apart by the pressed key, not by the command's
    // value.
    for (std::int16_t key = kMeasureKeepKey; key <= kViewKey; ++key) {
        softkeys_.addKey(key, &stepCommand_);
    }
    faceField_.setReadOnly(true);
    pointIdField_.setReadOnly(true);
}

FstMeasureDlgC::~FstMeasureDlgC()
{
    // The widgets go before the fields they show.
    close();
}

int FstMeasureDlgC::observationCount() const { return model_.targets.getNumOfPlanObservations(); }

void FstMeasureDlgC::setComputeKeyState()
{
    softkeys_.setKeyState(kComputeKey, observationCount() >= kMinObservations ? kSoftKeyOffered : kSoftKeyBlank);
}

bool FstMeasureDlgC::refresh()
{
    return MeasDlgC::refresh() && faceField_.isValid() && pointIdField_.isValid() && getKind() == kDialogKind;
}

void FstMeasureDlgC::onOpened()
{
    // The flag stops a second opening from running inside the first; onClosing checks it too and
    // skips the base's closing while the page is still being opened.
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    MeasDlgC::onOpened();
    // A target cleared for measuring again has no observations yet, so on opening the page offers
    // neither the next target nor the computation.
    if (model_.targetCleared != 0) {
        softkeys_.setKeyState(kNextTargetKey, kSoftKeyBlank);
        softkeys_.setKeyState(kComputeKey, kSoftKeyBlank);
    } else {
        setComputeKeyState();
    }
    updateHzDirectionLabel();
    entering_ = 0;
}

void FstMeasureDlgC::onClosing()
{
    if (entering_ == 0) {
        MeasDlgC::onClosing();
    }
}

void FstMeasureDlgC::refreshMeasurement()
{
    // The id comes from the entry, not from what was last typed. It has to be set before the
    // base's refresh and before any measurement, because the id check, the boxes and the record
    // all read model_.targetId.
    model_.targetId = UIStringC(model_.currentEntry().point.getPointId());
    buildFaceText();
    readCorrections();
    firstEntry_ = 0;
    MeasDlgC::refreshMeasurement();
}

void FstMeasureDlgC::readCorrections()
{
    // Each value becomes kNoValue when it cannot be read. keepMeasurement calls this again, so an
    // observation carries the corrections in force when it is kept, not those from the page's
    // start.
    projectionPpm_ = fst::currentValue(systemValue::projectionPpm);
    heightReductionPpm_ = fst::currentValue(systemValue::seaLevelPpm);
    refraction_ = fst::currentValue(systemValue::refractionCoefficient);
}

void FstMeasureDlgC::buildFaceText()
{
    const TargetMeasEntryC& entry = model_.currentEntry();
    // Four characters and the terminating null: "I " or two blanks, then "II" or two blanks, so
    // the marks keep their columns.
    char faces[5] = {};
    std::snprintf(faces, sizeof faces, "%s%s", entry.faceI.measured != 0 ? "I " : "  ",
                  entry.faceII.measured != 0 ? "II" : "  ");
    faceText_.format("%d/%4s", model_.targetCount + (model_.newTargetPending != 0 ? 1 : 0), faces);
}

bool FstMeasureDlgC::measureDistance()
{
    return getController() != nullptr && getController()->measureAll();
}

void FstMeasureDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    MeasDlgC::handleEvent(event, command);
    // The base goes first; only an Esc for which it left no command is answered here. The key is
    // null for an event that is not a key.
    if (key == nullptr || *command != nullptr || key->getKeyCode() != ui_keys::kEsc) {
        return;
    }
    // With a cleared target, Esc asks whether to go on measuring it: 1 stays on the page, any
    // other answer goes back to the residuals. Otherwise Esc asks about leaving, and there 1
    // leaves.
    if (model_.targetCleared != 0) {
        FstRemeasPtMsgBoxC box(model_.targetId);
        if (box.doModal() == 1) {
            *command = new NopCmdC(0);
        } else {
            *command = new UserDlgCmdC(kDialogId, kResiduals);
        }
    } else {
        FstExitMsgBoxC box;
        if (box.doModal() == 1) {
            *command = new UserDlgCmdC(kDialogId, kLeave);
        } else {
            *command = new NopCmdC(0);
        }
    }
    (*command)->setTarget(this);
}

void FstMeasureDlgC::nextStep(CommandC** command)
{
    // The observations are checked before the list, so a full list with enough observations goes
    // to the computation and the box appears only when both the count is short and the list is
    // full. With three observations from two targets the step is kCompute, although three entries
    // are still free.
    if (observationCount() >= kMinObservations) {
        replaceCommand(command, new UserDlgCmdC(kDialogId, kCompute), this);
    } else if (model_.targetCount >= FreeStationModelC::kTargets) {
        FstMaxPntsMsgBoxC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0), this);
    } else {
        replaceCommand(command, new UserDlgCmdC(kDialogId, kNextTarget), this);
    }
}

void FstMeasureDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    CommandC& given = **command;
    if (given.getType() == CommandC::User && given.getId() == kUserCommandId) {
        // The base's redraw after a measurement or a key.
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    // Only the soft key bar's own commands are decoded below. stepCommand_ also serves the face
    // field, so the target has to be compared as well as the type.
    if (given.getType() != CommandC::UserDlg || given.getTarget() != &softkeys_) {
        MeasDlgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kMeasureKeepKey:
        measureAndKeep();
        nextStep(command);
        return;
    case kComputeKey:
        // The count is tested again here, so the key's blank state is not the only thing that
        // holds back a computation with too few observations.
        if (observationCount() >= kMinObservations) {
            replaceCommand(command, new UserDlgCmdC(kDialogId, kCompute), this);
        } else {
            teskBeepAlarm();
            replaceCommand(command, new NopCmdC(0), this);
        }
        return;
    case kNextTargetKey:
        if (model_.targetCount < FreeStationModelC::kTargets) {
            replaceCommand(command, new UserDlgCmdC(kDialogId, kNextTarget), this);
        } else {
            FstMaxPntsMsgBoxC box;
            box.doModal();
            replaceCommand(command, new NopCmdC(0), this);
        }
        return;
    case kDistanceKey:
        // Measures without keeping: neither the entry nor the job changes here, and the page stays
        // open.
        measureDistance();
        replaceCommand(command, new NopCmdC(0), this);
        return;
    case kRecordKey:
        // The next step follows only when the observation was kept, its faces agreed and its
        // record went out; otherwise the page stays for another try.
        if (recordKey()) {
            nextStep(command);
        } else {
            replaceCommand(command, new NopCmdC(0), this);
        }
        return;
    case kEdmKey: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call, this);
        return;
    }
    case kViewKey: {
        auto* push = new DlgCmdC(0);
        push->setRequest(new FstCoordViewDlgC(model_), DlgCmdC::Push);
        replaceCommand(command, push, this);
        return;
    }
    default: replaceCommand(command, new NopCmdC(0), this); return;
    }
}

bool FstMeasureDlgC::measureAndKeep()
{
    FreeStationModelC& m = model_;
    // A face that already holds an observation is replaced only after the surveyor confirms with
    // 1. A cleared target skips the question, because its faces were unmarked on the residuals
    // page.
    if (m.targetCleared == 0) {
        const TargetMeasEntryC& entry = m.currentEntry();
        const bool faceII = readStatus(status::lastMeasurementFace, 0) != 0;
        if ((faceII ? entry.faceII.measured : entry.faceI.measured) != 0) {
            ConfirmSetDlgC box;
            if (box.doModal() != 1) {
                return false;
            }
        }
    }
    bool result = true;
    if (checkPointId(m.targetId, false) != 1) {
        FstInvTargetMsgBoxC box;
        box.doModal();
        return false;
    }
    if (checkCompensatorInRange(1) == 1) {
        MeasCtrlC* control = getController();
        // The conditions are tested from left to right: the controller must exist before it
        // measures, and distanceValid is read only after a successful measurement. This path needs
        // a distance; angles alone count as a failed measurement.
        const bool measured = control != nullptr && control->measureAll() && getModel() != nullptr &&
                              getModel()->distanceValid != 0;
        if (!measured) {
            ErrMeasFailedDlgC box;
            box.doModal();
            return false;
        }
        // The && keeps a measurement whose faces disagree from being recorded. Its observation is
        // already in the entry by then.
        result = keepMeasurement() && recordMeasurement();
    }
    if (result && m.targetCleared != 0) {
        m.targetCleared = 0;
        softkeys_.setKeyState(kNextTargetKey, kSoftKeyOffered);
        if (observationCount() >= kMinObservations) {
            softkeys_.setKeyState(kComputeKey, kSoftKeyOffered);
        }
    }
    return result;
}

bool FstMeasureDlgC::recordKey()
{
    FreeStationModelC& m = model_;
    if (checkPointId(m.targetId, false) != 1) {
        FstInvTargetMsgBoxC box;
        box.doModal();
        return false;
    }
    // No distance is measured on this path. The angles are read now, and keepMeasurement takes
    // whatever slope distance is latched in the measurement model.
    readAnglesAndNotify();
    const bool result = keepMeasurement() && recordMeasurement();
    if (result && m.targetCleared != 0) {
        m.targetCleared = 0;
        softkeys_.setKeyState(kNextTargetKey, kSoftKeyOffered);
    }
    return result;
}

bool FstMeasureDlgC::keepMeasurement()
{
    FreeStationModelC& m = model_;
    MeasMdlC* measured = getModel();
    if (measured == nullptr) {
        return false;
    }
    readCorrections();
    TargetFaceMeasC observation(0);
    observation.hz = measured->hzCurrent;
    observation.v = measured->vCurrent;
    observation.slopeDistance = measured->slopeDistLatched;
    observation.targetHeight = measured->targetHeight;
    observation.projectionPpm = projectionPpm_;
    observation.heightReductionPpm = heightReductionPpm_;
    observation.refraction = refraction_;
    observation.measured = 1;
    // V decides the face: below pi the observation goes to face I, from pi on to face II. The
    // whole face is overwritten, so nothing of an earlier observation remains in it.
    TargetMeasEntryC& entry = m.currentEntry();
    (observation.v < station_adjustment::kPi ? entry.faceI : entry.faceII) = observation;
    // This may move the current target to another index, with currentTarget following it. The
    // reference entry stays with the old position, so it must not be used as the current target
    // after this call.
    m.moveExcludedLast();
    // An added target is counted once, with its first kept observation; its second face finds the
    // flag cleared and leaves targetCount alone.
    if (m.newTargetPending != 0) {
        ++m.targetCount;
        m.newTargetPending = 0;
    }
    const bool facesAgree = checkFaces();
    // After a mismatch the distances and height differences in the measurement model are set to no
    // value, so a later recordKey cannot latch on to the rejected distance.
    if (!facesAgree) {
        double* const distances[] = {&measured->slopeDistCurrent,  &measured->slopeDistLatched,
                                     &measured->slopeDistHeld,     &measured->horizDistLatched,
                                     &measured->horizDistHeld,     &measured->heightDiffCurrent,
                                     &measured->heightDiffLatched, &measured->heightDiffHeld};
        for (double* value : distances) {
            *value = kNoValue;
        }
    }
    buildFaceText();
    // Set even when the faces disagree, since the entry has changed in either case.
    m.dataChanged = 1;
    return facesAgree;
}

bool FstMeasureDlgC::checkFaces()
{
    // The comparison leaves the face differences in targetResult. A target that cannot be compared
    // gets its own box, so a false result has already been explained to the surveyor.
    if (!model_.computeTargetResult()) {
        FstInvTargetMsgBoxC box;
        box.doModal();
        return false;
    }
    return checkFaceDifferences(model_.targetResult, model_.targetId) == 0;
}

bool FstMeasureDlgC::recordMeasurement()
{
    FreeStationModelC& m = model_;
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // The new observation may be the one that reaches the minimum, so the compute key is brought
    // up to date before the record is written.
    setComputeKeyState();
    char pointId[kSetupTextSize] = {};
    copySetupText(pointId, m.targetId);
    bool recorded = false;
    // A non-zero status sends the record to the interface instead of the job. storeTargetPending
    // is left alone there, so the point record waits for the first measurement stored in the job.
    if (readStatus(status::recordTarget, 0) != 0) {
        recorded = outputMeasurementRecord(pointId) == 1;
    } else {
        bool pointStored = true;
        if (m.storeTargetPending != 0) {
            pointStored = m.storeTargetPoint(m.currentTarget, kProgramId, 0);
            m.storeTargetPending = 0;
        }
        FSMeasurementC record;
        if (getController() != nullptr) {
            getController()->fillMeasurementRecord(&record);
        }
        record.setPointId(pointId);
        record.setApplicationId(kProgramId);
        record.setApplicationSubId(0);
        record.setDateTime(getInstrumentDateTime());
        record.setFlag(false);
        char job[kSetupTextSize] = {};
        copySetupText(job, m.jobName);
        record.setJobName(job);
        // store() stands first, so the measurement is written even when the point record failed;
        // the result is true only when both succeeded.
        recorded = record.store() && pointStored;
    }
    if (!recorded) {
        teskBeepAlarm();
        return false;
    }
    teskBeepLong();
    if (getController() != nullptr) {
        getController()->refresh(0);
    }
    return true;
}
