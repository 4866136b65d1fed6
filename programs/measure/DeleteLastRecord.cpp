#include "programs/measure/DeleteLastRecord.h"

#include <cstring>

#include "appsvc/CheckTieSlots.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {

// The programs from which the last record may be deleted, and the programs whose records it may be: a
// measurement of any of them, a code only of the two without a program of their own.
constexpr std::uint8_t kDeletingPrograms[] = {program_id::kBasicSurvey, program_id::kNone, program_id::kRoad};
constexpr std::uint8_t kProgramsOfDeletableCodes[] = {program_id::kNone, program_id::kBasicSurvey};
constexpr std::uint8_t kProgramsOfDeletableMeasurements[] = {program_id::kNone, program_id::kBasicSurvey,
                                                             program_id::kRoad};

bool refuse()
{
    DlrNotPermitted2DlgC box;
    box.doModal();
    return false;
}

bool isOfCurrentJob(const FSFieldbookItemC& record)
{
    // System texts hold up to 60 characters.
    char job[64] = {};
    if (teskGetSysAscii(systemText::currentJob, job) != 0) {
        return false;
    }
    job[sizeof job - 1] = '\0';
    return std::strcmp(record.getJobName(), job) == 0;
}

// The point id of a record about to go, cut to an id's 16 characters and
// terminated by the zeroed rest of the buffer.
void keepPointId(char (&pointId)[kPointIdBufferSize], const char* recordPointId)
{
    std::memcpy(pointId, recordPointId, strnlen(recordPointId, kPointIdMaxLength));
}

// True when the record went; a failure has shown its box.
bool removeRecord(FSItemC& record)
{
    if (record.remove()) {
        return true;
    }
    ErrNoInsertInFldDlgC box;
    box.doModal();
    return false;
}

// The measurement and the coding record that belongs to it.
bool deleteMeasurement(FSMeasurementC& measurement)
{
    FSRecordKeyT cached = measurement.getCodingKey();
    const bool linked = cached.isValid();
    const FSRecordKeyT codingKey = measurement.getPreviousKeyOfType(FSThematicCodingValueC::kItemType, cached);
    FSThematicCodingValueC coding;
    if (codingKey.isValid() && coding.load(codingKey)) {
        // Without a link the nearest coding record before it is its own only when it codes the same point.
        const bool belongs = linked || (std::strcmp(coding.getPointId(), measurement.getPointId()) == 0 &&
                                        std::strcmp(coding.getJobName(), measurement.getJobName()) == 0);
        if (belongs && !removeRecord(coding)) {
            return false;
        }
    }
    char pointId[kPointIdBufferSize] = {};
    keepPointId(pointId, measurement.getPointId());
    if (!removeRecord(measurement)) {
        return false;
    }
    setPointIdText(pointId, 0);
    return true;
}

// The coding record and the measurement of the same point stored just before it.
bool deleteCoding(FSThematicCodingValueC& coding)
{
    FSRecordKeyT cached;
    const FSRecordKeyT measurementKey = coding.getPreviousKeyOfType(FSMeasurementC::kItemType, cached);
    FSMeasurementC measurement;
    if (measurementKey.isValid() && measurement.load(measurementKey) &&
        std::strcmp(measurement.getPointId(), coding.getPointId()) == 0) {
        char pointId[kPointIdBufferSize] = {};
        keepPointId(pointId, measurement.getPointId());
        if (!removeRecord(measurement)) {
            return false;
        }
        setPointIdText(pointId, 0);
    }
    return removeRecord(coding);
}

bool askAndDelete(int programNumber)
{
    if (!program_id::isAmong(programNumber, kDeletingPrograms)) {
        return refuse();
    }
    if (!resultGoesToJob()) {
        DlrOutputRS232DlgC box;
        box.doModal();
        return false;
    }
    const FSRecordKeyT key = FSItemC::getLastInsertedKey();
    if (!key.isValid()) {
        return refuse();
    }
    const int type = FSItemC::getItemTypeOfKey(key);
    FSMeasurementC measurement;
    FSThematicCodingValueC coding;
    FSFieldbookItemC* record = nullptr;
    if (type == FSMeasurementC::kItemType) {
        record = &measurement;
    } else if (type == FSThematicCodingValueC::kItemType) {
        record = &coding;
    } else {
        return refuse();
    }
    if (!record->load(key) || !isOfCurrentJob(*record)) {
        return refuse();
    }
    const bool allowed = type == FSMeasurementC::kItemType
                             ? program_id::isAmong(record->getApplicationId(), kProgramsOfDeletableMeasurements)
                             : program_id::isAmong(record->getApplicationId(), kProgramsOfDeletableCodes);
    if (!allowed) {
        return refuse();
    }
    DlrEnquiringDlgC question;
    if (question.doModal() != 1) {
        return false;
    }
    resetDistance();
    clearCheckTieSlots();
    return type == FSMeasurementC::kItemType ? deleteMeasurement(measurement) : deleteCoding(coding);
}

} // namespace

DlrConfirmationDlgC::DlrConfirmationDlgC() { teskBeepLong(); }

void deleteLastRecord(int programNumber)
{
    if (askAndDelete(programNumber)) {
        DlrConfirmationDlgC box;
        box.doModal();
    }
}
