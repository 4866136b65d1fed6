/*
 * Lets the station be typed in, writes it to the instrument's system texts and values, and stores
 * a station record when recording goes into the job. The constructor loads the present station
 * into data_, which the fields edit in place and which keeps a second copy to detect changes. ESC
 * is handled in handleEvent and the soft keys in handleCommand. Both end either in a pop or in a
 * no-operation that leaves the dialog open, and for the set key the return value of setStation
 * decides which.
 */
#include "programs/setup/StationInputDlgC.h"

#include <cstdio>

#include "appsvc/CurrentJob.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/InitDlgC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using field_units::kNoValue;
constexpr std::uint8_t kNoProgram = program_id::kNone;
constexpr std::int16_t kBusyIndicatorId = 21;
// Ending a measurement with clearing: the measured distance is forgotten.
constexpr KLV_MEASURE_PRG kClearProgram = 3;
constexpr std::size_t kTextBufferSize = 120;

// A failed read gives an empty text, so load() needs no error path.
UIStringC readText(unsigned short id)
{
    char text[kTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return UIStringC();
    }
    // The last byte is forced to zero so that the formatting below stops inside the buffer even if
    // the text fills all 120 bytes.
    text[sizeof text - 1] = '\0';
    char formatted[kTextBufferSize] = {};
    std::snprintf(formatted, sizeof formatted, "%s", text);
    return UIStringC(formatted);
}

double readValue(unsigned short id)
{
    double display = 0.0;
    // The call fills two values and only the second is used. A failed read returns kNoValue, the
    // marker the number fields are also built with.
    double value = kNoValue;
    if (teskGetSysValue(id, kRelationCurrent, display, value) != 0) {
        return kNoValue;
    }
    return value;
}

void writeText(unsigned short id, const UIStringC& text)
{
    char ascii[kTextBufferSize] = {};
    // A text that cannot be converted is written as an empty one, so the previous station's text
    // does not remain beside the new values.
    if (!text.toAscii(ascii, sizeof ascii)) {
        ascii[0] = '\0';
    }
    teskSetSysAscii(id, ascii);
}

bool isRecordingIntoJob() { return readStatus(status::recordTarget, 0) == 0; }

// The job is ready for the station record: a default job made when there is
// none, else the current job's corrections record written when it has none.
bool prepareJob()
{
    // Without a job there is nothing to search, so the result of making the default job decides
    // alone.
    if (!FSStorageManagerC::getInstance()->hasJobs(false)) {
        return selectDefaultJob(true) != 0;
    }
    char jobName[64] = {};
    if (teskGetSysAscii(systemText::currentJob, jobName) != 0) {
        jobName[0] = '\0';
    }
    char job[FSItemC::kTextSize] = {};
    std::snprintf(job, sizeof job, "%.16s", jobName);
    // A corrections record is written only when none is found under the job's name, so setting the
    // station again does not add another.
    if (latestKeyOfType(job, FSCorrectionsC::kItemType).isValid()) {
        return true;
    }
    return saveCorrectionsRecord(kNoProgram, 0, false) != 0;
}

} // namespace

StationInputDataC::StationInputDataC()
    : instrumentHeight(kNoValue),
      east(kNoValue),
      north(kNoValue),
      height(kNoValue),
      loadedInstrumentHeight_(kNoValue),
      loadedEast_(kNoValue),
      loadedNorth_(kNoValue),
      loadedHeight_(kNoValue)
{
}

void StationInputDataC::load()
{
    stationId = readText(systemText::stationPointId);
    code = readText(systemText::stationDescription);
    east = readValue(systemValue::stationEast);
    north = readValue(systemValue::stationNorth);
    height = readValue(systemValue::stationHeight);
    instrumentHeight = readValue(systemValue::instrumentHeight);
    // The copies are taken after all reads, so isChanged() is false right after loading, even for
    // values that could not be read.
    loadedId_ = stationId;
    loadedCode_ = code;
    loadedInstrumentHeight_ = instrumentHeight;
    loadedEast_ = east;
    loadedNorth_ = north;
    loadedHeight_ = height;
}

bool StationInputDataC::isChanged() const
{
    // Values are compared exactly, with no tolerance. An instrument height loaded as 1.5, set to
    // 1.6 and then back to 1.5 counts as unchanged.
    return !(stationId == loadedId_) || !(code == loadedCode_) || instrumentHeight != loadedInstrumentHeight_ ||
           east != loadedEast_ || north != loadedNorth_ || height != loadedHeight_;
}

