/*
 * Converts a measured station between its working form and the job's station record, and computes
 * the foresight point from it. Loading goes from a key to the record, then to the members, and
 * last to the grid scale, which is looked up in the job's corrections. Storing stamps a new
 * record, fills it and keeps its key. computeForesightPoint() works on the same values, where
 * HUGE_VAL means not set, and can write the leg angle back into the station.
 */
#include "programs/traverse/TraStationInfoC.h"

#include <cmath>

#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSTraverseRecords.h"
#include "programs/traverse/TraverseJob.h"

// Zero is a valid angle, distance and height difference, so the values start as HUGE_VAL instead.
TraStationInfoC::TraStationInfoC()
{
    for (double& value : values_) {
        value = HUGE_VAL;
    }
}

// The grid scale and the key are not touched here either; loadFromKey() sets them after this call.
// When an object is reused, its directions are still those of the station it held before.
void TraStationInfoC::fromRecord(const FSTraStationInfoC& record)
{
    // The two directions are not part of the record and stay as they are.
    values_[kLegAngle] = record.getTraverseAngle();
    setDistance(true, record.getValueA(true));
    setDistance(false, record.getValueA(false));
    setHeightDifference(true, record.getValueB(true));
    setHeightDifference(false, record.getValueB(false));
    backsight_.fromRecordPoint(record.getPoint(FSTraStationInfoC::kBacksight));
    foresight_.fromRecordPoint(record.getPoint(FSTraStationInfoC::kForesight));
    station_.fromRecordPoint(record.getPoint(FSTraStationInfoC::kStation));
}

void TraStationInfoC::toRecord(FSTraStationInfoC& record) const
{
    record.setTraverseAngle(values_[kLegAngle]);
    record.setValueA(true, getDistance(true));
    record.setValueA(false, getDistance(false));
    record.setValueB(true, getHeightDifference(true));
    record.setValueB(false, getHeightDifference(false));
    // One buffer serves all three points, so each setPoint() has to come before the next
    // toRecordPoint() overwrites it.
    FSTraPointC point;
    station_.toRecordPoint(point);
    record.setPoint(FSTraStationInfoC::kStation, point);
    backsight_.toRecordPoint(point);
    record.setPoint(FSTraStationInfoC::kBacksight, point);
    // The foresight point goes without its text.
    TraPointC foresight = foresight_;
    foresight.setText(UIStringC());
    foresight.toRecordPoint(point);
    record.setPoint(FSTraStationInfoC::kForesight, point);
}

bool TraStationInfoC::loadFromKey(const FSRecordKeyT& key)
{
    FSTraStationInfoC record;
    // Nothing has been changed when this fails, so the object keeps its former station, key and
    // scale.
    if (!key.isValid() || !record.load(key)) {
        return false;
    }
    fromRecord(record);
    key_ = key;
    // The station was stored straight after its measurements, under the corrections they were taken under.
    FSRecordKeyT corrections;
    // The search starts from the loaded record and goes backwards, so corrections stored later do
    // not affect an older station. With none before it the scale is 1.0 and grid distances equal
    // ground distances; with 0.9996, 100 m on the ground becomes 99.96 m.
    gridScale_ = record.findPreviousOfType(FSCorrectionsC::kItemType, corrections)
                     ? traverse::sightCorrectionsAt(corrections).gridScale
                     : 1.0;
    return true;
}

bool TraStationInfoC::loadFromJob(bool last)
{
    const FSRecordKeyT key = last ? traverse::newestKeyOfType(FSTraStationInfoC::kItemType)
                                  : traverse::oldestKeyOfType(FSTraStationInfoC::kItemType);
    return loadFromKey(key);
}

// Each call creates a new record, even when the station was loaded from an existing one. The key
// changes after a successful store and otherwise keeps its former value.
bool TraStationInfoC::storeInJob()
{
    FSTraStationInfoC record;
    if (!traverse::stampRecord(record)) {
        return false;
    }
    toRecord(record);
    if (!record.store()) {
        return false;
    }
    key_ = record.getKey();
    return true;
}

void computeForesightPoint(TraStationInfoC& info, const TraPointC* backsight, double orientation,
                           TraPointC& foresight)
{
    auto isSet = [](double value) { return value != HUGE_VAL; };
    const double distance = info.getGridDistance(false);
    // Without a distance the foresight point is left exactly as the caller passed it, height
    // included.
    if (!isSet(distance)) {
        return;
    }
    const TraPointC& station = info.getStationPoint();
    // From here on the old position is dropped, so a missing input below leaves the coordinates
    // unset instead of stale.
    foresight.setEastNorth(HUGE_VAL, HUGE_VAL);
    foresight.setHeight(HUGE_VAL);
    const bool stationPlaced = isSet(station.getEast()) && isSet(station.getNorth());
    if (backsight != nullptr) {
        const double legAngle = info.getLegAngle();
        if (stationPlaced && isSet(backsight->getEast()) && isSet(backsight->getNorth()) && isSet(legAngle)) {
            // The bearing to the backsight counts from East towards North; the leg angle turns clockwise.
            double reference = 0.0;
            computeBearingDistance(*backsight, station, &reference, nullptr);
            // Clockwise angles reduce a bearing counted from East towards North, hence the minus.
            // With the backsight due North (pi/2) and a leg angle of pi/2, the bearing is 0 and a
            // 100 m leg adds 100 to East and nothing to North.
            const double bearing = reference - legAngle;
            foresight.setEastNorth(station.getEast() + distance * std::cos(bearing),
                                   station.getNorth() + distance * std::sin(bearing));
        }
    } else {
        const double direction = info.getDirection(false);
        if (isSet(orientation)) {
            normalizeAngle(orientation);
            if (isSet(direction)) {
                double legAngle = direction - orientation;
                normalizeAngle(legAngle);
                // The leg angle is recorded even when the station has no coordinates, since it
                // needs the two angles alone: direction 2.5 less orientation 1.0 gives 1.5.
                info.setLegAngle(legAngle);
            }
        }
        // The oriented instrument reads azimuths: the mean direction is the foresight's bearing.
        if (stationPlaced && isSet(orientation) && isSet(direction)) {
            // An azimuth counts from North, so sine belongs to East and cosine to North, the
            // reverse of the branch above. A direction of pi/2 moves the point due East.
            foresight.setEastNorth(station.getEast() + distance * std::sin(direction),
                                   station.getNorth() + distance * std::cos(direction));
        }
    }
    const double heightDifference = info.getHeightDifference(false);
    // The height does not depend on the position, so a point can get a height while its East and
    // North stay unset.
    if (isSet(station.getHeight()) && isSet(heightDifference)) {
        foresight.setHeight(station.getHeight() + heightDifference);
    }
}
