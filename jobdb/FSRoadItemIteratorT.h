/*
 * Each search drops the current record and the remembered count, sets content type, job and item
 * type on the query builder, and then lets FSItemIteratorC run it. The setup has to be complete
 * before that last call. setKeptText does the dropping itself, so searches that take a text need
 * no separate forget. loadLastRecord does a whole search on a cursor of its own and returns the
 * loaded record. The macros at the end give records an own job name, which store reads and read
 * fills in.
 */
#pragma once
// The cursor shape shared by the road design program's records: one content
// type and one item type, over every job or one job, with a kept text. The
// kept text is held but restricts nothing: every caller passes "*" or compares
// the texts of the loaded records itself. Item types added stay for the life
// of the cursor.
#include <cstdint>
#include <cstring>
#include <memory>

#include "jobdb/FSItemIteratorC.h"

template <int ContentType, int ItemType>
class FSRoadItemIteratorT : public FSItemIteratorC {
public:
    static constexpr int kContentType = ContentType;
    static constexpr int kItemType = ItemType;
    static constexpr int kTextLength = 16;

    // Searches every job for the template's item type and drops any kept text.
    bool first(bool goToLast) override
    {
        // The count and the current record belong to the previous query and would be stale once
        // the conditions change.
        forget();
        queryBuilder().setContentType(ContentType);
        // Without this, a job name left from an earlier firstOfJob would still narrow the search.
        queryBuilder().clearJobName();
        // Only the flag is reset; the characters stay in text_, so callers must ask hasKeptText
        // before they rely on getKeptText.
        textSet_ = 0;
        addItemType(ItemType);
        // The base is named outright, because a plain first(goToLast) would call this override
        // again without end.
        return FSItemIteratorC::first(goToLast);
    }
    bool firstWithText(const char* text) { return firstByTextIdAndType(text, ItemType); }
    bool firstOfJob(const char* jobName)
    {
        // startInJob does not drop the old record and count, so it has to happen here.
        forget();
        textSet_ = 0;
        return startInJob(jobName, ItemType);
    }
    bool firstOfJobByTextId(const char* jobName, const char* text)
    {
        return firstOfJobByTextIdAndType(jobName, text, ItemType);
    }
    // The item type may differ from the template's and joins those already added: after a search
    // for 111, a call with 112 on the same cursor finds both types.
    bool firstOfJobByTextIdAndType(const char* jobName, const char* text, int itemType)
    {
        setKeptText(text);
        return startInJob(jobName, itemType);
    }
    bool firstByTextIdAndType(const char* text, int itemType)
    {
        setKeptText(text);
        queryBuilder().setContentType(ContentType);
        // The same search as in one job, but with the job condition removed, so it covers every
        // job.
        queryBuilder().clearJobName();
        addItemType(itemType);
        return FSItemIteratorC::first(false);
    }
    // Cut to 16 characters; an empty text clears it.
    void setKeptText(const char* text)
    {
        // Runs for an empty text as well, so after any call the cursor has no current record.
        forget();
        std::size_t length = 0;
        // Null is tested first and gives length 0. The scan stops after 16 characters, so a text
        // of 20 is kept as its first 16.
        while (text != nullptr && length < kTextLength && text[length] != '\0') {
            ++length;
        }
        // Clearing all 17 bytes supplies the terminator and removes the tail of a longer earlier
        // text: XY after ABCDEF leaves just XY. The text passed in must not be this cursor's own
        // buffer, which is emptied before the copy.
        std::memset(text_, 0, sizeof text_);
        textLength_ = static_cast<std::int32_t>(length);
        textSet_ = length != 0 ? 1 : 0;
        if (length != 0) {
            std::memcpy(text_, text, length);
        }
    }
    void clearKeptText()
    {
        forget();
        textSet_ = 0;
    }

    bool hasKeptText() const { return textSet_ != 0; }
    const char* getKeptText() const { return text_; }

