/*
 * Records a measurement together with everything needed to understand it later. recordMeasurement
 * is the main way in: it sends the measurement to the output or, for the job, makes sure inside
 * one transaction that job, corrections, station and orientation are up to date before it stores
 * code and measurement. The ensure functions compare the newest record of a type with the
 * instrument's current values and write a new one when they differ. The values come from the
 * system values, texts and status entries, so those must be set before a call. The int results are
 * 1 for done or not needed and 0 for failed.
 */
#include "appsvc/Recording.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/CodingStateC.h"
#include "appsvc/CurrentJob.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
// Marks the backsight measurement that writeOrientationRecords stores; saveMeasurement leaves it
// out of the measurement counter.
constexpr int kOrientationSubId = 103;
// Against a current 1.50000, a stored 1.50003 counts as the same and 1.50010 as changed.
constexpr double kSameValue = 5e-5;
// Used for the orientation angle alone, which is compared more tightly than the other values.
constexpr double kSameOrientation = 2e-5;
constexpr int kExtendedRecordsProperty = 312;
constexpr int kSysTextBufferSize = 61;


// The current value in system units; the no-value double when it cannot be read.
double readValue(unsigned short id)
{
    double display = 0.0;
    double value = 0.0;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

// out must hold FSItemC::kTextSize characters. A text that cannot be read becomes empty, and a
// longer one keeps its first 16 characters, the same cut the record texts get, so the two can be
// compared.
void readText(unsigned short id, char* out)
{
    char text[kSysTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    // Keeps snprintf inside the buffer even if the text filled it to the last character.
    text[kSysTextBufferSize - 1] = '\0';
    std::snprintf(out, FSItemC::kTextSize, "%.16s", text);
}

bool recordTargetIsJob() { return readStatus(status::recordTarget, 0) == 0; }

// The programs that, while the second point id series is chosen, count their point ids themselves.
constexpr std::uint8_t kProgramsCountingTheirOwnPointIds[] = {program_id::kNone, program_id::kBasicSurvey,
                                                               program_id::kConstruction, program_id::kTraverse};
// The programs whose measurements take a 3D offset record.
constexpr std::uint8_t kProgramsRecording3DOffsets[] = {
    program_id::kNone,       program_id::kBasicSurvey, program_id::kStakeOut, program_id::kReferenceLine,
    program_id::kHiddenPoint, program_id::kTraverse,   program_id::kArea,     program_id::kOffsetMeasurement};

// Differs when the stored value lies outside the current one plus or minus the tolerance.
bool differs(double stored, double current, double tolerance)
{
    // Two no-value doubles count as equal, because infinity is neither below nor above itself. A
    // no-value against a real number always differs, so a value that appears or vanishes leads to
    // a new record.
    return stored < current - tolerance || stored > current + tolerance;
}

bool storeOrReport(FSFieldbookItemC& record, bool flag)
{
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // Reached only after a successful store; a record that was refused keeps its flag as it was.
    record.setFlag(flag);
    return true;
}

// Gives a record its time, program and job, and has to run before the store. Both ids are cut to
// eight bits, so only 0 to 255 come through unchanged.
void stamp(FSFieldbookItemC& record, int applicationId, int subId)
{
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(static_cast<std::uint8_t>(applicationId));
    record.setApplicationSubId(static_cast<std::uint8_t>(subId));
    char jobName[FSItemC::kTextSize] = {};
    readText(systemText::currentJob, jobName);
    record.setJobName(jobName);
}

// With a null text only the number is wanted. After false the caller must not rely on value, which
// is why extensionValue sets it again.
bool readTempEntry(unsigned short id, double& value, char* text, std::size_t size)
{
    char* entryText = nullptr;
    double display = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    if (teskGetTempPoolData(id, entryText, display, value, unit, flag) != 0) {
        return false;
    }
    if (text != nullptr) {
        std::snprintf(text, size, "%.16s", entryText != nullptr ? entryText : "");
    }
    return true;
}

int tempEntryAsInteger(unsigned short id)
{
    double value = 0.0;
    // The test for a finite number comes before the cast, since casting infinity to int is
    // undefined. A missing entry gives 0, and a fraction is dropped: 2.9 becomes 2.
    return readTempEntry(id, value, nullptr, 0) && std::isfinite(value) ? static_cast<int>(value) : 0;
}

bool hasExtensions(int applicationId)
{
    return (applicationId == program_id::kToleranceSurveyFirstVariant ||
            applicationId == program_id::kToleranceSurveySecondVariant) &&
           teskHasProperty(kExtendedRecordsProperty);
}

// The extension value of temporary 1014; the entry is made with the no-value double when missing.
double extensionValue()
{
    double value = HUGE_VAL;
    if (!readTempEntry(tempEntry::extensionValue, value, nullptr, 0)) {
        value = HUGE_VAL;
        teskSetTempPoolData(tempEntry::extensionValue, nullptr, value, static_cast<SPL_UNIT>(2), 0, false);
    }
    return value;
}

// out must hold FSItemC::kTextSize characters and is a valid text in both cases: the first 16
// characters, or empty when the id is not 8-bit.
bool textToIdBuffer(const UIStringC& text, char* out)
{
    char wide[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(wide, sizeof wide)) {
        out[0] = '\0';
        return false;
    }
    std::snprintf(out, FSItemC::kTextSize, "%.16s", wide);
    return true;
}
} // namespace

// Gives an unset key when there is no job name or no such record, so callers test isValid before
// they load.
FSRecordKeyT latestKeyOfType(const char* jobName, int itemType)
{
    FSRecordKeyT none;
    if (jobName == nullptr || jobName[0] == '\0') {
        return none;
    }
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(itemType);
    // Sorted by record id, the first hit is already the record wanted, and no walk through the job
    // is needed.
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.firstInJob(jobName, false)) {
        return none;
    }
    return cursor.getKey();
}

