/*
 * Exports the records of a job one line per call, as VSF lines or printed through the loaded user
 * format. exportNextStep works through a queue of steps; when it runs empty, runRecordLoop takes
 * the next record, and dispatchRecord writes its words into the shared pool and queues the steps
 * for its line. Writing the words also sets itemType_, recordCode_ and programId_, which later
 * choose the format entry or line template, so they must hold until the line is out. The CAD
 * dialect uses the same queue but dispatches the first measurement after a station several times.
 */
#include "formats/vsf/JobMeasC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/LineSink.h"
#include "formats/vsf/ExportLineOutput.h"
#include "formats/vsf/ExportSteps.h"
#include "formats/vsf/VsfLineTemplates.h"
#include "formats/vsf/VsfProgramWords.h"
#include "formats/vsf/VsfRoadWords.h"
#include "formats/vsf/VsfSetupWords.h"
#include "formats/vsf/VsfStakeoutWords.h"
#include "formats/vsf/VsfTraverseWords.h"
#include "formats/vsf/VsfWords.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "jobdb/FSR3dResultRecords.h"
#include "jobdb/FSRefLineRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSUgtCheckRecords.h"
#include "jobdb/ProgramIds.h"
#include "formats/frt/CAdaptorOrv12.h"
#include "formats/frt/CFormat.h"
#include "formats/frt/FormatTable.h"
#include "formats/frt/XmlTagTracker.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

using namespace export_step;

// Application ids that change how a measurement is exported.
constexpr std::uint8_t kTraverseMeasurement = 103;
constexpr std::uint8_t kTraverseProgram = program_id::kTraverse;
// As application or sub-application id it makes the measurement go out without coordinates.
constexpr std::uint8_t kFreeStationTarget = 105;
// Measure codes of a backsight and a foresight outside the traverse program.
constexpr std::uint16_t kBacksightCode = 1;
constexpr std::uint16_t kForesightCode = 2;
// The item type under which a traverse measurement is told apart from a plain one.
constexpr std::int8_t kTraverseItemType = 126;
// Takes the place of the last headed and printed types when a new program starts, so that the next
// record gets its type header again.
constexpr std::int8_t kNoItemType = 127;
constexpr std::int8_t kJobItemType = 1;

constexpr std::int32_t kMeasurementCode = 10;
constexpr std::int32_t kStationCode = 11;
constexpr std::int32_t kCodingCode = 12;
constexpr std::int32_t kCorrectionsCode = 18;
constexpr std::int32_t kTraverseCode = 24;
constexpr std::int32_t kBacksightRecordCode = 33;
constexpr std::int32_t kForesightRecordCode = 34;
constexpr std::int32_t kTraverseProgramCode = 153;

// The CAD dialect numbers its lines up to here.
constexpr double kCadLineLimit = 1000.0;
// The words of the CAD dialect's header, and its station time.
constexpr VsfWordEntryT kCadMeasurementCount = {433, kVsfPlainNumber, kVsfPlainNumber};
constexpr VsfWordEntryT kCadLastDistance = {432, kVsfSystemNumber, SPL_UNIT_DISTANCE_2};
constexpr VsfWordEntryT kCadStationHour = {430, kVsfPlainNumber, kVsfPlainNumber};
constexpr VsfWordEntryT kCadStationMinute = {431, kVsfPlainNumber, kVsfPlainNumber};
struct CadTextT {
    std::int16_t wordId;
    const char* text;
};
constexpr CadTextT kCadHeaderTexts[] = {{420, "1"}, {421, "1"}, {422, "9911"}, {423, "0"}, {424, "r"}};
// The CAD steps of the first measurement after a station: a corrections line,
// a station line and a coding line come from it before its own line.
constexpr std::int32_t kCadMeasurementLine = 0;
// This step and the next both still owe the job line; the next one says that a station has been
// met as well.
constexpr std::int32_t kCadAfterJob = 1;
constexpr std::int32_t kCadAfterStation = 2;
// A station met later in the job: its block is written without the job line in front.
constexpr std::int32_t kCadStationBlock = 3;
constexpr std::int32_t kCadCorrectionsLine = 5;
constexpr std::int32_t kCadStationLine = 6;
constexpr std::int32_t kCadCodingLine = 7;

// The record counter returns to this value when a CAD job starts and again at the coding line of a
// station block.
constexpr double kCadRecordStart = 9.0;
// The XML declaration counts when it begins within this many characters of the file header.
constexpr std::size_t kXmlDeclarationWindow = 20;
constexpr double kCadLineStart = 1.0;

// A stored record of the class, unflagged, through its writer; the program id
// is the record's application id. 10 when it does not load or is flagged.
template <class RecordT, auto Writer>
short writeStored(const FSRecordKeyT& key, int mode, std::int16_t& programId)
{
    RecordT record;
    if (!record.load(key) || record.getFlag()) {
        return kVsfMissing;
    }
    // Set only for a record that goes on to its writer; a refused one leaves the previous program
    // id in place.
    programId = record.getApplicationId();
    return Writer(&record, mode);
}