    // The last record of the item type in one job (every job when none), as a new object.
    template <class Record>
    static std::unique_ptr<Record> loadLastRecord(const char* jobName, const char* text)
    {
        // A new cursor carries no item types from earlier searches, so only the template's own
        // type is asked for.
        FSRoadItemIteratorT cursor;
        cursor.setKeptText(text);
        cursor.queryBuilder().setContentType(ContentType);
        if (jobName != nullptr && jobName[0] != '\0') {
            cursor.queryBuilder().setJobName(jobName);
        } else {
            cursor.queryBuilder().clearJobName();
        }
        cursor.addItemType(ItemType);
        // Goes to the base directly, because first() of this class would clear the job name set
        // above. The argument true moves to the last record.
        if (!cursor.FSItemIteratorC::first(true)) {
            return nullptr;
        }
        // The key is used at once, while the storage it came from is still open. No row, an
        // invalid key and a failed load all end in null, so callers have one case to test.
        const FSRecordKeyT key = cursor.getKey();
        if (!key.isValid()) {
            return nullptr;
        }
        // Record must be default-constructible and should be the class of ItemType, since the key
        // found has that type.
        auto record = std::make_unique<Record>();
        if (!record->load(key)) {
            return nullptr;
        }
        return record;
    }

private:
    void forget()
    {
        markCountUnknown();
        leaveRecord();
    }
    // Expects the old record and count to be dropped already: firstOfJob calls forget, and the
    // text variant gets it through setKeptText.
    bool startInJob(const char* jobName, int itemType)
    {
        queryBuilder().setContentType(ContentType);
        queryBuilder().setJobName(jobName);
        addItemType(itemType);
        return FSItemIteratorC::first(false);
    }

    // Says whether the kept text counts; while it is 0, text_ and textLength_ may still hold an
    // older text.
    std::uint8_t textSet_ = 0;
    std::int32_t textLength_ = 0;
    char text_[kTextLength + 1] = {};
};

// Declarations shared by the road design records: a job name of their own,
// which chooses the database on store and is filled from the key on read, and
// a stream of the item-type byte and their own fields, without a fieldbook part.
#define FS_ROAD_OWN_JOB_MEMBERS                                                                                        \
public:                                                                                                                \
    bool store() override;                                                                                             \
    bool write(FSOStrStreamC& stream) const override;                                                                  \
    bool read(FSIStrStreamC& stream) override;                                                                         \
    /* Null or empty clears; at most 16 characters; true when the name is not empty. */                                \
    bool setJobName(const char* name);                                                                                 \
    const char* getJobName() const { return ownJobName_; }                                                             \
                                                                                                                       \
private:                                                                                                               \
    char ownJobName_[kTextSize] = {};                                                                                  \
                                                                                                                       \
public:

// insert takes the database from the own job name, so setJobName must come before store on a new
// record. write and read name FSItemC outright and so pass over the fieldbook part; both must keep
// doing so, or their layouts would part. read needs the key set, for the job id and for the job
// name. The name returned is owned by a local pointer and is copied before that goes out of scope;
// when there is none, the own job name is cleared. The class must provide describe.
#define FS_DEFINE_ROAD_OWN_JOB_RECORD(Class, ContentType)                                                              \
    bool Class::store()                                                                                                \
    {                                                                                                                  \
        return insert(ownJobName_, ContentType);                                                                       \
    }                                                                                                                  \
    bool Class::write(FSOStrStreamC& stream) const                                                                     \
    {                                                                                                                  \
        if (!FSItemC::write(stream) || stream.isFailed()) {                                                            \
            return false;                                                                                              \
        }                                                                                                              \
        FSFieldWriterC fields(stream);                                                                                 \
        describe(*this, fields);                                                                                       \
        return true;                                                                                                   \
    }                                                                                                                  \
    bool Class::read(FSIStrStreamC& stream)                                                                            \
    {                                                                                                                  \
        if (!FSItemC::read(stream) || stream.isFailed()) {                                                             \
            return false;                                                                                              \
        }                                                                                                              \
        FSFieldReaderC fields(stream, getKey().jobId());                                                               \
        describe(*this, fields);                                                                                       \
        const auto jobName = FSStorageManagerC::getInstance()->getJobNameOfKey(getKey());                            \
        fsCopyText(ownJobName_, jobName != nullptr ? jobName.get() : nullptr);                                         \
        return true;                                                                                                   \
    }                                                                                                                  \
    bool Class::setJobName(const char* name)                                                                           \
    {                                                                                                                  \
        markChanged();                                                                                                 \
        fsCopyText(ownJobName_, name);                                                                                 \
        return ownJobName_[0] != '\0';                                                                                 \
    }
