#pragma once
// A snapshot of the atmospheric, projection and refraction parameters in force
// when measurements were taken; every measurement links to the newest one of
// its job.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSCorrectionsC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 9;
    FSCorrectionsC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Stores the record unless nothing was set since it was last loaded or
    // stored; true when nothing needed storing.
    bool storeIfChanged();

#define FS_FIELDS(F)                                                                                                   \
    F(f64, AtmosphericPpm, atmosphericPpm_, 0.0)                                                                       \
    F(f64, HeightAboveSeaLevel, heightAboveSeaLevel_, 0.0)                                                             \
    F(f64, DryTemperature, dryTemperature_, 0.0)                                                                       \
    F(f64, AirPressure, airPressure_, 0.0)                                                                             \
    F(f64, ProjectionHeight, projectionHeight_, 0.0)                                                                   \
    F(f64, CentralMeridianOffset, centralMeridianOffset_, 0.0)                                                         \
    F(f64, CentralMeridianScale, centralMeridianScale_, 0.0)                                                           \
    F(f64, ProjectionPpm, projectionPpm_, 0.0)                                                                         \
    F(f64, IndividualPpm, individualPpm_, 0.0)                                                                         \
    F(f64, HeightReductionPpm, heightReductionPpm_, 0.0)                                                               \
    F(f64, RefractionCoefficient, refractionCoefficient_, 0.0)                                                         \
    F(f64, RelativeHumidity, relativeHumidity_, 0.0)
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};
