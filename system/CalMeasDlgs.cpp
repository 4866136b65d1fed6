/*
 * Runs one calibration as a chain of dialogs that replace one another: first face aimed and
 * recorded, telescope turned, second face aimed and recorded, result computed and accepted. The
 * set count, the remembered face and the saved compensator settings live in the shared CalApplC,
 * so they outlast the single dialogs; a further set loops from the result back to the first aim.
 * Live angles arrive with Measurement events, while the angles tested against the windows are read
 * afresh when the measure key is pressed. Timeouts, failures and the final confirmation leave
 * through endCalibration(), which restores the settings before the main dialog returns.
 */
#include "system/CalMeasDlgs.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/ServiceCommands.h"
#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/CalApplC.h"
#include "system/CalBoxes.h"
#include "ui/widgets/BusyStateAdgC.h"

using namespace service_commands;

namespace {

constexpr std::uint32_t kMeasureAllKey = ui_keys::kAll;
constexpr std::int16_t kBusyIndicatorId = 21;
// Result code of the recording and set calls that selects the time-out boxes; other non-zero codes
// get the general failure or range box.
constexpr short kTimeOut = 6;
constexpr std::uint32_t kLeftAligned = StringAdgC::kPadRight;
constexpr std::uint32_t kCentred = StringAdgC::kCentred;
constexpr std::int16_t kCompensatorNote = 8150;
constexpr std::int16_t kSoftKeyNote = 22577;

// Both limits are excluded. HUGE_VAL, the mark for a missing value, lies outside any finite
// window, so a failed reading is refused.
bool strictlyInside(double value, double low, double high) { return value > low && value < high; }

// The difference brought into (-pi, pi].
double acrossTheCircle(double difference)
{
    // Needed near the zero direction: 6.27 against 0.02 gives 6.25, which becomes about -0.033
    // after one turn is taken off.
    while (difference > angles::kTruncatedPi) {
        difference -= angles::kTruncatedTwoPi;
    }
    while (difference <= -angles::kTruncatedPi) {
        difference += angles::kTruncatedTwoPi;
    }
    return difference;
}

// The steep aims of the tilting axis (kind 2) get the wider window; the other kinds share the
// narrow one.
double verticalWindow(int kind) { return kind == 2 ? calibration::kTwentyGon : calibration::kFiveGon; }

// Returns HUGE_VAL when the read reports an error, so the caller's window test fails without a
// separate error path. The second value of the pair is not used.
double readCurrent(unsigned short id)
{
    double value = HUGE_VAL;
    double second = HUGE_VAL;
    if (getSysValueWithRetry(id, kRelationCurrent, value, second) != 0) {
        return HUGE_VAL;
    }
    return value;
}

// Serves the live display during Measurement events; measure() reads through readCurrent()
// instead. The value starts as HUGE_VAL, which the dialogs treat as unknown.
double readMeasured(unsigned short id)
{
    double display = 0.0;
    double value = HUGE_VAL;
    readMeasurementValue(id, kRelationCurrent, display, value);
    return value;
}

// The rvalue reference lets a caller pass a temporary box, which lives until doModal() has
// returned.
void showBox(SurveyMsgBoxC&& box) { box.doModal(); }

} // namespace

