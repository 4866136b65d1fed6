#pragma once
// A snapshot of the atmospheric, projection and refraction parameters in force
// when measurements were taken; every measurement links to the newest one of
// its job.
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

    double getAtmosphericPpm() const { return values_[kAtmosphericPpm]; }
    double getHeightAboveSeaLevel() const { return values_[kHeightAboveSeaLevel]; }
    double getDryTemperature() const { return values_[kDryTemperature]; }
    double getAirPressure() const { return values_[kAirPressure]; }
    double getProjectionHeight() const { return values_[kProjectionHeight]; }
    double getCentralMeridianOffset() const { return values_[kCentralMeridianOffset]; }
    double getCentralMeridianScale() const { return values_[kCentralMeridianScale]; }
    double getProjectionPpm() const { return values_[kProjectionPpm]; }
    double getIndividualPpm() const { return values_[kIndividualPpm]; }
    double getHeightReductionPpm() const { return values_[kHeightReductionPpm]; }
    double getRefractionCoefficient() const { return values_[kRefractionCoefficient]; }
    double getRelativeHumidity() const { return values_[kRelativeHumidity]; }

    void setAtmosphericPpm(double value) { set(kAtmosphericPpm, value); }
    void setHeightAboveSeaLevel(double value) { set(kHeightAboveSeaLevel, value); }
    void setDryTemperature(double value) { set(kDryTemperature, value); }
    void setAirPressure(double value) { set(kAirPressure, value); }
    void setProjectionHeight(double value) { set(kProjectionHeight, value); }
    void setCentralMeridianOffset(double value) { set(kCentralMeridianOffset, value); }
    void setCentralMeridianScale(double value) { set(kCentralMeridianScale, value); }
    void setProjectionPpm(double value) { set(kProjectionPpm, value); }
    void setIndividualPpm(double value) { set(kIndividualPpm, value); }
    void setHeightReductionPpm(double value) { set(kHeightReductionPpm, value); }
    void setRefractionCoefficient(double value) { set(kRefractionCoefficient, value); }
    void setRelativeHumidity(double value) { set(kRelativeHumidity, value); }

private:
    // Stream order.
    enum Field : int {
        kAtmosphericPpm,
        kHeightAboveSeaLevel,
        kDryTemperature,
        kAirPressure,
        kProjectionHeight,
        kCentralMeridianOffset,
        kCentralMeridianScale,
        kProjectionPpm,
        kIndividualPpm,
        kHeightReductionPpm,
        kRefractionCoefficient,
        kRelativeHumidity,
        kFieldCount
    };

    void set(Field field, double value)
    {
        markChanged();
        values_[field] = value;
    }

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        for (auto& value : self.values_) {
            fields.f64(value);
        }
    }

    double values_[kFieldCount] = {};
};
