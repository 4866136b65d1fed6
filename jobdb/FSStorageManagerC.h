#pragma once
// The one object through which survey data is stored: an in-memory catalogue
// of job database files (fs_jobs, rebuilt at every open) and, attached to the
// same connection on demand, one SQLite file per job and content type. The
// record classes serialise themselves; the manager only runs SQL.
//
// Used from the user-interface thread only: no locks.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobdb/ISSqlHelperC.h"

struct FSRecordKeyT;

// What FSStorageManagerC::transaction does on the catalogue connection.
enum class StorageTransactionT : int { kBegin = 0, kCommit = 1, kRollback = 2 };

class FSStorageManagerC {
public:
    // Content types of job database files (the two digits of the file name).
    enum ContentType : int {
        kMeasurementData = 1,
        kFixedPoints = 2,
        kCodeLists = 3,
        kRoadAlignments = 4,
        kToleranceSets = 5,
        kProgramData = 6,
    };
    static constexpr int kMaxItemType = 116;
    static constexpr int kMaxJobId = 255;                 // the 8 key bits of the job id
    static constexpr std::int64_t kRecordIdLimit = 1 << 23; // record ids stay below
    static constexpr int kDefaultAttachLimit = 10;
    static constexpr int kAnalysisRowLimit = 1000; // rows of each index the statistics refresh looks at
    static constexpr int kTextLength = 16;                // job names and text ids
    static constexpr int kSchemaVersion = 6;

    // Instance and life cycle.
    static FSStorageManagerC* getInstance();
    static void create();
    static void destroy();

    bool open();
    bool close();

    bool isClosed() const { return closed_; }
    void setClosed(bool closed) { closed_ = closed; }
    bool isMemoryFull() const { return memoryFull_; }
    void setMemoryFull(bool full) { memoryFull_ = full; }
    bool getErrorFlag() const { return errorFlag_; }
    FSStorageManagerC* update() { return this; }

    // BEGIN, COMMIT or ROLLBACK on the catalogue connection.
    bool transaction(StorageTransactionT kind);

    // Records; texts are narrow, at most 16 characters.
    bool insertRecord(const char* jobName, int contentType, int itemType, const char* textId,
                      const void* object, int length, FSRecordKeyT& key);
    bool updateRecord(const char* jobName, int contentType, int itemType, const char* textId,
                      const void* object, int length, const FSRecordKeyT& key);
    bool deleteRecord(const FSRecordKeyT& key, int itemType);
    bool deleteRecordsOfType(int itemType);
    // The object's bytes are copied into the caller's vector.
    bool readRecord(const FSRecordKeyT& key, int& itemType, int& flag, std::vector<std::uint8_t>& object);
    // The same without a copy where it can: the bytes point into the records
    // kept from a cursor's page (kept alive while a pin stands), or into
    // the storage when the record had to be read by its own query.
    bool readRecordBytes(const FSRecordKeyT& key, int& itemType, int& flag, const std::uint8_t*& bytes,
                         std::size_t& count, std::vector<std::uint8_t>& storage);
    // While pinned, a new page does not free the kept records: a record being
    // read from them may load others (its station, its job) through cursors.
    void pinReadAhead() { ++readAheadPins_; }
    void unpinReadAhead();
    // The records of a cursor's page, read along with their keys: readRecord
    // hands them out while nothing was written since, so that walking a job
    // costs one query a page, not one a record.
    struct ReadAheadRecordT {
        std::int32_t keyWord = -1;
        int itemType = 0;
        int flag = 0; // as stored
        std::vector<std::uint8_t> object;
        // The flag and the object from the columns of the statement's row, the buffer reused.
        void takeRow(const IndexedStorage::ISStatementC& row, int flagColumn, int objectColumn);
    };
    void keepReadAhead(std::vector<ReadAheadRecordT> records);
    // The kept records handed back for the next page to fill, so that their
    // buffers are reused; empty while pinned.
    std::vector<ReadAheadRecordT> recycleReadAhead();
    bool readFlag(const FSRecordKeyT& key, int& flag);
    bool writeFlag(const FSRecordKeyT& key, int flag);
    bool getItemType(const FSRecordKeyT& key, int& itemType);
    // The record of the item type nearest before (or after) the key's record in the same job file, found
    // through the type index, so that the search costs the same in a job of any size; false when none.
    bool findNearestOfType(const FSRecordKeyT& key, int itemType, bool before, FSRecordKeyT& found);
    int getContentTypeOfKey(const FSRecordKeyT& key);
    // New 17-byte texts, or null.
    std::unique_ptr<char[]> getJobNameOfKey(const FSRecordKeyT& key);
    // The same without a copy, for the records' reads: valid until the next lookup of another job.
    const std::string* jobNameOfKey(const FSRecordKeyT& key);
    std::unique_ptr<char[]> getTextIdOfKey(const FSRecordKeyT& key);
    void resetCache();

