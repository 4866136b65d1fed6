/*
 * Keeps jobs in separate SQLite files and joins them through one in-memory connection whose table
 * fs_jobs is the catalogue. open() fills the catalogue from the database folder; afterwards a job
 * is found by name and content type, or by the job id inside a record key, and attached when
 * needed. currentJob_, schemaPrefix_, the cached answers and the kept records are shared by the
 * methods, so code that renames, detaches or rolls back a job has to reset them. Deletions pass
 * through a staging folder, and reads use kept copies that a change stamp invalidates.
 */
#include "jobdb/FSStorageManagerC.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "jobdb/FSRecordKeyT.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "shell/TeskWrappers.h"

using IndexedStorage::ISSqlParamList;
using IndexedStorage::ISSqlParamT;
using IndexedStorage::ISStatementC;

FSStorageManagerC* FSStorageManagerC::s_instance = nullptr;

namespace {

constexpr int kResultOk = 0;
constexpr int kResultRow = 100;
// A key word holds the record id in its low 23 bits and the job id above them: job 3, record 5
// gives 3 * 8388608 + 5 = 25165829. As key words must not be negative, 8 bits are left for the job
// id.
constexpr std::int32_t kRecordIdMask = 0x7FFFFF;
constexpr int kJobIdShift = 23;

constexpr std::uint64_t kLargeStorageLimit = 73400320; // with instrument property 4
constexpr std::uint64_t kSmallStorageLimit = 2097152;
constexpr std::uint64_t kReservedDiskBytes = 512000;   // kept free on the disk in any case
constexpr int kLargeStorageProperty = 4;

constexpr float kFullRatio = 0.9999f;
constexpr float kStillFullRatio = 0.9994f; // lower while full, so that the state does not flicker

const wchar_t kJobFileWidePattern[] = L"\\job-*-??.db";
// The folder of a deletion under way, below the job files' folder, and its commit mark.
const wchar_t kDeletionFolder[] = L"Deleting";
const wchar_t kDeletionMark[] = L"commit";
const wchar_t kJournalSuffix[] = L"-journal";

const char kAnalyzeCategory[] = "FLD_IS";

// Serves the counts and pages of cursors that filter on the record flag, which
// would otherwise read every row of the job to learn its flag.
const char kFlagIndex[] = "index_fs_flag ON fs_main ( fs_itemtype ASC, fs_flag1 ASC );";

// Job 7 becomes _job07 and job 123 becomes _job123. These names go into SQL text unquoted, so they
// must remain plain identifiers; the leading underscore also lets needsAnalyze() tell them from
// main.
std::string databaseNameOf(int jobId)
{
    char name[24];
    std::snprintf(name, sizeof name, "_job%02d", jobId);
    return name;
}

// Null does not fit, so callers that allow a missing text id test for null themselves.
bool fitsText(const char* text)
{
    return text != nullptr && std::strlen(text) <= static_cast<std::size_t>(FSStorageManagerC::kTextLength);
}

// Null becomes an empty string. The cast to unsigned char is needed because toupper() is undefined
// for negative values, which characters above 127 can have where char is signed.
std::string upperCased(const char* text)
{
    std::string result = text != nullptr ? text : "";
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::unique_ptr<char[]> newText(const std::string& text)
{
    auto result = std::make_unique<char[]>(FSStorageManagerC::kTextLength + 1);
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(FSStorageManagerC::kTextLength));
    std::memcpy(result.get(), text.data(), length);
    result[length] = '\0';
    return result;
}

std::wstring wideOf(const std::string& narrow)
{
    return platform::ansiToWide(narrow);
}

std::string narrowOf(const std::wstring& wide)
{
    return platform::wideToAnsi(wide);
}

// Leading decimal integer of a stored text, 0 when there is none.
long long leadingInteger(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

bool isJobFileEntry(const platform::FindEntry& entry)
{
    return !entry.name.empty() && entry.name[0] != L'.' && (entry.attributes & platform::kAttributeDirectory) == 0;
}

} // namespace

// --- Instance and life cycle ---------------------------------------------------

FSStorageManagerC::FSStorageManagerC()
{
    clearCaches();
    // Set before checkMemoryFull(), which reads it to choose between the two full thresholds.
    memoryFull_ = false;
    if (open()) {
        closed_ = false;
        memoryFull_ = checkMemoryFull();
    } else {
        closed_ = true;
    }
}

FSStorageManagerC::~FSStorageManagerC()
{
    helper_.close();
}

FSStorageManagerC* FSStorageManagerC::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new FSStorageManagerC();
    }
    return s_instance;
}

void FSStorageManagerC::create()
{
    getInstance();
}

void FSStorageManagerC::destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

// -1 marks an empty entry, as a valid key word or job id is not negative. Unlike resetCache() this
// also forgets hasJobs_, so that the next hasJobs() counts again.
void FSStorageManagerC::clearCaches()
{
    cachedTypeKeyWord_ = -1;
    cachedItemType_ = -1;
    cachedJobId_ = -1;
    cachedJobName_.clear();
    hasJobs_ = false;
}

void FSStorageManagerC::resetCache()
{
    cachedTypeKeyWord_ = -1;
    cachedItemType_ = -1;
    cachedJobId_ = -1;
    cachedJobName_.clear();
}

// Starts from nothing: the state of the previous open is reset, an empty in-memory database
// becomes main, and the catalogue is filled from the files found. finishDeletion() has to run
// before scanJobFiles(), because it can move job files back into the folder that is scanned. False
// means that there is no usable catalogue.
bool FSStorageManagerC::open()
{
    currentJob_ = CurrentJob{};
    schemaPrefix_ = "main.";
    lastJobId_ = 0;
    attachedCount_ = 0;
    attachLimit_ = kDefaultAttachLimit;
    errorFlag_ = false;
    pendingCreations_.clear();
    recordIdBounds_.clear();
    // Keys, job ids and cached answers of the previous open name other jobs now.
    clearCaches();

    // Every open rebuilds the catalogue, so a connection still open goes first.
    helper_.close();
    if (!helper_.open(":memory:")) {
        return false;
    }

    helper_.execute("PRAGMA main.cache_size=300");
    helper_.execute("PRAGMA synchronous=1");
    // The statistics refresh runs on the user-interface thread: bounded to a
    // sample of each index it reads a fraction of a large job instead of every
    // row of both indexes.
    helper_.execute("PRAGMA analysis_limit=" + std::to_string(kAnalysisRowLimit));
    const auto tempFolder = platform::FileSystem::toHostPath(teskGetRamDiskPath());
    if (tempFolder) {
        // %q doubles single quotes, so a quote in the folder name cannot end the SQL string. The
        // text comes from SQLite's allocator and has to go back through sqlite3_free().
        char* pragma = sqlite3_mprintf("PRAGMA temp_store_directory='%q/'", tempFolder->string().c_str());
        if (pragma != nullptr) {
            helper_.execute(pragma);
            sqlite3_free(pragma);
        }
    }

    // fs_jobs has one row per registered job file: fs_dbname is the name it is attached under,
    // fs_attached tells whether it is attached now, and fs_lastused is the time
    // detachLeastRecentlyUsed() sorts by.
    const bool created =
        helper_.execute("CREATE TABLE main.fs_jobs ( 'fs_jobid' INTEGER PRIMARY KEY NOT NULL, 'fs_jobname' TEXT, "
                        "'fs_contenttype' INTEGER, 'fs_dbname' TEXT, 'fs_filename' TEXT, "
                        "'fs_lastused' REAL DEFAULT (julianday('now')), 'fs_attached' INTEGER );") == kResultOk &&
        helper_.execute("CREATE INDEX main.index_fs_jobs ON fs_jobs ( fs_jobname ASC );") == kResultOk;
    if (!created) {
        helper_.close();
        return false;
    }
    // A deletion cut off by a power loss is finished, or undone, before the files are counted.
    finishDeletion();
    scanJobFiles();
    return true;
}

bool FSStorageManagerC::close()
{
    helper_.close();
    currentJob_ = CurrentJob{};
    schemaPrefix_ = "main.";
    attachedCount_ = 0;
    pendingCreations_.clear();
    recordIdBounds_.clear();
    clearCaches();
    return true;
}

// Registers the job files in name order with ids from 1 on. The job name and content type come
// from the fs_info table inside the file, not from the file name. When there are more files than
// may be attached at once, earlier ones are detached again but stay in the catalogue.
void FSStorageManagerC::scanJobFiles()
{
    const wchar_t* folder = teskGetDatabasePath();
    if (folder == nullptr) {
        return;
    }
    std::vector<platform::FindEntry> entries =
        platform::FileSystem::find(std::wstring(folder) + kJobFileWidePattern);
    // Job ids follow the names, not whatever order a folder listing has.
    std::sort(entries.begin(), entries.end(),
              [](const platform::FindEntry& a, const platform::FindEntry& b) { return a.name < b.name; });
    for (const platform::FindEntry& entry : entries) {
        if (!isJobFileEntry(entry)) {
            continue;
        }
        if (lastJobId_ >= kMaxJobId) {
            // A further job id would not fit the record key.
            errorFlag_ = true;
            break;
        }
        // The id is used up even when the file is not accepted, so ids can have gaps but are not
        // handed out twice within one open.
        ++lastJobId_;
        const std::string filePath = narrowOf(platform::joinPath(folder, entry.name));
        // The empty name and the type 0 tell checkDatabase() to accept what the file says about
        // itself.
        if (!attachDatabase(filePath, databaseNameOf(lastJobId_), true, std::string(), 0, lastJobId_) &&
            !removeIfTableless(filePath)) {
            errorFlag_ = true;
        }
    }
}