void resetDistance()
{
    // Read before the distance is reset and put back afterwards, so that dropping a distance does
    // not also end an offset the surveyor has switched on.
    const short offset = readStatus(status::offsetActive, 0);
    teskMeasDist(3, true);
    if (offset == 1) {
        teskSetStatus(status::offsetActive, 1);
    }
}

bool recordMeasurement(int applicationId, int subId, bool flag, UIStringC& pointId, CodingStateC* coding,
                       bool withDistance, bool withPointIdInCode)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    bool recorded = false;
    if (!recordTargetIsJob()) {
        // A refusal leaves before the system's point id or the distance has been touched.
        if (confirmInterfaceOutput(kConfirmOnce) == 8) {
            return false;
        }
        char saved[kSysTextBufferSize] = {};
        if (teskGetSysAscii(systemText::pointId, saved) != 0) {
            saved[0] = '\0';
        }
        saved[kSysTextBufferSize - 1] = '\0';
        char id[FSItemC::kTextSize] = {};
        textToIdBuffer(pointId, id);
        // Lends the system the id of this point for the output record; the saved one is put back
        // below even when sending fails.
        teskSetSysAscii(systemText::pointId, id);
        // Without this, a distance from an earlier measurement would still stand while the record
        // is sent.
        if (!withDistance) {
            resetDistance();
        }
        recorded = sendOutputRecord("#MeasRec#", 10, "w") == 0;
        teskSetSysAscii(systemText::pointId, saved);
    } else {
        // Station, corrections, orientation, 3D offset, code and measurement are
        // kept together or not at all.
        StorageTransactionC transaction;
        if (transaction.isOpen()) {
            // Stays unset when a new station is written. The orientation check then looks up the
            // latest station itself.
            FSRecordKeyT stationKey;
            // The order matters: the job must exist before records go into it, and the station
            // must stand before the orientation, which is tied to the station record preceding it.
            // The first step that fails stops the others.
            const bool prepared = ensureCurrentJobExists() != 0 &&
                                  ensureCurrentCorrectionsRecord(applicationId, subId) != 0 &&
                                  ensureCurrentStationRecord(applicationId, subId, stationKey) != 0 &&
                                  writeOrientationRecordIfMissing(applicationId, subId, stationKey) != 0;
            if (prepared) {
                // The setting decides only whether the code block stands before or after the
                // measurement; both must succeed either way.
                if (readStatus(status::codeAfterMeasurement, 0) != 0) {
                    recorded = saveMeasurement(applicationId, subId, flag, pointId, withDistance, true) != 0 &&
                               saveCodeBlock(applicationId, subId, pointId, coding, withPointIdInCode) != 0;
                } else {
                    recorded = saveCodeBlock(applicationId, subId, pointId, coding, withPointIdInCode) != 0 &&
                               saveMeasurement(applicationId, subId, flag, pointId, withDistance, true) != 0;
                }
            }
            if (recorded) {
                // A failed commit counts like a failed step, so no point id is used up and no
                // success beep sounds.
                recorded = transaction.commit();
            } else {
                transaction.rollback();
            }
            if (!recorded) {
                // Keys found before the rollback may name rows that are gone.
                FSFieldbookItemC::resetPreviousSearch();
            }
        }
    }
    if (!recorded) {
        return false;
    }
    // With the second series chosen, a traverse keeps its id here, while a stake-out, which is not
    // in the list, still has it advanced. With the first series every program has it advanced.
    if (!(readStatus(status::pointIdSeries, 0) != 0 &&
          program_id::isAmong(applicationId, kProgramsCountingTheirOwnPointIds))) {
        incrementPointId(pointId, true);
    }
    // An offset in mode 1 holds for a single point. It is switched off only after a successful
    // recording, so a repeat after a failure still uses it.
    if (readStatus(status::offsetActive, 0) == 1 && readStatus(status::offsetMode, 0) == 1) {
        teskSetStatus(status::offsetActive, 0);
        teskSetStatus(status::offsetMode, 0);
    }
    teskBeepLong();
    return true;
}