// The writer and the record code of the line of each item type that gives one.
struct RecordWriterT {
    int itemType;
    // Chooses the entry in a user format and the template of a VSF line.
    std::int32_t recordCode;
    short (*write)(const FSRecordKeyT& key, int mode, std::int16_t& programId);
};

// Searched from the top by item type, so a further type needs just a row here. Jobs, measurements
// and coding schemes are not listed because writeRecordWords handles them itself. Types may share
// a record code, as several given and target points do with 23; they then share the format entry
// too.
constexpr RecordWriterT kRecordWriters[] = {
    {FSStationC::kItemType, kStationCode, writeStored<FSStationC, writeStationWords>},
    {FSFreeStationTargetPointC::kItemType, 23, writeStored<FSFreeStationTargetPointC, writeFreeStationTargetWords>},
    {FSStationResultC::kItemType, 20, writeStored<FSStationResultC, writeStationResultWords>},
    {FSStationResidualC::kItemType, 15, writeStored<FSStationResidualC, writeStationResidualWords>},
    {FSOrientationTargetPointC::kItemType, 35, writeStored<FSOrientationTargetPointC, writeOrientationTargetWords>},
    {FSOrientationResultC::kItemType, 19, writeStored<FSOrientationResultC, writeOrientationResultWords>},
    {FSOrientationResidualC::kItemType, 21, writeStored<FSOrientationResidualC, writeOrientationResidualWords>},
    {FSCorrectionsC::kItemType, kCorrectionsCode, writeStored<FSCorrectionsC, writeCorrectionsWords>},
    {FSFreeCodingValueC::kItemType, kCodingCode, writeStored<FSFreeCodingValueC, writeFreeCodingWords>},
    {FSThematicCodingValueC::kItemType, kCodingCode, writeStored<FSThematicCodingValueC, writeThematicCodingWords>},
    {FSStakeoutGivenPointC::kItemType, 23, writeStored<FSStakeoutGivenPointC, writeStakeoutGivenPointWords>},
    {FSStakeoutResultC::kItemType, 20, writeStored<FSStakeoutResultC, writeStakeoutResultWords>},
    {FSAreaResultC::kItemType, 20, writeStored<FSAreaResultC, writeAreaResultWords>},
    {FSRemoteHeightResultC::kItemType, 160, writeStored<FSRemoteHeightResultC, writeRemoteHeightResultWords>},
    {FSTieDistanceResultC::kItemType, 20, writeStored<FSTieDistanceResultC, writeTieDistanceResultWords>},
    // No line of its own: the offsets go with the next measurement.
    {FS3DOffsetC::kItemType, 0, writeStored<FS3DOffsetC, write3DOffsetWords>},
    {FSRefLineGivenPointC::kItemType, 23, writeStored<FSRefLineGivenPointC, writeRefLineGivenPointWords>},
    {FSRefLineShiftC::kItemType, 29, writeStored<FSRefLineShiftC, writeRefLineShiftWords>},
    {FSRefLineOffsetC::kItemType, 30, writeStored<FSRefLineOffsetC, writeRefLineOffsetWords>},
    {FSRefArcRadius::kItemType, 106, writeStored<FSRefArcRadius, writeRefArcRadiusWords>},
    {FSRefArcResult::kItemType, 107, writeStored<FSRefArcResult, writeRefArcResultWords>},
    {FSRefArcStkPT::kItemType, 108, writeStored<FSRefArcStkPT, writeRefArcStakePointWords>},
    {FSRefArcStkARC::kItemType, 109, writeStored<FSRefArcStkARC, writeRefArcStakeArcWords>},
    {FSRefArcStkCHORD::kItemType, 110, writeStored<FSRefArcStkCHORD, writeRefArcStakeChordWords>},
    {FSRefArcStkANGLE::kItemType, 111, writeStored<FSRefArcStkANGLE, writeRefArcStakeAngleWords>},
    {FSRefLineResultC::kItemType, 20, writeStored<FSRefLineResultC, writeRefLineResultWords>},
    {FSRefLineTargetPointC::kItemType, 155, writeStored<FSRefLineTargetPointC, writeRefLineTargetPointWords>},
    {FSInvResultC::kItemType, 87, writeStored<FSInvResultC, writeInverseResultWords>},
    {FSXYResultC::kItemType, 86, writeStored<FSXYResultC, writePointXYResultWords>},
    {FSXXYYResultC::kItemType, 85, writeStored<FSXXYYResultC, writeTwoPointXYResultWords>},
    {FSDOResultC::kItemType, 84, writeStored<FSDOResultC, writeDistanceOffsetResultWords>},
    {FSCOGOStoResultC::kItemType, 83, writeStored<FSCOGOStoResultC, writeCogoStakeoutResultWords>},
    {FSCOGOPlaneOffsetResC::kItemType, 157, writeStored<FSCOGOPlaneOffsetResC, writeCogoPlaneOffsetResultWords>},
    {FSTraEntC::kItemType, 112, writeStored<FSTraEntC, writeTraverseEntryWords>},
    {FSBBEntC::kItemType, 113, writeStored<FSBBEntC, writeBearingBearingEntryWords>},
    {FSBDEntC::kItemType, 114, writeStored<FSBDEntC, writeBearingDistanceEntryWords>},
    {FSDDEntC::kItemType, 115, writeStored<FSDDEntC, writeDistanceDistanceEntryWords>},
    {FSFPEntC::kItemType, 116, writeStored<FSFPEntC, writeLineLineEntryWords>},
    {FSDOEntC::kItemType, 117, writeStored<FSDOEntC, writeDistanceOffsetEntryWords>},
    {FSSPDOEntC::kItemType, 118, writeStored<FSSPDOEntC, writeSetPointEntryWords>},
    {FSExtenEntC::kItemType, 119, writeStored<FSExtenEntC, writeExtensionEntryWords>},
    {FSTolTraverseC::kItemType, 31, writeStored<FSTolTraverseC, writeToleranceSetWords>},
    {FSUgtTargetPointC::kItemType, 23, writeStored<FSUgtTargetPointC, writeUgtTargetPointWords>},
    {FSUgtResidualC::kItemType, 32, writeStored<FSUgtResidualC, writeUgtResidualWords>},
    {FSUgtResultC::kItemType, 20, writeStored<FSUgtResultC, writeUgtResultWords>},
    {FSGradeResultC::kItemType, 20, writeStored<FSGradeResultC, writeGradeResultWords>},
    {FSUgtOffsetC::kItemType, kMeasurementCode, writeStored<FSUgtOffsetC, writeUgtOffsetWords>},
    {FSHeightTransferTargetPointC::kItemType, 23,
     writeStored<FSHeightTransferTargetPointC, writeHeightTransferTargetWords>},
    {FSHeightTransferResultC::kItemType, 20, writeStored<FSHeightTransferResultC, writeHeightTransferResultWords>},
    {FSHeightTransferResidualC::kItemType, 15,
     writeStored<FSHeightTransferResidualC, writeHeightTransferResidualWords>},
    {FSHipTarget::kItemType, kMeasurementCode, writeStored<FSHipTarget, writeHiddenPointTargetWords>},
    {FSR3dEnterC::kItemType, 150, writeStored<FSR3dEnterC, writeRoad3dEntryWords>},
    {FSR3dStakeCheckResultC::kItemType, 148, writeStored<FSR3dStakeCheckResultC, writeRoad3dStakeCheckResultWords>},
    {FSR3dSlopeResultC::kItemType, 149, writeStored<FSR3dSlopeResultC, writeRoad3dSlopeResultWords>},
    {FSR2dChainEnterC::kItemType, 100, writeStored<FSR2dChainEnterC, writeRoadChainageEntryWords>},
    {FSR2dMerEnterC::kItemType, 101, writeStored<FSR2dMerEnterC, writeRoadMeasuredChainageWords>},
    {FSR2dStakeEnterC::kItemType, 102, writeStored<FSR2dStakeEnterC, writeRoadStakeEntryWords>},
    {FSR2dStakeResultC::kItemType, 103, writeStored<FSR2dStakeResultC, writeRoadStakeResultWords>},
    {FSR2dCurveEnterC::kItemType, 104, writeStored<FSR2dCurveEnterC, writeRoadCurveEntryWords>},
    {FSR2dSpiralEnterC::kItemType, 105, writeStored<FSR2dSpiralEnterC, writeRoadSpiralEntryWords>},
    {FSTraConfigC::kItemType, 152, writeStored<FSTraConfigC, writeTraverseConfigWords>},
    {FSTraCalcResultC::kItemType, 154, writeStored<FSTraCalcResultC, writeTraverseCalcResultWords>},
    {FSTraTargetPointC::kItemType, 2000, writeStored<FSTraTargetPointC, writeTraverseTargetPointWords>},
    {FSRefPlaneResultC::kItemType, 158, writeStored<FSRefPlaneResultC, writeRefPlaneResultWords>},
};

} // namespace

