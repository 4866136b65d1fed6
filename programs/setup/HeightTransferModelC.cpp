#include "programs/setup/HeightTransferModelC.h"

#include <cstdio>

#include "appsvc/InstrumentSettings.h"
#include "jobdb/FSStationRecords.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The job's name, at most 16 characters.
void currentJobName(char (&job)[17])
{
    char text[64] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        text[0] = '\0';
    }
    text[sizeof text - 1] = '\0';
    std::snprintf(job, sizeof job, "%.16s", text);
}

void stamp(FSFieldbookItemC& record, std::uint8_t applicationId, std::uint8_t subId)
{
    char job[17] = {};
    currentJobName(job);
    record.setJobName(job);
    record.setDateTime(getInstrumentDateTime());
    record.setApplicationId(applicationId);
    record.setApplicationSubId(subId);
    record.setFlag(false);
}
} // namespace

HeightTransferModelC::HeightTransferModelC() { targets.setEntries(entries, kTargets); }

bool HeightTransferModelC::storeResult(std::uint8_t applicationId, std::uint8_t subId)
{
    double display = field_units::kNoValue;
    double instrumentStationHeight = field_units::kNoValue;
    teskGetSysValue(systemValue::stationHeight, kRelationCurrent, display, instrumentStationHeight);
    FSHeightTransferResultC result;
    result.setValue1(solution.sigmaHeight);
    result.setValue2(solution.height == field_units::kNoValue || instrumentStationHeight == field_units::kNoValue
                         ? field_units::kNoValue
                         : solution.height - instrumentStationHeight);
    stamp(result, applicationId, subId);
    const bool stored = result.store();
    countApplicationUse(applicationId);
    return stored;
}

bool HeightTransferModelC::storeResidual(int index, std::uint8_t applicationId, std::uint8_t subId)
{
    if (index < 0 || index >= kTargets) {
        return false;
    }
    FSHeightTransferResidualC residual;
    residual.setValue1(solution.residuals[index].residualHeight);
    residual.setValue2(field_units::kNoValue);
    residual.setPointId(entries[index].point.getPointId());
    stamp(residual, applicationId, subId);
    return residual.store();
}

bool HeightTransferModelC::storeAll()
{
    bool stored = storeResult(kProgramId, 0);
    for (int i = 0; i < targetCount && i < kTargets; ++i) {
        stored = storeResidual(i, kProgramId, 0) && stored;
    }
    return stored;
}