// Reads the angles and, if wanted, the distance in one of three ways, then stores them as one
// record. The 3D offset record goes first, and its failure stops the measurement too.
// writeOrientationRecords calls this for the backsight without an offset.
int saveMeasurement(int applicationId, int subId, bool flag, const UIStringC& pointId, bool withDistance,
                    bool with3DOffset)
{
    if (with3DOffset && save3DOffsetRecord(applicationId, subId, pointId, flag) == 0) {
        return 0;
    }
    const bool validDistance = readStatus(status::distanceValid, 0) == 1;
    const short reading = readStatus(status::distanceReading, 1);
    double hz = 0.0;
    double v = 0.0;
    // Remains the no-value double when no distance is wanted or valid, so the record cannot carry
    // a false zero length.
    double slopeDistance = HUGE_VAL;
    double display = 0.0;
    // Latched, the horizontal angle is the one latched with the distance too: the telescope may point
    // elsewhere by now, and the current Hz with the latched V and distance would be no one direction.
    const bool latched = validDistance && withDistance && reading != 1;
    bool readOk = latched ? teskGetSysValue(systemValue::horizontalAngle, kRelationLastDistance, display, hz) == 0
                          : getSysValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, hz, display) == 0;
    // Angles alone: the vertical angle is the current one, just like the horizontal angle read
    // above.
    if (!validDistance || !withDistance) {
        readOk = readOk && getSysValueWithRetry(systemValue::verticalAngle, kRelationCurrent, v, display) == 0;
    } else if (reading == 1) {
        // A reading of 1 takes distance and vertical angle as current values, which fits the
        // current horizontal angle. Each read runs only if the ones before it succeeded.
        readOk = readOk &&
                 getSysValueWithRetry(systemValue::slopeDistance, kRelationCurrent, slopeDistance, display) == 0 &&
                 getSysValueWithRetry(systemValue::verticalAngle, kRelationCurrent, v, display) == 0;
    } else {
        readOk = readOk &&
                 teskGetSysValue(systemValue::slopeDistance, kRelationLastDistance, display, slopeDistance) == 0 &&
                 teskGetSysValue(systemValue::verticalAngle, kRelationLastDistance, display, v) == 0;
    }
    // One failed read gives up the whole record; a measurement with only some of its values is not
    // stored.
    if (!readOk) {
        ErrMeasFailedDlgC box;
        box.doModal();
        return 0;
    }
    FSMeasurementC record;
    stamp(record, applicationId, subId);
    char id[FSItemC::kTextSize] = {};
    textToIdBuffer(pointId, id);
    record.setPointId(id);
    record.setHz(hz);
    record.setV(v);
    record.setSlopeDistance(slopeDistance);
    record.setTargetHeight(readValue(systemValue::targetHeight));
    record.setMode(0);
    // Tells a reader of the record whether the slope distance holds a measured value.
    record.setDistanceFlag(validDistance && withDistance);
    record.setCompensatorFlag(readStatus(status::compensatorOn, 0) != 0);
    record.setSecondCorrectionFlag(readStatus(status::secondCorrection, 0) != 0);
    record.setHzCorrectionFlag(readStatus(status::hzCorrection, 0) != 0);
    record.setThirdCorrectionFlag(readStatus(status::standingAxisCorrection, 0) != 0);
    // The status counts the other way round: the right-hand flag is set when counter-clockwise is
    // off.
    record.setHzRightFlag(readStatus(status::hzCounterClockwise, 0) == 0);
    record.setPrismConstant(readValue(systemValue::prismConstant));
    record.setEdmMode(readStatus(status::edmMode, 0));
    record.setPrismType(readStatus(status::reflectorType, 0));
    record.setMeasureCode(tempEntryAsInteger(tempEntry::measurementPurpose));
    record.setMeasureCount(static_cast<std::int16_t>(tempEntryAsInteger(tempEntry::setNumber)));
    // The purpose holds for one measurement. It is set back to 0 once copied, even if the store
    // below fails, while the set number stays for the next one.
    teskSetTempPoolData(tempEntry::measurementPurpose, nullptr, 0.0, static_cast<SPL_UNIT>(3), 0, false);
    short face = 0;
    // Faces are stored from 1, so status 0 becomes 1 and status 1 becomes 2; 0 is left to mean
    // that the face is unknown.
    record.setFace(teskGetStatus(status::lastMeasurementFace, face) == 0 ? static_cast<std::int16_t>(face + 1) : 0);
    const bool stored = storeOrReport(record, flag);
    if (stored && subId != kOrientationSubId) {
        incrementSysCounter(systemValue::measurementCounter);
    }
    // Counted even when the store failed, unlike the measurement counter.
    countApplicationUse(applicationId);
    return stored ? 1 : 0;
}