JobMeasC::JobMeasC(const char* jobName, std::uint8_t skipByte, std::uint8_t withFileHeader, std::uint8_t resetXmlState)
    : withFileHeader_(withFileHeader), skipByte_(skipByte)
{
    hzDirection_.emplace();
    // Formats are reached through the current state, so one is made when the caller has none, and
    // ownsFormatState_ notes that it has to be taken back.
    if (getCurrentFormatState() == nullptr) {
        formatState_ = std::make_unique<FormatStateC>();
        initFormatState(*formatState_, true);
        setCurrentFormatState(formatState_.get());
        ownsFormatState_ = 1;
    }
    vsfMode_ = getCurrentFormatIndex() == kVsfFormatIndex ? 1 : 0;
    if (jobName != nullptr) {
        // At most 17 characters are copied, which leaves the last of the 18 bytes for the
        // terminator.
        std::snprintf(jobName_, sizeof jobName_, "%.17s", jobName);
    } else if (!lineSink().currentJob(jobName_, sizeof jobName_)) {
        jobName_[0] = '\0';
    }
    // Must come before the create call below, so that on request the export starts without the XML
    // state of an earlier one.
    if (resetXmlState != 0) {
        freeXmlTagTracker();
    }
    xmlState_ = createXmlTagTracker();
}