// A file whose making was cut off (the power lost as a job was created) holds
// no table at all, and so nothing of the surveyor's: it goes, with a journal
// it may have left, since every reader expects a job file's tables. A file
// with any table, or one the engine cannot read, stays as it is.
bool FSStorageManagerC::removeIfTableless(const std::string& filePath)
{
    const std::wstring path = wideOf(filePath);
    const auto hostPath = platform::FileSystem::toHostPath(path);
    if (!hostPath) {
        return false;
    }
    std::int64_t tables = -1;
    IndexedStorage::ISSqlHelperC file;
    if (!file.open(hostPath->string())) {
        return false;
    }
    {
        ISStatementC statement;
        if (file.query("SELECT COUNT(*) FROM main.sqlite_master;", {}, statement) == kResultRow) {
            tables = statement.getInt64(0);
        }
    }
    file.close();
    if (tables != 0) {
        return false;
    }
    teskDeleteFile((path + L"-journal").c_str(), false);
    return teskDeleteFile(path.c_str(), false) == 0;
}

// --- Attaching, checking, detaching ----------------------------------------------

bool FSStorageManagerC::detachDatabase(const std::string& databaseName)
{
    // The count goes down only after the engine has let go. SQLite refuses to detach a database
    // that the open transaction is using, and then nothing is changed here.
    if (helper_.execute("DETACH ?", {ISSqlParamT::text(databaseName)}) != kResultOk || attachedCount_ <= 0) {
        return false;
    }
    --attachedCount_;
    if (currentJob_.databaseName == databaseName) {
        // The current job must not answer for a database that is gone.
        currentJob_ = CurrentJob{};
    }
    if (schemaPrefix_ == databaseName + ".") {
        schemaPrefix_ = "main.";
    }
    return true;
}

// Frees one attach slot by trying the candidates from the oldest fs_lastused on. That time is
// written when a job is registered, attached or detached; the job id breaks ties, for example
// between files registered at the same moment.
bool FSStorageManagerC::detachLeastRecentlyUsed()
{
    std::vector<std::string> candidates;
    ISStatementC statement;
    int result = helper_.query(
        "SELECT fs_dbname FROM main.fs_jobs WHERE fs_attached=1 ORDER BY fs_lastused ASC, fs_jobid ASC", {},
        statement);
    while (result == kResultRow) {
        const char* name = statement.getText(0);
        candidates.emplace_back(name != nullptr ? name : "");
        result = statement.step();
    }
    // The list is read to its end and the statement released before the first DETACH, because the
    // loop also updates the table being read.
    statement.release();
    // Inside a caller's transaction a database it has used cannot be
    // detached; the next least recently used one can.
    for (const std::string& name : candidates) {
        if (detachDatabase(name)) {
            helper_.execute("UPDATE main.fs_jobs SET fs_attached=?, fs_lastused=julianday('now') WHERE fs_dbname=?",
                            {ISSqlParamT::integer(0), ISSqlParamT::text(name)});
            return true;
        }
    }
    return false;
}

// Attaches one file and checks its identity. registerJob adds a catalogue row with the name and
// type the check found; without it the existing row is marked as attached. A given jobName or
// contentType must match the file, while an empty name or 0 accepts the stored one. On success
// schemaPrefix_ is left pointing at this database.
bool FSStorageManagerC::attachDatabase(const std::string& filePath, const std::string& databaseName, bool registerJob,
                                       const std::string& jobName, int contentType, int jobId)
{
    if (attachedCount_ >= attachLimit_) {
        detachLeastRecentlyUsed();
    }
    if (attachedCount_ >= attachLimit_) {
        return false;
    }
    const auto hostPath = platform::FileSystem::toHostPath(wideOf(filePath));
    if (!hostPath) {
        return false;
    }
    // The engine attaches inside a transaction, so a caller's transaction is
    // never committed early for an attach.
    if (helper_.execute("ATTACH ? AS ?", {ISSqlParamT::text(hostPath->string()), ISSqlParamT::text(databaseName)}) !=
        kResultOk) {
        return false;
    }
    ++attachedCount_;

    // checkDatabase() reads through schemaPrefix_, so the prefix has to be set first. A file that
    // fails the check is detached again and sets errorFlag_.
    schemaPrefix_ = databaseName + ".";
    std::string name = jobName;
    int type = contentType;
    if (!checkDatabase(name, type)) {
        schemaPrefix_ = "main.";
        detachDatabase(databaseName);
        errorFlag_ = true;
        return false;
    }

    addFlagIndex(databaseName);

    if (registerJob) {
        return helper_.execute("INSERT INTO main.fs_jobs ( fs_jobid, fs_jobname, fs_contenttype, fs_dbname, "
                               "fs_filename, fs_attached ) VALUES( ?, ?, ?, ?, ?, 1 );",
                               {ISSqlParamT::integer(jobId), ISSqlParamT::text(name), ISSqlParamT::integer(type),
                                ISSqlParamT::text(databaseName), ISSqlParamT::text(filePath)}) == kResultOk;
    }
    return helper_.execute("UPDATE main.fs_jobs SET fs_attached=?, fs_lastused=julianday('now') WHERE fs_dbname=?",
                           {ISSqlParamT::integer(1), ISSqlParamT::text(databaseName)}) == kResultOk;
}

void FSStorageManagerC::addFlagIndex(const std::string& databaseName)
{
    // A file written before the flag index gets it once. A file without the
    // usual indexes is someone else's arrangement and is used as it is.
    const auto hasIndex = [&](const char* name) {
        ISStatementC statement;
        return helper_.query("SELECT name FROM " + databaseName +
                                 ".sqlite_master WHERE type='index' AND name=? AND tbl_name='fs_main';",
                             {ISSqlParamT::text(name)}, statement) == kResultRow;
    };
    if (hasIndex("index_fs_item") && hasIndex("index_fs_textid") && !hasIndex("index_fs_flag")) {
        helper_.execute("CREATE INDEX IF NOT EXISTS " + databaseName + "." + kFlagIndex);
    }
}

// Reads from the database that schemaPrefix_ names. False means that the key is missing or the
// value is longer than kTextLength; in the second case value has been set all the same.
bool FSStorageManagerC::readInfo(const std::string& key, std::string& value)
{
    ISStatementC statement;
    if (helper_.query("SELECT fs_value FROM " + schemaPrefix_ + "fs_info WHERE fs_key = ?;",
                      {ISSqlParamT::text(key)}, statement) != kResultRow) {
        return false;
    }
    const char* text = statement.getText(0);
    value = text != nullptr ? text : "";
    return value.size() <= static_cast<std::size_t>(kTextLength);
}

// The check only reads: a file the manager did not make is never changed by
// it, whatever it lacks. The files it makes carry their whole schema and
// identity from the start.
bool FSStorageManagerC::checkDatabase(std::string& jobName, int& contentType)
{
    helper_.execute("PRAGMA " + schemaPrefix_ + "cache_size=170");
    helper_.execute("PRAGMA " + schemaPrefix_ + "synchronous=1");

    const auto tableExists = [this](const char* table) {
        ISStatementC statement;
        return helper_.query("SELECT name FROM " + schemaPrefix_ + "sqlite_master WHERE type='table' AND name=?;",
                             {ISSqlParamT::text(table)}, statement) == kResultRow;
    };
    if (!tableExists("fs_info") || !tableExists("fs_main") || !tableExists("fs_count")) {
        return false;
    }

    std::string version;
    if (!readInfo("fsversion", version) || leadingInteger(version) != kSchemaVersion) {
        return false;
    }

    std::string storedName;
    if (!readInfo("fsjobname", storedName) || storedName.empty()) {
        return false;
    }
    if (!jobName.empty() && storedName != jobName) {
        return false;
    }
    jobName = storedName;

    std::string storedType;
    if (!readInfo("fscontenttype", storedType)) {
        return false;
    }
    const long long type = leadingInteger(storedType);
    // 0 is what leadingInteger() gives for a text without a number, so it is refused as a stored
    // type; in contentType it means that the caller accepts whichever type is stored.
    if (type == 0 || (contentType != 0 && type != contentType)) {
        return false;
    }
    contentType = static_cast<int>(type);
    return true;
}

// --- Creating and deleting job databases ----------------------------------------

std::string FSStorageManagerC::jobFileName(const char* jobName, int contentType)
{
    // Turns a job name into a lower-case file name: 'Site A/1' with content type 2 gives 'job-site
    // a_1-02.db'. Different job names can meet in one file name, such as 'A' and 'a';
    // createJobDatabase() refuses the second, and emptyJobForReplacement() requires the match.
    std::string filtered = jobName != nullptr ? jobName : "";
    for (char& c : filtered) {
        const unsigned char lower = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        const bool allowed = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') ||
                             std::strchr("$%_@&.!+- ", lower) != nullptr;
        c = allowed && lower != '\0' ? static_cast<char>(lower) : '_';
    }
    char number[16];
    std::snprintf(number, sizeof number, "%02d", contentType);
    return "job-" + filtered + "-" + number + ".db";
}

