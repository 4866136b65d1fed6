#pragma once
// The traverse configuration: name, description and observer, the measuring
// sequence of a set, the number of sets per station and the set tolerance
// with its check. It is kept in the pools and, for each traverse, as the
// job's configuration record.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

class TraConfigSettingsC {
public:
    static constexpr double kDefaultSetTolerance = 4.8481e-05; // about 10 arc seconds
    static constexpr int kMaxSets = 10;
    static constexpr int kMaxSequence = 2;

    TraConfigSettingsC();

    // From the pools when they hold a set tolerance, else the defaults; not modified.
    void init();
    void loadFromPools();
    void saveToPools() const;
    // The job's newest configuration record, remembered by its key; else init.
    void loadFromJob();
    // Replaces the remembered record by a new one and writes the pools (those also without a job);
    // false when the record was not stored.
    bool storeInJob();
    // The pools hold a set tolerance (system value 1243 readable and not 0).
    static bool isToleranceSet();

    bool isSetToleranceCheck() const { return setToleranceCheck_ != 0; }
    double getSetTolerance() const { return setTolerance_; }
    int getMeasuringSequence() const { return measuringSequence_; }
    int getNumberOfSets() const { return numberOfSets_; }
    const UIStringC& getTraverseName() const { return traverseName_; }
    const UIStringC& getDescription() const { return description_; }
    const UIStringC& getObserver() const { return observer_; }
    bool isModified() const { return modified_ != 0; }
    const FSRecordKeyT& getRecordKey() const { return recordKey_; }

    void setSetToleranceCheck(bool check);
    void setSetTolerance(double tolerance);
    void setMeasuringSequence(int sequence);
    void setNumberOfSets(int count);
    void setTraverseName(const UIStringC& text);
    void setDescription(const UIStringC& text);
    void setObserver(const UIStringC& text);

private:
    void setDefaults();

    std::uint8_t setToleranceCheck_ = 1;
    double setTolerance_ = kDefaultSetTolerance;
    std::int32_t measuringSequence_ = 0;
    std::int16_t numberOfSets_ = 1;
    std::uint8_t modified_ = 0;
    UIStringC traverseName_;
    UIStringC description_;
    UIStringC observer_;
    FSRecordKeyT recordKey_;
};
