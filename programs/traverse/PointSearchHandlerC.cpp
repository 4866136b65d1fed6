/*
 * Resolves a point id either directly from the job's records or by a call of the search program.
 * findPoint counts the matches first: exactly one with East and North goes straight to setPoint,
 * anything else puts a search call into the slot. That call leaves the pending flag set, by which
 * the dialog knows on its next opening to fetch the answer with takeResult and to clear the flag
 * itself.
 */
#include "programs/traverse/PointSearchHandlerC.h"

#include <cmath>
#include <cstring>

#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/ProgramIds.h"
#include "programs/traverse/TraverseJob.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {

// Measurements of these programs and sub ids are set-up observations, no points of the traverse.
bool isSetupMeasurement(const FSMeasurementC& measurement)
{
    const std::uint8_t program = measurement.getApplicationId();
    const std::uint8_t sub = measurement.getApplicationSubId();
    return program == program_id::kHeightTransfer || program == program_id::kFreeStation || sub == 102 || sub == 103;
}

bool isSet(double value) { return value != HUGE_VAL; }

} // namespace

void PointSearchHandlerC::search(CommandC** command, const UIStringC& pointId, int mode)
{
    if (readStatus(status::measurementState, 0) == 0) {
        teskMeasDist(3, true);
    }
    auto* call = new ApplCmdC(0);
    // The request gets the address of the local pointer, so the slot is filled from that pointer
    // only after start has returned.
    request_.start(&call, pointId, traverse::kProgramId, 0, mode, 0, 0);
    delete *command;
    *command = call;
    searchPending_ = 1;
}

void PointSearchHandlerC::searchAll(CommandC** command) { search(command, UIStringC("*"), kAllPointsMode); }

void PointSearchHandlerC::searchById(CommandC** command) { search(command, pointId_, kAllPointsMode); }

void PointSearchHandlerC::searchFixedById(CommandC** command) { search(command, pointId_, kFixedPointsMode); }

int PointSearchHandlerC::countPoints(const UIStringC& pointId, FSRecordKeyT& single)
{
    // The key is emptied first, so an early return with 0 leaves no key of an earlier search
    // behind.
    single.unset();
    char id[FSItemC::kTextSize] = {};
    char job[FSItemC::kTextSize] = {};
    if (!traverse::toRecordText(pointId, id) || !traverse::readCurrentJobName(job)) {
        return 0;
    }
    int count = 0;
    // Keeps the first key and answers true at the second match, which ends the scan; more matches
    // would not change the decision. After a count of 2 the key still names the first match, so it
    // may be used only when the count is 1.
    auto found = [&](const FSRecordKeyT& key) {
        if (++count == 1) {
            single = key;
        }
        return count >= 2;
    };
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(FSStationC::kItemType);
    cursor.addItemType(FSMeasurementC::kItemType);
    cursor.setFlagFilter(1);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    if (cursor.firstInJob(job, false)) {
        const std::int32_t entries = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < entries; ++i) {
            // The key is taken before the cursor moves on, so the cursor has already advanced
            // whichever way the rest of the round ends.
            const FSRecordKeyT key = cursor.getKey();
            cursor.next();
            if (FSItemC::getItemTypeOfKey(key) == FSStationC::kItemType) {
                FSStationC station;
                if (station.load(key) && std::strcmp(station.getStationNr(), id) == 0 && found(key)) {
                    return count;
                }
                continue;
            }
            FSMeasurementC measurement;
            if (measurement.load(key) && std::strcmp(measurement.getPointId(), id) == 0 &&
                measurement.getDistanceFlag() && !isSetupMeasurement(measurement) && found(key)) {
                return count;
            }
        }
    }
    // Fixed points add to the same count: an id carried by one measurement and one fixed point
    // gives 2 and is therefore ambiguous.
    FSFixedPointIteratorC fixed;
    if (fixed.firstOfJobByPointId(job, id)) {
        const std::int32_t entries = fixed.getNumOfEntries();
        for (std::int32_t i = 0; i < entries; ++i) {
            if (found(fixed.getKey())) {
                return count;
            }
            fixed.next();
        }
    }
    return count;
}

void PointSearchHandlerC::findPoint(CommandC** command)
{
    // A refused id uses up the key with a no-op, and no search starts.
    if (checkPointId(pointId_, true) == 0) {
        delete *command;
        *command = new NopCmdC(0);
        return;
    }
    FSRecordKeyT single;
    // Both no match and two matches go to the search program.
    if (countPoints(pointId_, single) != 1) {
        searchById(command);
        return;
    }
    char id[kPointIdBufferSize] = {};
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    getPointDataFromRecord(single, id, &east, &north, &height, nullptr, nullptr, nullptr, false);
    // The single record may lack plan coordinates, for example a station stored without them; then
    // the search for fixed points takes over. setPoint expects North before East, the reverse of
    // the query above.
    if (id[0] != '\0' && isSet(east) && isSet(north)) {
        setPoint(UIStringC(id), north, east, height);
        return;
    }
    searchFixedById(command);
}

bool PointSearchHandlerC::takeResult(UIStringC& pointId, double& east, double& north, double& height)
{
    // East and North are cleared so that old coordinates cannot pass for a result. The height is
    // not, so the caller's value stays unless a record is read successfully.
    east = HUGE_VAL;
    north = HUGE_VAL;
    request_.takeResult(&pointId);
    const FSRecordKeyT key = request_.getFoundKey();
    if (!key.isValid()) {
        return false;
    }
    char id[kPointIdBufferSize] = {};
    double foundHeight = HUGE_VAL;
    if (getPointDataFromRecord(key, id, &east, &north, &foundHeight, nullptr, nullptr, nullptr, false) == 1) {
        pointId = UIStringC(id);
        height = foundHeight;
    }
    // A point without a height still counts as found; the caller has to test the height for
    // HUGE_VAL itself.
    return isSet(east) && isSet(north);
}
