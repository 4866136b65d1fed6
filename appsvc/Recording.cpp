#include "appsvc/Recording.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/CodingStateC.h"
#include "appsvc/CurrentJob.h"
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
#include "shell/TeskWrappers.h"
#include "system/EdmTargetSwitch.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr unsigned short kStatusTarget = 76;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr unsigned short kStatusCodeOrder = 138;
constexpr unsigned short kStatusValidDistance = 160;
constexpr unsigned short kStatusDistanceReading = 324;
constexpr unsigned short kStatusOffsetInForce = 168;
constexpr unsigned short kStatusOffsetOnce = 214;
constexpr unsigned short kStatusOwnPointIds = 185;
constexpr unsigned short kStatusFace = 122;
constexpr unsigned short kStatusOrientationSet = 121;
constexpr unsigned short kStatusClearCode = 323;
constexpr unsigned short kRunningIdText = 11;
constexpr unsigned short kTargetIdText = 72;
constexpr unsigned short kTargetCodeText = 73;
constexpr unsigned short kStationDescriptionText = 71;
constexpr unsigned short kStationIdText = 912;
constexpr unsigned short kCurrentJobText = 913;
constexpr unsigned short kOrientation = 426;
constexpr unsigned short kRecordedCount = 972;
constexpr unsigned short kPurposeEntry = 1011;
constexpr unsigned short kPurposeCountEntry = 1012;
constexpr unsigned short kExtensionTextEntry = 1013;
constexpr unsigned short kExtensionValueEntry = 1014;
constexpr int kOrientationSubId = 103;
constexpr double kSameValue = 5e-5;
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

void readText(unsigned short id, char* out)
{
    char text[kSysTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kSysTextBufferSize - 1] = '\0';
    std::snprintf(out, FSItemC::kTextSize, "%.16s", text);
}

bool recordTargetIsJob() { return readStatus(kStatusTarget, 0) == 0; }

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int candidate : values) {
        if (candidate == value) {
            return true;
        }
    }
    return false;
}

// Differs when the stored value lies outside the current one plus or minus the tolerance.
bool differs(double stored, double current, double tolerance)
{
    return stored < current - tolerance || stored > current + tolerance;
}

bool storeOrReport(FSFieldbookItemC& record, bool flag)
{
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    record.setFlag(flag);
    return true;
}

void stamp(FSFieldbookItemC& record, int applicationId, int subId)
{
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(static_cast<std::uint8_t>(applicationId));
    record.setApplicationSubId(static_cast<std::uint8_t>(subId));
    char jobName[FSItemC::kTextSize] = {};
    readText(kCurrentJobText, jobName);
    record.setJobName(jobName);
}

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
    return readTempEntry(id, value, nullptr, 0) && std::isfinite(value) ? static_cast<int>(value) : 0;
}

bool hasExtensions(int applicationId)
{
    return (applicationId == 116 || applicationId == 117) && teskHasProperty(kExtendedRecordsProperty);
}

// The extension value of temporary 1014; the entry is made with the no-value double when missing.
double extensionValue()
{
    double value = HUGE_VAL;
    if (!readTempEntry(kExtensionValueEntry, value, nullptr, 0)) {
        value = HUGE_VAL;
        teskSetTempPoolData(kExtensionValueEntry, nullptr, value, static_cast<SPL_UNIT>(2), 0, false);
    }
    return value;
}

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

FSRecordKeyT latestKeyOfType(const char* jobName, int itemType)
{
    FSRecordKeyT none;
    if (jobName == nullptr || jobName[0] == '\0') {
        return none;
    }
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(itemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.firstInJob(jobName, false)) {
        return none;
    }
    return cursor.getKey();
}

void resetDistance()
{
    const short offset = readStatus(kStatusOffsetInForce, 0);
    teskMeasDist(3, true);
    if (offset == 1) {
        teskSetStatus(kStatusOffsetInForce, 1);
    }
}