// Makes the file through a connection of its own, with schema, counters and identity in one
// transaction, so that it holds either the whole layout or no tables. On failure the file itself
// may remain, and the caller deletes it.
bool FSStorageManagerC::createFile(const std::string& filePath, const std::string& jobName, int contentType)
{
    const auto hostPath = platform::FileSystem::toHostPath(wideOf(filePath));
    if (!hostPath) {
        return false;
    }
    IndexedStorage::ISSqlHelperC file;
    if (!file.open(hostPath->string())) {
        return false;
    }
    // Automatic vacuum must be chosen before the first table exists.
    bool ok = file.execute("PRAGMA auto_vacuum=1") == kResultOk && file.execute("BEGIN;") == kResultOk;
    const std::string prefix = "main.";
    ok = ok &&
         file.execute("CREATE TABLE " + prefix +
                      "fs_main ( 'fs_recid' INTEGER PRIMARY KEY NOT NULL, 'fs_itemtype' INTEGER, 'fs_textid' TEXT, "
                      "'fs_flag1' INTEGER, 'fs_object' BLOB );") == kResultOk &&
         file.execute("CREATE TABLE " + prefix +
                      "fs_count ( 'fs_itemtype' INTEGER PRIMARY KEY NOT NULL, 'fs_cnt' INTEGER );") == kResultOk;
    // The triggers below only update counters, so an item type without a row here would not be
    // counted at all.
    for (int itemType = 0; ok && itemType <= kMaxItemType; ++itemType) {
        ok = file.execute("INSERT INTO " + prefix + "fs_count ( fs_itemtype, fs_cnt ) VALUES ( ?, 0 );",
                          {ISSqlParamT::integer(itemType)}) == kResultOk;
    }
    ok = ok &&
         file.execute("CREATE TRIGGER fs_cnt01 AFTER INSERT ON fs_main BEGIN "
                      "  UPDATE fs_count SET fs_cnt=fs_cnt+1 WHERE fs_itemtype=new.fs_itemtype; "
                      "END;") == kResultOk &&
         file.execute("CREATE TRIGGER fs_cnt02 AFTER DELETE ON fs_main BEGIN "
                      "  UPDATE fs_count SET fs_cnt=fs_cnt-1 WHERE fs_itemtype=old.fs_itemtype; "
                      "END;") == kResultOk &&
         file.execute("CREATE TABLE " + prefix + "fs_info ( 'fs_key' TEXT, 'fs_value' TEXT );") == kResultOk &&
         file.execute("CREATE INDEX " + prefix + "index_fs_textid ON fs_main ( fs_itemtype ASC, fs_textid ASC );") ==
             kResultOk &&
         file.execute("CREATE INDEX " + prefix + "index_fs_item ON fs_main ( fs_itemtype ASC, fs_recid ASC );") ==
             kResultOk &&
         file.execute("CREATE INDEX " + prefix + kFlagIndex) == kResultOk;
    // checkDatabase() tests the version, name and type when the file is attached; fslastanalyze
    // starts at 0 records for analyzeDue().
    const std::pair<const char*, std::string> identity[] = {
        {"fsversion", std::to_string(kSchemaVersion)},
        {"fslastanalyze", "0"},
        {"fsjobname", jobName},
        {"fscontenttype", std::to_string(contentType)},
    };
    for (const auto& [key, value] : identity) {
        ok = ok && file.execute("INSERT INTO " + prefix + "fs_info ( fs_key, fs_value ) VALUES( ?, ? );",
                                {ISSqlParamT::text(key), ISSqlParamT::text(value)}) == kResultOk;
    }
    ok = ok && file.execute("COMMIT;") == kResultOk;
    if (!ok && file.isInTransaction()) {
        file.execute("ROLLBACK;");
    }
    file.close();
    return ok;
}

// Creates the file, attaches it and enters it in the catalogue. A failure after the file is made
// deletes it again. contentType must be 1 to 99, so that it takes the two digits the job file
// pattern looks for.
bool FSStorageManagerC::createJobDatabase(const char* jobName, int contentType)
{
    if (closed_ || !helper_.isOpen() || !fitsText(jobName) || jobName[0] == '\0' || contentType < 1 ||
        contentType > 99) {
        return false;
    }
    if (lastJobId_ >= kMaxJobId) {
        return false; // the job id would not fit the record key
    }
    // The id is spent even if a later step fails; ids start again at the next open().
    const int jobId = ++lastJobId_;
    const wchar_t* folder = teskGetDatabasePath();
    if (folder == nullptr) {
        return false;
    }
    const std::string fileName = jobFileName(jobName, contentType);
    // This has to come before createFile(): the failure paths below delete the file of this name,
    // and an existing job must not be lost that way.
    if (teskFileExist(folder, wideOf(fileName).c_str()) == 0) {
        return false;
    }
    const std::string filePath = narrowOf(platform::joinPath(folder, wideOf(fileName)));
    if (!createFile(filePath, jobName, contentType)) {
        teskDeleteFile(wideOf(filePath).c_str(), false);
        return false;
    }
    const std::string databaseName = databaseNameOf(jobId);
    if (!attachDatabase(filePath, databaseName, true, jobName, contentType, jobId)) {
        // attachDatabase() detaches by itself when the check fails, but not when the catalogue row
        // could not be written. The engine's own list tells which case this is, and the file must
        // be detached before it is deleted.
        if (attachedCount_ > 0) {
            ISStatementC statement;
            if (helper_.query("SELECT name FROM pragma_database_list WHERE name=?", {ISSqlParamT::text(databaseName)},
                              statement) == kResultRow) {
                statement.release();
                detachDatabase(databaseName);
            }
        }
        teskDeleteFile(wideOf(filePath).c_str(), false);
        return false;
    }
    // If the caller's transaction is rolled back, the catalogue row disappears but the file does
    // not; resyncAfterRollback() uses this list to delete it.
    if (helper_.isInTransaction()) {
        pendingCreations_.push_back(PendingCreation{databaseName, filePath});
    }
    return true;
}

// A job's files go as one unit. They are detached and moved into the folder of the deletion,
// where no open looks for jobs; once all are there the folder's commit mark is written, and
// only then are they removed. A power loss before the mark leaves them to be moved back at
// the next open, one after it leaves them to be removed: the job is there whole or not at all.
bool FSStorageManagerC::deleteJobs(const char* jobName, int contentType)
{
    return deleteJobs(jobName, std::vector<int>{contentType});
}

// A null jobName takes every job of the given content types. An error before the commit mark is
// written leaves the jobs in the catalogue and gives false. After the mark the result is true even
// if removing the files has to be finished later. Finding no matching job gives false as well.
bool FSStorageManagerC::deleteJobs(const char* jobName, const std::vector<int>& contentTypes)
{
    // Leftovers must be cleared first: a new commit mark in the folder would also apply to files
    // of an earlier deletion that was not committed.
    if (closed_ || !finishDeletion()) {
        return false;
    }
    struct Doomed {
        std::string databaseName;
        std::wstring path;
        bool attached;
    };
    std::vector<Doomed> doomed;
    for (const int contentType : contentTypes) {
        ISStatementC statement;
        int result = jobName != nullptr
                         ? helper_.query("SELECT fs_dbname, fs_filename, fs_attached FROM main.fs_jobs WHERE "
                                         "fs_jobname=? AND fs_contenttype=?;",
                                         {ISSqlParamT::text(jobName), ISSqlParamT::integer(contentType)}, statement)
                         : helper_.query("SELECT fs_dbname, fs_filename, fs_attached FROM main.fs_jobs WHERE "
                                         "fs_contenttype=?;",
                                         {ISSqlParamT::integer(contentType)}, statement);
        while (result == kResultRow) {
            const char* name = statement.getText(0);
            const char* path = statement.getText(1);
            doomed.push_back(
                Doomed{name != nullptr ? name : "", wideOf(path != nullptr ? path : ""), statement.getInt64(2) > 0});
            result = statement.step();
        }
    }
    if (doomed.empty()) {
        return false;
    }
    const std::wstring folder = deletionFolder();
    // The engine lets go of every file first; one it still holds inside a transaction keeps them all.
    for (Doomed& file : doomed) {
        // A job detached here before a later one fails is not lost: its row says fs_attached=0, so
        // the next findJob() or selectJob() that looks it up attaches it again.
        if (file.attached) {
            if (!detachDatabase(file.databaseName)) {
                return false;
            }
            file.attached = false;
            helper_.execute("UPDATE main.fs_jobs SET fs_attached=0 WHERE fs_dbname=?",
                            {ISSqlParamT::text(file.databaseName)});
        }
    }
    if (teskMakeDir(folder.c_str()) != 0) {
        return false;
    }
    std::vector<std::wstring> moved;
    bool staged = true;
    for (const Doomed& file : doomed) {
        const std::wstring name = fileNameOf(file.path);
        for (const std::wstring& part : {name, name + kJournalSuffix}) {
            const std::wstring from = platform::joinPath(databaseFolder(), part);
            if (part != name && !platform::FileSystem::exists(from)) {
                continue;
            }
            if (teskRenameFile(from.c_str(), platform::joinPath(folder, part).c_str(), false) != 0) {
                staged = false;
                break;
            }
            moved.push_back(part);
        }
        if (!staged) {
            break;
        }
    }
    if (!staged || !platform::FileSystem::writeFile(platform::joinPath(folder, kDeletionMark), std::string())) {
        // Nothing is lost: what was moved goes back, and the catalogue still lists it.
        for (const std::wstring& part : moved) {
            teskRenameFile(platform::joinPath(folder, part).c_str(), platform::joinPath(databaseFolder(), part).c_str(),
                           false);
        }
        finishDeletion();
        return false;
    }
    for (const Doomed& file : doomed) {
        recordIdBounds_.erase(file.databaseName);
        helper_.execute("DELETE FROM main.fs_jobs WHERE fs_dbname=?;", {ISSqlParamT::text(file.databaseName)});
        if (currentJob_.databaseName == file.databaseName) {
            currentJob_ = CurrentJob{};
            schemaPrefix_ = "main.";
        }
    }
    resetCache();
    // A removal that fails here is finished by the next deletion or open.
    finishDeletion();
    hasJobs(true);
    return true;
}

std::wstring FSStorageManagerC::databaseFolder()
{
    const wchar_t* folder = teskGetDatabasePath();
    return folder != nullptr ? std::wstring(folder) : std::wstring();
}