namespace calibration {

bool isFirstVerticalAccepted(int kind, double v)
{
    // In gon the four windows are 30 to 70, 130 to 170, 230 to 270 and 330 to 370: steep aims
    // above and below the horizon, in both faces.
    if (kind == 2) {
        return strictlyInside(v, 0.4712388, 1.0995572) || strictlyInside(v, 2.0420348, 2.6703532) ||
               strictlyInside(v, 3.6128308, 4.2411492) || strictlyInside(v, 5.1836268, 5.8119452);
    }
    // These are 95 to 105 gon and 295 to 305 gon, five gon to either side of the horizon in each
    // face. The first set may therefore start in either face.
    return strictlyInside(v, 1.4922562, 1.6493358) || strictlyInside(v, 4.6338482, 4.7909278);
}

bool isLaterVerticalAccepted(int kind, double v, double referenceV)
{
    // With a reference of 1.57 and the narrow window, 1.60 passes (0.03) and 1.66 is refused
    // (0.09).
    return std::fabs(v - referenceV) < verticalWindow(kind);
}

bool isLaterHorizontalAccepted(double hz, double referenceHz)
{
    return std::fabs(acrossTheCircle(hz - referenceHz)) < kFiveGon;
}

bool isFaceTwoVerticalAccepted(int kind, double v, double referenceV)
{
    // The mirrored angle is the full circle less the reference: 1.55 expects about 4.733, so 4.75
    // passes with a difference of 0.017.
    return std::fabs(v - (angles::kTruncatedTwoPi - referenceV)) < verticalWindow(kind);
}

bool isFaceTwoHorizontalAccepted(double hz, double referenceHz)
{
    // The limits are half a circle less and plus five gon. For angles within one circle no
    // wrapping is needed, because the absolute value covers both directions: 1.0 against 4.14 and
    // 4.0 against 0.86 both give 3.14.
    return strictlyInside(std::fabs(hz - referenceHz), 3.06305285358979, 3.22013245358979);
}

double faceTwoHorizontalDifference(double hz, double referenceHz)
{
    // Positive while hz must still grow to reach the point opposite the reference. With both
    // angles in one circle the raw difference lies between -pi and 3 pi, so a single correction is
    // enough: reference 4.0 and hz 0.9 give 6.242, then about -0.042.
    double difference = (referenceHz + angles::kTruncatedPi) - hz;
    if (std::fabs(difference) > angles::kTruncatedPi) {
        difference += difference > 0.0 ? -angles::kTruncatedTwoPi : angles::kTruncatedTwoPi;
    }
    return difference;
}

// Becomes zero when the aim mirrors the reference exactly, and is positive while v is still too
// small: reference 1.55 and v 4.70 give about 0.033.
double faceTwoVerticalDifference(double v, double referenceV) { return (angles::kTruncatedTwoPi - referenceV) - v; }

} // namespace calibration

// ---- Common part ----

CalDlgBaseC::CalDlgBaseC(std::int16_t id, CalApplC* program, int kind, std::int16_t firstText, int textStep,
                         int lineCount, std::uint32_t alignment)
    : UserDialogAdgC(id, 0), program_(program), kind_(kind)
{
    // Text ids run by kind, field ids by dialog: for face I (first text 8000, step 3) kind 1 shows
    // texts 8003 to 8005 in fields 8041 to 8043. lineCount must not exceed 3, the size of both
    // arrays.
    for (int i = 0; i < lineCount; ++i) {
        lines_[i] = UIStringC(static_cast<std::int16_t>(firstText + textStep * kind + i));
        lineFields_[i] = std::make_unique<StringAdgC>(static_cast<std::int16_t>(id + 1 + i), &lines_[i], nullptr);
        lineFields_[i]->setAlignment(alignment);
    }
}

// Derived dialogs with fields of their own also call close() in their destructors, because their
// members are already destroyed when this one runs.
CalDlgBaseC::~CalDlgBaseC() { close(); }

void CalDlgBaseC::endCalibration(CommandC** command)
{
    program_->restoreCompensatorSettings();
    answerDialog(command, new CalMainDlgC(program_), DlgCmdC::Replace, this);
}

// ---- Face I ----

