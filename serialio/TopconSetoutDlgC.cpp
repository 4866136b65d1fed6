/*
 * Runs a dialog that is driven from two sides: keys pressed on the instrument and pool entries
 * written by a data collector. Both lead to the same ending, in which angles and distances are
 * read again into members that the fields hold by address. The offset received from the collector
 * is kept here and passed to outputSetoutData with each layout change or request. A non-null
 * command marks an event as dealt with, which keeps it from the base class.
 */
#include "serialio/TopconSetoutDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "platform/Angles.h"
#include "serialio/SetoutOutput.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TSEventC.h"
#include "services/TempEntryIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
namespace keys = ui_keys;

constexpr double kClosingOffset = 5e-5;
constexpr KLV_MEASURE_PRG kStopEdm = 0;
constexpr KLV_MEASURE_PRG kStopMeasuring = 3;
constexpr short kTrackingState = 2;
constexpr std::uint32_t kOptionStore = 1;
// The temporary pool has no selector of its own among the services' pools.
constexpr std::uint32_t kTempPool = 2;

// Frees the pending command, if there is one, before replacing it, so the pointer keeps exactly
// one owned object.
void consume(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

// The two modes that getSetoutEdmMode gives for tracking layouts.
bool isTrackingMode()
{
    const short mode = readStatus(status::edmMode, 0);
    return mode == 5 || mode == 9;
}
} // namespace

bool isValidSetoutAngle(double dms)
{
    if (!std::isfinite(dms) || dms < 0.0) {
        return false;
    }
    const double degrees = std::floor(dms);
    // The product can fall just short of a whole number: 0.29 gives 28.999999999999996, which the
    // added 1e-9 lifts to 29 minutes.
    const double minutesAndSeconds = (dms - degrees) * 100.0;
    // Rounded to hundredths of a second so that 0.5959 is 59 minutes 59 seconds.
    const double minutes = std::floor(minutesAndSeconds + 1e-9);
    const double seconds = std::round(((minutesAndSeconds - minutes) * 100.0) * 100.0) / 100.0;
    // Seconds are tested after rounding, so 59.996 has become 60 and is refused.
    return degrees <= 359.0 && minutes <= 59.0 && seconds < 60.0;
}

// Only the point id and target height fields are given confirm_, so handleCommand has just these
// two targets to tell apart.
TopconSetoutDlgC::TopconSetoutDlgC()
    : UserDialogAdgC(kDialogId, 0),
      pointIdField_(kPointId, &pointId_, &confirm_),
      hzField_(kHz, &hz_, nullptr, systemValue::horizontalAngle),
      vField_(kV, &v_, nullptr, systemValue::verticalAngle),
      horizontalField_(kHorizontalDistance, &horizontal_, nullptr, HUGE_VAL),
      remainingField_(kRemainingDistance, &remaining_, nullptr, HUGE_VAL),
      targetHeightField_(kTargetHeight, &targetHeight_, &confirm_, HUGE_VAL)
{
    pointIdField_.addOptions(kOptionStore);
    horizontalField_.setReadOnly(true);
    remainingField_.setReadOnly(true);
    teskMeasDist(kStopMeasuring, true);
    // An angle may have arrived before the dialog existed to get its pool event, so the entry is
    // looked at once here.
    takeReceivedHorizontalAngle();
}

TopconSetoutDlgC::~TopconSetoutDlgC()
{
    DialogAdgC::close();
    resetSetoutOutputMode();
}

bool TopconSetoutDlgC::isValid()
{
    const bool fields = pointIdField_.isValid() && hzField_.isValid() && vField_.isValid() &&
                        horizontalField_.isValid() && remainingField_.isValid() && targetHeightField_.isValid();
    return fields && UserDialogAdgC::isValid() && getKind() == kDialogKind;
}

void TopconSetoutDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    double display = 0.0;
    teskGetSysValue(systemValue::targetHeight, kRelationCurrent, display, targetHeight_);
    // Comes before readAngles so that the angles shown are those of this measurement.
    teskMeasAngle();
    refreshDistances();
    readAngles();
}

// An angle that cannot be read becomes the no-value double instead of keeping the old reading;
// each angle is handled on its own.
void TopconSetoutDlgC::readAngles()
{
    double display = 0.0;
    if (teskGetSysValue(systemValue::horizontalAngle, kRelationCurrent, display, hz_) != 0) {
        hz_ = HUGE_VAL;
    }
    if (teskGetSysValue(systemValue::verticalAngle, kRelationCurrent, display, v_) != 0) {
        v_ = HUGE_VAL;
    }
}

// Both distances are cleared first, so that every early return leaves them without a value and no
// old distance stays on show. A measured 25.300 with an offset of 20 leaves 5.300.
void TopconSetoutDlgC::refreshDistances()
{
    remaining_ = HUGE_VAL;
    horizontal_ = HUGE_VAL;
    if (readStatus(status::distanceValid, 0) != 1) {
        return;
    }
    double display = 0.0;
    double value = HUGE_VAL;
    // Success is 1 here, not 0 as with the tesk calls.
    if (readMeasurementValue(systemValue::horizontalDistance, kRelationCurrent, display, value) != 1 ||
        value == HUGE_VAL) {
        return;
    }
    horizontal_ = value;
    remaining_ = isSetoutOffsetApplied(offset_) ? value - offset_ : value;
}

