/*
 * Keeps the current job, named in a system text, backed by a job record, and puts measurement
 * records out on the serial interface. The ensure and select functions look the name up and, where
 * they create a job, wrap createCurrentJob in a storage transaction that they commit or roll back.
 * createCurrentJob takes the name from the system text, so that text must be set before the call.
 * On the output side sendOutputRecord does the sending, and the two confirmation functions share
 * one mark in the temporary pool.
 */
#include "appsvc/CurrentJob.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyHandIns.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kDefaultJobTextId = 1;
constexpr int kContentTypes = 6;
constexpr long kAnswerTimeoutMs = 3000;
constexpr int kAnswerLength = 10;
constexpr std::uint8_t kSerialStringSource = 1 << 1;
constexpr short kTimeoutResult = 20;
constexpr int kNameBufferSize = 61;
// The answer for a record code without a line template.
constexpr int kNoOutputTemplate = 10;


// A system text as a name of at most 16 characters.
void readName(unsigned short id, char* name)
{
    char text[kNameBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kNameBufferSize - 1] = '\0';
    std::snprintf(name, FSItemC::kTextSize, "%.16s", text);
}

bool jobExists(const char* name)
{
    FSRecordKeyT key;
    // An empty name is answered without a lookup.
    return name[0] != '\0' && FSJobC::findKeyByName(name, key);
}

// A mark in the temporary pool: the plain number 1. The services' pool answers
// for every entry, one never written holding a zero or an empty text, so the
// mark exists only once it was written and until the pool is cleaned.
constexpr SPL_UNIT kMarkUnit = static_cast<SPL_UNIT>(3);

bool tempMarkExists(unsigned short id)
{
    char* text = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    return teskGetTempPoolData(id, text, display, value, unit, flag) == 0 && unit == kMarkUnit && value == 1.0;
}

void setTempMark(unsigned short id) { teskSetTempPoolData(id, nullptr, 1.0, kMarkUnit, 0, false); }

// Stores the job record; on failure deletes only the databases that this store created.
bool storeNewJob(FSJobC& job)
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    // Indexed by content type, 1 to 6, so element 0 stays unused. The state must be noted before
    // the store, as afterwards a new database looks like an old one: if type 1 existed and the
    // failed store added type 2, only type 2 is deleted.
    bool existed[kContentTypes + 1] = {};
    for (int type = 1; type <= kContentTypes; ++type) {
        existed[type] = manager->findJob(job.getName(), type, nullptr);
    }
    if (job.store()) {
        return true;
    }
    for (int type = 1; type <= kContentTypes; ++type) {
        if (!existed[type] && manager->findJob(job.getName(), type, nullptr)) {
            manager->deleteJobs(job.getName(), type);
        }
    }
    return false;
}
} // namespace

int ensureCurrentJobExists()
{
    char name[FSItemC::kTextSize] = {};
    readName(systemText::currentJob, name);
    if (jobExists(name)) {
        return 1;
    }
    // Without a name the default job is chosen instead. That function opens its own transaction,
    // so it is called before one is opened here.
    if (name[0] == '\0') {
        return selectDefaultJob(false);
    }
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        return 0;
    }
    if (createCurrentJob("", "", getInstrumentDateTime(), false) == 0) {
        transaction.rollback();
        return 0;
    }
    return transaction.commit() ? 1 : 0;
}

int createCurrentJob(const char* note0, const char* note1, const DateTimeC& created, bool takePointIdFromJob)
{
    // Any record target other than 0 needs no job record, so the result 1 means that work can go
    // on, not that a job was stored.
    if (readStatus(status::recordTarget, 0) != 0) {
        return 1;
    }
    FSJobC job;
    char name[FSItemC::kTextSize] = {};
    readName(systemText::currentJob, name);
    job.setName(name);
    char operatorName[FSItemC::kTextSize] = {};
    readName(systemText::operatorName, operatorName);
    job.setOperator(operatorName);
    job.setNote(0, note0 != nullptr ? note0 : "");
    job.setNote(1, note1 != nullptr ? note1 : "");
    job.setCreationDate(created);
    bool stored = false;
    // An empty name, a full memory and a failed store all end in the same box and the result 0.
    if (name[0] != '\0' && !FSStorageManagerC::getInstance()->isMemoryFull()) {
        job.setContentType(1);
        stored = storeNewJob(job);
    }
    if (!stored) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return 0;
    }
    if (takePointIdFromJob) {
        initPointIdFromJob();
    }
    return 1;
}

int selectDefaultJob(bool withCorrections)
{
    // The language text, narrowed within the buffer and cut to a job name's 16 characters.
    char text[UIStringC::kCapacity + 1] = {};
    if (!UIStringC(kDefaultJobTextId).toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
    char name[FSItemC::kTextSize] = {};
    std::snprintf(name, sizeof name, "%.16s", text);
    if (name[0] == '\0') {
        return 0;
    }
    // Must precede createCurrentJob, which reads the name from this system text rather than taking
    // it as an argument.
    teskSetSysAscii(systemText::currentJob, name);
    StorageTransactionC transaction;
    if (!transaction.isOpen()) {
        return 0;
    }
    // A job that is already there is used as it is; no corrections record is added, whatever the
    // argument says.
    if (jobExists(name)) {
        return transaction.commit() ? 1 : 0;
    }
    if (createCurrentJob("", "", getInstrumentDateTime(), true) == 0) {
        transaction.rollback();
        return 0;
    }
    // A failed corrections record takes the new job back with it, since both belong to one
    // transaction.
    if (withCorrections && saveCorrectionsRecord(100, 0, false) == 0) {
        transaction.rollback();
        return 0;
    }
    return transaction.commit() ? 1 : 0;
}

int ensureValidCurrentJob()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    char name[FSItemC::kTextSize] = {};
    readName(systemText::currentJob, name);
    if (jobExists(name)) {
        return 1;
    }
    FSJobIteratorC jobs;
    // Without wrap-around, and with the count as a bound, the search looks at a listed job once
    // and then ends.
    jobs.setWrapAround(false);
    if (jobs.first(false)) {
        const std::int32_t count = jobs.getCount();
        for (std::int32_t i = 0; i < count; ++i) {
            const char* candidate = jobs.getJobName();
            // Being listed is not enough: the first job whose record can be loaded becomes the
            // current one. This function creates no job, so when none loads the name is emptied
            // and the result is 0.
            if (candidate != nullptr && FSJobC::loadByName(candidate) != nullptr) {
                teskSetSysAscii(systemText::currentJob, candidate);
                return 1;
            }
            jobs.next();
        }
    }
    teskSetSysAscii(systemText::currentJob, "");
    return 0;
}

