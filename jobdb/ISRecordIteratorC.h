#pragma once
// The record cursor: selects stored records of the fs_main tables of one or
// more job databases by item type, text id (exact or pattern), flag, job name
// and content type. It counts first (from fs_count when only item types
// restrict; otherwise with the first keys, which come along) and fetches keys
// page by page, 50 at a time, as the caller walks; in record-id order a page
// next to a loaded key starts from that key, so no page skips rows. The job databases, the
// counters' counts and the keys loaded so far are kept for the next execute while the storage
// is unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ISRowIteratorC.h"

namespace IndexedStorage {

struct ISJobDatabaseT {
    std::int32_t jobId = 0;
    std::string databaseName;
    std::int32_t firstIndex = 0;  // index of the database's first key in the key list
    std::int32_t recordCount = 0;
};

class ISRecordIteratorC : public ISRowIteratorC {
public:
    static constexpr int kPageSize = 50;
    // How far a seek looks from its last place or from an end of the list by
    // counting rows before it counts all the rows before the wanted one.
    static constexpr int kNearRows = 2 * kPageSize;
    // A first database below this size is fetched by one query.
    static constexpr int kWholeDatabaseLimit = 150;
    static constexpr int kNameLength = 16;
    // Each of 16 pattern characters may become a three-character bracket escape.
    static constexpr int kTextIdSize = 3 * kNameLength + 1;

    ISRecordIteratorC();

    // Conditions; each takes effect at the next execute.
    void setJobName(const char* name);
    void clearJobName();
    void setContentType(std::int32_t contentType);
    void clearContentType();
    void setFlag(std::uint16_t value);
    void clearFlag();
    void addItemType(int itemType);
    void clearItemTypes();
    void setTextId(const char* textId);
    void setTextIdPattern(const char* pattern, bool singleCharacterWildcards);
    void clearTextId();

    void buildQuery() override;
    bool fetchRows() override;
    void clearRows() override;
    bool execute() override;

    virtual bool loadPage(std::int32_t index);
    virtual bool countRecords();
    virtual bool loadDatabases();
    virtual bool first(FSRecordKeyT& key);
    virtual bool next(FSRecordKeyT& key);
    virtual bool last(FSRecordKeyT& key);
    virtual bool prev(FSRecordKeyT& key);
    virtual bool current(FSRecordKeyT& key);
    virtual bool seek(const FSRecordKeyT& key, bool ordered);

    // For the tests and the iterators.
    const char* getTextIdCondition() const { return textId_; }
    bool isTextIdPattern() const { return textIdSet_ && textIdPattern_; }
    bool hasTextIdCondition() const { return textIdSet_; }
    std::size_t getPositionIndex() const { return position_; }
    bool isAtEnd() const { return position_ >= keys_.size(); }

private:
    static bool isLoadedKey(const FSRecordKeyT& key) { return key.word >= 0 && key.type > 0; }