CalMeas1DlgC::CalMeas1DlgC(CalApplC* program, int kind)
    : CalDlgBaseC(kDialogId, program, kind, 8000, 3, 3, kLeftAligned),
      hzField_(8044, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(8045, &v_, nullptr, systemValue::verticalAngle), setField_(8046, &setText_, nullptr),
      noteField_(8049, &note_, nullptr)
{
    // In set 0 there is no reference yet; the values stay HUGE_VAL and measure() does not use
    // them.
    if (program_->getSetCount() >= 1) {
        CalApplC::readReferenceAngles(referenceHz_, referenceV_);
    }
    // The count is zero-based, the display starts at 1.
    setText_.format("%d", program_->getSetCount() + 1);
    // The compensator note has priority; once the soft key flag is set, only kinds 0 and 1 get a
    // note.
    if (!program_->isSoftKeyStarted()) {
        note_ = UIStringC(kCompensatorNote);
    } else if (kind == 0 || kind == 1) {
        note_ = UIStringC(kSoftKeyNote);
    }
    softkeys_.addKey(kMeasureKey, &prototype_);
}

CalMeas1DlgC::~CalMeas1DlgC() { close(); }

bool CalMeas1DlgC::isValid() { return CalDlgBaseC::isValid() && softkeys_.isValid(); }

void CalMeas1DlgC::onOpened()
{
    CalDlgBaseC::onOpened();
    // Without the soft key flag, kind 3 only measures angles: the compensator settings are neither
    // saved nor changed and the page stays as it is.
    if (!program_->isSoftKeyStarted() && kind_ == 3) {
        teskMeasAngle();
        return;
    }
    // Saving has to come before the status is switched on, otherwise the overridden value would be
    // kept as the original. The flag stops a second opening of this dialog from saving again, and
    // later sets rely on what set 0 saved.
    if (settingsSaved_ == 0 && program_->getSetCount() == 0) {
        settingsSaved_ = 1;
        program_->saveCompensatorSettings();
        teskSetStatus(status::compensatorOn, 1);
    }
    teskMeasAngle();
    if (kind_ == 3) {
        showPage(1);
    }
}

void CalMeas1DlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() == EventC::Measurement) {
        hz_ = readMeasured(systemValue::horizontalAngle);
        v_ = readMeasured(systemValue::verticalAngle);
        answerNothing(command, this);
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        // Measures only if nothing has answered the key yet, so an existing command is not
        // overwritten.
        if (key.getKeyCode() == kMeasureAllKey && *command == nullptr) {
            measure(command);
        }
    });
}

void CalMeas1DlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && sourceId(*command) == kBarId &&
        softkeys_.getPressedKey() == kMeasureKey) {
        measure(command);
        return;
    }
    CalDlgBaseC::handleCommand(command);
}

// Checks the compensator, then the vertical and the horizontal angle, and records only when all
// pass. A refusal leaves the dialog open for a new aim; a failed recording ends the calibration.
void CalMeas1DlgC::measure(CommandC** command)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (checkCompensatorInRange(1) != 1) {
        answerNothing(command, this);
        return;
    }
    const double hz = readCurrent(systemValue::horizontalAngle);
    const double v = readCurrent(systemValue::verticalAngle);
    const bool firstSet = program_->getSetCount() == 0;
    const bool vAccepted = firstSet ? calibration::isFirstVerticalAccepted(kind_, v)
                                    : calibration::isLaterVerticalAccepted(kind_, v, referenceV_);
    if (!vAccepted) {
        showBox(CalVRangeDlgC());
        answerNothing(command, this);
        return;
    }
    // Set 0 has no horizontal reference, so its direction is free; its recorded aim becomes the
    // reference for later sets.
    if (!firstSet && !calibration::isLaterHorizontalAccepted(hz, referenceHz_)) {
        showBox(CalHzRangeDlgC());
        answerNothing(command, this);
        return;
    }
    showBox(CalMeasWaitDlgC());
    long waitMs = 0;
    // True records the first face of the set, false in CalMeas2DlgC the second. The set index
    // passed is zero-based.
    const short result = teskSavePointSets(true, program_->getSetCount(), waitMs);
    if (result == 0) {
        // Must precede the next dialog's events, since CalDsp1DlgC compares each measurement's
        // face with the remembered one.
        program_->rememberFace();
        answerDialog(command, new CalDsp1DlgC(program_, kind_), DlgCmdC::Replace, this);
        return;
    }
    if (result == kTimeOut) {
        showBox(CalTimeOutMeasDlgC());
        endCalibration(command);
        return;
    }
    // Puts the settings back before the box opens, so they already apply while it is shown.
    program_->restoreCompensatorSettings();
    showBox(CalMeasFailedDlgC());
    endCalibration(command);
}

// ---- Turning the telescope ----

