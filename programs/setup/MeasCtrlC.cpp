#include "programs/setup/MeasCtrlC.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/setup/MeasMdlC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

// Measurement programs of the EDM.
constexpr KLV_MEASURE_PRG kStopProgram = 0;
constexpr KLV_MEASURE_PRG kClearProgram = 3;
constexpr KLV_MEASURE_PRG kSignalProgram = 4;
// Signal strength in percent above which a distance is worth measuring.
constexpr double kStrongModeThreshold = 15.0;
constexpr double kWeakModeThreshold = 1.0;

// The current value, read with the retries of the survey services.
double readCurrent(unsigned short id)
{
    double value = kNoValue;
    double display = kNoValue;
    return getSysValueWithRetry(id, kRelationCurrent, value, display) == 0 ? value : kNoValue;
}

// The value frozen with the last distance, one attempt; false when it cannot be read.
bool readLatched(unsigned short id, double& value)
{
    double display = kNoValue;
    double read = kNoValue;
    if (teskGetSysValue(id, kRelationLastDistance, display, read) != 0) {
        value = kNoValue;
        return false;
    }
    value = read;
    return true;
}

void readLatchedKeeping(unsigned short id, double& latched, double& held, int mode)
{
    if (readLatched(id, latched) && mode == 1) {
        held = latched;
    }
}
} // namespace

namespace {
// Built when the library loads, bound to the process-wide model; it reads the instrument at first use.
MeasCtrlC processControl(&MeasMdlC::getInstance());
} // namespace

MeasCtrlC& MeasCtrlC::getInstance() { return processControl; }

MeasCtrlC::MeasCtrlC(MeasMdlC* model) : model_(model) {}

bool MeasCtrlC::isValid() const { return model_ != nullptr && model_->check(); }

bool MeasCtrlC::measureAngles()
{
    if (model_ == nullptr) {
        return false;
    }
    model_->anglesValid = 1;
    model_->anglesValid = readAngles(1) ? 1 : 0;
    return model_->anglesValid != 0;
}

bool MeasCtrlC::measureDist()
{
    if (model_ == nullptr) {
        return false;
    }
    model_->distanceValid = measureDistance(0) == 1 ? 1 : 0;
    model_->distanceValid = readDistances(1) ? 1 : 0;
    return model_->distanceValid != 0;
}

bool MeasCtrlC::measureAll()
{
    const bool distance = measureDist();
    const bool angles = measureAngles();
    readSettings();
    return distance && angles;
}

void MeasCtrlC::measureIfSignal()
{
    if (hasDistanceSignal()) {
        measureDist();
    } else {
        refresh(0);
    }
    measureAngles();
    readSettings();
}

void MeasCtrlC::refresh(int mode)
{
    teskMeasDist(kClearProgram, true);
    readAngles(mode);
    readDistances(mode);
    readSettings();
}

bool MeasCtrlC::readAngles(int mode)
{
    if (model_ == nullptr) {
        return false;
    }
    MeasMdlC& m = *model_;
    m.hzCurrent = readCurrent(systemValue::horizontalAngle);
    readLatchedKeeping(systemValue::horizontalAngle, m.hzLatched, m.hzHeld, mode);
    m.vCurrent = readCurrent(systemValue::verticalAngle);
    readLatchedKeeping(systemValue::verticalAngle, m.vLatched, m.vHeld, mode);
    m.changed = 1;
    if (m.hzCurrent == kNoValue || m.hzLatched == kNoValue || m.vCurrent == kNoValue || m.vLatched == kNoValue) {
        m.anglesValid = 0;
    }
    return m.anglesValid != 0;
}

bool MeasCtrlC::readDistances(int mode)
{
    if (model_ == nullptr) {
        return false;
    }
    MeasMdlC& m = *model_;
    m.slopeDistCurrent = readCurrent(systemValue::slopeDistance);
    readLatchedKeeping(systemValue::slopeDistance, m.slopeDistLatched, m.slopeDistHeld, mode);
    readLatchedKeeping(systemValue::horizontalDistance, m.horizDistLatched, m.horizDistHeld, mode);
    m.heightDiffCurrent = readCurrent(systemValue::heightDifference);
    readLatchedKeeping(systemValue::heightDifference, m.heightDiffLatched, m.heightDiffHeld, mode);
    readTargetHeight();
    m.changed = 1;
    if (m.slopeDistCurrent == kNoValue || m.slopeDistLatched == kNoValue || m.horizDistLatched == kNoValue ||
        m.heightDiffCurrent == kNoValue || m.heightDiffLatched == kNoValue) {
        m.distanceValid = 0;
    }
    return m.distanceValid != 0;
}

