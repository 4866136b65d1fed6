/*
 * Shows the live tilts in a modal box and lends the instrument different settings for that time.
 * The constructor saves the angle format and switches it, onOpened lights the plummet and starts
 * the timer, and each expiry of that timer measures again into the members the fields are bound
 * to. Closing, an ending message and the destructor all lead to restoreSettings, which acts only
 * once.
 */
#include "instrument/LvlLplumDlgC.h"

#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr short kLevelAngleUnit = 2;
constexpr short kLevelDecimals = 4;
constexpr short kLevelStep = 5;
constexpr short kNoUnitOverride = 8;
constexpr std::uint32_t kUploadBusyMessage = 20;

// The measurement answers of a tilt out of range, refused or aborted.
bool isTiltFailure(short result) { return result == 1283 || result == 1290 || result == 8; }

// The message codes after which the box cannot stay open; the upload message, 20, is not among
// them and is handled on its own.
bool endsTheBox(std::uint32_t code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8: return true;
    default: return false;
    }
}

} // namespace

// Steps through 15, 30, 65 and 100 and wraps at both ends: 100 goes up to 15, 15 goes down to 100.
// A value between the steps is taken by its band, so 50 goes up to 100 or down to 30. Any key
// other than the up key counts as down.
short LvlLplumDlgC::steppedIntensity(short current, std::uint32_t key)
{
    const bool up = key == kStepUpKey;
    if (current < 16) {
        return up ? 30 : 100;
    }
    if (current <= 30) {
        return up ? 65 : 15;
    }
    if (current <= 65) {
        return up ? 100 : 30;
    }
    return up ? 15 : 65;
}

LvlLplumDlgC::LvlLplumDlgC() : SurveyMsgBoxC(kDialogId, kBarId, kAcceptKey, kCancelKey, false, 0)
{
    message_ = UIStringC("");
    messageField_.setAlignment(StringAdgC::kCentred);
    // All three settings must be read before the writes below replace them; restoreSettings puts
    // back these member copies.
    savedAngleUnit_ = readStatus(status::angleUnit, 0);
    savedDecimals_ = readStatus(status::angleDecimals, 0);
    savedStep_ = readStatus(status::angleStep, 0);
    teskSetStatus(status::savedAngleUnit, savedAngleUnit_);
    teskSetStatus(status::savedAngleDecimals, savedDecimals_);
    teskSetStatus(status::unitOverride, savedStep_);
    teskSetStatus(status::angleUnit, kLevelAngleUnit);
    teskSetStatus(status::angleDecimals, kLevelDecimals);
    teskSetStatus(status::angleStep, kLevelStep);
}

LvlLplumDlgC::~LvlLplumDlgC()
{
    timer_.stop();
    restoreSettings();
    close();
}

void LvlLplumDlgC::restoreSettings()
{
    // Several ending paths can follow one another, for example a message and then the destructor.
    // Without this guard a later call would write the old format over settings changed since the
    // first one.
    if (restored_ != 0) {
        return;
    }
    restored_ = 1;
    teskSetStatus(status::laserPlummetOn, 0);
    teskSetStatus(status::angleUnit, savedAngleUnit_);
    teskSetStatus(status::angleDecimals, savedDecimals_);
    teskSetStatus(status::angleStep, savedStep_);
    teskSetStatus(status::unitOverride, kNoUnitOverride);
}

void LvlLplumDlgC::onOpened()
{
    SurveyMsgBoxC::onOpened();
    teskSetStatus(status::laserPlummetOn, 1);
    // Written again so that the services apply it to the plummet just switched on.
    teskSetStatus(status::laserPlummetIntensity, readStatus(status::laserPlummetIntensity, 0));
    timer_.restart(kRefreshMs);
    // Measures at once, so the fields need not wait 200 ms for the first expiry.
    refreshTilts();
    teskBeepLong();
}

void LvlLplumDlgC::onClosing()
{
    timer_.stop();
    restoreSettings();
    SurveyMsgBoxC::onClosing();
}

void LvlLplumDlgC::refreshTilts()
{
    // The call works on copies, so after a failure the fields keep the last good tilts while the
    // message reports the range.
    double first = firstTilt_;
    double second = secondTilt_;
    const short result = teskMeasIncl(0, first, second);
    if (isTiltFailure(result)) {
        message_ = UIStringC(kOutOfRangeText);
    } else {
        firstTilt_ = first;
        secondTilt_ = second;
        message_ = UIStringC(" ");
    }
}

void LvlLplumDlgC::handleEvent(EventC* event, CommandC** command)
{
    switch (event->getType()) {
    case EventC::Key: {
        const std::uint32_t key = static_cast<KeyEvtC*>(event)->getKeyCode();
        if (key != kStepUpKey && key != kStepDownKey) {
            break;
        }
        *command = nullptr;
        // The key goes down the chain first, but the intensity is stepped whatever comes back. A
        // no-op is added only if the chain made no command.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        teskSetStatus(status::laserPlummetIntensity,
                      steppedIntensity(readStatus(status::laserPlummetIntensity, 0), key));
        if (*command == nullptr) {
            *command = new NopCmdC(0);
            (*command)->setTarget(this);
        }
        return;
    }
    case EventC::Timer: {
        const TimerEvtC* timer = TimerEvtC::fromEvent(event);
        // Expiries of other timers, and a late one of this timer after it was stopped, go to the
        // base class and measure nothing.
        if (timer == nullptr || !timer_.isRunning() || timer->getTimerId() != timer_.getId()) {
            break;
        }
        *command = nullptr;
        refreshTilts();
        *command = new NopCmdC(0);
        (*command)->setTarget(this);
        return;
    }
    case EventC::Harl: {
        const std::uint32_t code = static_cast<HarlEvtC*>(event)->getCode();
        if (endsTheBox(code)) {
            *command = nullptr;
            // The timer is stopped and the plummet and angle format are put back before the box
            // ends, so this does not depend on how the ending goes on.
            timer_.stop();
            restoreSettings();
            // A shutdown stays pending for the main loop.
            if (!endForShutdown(event, command)) {
                setResult(0);
                endModal(command);
            }
            return;
        }
        if (code == kUploadBusyMessage) {
            *command = nullptr;
            // The notice runs modally on top of the level; afterwards a no-op consumes the message
            // and the level stays open.
            UploadBusyDlgC busy;
            busy.doModal();
            *command = new NopCmdC(0);
            (*command)->setTarget(this);
            return;
        }
        break;
    }
    default: break;
    }
    SurveyMsgBoxC::handleEvent(event, command);
}