    // Jobs and files.
    bool findJob(const char* jobName, int contentType, std::string* databaseName, int* jobId = nullptr);
    bool selectJob(int jobId, std::string* databaseName);
    bool selectJobById(int jobId);
    bool createJobDatabase(const char* jobName, int contentType);
    bool deleteJobs(const char* jobName, int contentType); // null name: every file of the type
    // The files of all the content types as one unit: after a power loss at any point of it the next open
    // finds every one of them or none. False, with every file kept, when one cannot go.
    bool deleteJobs(const char* jobName, const std::vector<int>& contentTypes);
    // Inside the caller's transaction: takes every record out of the job's file and gives the file the new
    // name (the same file, the letters' case aside), so that a replacement stored under it lands there and
    // a rollback brings the old records back; false when there is no such job or no transaction.
    bool emptyJobForReplacement(const char* jobName, int contentType, const char* newJobName);
    bool setMaxAttached(int limit);
    bool hasJobs(bool refresh);
    int getNumOfRecords(const char* jobName, int contentType, int mode);

    // Storage state.
    float getFillRatio();
    bool checkMemoryFull(float* ratio = nullptr);
    std::int32_t getFreeRecordCount();
    std::uint64_t getJobFilesSize(const std::wstring& folder);
    std::uint64_t getStorageLimit();
    bool needsAnalyze(std::int32_t* count = nullptr);
    bool analyze();

    // Appends a condition to a WHERE text: connector 0 "NOT ", 1 "AND ",
    // 2 "OR ", other " "; the first condition gets no connector.
    static void appendCondition(const std::string& condition, int connector, std::string& where, bool& first);

    // The pure rules behind the storage state, also used by the tests.
    static float fillRatioOf(std::uint64_t limit, std::uint64_t used, std::optional<std::uint64_t> freeBytes);
    static bool isFull(float ratio, bool wasFull);
    static std::int32_t freeRecordsOf(std::uint64_t limit, std::uint64_t used, std::optional<std::uint64_t> freeBytes);
    static bool analyzeDue(std::int64_t count, std::int64_t lastCount);
    // "job-<filtered name>-<two digits>.db".
    static std::string jobFileName(const char* jobName, int contentType);

    // For the cursors and the tests.
    IndexedStorage::ISSqlHelperC& getSqlHelper() { return helper_; }
    int getAttachedCount() const { return attachedCount_; }
    int getMaxAttached() const { return attachLimit_; }

    FSStorageManagerC(const FSStorageManagerC&) = delete;
    FSStorageManagerC& operator=(const FSStorageManagerC&) = delete;

private:
    FSStorageManagerC();
    ~FSStorageManagerC();

    struct CurrentJob {
        int jobId = 0;
        std::string jobName;
        int contentType = 0;
        std::string databaseName;
    };

    // A file created or attached with registration inside a caller's
    // transaction; a rollback removes its catalogue row, so it is undone too.
    struct PendingCreation {
        std::string databaseName;
        std::string filePath;
    };