int save3DOffsetRecord(int applicationId, int subId, const UIStringC& pointId, bool flag)
{
    // Nothing to record is a success, so the caller goes on to the measurement. A sub id other
    // than 0, such as that of the backsight, never gets an offset record.
    if (!program_id::isAmong(applicationId, kProgramsRecording3DOffsets) || subId != 0 ||
        readStatus(status::offsetActive, 0) == 0 || !recordTargetIsJob()) {
        return 1;
    }
    // Makes sure there is a job to write to when this is called outside recordMeasurement, which
    // has already seen to it.
    if (!FSStorageManagerC::getInstance()->hasJobs(false) && selectDefaultJob(true) == 0) {
        return 0;
    }
    FS3DOffsetC record;
    char id[FSItemC::kTextSize] = {};
    textToIdBuffer(pointId, id);
    record.setPointId(id);
    double display = 0.0;
    double offset = 0.0;
    readMeasurementValue(systemValue::alongOffset, kRelationCurrent, display, offset);
    record.setAlongOffset(offset);
    readMeasurementValue(systemValue::acrossOffset, kRelationCurrent, display, offset);
    record.setAcrossOffset(offset);
    readMeasurementValue(systemValue::heightOffset, kRelationCurrent, display, offset);
    record.setHeightOffset(offset);
    stamp(record, applicationId, subId);
    return storeOrReport(record, flag) ? 1 : 0;
}

int saveCorrectionsRecord(int applicationId, int subId, bool flag)
{
    if (!recordTargetIsJob()) {
        sendOutputRecord("#CORRECTIONS#", 18, "w");
        return 1;
    }
    if (!FSStorageManagerC::getInstance()->hasJobs(false) && selectDefaultJob(false) == 0) {
        return 0;
    }
    FSCorrectionsC record;
    stamp(record, applicationId, subId);
    // Pressure and dry temperature are read once and used for the record as well as for the
    // derived height and humidity, so the stored numbers belong together.
    const double pressure = readValue(systemValue::pressure);
    const double dryTemperature = readValue(systemValue::temperature);
    record.setAtmosphericPpm(readValue(systemValue::atmosphericPpm));
    record.setAirPressure(pressure);
    double heightAboveSea = 0.0;
    // This height is worked out from the pressure. The projection height below is a separate
    // figure that comes from the system value.
    teskConvertPress2Hgt(pressure, heightAboveSea);
    record.setHeightAboveSeaLevel(heightAboveSea);
    record.setDryTemperature(dryTemperature);
    record.setProjectionHeight(readValue(systemValue::heightAboveSeaLevel));
    record.setCentralMeridianOffset(readValue(systemValue::centralMeridianOffset));
    record.setCentralMeridianScale(readValue(systemValue::centralMeridianScale));
    record.setHeightReductionPpm(readValue(systemValue::seaLevelPpm));
    record.setProjectionPpm(readValue(systemValue::projectionPpm));
    record.setIndividualPpm(readValue(systemValue::individualPpm));
    record.setRefractionCoefficient(readValue(systemValue::refractionCoefficient));
    double humidity = HUGE_VAL;
    // Relative humidity comes from the pressure and the wet and dry temperatures; if it cannot be
    // worked out, the record gets the no-value double.
    if (teskConvertWetDry2Rel(pressure, readValue(systemValue::wetTemperature), dryTemperature, humidity) != 0) {
        humidity = HUGE_VAL;
    }
    record.setRelativeHumidity(humidity);
    return storeOrReport(record, flag) ? 1 : 0;
}

