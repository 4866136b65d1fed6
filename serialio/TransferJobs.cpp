#include "serialio/TransferJobs.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/ProgramIds.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/UIStringC.h"
#include "shell/Orv12C.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kUploadedToleranceProperty = 312;
constexpr std::uint8_t kTolerancesApplication = program_id::kNone;
constexpr char kUploadedName[] = "Uploaded";
constexpr std::int16_t kFirstSequenceText = 19380;
constexpr int kSequenceCount = 3;

std::vector<TransferJobEntryT> jobs;
bool jobsLoaded = false;
int currentNumber = 0;
char currentName[TransferJobEntryT::kNameBytes] = {};

void copyName(char* destination, std::size_t size, const char* name)
{
    std::snprintf(destination, size, "%s", name != nullptr ? name : "");
}

TransferJobEntryT* entryOf(int number)
{
    return number >= 1 && number <= static_cast<int>(jobs.size()) ? &jobs[static_cast<std::size_t>(number - 1)]
                                                                   : nullptr;
}

void ensureLoaded()
{
    if (!jobsLoaded) {
        reloadTransferJobs();
    }
}

void readCurrentJobName(char* name, std::size_t size)
{
    char text[FSItemC::kTextSize + 8] = {};
    teskGetSysAscii(systemText::currentJob, text);
    copyName(name, size, text);
}

// Clears the memory-full flag once the storage check says there is room again.
void refreshStorageFull()
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (storage != nullptr && !storage->isClosed() && storage->isMemoryFull() && !storage->checkMemoryFull()) {
        storage->setMemoryFull(false);
    }
}

std::unique_ptr<FSJobC> loadJob(const char* name)
{
    return name != nullptr && name[0] != '\0' ? FSJobC::loadByName(name) : nullptr;
}

// Deletes one kind of a job's data. When the job record went with it, it is
// stored again with the content type that is left and selected again.
bool eraseJobData(int number, int contentType, bool recreate)
{
    TransferJobEntryT entry;
    if (!getTransferJob(number, entry)) {
        return false;
    }
    std::unique_ptr<FSJobC> job = loadJob(entry.name);
    if (!job) {
        return false;
    }
    if (contentType == FSStorageManagerC::kMeasurementData) {
        job->deleteMeasurements();
    } else {
        job->deleteFixedPoints();
    }
    refreshStorageFull();
    if (recreate || !loadJob(entry.name)) {
        FSJobC again;
        again.setName(job->getName());
        again.setOperator(job->getOperator());
        again.setNote(0, job->getNote(0));
        again.setNote(1, job->getNote(1));
        again.setCreationDate(job->getCreationDate());
        const bool stored = storeJobOfContentType(again, contentType) != 0;
        reloadTransferJobs();
        selectTransferJob(findTransferJob(entry.name));
        return stored;
    }
    reloadTransferJobs();
    return FSJobC::getNumOfRecordsByName(entry.name, contentType, 0) == 0;
}

void sendInfoLine(const char* name, int number, std::int32_t fixedPoints, std::int32_t measurements)
{
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d,%d", name, number, fixedPoints, measurements);
    sendTransferLine();
}

} // namespace

bool reloadTransferJobs()
{
    jobs.clear();
    FSJobIteratorC cursor;
    cursor.setWrapAround(false);
    if (cursor.first(false)) {
        const std::int32_t count = cursor.getCount();
        for (std::int32_t i = 0; i < count; ++i) {
            if (const char* name = cursor.getJobName()) {
                TransferJobEntryT entry;
                copyName(entry.name, sizeof entry.name, name);
                jobs.push_back(entry);
            }
            cursor.next();
        }
    }
    // The closing entry: the place of a job that JOB/SET creates.
    TransferJobEntryT closing;
    closing.measurementCountKnown = 1;
    closing.fixedPointCountKnown = 1;
    jobs.push_back(closing);
    jobsLoaded = true;
    readCurrentJobName(currentName, sizeof currentName);
    currentNumber = currentName[0] != '\0' ? findTransferJob(currentName) : 0;
    return true;
}

int getTransferJobCount() { return jobsLoaded ? static_cast<int>(jobs.size()) : 0; }

bool isValidTransferJob(int number)
{
    ensureLoaded();
    return number >= 1 && number <= getTransferJobCount();
}