CalDsp1DlgC::CalDsp1DlgC(CalApplC* program, int kind) : CalDlgBaseC(kDialogId, program, kind, 8012, 3, 3, kCentred)
{
    teskMeasAngle();
}

void CalDsp1DlgC::onOpened()
{
    CalDlgBaseC::onOpened();
    teskMeasAngle();
}

void CalDsp1DlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() != EventC::Measurement) {
        CalDlgBaseC::handleEvent(event, command);
        return;
    }
    // No key is needed to go on: the first measurement taken in a face other than the remembered
    // one opens the second aim. Until then the dialog stays and waits.
    if (readStatus(status::lastMeasurementFace, program_->getFirstFace()) != program_->getFirstFace()) {
        answerDialog(command, new CalMeas2DlgC(program_, kind_), DlgCmdC::Replace, this);
        return;
    }
    answerNothing(command, this);
}

// ---- Face II ----

CalMeas2DlgC::CalMeas2DlgC(CalApplC* program, int kind)
    : CalDlgBaseC(kDialogId, program, kind, 8024, 3, 2, kLeftAligned),
      hzField_(8084, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(8085, &v_, nullptr, systemValue::verticalAngle),
      hzDifferenceField_(8086, &hzDifference_, nullptr, AngleBaseAdgC::kNoValueId),
      vDifferenceField_(8087, &vDifference_, nullptr, AngleBaseAdgC::kNoValueId), setField_(8088, &setText_, nullptr)
{
    // The third line is that of face I.
    lines_[2] = UIStringC(static_cast<std::int16_t>(8002 + 3 * kind));
    // The base built two lines only, so the third is added here under the same numbering, 8080 + 1
    // + 2.
    lineFields_[2] = std::make_unique<StringAdgC>(8083, &lines_[2], nullptr);
    lineFields_[2]->setAlignment(kLeftAligned);
    // The reference comes from set 0 in every set, not from the first face of the current set.
    CalApplC::readReferenceAngles(referenceHz_, referenceV_);
    setText_.format("%d", program_->getSetCount() + 1);
    softkeys_.addKey(kMeasureKey, &prototype_);
}

CalMeas2DlgC::~CalMeas2DlgC() { close(); }

bool CalMeas2DlgC::isValid() { return CalDlgBaseC::isValid() && softkeys_.isValid(); }

void CalMeas2DlgC::onOpened()
{
    CalDlgBaseC::onOpened();
    teskMeasAngle();
    if (kind_ == 3) {
        showPage(1);
    }
}

void CalMeas2DlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() == EventC::Measurement) {
        hz_ = readMeasured(systemValue::horizontalAngle);
        v_ = readMeasured(systemValue::verticalAngle);
        // All four angles must be known, since subtracting with HUGE_VAL would yield an infinity
        // or NaN instead of a clear missing value.
        const bool known = hz_ != HUGE_VAL && v_ != HUGE_VAL && referenceHz_ != HUGE_VAL && referenceV_ != HUGE_VAL;
        hzDifference_ = known ? calibration::faceTwoHorizontalDifference(hz_, referenceHz_) : HUGE_VAL;
        vDifference_ = known ? calibration::faceTwoVerticalDifference(v_, referenceV_) : HUGE_VAL;
        answerNothing(command, this);
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == kMeasureAllKey && *command == nullptr) {
            measure(command);
        }
    });
}

void CalMeas2DlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && sourceId(*command) == kBarId &&
        softkeys_.getPressedKey() == kMeasureKey) {
        measure(command);
        return;
    }
    CalDlgBaseC::handleCommand(command);
}

