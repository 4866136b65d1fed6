/*
 * Runs the correction and signal pages of the EDM settings, which work on one EdmSettingsC record
 * shared by pointer. EsuPageC sorts user commands into softkeys and field edits, which the pages
 * answer in onKey and onField. Edits reach the record at once, so a page with a cancel key
 * remembers the opening values and puts them back. The correction pages compute previews and leave
 * writing to the record's store, while the signal page sets the measuring mode and measures as
 * long as it is open.
 */
#include "instrument/EsuPages.h"

#include "instrument/EdmSettingsC.h"
#include "instrument/EsuBoxes.h"
#include "instrument/EsuSetDlgC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr double kStandardPressureHpa = 1013.25;
constexpr double kStandardTemperatureC = 12.0;
constexpr double kStandardHumidityPercent = 60.0;
constexpr int kFahrenheit = 1;

// Heights are in metres whatever the pressure unit, and they run against the pressure: in the hPa
// row 1300 belongs to about -1991 m and 300 to about 9725 m.
struct PressureUnitT {
    const char* text;
    std::uint8_t decimals;
    double minimum;
    double maximum;
    double lowestHeightM;
    double highestHeightM;
};

// By status 43: the unit's text, decimals, pressure range and the heights that range stands for.
PressureUnitT pressureUnitOf(int unit)
{
    switch (unit) {
    case 1: return {"mmHg", 0, 225.0, 975.0, -1990.441849, 9725.591332};
    case 2: return {"mbar", 0, 300.0, 1300.0, -1991.118211, 9724.914969};
    case 4: return {"inHg", 1, 8.8, 38.4, -1993.391473, 9778.321375};
    default: return {"hPa ", 0, 300.0, 1300.0, -1991.118211, 9724.914969};
    }
}

// A value in the display unit; the value itself when the conversion fails.
double toDisplay(unsigned short id, double value, SPL_UNIT unit)
{
    double shown = value;
    return teskConvertSystemToMmi(id, value, unit, shown) == 0 ? shown : value;
}

double toSystem(unsigned short id, double value, SPL_UNIT unit)
{
    double system = value;
    return teskConvertMmiToSystem(id, value, unit, system) == 0 ? system : value;
}

} // namespace

// A user command from the softkey bar goes to onKey, which has to replace the command itself on
// each of its paths. One from another source goes to onField and is then replaced by an empty
// command. Other command types, or a page without a record, are left to the base class.
void EsuPageC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || settings_ == nullptr) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    if (source == &bar()) {
        onKey(bar().getPressedKey(), command);
        return;
    }
    onField(source);
    replaceCommand(command, new NopCmdC(0));
}

// Puts a new first page in place of this one, on the same record. Edits therefore survive the
// change of page, and a cancel has to restore its values before calling this.
void EsuPageC::backToFirstPage(CommandC** command)
{
    auto* back = new DlgCmdC(0);
    back->setRequest(new EsuSetDlgC(settings_), DlgCmdC::Replace);
    back->setTarget(this);
    replaceCommand(command, back);
}