void TopconSetoutDlgC::takeReceivedHorizontalAngle()
{
    char* text = nullptr;
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    // The check uses the display value in DDD.MMSS, while the angle set is the stored value in
    // radians. An unsuitable entry is dropped without a beep.
    if (teskGetTempPoolData(tempEntry::remoteBearing, text, display, value, unit, flag) != 0 ||
        unit == SPL_UNIT_TEXT || !isValidSetoutAngle(display)) {
        return;
    }
    setHorizontalAngle(value);
}

void TopconSetoutDlgC::setHorizontalAngle(double angleRad)
{
    teskMeasDist(kStopMeasuring, true);
    if (readStatus(status::hzCounterClockwise, 0) == 1) {
        // Counter-clockwise angles are mirrored on the full circle: a quarter turn becomes three
        // quarters.
        angleRad = angles::kTwoPi - angleRad;
    }
    // The orientation face and angle follow only when the instrument took the new angle, so the
    // three stay in step.
    if (teskSetSysValue(systemValue::horizontalAngle, angleRad, false) == 0) {
        teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
        teskSetSysValue(systemValue::orientationAngle, angleRad, false);
    } else {
        teskBeepAlarm();
    }
    // Read again in both cases, so that the fields show what the instrument holds.
    readAngles();
}

void TopconSetoutDlgC::requestPop(CommandC** command)
{
    delete *command;
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    *command = pop;
}

void TopconSetoutDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        return;
    }
    if (KeyEvtC::fromEvent(event) != nullptr) {
        // The key reaches onKey only if routing it through the fields left no command.
        routeKey(event, command, [this, command](const KeyEvtC& key) {
            if (*command == nullptr) {
                onKey(key.getKeyCode(), command);
            }
        });
        return;
    }
    if (event->getType() == EventC::Measurement) {
        readAngles();
        // Outside tracking, the distances are refreshed by whatever started the measurement.
        if (isTrackingMode()) {
            refreshDistances();
        }
        consume(command);
        return;
    }
    if (event->getType() == EventC::PoolData) {
        onPoolData(*static_cast<PoolDataEvtC*>(event), command);
        if (*command != nullptr) {
            return;
        }
    }
    UserDialogAdgC::handleEvent(event, command);
}

void TopconSetoutDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case keys::kEsc: requestPop(command); return;
    case keys::kUser1:
    case keys::kUser2:
    case keys::kFnc:
        teskBeepAlarm();
        consume(command);
        return;
    case keys::kDistance:
        measureDistance(0);
        refreshDistances();
        consume(command);
        return;
    case keys::kAll:
        // The point is recorded only after a measurement that returned 1, and the double id check
        // runs only once it is recorded.
        if (measureDistance(0) == 1 && recordMeasurement(0, 1, true, pointId_, nullptr, true, false)) {
            checkDoublePointId(pointId_, 0, true, true);
        }
        refreshDistances();
        consume(command);
        return;
    default: return;
    }
}

// A new layout measures without sending; request 1 measures and sends. A dialog request of 0 stops
// a tracking measurement. Entries not handled here leave the command as it was, so that
// handleEvent can pass them on.
void TopconSetoutDlgC::onPoolData(const PoolDataEvtC& event, CommandC** command)
{
    const std::uint16_t entry = event.getEntryId();
    switch (event.getPoolId()) {
    case SPL_STATUS_POOL:
        if (entry == status::setOutLayout) {
            outputSetoutData(false, offset_);
        } else if (entry == status::setOutRequest) {
            if (readStatus(status::setOutRequest, 0) == 1) {
                outputSetoutData(true, offset_);
            }
        } else if (entry == status::setOutDialogRequest) {
            if (readStatus(status::setOutDialogRequest, 0) == 0 &&
                readStatus(status::measurementState, 0) == kTrackingState) {
                teskMeasDist(kStopEdm, true);
            }
        } else {
            return;
        }
        refreshDistances();
        readAngles();
        consume(command);
        return;
    case SPL_SYSTEM_POOL:
        if (entry == systemText::pointId) {
            getNextPointIdSetting(pointId_, 0);
        } else if (entry == systemValue::targetHeight) {
            double display = 0.0;
            teskGetSysValue(systemValue::targetHeight, kRelationCurrent, display, targetHeight_);
            refreshDistances();
        } else {
            return;
        }
        consume(command);
        return;
    case kTempPool: {
        if (entry == tempEntry::remoteBearing) {
            takeReceivedHorizontalAngle();
            consume(command);
            return;
        }
        if (entry != tempEntry::remoteHorizontalDistance) {
            return;
        }
        char* text = nullptr;
        double display = HUGE_VAL;
        double value = HUGE_VAL;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        teskGetTempPoolData(tempEntry::remoteHorizontalDistance, text, display, value, unit, flag);
        // The result code is not looked at: the unit was preset to text, so a read that fills
        // nothing in means no offset.
        offset_ = unit == SPL_UNIT_TEXT ? HUGE_VAL : value;
        // An offset of practically zero is the sign to close. 0.00004 closes the dialog, 0.0005
        // keeps it open.
        if (offset_ != HUGE_VAL && std::fabs(offset_) < kClosingOffset) {
            requestPop(command);
            return;
        }
        refreshDistances();
        consume(command);
        return;
    }
    default: return;
    }
}

void TopconSetoutDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        EventHandlerC* target = (*command)->getTarget();
        if (target == &pointIdField_) {
            // Consumed before the work, as the early return skips the base class.
            consume(command);
            checkDoublePointId(pointId_, 0, true, true);
            return;
        }
        if (target == &targetHeightField_) {
            consume(command);
            teskSetSysValue(systemValue::targetHeight, targetHeight_, false);
            refreshDistances();
            return;
        }
    }
    UserDialogAdgC::handleCommand(command);
}