bool getTransferJob(int number, TransferJobEntryT& entry)
{
    ensureLoaded();
    const TransferJobEntryT* found = entryOf(number);
    entry = found != nullptr ? *found : TransferJobEntryT{};
    return found != nullptr;
}

namespace {
// A count of the entry's job, read from the job database once or when refreshed.
std::int32_t countOf(int number, bool refresh, int contentType)
{
    ensureLoaded();
    TransferJobEntryT* entry = entryOf(number);
    if (entry == nullptr) {
        return 0;
    }
    const bool measurements = contentType == FSStorageManagerC::kMeasurementData;
    std::uint8_t& known = measurements ? entry->measurementCountKnown : entry->fixedPointCountKnown;
    std::int32_t& count = measurements ? entry->measurementCount : entry->fixedPointCount;
    if (known == 0 || refresh) {
        count = entry->name[0] != '\0' ? FSJobC::getNumOfRecordsByName(entry->name, contentType, 0) : 0;
        known = 1;
    }
    return count;
}
} // namespace

std::int32_t getTransferJobMeasCount(int number, bool refresh)
{
    return countOf(number, refresh, FSStorageManagerC::kMeasurementData);
}

std::int32_t getTransferJobFixedCount(int number, bool refresh)
{
    return countOf(number, refresh, FSStorageManagerC::kFixedPoints);
}

void setCurrentJobFixedCount(std::int32_t count)
{
    if (TransferJobEntryT* entry = entryOf(currentNumber)) {
        entry->fixedPointCount = count;
        entry->fixedPointCountKnown = 1;
    }
}