std::wstring FSStorageManagerC::deletionFolder() { return platform::joinPath(databaseFolder(), kDeletionFolder); }

std::wstring FSStorageManagerC::fileNameOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Brings the staging folder to a definite end. With the commit mark the files in it are deleted;
// without it the job files go back to the database folder. No folder means that nothing is pending
// and gives true. After a partial failure another call goes on with what is left.
bool FSStorageManagerC::finishDeletion()
{
    const std::wstring folder = deletionFolder();
    if (!platform::FileSystem::isDirectory(folder)) {
        return true;
    }
    const std::wstring mark = platform::joinPath(folder, kDeletionMark);
    const bool committed = platform::FileSystem::exists(mark);
    // One failure is remembered but does not stop the loop. In the delete branch the call stands
    // before '&& finished', so it is made even after an earlier failure.
    bool finished = true;
    for (const platform::FindEntry& entry : platform::FileSystem::find(platform::joinPath(folder, L"*"))) {
        if (!isJobFileEntry(entry) || entry.name == kDeletionMark) {
            continue;
        }
        const std::wstring path = platform::joinPath(folder, entry.name);
        // A journal's name starts with that of its job file, so this test sends both back
        // together.
        const bool jobFile = entry.name.compare(0, 4, L"job-") == 0;
        if (committed || !jobFile) {
            // Gone with the deletion, or a half-written commit mark.
            finished = teskDeleteFile(path.c_str(), false) == 0 && finished;
        } else if (teskRenameFile(path.c_str(), platform::joinPath(databaseFolder(), entry.name).c_str(), false) != 0) {
            // A file of that name took the place meanwhile: both stay, and the deletion is not finished.
            finished = false;
        }
    }
    if (!finished) {
        return false;
    }
    // The mark goes last: until then the files still in the folder are known to go.
    if (committed && teskDeleteFile(mark.c_str(), false) != 0) {
        return false;
    }
    return platform::FileSystem::removeDirectory(folder);
}

// Empties a job but keeps its file, for a new job whose name leads to the same file name. It
// demands an open transaction, so that the deleted rows and the name changes in the file and the
// catalogue are kept or rolled back together.
bool FSStorageManagerC::emptyJobForReplacement(const char* jobName, int contentType, const char* newJobName)
{
    if (closed_ || !helper_.isInTransaction() || !fitsText(newJobName) || newJobName[0] == '\0' ||
        jobFileName(jobName, contentType) != jobFileName(newJobName, contentType)) {
        return false;
    }
    std::string databaseName;
    if (!findJob(jobName, contentType, &databaseName)) {
        return false;
    }
    const bool ok =
        helper_.execute("DELETE FROM " + databaseName + ".fs_main;") == kResultOk &&
        helper_.execute("UPDATE " + databaseName + ".fs_info SET fs_value=? WHERE fs_key='fsjobname';",
                        {ISSqlParamT::text(newJobName)}) == kResultOk &&
        helper_.execute("UPDATE main.fs_jobs SET fs_jobname=? WHERE fs_dbname=?;",
                        {ISSqlParamT::text(newJobName), ISSqlParamT::text(databaseName)}) == kResultOk;
    // The current job and the cached names may still answer with the old name.
    currentJob_ = CurrentJob{};
    schemaPrefix_ = "main.";
    resetCache();
    return ok;
}

// --- Finding jobs ----------------------------------------------------------------

bool FSStorageManagerC::findJob(const char* jobName, int contentType, std::string* databaseName, int* jobId)
{
    if (jobName == nullptr || !helper_.isOpen()) {
        return false;
    }
    // Repeated calls for the same job are answered without a query. jobId 0 marks an empty
    // currentJob_, as ids start at 1.
    if (currentJob_.jobId != 0 && currentJob_.contentType == contentType && currentJob_.jobName == jobName) {
        if (databaseName != nullptr) {
            *databaseName = currentJob_.databaseName;
        }
        if (jobId != nullptr) {
            *jobId = currentJob_.jobId;
        }
        return true;
    }
    ISStatementC statement;
    if (helper_.query("SELECT fs_jobid, fs_dbname, fs_attached, fs_filename FROM main.fs_jobs WHERE fs_jobname=? AND "
                      "fs_contenttype=?;",
                      {ISSqlParamT::text(jobName), ISSqlParamT::integer(contentType)}, statement) != kResultRow) {
        return false;
    }
    CurrentJob found;
    found.jobId = statement.getInt(0);
    found.jobName = jobName;
    found.contentType = contentType;
    const char* name = statement.getText(1);
    found.databaseName = name != nullptr ? name : "";
    const std::int64_t attached = statement.getInt64(2);
    const char* path = statement.getText(3);
    const std::string filePath = path != nullptr ? path : "";
    // The texts were copied above because they belong to the statement. It is released before
    // attaching, which runs further statements on the same connection and may detach another job.
    statement.release();

    if (attached <= 0) {
        attachDatabase(filePath, found.databaseName, false, std::string(), 0, found.jobId);
    }
    currentJob_ = found;
    if (databaseName != nullptr) {
        *databaseName = found.databaseName;
    }
    if (jobId != nullptr) {
        *jobId = found.jobId;
    }
    return true;
}

// Does the same search as findJob(), but by the job id taken from a record key. On success the job
// is in currentJob_, from which the record methods then take the database name.
bool FSStorageManagerC::selectJob(int jobId, std::string* databaseName)
{
    if (!helper_.isOpen() || jobId <= 0) {
        return false;
    }
    if (jobId == currentJob_.jobId) {
        if (databaseName != nullptr) {
            *databaseName = currentJob_.databaseName;
        }
        return true;
    }
    ISStatementC statement;
    if (helper_.query("SELECT fs_jobname, fs_contenttype, fs_dbname, fs_attached, fs_filename FROM main.fs_jobs "
                      "WHERE fs_jobid=?",
                      {ISSqlParamT::integer(jobId)}, statement) != kResultRow) {
        return false;
    }
    CurrentJob found;
    found.jobId = jobId;
    const char* name = statement.getText(0);
    found.jobName = name != nullptr ? name : "";
    found.contentType = statement.getInt(1);
    const char* database = statement.getText(2);
    found.databaseName = database != nullptr ? database : "";
    const std::int64_t attached = statement.getInt64(3);
    const char* path = statement.getText(4);
    const std::string filePath = path != nullptr ? path : "";
    statement.release();

    if (attached <= 0) {
        attachDatabase(filePath, found.databaseName, false, std::string(), 0, jobId);
    }
    currentJob_ = found;
    if (databaseName != nullptr) {
        *databaseName = found.databaseName;
    }
    return true;
}

bool FSStorageManagerC::selectJobById(int jobId)
{
    return selectJob(jobId, nullptr);
}

// The second findJob() decides the result, so what createJobDatabase() returns is not needed. A
// job created here inside a transaction is undone by a rollback.
bool FSStorageManagerC::ensureJob(const char* jobName, int contentType, std::string& databaseName, int& jobId)
{
    if (findJob(jobName, contentType, &databaseName, &jobId)) {
        return true;
    }
    createJobDatabase(jobName, contentType);
    return findJob(jobName, contentType, &databaseName, &jobId);
}

// --- Records ---------------------------------------------------------------------

bool FSStorageManagerC::transaction(StorageTransactionT kind)
{
    // Keeps pendingCreations_ in line with the transaction: the list is emptied when one begins or
    // commits, and worked off after a rollback. A failed commit keeps the list, so that a
    // following rollback can still remove the files.
    if (closed_ || !helper_.isOpen()) {
        return false;
    }
    switch (kind) {
    case StorageTransactionT::kBegin:
        if (helper_.execute("BEGIN") != kResultOk) {
            return false; // a transaction already open keeps what it created
        }
        pendingCreations_.clear();
        return true;
    case StorageTransactionT::kCommit:
        if (helper_.execute("COMMIT") != kResultOk) {
            return false;
        }
        pendingCreations_.clear();
        return true;
    case StorageTransactionT::kRollback: {
        const bool ok = helper_.execute("ROLLBACK") == kResultOk;
        // Runs even if ROLLBACK failed, since SQLite may already have rolled back by itself after
        // an error; resyncAfterRollback() checks whether a transaction is still open.
        resyncAfterRollback();
        return ok;
    }
    default:
        return false;
    }
}

// A rollback also undoes catalogue rows written inside the transaction: the
// files created in it are removed again (they hold nothing that was kept) and
// the attached flags are taken from what the engine really has attached.
void FSStorageManagerC::resyncAfterRollback()
{
    if (helper_.isInTransaction()) {
        return;
    }
    for (const PendingCreation& creation : pendingCreations_) {
        // Detaching comes before deleting the file, which the engine would otherwise still hold
        // open.
        if (helper_.execute("DETACH ?", {ISSqlParamT::text(creation.databaseName)}) == kResultOk &&
            attachedCount_ > 0) {
            --attachedCount_;
        }
        helper_.execute("DELETE FROM main.fs_jobs WHERE fs_dbname=?;", {ISSqlParamT::text(creation.databaseName)});
        teskDeleteFile(wideOf(creation.filePath).c_str(), false);
    }
    pendingCreations_.clear();
    helper_.execute("UPDATE main.fs_jobs SET fs_attached = "
                    "(fs_dbname IN (SELECT name FROM pragma_database_list))");
    std::int64_t attached = 0;
    if (queryInt("SELECT COUNT(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')", {}, attached)) {
        attachedCount_ = static_cast<int>(attached);
    }
    currentJob_ = CurrentJob{};
    schemaPrefix_ = "main.";
    recordIdBounds_.clear();
    clearCaches();
}

