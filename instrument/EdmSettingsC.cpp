/*
 * Copies the instrument's EDM values into a record, tells whether they were edited and writes them
 * back. load fills the record and snapshots it in loaded; isChanged and store work against that
 * snapshot, so load has to come first. HUGE_VAL marks a value that could not be read.
 */
#include "instrument/EdmSettingsC.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr int kLaserPointerProperty = 10;

double readValue(unsigned short id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
}

// Strictly outside copy ± tolerance; a value and no value differ.
bool differs(double value, double copy, double tolerance)
{
    // Two missing values count as equal, so a value that could not be read at load does not make
    // the record look edited.
    if (value == HUGE_VAL || copy == HUGE_VAL) {
        return (value == HUGE_VAL) != (copy == HUGE_VAL);
    }
    // With tolerance 0.01 a pressure going from 1013.25 to 1013.255 is no change, to 1013.27 it is
    // one.
    return value > copy + tolerance || value < copy - tolerance;
}

} // namespace

bool isLaserPointerAvailable()
{
    switch (readStatus(status::reflectorlessRangeLimit, 0)) {
    case 0: return teskHasProperty(kLaserPointerProperty);
    case 1: return false;
    default: return true;
    }
}

std::int16_t EdmSettingsC::normalisedMode(int mode)
{
    switch (mode) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10: return static_cast<std::int16_t>(mode);
    case 4:
    case 8: return 5;
    default: return 0;
    }
}

// Points into the record itself, so store can write through the result. Prism and reflectorless
// modes keep separate constants for the same reflector type.
double* EdmSettingsC::userConstant(int type, int mode)
{
    const bool reflectorless = isReflectorlessMode(mode);
    switch (type) {
    case 0: return reflectorless ? &userConstType0Rl : &userConstType0Prism;
    case 8: return reflectorless ? &userConstType8Rl : &userConstType8Prism;
    default: return nullptr;
    }
}

void EdmSettingsC::load()
{
    edmMode = readStatus(status::edmMode, 0);
    reflectorType = readStatus(status::reflectorType, 1);
    prismConstant = readValue(systemValue::prismConstant);
    getPrismConstants(userConstType0Prism, userConstType0Rl, 0);
    getPrismConstants(userConstType8Prism, userConstType8Rl, 8);
    targetHeight = readValue(systemValue::targetHeight);
    otherTargetHeight = readValue(systemValue::otherTargetHeight);
    laserPointer = readStatus(status::laserPointerOn, 0);
    guideLight = readStatus(status::guideLightOn, 0);
    projectionHeight = readValue(systemValue::heightAboveSeaLevel);
    centralMeridianOffset = readValue(systemValue::centralMeridianOffset);
    scaleFactor = readValue(systemValue::centralMeridianScale);
    pressure = readValue(systemValue::pressure);
    dryTemperature = readValue(systemValue::temperature);
    wetTemperature = readValue(systemValue::wetTemperature);
    refractionCoefficient = readValue(systemValue::refractionCoefficient);
    individualPpm = readValue(systemValue::individualPpm);

    // The cast picks the base part, as the snapshot holds values only. It is taken before the next
    // step: a mode read as 4 stays 4 in loaded and becomes 5 in the record.
    loaded = static_cast<const EdmValuesT&>(*this);
    // A normalised mode counts as a change, so that it is stored on leaving.
    edmMode = normalisedMode(edmMode);
}

bool EdmSettingsC::isChanged() const
{
    const EdmValuesT& c = loaded;
    // The scale factor needs the finest tolerance: at 0.01 a change from 1.0 to 1.0004 would go
    // unnoticed.
    return edmMode != c.edmMode || reflectorType != c.reflectorType || laserPointer != c.laserPointer ||
           guideLight != c.guideLight || differs(prismConstant, c.prismConstant, 0.0001) ||
           differs(targetHeight, c.targetHeight, 0.0001) || differs(otherTargetHeight, c.otherTargetHeight, 0.0001) ||
           differs(projectionHeight, c.projectionHeight, 0.01) ||
           differs(centralMeridianOffset, c.centralMeridianOffset, 0.01) || differs(pressure, c.pressure, 0.01) ||
           differs(dryTemperature, c.dryTemperature, 0.01) || differs(wetTemperature, c.wetTemperature, 0.01) ||
           differs(individualPpm, c.individualPpm, 0.01) || differs(scaleFactor, c.scaleFactor, 0.0000001) ||
           differs(refractionCoefficient, c.refractionCoefficient, 0.0001);
}

