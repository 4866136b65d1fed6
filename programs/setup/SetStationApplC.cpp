/*
 * Leads the surveyor from the station point over the instrument height to a short confirmation.
 * The state changes only in gotoState, which lets closeState take over what the old dialog holds
 * and delete it, then builds the next dialog and pushes it while the program is started. Dialog
 * results come back as commands through handleCommand; the result of a point search is picked up
 * when start runs again. The members hold the station until writeAndStore puts it into the system
 * values and, when recording goes into the job, into records.
 */
#include "programs/setup/SetStationApplC.h"

#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointData.h"
#include "appsvc/Recording.h"
#include "instrument/FncDlgC.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSStationRecords.h"
#include "programs/setup/SstHiEntryDlgC.h"
#include "programs/setup/SstPtIdEntryDlgC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;
// Ending a measurement with clearing: the measured distance is forgotten.
constexpr KLV_MEASURE_PRG kClearProgram = 3;

// A failed read gives kNoValue and not 0, because 0 would pass for a real coordinate or height.
double readValue(unsigned short id)
{
    double display = 0.0;
    double value = kNoValue;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : kNoValue;
}

bool isRecordingIntoJob() { return readStatus(status::recordTarget, 0) == 0; }

// Whether the height transfer called from the instrument-height step set the station height.
bool isHeightTransferred()
{
    char* text = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    // An entry that cannot be read counts as no transfer, as does the 0 that start writes back
    // once it has taken the height.
    return teskGetTempPoolData(tempEntry::stationHeightTransferred, text, display, value, unit, flag) == 0 &&
           value >= 1.0;
}

} // namespace

// The values begin at kNoValue and loadStation then fills them from the system, so the surveyor
// starts from the station already set. No dialog exists until the first start finds kStart.
SetStationApplC::SetStationApplC(char applicationId)
    : east_(kNoValue),
      north_(kNoValue),
      height_(kNoValue),
      instrumentHeight_(kNoValue),
      targetHeight_(kNoValue),
      applicationId_(static_cast<std::uint8_t>(applicationId))
{
    teskMeasDist(kClearProgram, true);
    loadStation();
}

SetStationApplC::~SetStationApplC()
{
    // Finishing first deletes the dialog and sets kFinished, so that stop takes its short way out
    // and does not keep a dialog for a next start.
    if (started_ || state_ != kFinished) {
        gotoState(kFinished);
        stop();
    }
    dropDialog();
}

// Replaces the members with the system's values, so entries that writeAndStore has not yet written
// are lost. This is meant for a fresh beginning, not for a return from a search or height
// transfer.
void SetStationApplC::loadStation()
{
    readSetupSystemText(systemText::currentJob, jobName_);
    readSetupSystemText(systemText::stationPointId, stationId_);
    readSetupSystemText(systemText::stationDescription, code_);
    east_ = readValue(systemValue::stationEast);
    north_ = readValue(systemValue::stationNorth);
    height_ = readValue(systemValue::stationHeight);
    instrumentHeight_ = readValue(systemValue::instrumentHeight);
    targetHeight_ = readValue(systemValue::targetHeight);
}

void SetStationApplC::dropDialog()
{
    if (dialog_ == nullptr) {
        return;
    }
    // A dialog that stop has already popped, or that was never pushed, is deleted without touching
    // the stack. Popping unconditionally would take off somebody else's dialog.
    if (topDialog() == dialog_) {
        popDialog();
    }
    delete dialog_;
    dialog_ = nullptr;
}