int ensureCurrentCorrectionsRecord(int applicationId, int subId)
{
    char jobName[FSItemC::kTextSize] = {};
    readText(systemText::currentJob, jobName);
    const FSRecordKeyT key = latestKeyOfType(jobName, FSCorrectionsC::kItemType);
    FSCorrectionsC record;
    // No corrections yet, or none that can be loaded: a first record is written without comparing.
    if (!key.isValid() || !record.load(key)) {
        return saveCorrectionsRecord(applicationId, subId, false);
    }
    // Pressure, dry temperature and individual ppm decide. A change in another value, such as the
    // refraction coefficient, does not lead to a new record by itself.
    if (differs(record.getAirPressure(), readValue(systemValue::pressure), kSameValue) ||
        differs(record.getDryTemperature(), readValue(systemValue::temperature), kSameValue) ||
        differs(record.getIndividualPpm(), readValue(systemValue::individualPpm), kSameValue)) {
        return saveCorrectionsRecord(applicationId, subId, false);
    }
    return 1;
}

// Sets stationKey only when the newest station record still matches; after writing a new one it
// leaves the key as it was passed in.
int ensureCurrentStationRecord(int applicationId, int subId, FSRecordKeyT& stationKey)
{
    char jobName[FSItemC::kTextSize] = {};
    readText(systemText::currentJob, jobName);
    const FSRecordKeyT key = latestKeyOfType(jobName, FSStationC::kItemType);
    // Only a job without a station goes through saveCurrentStation, which fills in missing values.
    // A station that merely changed is stored as the system has it.
    if (!key.isValid()) {
        return saveCurrentStation(applicationId, subId, false);
    }
    FSStationC record;
    if (record.load(key)) {
        char stationId[FSItemC::kTextSize] = {};
        readText(systemText::stationPointId, stationId);
        // Id, coordinates and instrument height must all match. Raising the instrument from 1.500
        // to 1.520 on the same point is enough for a new station record.
        const bool same = std::strcmp(stationId, record.getStationNr()) == 0 &&
                          !differs(record.getEast(), readValue(systemValue::stationEast), kSameValue) &&
                          !differs(record.getNorth(), readValue(systemValue::stationNorth), kSameValue) &&
                          !differs(record.getHeight(), readValue(systemValue::stationHeight), kSameValue) &&
                          !differs(record.getInstrumentHeight(), readValue(systemValue::instrumentHeight), kSameValue);
        if (same) {
            stationKey = key;
            return 1;
        }
    }
    return storeStationRecord(applicationId, subId, false);
}

int saveCurrentStation(int applicationId, int subId, bool flag)
{
    // No station is made up for these programs. The 0 ends the chain in recordMeasurement, and the
    // transaction is rolled back.
    if (applicationId >= program_id::kToleranceSurveyFirstVariant &&
        applicationId <= program_id::kToleranceSurveyFourthVariant) {
        return 0;
    }
    char stationId[FSItemC::kTextSize] = {};
    readText(systemText::stationPointId, stationId);
    if (stationId[0] == '\0') {
        // Written to the system and not just to the record, because storeStationRecord reads it
        // back from there and the next comparison must find the same id.
        teskSetSysAscii(systemText::stationPointId, "0");
        teskSetSysAscii(systemText::stationDescription, "");
    }
    // One missing coordinate resets all three: east 100 with no north becomes 0, 0, 0. A height
    // that alone is missing stays without a value.
    if (readValue(systemValue::stationEast) == HUGE_VAL || readValue(systemValue::stationNorth) == HUGE_VAL) {
        teskSetSysValue(systemValue::stationEast, 0.0, false);
        teskSetSysValue(systemValue::stationNorth, 0.0, false);
        teskSetSysValue(systemValue::stationHeight, 0.0, false);
    }
    return storeStationRecord(applicationId, subId, flag);
}

