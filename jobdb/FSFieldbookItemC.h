#pragma once
// Base of every survey record: the time stamp and the writing program's
// identity in the stream, the record flag in bit 0 of the row's fs_flag1, and
// the job name, which selects the measurement database on store and is taken
// from the key on load. It also finds the nearest earlier record of a type in
// the same job database, which is how a measurement finds its station,
// orientation, corrections and coding.
#include <cstdint>

#include "jobdb/FSItemC.h"
#include "shell/display/DateTimeC.h"

namespace IndexedStorage {
class ISRecordIteratorC;
}

class FSFieldbookItemC : public FSItemC {
public:
    explicit FSFieldbookItemC(int itemType);
    ~FSFieldbookItemC() override;

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void updateFlags() override;

    void setDateTime(const DateTimeC& dateTime);
    DateTimeC getDateTime() const { return dateTime_; }
    void setApplicationId(std::uint8_t id);
    std::uint8_t getApplicationId() const { return applicationId_; }
    void setApplicationSubId(std::uint8_t id);
    std::uint8_t getApplicationSubId() const { return applicationSubId_; }
    void setFlag(bool flag);
    bool getFlag() const { return recordFlag_ != 0; }
    bool setJobName(const char* name);
    const char* getJobName() const { return jobName_; }

    // The cached key when valid; otherwise the search result, kept in the cache (unset when none).
    FSRecordKeyT getPreviousKeyOfType(int itemType, FSRecordKeyT& cachedKey);
    bool findPreviousOfType(int itemType, FSRecordKeyT& key);

    static void resetPreviousSearch();
    static void setPreviousSearchCache(bool reuse);

private:
    // The thematic coding of the point this record measured, through the storage's type index: deleting the
    // last record of a large job must not walk the job's codings.
    bool findPreviousCoding(FSRecordKeyT& key);

    DateTimeC dateTime_;
    std::uint8_t applicationId_ = 0;
    std::uint8_t applicationSubId_ = 0;
    std::uint8_t recordFlag_ = 0;
    char jobName_[kTextSize] = {};
};
