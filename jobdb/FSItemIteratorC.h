#pragma once
// Base of every record cursor: a list of item types, a sort order, a 1-based
// position (0 = not on a record) and a kept count, moving forwards and
// backwards with optional wrap-around over the query of an embedded record
// cursor, to which the derived cursors add their own conditions.
#include <cstdint>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ISRecordIteratorC.h"

class FSItemIteratorC {
public:
    static constexpr int kMaxItemTypes = 117;
    enum SortMode : std::int32_t { kByRecordId = 0, kByTextId = 1 };

    FSItemIteratorC();
    FSItemIteratorC(const FSItemIteratorC&) = default;
    FSItemIteratorC& operator=(const FSItemIteratorC&) = default;
    virtual ~FSItemIteratorC();

    virtual bool first(bool goToLast);
    virtual void addItemType(int itemType);
    virtual void addItemTypeGroup(int group, bool pointRecordsOnly);
    virtual bool hasItemTypes() const;
    virtual void clearItemTypes();
    virtual void setSortOrder(std::int32_t mode, bool ascending);
    virtual void getSortOrder(std::int32_t& mode, bool& ascending) const;
    virtual FSRecordKeyT getKey();
    virtual void next();
    virtual void prev();
    virtual bool isFirst() const;
    virtual bool isLast() const;
    virtual std::int32_t getNumOfEntries();
    virtual std::int32_t getPosition() const;
    virtual std::int32_t getCount();
    // Stands on the record of the key when the run holds it, found as the
    // run's seek finds it (by a count in record-id order over one job); off
    // any record and false otherwise.
    bool moveToKey(const FSRecordKeyT& key);

    void setWrapAround(bool wrapAround) { wrapAround_ = wrapAround; }
    bool isWrapAround() const { return wrapAround_; }
    // Mode 1: only records without the record flag; any other mode: all.
    void setFlagFilter(int mode);

    // The embedded cursor, on which the job, content type and text id conditions are set.
    IndexedStorage::ISRecordIteratorC& queryBuilder() { return builder_; }
    const std::vector<std::int8_t>& getItemTypes() const { return itemTypes_; }

    // 0 when the text id matches the pattern; "*" stands for any one character.
    // A negative count compares the whole texts.
    static int matchTextId(const char* pattern, const char* textId, int count);

protected:
    void markCountUnknown() { count_ = -1; }
    void leaveRecord() { position_ = 0; }

private:
    void refillItemTypes();

    IndexedStorage::ISRecordIteratorC builder_;
    std::int32_t position_ = 0;
    std::int32_t count_ = -1;
    std::vector<std::int8_t> itemTypes_;
    bool wrapAround_ = true;
    std::int32_t sortMode_ = kByRecordId;
    bool ascending_ = true;
};

// Base of the cursors over survey records (content type 1).
class FSFieldbookItemIteratorC : public FSItemIteratorC {
public:
    FSFieldbookItemIteratorC();
    ~FSFieldbookItemIteratorC() override;

    // Over the measurement databases of all jobs.
    bool first(bool goToLast) override;
    // Over the measurement database of the named job.
    bool firstInJob(const char* jobName, bool goToLast);
};