// Runs at the first start and again after each stop, for instance on the return from a called
// program; the state tells which case it is. When the dialog or the base class cannot start, the
// program finishes and reports false.
bool SetStationApplC::start()
{
    // Set before the switch, because gotoState pushes a new dialog only while this is true.
    started_ = true;
    switch (state_) {
    case kFinished: loadStation(); break;
    case kStart: gotoState(kStationPoint); break;
    case kInstrumentHeight:
        if (isHeightTransferred()) {
            // The transfer wrote the station height; it is taken, and the flag is used up.
            height_ = readValue(systemValue::stationHeight);
            teskSetTempPoolData(tempEntry::stationHeightTransferred, nullptr, 0.0, SPL_UNIT_TEXT, 0, false);
            // Leaving the step this way still passes through closeState, so the instrument height
            // in the dialog is taken before the station is written.
            gotoState(kConfirmation);
        }
        break;
    case kStationPoint: takeSearchResult(); break;
    default: break;
    }
    // The dialog kept by stop goes back on the stack here. One that gotoState has just pushed is
    // already on top and must not be pushed twice.
    if (dialog_ != nullptr && topDialog() != dialog_ && !pushDialog(dialog_)) {
        gotoState(kFinished);
        return false;
    }
    if (!UserApplicationC::start()) {
        gotoState(kFinished);
        return false;
    }
    return true;
}

bool SetStationApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    started_ = false;
    if (state_ == kFinished) {
        dropDialog();
        return stopped;
    }
    DialogAdgC* top = topDialog();
    // The function dialog lies above the state's dialog and dialog_ does not hold it, so it is
    // deleted here. Left in place, it would hide the state's dialog from the comparison below,
    // which would then stay on the stack.
    if (top != nullptr && top->getId() == FncDlgC::kDialogId) {
        delete popDialog();
        top = topDialog();
    }
    // The dialog of the state is kept for the next start.
    if (top != nullptr && top == dialog_) {
        popDialog();
    }
    return stopped;
}

void SetStationApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The next handler sees the key first; ESC ends the program only when that handler made no
    // command of it.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc) {
        gotoState(kFinished);
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        leave->setTarget(this);
        *command = leave;
        return;
    }
    // A command made from the key is handled within the same call, so a dialog result changes the
    // state at once.
    handleCommand(command);
}

void SetStationApplC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::Dlg || dialog_ == nullptr) {
        UserApplicationC::handleCommand(command);
        return;
    }
    // Only the pop command of the state's own dialog (or the box's, by its target) is a result.
    const bool own = (*command)->getId() == static_cast<std::uint16_t>(dialog_->getId()) ||
                     (*command)->getTarget() == dialog_;
    // Commands of other dialogs, such as one lying above the state's own, go to the base class and
    // leave the state alone.
    if (!own) {
        UserApplicationC::handleCommand(command);
        return;
    }
    switch (state_) {
    case kStationPoint: takeStationPoint(command); return;
    case kInstrumentHeight: takeInstrumentHeight(command); return;
    case kConfirmation: {
        // The station was written before the box was shown, so its closing only has to end the
        // program.
        gotoState(kFinished);
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        leave->setTarget(this);
        replaceCommand(command, leave);
        return;
    }
    default: UserApplicationC::handleCommand(command); return;
    }
}

void SetStationApplC::takeStationPoint(CommandC** command)
{
    auto* dialog = dynamic_cast<SstPtIdEntryDlgC*>(dialog_);
    // The dialog's command is used up before the result is examined, so it goes no further even
    // when the result is not a station point.
    replaceCommand(command, new NopCmdC(0));
    if (dialog == nullptr || dialog->getResultCode() != SstPtIdEntryDlgC::kStationPoint) {
        return;
    }
    const SST_CoordPointC& point = dialog->getResult();
    // Everything needed is copied before gotoState, which deletes the dialog that supplied the
    // point.
    copySetupText(stationId_, point.pointId);
    copySetupText(code_, point.code);
    east_ = point.east;
    north_ = point.north;
    height_ = point.height;
    gotoState(kInstrumentHeight);
}

// The height itself is not read here: closeState takes it from the dialog on the way out, so going
// back keeps it just as continuing does.
void SetStationApplC::takeInstrumentHeight(CommandC** command)
{
    auto* dialog = dynamic_cast<SstHiEntryDlgC*>(dialog_);
    replaceCommand(command, new NopCmdC(0));
    if (dialog == nullptr) {
        return;
    }
    switch (dialog->getResult()) {
    case SstHiEntryDlgC::kContinue: gotoState(kConfirmation); return;
    case SstHiEntryDlgC::kBack: gotoState(kStationPoint); return;
    default: return;
    }
}

