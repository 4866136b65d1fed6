/*
 * Carries the program from start to end around one model shared with its dialogs. The first start
 * reads the station and opens the measuring dialog. Each later start applies a pending point
 * search and then puts back the dialog that stop took off the stack. The search has to be applied
 * while that dialog is still saved, because the take-over checks which dialog is waiting.
 */
#include "programs/setup/HgtApplC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "programs/setup/HgtMessageBoxes.h"
#include "programs/setup/HgtTargetDlgC.h"
#include "programs/setup/SetupTexts.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/TempEntryIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr KLV_MEASURE_PRG kClearDistance = 3;
// The same unit code as in HgtResultDlgC.cpp, where applyStationHeight sets the same temporary
// entry to 1.
constexpr SPL_UNIT kFlagUnit = static_cast<SPL_UNIT>(3);

// The value starts as kNoValue, so a read that delivers nothing is seen as unknown and not as a
// height or coordinate of 0.
double readMeasured(unsigned short id)
{
    double display = kNoValue;
    double value = kNoValue;
    readMeasurementValue(id, kRelationCurrent, display, value);
    return value;
}
} // namespace

// The cast gives null when the top program is of another type, so callers must test the result.
// The pointer leads into the program object and is valid only as long as that object lives.
HeightTransferModelC* topHeightTransferModel()
{
    auto* program = dynamic_cast<HgtApplC*>(Orv12C::getRoot()->topApplication());
    return program != nullptr ? &program->getModel() : nullptr;
}

HgtApplC::HgtApplC(int stopEdmOnExit, int startMode) : stopEdmOnExit_(static_cast<std::uint8_t>(stopEdmOnExit != 0))
{
    teskMeasDist(kClearDistance, true);
    model_.reset();
    model_.startMode = static_cast<std::uint32_t>(startMode);
    model_.remeasure = 0;
    // The entry starts at 0 and becomes 1 only in applyStationHeight, so afterwards it tells
    // whether this run set a station height.
    teskSetTempPoolData(tempEntry::stationHeightTransferred, nullptr, 0.0, kFlagUnit, 0, false);
    ensureCurrentJobExists();
}

HgtApplC::~HgtApplC()
{
    // The dialogs keep a pointer to model_, so they are deleted here while the member still
    // exists. The saved dialog is not on the stack and needs its own delete.
    deleteAllDialogs();
    delete savedDialog_;
    savedDialog_ = nullptr;
    if (stopEdmOnExit_ != 0) {
        teskMeasDist(kClearDistance, true);
    }
    // This flag is a global that outlives the program, so a record left pending must not carry
    // over into the next run.
    targetRecordPending = 0;
}

void HgtApplC::readStation()
{
    char text[kSetupTextSize] = {};
    model_.solution.stationId = UIStringC(readSetupSystemText(systemText::stationPointId, text));
    model_.stationPointId = model_.solution.stationId;
    model_.stationPointEast = readMeasured(systemValue::stationEast);
    model_.stationPointNorth = readMeasured(systemValue::stationNorth);
    model_.stationPointHeight = readMeasured(systemValue::stationHeight);
    model_.solution.instrumentHeight = readMeasured(systemValue::instrumentHeight);
}

bool HgtApplC::start()
{
    if (started_ == 0) {
        started_ = 1;
        targetRecordPending = 0;
        readStation();
        if (model_.isStationValid()) {
            FSRecordKeyT stationKey;
            ensureCurrentStationRecord(kProgramId, 0, stationKey);
            // Read again so that the model holds the station as it stands once its record has been
            // ensured.
            readStation();
        }
        model_.newTargetNumbering = 1;
        auto* dialog = new HgtTargetDlgC();
        if (!pushDialog(dialog)) {
            // A refused push leaves the dialog owned here, so it has to be deleted.
            delete dialog;
            return false;
        }
    } else {
        if (model_.searchPending != 0) {
            // Cleared first, so each search is taken over once.
            model_.searchPending = 0;
            takeOverPointSearch();
        }
        if (savedDialog_ != nullptr) {
            DialogAdgC* dialog = savedDialog_;
            savedDialog_ = nullptr;
            if (!pushDialog(dialog)) {
                delete dialog;
            }
        }
    }
    if (topDialog() != nullptr) {
        if (UserApplicationC::start()) {
            return hasDialog();
        }
        // A dialog that could not be started is removed, and the false returned below reports the
        // failure.
        delete popDialog();
    }
    return false;
}

bool HgtApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    if (topDialog() != nullptr) {
        // Only one dialog can wait, so an older one is deleted before its pointer is overwritten.
        delete savedDialog_;
        savedDialog_ = popDialog();
    }
    return stopped;
}

void HgtApplC::takeOverPointSearch()
{
    HeightTransferModelC& m = model_;
    UIStringC id;
    m.pointSearch.takeResult(&id);
    m.targetCode = UIStringC();
    m.timeStamp = DateTimeC();
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    const FSRecordKeyT key = m.pointSearch.getFoundKey();
    if (key.isValid()) {
        char pointId[kSetupTextSize] = {};
        char code[kSetupTextSize] = {};
        std::uint32_t stamp = DateTimeC::kInvalid;
        getPointDataFromRecord(key, pointId, &east, &north, &height, &stamp, code, nullptr, false);
        pointId[kSetupTextSize - 1] = code[kSetupTextSize - 1] = '\0';
        id = UIStringC(pointId);
        m.targetCode = UIStringC(code);
        m.timeStamp = DateTimeC(stamp);
    } else if (m.typedIdFlag != 1 || checkPointId(id, true) != 1) {
        m.typedIdFlag = 0;
        return;
    }
    m.typedIdFlag = 0;
    // Only a waiting measuring dialog can receive the point; otherwise the result is dropped.
    if (savedDialog_ == nullptr || savedDialog_->getId() != HgtTargetDlgC::kDialogId) {
        return;
    }
    m.targetId = UIStringC();
    m.targetPointEast = m.targetPointNorth = m.targetPointHeight = kNoValue;
    if (id.isEmpty() || height == kNoValue) {
        ErrPtnCrdDlgC box;
        box.doModal();
        return;
    }
    switch (m.addTarget(id, east, north, height)) {
    case HeightTransferModelC::kListFull: {
        HgtWarning5DlgC box;
        box.doModal();
        break;
    }
    case HeightTransferModelC::kStationPoint: {
        HgtWarning6DlgC box;
        box.doModal();
        break;
    }
    case HeightTransferModelC::kMeasuredTarget: {
        ConfirmSetDlgC box;
        if (box.doModal() != 1) {
            m.newTargetNumbering = 1;
            m.targetId = UIStringC();
            m.targetPointEast = m.targetPointNorth = m.targetPointHeight = kNoValue;
            m.timeStamp = DateTimeC();
            break;
        }
        // Answer 1 frees just the face last reported: status 0 clears faceI and keeps faceII, any
        // other status does the reverse.
        short face = 0;
        teskGetStatus(status::lastMeasurementFace, face);
        setFaceMeasured(face != 0 ? m.currentEntry().faceII : m.currentEntry().faceI, 0);
        break;
    }
    default: break;
    }
}