// Both windows apply from the first set on, because the first face of set 0 is recorded by now. A
// missing reference fails the tests and is answered like a bad aim.
void CalMeas2DlgC::measure(CommandC** command)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    const double hz = readCurrent(systemValue::horizontalAngle);
    const double v = readCurrent(systemValue::verticalAngle);
    if (!calibration::isFaceTwoVerticalAccepted(kind_, v, referenceV_)) {
        showBox(CalVRangeDlgC());
        answerNothing(command, this);
        return;
    }
    if (!calibration::isFaceTwoHorizontalAccepted(hz, referenceHz_)) {
        showBox(CalHzRangeDlgC());
        answerNothing(command, this);
        return;
    }
    showBox(CalMeasWaitDlgC());
    long waitMs = 0;
    const short result = teskSavePointSets(false, program_->getSetCount(), waitMs);
    if (result == 0) {
        answerDialog(command, new CalResDlgC(program_, kind_), DlgCmdC::Replace, this);
        return;
    }
    // The casts give both branches one type without copying the box into its base. Only the chosen
    // box is constructed, so only its name reaches the debug log.
    showBox(result == kTimeOut ? static_cast<SurveyMsgBoxC&&>(CalTimeOutMeasDlgC())
                               : static_cast<SurveyMsgBoxC&&>(CalMeasFailedDlgC()));
    endCalibration(command);
}

// ---- Result ----

CalResDlgC::CalResDlgC(CalApplC* program, int kind)
    : CalDlgBaseC(kDialogId, program, kind, 8036, 3, 3, kLeftAligned), setField_(8108, &setText_, nullptr)
{
    // Fields 8104 to 8107 follow values_: the even indexes hold the stored values, the odd ones
    // the newly computed.
    for (int i = 0; i < 4; ++i) {
        valueFields_[i] = std::make_unique<AngleDifferenceAdgC>(static_cast<std::int16_t>(8104 + i), &values_[i],
                                                                nullptr, AngleBaseAdgC::kNoValueId);
    }
    setText_.format("%d", program_->getSetCount() + 1);
    softkeys_.addKey(kSetKey, &prototype_);
    softkeys_.addKey(kNextSetKey, &prototype_);
    if (!isNextSetOffered()) {
        softkeys_.setKeyState(kNextSetKey, 2);
    }
}

CalResDlgC::~CalResDlgC() { close(); }

bool CalResDlgC::isValid() { return CalDlgBaseC::isValid() && softkeys_.isValid(); }

// Index 8 still offers another set (9 <= 9), index 9 does not, which limits a calibration to ten
// sets.
bool CalResDlgC::isNextSetOffered() const { return program_->getSetCount() + 1 <= kLastSetIndex; }

void CalResDlgC::onOpened()
{
    CalDlgBaseC::onOpened();
    if (kind_ == 3) {
        showPage(1);
    }
    compute();
}

// Reads the stored errors and computes the new ones with false as first argument; onSet() repeats
// the calls with true. For kinds 0 to 2 the computed values appear only when the result code is 0.
void CalResDlgC::compute()
{
    resultCode_ = 1;
    for (double& value : values_) {
        value = HUGE_VAL;
    }
    const auto stored = [](unsigned short id) {
        double display = 0.0;
        double value = HUGE_VAL;
        return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : HUGE_VAL;
    };
    double computed = HUGE_VAL;
    double second = HUGE_VAL;
    switch (kind_) {
    case 0:
        values_[0] = stored(systemValue::collimationError);
        values_[2] = stored(systemValue::calibrationDisplayValues);
        resultCode_ = teskHzCollimationSets(false, computed, second);
        break;
    case 1:
        values_[0] = stored(systemValue::verticalIndexError);
        values_[2] = stored(systemValue::calibrationDisplayValuesLast);
        resultCode_ = 0;
        // Kind 1 needs both computations. A failed index stays in resultCode_ even if the vertical
        // index succeeds, and if both fail the code of the vertical index wins.
        if (const short index = teskInclineIndexSets(false, firstIndex_, secondIndex_); index != 0) {
            resultCode_ = index;
            firstIndex_ = HUGE_VAL;
            secondIndex_ = HUGE_VAL;
        }
        if (const short vertical = teskVerticalIndexSets(false, computed, second); vertical != 0) {
            resultCode_ = vertical;
        }
        break;
    case 2:
        values_[0] = stored(systemValue::tiltingAxisError);
        // The tilting axis pairs with the middle of the three display values.
        values_[2] = stored(systemValue::calibrationDisplayValues + 1);
        resultCode_ = teskTiltAxisSets(false, computed, second);
        break;
    default:
        values_[0] = stored(systemValue::compensatorIndexLongitudinal);
        values_[2] = stored(systemValue::compensatorIndexTransversal);
        resultCode_ = teskInclineIndexSets(false, computed, second);
        // The fields show what the computation left, whatever its result.
        values_[1] = computed;
        values_[3] = second;
        teskDbgLogPrintf("Quarn", "", "CalResDlgC::start %d\n", resultCode_);
        return;
    }
    if (resultCode_ == 0) {
        values_[1] = computed;
        values_[3] = second;
    }
    teskDbgLogPrintf("Quarn", "", "CalResDlgC::start %d\n", resultCode_);
}

void CalResDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || sourceId(*command) != kBarId) {
        CalDlgBaseC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kSetKey: onSet(command); return;
    case kNextSetKey: nextSet(command); return;
    default: answerNothing(command, this); return;
    }
}

// Goes through in three steps: set the values, write the dates, save the pools. An error in
// compute() skips the setting and leads directly to the box.
void CalResDlgC::onSet(CommandC** command)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (resultCode_ == 0) {
        double first = HUGE_VAL;
        double second = HUGE_VAL;
        switch (kind_) {
        case 0: resultCode_ = teskHzCollimationSets(true, first, second); break;
        case 1:
            resultCode_ = teskVerticalIndexSets(true, first, second);
            // The compensator index is set only after the vertical index has succeeded, so the
            // first error is the one reported.
            if (resultCode_ == 0) {
                resultCode_ = teskInclineIndexSets(true, first, second);
            }
            break;
        case 2: resultCode_ = teskTiltAxisSets(true, first, second); break;
        default: break;
        }
    }
    if (resultCode_ != 0) {
        showBox(resultCode_ == kTimeOut ? static_cast<SurveyMsgBoxC&&>(CalTimeOutSetDlgC())
                                        : static_cast<SurveyMsgBoxC&&>(CalResRangeDlgC()));
        endCalibration(command);
        return;
    }
    char today[16] = {};
    formatDateDDMMYYYY(getInstrumentDateTime().getValue(), today, sizeof today);
    const unsigned short kindDate = kind_ == 0   ? systemText::calibrationDates
                                    : kind_ == 1 ? static_cast<unsigned short>(systemText::calibrationDates + 1)
                                                 : systemText::calibrationDatesLast;
    teskSetSysAscii(kindDate, today);
    teskSetSysAscii(systemText::calibrationDates, today);
    // The box tells that the values and their dates are kept: they are on the flash before it shows.
    if (!savePoolsOrTell()) {
        endCalibration(command);
        return;
    }
    answerDialog(command, new CalDsp2DlgC(program_, kind_), DlgCmdC::Replace, this);
}

void CalResDlgC::nextSet(CommandC** command)
{
    if (program_->getSetCount() >= 10) {
        teskBeepAlarm();
        answerNothing(command, this);
        return;
    }
    // Counted up before the new dialog is built, because its constructor uses the count to load
    // the reference and to show the set number.
    program_->setSetCount(static_cast<std::int16_t>(program_->getSetCount() + 1));
    if (kind_ == 3) {
        resultCode_ = 4;
        answerNothing(command, this);
        return;
    }
    answerDialog(command, new CalMeas1DlgC(program_, kind_), DlgCmdC::Replace, this);
}

// ---- Confirmation ----

CalDsp2DlgC::CalDsp2DlgC(CalApplC* program, int kind) : CalDlgBaseC(kDialogId, program, kind, 8048, 2, 2, kCentred)
{
    timer_.start();
}

void CalDsp2DlgC::handleEvent(EventC* event, CommandC** command)
{
    const KeyEvtC* key = KeyEvtC::fromEvent(event);
    // Expiry and Esc take the same way out. Esc is caught before the base class sees it, and the
    // timer is stopped because it may still be running then.
    if (isExpiryOf(event, timer_) || (key != nullptr && key->getKeyCode() == ui_keys::kEsc)) {
        timer_.stop();
        endCalibration(command);
        return;
    }
    CalDlgBaseC::handleEvent(event, command);
}