void SetStationApplC::takeSearchResult()
{
    auto* dialog = dynamic_cast<SstPtIdEntryDlgC*>(dialog_);
    if (dialog == nullptr) {
        return;
    }
    const std::uint32_t result = dialog->getResultCode();
    // With any other result code the entry had not asked for a search, and this start has nothing
    // to take over.
    if (result != SstPtIdEntryDlgC::kNewPointSearch && result != SstPtIdEntryDlgC::kIdSearch &&
        result != SstPtIdEntryDlgC::kListSearch) {
        return;
    }
    pointSearch_.takeResult(&dialog->getPointId());
    // Copied before the key is tested, so the id is kept even when the search found no point.
    copySetupText(stationId_, dialog->getPointId());
    const FSRecordKeyT key = pointSearch_.getFoundKey();
    if (!key.isValid()) {
        return;
    }
    // The record is read into locals, so a refused point leaves the station's coordinates and code
    // as they were.
    char id[kSetupTextSize] = {};
    char code[kSetupTextSize] = {};
    double east = kNoValue;
    double north = kNoValue;
    double height = kNoValue;
    const bool read = getPointDataFromRecord(key, id, &east, &north, &height, nullptr, code, nullptr, false) == 1;
    // East and north are required, but the height is not tested: a point without one goes on with
    // height_ at kNoValue. After a refusal the entry dialog remains the current one.
    if (!read || east == kNoValue || north == kNoValue) {
        ErrPtDataInvDlgC box;
        box.doModal();
        return;
    }
    copySetupText(stationId_, id);
    copySetupText(code_, code);
    east_ = east;
    north_ = north;
    height_ = height;
    gotoState(kInstrumentHeight);
}

void SetStationApplC::closeState(std::int32_t next)
{
    switch (state_) {
    case kStationPoint: {
        restart_ = true;
        auto* dialog = dynamic_cast<SstPtIdEntryDlgC*>(dialog_);
        // On the way to the instrument height, stationId_ already holds the id of the accepted
        // point, which the text in the entry must not overwrite. On other ways out the typed id is
        // saved for the next entry dialog.
        if (next != kInstrumentHeight && dialog != nullptr) {
            copySetupText(stationId_, dialog->getPointId());
        }
        dropDialog();
        return;
    }
    case kInstrumentHeight: {
        if (auto* dialog = dynamic_cast<SstHiEntryDlgC*>(dialog_)) {
            instrumentHeight_ = dialog->getInstrumentHeight();
        }
        dropDialog();
        return;
    }
    case kConfirmation:
    case 4: dropDialog(); return;
    default: return;
    }
}

// Must not be followed by any use of the old dialog, since closeState has deleted it by then.
void SetStationApplC::gotoState(std::int32_t next)
{
    // Only reloads the values; state and dialog stay as they are.
    if (next == kStart) {
        loadStation();
        return;
    }
    // Has to run while state_ and dialog_ still describe the old state, because both are
    // overwritten below.
    closeState(next);
    switch (next) {
    case kStationPoint: {
        // The dialog shares the program's search object, from which takeSearchResult later reads
        // the key that was found.
        auto* dialog = new SstPtIdEntryDlgC(applicationId_, &pointSearch_);
        dialog->setPointId(UIStringC(stationId_));
        dialog_ = dialog;
        state_ = kStationPoint;
        break;
    }
    case kInstrumentHeight: {
        auto* dialog = new SstHiEntryDlgC();
        dialog->setInstrumentHeight(instrumentHeight_);
        dialog_ = dialog;
        state_ = kInstrumentHeight;
        break;
    }
    case kConfirmation:
    case 4:
        // What the box tells is set is in the instrument and on the flash when it shows.
        if (!writeAndStore()) {
            // The failure was shown; the surveyor is back on the instrument height.
            gotoState(kInstrumentHeight);
            return;
        }
        savePoolsOrTell();
        dialog_ = new SstConfirmMsgBoxC();
        state_ = kConfirmation;
        break;
    case kFinished:
        dropDialog();
        state_ = kFinished;
        return;
    default: return;
    }
    // Before a start the dialog is only built; start pushes it.
    if (started_ && !pushDialog(dialog_)) {
        // Stays with the program; the next start tries again.
        return;
    }
}

