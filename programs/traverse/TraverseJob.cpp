/*
 * Finds, stamps and deletes records of the current job for the traverse program, and wraps the
 * system values, texts and point id calls it uses. Lookups by item type take one path: the job
 * name comes from the system texts, an iterator sorted by record id yields keys, and the keys are
 * then loaded as concrete record classes. The job name is read anew at each such lookup, so
 * results follow a change of the current job. An unset key, an empty list or HUGE_VAL stands for a
 * missing result, which lets lookups be chained without error codes.
 */
#include "programs/traverse/TraverseJob.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CodingStateC.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "platform/SightReduction.h"
#include "platform/Angles.h"
#include "programs/traverse/TraverseModelC.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace traverse {

namespace {

// System texts are read into buffers of this size.
constexpr int kSystemTextSize = 61;

// Sorts by record id and takes the first entry, so one routine serves both ends: newest sorts
// descending, oldest ascending. Without a job name or a matching record the key comes back unset.
FSRecordKeyT edgeKeyOfType(int itemType, bool newest)
{
    char job[FSItemC::kTextSize] = {};
    if (!readCurrentJobName(job)) {
        return {};
    }
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(itemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, !newest);
    if (!cursor.firstInJob(job, false)) {
        return {};
    }
    return cursor.getKey();
}

// The key of the record of the item type stored last before the record under the key; unset when none.
FSRecordKeyT previousKeyOfType(const FSRecordKeyT& key, int itemType)
{
    std::unique_ptr<FSItemC> record = FSItemC::createByKey(key);
    auto* fieldbook = dynamic_cast<FSFieldbookItemC*>(record.get());
    FSRecordKeyT previous;
    if (fieldbook == nullptr || !fieldbook->findPreviousOfType(itemType, previous)) {
        // A failed search may have touched the key, so it is unset again before it is returned.
        previous.unset();
    }
    return previous;
}

// The traverse records are not made by the record factory: each is loaded as its own class.
template <class Record>
void removeRecord(const FSRecordKeyT& key)
{
    // The class must match the item type of the key, since the caller picks it at compile time. An
    // unset key or a failed load leaves the job unchanged.
    Record record;
    if (key.isValid() && record.load(key)) {
        record.remove();
    }
}

// Deletes a traverse record of the program's own that no protecting sub id keeps; true when deleted.
template <class Record>
bool removeOwnRecord(const FSRecordKeyT& key)
{
    Record record;
    // The load has to come first: the application id and sub id are only meaningful once the
    // record has been read.
    if (!record.load(key) || record.getApplicationId() != kProgramId ||
        record.getApplicationSubId() == kProtectedSubId) {
        return false;
    }
    record.remove();
    return true;
}

} // namespace

// A text that is too long is refused, not cut: kTextSize - 1 characters still fit beside the
// terminator, one more returns false. On failure the buffer holds an empty string, never a partial
// conversion.
bool toRecordText(const UIStringC& text, char (&out)[FSItemC::kTextSize])
{
    out[0] = '\0';
    if (text.getLength() > FSItemC::kTextSize - 1 || !text.toAscii(out, sizeof out)) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool readCurrentJobName(char (&out)[FSItemC::kTextSize])
{
    char text[kSystemTextSize] = {};
    out[0] = '\0';
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        return false;
    }
    // Forces an end on the text even if it filled the whole buffer.
    text[kSystemTextSize - 1] = '\0';
    // Keeps at most 16 characters, so a 20-character name is cut to its first 16. An empty name
    // counts as no job.
    std::snprintf(out, sizeof out, "%.16s", text);
    return out[0] != '\0';
}

// The job name is read before anything is set, so without a current job the record stays unstamped
// and the caller gets false.
bool stampRecord(FSFieldbookItemC& record)
{
    char job[FSItemC::kTextSize] = {};
    if (!readCurrentJobName(job)) {
        return false;
    }
    record.setApplicationId(kProgramId);
    record.setDateTime(getInstrumentDateTime());
    return record.setJobName(job);
}

FSRecordKeyT newestKeyOfType(int itemType) { return edgeKeyOfType(itemType, true); }

FSRecordKeyT oldestKeyOfType(int itemType) { return edgeKeyOfType(itemType, false); }

