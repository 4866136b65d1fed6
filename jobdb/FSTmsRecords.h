#pragma once
// The Tms program-data records (item types 102 to 107) and their iterators.
// They live in the program-data database (content type 6) of a job and keep
// a job name of their own for storing; no program of this system reads their
// values, so they are held as numbered texts and doubles in stream order.
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSItemIteratorC.h"

class FSTmsRecordC : public FSFieldbookItemC {
public:
    static constexpr int kMaxTexts = 3;
    static constexpr int kMaxDoubles = 10;

    ~FSTmsRecordC() override;

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Copies at most 16 characters; null clears; true when the name is not empty.
    bool setJobName(const char* name);
    const char* getJobName() const { return ownJobName_; }

    // Texts and doubles are numbered from 1 as they come in the stream.
    void setText(int number, const char* text);
    const char* getText(int number) const; // null for a number the record does not have
    void setDouble(int number, double value);
    double getDouble(int number) const; // the no-value double for a number the record does not have

protected:
    // The layout: "T" a text, "D" a double, "I" the integer written as int16.
    FSTmsRecordC(int itemType, const char* layout, bool jobNameFromKey);

    std::int32_t integer_ = 0;

private:
    int textCount() const;
    int doubleCount() const;

    const char* layout_;
    bool jobNameFromKey_;
    char ownJobName_[kTextSize] = {};
    char texts_[kMaxTexts][kTextSize] = {};
    double doubles_[kMaxDoubles];
};

class FSTmsVerticalC : public FSTmsRecordC {
public:
    static constexpr int kItemType = 102;
    FSTmsVerticalC();
};

class FSTmsTransectC : public FSTmsRecordC {
public:
    static constexpr int kItemType = 103;
    FSTmsTransectC();
    void setInteger(std::int32_t value);
    std::int32_t getInteger() const { return integer_; }
};

class FSTmsVCResultC : public FSTmsRecordC {
public:
    static constexpr int kItemType = 104;
    FSTmsVCResultC();
};

class FSTmsOSResultC : public FSTmsRecordC {
public:
    static constexpr int kItemType = 105;
    FSTmsOSResultC();
};

class FSTmsVTResultC : public FSTmsRecordC {
public:
    static constexpr int kItemType = 106;
    FSTmsVTResultC();
};

class FSTmsCSResultC : public FSTmsRecordC {
public:
    static constexpr int kItemType = 107;
    FSTmsCSResultC();
};

// Cursor over the unflagged records of one Tms type in the program-data databases.
class FSTmsIteratorC : public FSFieldbookItemIteratorC {
public:
    ~FSTmsIteratorC() override;
    // In all jobs.
    bool first(bool goToLast) override;
    bool firstOfJob(const char* jobName, bool goToLast);

protected:
    explicit FSTmsIteratorC(int itemType);

private:
    bool start(const char* jobName, bool goToLast);

    int itemType_;
};

class FSTmsVerticalIteratorC : public FSTmsIteratorC {
public:
    FSTmsVerticalIteratorC() : FSTmsIteratorC(FSTmsVerticalC::kItemType) {}
};

class FSTmsTransectIteratorC : public FSTmsIteratorC {
public:
    FSTmsTransectIteratorC() : FSTmsIteratorC(FSTmsTransectC::kItemType) {}
};

class FSTmsVCResultIteratorC : public FSTmsIteratorC {
public:
    FSTmsVCResultIteratorC() : FSTmsIteratorC(FSTmsVCResultC::kItemType) {}
};

class FSTmsOSResultIteratorC : public FSTmsIteratorC {
public:
    FSTmsOSResultIteratorC() : FSTmsIteratorC(FSTmsOSResultC::kItemType) {}
};

class FSTmsVTResultIteratorC : public FSTmsIteratorC {
public:
    FSTmsVTResultIteratorC() : FSTmsIteratorC(FSTmsVTResultC::kItemType) {}
};

class FSTmsCSResultIteratorC : public FSTmsIteratorC {
public:
    FSTmsCSResultIteratorC() : FSTmsIteratorC(FSTmsCSResultC::kItemType) {}
};