// Returns the first column of the first row. A query without rows gives false and leaves value
// untouched, whereas an aggregate such as SUM() gives a row even when it has nothing to add up.
bool FSStorageManagerC::queryInt(const std::string& sql, const ISSqlParamList& parameters, std::int64_t& value)
{
    ISStatementC statement;
    if (helper_.query(sql, parameters, statement) != kResultRow) {
        return false;
    }
    value = statement.getInt64(0);
    return true;
}

// Adds a record to the job, which is created if it does not exist, and fills key with the job id
// and the new record id. The record flag starts at 0 and the text id is stored in upper case.
// Arguments are tested before the job is looked up, so bad input does not create a job.
bool FSStorageManagerC::insertRecord(const char* jobName, int contentType, int itemType, const char* textId,
                                     const void* object, int length, FSRecordKeyT& key)
{
    if (closed_ || memoryFull_) {
        return false;
    }
    if (!fitsText(jobName) || jobName[0] == '\0' || (textId != nullptr && !fitsText(textId)) || itemType < 1 ||
        itemType > kMaxItemType || length < 0 || (object == nullptr && length > 0)) {
        return false;
    }
    std::string databaseName;
    int jobId = 0;
    if (!ensureJob(jobName, contentType, databaseName, jobId) || jobId <= 0 || jobId > kMaxJobId) {
        return false;
    }
    // The row is only added while its id still fits the 23 bits of the key:
    // the engine gives the highest id plus one. Near the limit the insert
    // itself checks, so that no row is ever added under an id too large.
    auto bound = recordIdBounds_.find(databaseName);
    // The highest id is read once per database and then carried along. Deletions can leave the
    // carried value above the real one; reaching the limit therefore does not refuse the row but
    // switches to the statement that asks again.
    if (bound == recordIdBounds_.end()) {
        std::int64_t highest = 0;
        if (!queryInt("SELECT IFNULL(MAX(fs_recid), 0) FROM " + databaseName + ".fs_main", {}, highest)) {
            return false;
        }
        bound = recordIdBounds_.emplace(databaseName, highest).first;
    }
    ISSqlParamList parameters = {ISSqlParamT::integer(itemType), ISSqlParamT::text(upperCased(textId)),
                                 ISSqlParamT::integer(0), ISSqlParamT::blob(object, length)};
    std::string insert = "INSERT INTO " + databaseName + ".fs_main VALUES( NULL, ?, ?, ?, ? )";
    // With the highest id at limit - 2 the new row gets limit - 1, the last one allowed; at limit
    // - 1 the SELECT yields no row and nothing is inserted.
    if (bound->second + 1 >= kRecordIdLimit) {
        insert = "INSERT INTO " + databaseName + ".fs_main SELECT NULL, ?, ?, ?, ? WHERE (SELECT IFNULL(MAX(fs_recid), 0) FROM " +
                 databaseName + ".fs_main) < ?";
        parameters.push_back(ISSqlParamT::integer(static_cast<std::int32_t>(kRecordIdLimit - 1)));
    }
    // The guarded statement succeeds even when it adds nothing, so the changed rows are counted
    // too. sqlite3_changes() leaves out the update made by the counting trigger, so 1 means the
    // record itself.
    if (helper_.execute(insert, parameters) != kResultOk || sqlite3_changes(helper_.getHandle()) != 1) {
        return false;
    }
    const std::int64_t recordId = helper_.lastInsertRowId();
    if (recordId < 1 || recordId >= kRecordIdLimit) {
        // Cannot happen while the bound holds; a key must never alias all the same.
        helper_.execute("DELETE FROM " + databaseName + ".fs_main WHERE fs_recid=?",
                        {ISSqlParamT::text(std::to_string(recordId))});
        return false;
    }
    bound->second = std::max(bound->second, recordId);
    key.word = static_cast<std::int32_t>((static_cast<std::uint32_t>(jobId) << kJobIdShift) |
                                         static_cast<std::uint32_t>(recordId & kRecordIdMask));
    key.type = static_cast<std::int8_t>(itemType);
    return true;
}

// Rewrites the row a key names, item type and text id included, and sets its flag back to 0. The
// job is found by name first and must then be the one in the key.
bool FSStorageManagerC::updateRecord(const char* jobName, int contentType, int itemType, const char* textId,
                                     const void* object, int length, const FSRecordKeyT& key)
{
    if (closed_ || memoryFull_) {
        return false;
    }
    if (!fitsText(jobName) || jobName[0] == '\0' || (textId != nullptr && !fitsText(textId)) || itemType < 1 ||
        itemType > kMaxItemType || length < 0 || (object == nullptr && length > 0) || key.word < 0) {
        return false;
    }
    std::string databaseName;
    int jobId = 0;
    if (!ensureJob(jobName, contentType, databaseName, jobId)) {
        return false;
    }
    // A key of another job names another record under the same id.
    if ((key.word >> kJobIdShift) != jobId) {
        return false;
    }
    const std::int32_t recordId = key.word & kRecordIdMask;
    std::int64_t storedType = 0;
    if (!queryInt("SELECT fs_itemtype FROM " + databaseName + ".fs_main WHERE fs_recid=?;",
                  {ISSqlParamT::integer(recordId)}, storedType)) {
        return false; // no such row: nothing would be stored
    }
    const ISSqlParamList parameters = {ISSqlParamT::integer(itemType), ISSqlParamT::text(upperCased(textId)),
                                       ISSqlParamT::integer(0), ISSqlParamT::blob(object, length),
                                       ISSqlParamT::integer(recordId)};
    const std::string update = "UPDATE " + databaseName +
                               ".fs_main SET fs_itemtype=?, fs_textid=?, fs_flag1 =?, fs_object=? WHERE fs_recid=?;";
    if (storedType == itemType) {
        if (helper_.execute(update, parameters) != kResultOk) {
            return false;
        }
    } else {
        // No trigger counts a changed item type; both counters move with the row.
        if (helper_.execute("SAVEPOINT fs_update;") != kResultOk) {
            return false;
        }
        // A savepoint works both inside a caller's transaction and without one, so the row and its
        // two counters change together or not at all.
        const bool ok =
            helper_.execute(update, parameters) == kResultOk &&
            helper_.execute("UPDATE " + databaseName + ".fs_count SET fs_cnt=fs_cnt-1 WHERE fs_itemtype=?;",
                            {ISSqlParamT::integer(static_cast<std::int32_t>(storedType))}) == kResultOk &&
            helper_.execute("UPDATE " + databaseName + ".fs_count SET fs_cnt=fs_cnt+1 WHERE fs_itemtype=?;",
                            {ISSqlParamT::integer(itemType)}) == kResultOk;
        if (!ok) {
            helper_.execute("ROLLBACK TO fs_update;");
        }
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so it is released
        // in either case.
        helper_.execute("RELEASE fs_update;");
        if (!ok) {
            return false;
        }
    }
    // getItemType() would otherwise go on answering with the old type for this key.
    if (cachedTypeKeyWord_ == key.word) {
        cachedItemType_ = itemType;
    }
    return true;
}

bool FSStorageManagerC::resolveKey(const FSRecordKeyT& key, std::string& databaseName, std::int32_t& recordId)
{
    if (!selectJobOfKey(key)) {
        return false;
    }
    databaseName = currentJob_.databaseName;
    recordId = key.word & kRecordIdMask;
    return true;
}

// itemType does not narrow the delete; it just tells whether hasJobs() must count again. A record
// id that has no row also gives true, since a DELETE that matches nothing succeeds.
bool FSStorageManagerC::deleteRecord(const FSRecordKeyT& key, int itemType)
{
    std::string databaseName;
    std::int32_t recordId = 0;
    if (!resolveKey(key, databaseName, recordId)) {
        return false;
    }
    const bool ok = helper_.execute("DELETE FROM " + databaseName + ".fs_main WHERE fs_recid=?",
                                    {ISSqlParamT::integer(recordId)}) == kResultOk;
    // The engine can give the id of a deleted last row to a new record of another type, so the
    // cached type must go.
    if (cachedTypeKeyWord_ == key.word) {
        cachedTypeKeyWord_ = -1;
        cachedItemType_ = -1;
    }
    if (itemType == 1) {
        hasJobs(true);
    }
    return ok;
}

// Looks in the key's job for the closest record of the type, strictly before or after the key's
// own id; the key's record need not exist or have that type. With ids 2, 5 and 9 of the type and
// the key at 5, before gives 2 and after gives 9.
bool FSStorageManagerC::findNearestOfType(const FSRecordKeyT& key, int itemType, bool before, FSRecordKeyT& found)
{
    std::string databaseName;
    std::int32_t recordId = 0;
    if (itemType < 1 || itemType > kMaxItemType || !resolveKey(key, databaseName, recordId)) {
        return false;
    }
    // index_fs_item (item type, record id) answers this with one descent.
    const std::string sql = "SELECT fs_recid FROM " + databaseName + ".fs_main WHERE fs_itemtype=? AND fs_recid" +
                            (before ? "<? ORDER BY fs_recid DESC" : ">? ORDER BY fs_recid ASC") + " LIMIT 1;";
    std::int64_t nearest = 0;
    if (!queryInt(sql, {ISSqlParamT::integer(itemType), ISSqlParamT::integer(recordId)}, nearest)) {
        return false;
    }
    found.word = static_cast<std::int32_t>((key.word & ~kRecordIdMask) | (nearest & kRecordIdMask));
    found.type = static_cast<std::int8_t>(itemType);
    return true;
}

// Works on the job selected last, so selectJobById() or another lookup has to come first.
bool FSStorageManagerC::deleteRecordsOfType(int itemType)
{
    if (closed_ || currentJob_.databaseName.empty()) {
        return false;
    }
    const bool ok = helper_.execute("DELETE FROM " + currentJob_.databaseName + ".fs_main WHERE fs_itemtype=?",
                                    {ISSqlParamT::integer(itemType)}) == kResultOk;
    cachedTypeKeyWord_ = -1;
    cachedItemType_ = -1;
    if (itemType == 1) {
        hasJobs(true);
    }
    return ok;
}

