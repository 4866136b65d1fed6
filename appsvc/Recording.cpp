#include "appsvc/Recording.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskWrappers.h"

#include <cstdio>

namespace {
constexpr unsigned short kStatusTarget = 76;
constexpr unsigned short kCurrentJobText = 913;

short readStatus(unsigned short id, short fallback)
{
    short value = fallback;
    return teskGetStatus(id, value) == 0 ? value : fallback;
}

double readValue(unsigned short id)
{
    double display = 0.0;
    double value = 0.0;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : 0.0;
}

void readJobName(char* name)
{
    char text[61] = {};
    if (teskGetSysAscii(kCurrentJobText, text) != 0) {
        text[0] = '\0';
    }
    text[sizeof text - 1] = '\0';
    std::snprintf(name, FSItemC::kTextSize, "%.16s", text);
}

bool recordTargetIsJob() { return readStatus(kStatusTarget, 0) == 0; }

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
    readJobName(jobName);
    record.setJobName(jobName);
}
} // namespace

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