JobMeasC::~JobMeasC()
{
    // Only a state made here and still current is taken back. The member frees it after this body,
    // and a global pointer left on it would dangle.
    if (ownsFormatState_ != 0 && getCurrentFormatState() == formatState_.get()) {
        setCurrentFormatState(nullptr);
    }
    lineSink().resetProtocol();
    freeXmlTagTracker();
    hzDirection_.reset();
}

int JobMeasC::writerMode() const { return vsfMode_ != 0 ? kVsfLineMode : kVsfUserFormatMode; }

// Puts both counters into the pool, where the next line to be built or printed finds them.
void JobMeasC::storeCounters() { setVsfWordByIndex(recordCounter_, lineCounter_, writerMode()); }

// The section is noted even on a miss, while entry_ changes only on a hit. printEntry uses the
// section to tell record lines from headers.
bool JobMeasC::lookUp(std::int8_t section, std::int32_t recordCode, std::int16_t programId)
{
    lookupSection_ = section;
    FormatEntryT* found = findFormatEntry(format_, section, recordCode, programId);
    if (found == nullptr) {
        return false;
    }
    entry_ = found;
    return true;
}

// Puts the iterator on the job, queues the opening steps and writes the job's words. The words
// come last because the counters passed with them are settled only by then.
bool JobMeasC::startJob()
{
    if (jobStarted_ != 0) {
        return true;
    }
    // A job that could not be started once stays so: the record loop must not
    // start it again at every record.
    if (startFailed_ != 0) {
        return false;
    }
    // Counts as failed until the end is reached, so each return in between is remembered without
    // further code.
    startFailed_ = 1;
    records_.setSortOrder(FSItemIteratorC::kByRecordId, true);
    records_.firstInJob(jobName_, false);
    FSJobC job;
    if (!FSJobC::findKeyByName(jobName_, jobKey_) || !job.load(jobKey_)) {
        return false;
    }
    clearVsfWords();
    format_ = nullptr;
    clear();
    firstEnd_ = 1;
    // The states are 0 for no offsets waiting, 1 for offsets that wait in the pool for a
    // measurement, and 2 for offsets to be blanked. Starting with 2 blanks the offset words before
    // the first record.
    offsetState_ = 2;
    if (vsfMode_ != 0) {
        push(kVsfLoop);
    } else if (!queueUserFormatLines()) {
        return false;
    }
    if (withFileHeader_ != 0) {
        recordCounter_ = lineCounter_ = 1.0;
        teskSetSysValue(systemValue::blockNumber, 1.0, false);
    }
    if (writeJobWords(&job, recordCounter_, lineCounter_, writerMode()) != 0) {
        return false;
    }
    startFailed_ = 0;
    jobStarted_ = 1;
    return true;
}

// Queues the opening lines in the order in which they are printed, with the loop step behind them
// to begin the records. Returns false when no user format can be used, and the job then counts as
// failed to start.
bool JobMeasC::queueUserFormatLines()
{
    const bool ready = prepareFormatOutput();
    if (isCadDialect()) {
        recordCounter_ = kCadRecordStart;
        lineCounter_ = kCadLineStart;
        setVsfWordByIndex(recordCounter_, lineCounter_, kVsfUserFormatMode);
        for (const CadTextT& word : kCadHeaderTexts) {
            storeTempPoolValue(word.wordId, word.text, kVsfUserFormatMode);
        }
        setVsfWordValue(kCadMeasurementCount.wordId, 0.0, kCadMeasurementCount.userFormatUnit,
                        kCadMeasurementCount.vsfLineUnit, kVsfUserFormatMode);
        // HUGE_VAL marks the distance as absent, whereas the count above begins as a real zero.
        setVsfWordValue(kCadLastDistance.wordId, HUGE_VAL, kCadLastDistance.userFormatUnit,
                        kCadLastDistance.vsfLineUnit, kVsfUserFormatMode);
    }
    format_ = ready ? getLoadedUserFormat() : nullptr;
    if (format_ == nullptr) {
        return false;
    }
    // The factors must be set before the first line is printed.
    for (int kind = 1; kind <= 4; ++kind) {
        setOutputScaleFactor(kind, format_->getScaleFactor(kind));
    }
    if (withFileHeader_ != 0) {
        push(kFileHeader);
    }
    recordCode_ = kJobRecordCode;
    // A format without a line for the job gets no job header either.
    if (lookUp(format_section::kRecordLine, kJobRecordCode, -1)) {
        push(kJobHeader);
        // In the CAD dialect the job line waits for the first measurement, where writeMeasurement
        // queues it.
        if (!isCadDialect()) {
            push(kJobLine);
        }
        // Treats the job as the type headed last, so a record of this type would not ask for
        // another header.
        headerItemType_ = itemType_ = kJobItemType;
    }
    push(kUserFormatLoop);
    return true;
}