    // Where a page query starts when it is ordered by record id: after or
    // before a loaded key (in the cursor's order), and whether its rows come
    // from the far end, in the opposite order.
    struct PageBoundT {
        enum KindT { kNone, kAfter, kBefore };
        KindT kind = kNone;
        std::int32_t recordId = 0;
        bool reversed = false;
    };
    void buildFromClause();
    // The WHERE text of the conditions (empty without any), its parameters in
    // place of the old ones.
    std::string buildConditions(bool walkRecordIds);
    // Walking the record ids keeps the item types and the flag off the
    // indexes ("+"), so that the rows come in record-id order from the table.
    void buildFromClause(const PageBoundT& bound, bool walkRecordIds = false);
    // Whether the pages of the database are read by walking its record ids
    // rather than an index of the item types. Several types in record-id
    // order come from such an index only through a sort of all their rows
    // after the bound, for every page; walking the record ids reads past the
    // rows of other types instead, so it is taken when the matching rows are
    // many against the file's; for one type, when they are most of the file.
    bool walksRecordIds(std::size_t index);
    // The bound of the page that starts at (or, backwards, ends at) the position.
    PageBoundT pageBound(std::int64_t position, bool backwards, const ISJobDatabaseT& database) const;
    // Loads the keys of positions i to pageEnd (backwards for a reversed bound) or from i on.
    bool loadRows(const ISJobDatabaseT& database, std::int64_t i, std::int64_t pageEnd, const PageBoundT& bound);
    // Seeking in ascending record-id order over one database: the position
    // from the count of the keys before the wanted one. False when the cursor
    // is not of that kind or the count fails, and the keys are walked instead.
    bool seekByRecordId(const FSRecordKeyT& key, bool ordered, bool& found);
    // The matching rows of the current database whose record ids lie between
    // the two, both excluded (0 and above kRecordIdMask bound nothing),
    // counted up to the limit, or all of them for a limit of 0.
    bool countBetween(std::int32_t above, std::int32_t below, std::int64_t limit, std::int64_t& count);
    // The keys before the record id: from the last seek's place when it is
    // near, else from the nearer end of the list when that is near, else by
    // counting them all.
    bool countBefore(std::int32_t recordId, std::int64_t& before);
    bool countBeforeFromAnchor(std::int32_t recordId, std::int64_t& before);
    void buildCountFromClause();
    void buildSelect(std::int32_t offset);
    // With the records, the page query also reads each row's flag and object.
    void buildSelect(std::int32_t offset, bool withRecords);
    bool loadIfPlaceholder(std::size_t position, bool pageEndsHere);
    // A count read from fs_count is only trusted as far as the file's rows can hold it.
    std::int64_t checkedStoredCount(std::int64_t storedCount, const ISJobDatabaseT& database);
    // The count of the current database over fs_count, or the rows themselves
    // when a text id or a flag restricts; the keys of a first page read with them
    // (all of them below kWholeDatabaseLimit). False when a query fails.
    bool countDatabase(std::size_t index, std::int64_t& count, std::vector<FSRecordKeyT>& firstKeys);
    // The count of the item types from fs_count, kept per database while the stamp stands.
    bool countStored(std::size_t index, std::int64_t& count);
    // The count of the item types with the flag: the stored count less the
    // records whose flag differs, found through the flag index.
    bool countByFlag(std::size_t index, std::int64_t& count);
    // The item-type part of the WHERE text, its parameters appended; empty without item types.
    std::string itemTypeCondition(ISSqlParamList& parameters) const;

    bool jobNameSet_ = false;
    char jobName_[kNameLength + 1] = {};
    std::int16_t jobNameLength_ = 0;
    std::int32_t currentDatabase_ = 0;
    bool textIdSet_ = false;
    bool textIdPattern_ = false;
    std::string mainFrom_;
    std::string countFrom_;
    char textId_[kTextIdSize] = {};
    std::int16_t textIdLength_ = 0;
    bool contentTypeSet_ = false;
    std::int32_t contentType_ = 0;
    bool itemTypesSet_ = false;
    std::vector<ISJobDatabaseT> databases_;
    std::vector<std::int8_t> itemTypes_;
    bool flagSet_ = false;
    std::uint16_t flagValue_ = 0;
    std::vector<FSRecordKeyT> keys_;
    std::size_t position_ = 0;
    // Where the last seek left the cursor on a loaded key, kept through an
    // execute that keeps the keys: the next seek of a walk lies near it.
    static constexpr std::size_t kNoAnchor = static_cast<std::size_t>(-1);
    std::size_t seekAnchor_ = kNoAnchor;

    // What an execute learned that the next one may take again while the
    // storage's change stamp stands: the database list for the same job name
    // and content type, and the counters' counts for the same item types.
    struct DatabaseConditionsT {
        bool jobNameSet = false;
        std::string jobName;
        bool contentTypeSet = false;
        std::int32_t contentType = 0;
        bool operator==(const DatabaseConditionsT&) const = default;
    };
    DatabaseConditionsT databaseConditions() const;
    bool databasesKnown_ = false;
    DatabaseConditionsT knownDatabaseConditions_;
    ISChangeStampT databasesStamp_;
    std::vector<std::int8_t> countedItemTypes_;
    std::vector<std::int64_t> storedCounts_; // per database; -1 while not known
    std::vector<std::int64_t> fileRowCounts_; // rows of each database's file from its counters; -1 while not known
    // The conditions of the key list: while they and the stamp stand, an
    // execute keeps the keys with the pages loaded so far.
    struct KeyConditionsT {
        std::vector<std::int8_t> itemTypes;
        bool textIdSet = false;
        bool textIdPattern = false;
        std::string textId;
        bool flagSet = false;
        std::uint16_t flagValue = 0;
        bool sortSet = false;
        std::int32_t sortColumn = 0;
        std::int32_t sortDirection = 0;
        bool operator==(const KeyConditionsT&) const = default;
    };
    KeyConditionsT keyConditions() const;
    bool keysKnown_ = false;
    KeyConditionsT knownKeyConditions_;
};

} // namespace IndexedStorage