void recordMeasurement(int applicationId, int subId, bool flag, UIStringC& pointId, CodingStateC* coding,
                       bool withDistance, bool withPointIdInCode)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    bool recorded = false;
    if (!recordTargetIsJob()) {
        if (confirmInterfaceOutput(kConfirmOnce) == 8) {
            return;
        }
        char saved[kSysTextBufferSize] = {};
        if (teskGetSysAscii(kRunningIdText, saved) != 0) {
            saved[0] = '\0';
        }
        saved[kSysTextBufferSize - 1] = '\0';
        char id[FSItemC::kTextSize] = {};
        textToIdBuffer(pointId, id);
        teskSetSysAscii(kRunningIdText, id);
        if (!withDistance) {
            resetDistance();
        }
        recorded = sendOutputRecord("#MeasRec#", 10, "w") == 0;
        teskSetSysAscii(kRunningIdText, saved);
    } else {
        // Station, corrections, orientation, 3D offset, code and measurement are
        // kept together or not at all.
        StorageTransactionC transaction;
        if (transaction.isOpen()) {
            FSRecordKeyT stationKey;
            const bool prepared = ensureCurrentJobExists() != 0 &&
                                  ensureCurrentCorrectionsRecord(applicationId, subId) != 0 &&
                                  ensureCurrentStationRecord(applicationId, subId, stationKey) != 0 &&
                                  writeOrientationRecordIfMissing(applicationId, subId, stationKey) != 0;
            if (prepared) {
                if (readStatus(kStatusCodeOrder, 0) != 0) {
                    recorded = saveMeasurement(applicationId, subId, flag, pointId, withDistance, true) != 0 &&
                               saveCodeBlock(applicationId, subId, pointId, coding, withPointIdInCode) != 0;
                } else {
                    recorded = saveCodeBlock(applicationId, subId, pointId, coding, withPointIdInCode) != 0 &&
                               saveMeasurement(applicationId, subId, flag, pointId, withDistance, true) != 0;
                }
            }
            if (recorded) {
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
        return;
    }
    if (!(readStatus(kStatusOwnPointIds, 0) != 0 && isOneOf(applicationId, {100, 107, 92, 89}))) {
        incrementPointId(pointId, true);
    }
    if (readStatus(kStatusOffsetInForce, 0) == 1 && readStatus(kStatusOffsetOnce, 0) == 1) {
        teskSetStatus(kStatusOffsetInForce, 0);
        teskSetStatus(kStatusOffsetOnce, 0);
    }
    teskBeepLong();
}

int saveMeasurement(int applicationId, int subId, bool flag, const UIStringC& pointId, bool withDistance,
                    bool with3DOffset)
{
    if (with3DOffset && save3DOffsetRecord(applicationId, subId, pointId, flag) == 0) {
        return 0;
    }
    const bool validDistance = readStatus(kStatusValidDistance, 0) == 1;
    const short reading = readStatus(kStatusDistanceReading, 1);
    double hz = 0.0;
    double v = 0.0;
    double slopeDistance = HUGE_VAL;
    double display = 0.0;
    bool readOk = getSysValueWithRetry(21, kRelationCurrent, hz, display) == 0;
    if (!validDistance || !withDistance) {
        readOk = readOk && getSysValueWithRetry(22, kRelationCurrent, v, display) == 0;
    } else if (reading == 1) {
        readOk = readOk && getSysValueWithRetry(31, kRelationCurrent, slopeDistance, display) == 0 &&
                 getSysValueWithRetry(22, kRelationCurrent, v, display) == 0;
    } else {
        readOk = readOk && teskGetSysValue(31, kRelationLastDistance, display, slopeDistance) == 0 &&
                 teskGetSysValue(22, kRelationLastDistance, display, v) == 0;
    }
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
    record.setTargetHeight(readValue(87));
    record.setMode(0);
    record.setDistanceFlag(validDistance && withDistance);
    record.setCompensatorFlag(readStatus(173, 0) != 0);
    record.setSecondCorrectionFlag(readStatus(178, 0) != 0);
    record.setHzCorrectionFlag(readStatus(179, 0) != 0);
    record.setThirdCorrectionFlag(readStatus(176, 0) != 0);
    record.setHzRightFlag(readStatus(171, 0) == 0);
    record.setPrismConstant(readValue(58));
    record.setEdmMode(readStatus(161, 0));
    record.setPrismType(readStatus(130, 0));
    record.setMeasureCode(tempEntryAsInteger(kPurposeEntry));
    record.setMeasureCount(static_cast<std::int16_t>(tempEntryAsInteger(kPurposeCountEntry)));
    teskSetTempPoolData(kPurposeEntry, nullptr, 0.0, static_cast<SPL_UNIT>(3), 0, false);
    short face = 0;
    record.setFace(teskGetStatus(kStatusFace, face) == 0 ? static_cast<std::int16_t>(face + 1) : 0);
    const bool stored = storeOrReport(record, flag);
    if (stored && subId != kOrientationSubId) {
        incrementSysCounter(kRecordedCount);
    }
    countApplicationUse(applicationId);
    return stored ? 1 : 0;
}

int save3DOffsetRecord(int applicationId, int subId, const UIStringC& pointId, bool flag)
{
    if (!isOneOf(applicationId, {100, 107, 106, 115, 98, 89, 104, 11}) || subId != 0 ||
        readStatus(kStatusOffsetInForce, 0) == 0 || !recordTargetIsJob()) {
        return 1;
    }
    if (!FSStorageManagerC::getInstance()->hasJobs(false) && selectDefaultJob(true) == 0) {
        return 0;
    }
    FS3DOffsetC record;
    char id[FSItemC::kTextSize] = {};
    textToIdBuffer(pointId, id);
    record.setPointId(id);
    double display = 0.0;
    double offset = 0.0;
    readMeasurementValue(570, kRelationCurrent, display, offset);
    record.setCrossOffset(offset);
    readMeasurementValue(571, kRelationCurrent, display, offset);
    record.setLengthOffset(offset);
    readMeasurementValue(572, kRelationCurrent, display, offset);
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
    const double pressure = readValue(531);
    const double dryTemperature = readValue(532);
    record.setAtmosphericPpm(readValue(522));
    record.setAirPressure(pressure);
    double heightAboveSea = 0.0;
    teskConvertPress2Hgt(pressure, heightAboveSea);
    record.setHeightAboveSeaLevel(heightAboveSea);
    record.setDryTemperature(dryTemperature);
    record.setProjectionHeight(readValue(534));
    record.setCentralMeridianOffset(readValue(535));
    record.setCentralMeridianScale(readValue(536));
    record.setHeightReductionPpm(readValue(523));
    record.setProjectionPpm(readValue(524));
    record.setIndividualPpm(readValue(525));
    record.setRefractionCoefficient(readValue(538));
    double humidity = 0.0;
    teskConvertWetDry2Rel(pressure, readValue(533), dryTemperature, humidity);
    record.setRelativeHumidity(humidity);
    return storeOrReport(record, flag) ? 1 : 0;
}

int ensureCurrentCorrectionsRecord(int applicationId, int subId)
{
    char jobName[FSItemC::kTextSize] = {};
    readText(kCurrentJobText, jobName);
    const FSRecordKeyT key = latestKeyOfType(jobName, FSCorrectionsC::kItemType);
    FSCorrectionsC record;
    if (!key.isValid() || !record.load(key)) {
        return saveCorrectionsRecord(applicationId, subId, false);
    }
    if (differs(record.getAirPressure(), readValue(531), kSameValue) ||
        differs(record.getDryTemperature(), readValue(532), kSameValue) ||
        differs(record.getIndividualPpm(), readValue(525), kSameValue)) {
        return saveCorrectionsRecord(applicationId, subId, false);
    }
    return 1;
}

int ensureCurrentStationRecord(int applicationId, int subId, FSRecordKeyT& stationKey)
{
    char jobName[FSItemC::kTextSize] = {};
    readText(kCurrentJobText, jobName);
    const FSRecordKeyT key = latestKeyOfType(jobName, FSStationC::kItemType);
    if (!key.isValid()) {
        return saveCurrentStation(applicationId, subId, false);
    }
    FSStationC record;
    if (record.load(key)) {
        char stationId[FSItemC::kTextSize] = {};
        readText(kStationIdText, stationId);
        const bool same = std::strcmp(stationId, record.getStationNr()) == 0 &&
                          !differs(record.getEast(), readValue(84), kSameValue) &&
                          !differs(record.getNorth(), readValue(85), kSameValue) &&
                          !differs(record.getHeight(), readValue(86), kSameValue) &&
                          !differs(record.getInstrumentHeight(), readValue(88), kSameValue);
        if (same) {
            stationKey = key;
            return 1;
        }
    }
    return storeStationRecord(applicationId, subId, false);
}

int saveCurrentStation(int applicationId, int subId, bool flag)
{
    if (applicationId >= 116 && applicationId <= 119) {
        return 0;
    }
    char stationId[FSItemC::kTextSize] = {};
    readText(kStationIdText, stationId);
    if (stationId[0] == '\0') {
        teskSetSysAscii(kStationIdText, "0");
        teskSetSysAscii(kStationDescriptionText, "");
    }
    if (readValue(84) == HUGE_VAL || readValue(85) == HUGE_VAL) {
        teskSetSysValue(84, 0.0, false);
        teskSetSysValue(85, 0.0, false);
        teskSetSysValue(86, 0.0, false);
    }
    return storeStationRecord(applicationId, subId, flag);
}

int storeStationRecord(int applicationId, int subId, bool flag)
{
    if (!recordTargetIsJob()) {
        return 1;
    }
    FSStationC record;
    stamp(record, applicationId, subId);
    char text[FSItemC::kTextSize] = {};
    readText(kStationIdText, text);
    record.setStationNr(text);
    record.setEast(readValue(84));
    record.setNorth(readValue(85));
    record.setHeight(readValue(86));
    record.setInstrumentHeight(readValue(88));
    readText(kStationDescriptionText, text);
    record.setDescription(text);
    if (hasExtensions(applicationId)) {
        char extension[FSItemC::kTextSize] = {};
        double unused = 0.0;
        if (!readTempEntry(kExtensionTextEntry, unused, extension, sizeof extension)) {
            extension[0] = '\0';
            teskSetTempPoolData(kExtensionTextEntry, "", 0.0, SPL_UNIT_TEXT, 0, false);
        }
        record.setExtensionText(extension);
        record.setExtensionValue(extensionValue());
    }
    return storeOrReport(record, flag) ? 1 : 0;
}

int writeOrientationRecordIfMissing(int applicationId, int subId, const FSRecordKeyT& stationKey)
{
    char jobName[FSItemC::kTextSize] = {};
    readText(kCurrentJobText, jobName);
    const FSRecordKeyT key = latestKeyOfType(jobName, FSOrientationResultC::kItemType);
    if (key.isValid() && isOrientationRecordCurrent(key) != 0 &&
        isOrientationOfCurrentStation(jobName, key, stationKey) != 0) {
        return 1;
    }
    if (!key.isValid()) {
        double hz = 0.0;
        double display = 0.0;
        if (getSysValueWithRetry(21, kRelationCurrent, hz, display) == 0) {
            teskSetSysValue(kOrientation, hz, false);
        }
        double east = 0.0;
        double north = 0.0;
        double height = 0.0;
        getStationCoordinates(east, north, height);
        setStationCoordinates(east, north, height);
    }
    return writeOrientationRecords(applicationId, subId, false, 0.0);
}

int isOrientationRecordCurrent(const FSRecordKeyT& orientationKey)
{
    FSOrientationResultC record;
    if (!record.load(orientationKey)) {
        return 0;
    }
    char targetId[FSItemC::kTextSize] = {};
    readText(kTargetIdText, targetId);
    const bool orientationSet = readStatus(kStatusOrientationSet, 0) == 0;
    return std::strcmp(record.getPointId(), targetId) == 0 &&
                   !differs(record.getOrientation(), readValue(kOrientation), kSameOrientation) &&
                   record.getStatus() == (orientationSet ? 1 : 0)
               ? 1
               : 0;
}

int isOrientationOfCurrentStation(const char* jobName, const FSRecordKeyT& orientationKey,
                                  const FSRecordKeyT& stationKey)
{
    const FSRecordKeyT station = stationKey.isValid() ? stationKey : latestKeyOfType(jobName, FSStationC::kItemType);
    FSOrientationResultC record;
    if (!station.isValid() || !record.load(orientationKey)) {
        return 0;
    }
    FSRecordKeyT cache;
    const FSRecordKeyT previous = record.getPreviousKeyOfType(FSStationC::kItemType, cache);
    return previous.isValid() && previous.word == station.word ? 1 : 0;
}

int writeOrientationRecords(int applicationId, int subId, bool flag, double firstValue)
{
    if (!recordTargetIsJob()) {
        return 1;
    }
    char targetId[FSItemC::kTextSize] = {};
    readText(kTargetIdText, targetId);
    FSOrientationTargetPointC target;
    stamp(target, applicationId, subId);
    target.setPointId(targetId);
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    getStationCoordinates(east, north, height);
    target.setEast(east);
    target.setNorth(north);
    target.setHeight(height);
    char code[FSItemC::kTextSize] = {};
    readText(kTargetCodeText, code);
    target.setCode(code);
    if (hasExtensions(applicationId)) {
        target.setExtensionValue(extensionValue());
    }
    const bool targetStored = storeOrReport(target, flag);
    UIStringC backsight;
    backsight.format("%s", targetId);
    saveMeasurement(applicationId, kOrientationSubId, flag, backsight, true, false);

    FSOrientationResultC result;
    stamp(result, applicationId, subId);
    result.setPointId(targetId);
    result.setOrientation(readValue(kOrientation));
    result.setStatus(readStatus(kStatusOrientationSet, 0) == 0 ? 1 : 0);
    result.setNumOfPoints(1);
    result.setValue1(firstValue);
    result.setValue2(HUGE_VAL);
    result.setMethod(applicationId == 89 ? 2 : 1);
    const bool resultStored = storeOrReport(result, flag);
    return targetStored && resultStored ? 1 : 0;
}

int saveCodeBlock(int applicationId, int subId, const UIStringC& pointId, CodingStateC* coding, bool withPointId)
{
    if (!recordTargetIsJob()) {
        return 1;
    }
    bool stored = true;
    if (coding != nullptr && (coding->hasCode() || coding->isCodePending())) {
        char id[FSItemC::kTextSize] = {};
        if (withPointId) {
            textToIdBuffer(pointId, id);
        }
        char jobName[FSItemC::kTextSize] = {};
        readText(kCurrentJobText, jobName);
        stored = storeCodeRecord(*coding, getInstrumentDateTime(), applicationId, subId, id, jobName);
        if (!stored) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        coding->setCodePending(false);
    }
    if (coding != nullptr && readStatus(kStatusClearCode, 0) == 1) {
        coding->setFreeCode("", false);
    }
    return stored ? 1 : 0;
}

int autoSwitchToPrismMode(int applicationId, bool measureAnglesFirst)
{
    if (readStatus(218, 0) != 1 || !isReflectorlessMode(-1)) {
        return 1;
    }
    if (measureAnglesFirst) {
        if (readStatus(173, 0) != 0 || readStatus(178, 0) != 0) {
            teskMeasAngle();
        } else {
            waitWithoutEvents(50);
        }
    }
    // The prism notice follows, so the switch itself shows none: the surveyor sees it once.
    switchEdmTarget(applicationId, false, false);
    QteSetIRDlgC box;
    box.doModal();
    saveCorrectionsRecord(static_cast<std::uint8_t>(applicationId), 0, false);
    return 1;
}
