#pragma once
// The tolerance sets of the tolerance family of programs: the three standard
// sets "Primary", "Secondary" and "Tertiary", kept in the tolerance job and in
// the instrument's system pool, and the "Uploaded" set that a transfer puts
// into the current job. One store for the process, created on first use and
// destroyed by the tolerance program; the set written last into the current
// job is the set in use.
#include <cstdint>
#include <memory>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSTolTraverseC.h"

struct TolSystemValuesT {
    double angleTolerance = 0.0;
    double distanceTolerance = 0.0;
    double heightTolerance = 0.0;
    std::int16_t firstCount = 0;
    std::int16_t secondCount = 0;
};

class TolUGSetsC {
public:
    static constexpr int kSetCount = 4;
    static constexpr int kUploadedSet = 3;

    static TolUGSetsC* getInstance();
    static void destroyInstance();

    void setProgramMode(int programId);
    int getProgramMode() const { return programMode_; }
    void loadAll();
    // The newest record of the set; a missing standard set is created from the system pool.
    FSTolTraverseC findSet(int index);
    // Writes a new record of the standard set from the system pool into the tolerance job; an unset key on failure.
    FSRecordKeyT createFromSystemValues(int index);
    // The five instrument-side values of a standard set, 0 read as its default; nothing for another index.
    static void readSystemValues(int index, TolSystemValuesT& values);
    void applySet(const FSTolTraverseC& record);
    FSTolTraverseC getSet(int index) const;
    FSTolTraverseC getShownSet(bool fromJob);
    void setCurrentSet(int index);
    int getCurrentSet() const { return currentSet_; }
    // Writes the set into the current job as the set in use; false when it could not be written.
    bool storeSetToJob(int index);
    bool storeStandardSets();
    bool hasUploadedSet() const { return uploaded_ != 0; }

    // The index of a set name, -1 for another name.
    static int indexOfName(const char* name);
    static const char* nameOfSet(int index);

private:
    TolUGSetsC() = default;
    // The key of the newest tolerance record of the current job; unset when there is none.
    FSRecordKeyT newestInCurrentJob();

    static std::unique_ptr<TolUGSetsC> s_instance;

    FSRecordKeyT lastKey_;
    FSTolTraverseC slots_[kSetCount];
    int currentSet_ = 0;
    std::uint8_t uploaded_ = 1;
    std::uint8_t programMode_ = 116;
};