    void clearCaches();
    void scanJobFiles();
    bool attachDatabase(const std::string& filePath, const std::string& databaseName, bool registerJob,
                        const std::string& jobName, int contentType, int jobId);
    bool detachDatabase(const std::string& databaseName);
    bool detachLeastRecentlyUsed();
    bool checkDatabase(std::string& jobName, int& contentType);
    void addFlagIndex(const std::string& databaseName);
    // True when the file held no table and was removed.
    bool removeIfTableless(const std::string& filePath);
    bool readInfo(const std::string& key, std::string& value);
    bool createFile(const std::string& filePath, const std::string& jobName, int contentType);
    // Ends a deletion left half-done: files committed to go are removed, the others moved back. True when
    // no deletion is left.
    bool finishDeletion();
    static std::wstring databaseFolder();
    static std::wstring deletionFolder();
    static std::wstring fileNameOf(const std::wstring& path);
    bool ensureJob(const char* jobName, int contentType, std::string& databaseName, int& jobId);
    bool resolveKey(const FSRecordKeyT& key, std::string& databaseName, std::int32_t& recordId);
    bool queryInt(const std::string& sql, const IndexedStorage::ISSqlParamList& parameters, std::int64_t& value);
    // The job of the key made current, without handing out its database name; false for an unusable key.
    bool selectJobOfKey(const FSRecordKeyT& key);
    // The record of the key among those kept from a page or read before, while nothing was written since.
    const ReadAheadRecordT* findKept(std::int32_t keyWord);
    // The record of the key read and kept: with the rows after it when it follows the record read last
    // closely in the same job, otherwise alone (only with withSingle). Null when it is not found, the
    // query fails or a read is pinned. The key's job must be current.
    const ReadAheadRecordT* readAndKeep(const FSRecordKeyT& key, bool withSingle);
    bool followsLastRead(const FSRecordKeyT& key) const;
    void resyncAfterRollback();
    std::optional<std::uint64_t> internalMemoryFreeBytes() const;

    IndexedStorage::ISSqlHelperC helper_;
    CurrentJob currentJob_;
    std::string schemaPrefix_ = "main.";
    int lastJobId_ = 0;
    int attachedCount_ = 0;
    int attachLimit_ = kDefaultAttachLimit;
    bool errorFlag_ = false;
    bool closed_ = true;
    bool memoryFull_ = false;
    bool hasJobs_ = false;
    std::int32_t cachedTypeKeyWord_ = -1;
    int cachedItemType_ = -1;
    int cachedJobId_ = -1;
    std::string cachedJobName_;
    std::vector<ReadAheadRecordT> readAhead_;
    IndexedStorage::ISChangeStampT readAheadStamp_;
    std::size_t readAheadNext_ = 0; // where the next look starts: records are mostly read in page order
    // The lowest and highest key words of the kept page, so that a key outside them is not looked for there.
    std::int32_t readAheadLowest_ = std::numeric_limits<std::int32_t>::max();
    std::int32_t readAheadHighest_ = -1;
    int readAheadPins_ = 0;
    std::vector<std::vector<ReadAheadRecordT>> retiredReadAhead_; // pages replaced while pinned
    // Records read by key outside a cursor's page, kept while nothing is written: the last few read
    // on their own (a station and its corrections are read again for each of their measurements),
    // and, while keys are read in ascending record ids, the rows from the record read on, a page
    // at a time (an export going through the records it listed walks the file instead of querying
    // each record). While a read is pinned they are neither replaced nor added to.
    static constexpr std::size_t kSingleRecordsKept = 8;
    static constexpr std::int32_t kWindowRows = 50; // as many as a cursor's page
    std::vector<ReadAheadRecordT> singleRecords_;
    std::size_t singleRecordsNext_ = 0; // the slot the next single record takes
    std::vector<ReadAheadRecordT> window_;
    std::size_t windowNext_ = 0;
    IndexedStorage::ISChangeStampT keptStamp_;
    std::int32_t lastReadKeyWord_ = -1; // the record read last by a query, or the window's last row
    std::int32_t missingKeyWord_ = -1;  // the last key read alone that named no record
    std::vector<PendingCreation> pendingCreations_;
    // Per attached database an upper bound of its highest record id, so that
    // an insert needs no query to know that the new id still fits the key.
    std::map<std::string, std::int64_t> recordIdBounds_;

    static FSStorageManagerC* s_instance;
};
