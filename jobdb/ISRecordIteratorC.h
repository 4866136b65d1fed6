#pragma once
// The record cursor: selects stored records of the fs_main tables of one or
// more job databases by item type, text id (exact or pattern), flag, job name
// and content type. It counts first (from fs_count when only item types
// restrict; otherwise with the first keys, which come along) and fetches keys
// page by page, 50 at a time, as the caller walks. A page next to a loaded key
// starts from that key's place in the order (its record id, or its text id and
// record id), so no page skips or repeats rows and none sorts the rows before
// it again. Only a window of the keys around the last pages is held, never a
// key for every matching record. The job databases, the counters' counts and
// the keys loaded so far are kept for the next execute while the storage is
// unchanged.
//
// In text-id order the records of one text id come by record id, oldest
// first, whichever the direction of the text ids.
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
    // The keys held around the last pages: a page and the whole first database fit with room.
    static constexpr std::size_t kWindowKeys = 4 * kPageSize;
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
    // As execute, without loading the first page: the count, the pages then
    // loading where the cursor is walked or seeks.
    bool count();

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
    bool isAtEnd() const { return position_ >= keyCount_; }
    // The keys held at present, however many records match.
    std::size_t getHeldKeyCount() const { return window_.size; }

private:
    static bool isLoadedKey(const FSRecordKeyT& key) { return key.word >= 0 && key.type > 0; }

    // A key as a page or a count reads it; in text-id order the keys at the
    // ends of a page with the text id they were stored with, which the page
    // after or before them starts from (the others are asked for when a page
    // starts there).
    struct HeldKeyT {
        FSRecordKeyT key; // type 0 where the row had no key
        bool textIdKnown = false;
        bool textIdNull = false;
        std::string textId;
    };
    // The loaded keys of the positions start to start + size - 1: one run, as
    // a walk loads them, at most kWindowKeys long after each page. Position p
    // is kept in slot p % kSlots.
    struct KeyWindowT {
        static constexpr std::size_t kSlots = 256;
        static_assert(kSlots >= kWindowKeys + kPageSize && (kSlots & (kSlots - 1)) == 0);
        struct TextIdT {
            std::size_t position = 0;
            bool null = false;
            std::string text;
        };
        std::size_t start = 0;
        std::size_t size = 0;
        std::vector<FSRecordKeyT> slots; // kSlots of them once a key was held
        std::vector<TextIdT> textIds;    // of keys at the ends of pages
        std::size_t end() const { return start + size; }
        bool holds(std::size_t position) const { return position >= start && position - start < size; }
        // The key of the position just after the last one held, where its slot is free and no text id is
        // held: a walk's common step. False, and nothing held, otherwise.
        bool extend(std::size_t position, const FSRecordKeyT& key)
        {
            const std::size_t index = position & (kSlots - 1);
            if (position != end() || size == 0 || size == kSlots || index >= slots.size() || !textIds.empty()) {
                return false;
            }
            slots[index] = key;
            ++size;
            return true;
        }
        FSRecordKeyT& slot(std::size_t position) { return slots[position & (kSlots - 1)]; }
        const FSRecordKeyT& slot(std::size_t position) const { return slots[position & (kSlots - 1)]; }
        void clear()
        {
            size = 0;
            textIds.clear();
        }
    };
    bool isLoadedAt(std::size_t position) const
    {
        return window_.holds(position) && isLoadedKey(window_.slot(position));
    }
    // The key at the position, which must be loaded.
    const FSRecordKeyT& keyAt(std::size_t position) const { return window_.slot(position); }
    // Holds the key at the position: the window keeps what it holds when the
    // position joins it (dropping a key from the far end when it is full), and
    // starts anew there otherwise.
    void putKey(std::size_t position, const FSRecordKeyT& key);
    void putKey(std::size_t position, HeldKeyT held);
    // Down to kWindowKeys, away from the positions from to to.
    void trimWindow(std::size_t from, std::size_t to);
    // The index of the database whose share of the positions holds this one; -1 when none does.
    int databaseAt(std::size_t position) const;

    // Where a page query starts: after or before a loaded key (in the
    // cursor's order), and whether its rows come from the far end, in the
    // opposite order. In text-id order the key's text id comes with it.
    struct PageBoundT {
        enum KindT { kNone, kAfter, kBefore };
        KindT kind = kNone;
        std::int32_t recordId = 0;
        bool reversed = false;
        bool textIdNull = false;
        std::string textId;
    };
    static PageBoundT recordIdBound(PageBoundT::KindT kind, std::int32_t recordId, bool reversed)
    {
        PageBoundT bound;
        bound.kind = kind;
        bound.recordId = recordId;
        bound.reversed = reversed;
        return bound;
    }
    // How the conditions of a page query meet the indexes.
    struct QueryShapeT {
        // Item types and flag off the indexes ("+"), so that the rows come in record-id order from the table.
        bool walkRecordIds = false;
        // The pattern only filters ("+fs_textid"): the rows come along another index.
        bool patternFiltersOnly = false;
        // The pattern's fixed start bounds the text id index (the engine's own
        // bound would replace the page's bound).
        bool prefixRange = false;
        // One query for each item type, their rows merged in order: each
        // comes from the text id index already in the order.
        bool perItemType = false;
        // Record-id order from the text id index: its rows sorted, the record-id bound only filtering.
        bool sortedFromTextIds = false;
    };
    bool sortsByTextId() const { return sortSet_ && sortColumn_ == kSortByTextId; }
    // The shape of the current database's page queries.
    QueryShapeT pageShape(std::size_t index);
    void buildFromClause();
    // The WHERE text of the conditions (empty without any), its parameters in
    // place of the old ones; for one item type of a query for each, or for all of them.
    std::string buildConditions(const QueryShapeT& shape, const PageBoundT& bound, int oneItemType = -1);
    std::string buildConditions(bool walkRecordIds) { return buildConditions(QueryShapeT{walkRecordIds}, PageBoundT{}); }
    // The ORDER BY text of the pages, reversed for rows taken from the far end.
    std::string pageOrderBy(const QueryShapeT& shape, bool reversed) const;
    void buildFromClause(const PageBoundT& bound, const QueryShapeT& shape);
    // The page query of a query for each item type: statement text and
    // parameters; the first rows of a count read only the keys and text ids.
    void buildPerItemTypeSelect(const PageBoundT& bound, const QueryShapeT& shape, std::int32_t offset,
                                std::int32_t rows = kPageSize, bool withRecords = true);
    // The text id bound of a page in text-id order, appended to the WHERE text.
    void appendTextIdBound(const PageBoundT& bound, std::string& where, bool& first);
    // The fixed start of the pattern ("" without one) and the text just above
    // every text that begins with it ("" when there is none).
    void patternRange(std::string& prefix, std::string& above) const;
    // Whether the current database holds matching item types with no text id, which sort first.
    bool hasNullTextIds(std::size_t index);
    // The item types that have rows in the database, in list order.
    const std::vector<std::int8_t>& presentItemTypes(std::size_t index);
    // Whether the pages of the database are read by walking its record ids
    // rather than an index of the item types. Several types in record-id
    // order come from such an index only through a sort of all their rows
    // after the bound, for every page; walking the record ids reads past the
    // rows of other types instead, so it is taken when the matching rows are
    // many against the file's; for one type, from two fifths of the file.
    bool walksRecordIds(std::size_t index);
    // The rows of the database's file, as its highest record id tells them.
    std::int64_t fileRows(std::size_t index);
    // The bound of the page that starts at (or, backwards, ends at) the position.
    PageBoundT pageBound(std::int64_t position, bool backwards, const ISJobDatabaseT& database);
    // The text id of the held key at the position in the current database,
    // read from its row unless the key came with it; false when the row is gone.
    bool textIdOf(std::size_t position, bool& textIdNull, std::string& textId);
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
    std::int64_t checkedStoredCount(std::int64_t storedCount, std::size_t index);
    // The count of the current database over fs_count, or the rows themselves
    // when a text id or a flag restricts; the keys of a first page read with them
    // (all of them below kWholeDatabaseLimit). False when a query fails.
    bool countDatabase(std::size_t index, std::int64_t& count, std::vector<HeldKeyT>& firstKeys);
    // The key of the statement's row (fs_recid and fs_itemtype in its first
    // two columns) in the job, with its text id from that column when one is given.
    static HeldKeyT heldKeyOfRow(const ISStatementC& statement, std::int32_t jobId, int textIdColumn);
    // The count of the item types from fs_count, kept per database while the stamp stands.
    bool countStored(std::size_t index, std::int64_t& count);
    // The count of the item types with the flag: the stored count less the
    // records whose flag differs, found through the flag index.
    bool countByFlag(std::size_t index, std::int64_t& count);
    // The item-type part of the WHERE text, its parameters appended; empty without item types.
    std::string itemTypeCondition(ISSqlParamList& parameters) const;
    static std::string typeListCondition(const std::vector<std::int8_t>& types, ISSqlParamList& parameters);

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
    // The number of positions (the matching records) and the keys held of them.
    std::size_t keyCount_ = 0;
    KeyWindowT window_;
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
    std::vector<std::vector<std::int8_t>> countedTypes_; // per database: the types whose counters are not 0
    std::vector<std::int64_t> fileRowCounts_; // rows of each database's file, its highest record id; -1 while not known
    std::vector<int> nullTextIds_; // per database: 1 when matching types have rows without a text id; -1 while not known
    std::vector<std::vector<std::int8_t>> presentTypes_; // per database: the item types with rows
    std::vector<bool> presentTypesKnown_;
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