std::int32_t JobMeasC::getProgress() const { return records_.getPosition(); }

// Position 0 counts as the end too, so that runRecordLoop queues its end step there and does not
// call next.
bool JobMeasC::isAtEnd() const { return records_.getPosition() == 0 || records_.isLast(); }

// Can run more than once. If the caller goes on after a failed line, dispatchRecord creates the
// object again.
void JobMeasC::finish() { hzDirection_.reset(); }

// Runs steps until one has a result for the caller. Most steps only turn into another step or drop
// out, so one call can pass over several records that give no line.
std::int32_t JobMeasC::exportNextStep()
{
    // Both flags tell printEntry what it is about to print. A lookup and its kPrint run within the
    // same call, so the flags can start afresh with each call.
    printedFileHeader_ = false;
    foundRecordLine_ = false;
    for (;;) {
        const std::int32_t step = front();
        std::int32_t result = 0;
        switch (step) {
        case kFileHeader:
            if (lookUp(format_section::kFileHeader, 0, -1)) {
                printedFileHeader_ = true;
                // Only the step code changes; the entry that was found waits in entry_ for kPrint.
                replaceFront(kPrint);
            } else {
                pop();
            }
            break;
        case kJobHeader:
            lookUp(format_section::kRecordTypeHeader, kJobRecordCode, -1) ? replaceFront(kPrint) : (void)pop();
            break;
        case kJobLine:
            lookUp(format_section::kRecordLine, kJobRecordCode, -1) ? replaceFront(kPrint) : (void)pop();
            break;
        case kProgramHeader:
            lookUp(format_section::kProgramHeader, 0, programId_) ? replaceFront(kPrint) : (void)pop();
            break;
        case kRecordTypeHeader:
            lookUp(format_section::kRecordTypeHeader, recordCode_, -1) ? replaceFront(kPrint) : (void)pop();
            break;
        case kEnd:
            // The first time kEnd returns 5 and stays queued. The next call meets it again and
            // goes on to the closing entry.
            if (firstEnd_ != 0) {
                firstEnd_ = 0;
                return export_result::kRecordsExhausted;
            }
            if (!lookUp(format_section::kEnd, 0, -1)) {
                finish();
                return export_result::kFinished;
            }
            replaceFront(kPrint);
            // Goes in behind the closing line, so the call after that line reports the end.
            push(kFinished);
            break;
        case kUserFormatLoop: runRecordLoop(kUserFormatLoop, kEnd); break;
        case kRecordLine:
            // Looked up again although dispatchRecord has already found it: header steps run in
            // between and put their own entries into entry_.
            if (lookUp(format_section::kRecordLine, recordCode_, programId_)) {
                foundRecordLine_ = true;
                replaceFront(kPrint);
            } else {
                push(kUserFormatLoop);
                pop();
            }
            break;
        case kVsfLoop: runRecordLoop(kVsfLoop, kFinished); break;
        case kVsfLine:
            if (writeVsfLine(result)) {
                return result;
            }
            break;
        // front() gives this code for an empty queue, so the right loop is put in to fetch the
        // next record.
        case kQueueEmpty: push(vsfMode_ != 0 ? kVsfLoop : kUserFormatLoop); break;
        case kPrint:
            if (printEntry(result)) {
                return result;
            }
            break;
        // The step is not removed, so calls after the end keep returning 13.
        case kFinished: finish(); return export_result::kFinished;
        case kSkipByte:
            pop();
            if (!sendExportLine(ExportLineT::kSkipByte)) {
                finish();
                return export_result::kLineFailed;
            }
            return export_result::kLineWritten;
        default: pop(); break;
        }
        // Compares the copy taken before the switch; the step itself was already popped by the
        // default branch.
        if (step == kPrintFailed) {
            finish();
            return export_result::kLineFailed;
        }
    }
}

// Fetches records until one of them queues a step or the last has been handled. The end step is
// placed behind whatever the last record queued, so its line still comes first.
void JobMeasC::runRecordLoop(std::int32_t loopStep, std::int32_t endStep)
{
    while (front() == loopStep) {
        pop();
    }
    while (front() == kQueueEmpty) {
        // A job that cannot start gets the end step at once, which closes the export instead of
        // asking again.
        if (jobStarted_ == 0 && !startJob()) {
            push(endStep);
            return;
        }
        // The queue tells the outcome, so the result is not used: a record that queued nothing
        // leaves it empty, and the loop takes the next one.
        dispatchRecord();
        if (!isAtEnd()) {
            records_.next();
        } else {
            push(endStep);
        }
    }
}

