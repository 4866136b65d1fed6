#pragma once
// The job record (item type 1): name, operator, two notes, creation date and
// content type of a job, stored in the job's own database of that content
// type; its static operations are the job-level actions.
#include <cstdint>
#include <memory>

#include "jobdb/FSItemC.h"
#include "shell/display/DateTimeC.h"

class FSJobC : public FSItemC {
public:
    static constexpr int kItemType = 1;

    FSJobC();
    ~FSJobC() override;

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setName(const char* name);
    const char* getName() const { return name_; }
    void setOperator(const char* name);
    const char* getOperator() const { return operator_; }
    void setNote(int index, const char* text);
    const char* getNote(int index) const; // null for an index other than 0 or 1
    void setCreationDate(const DateTimeC& date);
    DateTimeC getCreationDate() const { return creationDate_; }
    // Only 1 (measurement data) and 2 (fixed points) are taken.
    bool setContentType(std::int32_t contentType);
    std::int32_t getContentType() const { return contentType_; }

    static bool findKeyByName(const char* name, FSRecordKeyT& key);
    static std::unique_ptr<FSJobC> loadByName(const char* name);
    static void deleteJobByName(const char* name);
    static void deleteMeasurementsByName(const char* name);
    static void deleteFixedPointsByName(const char* name);
    static void deleteAllOfContentType(int contentType);
    static void deleteAllMeasurements();
    static void deleteAllFixedPoints();
    static void deleteAllJobs();
    static int getNumOfRecordsByName(const char* name, int contentType, int mode);

    int getNumOfMeasurementRecords() const;
    int getNumOfFixedPoints() const;
    void deleteMeasurements() const;
    void deleteFixedPoints() const;
    void deleteJob() const;

private:
    char name_[kTextSize] = {};
    char operator_[kTextSize] = {};
    char notes_[2][kTextSize] = {};
    DateTimeC creationDate_;
    std::int32_t contentType_ = 1;
};