std::vector<FSRecordKeyT> keysOfTypes(std::initializer_list<int> itemTypes)
{
    char job[FSItemC::kTextSize] = {};
    return readCurrentJobName(job) ? keysOfTypesIn(job, itemTypes) : std::vector<FSRecordKeyT>();
}

// Returns the keys of the given types mixed in ascending record id order, not grouped by type. The
// list is complete before the caller sees it, so records can be deleted while walking it.
std::vector<FSRecordKeyT> keysOfTypesIn(const char* job, std::initializer_list<int> itemTypes)
{
    std::vector<FSRecordKeyT> keys;
    FSFieldbookItemIteratorC cursor;
    for (int itemType : itemTypes) {
        cursor.addItemType(itemType);
    }
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    // The loop below ends by the entry count; without wrap-around the last next() does not lead
    // back to the first record.
    cursor.setWrapAround(false);
    if (!cursor.firstInJob(job, false)) {
        return keys;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        keys.push_back(cursor.getKey());
        cursor.next();
    }
    return keys;
}

namespace {
// HUGE_VAL marks a value that is not set. Taken as it is, it would carry infinity into the
// reduction, so it becomes a correction of zero.
double setOrZero(double value) { return value != HUGE_VAL ? value : 0.0; }

SightCorrectionsT sightCorrections(double seaLevelPpm, double projectionPpm, double refraction)
{
    SightCorrectionsT corrections;
    corrections.gridScale = sight_reduction::gridScale(setOrZero(seaLevelPpm), setOrZero(projectionPpm));
    corrections.refraction = setOrZero(refraction);
    return corrections;
}
} // namespace

SightCorrectionsT sightCorrectionsOf(const FSCorrectionsC& record)
{
    return sightCorrections(record.getHeightReductionPpm(), record.getProjectionPpm(),
                            record.getRefractionCoefficient());
}

// An absent or unloadable record yields default-constructed corrections, so the caller cannot tell
// that case from the result.
SightCorrectionsT sightCorrectionsAt(const FSRecordKeyT& key)
{
    // A record's link carries the record id alone; its type is not known until the record is loaded.
    FSCorrectionsC record;
    return key.word >= 0 && record.load(key) ? sightCorrectionsOf(record) : SightCorrectionsT();
}

// HUGE_VAL reports a failed read. The display value is required by the call but dropped here.
double readSystemValue(unsigned short id)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

UIStringC readSystemText(unsigned short id)
{
    char text[kSystemTextSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return {};
    }
    text[kSystemTextSize - 1] = '\0';
    return UIStringC(text);
}

std::int32_t countTraverseStations()
{
    return static_cast<std::int32_t>(keysOfTypes({FSTraStationInfoC::kItemType}).size());
}

// A traverse is open when at least one station is stored and no last result can be loaded. A
// loadable result settles the answer before stations are counted.
bool hasOpenTraverse()
{
    TraverseResultC result;
    if (result.loadLastResult()) {
        return false;
    }
    return countTraverseStations() >= 1;
}

void deleteLastTraverseStation()
{
    removeRecord<FSTraStationInfoC>(newestKeyOfType(FSTraStationInfoC::kItemType));
}

void deleteAllTraverseRecords()
{
    TraTraceC::write("deleteAllTraverseMeasDataInCurJob\n");
    for (const FSRecordKeyT& key :
         keysOfTypes({FSTraConfigC::kItemType, FSTraToleranceC::kItemType, FSTraStationInfoC::kItemType})) {
        bool deleted = false;
        // The record class is a template argument, so the item type held in the key has to be
        // mapped to it by hand.
        switch (FSItemC::getItemTypeOfKey(key)) {
        case FSTraConfigC::kItemType: deleted = removeOwnRecord<FSTraConfigC>(key); break;
        case FSTraToleranceC::kItemType: deleted = removeOwnRecord<FSTraToleranceC>(key); break;
        case FSTraStationInfoC::kItemType: deleted = removeOwnRecord<FSTraStationInfoC>(key); break;
        default: break;
        }
        if (deleted) {
            TraTraceC::write("Item deleted\n");
        }
        TraTraceC::write("next\n");
    }
}