bool MeasCtrlC::readSettings()
{
    if (model_ == nullptr) {
        return false;
    }
    MeasMdlC& m = *model_;
    short counterClockwise = 0;
    if (teskGetStatus(status::hzCounterClockwise, counterClockwise) == 0) {
        m.hzRight = counterClockwise == 0 ? 1 : 0;
    }
    m.compensator = readStatus(status::compensatorOn, m.compensator) != 0 ? 1 : 0;
    // The measurement records carry the compensator switch in both of these places.
    m.collimation = m.compensator;
    m.compensatorRecorded = m.compensator;
    m.hzCorrection = readStatus(status::hzCorrection, m.hzCorrection) != 0 ? 1 : 0;
    m.standingAxis = readStatus(status::standingAxisCorrection, m.standingAxis) != 0 ? 1 : 0;
    double display = m.prismConstant;
    double prism = m.prismConstant;
    teskGetSysValue(systemValue::prismConstant, kRelationCurrent, display, prism);
    m.prismConstant = prism;
    m.edmMode = readStatus(status::edmMode, m.edmMode);
    m.prismType = readStatus(status::reflectorType, m.prismType);
    m.changed = 1;
    return true;
}

bool MeasCtrlC::readTargetHeight()
{
    if (model_ == nullptr) {
        return false;
    }
    double value = kNoValue;
    model_->targetHeight = readLatched(systemValue::targetHeight, value) ? value : kNoValue;
    model_->changed = 1;
    return model_->targetHeight != kNoValue;
}

bool MeasCtrlC::writeTargetHeight(const double* height)
{
    if (model_ == nullptr) {
        return false;
    }
    const double value = height != nullptr ? *height : model_->targetHeight;
    if (teskSetSysValue(systemValue::targetHeight, value, false) != 0) {
        model_->targetHeight = kNoValue;
        return false;
    }
    model_->targetHeight = value;
    return true;
}

void MeasCtrlC::fillMeasurementRecord(FSMeasurementC* record)
{
    if (record == nullptr || model_ == nullptr) {
        return;
    }
    const MeasMdlC& m = *model_;
    // Latched, the distance goes with both angles of its own moment; current, with the direction of now.
    const bool latched = m.distanceValid == 1 && readStatus(status::distanceReading, 1) == 0;
    record->setMode(0);
    record->setTargetHeight(m.targetHeight);
    record->setHz(latched ? m.hzLatched : m.hzCurrent);
    record->setV(latched ? m.vLatched : m.vCurrent);
    record->setSlopeDistance(m.slopeDistLatched);
    record->setDistanceFlag(m.distanceValid != 0);
    record->setHzRightFlag(m.hzRight != 0);
    record->setHzCorrectionFlag(m.hzCorrection != 0);
    record->setSecondCorrectionFlag(m.collimation != 0);
    record->setCompensatorFlag(m.compensatorRecorded != 0);
    record->setThirdCorrectionFlag(m.standingAxis != 0);
    record->setPrismConstant(m.prismConstant);
    record->setEdmMode(m.edmMode);
    record->setPrismType(m.prismType);
}

bool MeasCtrlC::hasDistanceSignal()
{
    short mode = 0;
    const bool modeRead = teskGetStatus(status::edmMode, mode) == 0;
    bool listed = true;
    double threshold = kWeakModeThreshold;
    switch (mode) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 8: case 10: threshold = kStrongModeThreshold; break;
    case 6: case 7: case 9: case 11: case 12: break;
    default: listed = false; break;
    }
    if (teskMeasDist(kSignalProgram, true) != 0) {
        teskMeasDist(kStopProgram, false);
        return false;
    }
    double display = 0.0;
    double strength = 0.0;
    const bool strengthRead = teskGetSysValue(systemValue::edmSignalStrength, kRelationCurrent, display, strength) == 0;
    teskMeasDist(kStopProgram, false);
    return modeRead && strengthRead && listed && strength > threshold;
}