bool JobMeasC::writeVsfLine(std::int32_t& result)
{
    // Queued first, so that every return below finds the loop step waiting behind the current one.
    push(kVsfLoop);
    // Backsights and foresights have no template of their own: they go out as
    // measurements rather than being left out of the export.
    const std::int32_t templateCode =
        recordCode_ == kBacksightRecordCode || recordCode_ == kForesightRecordCode ? kMeasurementCode : recordCode_;
    // Lines that carry no point id skip the check. A refused id takes the line out before it has
    // used a number.
    if (vsfLineWritesPointId(templateCode) && !pointIds_.admitLastPointId()) {
        leaveOutLine();
        return false;
    }
    storeCounters();
    // The tag is asked for with the record's own code, such as 33 for a backsight, while the
    // template below works with 10. A zero result means the line is dealt with and is counted
    // without a send here.
    if (writeRecordTypeTag(recordCode_) == 0) {
        recordCounter_ += 1.0;
        lineCounter_ += 1.0;
        pop();
        result = export_result::kLineWritten;
        return true;
    }
    if (buildDefinedFormatLine(lineSink().line(), templateCode, kStoredRecordOutput) == kVsfLineBuilt) {
        pop();
        if (!sendExportLine(ExportLineT::kLine)) {
            finish();
            result = export_result::kLineFailed;
            return true;
        }
        // Reached after a successful send only, so the next line takes over the number of one that
        // failed.
        recordCounter_ += 1.0;
        lineCounter_ += 1.0;
        result = export_result::kLineWritten;
        return true;
    }
    leaveOutLine();
    return false;
}

void JobMeasC::leaveOutLine()
{
    // The skip byte takes this step's place: queued behind it, it would come after the end of the last record.
    if (skipByte_ != 0) {
        replaceFront(kSkipByte);
    } else {
        pop();
    }
}

// Prints entry_ into the shared line, moves the counters, balances the line if the output is XML
// and sends it. The order matters, since the XML filter and the removal of the line feed both work
// on the printed text.
bool JobMeasC::printEntry(std::int32_t& result)
{
    std::int32_t printResult = 0;
    if (!printFormatEntry(entry_, printResult)) {
        // Queued behind the waiting steps, so the failure is reported when its turn comes; the pop
        // below removes this kPrint.
        push(kPrintFailed);
        push(kUserFormatLoop);
        pop();
        return false;
    }
    if (isCadDialect()) {
        // The CAD line number moves on measurement lines only and stops at the limit: 999 becomes
        // 1000, and 1000 stays.
        if (recordCode_ == kMeasurementCode && lineCounter_ < kCadLineLimit) {
            lineCounter_ += 1.0;
        }
    } else {
        lineCounter_ += 1.0;
        // Only printed record lines with code 10 or 12 raise the record number. A header or a
        // traverse line with code 24 raises the line number alone.
        if (lookupSection_ == format_section::kRecordLine &&
            (recordCode_ == kMeasurementCode || recordCode_ == kCodingCode) && foundRecordLine_) {
            recordCounter_ += 1.0;
        }
    }
    // Stored once the line is printed, so these are the numbers of the next line.
    storeCounters();
    printedItemType_ = itemType_;
    pop();
    char* line = lineSink().line();
    // A file header that declares XML makes the whole output XML.
    if (printedFileHeader_ && !isXmlText(xmlState_)) {
        detectXmlText(xmlState_, line, kXmlDeclarationWindow);
    }
    if (isXmlText(xmlState_)) {
        // The tracker closes the elements the line leaves open; the line goes out as balanced.
        std::string balanced(kTransferLineBytes, '\0');
        filterXmlLine(xmlState_, balanced.data(), balanced.size(), line);
        // Copies the whole buffer, not just the text, so the shared line must hold
        // kTransferLineBytes. Bytes the filter did not write are zero from the constructor above.
        std::memcpy(line, balanced.data(), kTransferLineBytes);
    }
    removeTrailingLineFeed(line);
    if (!sendExportLine(ExportLineT::kLine)) {
        finish();
        result = export_result::kLineFailed;
        return true;
    }
    result = export_result::kLineWritten;
    return true;
}