int storeStationRecord(int applicationId, int subId, bool flag)
{
    // With the output as target there is no job to hold a station, which counts as done.
    if (!recordTargetIsJob()) {
        return 1;
    }
    FSStationC record;
    stamp(record, applicationId, subId);
    char text[FSItemC::kTextSize] = {};
    readText(systemText::stationPointId, text);
    record.setStationNr(text);
    record.setEast(readValue(systemValue::stationEast));
    record.setNorth(readValue(systemValue::stationNorth));
    record.setHeight(readValue(systemValue::stationHeight));
    record.setInstrumentHeight(readValue(systemValue::instrumentHeight));
    readText(systemText::stationDescription, text);
    record.setDescription(text);
    if (hasExtensions(applicationId)) {
        char extension[FSItemC::kTextSize] = {};
        double unused = 0.0;
        // A missing entry is created empty, so the record gets an empty text and later reads find
        // the entry.
        if (!readTempEntry(tempEntry::extensionText, unused, extension, sizeof extension)) {
            extension[0] = '\0';
            teskSetTempPoolData(tempEntry::extensionText, "", 0.0, SPL_UNIT_TEXT, 0, false);
        }
        record.setExtensionText(extension);
        record.setExtensionValue(extensionValue());
    }
    return storeOrReport(record, flag) ? 1 : 0;
}

// Keeps the newest orientation if it still matches the system and belongs to the current station;
// otherwise writes a full new set. A new station therefore brings a new orientation even when the
// angle is unchanged.
int writeOrientationRecordIfMissing(int applicationId, int subId, const FSRecordKeyT& stationKey)
{
    char jobName[FSItemC::kTextSize] = {};
    readText(systemText::currentJob, jobName);
    const FSRecordKeyT key = latestKeyOfType(jobName, FSOrientationResultC::kItemType);
    if (key.isValid() && isOrientationRecordCurrent(key) != 0 &&
        isOrientationOfCurrentStation(jobName, key, stationKey) != 0) {
        return 1;
    }
    // Only for a job with no orientation at all. One that is merely out of date is replaced from
    // the orientation the system already holds.
    if (!key.isValid()) {
        double hz = 0.0;
        double display = 0.0;
        if (getSysValueWithRetry(systemValue::horizontalAngle, kRelationCurrent, hz, display) == 0) {
            teskSetSysValue(systemValue::orientationAngle, hz, false);
        }
        // The circle as it stands is the orientation: no target was sighted, none has coordinates.
        setStationCoordinates(HUGE_VAL, HUGE_VAL, HUGE_VAL);
    }
    return writeOrientationRecords(applicationId, subId, false, 0.0);
}

// Compares target id, angle and status with the system. A record that cannot be loaded counts as
// outdated.
int isOrientationRecordCurrent(const FSRecordKeyT& orientationKey)
{
    FSOrientationResultC record;
    if (!record.load(orientationKey)) {
        return 0;
    }
    char targetId[FSItemC::kTextSize] = {};
    readText(systemText::targetPointId, targetId);
    // Face 0 corresponds to a stored status of 1, the same mapping that writeOrientationRecords
    // uses; the two must stay alike or each measurement would write a new orientation.
    const bool orientationSet = readStatus(status::orientationFace, 0) == 0;
    return std::strcmp(record.getPointId(), targetId) == 0 &&
                   !differs(record.getOrientation(), readValue(systemValue::orientationAngle), kSameOrientation) &&
                   record.getStatus() == (orientationSet ? 1 : 0)
               ? 1
               : 0;
}

int isOrientationOfCurrentStation(const char* jobName, const FSRecordKeyT& orientationKey,
                                  const FSRecordKeyT& stationKey)
{
    // Without a key the latest station is taken, which is the one just written when
    // ensureCurrentStationRecord stored a new record.
    const FSRecordKeyT station = stationKey.isValid() ? stationKey : latestKeyOfType(jobName, FSStationC::kItemType);
    FSOrientationResultC record;
    if (!station.isValid() || !record.load(orientationKey)) {
        return 0;
    }
    FSRecordKeyT cache;
    // Looks back from the orientation to the station before it. In a job with station A,
    // orientation, station B, this finds A, so the orientation does not count for B.
    const FSRecordKeyT previous = record.getPreviousKeyOfType(FSStationC::kItemType, cache);
    return previous.isValid() && previous.word == station.word ? 1 : 0;
}