// Gives the caller a copy of its own and leaves object untouched on failure. Bytes read into the
// local vector are moved; bytes that lie in a kept record are copied, because that record stays in
// the cache.
bool FSStorageManagerC::readRecord(const FSRecordKeyT& key, int& itemType, int& flag, std::vector<std::uint8_t>& object)
{
    std::vector<std::uint8_t> read;
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    if (!readRecordBytes(key, itemType, flag, bytes, count, read)) {
        return false;
    }
    if (bytes == read.data()) {
        object = std::move(read);
    } else {
        object.assign(bytes, bytes + count);
    }
    return true;
}

// Reads a record without copying where it can. bytes points either into a kept record or into
// storage, so it holds until a later read refills the kept records, unless they are pinned. Kept
// copies are tried first, then readAndKeep(), and under a pin a plain query into storage.
bool FSStorageManagerC::readRecordBytes(const FSRecordKeyT& key, int& itemType, int& flag,
                                        const std::uint8_t*& bytes, std::size_t& count,
                                        std::vector<std::uint8_t>& storage)
{
    if (!selectJobOfKey(key)) {
        return false;
    }
    const ReadAheadRecordT* kept = findKept(key.word);
    if (kept == nullptr && readAheadPins_ == 0) {
        kept = readAndKeep(key, true);
        if (kept == nullptr) {
            return false;
        }
    }
    if (kept != nullptr) {
        itemType = kept->itemType;
        bytes = kept->object.data();
        count = kept->object.size();
        flag = kept->flag & 1;
        return true;
    }
    // A read nested in a pinned one leaves the kept records as they are.
    ISStatementC statement;
    if (helper_.query("SELECT fs_itemtype, fs_object, fs_flag1 FROM " + currentJob_.databaseName +
                          ".fs_main WHERE fs_recid=?;",
                      {ISSqlParamT::integer(key.word & kRecordIdMask)}, statement) != kResultRow) {
        return false;
    }
    itemType = statement.getInt(0);
    const auto* stored = static_cast<const std::uint8_t*>(statement.getBlob(1));
    const int byteCount = statement.getByteCount(1);
    storage.clear();
    if (stored != nullptr && byteCount > 0) {
        storage.assign(stored, stored + byteCount);
    }
    bytes = storage.data();
    count = storage.size();
    flag = statement.getInt(2) & 1;
    return true;
}

bool FSStorageManagerC::selectJobOfKey(const FSRecordKeyT& key)
{
    return !closed_ && key.word >= 0 && selectJob(key.word >> kJobIdShift, nullptr);
}

namespace {
using KeptRecords = std::vector<FSStorageManagerC::ReadAheadRecordT>;

// The record of the key word among the records, looked for from next on, where
// the following read mostly finds its record.
const FSStorageManagerC::ReadAheadRecordT* findRecord(const KeptRecords& records, std::size_t& next,
                                                      std::int32_t keyWord)
{
    // The search goes once round the list: with 4 records and next at 3 it looks at 3, 0, 1 and 2.
    // next may be left equal to the size, which the following call turns into 0.
    const std::size_t size = records.size();
    std::size_t at = next < size ? next : 0;
    for (std::size_t looked = 0; looked < size; ++looked) {
        if (records[at].keyWord == keyWord) {
            next = at + 1;
            return &records[at];
        }
        at = at + 1 < size ? at + 1 : 0;
    }
    return nullptr;
}

// The same among records in ascending key order.
const FSStorageManagerC::ReadAheadRecordT* findOrderedRecord(const KeptRecords& records, std::size_t& next,
                                                             std::int32_t keyWord)
{
    if (records.empty() || keyWord < records.front().keyWord || keyWord > records.back().keyWord) {
        return nullptr;
    }
    auto found = next < records.size() && records[next].keyWord == keyWord
                     ? records.begin() + static_cast<std::ptrdiff_t>(next)
                     : std::lower_bound(records.begin(), records.end(), keyWord,
                                        [](const FSStorageManagerC::ReadAheadRecordT& record, std::int32_t word) {
                                            return record.keyWord < word;
                                        });
    if (found == records.end() || found->keyWord != keyWord) {
        return nullptr;
    }
    next = static_cast<std::size_t>(found - records.begin()) + 1;
    return &*found;
}
} // namespace

// Looks in three stores: the list handed over through keepReadAhead(), the window of rows in id
// order, and the single records. The first has a stamp of its own, the other two share keptStamp_.
// Copies whose stamp differs from the helper's current one are not used.
const FSStorageManagerC::ReadAheadRecordT* FSStorageManagerC::findKept(std::int32_t keyWord)
{
    const IndexedStorage::ISChangeStampT stamp = helper_.changeStamp();
    if (keyWord >= readAheadLowest_ && keyWord <= readAheadHighest_ && stamp == readAheadStamp_) {
        if (const ReadAheadRecordT* record = findRecord(readAhead_, readAheadNext_, keyWord)) {
            return record;
        }
    }
    if (!(stamp == keptStamp_)) {
        // Written since: what was kept may be stale. A pinned read may still be reading from it.
        if (readAheadPins_ > 0) {
            // Moving a vector keeps its elements at their addresses, so a pinned read can go on
            // using its pointer until unpinReadAhead() drops the retired lists.
            retiredReadAhead_.push_back(std::move(singleRecords_));
            retiredReadAhead_.push_back(std::move(window_));
        }
        singleRecords_.clear();
        singleRecordsNext_ = 0;
        window_.clear();
        windowNext_ = 0;
        lastReadKeyWord_ = -1;
        // A key found missing earlier may exist after the write, so that note is dropped too.
        missingKeyWord_ = -1;
        keptStamp_ = stamp;
        return nullptr;
    }
    if (const ReadAheadRecordT* record = findOrderedRecord(window_, windowNext_, keyWord)) {
        return record;
    }
    // singleRecordsNext_ is the place for the next write, not a search hint, so a local start
    // value is used.
    std::size_t next = 0;
    return findRecord(singleRecords_, next, keyWord);
}

// True when the key lies at most kWindowRows ids after the last one read in the same job. After
// record 100, record 101 qualifies, but 100 again or 99 does not. Since ids may have gaps, the
// next record need not be exactly one higher.
bool FSStorageManagerC::followsLastRead(const FSRecordKeyT& key) const
{
    const std::int32_t last = lastReadKeyWord_;
    return last >= 0 && (last >> kJobIdShift) == (key.word >> kJobIdShift) &&
           (key.word & kRecordIdMask) > (last & kRecordIdMask) &&
           (key.word & kRecordIdMask) - (last & kRecordIdMask) <= kWindowRows;
}

// Fetches a record that is not kept yet. A read that follows the last one loads a window of up to
// kWindowRows rows from the key on; another read loads a single record if withSingle allows it.
// Under a pin it returns null, because both ways overwrite buffers a pinned read may still be
// using.
const FSStorageManagerC::ReadAheadRecordT* FSStorageManagerC::readAndKeep(const FSRecordKeyT& key, bool withSingle)
{
    if (readAheadPins_ > 0) {
        return nullptr;
    }
    const std::int32_t recordId = key.word & kRecordIdMask;
    ISStatementC statement;
    if (followsLastRead(key)) {
        int result = helper_.query("SELECT fs_recid, fs_itemtype, fs_flag1, fs_object FROM " +
                                       currentJob_.databaseName + ".fs_main WHERE fs_recid>=? ORDER BY fs_recid LIMIT " +
                                       std::to_string(kWindowRows) + ";",
                                   {ISSqlParamT::integer(recordId)}, statement);
        if (result != kResultRow && result != kResultOk) {
            return nullptr;
        }
        const std::int32_t jobBits = key.word & ~kRecordIdMask;
        std::size_t used = 0;
        for (; result == kResultRow; result = statement.step()) {
            const std::int64_t rowId = statement.getInt64(0);
            if (rowId < 0 || rowId > kRecordIdMask) {
                break; // beyond what a key can name
            }
            // Records of the previous window are overwritten in place, so that their byte buffers
            // are used again instead of being allocated for each row.
            if (used == window_.size()) {
                window_.emplace_back();
            }
            ReadAheadRecordT& record = window_[used++];
            record.keyWord = jobBits | static_cast<std::int32_t>(rowId);
            record.itemType = statement.getInt(1);
            record.takeRow(statement, 2, 3);
        }
        // Cuts off what is left of a longer previous window; findOrderedRecord() depends on the
        // ascending order of the whole vector.
        window_.resize(used);
        windowNext_ = 0;
        // Noting the last row of the window, not the requested one, lets the first read behind the
        // window count as following. If records 8 to 20 were loaded, a read of 21 continues from
        // 20 and loads the next window.
        lastReadKeyWord_ = used > 0 ? window_.back().keyWord : key.word;
        // The query starts at the key's id, so a first row with a higher id means that the
        // requested record does not exist.
        return used > 0 && window_.front().keyWord == key.word ? &window_.front() : nullptr;
    }
    if (!withSingle) {
        return nullptr;
    }
    if (key.word == missingKeyWord_) {
        return nullptr;
    }
    if (helper_.query("SELECT fs_itemtype, fs_flag1, fs_object FROM " + currentJob_.databaseName +
                          ".fs_main WHERE fs_recid=?;",
                      {ISSqlParamT::integer(recordId)}, statement) != kResultRow) {
        // A link to no record (an unset one reads as the highest record id) is asked for again and again.
        missingKeyWord_ = key.word;
        return nullptr;
    }
    lastReadKeyWord_ = key.word;
    // The store grows to kSingleRecordsKept records and is then filled in a circle, the oldest
    // entry being overwritten first.
    if (singleRecords_.size() < kSingleRecordsKept) {
        singleRecords_.emplace_back();
        singleRecordsNext_ = singleRecords_.size() - 1;
    }
    ReadAheadRecordT& record = singleRecords_[singleRecordsNext_];
    singleRecordsNext_ = (singleRecordsNext_ + 1) % kSingleRecordsKept;
    record.keyWord = key.word;
    record.itemType = statement.getInt(0);
    record.takeRow(statement, 1, 2);
    return &record;
}