bool EdmSettingsC::store()
{
    double display = 0.0;
    double refractionMode = 0.0;
    teskGetSysValue(systemValue::refractionMode, kRelationCurrent, display, refractionMode);
    const double earthRadius = readValue(systemValue::earthRadius);

    bool written = teskSetStatus(status::edmMode, edmMode) == 0;
    // The write stands before "&& written" so that it is carried out even after an earlier
    // refusal; the other way round the rest would be skipped.
    written = teskSetStatus(status::reflectorType, reflectorType) == 0 && written;
    written = teskSetStatus(status::laserPointerOn, laserPointer) == 0 && written;
    // An instrument without a guide light refuses the status; only a change has to go through.
    const bool guideLightWritten = teskSetStatus(status::guideLightOn, guideLight) == 0;
    // A refusal with the light at 0 now and at load still passes; with 1 now and 0 at load it
    // fails the store.
    written = (guideLightWritten || guideLight == loaded.guideLight) && written;

    // Must precede the two setPrismConstant calls, which write all four user constants from the
    // record and would otherwise send the old one. Only types 0 and 8 have such a constant.
    if (double* constant = userConstant(reflectorType, edmMode)) {
        *constant = prismConstant;
        written = teskSetSysValue(systemValue::prismConstant, prismConstant, false) == 0 && written;
    }
    written = setPrismConstant(userConstType0Prism, userConstType0Rl, 0) && written;
    written = setPrismConstant(userConstType8Prism, userConstType8Rl, 8) && written;

    // On a change between prism and reflectorless, the mode, reflector and target height found at
    // load become those of the other kind. With 1.5 at load and 1.7 now, targetHeight gets 1.7 and
    // otherTargetHeight 1.5.
    if (isReflectorlessMode(edmMode) != isReflectorlessMode(loaded.edmMode)) {
        written = teskSetStatus(status::otherEdmMode, loaded.edmMode) == 0 && written;
        written = teskSetStatus(status::otherReflectorType, loaded.reflectorType) == 0 && written;
        written = teskSetSysValue(systemValue::targetHeight, targetHeight, false) == 0 && written;
        written = teskSetSysValue(systemValue::otherTargetHeight, loaded.targetHeight, false) == 0 && written;
    }

    double ppm = 0.0;
    teskGeomReduction(true, projectionHeight, earthRadius, ppm);
    teskGeomProjection(true, centralMeridianOffset, scaleFactor, earthRadius, ppm);
    written = teskSetSysValue(systemValue::individualPpm, individualPpm, false) == 0 && written;
    teskAtmCorr(true, pressure, dryTemperature, wetTemperature, ppm);
    double unused = 0.0;
    // The record holds no refraction mode, so the one read at the start goes along with the new
    // coefficient.
    teskRefractiveCorr(true, earthRadius, refractionCoefficient, static_cast<unsigned short>(refractionMode), unused);
    return written;
}

bool EdmSettingsC::storeCorrections() { return saveCorrectionsRecord(programNumber, 0, false) == 1; }

bool EdmSettingsC::resetToDefaults()
{
    edmMode = 1;
    reflectorType = 1;
    laserPointer = 0;
    guideLight = 0;
    userConstType0Prism = userConstType0Rl = userConstType8Prism = userConstType8Rl = 0.0;
    prismConstant = 0.0;
    targetHeight = 0.0;
    pressure = 1013.25;
    dryTemperature = 12.0;
    projectionHeight = 0.0;
    centralMeridianOffset = 0.0;
    scaleFactor = 1.0;
    refractionCoefficient = 0.13;
    individualPpm = 0.0;
    // Compared with the values at load, not with later edits: a pressure loaded as 1013.25 and
    // edited to 990 is back at its loaded value here and needs no write.
    return !isChanged() || store();
}