bool SetStationApplC::storeCodeRecord()
{
    char code[kSetupTextSize] = {};
    readSetupSystemText(systemText::userTexts, code);
    FSRecordKeyT codeKey;
    // An empty code and a code missing from the code list both end here, before anything is
    // stored.
    if (code[0] == '\0' || !FSCodelistIteratorC::findKeyByCode(code, codeKey, false)) {
        return false;
    }
    FSCodelistC entry;
    if (!entry.load(codeKey)) {
        return false;
    }
    const DateTimeC now = getInstrumentDateTime();
    // The job's latest coding scheme is reused. Only a job without one gets a new scheme, built
    // from the attribute names of the code list entry.
    FSRecordKeyT schemeKey = latestKeyOfType(jobName_, FSCodingSchemeC::kItemType);
    if (!schemeKey.isValid()) {
        FSCodingSchemeC scheme;
        for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
            scheme.setText(i, entry.getAttributeName(i));
        }
        scheme.setJobName(jobName_);
        scheme.setApplicationId(applicationId_);
        scheme.setApplicationSubId(kSubId);
        scheme.setDateTime(now);
        if (!scheme.store()) {
            return false;
        }
        // The key is taken after the scheme is stored, and the value record below refers to the
        // scheme by it.
        schemeKey = scheme.getKey();
    }
    FSFreeCodingValueC value;
    value.setCode(code);
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        char attribute[kSetupTextSize] = {};
        // The first user text is the code and the attributes follow it: attribute 0 is read from
        // userTexts + 1, attribute 1 from userTexts + 2.
        readSetupSystemText(static_cast<unsigned short>(systemText::userTexts + 1 + i), attribute);
        value.setAttributeType(i, entry.getAttributeType(i));
        value.setAttributeValue(i, attribute);
    }
    value.setCodedKey(schemeKey);
    value.setJobName(jobName_);
    value.setApplicationId(applicationId_);
    value.setApplicationSubId(kSubId);
    value.setDateTime(now);
    return value.store();
}

bool SetStationApplC::writeAndStore()
{
    teskSetSysAscii(systemText::stationPointId, stationId_);
    teskSetSysAscii(systemText::stationDescription, code_);
    teskSetSysValue(systemValue::stationEast, east_, false);
    teskSetSysValue(systemValue::stationNorth, north_, false);
    teskSetSysValue(systemValue::stationHeight, height_, false);
    teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
    teskSetSysValue(systemValue::instrumentHeight, instrumentHeight_, false);
    // The system values are set in either case; without recording into the job that is all, and it
    // counts as success.
    if (!isRecordingIntoJob()) {
        return true;
    }
    // Read again so that both records go into the job that is current now, which may differ from
    // the one at loadStation. It has to come before storeCodeRecord, which uses the name too.
    readSetupSystemText(systemText::currentJob, jobName_);
    // A code that is not in the code list, or a coding record that fails, leaves the station record to go alone.
    storeCodeRecord();
    FSStationC station;
    station.setJobName(jobName_);
    station.setDateTime(getInstrumentDateTime());
    station.setApplicationId(applicationId_);
    station.setApplicationSubId(kSubId);
    station.setStationNr(stationId_);
    station.setDescription(code_);
    station.setEast(east_);
    station.setNorth(north_);
    station.setHeight(height_);
    station.setInstrumentHeight(instrumentHeight_);
    // Only this failure is reported to the caller. The system values set above and a coding record
    // already stored remain.
    if (!station.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    return true;
}
