#pragma once
// The tolerances with which the closure of a traverse is compared: the check
// switch and the angular, linear, East, North and height misclosure. They are
// kept in the pools and, for each traverse, as the job's tolerance record.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"

class TraToleranceSettingsC {
public:
    static constexpr double kDefaultAngleTolerance = 4.8481e-05;
    static constexpr double kDefaultDistanceTolerance = 0.05;

    TraToleranceSettingsC();

    // From the pools when they hold an angle tolerance, else the defaults; not modified.
    void init();
    // The built-in defaults, marked modified.
    void setDefaults();
    void loadFromPools();
    void saveToPools() const;
    // The job's newest tolerance record, remembered by its key; else init.
    void loadFromJob();
    // Nothing when unchanged from the job's record; else the record is replaced and the pools written.
    // False when a record was due and not stored.
    bool storeInJob();
    // The pools hold an angle tolerance (system value 1238 readable and not 0).
    static bool isToleranceSet();

    bool isCheckOn() const { return check_ != 0; }
    double getAngleTolerance() const { return angle_; }
    double getLinearTolerance() const { return linear_; }
    double getEastTolerance() const { return east_; }
    double getNorthTolerance() const { return north_; }
    double getHeightTolerance() const { return height_; }
    bool isModified() const { return modified_ != 0; }

    // Changes below 1e-7 rad and 1e-5 m are taken without marking the tolerances modified.
    void setCheckOn(bool on);
    void setAngleTolerance(double tolerance);
    void setLinearTolerance(double tolerance);
    void setEastTolerance(double tolerance);
    void setNorthTolerance(double tolerance);
    void setHeightTolerance(double tolerance);

private:
    void setDistance(double& field, double tolerance);
    void takeDefaults();

    std::uint8_t check_ = 1;
    double angle_ = kDefaultAngleTolerance;
    double linear_ = kDefaultDistanceTolerance;
    double east_ = kDefaultDistanceTolerance;
    double north_ = kDefaultDistanceTolerance;
    double height_ = kDefaultDistanceTolerance;
    std::uint8_t modified_ = 0;
    FSRecordKeyT recordKey_;
};