// Walks backwards from the newest orientation result to the measurement before it, and from there
// to the target point before that. One record of each kind is removed at most; a missing link
// leaves its key unset and that removal does nothing.
void deleteLastOrientation()
{
    const FSRecordKeyT orientation = newestKeyOfType(FSOrientationResultC::kItemType);
    if (!orientation.isValid()) {
        return;
    }
    const FSRecordKeyT measurement = previousKeyOfType(orientation, FSMeasurementC::kItemType);
    const FSRecordKeyT target =
        measurement.isValid() ? previousKeyOfType(measurement, FSOrientationTargetPointC::kItemType) : FSRecordKeyT();
    // Deletion starts only after all three keys are known, because each backward search loads the
    // record it starts from.
    removeRecord<FSOrientationResultC>(orientation);
    removeRecord<FSMeasurementC>(measurement);
    removeRecord<FSOrientationTargetPointC>(target);
}

void copyCodingIntoState(const FSRecordKeyT& codingKey)
{
    FSThematicCodingValueC coding;
    if (codingKey.isValid() && coding.load(codingKey)) {
        CodingStateC::getInstance()->loadFromCodeRecord(coding);
        return;
    }
    // A half-loaded record is not taken: the empty record clears the state.
    CodingStateC::getInstance()->loadFromCodeRecord(FSThematicCodingValueC());
}

// Takes the nearest coding record stored before the newest measurement. If either is missing, the
// unset key clears the coding state.
void copyLastMeasurementCoding()
{
    const FSRecordKeyT measurement = newestKeyOfType(FSMeasurementC::kItemType);
    copyCodingIntoState(measurement.isValid() ? previousKeyOfType(measurement, FSThematicCodingValueC::kItemType)
                                              : FSRecordKeyT());
}

void prepareNextPointId(UIStringC& pointId) { getNextFreePointId(pointId, 0, true); }

void confirmPointId(UIStringC& pointId, bool check, int /*count*/)
{
    if (!check) {
        storePointIdSetting(pointId, 0);
        return;
    }
    checkDoublePointId(pointId, 0, true, true);
}

// On failure the height is overwritten with HUGE_VAL, so the caller must test the result before
// using it.
bool readTargetHeight(double& height)
{
    height = readSystemValue(systemValue::targetHeight);
    return height != HUGE_VAL;
}

void writeTargetHeight(double height) { teskSetSysValue(systemValue::targetHeight, height, false); }

void TraTraceC::write(const char* text)
{
    if (text != nullptr) {
        // The text is passed as an argument, not as the format, so a percent sign in it is printed
        // literally.
        teskDbgLogPrintf("TRAVERSE", "", "%s", text);
    }
}

void sendStationListing()
{
    // Each line is formatted into a cleared buffer and sent on its own; the
    // channel ends every line with CR LF, so the lines carry no line feed.
    char line[500];
    // The generic parameter lets one lambda send both texts and numbers. The compiler does not
    // match it to the format, so %s needs a character pointer and %.5f a double.
    auto send = [&line](const char* format, auto value) {
        std::memset(line, 0, sizeof line);
        std::snprintf(line, sizeof line, format, value);
        teskSendRS232Message(line);
    };
    for (const FSRecordKeyT& key : keysOfTypes({FSTraStationInfoC::kItemType})) {
        FSTraStationInfoC record;
        if (!record.load(key)) {
            continue;
        }
        const FSTraPointC backsight = record.getPoint(FSTraStationInfoC::kBacksight);
        const FSTraPointC foresight = record.getPoint(FSTraStationInfoC::kForesight);
        const FSTraPointC station = record.getPoint(FSTraStationInfoC::kStation);
        // The angle is stored in radians: a straight angle of pi is listed as 200.00000 gon.
        send("----- Station: %s -----", station.getPointId());
        // In gon whatever the angle unit: the listing is read by people who think in gon.
        send("TravAngle    : %.5f gon", record.getTraverseAngle() * angles::kGonPerRadian);
        send("BackSight ID : %s", backsight.getPointId());
        // The flag of getValueA and getValueB picks the sight: true for the backsight, false for
        // the foresight.
        send("HorDistBS    : %.5f m", record.getValueA(true));
        send("HeightDiff BS: %.5f m", record.getValueB(true));
        send("ForeSight ID : %s", foresight.getPointId());
        send("HorDistFS    : %.5f m", record.getValueA(false));
        send("HeightDiff FS: %.5f m", record.getValueB(false));
    }
}

} // namespace traverse