int storeJobOfContentType(FSJobC& job, int contentType)
{
    // With a full memory the content type of the caller's job is not even set.
    if (FSStorageManagerC::getInstance()->isMemoryFull() || !job.setContentType(contentType)) {
        return 0;
    }
    return storeNewJob(job) ? 1 : 0;
}

double getFreeStoragePercent()
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    if (manager == nullptr || manager->isClosed()) {
        return 0.0;
    }
    // A fill ratio of 0.25 gives 75 percent free; a closed storage is reported as 0 above.
    return (1.0 - static_cast<double>(manager->getFillRatio())) * 100.0;
}

int sendOutputRecord(const char* formatName, int recordNumber, const char* handshake)
{
    const short awaitAnswer = readStatus(status::outputHandshake, 0);
    // The previous ownership is kept and put back at the end, so a call made while the interface
    // is already owned does not release it. A return added in between would leave the status at 1.
    const short sending = readStatus(status::interfaceOwned, 0);
    teskSetStatus(status::interfaceOwned, 1);
    char name[64] = {};
    std::snprintf(name, sizeof name, "%s", formatName != nullptr ? formatName : "");
    int result = teskPrintDefinedFormat(name);
    // The named format is tried first; a non-zero result leads to the handed-in line, so a failure
    // of the format alone is not reported.
    if (result != 0) {
        // The VSF lines are the formats' own; without them handed in there is no template.
        const SurveyHandInsT* handIns = surveyHandIns();
        std::string line;
        result = handIns != nullptr ? handIns->directOutputLine(recordNumber, line) : kNoOutputTemplate;
        if (result == 0) {
            // The record goes out on the serial interface, the recording target;
            // a line that could not be sent is a failed output, not a sent one.
            result = teskSendRS232Message(line.c_str());
        }
    }
    // The handshake follows a record that went out, and then only if the setting asks for an
    // answer and the caller gave a text.
    if (result == 0 && awaitAnswer != 0 && handshake != nullptr) {
        result = teskSendRS232Message(handshake);
        if (result == 0) {
            // During the wait only the serial string source is let through. The old mask returns
            // before the outcome is looked at, so the error box already runs with the usual
            // sources.
            std::uint8_t savedMask = 0xFF;
            getEventSourceMask(savedMask);
            setEventSourceMask(kSerialStringSource);
            bool keys = false, serialLine = false, serialCommand = false, poolChange = false, message = false,
                 measurement = false, timer = false;
            const short waited = teskWaitOnEvent(kAnswerTimeoutMs, keys, serialLine, serialCommand, poolChange,
                                                 message, measurement, timer);
            setEventSourceMask(savedMask);
            // A line arriving within the 3000 ms counts as the answer; its text is fetched but not
            // compared with anything.
            if (waited == 0 && serialLine) {
                char answer[kAnswerLength + 1] = {};
                teskReceiveRS232Message(answer, sizeof answer);
                result = 0;
            } else {
                InfoRS232ComErrDlgC box;
                teskBeepAlarm();
                box.doModal();
                result = kTimeoutResult;
            }
        }
    }
    teskSetStatus(status::interfaceOwned, sending);
    return result;
}

int outputMeasurementRecord(const char* pointId)
{
    if (pointId == nullptr || pointId[0] == '\0') {
        return 0;
    }
    // The output call is given no point id, so the id has to be set beforehand.
    setPointIdText(pointId, 1);
    if (sendOutputRecord("#MeasRec#", 10, "w") == 0) {
        return 1;
    }
    // The user is told of the failure once; the mark then keeps further failed records from
    // stopping the work with a box, but they still return 0.
    checkRs232Output(kConfirmOnce);
    return 0;
}

int confirmInterfaceOutput(InterfaceConfirmModeT mode)
{
    if (mode == kConfirmOnce && tempMarkExists(tempEntry::interfaceOutputConfirmed)) {
        return 0;
    }
    ConfirmRecRs232DlgC box;
    // Refusing gives 8 and leaves no mark, so the question comes again with the next output.
    if (box.doModal() != 1) {
        return 8;
    }
    if (mode == kConfirmOnce) {
        setTempMark(tempEntry::interfaceOutputConfirmed);
    }
    return 0;
}

// Uses the same mark as confirmInterfaceOutput: in the once mode, an accepted question there
// silences this box, and this box silences the question. The result is 1 when the box was shown
// and 0 when it was skipped, not a success value.
int checkRs232Output(InterfaceConfirmModeT mode)
{
    if (mode == kConfirmOnce && tempMarkExists(tempEntry::interfaceOutputConfirmed)) {
        return 0;
    }
    InfoRs232DlgC box;
    box.doModal();
    if (mode == kConfirmOnce) {
        setTempMark(tempEntry::interfaceOutputConfirmed);
    }
    return 1;
}
