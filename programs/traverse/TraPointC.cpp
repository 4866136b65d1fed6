/*
 * Moves a traverse point between its in-memory form, the traverse records, the instrument's system
 * values and the job's fixed points. Ids and texts are converted to fixed-size record buffers on
 * the way out and back to strings on the way in. One height member serves as instrument height for
 * a station and as target height for a target, with HUGE_VAL meaning not set. Writers report
 * success as a bool, and failures while setting the station are also traced.
 */
#include "programs/traverse/TraPointC.h"

#include <cmath>

#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSTraverseRecords.h"
#include "programs/traverse/TraverseJob.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

// Two positions closer than this are the same fixed point.
constexpr double kSamePointM = 0.001;
constexpr int kLastTargetKind = 4;
constexpr int kOtherTargetKind = 5;

bool isSet(double value) { return value != HUGE_VAL; }

// Two unset heights count as equal, one unset height never matches a set one. The case is split
// off because HUGE_VAL minus HUGE_VAL is not a number where it is infinite, and the comparison
// would then fail.
bool sameHeight(double a, double b)
{
    if (!isSet(a) || !isSet(b)) {
        return !isSet(a) && !isSet(b);
    }
    return std::fabs(a - b) < kSamePointM;
}

bool writeValue(unsigned short id, double value, const char* failure)
{
    if (teskSetSysValue(id, value, false) != 0) {
        traverse::TraTraceC::write(failure);
        return false;
    }
    return true;
}

bool writeText(unsigned short id, const char* text, const char* failure)
{
    if (teskSetSysAscii(id, text) != 0) {
        traverse::TraTraceC::write(failure);
        return false;
    }
    return true;
}

} // namespace

TraPointC::TraPointC() : instrumentOrTargetHeight_(HUGE_VAL) {}

TraPointC::TraPointC(const UIStringC& pointId, double east, double north, double height,
                     double instrumentOrTargetHeight, const UIStringC& text)
    : GmpPoint3DC(pointId, east, north, height), instrumentOrTargetHeight_(instrumentOrTargetHeight), text_(text)
{
}

// Resets the base point as well as the members added here, so no height or text of a previous
// point carries over when the object is reused.
void TraPointC::clear()
{
    reset();
    instrumentOrTargetHeight_ = HUGE_VAL;
    text_ = UIStringC();
}

void TraPointC::toRecordPoint(FSTraPointC& point) const
{
    char id[FSItemC::kTextSize] = {};
    char text[FSItemC::kTextSize] = {};
    traverse::toRecordText(getPointId(), id);
    traverse::toRecordText(text_, text);
    point.setPointId(id);
    point.setDescription(text);
    point.setEast(getEast());
    point.setNorth(getNorth());
    point.setHeight(getHeight());
    point.setTargetHeight(instrumentOrTargetHeight_);
}

void TraPointC::fromRecordPoint(const FSTraPointC& point)
{
    setPointId(UIStringC(point.getPointId()));
    setEastNorth(point.getEast(), point.getNorth());
    setHeight(point.getHeight());
    instrumentOrTargetHeight_ = point.getTargetHeight();
    text_ = UIStringC(point.getDescription());
}

void TraPointC::readInstrumentStation()
{
    setPointId(traverse::readSystemText(systemText::stationPointId));
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    // Only a result of 1 is accepted as a reading; anything else leaves the instrument height
    // unset and not at some stale number.
    instrumentOrTargetHeight_ =
        readMeasurementValue(systemValue::instrumentHeight, kRelationCurrent, display, value) == 1 ? value : HUGE_VAL;
    setEastNorth(traverse::readSystemValue(systemValue::stationEast), traverse::readSystemValue(systemValue::stationNorth));
    setHeight(traverse::readSystemValue(systemValue::stationHeight));
    text_ = traverse::readSystemText(systemText::stationDescription);
}

bool TraPointC::setInstrumentStation() const
{
    traverse::TraTraceC::write("setInstrSetupStation\n");
    char id[FSItemC::kTextSize] = {};
    char text[FSItemC::kTextSize] = {};
    traverse::toRecordText(getPointId(), id);
    traverse::toRecordText(text_, text);
    // Every value is written even after a failure, so that as much of the station as possible stands.
    bool written = writeText(systemText::stationPointId, id, "setStationNr - failed\n");
    // The write stands to the left of && on purpose: with written first, one failure would skip
    // the remaining writes. The result is true only if all six succeeded.
    written = writeValue(systemValue::stationEast, getEast(), "setEast - failed\n") && written;
    written = writeValue(systemValue::stationNorth, getNorth(), "setNorth - failed\n") && written;
    written = writeValue(systemValue::stationHeight, getHeight(), "setHeight - failed\n") && written;
    written = writeValue(systemValue::instrumentHeight, instrumentOrTargetHeight_, "setHeightInstr - failed\n") &&
              written;
    written = writeText(systemText::stationDescription, text, "setDescription - failed\n") && written;
    return written;
}

bool TraPointC::storeTargetPoint(int kind) const
{
    char id[FSItemC::kTextSize] = {};
    traverse::toRecordText(getPointId(), id);
    // Kinds 0 to 4 are stored as they are, anything else as 5: both 7 and -1 become 5.
    FSTraTargetPointC record(id, getEast(), getNorth(), getHeight(),
                             kind >= 0 && kind <= kLastTargetKind ? kind : kOtherTargetKind);
    if (!traverse::stampRecord(record)) {
        return false;
    }
    return record.store();
}

// Returns true also when nothing is written because the job already holds the point. An unreadable
// job name or an id that is empty or cannot be converted ends with false before any search.
bool TraPointC::storeAsFixedPoint() const
{
    char job[FSItemC::kTextSize] = {};
    char id[FSItemC::kTextSize] = {};
    if (!traverse::readCurrentJobName(job) || !traverse::toRecordText(getPointId(), id) || id[0] == '\0') {
        return false;
    }
    FSFixedPointIteratorC cursor;
    // Several fixed points may share an id, so each hit is compared. East, north and height must
    // each differ by less than 1 mm: 100.0004 matches 100.0000, 100.002 does not. An entry that
    // fails to load is passed over, and a point with the same id but another position is stored in
    // addition.
    if (cursor.firstOfJobByPointId(job, id)) {
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            FSFixedPointC known;
            if (known.load(cursor.getKey()) && std::fabs(known.getEast() - getEast()) < kSamePointM &&
                std::fabs(known.getNorth() - getNorth()) < kSamePointM && sameHeight(known.getHeight(), getHeight())) {
                return true;
            }
            cursor.next();
        }
    }
    FSRecordKeyT key;
    saveFixedPoint(key, getPointId(), UIStringC(job), getEast(), getNorth(), getHeight(), text_);
    // Success is judged by the key that saveFixedPoint fills in.
    return key.isValid();
}