// Writes up to three records in a fixed order: the target point, the measurement to it and the
// orientation result. The order keeps the result behind the data it rests on.
int writeOrientationRecords(int applicationId, int subId, bool flag, double firstValue)
{
    if (!recordTargetIsJob()) {
        return 1;
    }
    char targetId[FSItemC::kTextSize] = {};
    readText(systemText::targetPointId, targetId);
    FSOrientationTargetPointC target;
    stamp(target, applicationId, subId);
    target.setPointId(targetId);
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    // Gives the target's coordinates here. They are no-value doubles after
    // writeOrientationRecordIfMissing has taken the circle as it stands, and the target record is
    // then left out and counted as done.
    getStationCoordinates(east, north, height);
    target.setEast(east);
    target.setNorth(north);
    target.setHeight(height);
    char code[FSItemC::kTextSize] = {};
    readText(systemText::targetCode, code);
    target.setCode(code);
    if (hasExtensions(applicationId)) {
        target.setExtensionValue(extensionValue());
    }
    // A target without coordinates is no point of the job: it would be exported as one.
    const bool targetStored = east == HUGE_VAL || north == HUGE_VAL || storeOrReport(target, flag);
    UIStringC backsight;
    backsight.format("%s", targetId);
    // Passes no 3D offset, and its sub id keeps the sighting out of the measurement counter.
    saveMeasurement(applicationId, kOrientationSubId, flag, backsight, true, false);

    FSOrientationResultC result;
    stamp(result, applicationId, subId);
    result.setPointId(targetId);
    result.setOrientation(readValue(systemValue::orientationAngle));
    result.setStatus(readStatus(status::orientationFace, 0) == 0 ? 1 : 0);
    result.setNumOfPoints(1);
    result.setValue1(firstValue);
    result.setValue2(HUGE_VAL);
    // The traverse program is marked with method 2, all others with 1.
    result.setMethod(applicationId == program_id::kTraverse ? 2 : 1);
    const bool resultStored = storeOrReport(result, flag);
    return targetStored && resultStored ? 1 : 0;
}

// Having no code to save is a success, so a measurement without a code is not held back.
int saveCodeBlock(int applicationId, int subId, const UIStringC& pointId, CodingStateC* coding, bool withPointId)
{
    if (!recordTargetIsJob()) {
        return 1;
    }
    bool stored = true;
    if (coding != nullptr && (coding->hasCode() || coding->isCodePending())) {
        char id[FSItemC::kTextSize] = {};
        // When the point id is not wanted, the code record gets an empty one.
        if (withPointId) {
            textToIdBuffer(pointId, id);
        }
        char jobName[FSItemC::kTextSize] = {};
        readText(systemText::currentJob, jobName);
        stored = storeCodeRecord(*coding, getInstrumentDateTime(), applicationId, subId, id, jobName);
        if (!stored) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        // The pending mark goes even if the store failed, so the same code is not taken for a new
        // one at the next point.
        coding->setCodePending(false);
    }
    // Comes after the code record, which still needs the code that is cleared here.
    if (coding != nullptr && readStatus(status::clearCodeAfterRecording, 0) == 1) {
        coding->setFreeCode("", false);
    }
    return stored ? 1 : 0;
}

// Returns 1 on every path, whether or not it switched, so the result does not tell if the mode has
// changed.
int autoSwitchToPrismMode(int applicationId, bool measureAnglesFirst)
{
    if (readStatus(status::autoPrismMode, 0) != 1 || !isReflectorlessMode(-1)) {
        return 1;
    }
    if (measureAnglesFirst) {
        // The angles are measured while the old mode is still on. With both corrections off, a
        // short wait takes the place of that measurement.
        if (readStatus(status::compensatorOn, 0) != 0 || readStatus(status::secondCorrection, 0) != 0) {
            teskMeasAngle();
        } else {
            waitWithoutEvents(50);
        }
    }
    // The prism notice follows, so the switch itself shows none: the surveyor sees it once.
    switchEdmTarget(applicationId, false, false);
    QteSetIRDlgC box;
    showOnceSaved(box);
    // Saved after the switch, so the record holds the correction values in force from then on.
    saveCorrectionsRecord(static_cast<std::uint8_t>(applicationId), 0, false);
    return 1;
}
