/*
 * Keeps one set of closure tolerances in memory and moves it between the system pools and the
 * job's tolerance record. Loading from the job falls back to the pools and then to the built-in
 * defaults. The setters mark real edits in modified_, and storeInJob uses that flag together with
 * the remembered record key to decide whether a record has to be written.
 */
#include "programs/traverse/TraToleranceSettingsC.h"

#include <cmath>

#include "jobdb/FSTraverseRecords.h"
#include "programs/traverse/TraverseJob.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Smaller changes are rounding of the editors, not edits.
constexpr double kAngleChange = 1e-07;
constexpr double kDistanceChange = 1e-05;
} // namespace

TraToleranceSettingsC::TraToleranceSettingsC() { init(); }

bool TraToleranceSettingsC::isToleranceSet()
{
    const double tolerance = traverse::readSystemValue(systemValue::traverseAngleTolerance);
    // The angle stands for the whole group: when it is unreadable or 0, init takes none of the
    // pool values, not even a linear tolerance that is present.
    return tolerance != HUGE_VAL && tolerance != 0.0;
}

// Leaves modified_ alone, because init uses these values as a plain starting state while
// setDefaults counts them as an edit.
void TraToleranceSettingsC::takeDefaults()
{
    check_ = 1;
    angle_ = kDefaultAngleTolerance;
    linear_ = kDefaultDistanceTolerance;
    east_ = kDefaultDistanceTolerance;
    north_ = kDefaultDistanceTolerance;
    height_ = kDefaultDistanceTolerance;
}

void TraToleranceSettingsC::init()
{
    modified_ = 0;
    if (isToleranceSet()) {
        loadFromPools();
    } else {
        takeDefaults();
    }
}

void TraToleranceSettingsC::setDefaults()
{
    takeDefaults();
    modified_ = 1;
}

void TraToleranceSettingsC::loadFromPools()
{
    // An unreadable status counts as 1 and so switches the check on; a status other than 1
    // switches it off.
    check_ = readStatus(status::traverseToleranceCheck, 1) == 1 ? 1 : 0;
    angle_ = traverse::readSystemValue(systemValue::traverseAngleTolerance);
    linear_ = traverse::readSystemValue(systemValue::traverseLinearTolerance);
    east_ = traverse::readSystemValue(systemValue::traverseEastTolerance);
    north_ = traverse::readSystemValue(systemValue::traverseNorthTolerance);
    height_ = traverse::readSystemValue(systemValue::traverseHeightTolerance);
}

void TraToleranceSettingsC::saveToPools() const
{
    teskSetStatus(status::traverseToleranceCheck, check_ != 0 ? 1 : 0);
    teskSetSysValue(systemValue::traverseAngleTolerance, angle_, false);
    teskSetSysValue(systemValue::traverseLinearTolerance, linear_, false);
    teskSetSysValue(systemValue::traverseEastTolerance, east_, false);
    teskSetSysValue(systemValue::traverseNorthTolerance, north_, false);
    teskSetSysValue(systemValue::traverseHeightTolerance, height_, false);
}

void TraToleranceSettingsC::loadFromJob()
{
    const FSRecordKeyT key = traverse::newestKeyOfType(FSTraToleranceC::kItemType);
    FSTraToleranceC record;
    // Without a loadable record the values come from init and count as unmodified.
    if (!key.isValid() || !record.load(key)) {
        init();
        return;
    }
    recordKey_ = key;
    modified_ = 0;
    check_ = record.getActive() ? 1 : 0;
    angle_ = record.getValue1();
    linear_ = record.getValue2();
    east_ = record.getValue3();
    north_ = record.getValue4();
    height_ = record.getValue5();
}

bool TraToleranceSettingsC::storeInJob()
{
    // Both conditions are needed: unmodified values without a record key are still stored, so that
    // a traverse gets its record even when nobody edited the tolerances.
    if (modified_ == 0 && recordKey_.isValid()) {
        return true;
    }
    // The former record is removed before the new one is written, so that the job does not collect
    // one record for each edit.
    if (recordKey_.isValid()) {
        FSTraToleranceC old;
        if (old.load(recordKey_)) {
            old.remove();
        }
        recordKey_.unset();
    }
    FSTraToleranceC record;
    bool stored = false;
    if (traverse::stampRecord(record)) {
        record.setActive(check_ != 0);
        record.setValue1(angle_);
        record.setValue2(linear_);
        record.setValue3(east_);
        record.setValue4(north_);
        record.setValue5(height_);
        stored = record.store();
        // Key and flag change only after a successful store. After a failure the key is unset, so
        // the next call tries again.
        if (stored) {
            recordKey_ = record.getKey();
            modified_ = 0;
        }
    }
    // The pools are written even when the record could not be stored, so the values still serve as
    // the starting point of the next init.
    saveToPools();
    return stored;
}

void TraToleranceSettingsC::setCheckOn(bool on)
{
    const std::uint8_t value = on ? 1 : 0;
    if (value != check_) {
        modified_ = 1;
    }
    check_ = value;
}

void TraToleranceSettingsC::setAngleTolerance(double tolerance)
{
    // The value is taken in either case and only the mark depends on the size of the change: a
    // step of 5e-8 leaves the flag alone, 1e-6 sets it.
    if (std::fabs(tolerance - angle_) > kAngleChange) {
        modified_ = 1;
    }
    angle_ = tolerance;
}

void TraToleranceSettingsC::setDistance(double& field, double tolerance)
{
    if (std::fabs(tolerance - field) > kDistanceChange) {
        modified_ = 1;
    }
    field = tolerance;
}

void TraToleranceSettingsC::setLinearTolerance(double tolerance) { setDistance(linear_, tolerance); }
void TraToleranceSettingsC::setEastTolerance(double tolerance) { setDistance(east_, tolerance); }
void TraToleranceSettingsC::setNorthTolerance(double tolerance) { setDistance(north_, tolerance); }
void TraToleranceSettingsC::setHeightTolerance(double tolerance) { setDistance(height_, tolerance); }