// Takes this page off the stack without building another, unlike backToFirstPage; the scale page
// leaves this way on both cancel and accept.
void EsuPageC::popPage(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

// ---- Individual ppm ----

EsuPpmDlgC::EsuPpmDlgC(EdmSettingsC* settings)
    : EsuPageC(kDialogId, settings), ppm_(kPpmId, &settings->individualPpm, &prototype_),
      ppmAtOpening_(settings->individualPpm)
{
    ppm_.setDecimals(0);
    ppm_.setNegativeAllowed(true);
    ppm_.setRange(-999.0, 999.0);
    for (std::int16_t key : {kCancelKey, kAtmosphereKey, kAcceptKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

EsuPpmDlgC::~EsuPpmDlgC() { close(); }

void EsuPpmDlgC::onKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kCancelKey:
        // The field is bound to the record's own value, so cancelling means writing the opening
        // value back, while accepting has nothing left to copy.
        settings_->individualPpm = ppmAtOpening_;
        backToFirstPage(command);
        return;
    case kAtmosphereKey: {
        auto* next = new DlgCmdC(0);
        // The ppm entered so far stays in the record. The atmosphere page takes it as its own
        // opening value, so a cancel there returns to this entry and not to the value from before
        // it.
        next->setRequest(new EsuAtmosDlgC(settings_), DlgCmdC::Replace);
        next->setTarget(this);
        replaceCommand(command, next);
        return;
    }
    case kAcceptKey: backToFirstPage(command); return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}

// ---- Atmosphere ----

EsuAtmosDlgC::EsuAtmosDlgC(EdmSettingsC* settings)
    : EsuPageC(kDialogId, settings), pressureAtOpening_(settings->pressure), dryAtOpening_(settings->dryTemperature),
      wetAtOpening_(settings->wetTemperature), refractionAtOpening_(settings->refractionCoefficient),
      ppmAtOpening_(settings->individualPpm)
{
    const PressureUnitT unit = pressureUnitOf(readStatus(status::pressureUnit, 0));
    pressureUnit_ = UIStringC(unit.text);
    pressureField_.setDecimals(unit.decimals);
    pressureField_.setRange(unit.minimum, unit.maximum);
    heightField_.setRange(unit.lowestHeightM, unit.highestHeightM);

    const bool fahrenheit = readStatus(status::temperatureUnit, 0) == kFahrenheit;
    // The literals are split because F and C are hexadecimal digits and would otherwise be read as
    // part of the escape.
    temperatureUnit_ = UIStringC(fahrenheit ? "\xB0" "F" : "\xB0" "C");
    temperatureField_.setDecimals(0);
    temperatureField_.setNegativeAllowed(true);
    // Both ranges are the same span: -50 °C is -58 °F and 70 °C is 158 °F.
    temperatureField_.setRange(fahrenheit ? -58.0 : -50.0, fahrenheit ? 158.0 : 70.0);

    ppmField_.setDecimals(0);
    ppmField_.setNegativeAllowed(true);
    ppmField_.setRange(-999.0, 999.0);
    refractionField_.setDecimals(2);
    refractionField_.setRange(0.06, 0.16);
    halfRefractionField_.setDecimals(2);
    // Half of the coefficient's own range, since this field shows the same value halved.
    halfRefractionField_.setRange(0.03, 0.08);
    for (std::int16_t key : {kCancelKey, kAcceptKey, kDefaultsKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

EsuAtmosDlgC::~EsuAtmosDlgC() { close(); }

void EsuAtmosDlgC::onOpened()
{
    EsuPageC::onOpened();
    // The record keeps a wet temperature but no humidity, so the humidity is derived once on
    // opening; from then on the page's humidity leads and the wet temperature follows.
    computeAtmosphere(true);
}

// Refreshes the page's fields from the record. With deriveHumidity the humidity comes from the wet
// and dry temperatures; without it the humidity is held and the record's wet temperature is
// recomputed. Raising the dry temperature from 12 to 20 at 60 % thus keeps the 60 % and changes
// the wet temperature.
void EsuAtmosDlgC::computeAtmosphere(bool deriveHumidity)
{
    EdmSettingsC& s = *settings_;
    pressure_ = toDisplay(systemValue::pressure, s.pressure, SPL_UNIT_PRESSURE);
    double height = height_;
    if (teskConvertPress2Hgt(s.pressure, height) == 0) {
        height_ = height;
    }
    temperature_ = toDisplay(systemValue::temperature, s.dryTemperature, SPL_UNIT_TEMPERATURE);
    refraction_ = s.refractionCoefficient;
    halfRefraction_ = s.refractionCoefficient == HUGE_VAL ? HUGE_VAL : s.refractionCoefficient * 0.5;
    // A conversion that fails or has no value to give leaves the value it would replace.
    if (deriveHumidity) {
        double humidity = humidity_;
        if (teskConvertWetDry2Rel(s.pressure, s.wetTemperature, s.dryTemperature, humidity) == 0 &&
            humidity != HUGE_VAL) {
            humidity_ = humidity;
        }
    } else {
        double wet = s.wetTemperature;
        if (teskConvertDryRel2Wet(s.pressure, s.dryTemperature, humidity_, wet) == 0 && wet != HUGE_VAL) {
            s.wetTemperature = wet;
        }
    }
    double ppm = ppm_;
    // Comes last because it needs the wet temperature that may just have been replaced. It passes
    // false where the record's store passes true.
    if (teskAtmCorr(false, s.pressure, s.dryTemperature, s.wetTemperature, ppm) == 0) {
        ppm_ = ppm;
    }
}

// Carries the one edited field into the record, converted to system units where needed;
// computeAtmosphere then brings the other fields into line. A new height, for instance, sets the
// pressure, and through it the ppm.
void EsuAtmosDlgC::onField(const AdgetC* field)
{
    EdmSettingsC& s = *settings_;
    if (field == &pressureField_) {
        s.pressure = toSystem(systemValue::pressure, pressure_, SPL_UNIT_PRESSURE);
    } else if (field == &heightField_) {
        double pressure = s.pressure;
        if (teskConvertHgt2Press(height_, pressure) == 0) {
            s.pressure = pressure;
        }
    } else if (field == &temperatureField_) {
        s.dryTemperature = toSystem(systemValue::temperature, temperature_, SPL_UNIT_TEMPERATURE);
    } else if (field == &refractionField_) {
        s.refractionCoefficient = refraction_;
    } else if (field == &halfRefractionField_) {
        // An entry of 0.07 is kept as 0.14, and the full field shows that after the computation
        // below.
        s.refractionCoefficient = halfRefraction_ * 2.0;
    } else {
        return;
    }
    computeAtmosphere(false);
}

void EsuAtmosDlgC::onKey(std::int16_t key, CommandC** command)
{
    EdmSettingsC& s = *settings_;
    switch (key) {
    case kCancelKey:
        s.pressure = pressureAtOpening_;
        s.dryTemperature = dryAtOpening_;
        s.wetTemperature = wetAtOpening_;
        s.refractionCoefficient = refractionAtOpening_;
        s.individualPpm = ppmAtOpening_;
        backToFirstPage(command);
        return;
    case kDefaultsKey: {
        s.pressure = kStandardPressureHpa;
        s.dryTemperature = kStandardTemperatureC;
        double wet = s.wetTemperature;
        if (teskConvertDryRel2Wet(kStandardPressureHpa, kStandardTemperatureC, kStandardHumidityPercent, wet) == 0 &&
            wet != HUGE_VAL) {
            s.wetTemperature = wet;
        }
        // The page holds the standard humidity from now on, or the next computation would bring back the old one.
        humidity_ = kStandardHumidityPercent;
        computeAtmosphere(false);
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    case kAcceptKey: backToFirstPage(command); return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}

// ---- Projection scale ----

EsuScaleDlgC::EsuScaleDlgC(EdmSettingsC* settings)
    : EsuPageC(kDialogId, settings), scale_(kScaleId, &settings->scaleFactor, &prototype_),
      scaleAtOpening_(settings->scaleFactor)
{
    ppmField_.setDecimals(0);
    ppmField_.setNegativeAllowed(true);
    ppmField_.setRange(-9999999.0, 9999999.0);
    scale_.setDecimals(6);
    scale_.setRange(0.9, 1.1);
    for (std::int16_t key : {kCancelKey, kResetKey, kAcceptKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

EsuScaleDlgC::~EsuScaleDlgC() { close(); }

void EsuScaleDlgC::onOpened()
{
    EsuPageC::onOpened();
    preview();
}

// Adds the height reduction and the projection's part for display only. It uses the fixed preview
// radius, whereas the record's store uses the instrument's earth radius. When either part fails
// the sum is HUGE_VAL, so half a correction is not shown as the whole.
void EsuScaleDlgC::preview()
{
    const EdmSettingsC& s = *settings_;
    double reduction = 0.0;
    double projection = 0.0;
    const bool reduced = teskGeomReduction(false, s.projectionHeight, kPreviewRadiusM, reduction) == 0;
    const bool projected =
        teskGeomProjection(false, s.centralMeridianOffset, s.scaleFactor, kPreviewRadiusM, projection) == 0;
    ppm_ = reduced && projected ? reduction + projection : HUGE_VAL;
}

void EsuScaleDlgC::onField(const AdgetC* field)
{
    if (field == &scale_) {
        preview();
    }
}

void EsuScaleDlgC::onKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kCancelKey:
        settings_->scaleFactor = scaleAtOpening_;
        popPage(command);
        return;
    case kResetKey:
        settings_->scaleFactor = 1.0;
        preview();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kAcceptKey: popPage(command); return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}

// ---- Return signal ----

EsuSignalDlgC::EsuSignalDlgC(EdmSettingsC* settings) : EsuPageC(kDialogId, settings)
{
    for (std::int16_t key : {kBackKey, kLeaveKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

EsuSignalDlgC::~EsuSignalDlgC()
{
    timer_.stop();
    close();
}

void EsuSignalDlgC::onOpened()
{
    EsuPageC::onOpened();
    // Read before the next line overwrites it, as onClosing gives this mode back. The edited mode
    // is set before measuring starts, so the signal shown is that of the mode chosen in the
    // record.
    modeToRestore_ = readStatus(status::edmMode, 0);
    teskSetStatus(status::edmMode, settings_->edmMode);
    teskMeasDist(4, false);
    timer_.restart(kPeriodMs);
}

void EsuSignalDlgC::onClosing()
{
    // Measuring is stopped before the mode is switched back, the reverse of the order in onOpened.
    teskMeasDist(0, false);
    timer_.stop();
    teskSetStatus(status::edmMode, modeToRestore_);
    EsuPageC::onClosing();
}

void EsuSignalDlgC::handleEvent(EventC* event, CommandC** command)
{
    const TimerEvtC* timer = TimerEvtC::fromEvent(event);
    if (timer == nullptr) {
        EsuPageC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    // Checks the id and that the timer still runs, so that neither another timer's event nor a
    // late one after a stop counts as a tick. A command from the next handler takes precedence.
    if (*command == nullptr && timer_.isRunning() && timer->getTimerId() == timer_.getId()) {
        tick(command);
    }
    if (*command != nullptr) {
        (*command)->setTarget(this);
        handleCommand(command);
    }
}

// Takes one reading of the signal, moves the bar and beeps by strength. A reading that fails shows
// the warning and leads back to the first page.
void EsuSignalDlgC::tick(CommandC** command)
{
    double display = 0.0;
    double strength = 0.0;
    if (teskGetSysValue(systemValue::edmSignalStrength, kRelationCurrent, display, strength) != 0) {
        EsuSigWarningDlgC box;
        box.doModal();
        backToFirstPage(command);
        return;
    }
    // A strength of 20 gives level 0.20 and bar position 20. Clamping at 0 keeps a negative number
    // out of the unsigned cast below, and the added 0.5 rounds to the nearest position.
    float level = static_cast<float>(strength * 0.01);
    level = level < 0.0F ? 0.0F : level > 100.0F ? 100.0F : level;
    level_ = level;
    signal_.setPosition(static_cast<std::uint32_t>(level * 100.0F + 0.5F));
    // Counts through weak readings too, so after five of them the first middling one beeps at
    // once. A steady 0.20 then beeps at every fifth tick, while 0.30 beeps at each.
    ++ticks_;
    // A weak signal stays silent; a middling one beeps once a second, a strong one at every tick.
    if ((level > 0.08F && level < 0.25F && ticks_ >= 5) || (level >= 0.25F && ticks_ >= 1)) {
        ticks_ = 0;
        // A beeper that is off is switched on for this one beep and off again afterwards; with any
        // other setting the status is left alone.
        const bool silent = readStatus(status::beeperOn, 1) == 0;
        if (silent) {
            teskSetStatus(status::beeperOn, 2);
        }
        teskBeepNormal();
        if (silent) {
            teskSetStatus(status::beeperOn, 0);
        }
    }
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}

void EsuSignalDlgC::onKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kBackKey: backToFirstPage(command); return;
    case kLeaveKey: {
        // An application command rather than a dialog command, because this key leaves the whole
        // program and not just the page.
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        leave->setTarget(this);
        replaceCommand(command, leave);
        return;
    }
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}