// Copies the object because the row's memory belongs to the statement. A NULL or empty blob gives
// an empty object; the vector keeps its capacity for the next row.
void FSStorageManagerC::ReadAheadRecordT::takeRow(const ISStatementC& row, int flagColumn, int objectColumn)
{
    flag = row.getInt(flagColumn);
    const auto* bytes = static_cast<const std::uint8_t*>(row.getBlob(objectColumn));
    const int byteCount = row.getByteCount(objectColumn);
    if (bytes != nullptr && byteCount > 0) {
        object.assign(bytes, bytes + byteCount);
    } else {
        object.clear();
    }
}

// Replaces the read-ahead list by the given records, in whatever order they come. They are stamped
// as current at this moment, so they have to be handed over before anything else is written. Under
// a pin the old list is retired instead of being destroyed.
void FSStorageManagerC::keepReadAhead(std::vector<ReadAheadRecordT> records)
{
    if (readAheadPins_ > 0) {
        retiredReadAhead_.push_back(std::move(readAhead_));
    }
    readAhead_ = std::move(records);
    readAheadStamp_ = helper_.changeStamp();
    readAheadNext_ = 0;
    // With no records the lowest key stays above the highest, so the range test in findKept()
    // rejects each key.
    readAheadLowest_ = std::numeric_limits<std::int32_t>::max();
    readAheadHighest_ = -1;
    for (const ReadAheadRecordT& record : readAhead_) {
        readAheadLowest_ = std::min(readAheadLowest_, record.keyWord);
        readAheadHighest_ = std::max(readAheadHighest_, record.keyWord);
    }
}

// Gives the old list back to the caller so that its buffers can be filled again. Under a pin it
// returns an empty list, as a read may still point into the kept one.
std::vector<FSStorageManagerC::ReadAheadRecordT> FSStorageManagerC::recycleReadAhead()
{
    if (readAheadPins_ > 0) {
        return {};
    }
    std::vector<ReadAheadRecordT> records = std::move(readAhead_);
    readAhead_.clear();
    readAheadNext_ = 0;
    readAheadLowest_ = std::numeric_limits<std::int32_t>::max();
    readAheadHighest_ = -1;
    return records;
}

// Pins nest. The retired lists go with the last one, because until then an outer read may still be
// using them. A call without a pin does nothing.
void FSStorageManagerC::unpinReadAhead()
{
    if (readAheadPins_ > 0 && --readAheadPins_ == 0) {
        retiredReadAhead_.clear();
    }
}

// Tries the kept records, then a window if the reads run in sequence, and last a query for the
// flag column by itself, which saves loading the object.
bool FSStorageManagerC::readFlag(const FSRecordKeyT& key, int& flag)
{
    if (!selectJobOfKey(key)) {
        return false;
    }
    const ReadAheadRecordT* kept = findKept(key.word);
    if (kept == nullptr && followsLastRead(key)) {
        kept = readAndKeep(key, false);
    }
    if (kept != nullptr) {
        flag = kept->flag & 1;
        return true;
    }
    std::int64_t stored = 0;
    if (!queryInt("SELECT fs_flag1 FROM " + currentJob_.databaseName + ".fs_main WHERE fs_recid=?;",
                  {ISSqlParamT::integer(key.word & kRecordIdMask)}, stored)) {
        return false;
    }
    // Noting this key lets a following read be recognised as sequential and load a window. Under a
    // pin no window can be loaded, and the note is left alone.
    if (readAheadPins_ == 0) {
        lastReadKeyWord_ = key.word;
    }
    flag = static_cast<int>(stored & 1);
    return true;
}

// Stores the lowest bit of flag. A flag that already has the value gives false, just as a failure
// does, and spares the file a write.
bool FSStorageManagerC::writeFlag(const FSRecordKeyT& key, int flag)
{
    if (closed_ || memoryFull_) {
        return false;
    }
    int stored = 0;
    if (!readFlag(key, stored) || stored == (flag & 1)) {
        return false;
    }
    std::string databaseName;
    std::int32_t recordId = 0;
    if (!resolveKey(key, databaseName, recordId)) {
        return false;
    }
    return helper_.execute("UPDATE " + databaseName + ".fs_main SET fs_flag1=? WHERE fs_recid=?;",
                           {ISSqlParamT::integer(flag & 1), ISSqlParamT::integer(recordId)}) == kResultOk;
}

// Asks the cached pair first, then the kept records, and last the database, which also fills the
// cached pair for the next call.
bool FSStorageManagerC::getItemType(const FSRecordKeyT& key, int& itemType)
{
    if (closed_) {
        return false;
    }
    if (key.word == cachedTypeKeyWord_ && cachedItemType_ != -1) {
        itemType = cachedItemType_;
        return true;
    }
    std::string databaseName;
    std::int32_t recordId = 0;
    if (!resolveKey(key, databaseName, recordId)) {
        return false;
    }
    if (const ReadAheadRecordT* kept = findKept(key.word)) {
        itemType = kept->itemType;
        return true;
    }
    std::int64_t stored = 0;
    if (!queryInt("SELECT fs_itemtype FROM " + databaseName + ".fs_main WHERE fs_recid=?;",
                  {ISSqlParamT::integer(recordId)}, stored)) {
        return false;
    }
    itemType = static_cast<int>(stored);
    cachedTypeKeyWord_ = key.word;
    cachedItemType_ = static_cast<std::int8_t>(stored);
    return true;
}

int FSStorageManagerC::getContentTypeOfKey(const FSRecordKeyT& key)
{
    if (closed_ || key.word < 0) {
        return 0;
    }
    const int jobId = key.word >> kJobIdShift;
    if (!selectJob(jobId, nullptr)) {
        return 0;
    }
    std::int64_t contentType = 0;
    if (!queryInt("SELECT fs_contenttype FROM main.fs_jobs WHERE fs_jobid=?;", {ISSqlParamT::integer(jobId)},
                  contentType)) {
        return 0;
    }
    return static_cast<int>(contentType);
}

std::unique_ptr<char[]> FSStorageManagerC::getJobNameOfKey(const FSRecordKeyT& key)
{
    const std::string* name = jobNameOfKey(key);
    return name != nullptr ? newText(*name) : nullptr;
}

// The pointer leads to the cached name, which a call for another job or a cache reset changes;
// getJobNameOfKey() gives a lasting copy. Null means that the job was not found, while a stored
// name that is too long gives an empty one.
const std::string* FSStorageManagerC::jobNameOfKey(const FSRecordKeyT& key)
{
    static const std::string kNoName;
    if (closed_ || key.word < 0) {
        return nullptr;
    }
    const int jobId = key.word >> kJobIdShift;
    if (jobId == cachedJobId_) {
        return &cachedJobName_;
    }
    if (!selectJob(jobId, nullptr)) {
        return nullptr;
    }
    ISStatementC statement;
    if (helper_.query("SELECT fs_jobname FROM main.fs_jobs WHERE fs_jobid=?;", {ISSqlParamT::integer(jobId)},
                      statement) != kResultRow) {
        return nullptr;
    }
    const char* stored = statement.getText(0);
    const std::string name = stored != nullptr ? stored : "";
    if (name.size() > static_cast<std::size_t>(kTextLength)) {
        return &kNoName;
    }
    cachedJobId_ = jobId;
    cachedJobName_ = name;
    return &cachedJobName_;
}

// A stored text longer than kTextLength gives an empty text rather than a cut one, which could
// equal the id of another record.
std::unique_ptr<char[]> FSStorageManagerC::getTextIdOfKey(const FSRecordKeyT& key)
{
    std::string databaseName;
    std::int32_t recordId = 0;
    if (!resolveKey(key, databaseName, recordId)) {
        return nullptr;
    }
    ISStatementC statement;
    if (helper_.query("SELECT fs_textid FROM " + databaseName + ".fs_main WHERE fs_recid=?;",
                      {ISSqlParamT::integer(recordId)}, statement) != kResultRow) {
        return nullptr;
    }
    const char* stored = statement.getText(0);
    const std::string text = stored != nullptr ? stored : "";
    return newText(text.size() > static_cast<std::size_t>(kTextLength) ? std::string() : text);
}

// --- Jobs ------------------------------------------------------------------------

bool FSStorageManagerC::setMaxAttached(int limit)
{
    if (limit == 0) {
        limit = kDefaultAttachLimit;
    }
    if (limit < 0 || limit > kDefaultAttachLimit) {
        return false;
    }
    if (limit == attachLimit_) {
        return true;
    }
    // attachLimit_ is changed only once enough jobs are detached. If one cannot be detached the
    // old limit stays in force, though others may already have gone; those are attached again on
    // demand.
    for (int detached = 0; attachedCount_ > limit && detached < kDefaultAttachLimit; ++detached) {
        if (!detachLeastRecentlyUsed()) {
            return false;
        }
    }
    attachLimit_ = limit;
    return true;
}

