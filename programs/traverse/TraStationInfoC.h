#pragma once
// One measured traverse station as the program keeps it: the leg angle, the
// mean horizontal distances (on the ground) and height differences to the
// backsight and the foresight, the mean foresight direction, and the station,
// backsight and foresight points; read from and stored as the job's station
// records. Beside them the factor from the ground to the grid of the
// coordinates that the distances were measured under: the record does not
// hold it, so a loaded station takes it from the corrections record stored
// last before its record.
#include "jobdb/FSRecordKeyT.h"
#include "programs/traverse/TraPointC.h"

class FSTraStationInfoC;

class TraStationInfoC {
public:
    // The values in their block order.
    enum ValueT : int {
        kLegAngle = 0,
        kBacksightDistance,
        kForesightDistance,
        kBacksightHeightDifference,
        kForesightHeightDifference,
        kForesightDirection,
        kBacksightDirection,
        kValueCount,
    };

    TraStationInfoC();

    double getLegAngle() const { return values_[kLegAngle]; }
    void setLegAngle(double angle) { values_[kLegAngle] = angle; }
    // Selector true: the backsight value.
    double getDistance(bool backsight) const { return values_[backsight ? kBacksightDistance : kForesightDistance]; }
    void setDistance(bool backsight, double value) { values_[backsight ? kBacksightDistance : kForesightDistance] = value; }
    double getHeightDifference(bool backsight) const
    {
        return values_[backsight ? kBacksightHeightDifference : kForesightHeightDifference];
    }
    void setHeightDifference(bool backsight, double value)
    {
        values_[backsight ? kBacksightHeightDifference : kForesightHeightDifference] = value;
    }
    double getDirection(bool backsight) const { return values_[backsight ? kBacksightDirection : kForesightDirection]; }
    void setDirection(bool backsight, double value) { values_[backsight ? kBacksightDirection : kForesightDirection] = value; }

    double getGridScale() const { return gridScale_; }
    void setGridScale(double scale) { gridScale_ = scale; }
    // A mean distance in the grid; the no-value double for none.
    double getGridDistance(bool backsight) const
    {
        const double ground = getDistance(backsight);
        return ground != HUGE_VAL ? ground * gridScale_ : HUGE_VAL;
    }

    const TraPointC& getStationPoint() const { return station_; }
    const TraPointC& getBacksightPoint() const { return backsight_; }
    const TraPointC& getForesightPoint() const { return foresight_; }
    void setStationPoint(const TraPointC& point) { station_ = point; }
    void setBacksightPoint(const TraPointC& point) { backsight_ = point; }
    void setForesightPoint(const TraPointC& point) { foresight_ = point; }
    // The key of the record it was loaded from or stored as; unset otherwise.
    const FSRecordKeyT& getKey() const { return key_; }

    // The oldest (last false) or the newest station record of the current job; false when it has none.
    bool loadFromJob(bool last);
    // The record under the key; false when it does not load as a station record.
    bool loadFromKey(const FSRecordKeyT& key);
    // A new station record in the current job; false when it was not stored (no job name included).
    bool storeInJob();

    void fromRecord(const FSTraStationInfoC& record);
    void toRecord(FSTraStationInfoC& record) const;

private:
    double values_[kValueCount];
    double gridScale_ = 1.0;
    TraPointC station_;
    TraPointC backsight_;
    TraPointC foresight_;
    FSRecordKeyT key_;
};

// The foresight point of a reduced station (its station point and values set) from the mean
// foresight distance in the grid: with a backsight point, along the bearing to the backsight turned by the
// leg angle; without one, along the oriented instrument's mean foresight direction, the leg angle
// becoming that direction less the orientation. East and North stay unset without a distance, a
// backsight position, an orientation or an angle; the height is the station's plus the mean
// foresight height difference.
void computeForesightPoint(TraStationInfoC& info, const TraPointC* backsight, double orientation,
                           TraPointC& foresight);