StationInputDlgC::StationInputDlgC()
    : UserDialogAdgC(kDialogId, 0),
      stationIdField_(kStationId, &data_.stationId, &prototype_),
      codeField_(kCode, &data_.code, &prototype_),
      instrumentHeightField_(kInstrumentHeight, &data_.instrumentHeight, &prototype_, kNoValue),
      eastField_(kEast, &data_.east, &prototype_, kNoValue),
      northField_(kNorth, &data_.north, &prototype_, kNoValue),
      heightField_(kHeight, &data_.height, &prototype_, kNoValue),
      softkeys_(kSoftkeys)
{
    stationIdField_.addOptions(1);
    codeField_.addOptions(1);
    // The keys carry a user command, not a pop, so a key press closes nothing until handleCommand
    // has decided.
    softkeys_.addKey(kLeaveKey, &prototype_);
    softkeys_.addKey(kSetKey, &prototype_);
    // The distance is cleared on construction, so it is gone even if the user leaves without
    // setting a station.
    teskMeasDist(kClearProgram, true);
    // The fields hold addresses inside data_, so values loaded after the fields were built still
    // reach them.
    data_.load();
}

StationInputDlgC::~StationInputDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool StationInputDlgC::isValid()
{
    return UserDialogAdgC::isValid() && stationIdField_.isValid() && codeField_.isValid() &&
           instrumentHeightField_.isValid() && eastField_.isValid() && northField_.isValid() &&
           heightField_.isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

void StationInputDlgC::replaceByPop(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

void StationInputDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // A command that is already present is kept, since assigning a new one over it would lose
        // it.
        if (*command != nullptr) {
            return;
        }
        switch (key.getKeyCode()) {
        case ui_keys::kEsc: {
            SureToTermDataLostDlgC question;
            // An answer of 0 keeps the dialog open. Any other answer pops it without writing the
            // typed values.
            if (question.doModal() == 0) {
                *command = new NopCmdC(0);
            } else {
                replaceByPop(command);
            }
            return;
        }
        case ui_keys::kUser1:
        case ui_keys::kUser2:
            teskBeepAlarm();
            *command = new NopCmdC(0);
            return;
        default: return;
        }
    });
}

void StationInputDlgC::handleCommand(CommandC** command)
{
    // Only a user command from this dialog's own soft keys is handled here; the rest, null
    // included, goes to the base class.
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User ||
        (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    // This key asks no question, unlike ESC, and the typed values are not written.
    case kLeaveKey: replaceByPop(command); return;
    case kSetKey:
        if (setStation()) {
            replaceByPop(command);
        } else {
            replaceCommand(command, new NopCmdC(0));
        }
        return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}

bool StationInputDlgC::setStation()
{
    const bool changed = data_.isChanged();
    const bool stationValid = isCurrentJobValid() && isCurrentStationValid();
    // Confirming an unchanged, valid station counts as success and adds no second station record.
    if (stationValid && !changed) {
        return true;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // The id is checked only when East, North and instrument height are all present. A missing
    // station height does not skip the check, but a missing East does.
    if (data_.east != kNoValue && data_.north != kNoValue && data_.instrumentHeight != kNoValue &&
        checkPointId(data_.stationId, false) != 1) {
        ErrPtnCrdDlgC box;
        box.doModal();
        return false;
    }
    // The order of the operands matters: the job is prepared only when recording goes into it, so
    // no default job is made otherwise. It also comes before the station record, which needs a job
    // to go into.
    bool stored = isRecordingIntoJob() && prepareJob();
    if (changed || !stationValid) {
        // The instrument is written first because storeStationRecord is handed no station data.
        writeText(systemText::stationPointId, data_.stationId);
        writeText(systemText::stationDescription, data_.code);
        teskSetSysValue(systemValue::stationEast, data_.east, false);
        teskSetSysValue(systemValue::stationNorth, data_.north, false);
        teskSetSysValue(systemValue::stationHeight, data_.height, false);
        teskSetSysValue(systemValue::instrumentHeight, data_.instrumentHeight, false);
        // If preparing the job failed, the record is skipped, but the instrument has already taken
        // the new values.
        stored = stored && storeStationRecord(kNoProgram, 0, false) != 0;
    }
    // Recording to the interface stores nothing, and the set still counts.
    if (!isRecordingIntoJob()) {
        return true;
    }
    // A false result makes handleCommand keep the dialog open, so the user can press the set key
    // again.
    return stored;
}