// Just a yes is remembered; while the answer is no, each call counts again. Catalogue rows with
// content type 1 or 2 count as jobs. After a deletion refresh is needed, or an old yes would
// remain.
bool FSStorageManagerC::hasJobs(bool refresh)
{
    if (closed_) {
        return false;
    }
    if (hasJobs_ && !refresh) {
        return true;
    }
    std::int64_t count = 0;
    if (!queryInt("SELECT COUNT(fs_jobid) AS num FROM fs_jobs WHERE (fs_contenttype=1 OR fs_contenttype=2)", {},
                  count)) {
        hasJobs_ = false;
        return false;
    }
    hasJobs_ = count >= 1;
    return hasJobs_;
}

// Adds up the counters that the triggers maintain instead of counting rows. A job that is not
// found gives 0, a closed manager or a failed query -1.
int FSStorageManagerC::getNumOfRecords(const char* jobName, int contentType, int mode)
{
    if (closed_) {
        return -1;
    }
    std::string databaseName;
    if (!findJob(jobName, contentType, &databaseName, nullptr)) {
        return 0;
    }
    std::string sql = "SELECT SUM(fs_cnt) AS num FROM " + databaseName + ".fs_count";
    // Fixed points count item types 18 and 52. For other content types mode 2 limits the count to
    // item type 2, the station records, and another mode sums the whole table.
    if (contentType == kFixedPoints) {
        sql += " WHERE fs_itemtype IN (18,52);";
    } else if (mode == 2) {
        sql += " WHERE fs_itemtype IN (2);";
    } else {
        sql += ";";
    }
    std::int64_t count = 0;
    if (!queryInt(sql, {}, count)) {
        return -1;
    }
    // A count read from a file is no more than a claim.
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT32_MAX));
}

// --- Storage state ---------------------------------------------------------------

std::uint64_t FSStorageManagerC::getStorageLimit()
{
    return teskHasProperty(kLargeStorageProperty) ? kLargeStorageLimit : kSmallStorageLimit;
}

std::uint64_t FSStorageManagerC::getJobFilesSize(const std::wstring& folder)
{
    std::uint64_t total = 0;
    for (const platform::FindEntry& entry : platform::FileSystem::find(folder + kJobFileWidePattern)) {
        if (!isJobFileEntry(entry)) {
            continue;
        }
        std::uint32_t size = 0;
        if (teskFileSize(platform::joinPath(folder, entry.name).c_str(), size) == 0) {
            total += size;
        }
    }
    return total;
}

// No value means that the free space is unknown; the calculations then go by the storage limit
// alone.
std::optional<std::uint64_t> FSStorageManagerC::internalMemoryFreeBytes() const
{
    const wchar_t* internal = teskGetInternalMemoryPath();
    if (internal == nullptr || !platform::FileSystem::exists(internal)) {
        return std::nullopt;
    }
    return platform::FileSystem::freeBytes(internal);
}

// The limit shrinks to what the disk can hold: free bytes plus the job files' own bytes, minus the
// reserve. With limit 2097152, 1000000 used and 600000 free, 1600000 - 512000 = 1088000 becomes
// the limit and the ratio is about 0.92. A limit of 0 counts as full, which also avoids dividing
// by 0.
float FSStorageManagerC::fillRatioOf(std::uint64_t limit, std::uint64_t used, std::optional<std::uint64_t> freeBytes)
{
    if (freeBytes) {
        const std::uint64_t room = *freeBytes + used;
        if (room > kReservedDiskBytes) {
            limit = std::min(limit, room - kReservedDiskBytes);
        } else {
            limit = 0;
        }
    }
    if (limit == 0) {
        return 1.0f;
    }
    const float ratio = static_cast<float>(static_cast<double>(used) / static_cast<double>(limit));
    return std::clamp(ratio, 0.0f, 1.0f);
}

// At 0.9996 a store that was full stays full, while one that was not is not yet full.
bool FSStorageManagerC::isFull(float ratio, bool wasFull)
{
    return ratio > (wasFull ? kStillFullRatio : kFullRatio);
}

// Estimates how many more records fit, with the limit reduced as in fillRatioOf(). 54273 free
// bytes give 54273 / 93 = 583 records, 54272 down to 23001 give 101, and 23000 or less give 0.
std::int32_t FSStorageManagerC::freeRecordsOf(std::uint64_t limit, std::uint64_t used,
                                              std::optional<std::uint64_t> freeBytes)
{
    if (freeBytes) {
        const std::uint64_t room = *freeBytes + used;
        limit = room > kReservedDiskBytes ? std::min(limit, room - kReservedDiskBytes) : 0;
    }
    // Tested before the subtraction, which would wrap round to a huge number in unsigned
    // arithmetic.
    if (used >= limit) {
        return 0;
    }
    const std::uint64_t free = limit - used;
    if (free > 54272) {
        return static_cast<std::int32_t>(std::min<std::uint64_t>(free / 93, INT32_MAX));
    }
    if (free > 23000) {
        return 101;
    }
    return 0;
}

float FSStorageManagerC::getFillRatio()
{
    const wchar_t* folder = teskGetDatabasePath();
    const std::uint64_t used = folder != nullptr ? getJobFilesSize(folder) : 0;
    return fillRatioOf(getStorageLimit(), used, internalMemoryFreeBytes());
}

// memoryFull_ is the previous state here and is not changed; the caller has to store the result if
// it is to count.
bool FSStorageManagerC::checkMemoryFull(float* ratio)
{
    const float value = getFillRatio();
    if (ratio != nullptr) {
        *ratio = value;
    }
    return isFull(value, memoryFull_);
}

std::int32_t FSStorageManagerC::getFreeRecordCount()
{
    const wchar_t* folder = teskGetDatabasePath();
    const std::uint64_t used = folder != nullptr ? getJobFilesSize(folder) : 0;
    return freeRecordsOf(getStorageLimit(), used, internalMemoryFreeBytes());
}

// New statistics are due when the count has grown to more than five times the last one or fallen
// below a fifth of it. After 1000 records that is at 5001 or at 199; after 0 it is at 101, since a
// count of 100 or less is passed over.
bool FSStorageManagerC::analyzeDue(std::int64_t count, std::int64_t lastCount)
{
    return (count > 5 * lastCount && count > 100) || (count < lastCount / 5 && lastCount > 100);
}

// Looks at the database that schemaPrefix_ names. count is filled once the counters have been
// read, also when the answer is no.
bool FSStorageManagerC::needsAnalyze(std::int32_t* count)
{
    // The catalogue is rebuilt at every open and never needs it.
    if (schemaPrefix_.empty() || schemaPrefix_[0] == 'm' || !helper_.isOpen()) {
        return false;
    }
    std::int64_t records = 0;
    if (!queryInt("SELECT SUM(fs_cnt) AS num FROM " + schemaPrefix_ + "fs_count;", {}, records)) {
        return false;
    }
    records = std::clamp<std::int64_t>(records, 0, INT32_MAX);
    std::string last;
    const std::int64_t lastCount = readInfo("fslastanalyze", last) ? leadingInteger(last) : 0;
    if (count != nullptr) {
        *count = static_cast<std::int32_t>(records);
    }
    return analyzeDue(records, lastCount);
}

// Refreshes SQLite's statistics if they are due and notes the record count they belong to. It
// opens its own transaction and so refuses to run inside a caller's. True means that both the
// statistics and the count were written.
bool FSStorageManagerC::analyze()
{
    if (closed_ || helper_.isInTransaction()) {
        return false;
    }
    std::int32_t count = 0;
    if (!needsAnalyze(&count)) {
        return false;
    }
    teskDbgLogPrintf(kAnalyzeCategory, "", "Starting ANALYZE of main table...");
    // The statistics and the count they were taken at go to the file in one
    // commit: one round of disk flushes on the user-interface thread, not two.
    const bool began = helper_.execute("BEGIN;") == kResultOk;
    const bool ok = helper_.execute("ANALYZE " + schemaPrefix_ + "fs_main") == kResultOk;
    teskDbgLogPrintf(kAnalyzeCategory, "", "Finished ANALYZE of main table!");
    bool written = false;
    if (ok) {
        const std::string value = std::to_string(count);
        std::string stored;
        written =
            readInfo("fslastanalyze", stored)
                ? helper_.execute("UPDATE " + schemaPrefix_ + "fs_info SET fs_value=? WHERE fs_key='fslastanalyze';",
                                  {ISSqlParamT::text(value)}) == kResultOk
                : helper_.execute("INSERT INTO " + schemaPrefix_ +
                                      "fs_info ( fs_key, fs_value ) VALUES( 'fslastanalyze', ? );",
                                  {ISSqlParamT::text(value)}) == kResultOk;
    }
    // Refreshed statistics are kept even when the count could not be written,
    // as when each had its own commit; a failed commit keeps neither.
    if (began && helper_.execute(ok ? "COMMIT;" : "ROLLBACK;") != kResultOk) {
        // After a failed COMMIT the transaction may still be open; it must not stay so, or the
        // next BEGIN would fail.
        if (helper_.isInTransaction()) {
            helper_.execute("ROLLBACK;");
        }
        return false;
    }
    if (!ok) {
        return false;
    }
    if (written) {
        teskDbgLogPrintf(kAnalyzeCategory, "", "Update number of records %d in database file.", count);
    }
    return written;
}

// --- SQL text utility --------------------------------------------------------------

void FSStorageManagerC::appendCondition(const std::string& condition, int connector, std::string& where, bool& first)
{
    if (condition.empty()) {
        return;
    }
    if (first) {
        first = false;
    } else {
        // No space is put before the connector: 'a=1 ' followed by 'b=2 ' with connector 1 gives
        // 'a=1 AND b=2 '. The first condition gets no connector.
        switch (connector) {
        case 0: where += "NOT "; break;
        case 1: where += "AND "; break;
        case 2: where += "OR "; break;
        default: where += " "; break;
        }
    }
    where += condition;
}