int findTransferJob(const char* name)
{
    ensureLoaded();
    // No name finds nothing, not the closing entry.
    if (name == nullptr || name[0] == '\0') {
        return 0;
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (std::strcmp(jobs[i].name, name) == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool findFirstTransferJob(TransferJobEntryT& entry, int& number)
{
    ensureLoaded();
    for (int n = number < 1 ? 1 : number; n <= getTransferJobCount(); ++n) {
        if (isValidTransferJob(n)) {
            getTransferJobMeasCount(n, false);
            getTransferJobFixedCount(n, false);
            getTransferJob(n, entry);
            number = n;
            return true;
        }
    }
    return false;
}

bool getCurrentTransferJob(char* name, std::size_t size)
{
    ensureLoaded();
    readCurrentJobName(currentName, sizeof currentName);
    int number = findTransferJob(currentName);
    if (number == 0) {
        reloadTransferJobs();
        number = findTransferJob(currentName);
    }
    if (number == 0 && !jobs.empty() && jobs.front().name[0] != '\0') {
        number = 1;
        copyName(currentName, sizeof currentName, jobs.front().name);
        teskSetSysAscii(systemText::currentJob, currentName);
    }
    currentNumber = number;
    copyName(name, size, number != 0 ? currentName : "");
    return number != 0;
}

int getCurrentTransferJobNumber()
{
    char name[TransferJobEntryT::kNameBytes] = {};
    return getCurrentTransferJob(name, sizeof name) ? currentNumber : 0;
}

bool selectTransferJob(int number, bool retried)
{
    ensureLoaded();
    const TransferJobEntryT* entry = entryOf(number);
    FSRecordKeyT key;
    FSJobC job;
    if (entry != nullptr && entry->name[0] != '\0' && FSJobC::findKeyByName(entry->name, key) && job.load(key)) {
        teskSetSysAscii(systemText::currentJob, entry->name);
        copyName(currentName, sizeof currentName, entry->name);
        currentNumber = number;
        return true;
    }
    if (retried) {
        return false;
    }
    reloadTransferJobs();
    return selectTransferJob(number, true);
}

bool ensureTransferJob(const char* name, int number, const char* operatorName, const char* note0, const char* note1)
{
    if (name == nullptr || name[0] == '\0') {
        return false;
    }
    FSRecordKeyT key;
    if (FSJobC::findKeyByName(name, key)) {
        // The job of that name at that place is selected, so that the answer is its line and not another job's.
        return findTransferJob(name) == number && selectTransferJob(number);
    }
    FSJobC job;
    job.setName(name);
    job.setOperator(operatorName != nullptr ? operatorName : "");
    job.setNote(0, note0 != nullptr ? note0 : "");
    job.setNote(1, note1 != nullptr ? note1 : "");
    job.setCreationDate(getInstrumentDateTime());
    if (storeJobOfContentType(job, FSStorageManagerC::kFixedPoints) == 0) {
        return false;
    }
    reloadTransferJobs();
    return selectTransferJob(findTransferJob(name));
}

bool eraseTransferJob(int number)
{
    TransferJobEntryT entry;
    if (!getTransferJob(number, entry)) {
        return false;
    }
    std::unique_ptr<FSJobC> job = loadJob(entry.name);
    if (!job) {
        return false;
    }
    job->deleteJob();
    refreshStorageFull();
    reloadTransferJobs();
    ensureValidCurrentJob();
    FSRecordKeyT key;
    return !FSJobC::findKeyByName(entry.name, key);
}

bool eraseTransferMeasurements(int number) { return eraseJobData(number, FSStorageManagerC::kMeasurementData, false); }

bool eraseTransferFixedPoints(int number, bool recreate)
{
    return eraseJobData(number, FSStorageManagerC::kFixedPoints, recreate);
}

TransferJobListGuardC::TransferJobListGuardC() : savedInterfaceOwned_(readStatus(status::interfaceOwned, 0))
{
    reloadTransferJobs();
    teskSetStatus(status::interfaceOwned, 1);
}

TransferJobListGuardC::~TransferJobListGuardC() { teskSetStatus(status::interfaceOwned, savedInterfaceOwned_); }

void sendTransferJobInfo(int number)
{
    TransferJobEntryT entry;
    getTransferJob(number, entry);
    sendInfoLine(entry.name, number, getTransferJobFixedCount(number, true), getTransferJobMeasCount(number, true));
}

void selectJobCommand()
{
    TransferJobListGuardC guard;
    const int number = getNumberArg(1);
    selectTransferJob(number);
    if (getCurrentTransferJobNumber() == number) {
        sendTransferJobInfo(number);
    } else {
        sendTransferReply(transfer_reply::kRefused);
    }
}

void currentJobInfoCommand()
{
    TransferJobListGuardC guard;
    const int number = getCurrentTransferJobNumber();
    if (number == 0) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    sendTransferJobInfo(number);
}

void setJobCommand()
{
    TransferJobListGuardC guard;
    // JOB/SET/word/n[/a[/b[/c]]]: the job name, its entry number, then the
    // operator and the two notes.
    const TransferTokenT* numberToken = getTransferToken(3);
    const int number = numberToken != nullptr ? numberToken->number : -1;
    const char* name = getNameWordAt(2);
    if (!isValidTransferJob(number)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    if (name == nullptr || !isPlainTransferName(name)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    const char* extra[3] = {};
    for (int i = 0; i < 3; ++i) {
        const TransferTokenT* token = getTransferToken(4 + i);
        extra[i] = token != nullptr && token->tokenClass == token_class::kName ? token->text : nullptr;
    }
    FSRecordKeyT existing;
    const bool existed = FSJobC::findKeyByName(name, existing);
    if (!ensureTransferJob(name, number, extra[0], extra[1], extra[2])) {
        sendTransferReply(transfer_reply::kFailed);
        return;
    }
    // The running id goes on from a job that holds points, as at a start; a new job begins at 1.
    if (existed) {
        initPointIdFromJob();
    } else {
        teskSetSysAscii(systemText::pointId, "1");
    }
    sendTransferJobInfo(getCurrentTransferJobNumber());
}

void eraseJobCommand()
{
    TransferJobListGuardC guard;
    const int number = getNumberArg(1);
    bool erased = false;
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        erased = eraseTransferJob(number);
    }
    if (!erased) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    sendTransferJobInfo(number);
}

namespace {
void eraseJobPartCommand(bool measurements)
{
    TransferJobListGuardC guard;
    const bool numbered = getTransferDirectionFlag();
    const int number = numbered ? getNumberArg(1) : getCurrentTransferJobNumber();
    bool erased = false;
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        erased = measurements ? eraseTransferMeasurements(number) : eraseTransferFixedPoints(number, false);
    }
    if (!erased) {
        sendTransferReply(transfer_reply::kRefused);
    } else if (numbered) {
        sendTransferJobInfo(number);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
}
} // namespace

void eraseCoordinatesCommand() { eraseJobPartCommand(false); }

void eraseObservationsCommand() { eraseJobPartCommand(true); }

void eraseAllJobsCommand()
{
    TransferJobListGuardC guard;
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        FSJobC::deleteAllJobs();
        refreshStorageFull();
        ensureValidCurrentJob();
        reloadTransferJobs();
    }
    sendTransferReply(transfer_reply::kReady);
}

void eraseRoadCommand()
{
    const char* name = getNameWordAt(2);
    if (name == nullptr) {
        return;
    }
    if (!isPlainTransferName(name)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    // The database the name stands for (ALNROAD1 is ALN_ROAD1) is the one deleted, checked and answered.
    const std::string databaseName = FSR3dAlignmentC::databaseNameOf(name);
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        FSR3dAlignmentC::deleteAlignmentJob(databaseName.c_str());
        refreshStorageFull();
    }
    FSR3dAlignmentSegmentIteratorC segments;
    segments.setFlagFilter(1);
    if (!segments.firstOfJob(databaseName.c_str()) || !segments.getKey().isValid()) {
        std::snprintf(getTransferLine(), kTransferLineBytes, "%s,0", databaseName.c_str());
        sendTransferLine();
    }
}

void currentLanguageCommand()
{
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    LanguageDescC current;
    if (languages == nullptr || !languages->getTargetLanguage(current)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    std::vector<LanguageDescC> list;
    languages->getLanguageList(list, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (std::strcmp(list[i].fileName, current.fileName) == 0) {
            std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d", list[i].name, static_cast<int>(i) + 1);
            sendTransferLine();
            return;
        }
    }
    sendTransferReply(transfer_reply::kRefused);
}

void setLanguageCommand()
{
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    const int number = getNumberArg(1);
    std::vector<LanguageDescC> list;
    if (languages != nullptr) {
        languages->getLanguageList(list, false);
    }
    if (number < 1 || number > static_cast<int>(list.size())) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    LanguageDescC key;
    copyName(key.fileName, sizeof key.fileName, list[static_cast<std::size_t>(number - 1)].fileName);
    LanguageDescC found;
    if (languages->findLanguage(key, &found, false) && languages->setCurrentLanguage(found) &&
        languages->loadTargetLanguage()) {
        std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d", found.name, number);
        sendTransferLine();
    } else {
        sendTransferReply(transfer_reply::kRefused);
    }
    // Every text on the screen may have changed.
    Orv12DcC::getInstance()->setRedrawAll();
    if (Orv12C* root = Orv12C::getRoot()) {
        root->setRedraw(true);
    }
}

bool storeUploadedTolerances()
{
    char jobName[TransferJobEntryT::kNameBytes] = {};
    if (!teskHasProperty(kUploadedToleranceProperty) || !getCurrentTransferJob(jobName, sizeof jobName)) {
        return false;
    }
    FSTolTraverseC record;
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(kTolerancesApplication);
    record.setApplicationSubId(0);
    record.setJobName(jobName);
    const auto readValue = [](unsigned short id, double& value) {
        char* text = nullptr;
        double display = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        return teskGetTempPoolData(id, text, display, value, unit, flag) == 0;
    };
    double angle = 0.0;
    double distance = 0.0;
    double height = 0.0;
    double count = 0.0;
    // A value that cannot be read abandons the store.
    if (!readValue(tempEntry::remoteDataSet, angle) || !readValue(tempEntry::remoteDataSet + 1, distance) ||
        !readValue(tempEntry::remoteDataSet + 2, height) || !readValue(tempEntry::remoteDataSet + 3, count)) {
        return false;
    }
    record.setAngleTolerance(angle);
    record.setDistanceTolerance(distance);
    record.setHeightTolerance(height);
    record.setFirstCount(static_cast<int>(count));
    record.setName(kUploadedName);
    char* sequence = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    if (teskGetTempPoolData(tempEntry::remoteDataSet + 4, sequence, display, value, unit, flag) != 0 ||
        sequence == nullptr) {
        return false;
    }
    int second = 0;
    for (int i = 0; i < kSequenceCount; ++i) {
        char text[UIStringC::kCapacity + 1] = {};
        if (UIStringC(static_cast<short>(kFirstSequenceText + i)).toAscii(text, sizeof text) &&
            std::strcmp(text, sequence) == 0) {
            second = i + 1;
        }
    }
    if (second == 0) {
        return false;
    }
    record.setSecondCount(second);
    return record.store();
}