// Writes the words of the record under the iterator and queues the steps for its line. Returns
// false for a record without a line of its own; its words may still have gone into the pool for
// later lines.
bool JobMeasC::dispatchRecord()
{
    if (jobStarted_ == 0 && !startJob()) {
        return false;
    }
    recordKey_ = records_.getKey();
    if (!recordKey_.isValid()) {
        return false;
    }
    itemType_ = static_cast<std::int8_t>(FSItemC::getItemTypeOfKey(recordKey_));
    if (!hzDirection_) {
        hzDirection_.emplace();
    }
    // Blanks the offsets once they have been used. An offset record sets the state to 1, the next
    // measurement written sets it to 2, and the record after that blanks the words here and
    // returns to 0.
    if (offsetState_ == 2) {
        offsetState_ = 0;
        FS3DOffsetC cleared;
        cleared.setAlongOffset(HUGE_VAL);
        cleared.setAcrossOffset(HUGE_VAL);
        cleared.setHeightOffset(HUGE_VAL);
        write3DOffsetWords(&cleared, writerMode());
    }
    bool producesLine = true;
    // There are two ways to give no line: the writer refused the record, or the words were only
    // meant to prepare the pool.
    if (writeRecordWords(itemType_, producesLine) != 0 || !producesLine) {
        return false;
    }
    if (itemType_ == FS3DOffsetC::kItemType) {
        // The offsets stay in the pool for the measurement that follows.
        push(vsfMode_ != 0 ? kVsfLoop : kUserFormatLoop);
        offsetState_ = 1;
        return true;
    }
    if (vsfMode_ != 0) {
        // VSF output has no program or type headers, so the line is the only step.
        push(kVsfLine);
        return true;
    }
    // Any negative id is brought to -1, the value that findFormatEntry takes as any program.
    if (programId_ < 0) {
        programId_ = -1;
    }
    // Tested before a header is queued, so that no heading is printed for a record the format has
    // no line for.
    if (!lookUp(format_section::kRecordLine, recordCode_, programId_)) {
        if (skipByte_ != 0) {
            push(kSkipByte);
        }
        return false;
    }
    // Ids of 0 and below give no program header and leave lastProgramId_ alone: records of
    // programs 5, -1 and 5 print the header of 5 once. Resetting both item types makes the type
    // header follow the program header.
    if (programId_ != lastProgramId_ && programId_ > 0) {
        push(kProgramHeader);
        headerItemType_ = printedItemType_ = kNoItemType;
        lastProgramId_ = programId_;
    }
    // The type must differ from the one last headed and from the one last printed, so a run of
    // records of one type gets a single header.
    if (itemType_ != headerItemType_ && itemType_ != printedItemType_) {
        push(kRecordTypeHeader);
        headerItemType_ = itemType_;
    }
    push(kRecordLine);
    return true;
}

// Chooses the record code of a measurement from its application ids and measure code, then writes
// its words. In the CAD dialect the same measurement also supplies the lines of the station block,
// and the step overrides the code chosen before.
short JobMeasC::writeMeasurement()
{
    FSMeasurementC record;
    if (!record.load(recordKey_) || record.getFlag()) {
        return kVsfMissing;
    }
    const std::uint8_t application = record.getApplicationId();
    const std::uint8_t subApplication = record.getApplicationSubId();
    programId_ = application;
    recordCode_ = kMeasurementCode;
    // Looked up under code 24 for any program. The changed item type gives these lines a type
    // header apart from that of plain measurements.
    if (application == kTraverseMeasurement) {
        programId_ = -1;
        recordCode_ = kTraverseCode;
        itemType_ = kTraverseItemType;
    }
    if (subApplication == kTraverseMeasurement) {
        // The traverse measurement's own set-up: the nearest corrections, orientation and station before it.
        FSRecordKeyT cached;
        const FSRecordKeyT corrections = record.getPreviousKeyOfType(FSCorrectionsC::kItemType, cached);
        // Emptied between the searches, so that the next type is not looked for with the key of
        // the one before.
        cached.unset();
        const FSRecordKeyT orientation = record.getPreviousKeyOfType(FSOrientationResultC::kItemType, cached);
        cached.unset();
        const FSRecordKeyT station = record.getPreviousKeyOfType(FSStationC::kItemType, cached);
        // Only a key that was found replaces the record's own; otherwise the stored one stays.
        if (corrections.isValid()) {
            record.setCorrectionsKey(corrections);
        }
        if (orientation.isValid()) {
            record.setOrientationKey(orientation);
        }
        if (station.isValid()) {
            record.setStationKey(station);
        }
        recordCode_ = kTraverseCode;
        itemType_ = kTraverseItemType;
    }
    // A traverse program's measurement gets 153, unless its sub-application already made it a
    // traverse measurement with code 24.
    if (programId_ == kTraverseProgram && subApplication != kTraverseMeasurement) {
        recordCode_ = kTraverseProgramCode;
    }
    // Decided before the backsight and foresight codes are applied: a record with code 24 gets 0
    // here and keeps it even if its code becomes 33 below.
    const int withCoordinates = recordCode_ == kTraverseCode || application == kFreeStationTarget ||
                                        subApplication == kFreeStationTarget
                                    ? 0
                                    : 1;
    // Measure code 1 gives record code 33 and 2 gives 34; other values keep the code set above.
    if (programId_ != kTraverseProgram) {
        if (record.getMeasureCode() == kBacksightCode) {
            recordCode_ = kBacksightRecordCode;
        } else if (record.getMeasureCode() == kForesightCode) {
            recordCode_ = kForesightRecordCode;
        }
    }
    // This measurement takes the waiting offsets, and state 2 has them blanked at the next
    // dispatch.
    if (offsetState_ == 1) {
        offsetState_ = 2;
    }
    if (isCadDialect()) {
        // With the first station of a job the passes enter with steps 2, 5, 6 and 7. They give the
        // job and corrections lines, the station line, the coding line and at last the
        // measurement, which sets the step to 0. In the first three, prev undoes the next call
        // that runRecordLoop makes afterwards.
        switch (getCadStep()) {
        case kCadMeasurementLine:
        case kCadCodingLine:
            recordCode_ = kMeasurementCode;
            setCadStep(kCadMeasurementLine);
            break;
        case kCadAfterJob:
        case kCadAfterStation:
            // Queued before dispatchRecord adds the record line, so the job line comes out first.
            push(kJobLine);
            [[fallthrough]];
        case kCadStationBlock:
            // The same measurement is dispatched again for each line of the block.
            records_.prev();
            setCadStep(kCadCorrectionsLine);
            recordCode_ = kCorrectionsCode;
            itemType_ = FSCorrectionsC::kItemType;
            break;
        case kCadCorrectionsLine:
            records_.prev();
            setCadStep(kCadStationLine);
            recordCode_ = kStationCode;
            itemType_ = FSStationC::kItemType;
            break;
        case kCadStationLine:
            records_.prev();
            setCadStep(kCadCodingLine);
            itemType_ = FSThematicCodingValueC::kItemType;
            recordCode_ = kCodingCode;
            // The counters return to 9 and 1 and go into the pool before the coding line is
            // printed, so each station block restarts the numbering.
            recordCounter_ = kCadRecordStart;
            lineCounter_ = kCadLineStart;
            storeCounters();
            break;
        default: break;
        }
    }
    // The words are the measurement's in every CAD step as well; the record code alone decides
    // which entry prints them.
    return writeMeasurementWords(&record, writerMode(), withCoordinates);
}

// Sends each item type to its writer. producesLine is separate from the result because a record
// can write its words successfully and still have no line of its own.
short JobMeasC::writeRecordWords(int itemType, bool& producesLine)
{
    const int mode = writerMode();
    producesLine = true;
    switch (itemType) {
    case FSJobC::kItemType: {
        producesLine = false;
        FSJobC job;
        if (!job.load(recordKey_)) {
            return kVsfMissing;
        }
        if (isCadDialect()) {
            // Makes the next measurement begin with the job line, even if no station comes
            // between.
            setCadStep(kCadAfterJob);
        }
        return writeJobWords(&job, recordCounter_, lineCounter_, mode);
    }
    case FSStationC::kItemType:
        if (isCadDialect()) {
            producesLine = false;
            return writeCadStation();
        }
        break;
    case FSOrientationTargetPointC::kItemType: {
        FSOrientationTargetPointC target;
        // The traverse program's backsight targets go out with its measurements.
        if (vsfMode_ != 0 && target.load(recordKey_) && target.getApplicationId() == kTraverseProgram) {
            // Left out in VSF mode only; with a user format the target goes on to the table and
            // can have its line.
            producesLine = false;
            return 0;
        }
        break;
    }
    // Goes on to the table, so the words are written in the CAD dialect too. Only the line is held
    // back, since the station block brings a corrections line of its own.
    case FSCorrectionsC::kItemType: producesLine = !isCadDialect(); break;
    case FSMeasurementC::kItemType: return writeMeasurement();
    case FSCodingSchemeC::kItemType:
        producesLine = false;
        return writeStored<FSCodingSchemeC, writeCodingSchemeWords>(recordKey_, mode, programId_);
    default: break;
    }
    for (const RecordWriterT& writer : kRecordWriters) {
        if (writer.itemType == itemType) {
            recordCode_ = writer.recordCode;
            return writer.write(recordKey_, mode, programId_);
        }
    }
    // A type without a row is passed over by dispatchRecord.
    producesLine = false;
    return kVsfMissing;
}

// Fills the pool for the station block and sets the step that makes the next measurement write it.
// No line is queued here.
short JobMeasC::writeCadStation()
{
    FSStationC station;
    if (!station.load(recordKey_)) {
        return kVsfMissing;
    }
    // A flagged station's words are written too: the CAD header of the block needs them.
    programId_ = station.getApplicationId();
    recordCode_ = kStationCode;
    const short result = writeStationWords(&station, writerMode());
    // The first station after the job keeps the job line due, and a second station before any
    // measurement does not change that. In other steps only the block itself is due.
    if (getCadStep() == kCadAfterJob) {
        setCadStep(kCadAfterStation);
    } else if (getCadStep() != kCadAfterStation) {
        setCadStep(kCadStationBlock);
    }
    const DateTimeC stamp = station.getDateTime();
    setVsfWordValue(kCadStationHour.wordId, stamp.getHour(), kCadStationHour.userFormatUnit,
                    kCadStationHour.vsfLineUnit, kVsfUserFormatMode);
    setVsfWordValue(kCadStationMinute.wordId, stamp.getMinute(), kCadStationMinute.userFormatUnit,
                    kCadStationMinute.vsfLineUnit, kVsfUserFormatMode);
    // Counting moves a copy, so the export keeps its place. The copy starts behind this station
    // and does not wrap round, which keeps earlier records out of the count.
    FSFieldbookItemIteratorC following = records_;
    following.setWrapAround(false);
    following.next();
    countMeasurements(following, recordCounter_, lineCounter_);
    return result;
}
