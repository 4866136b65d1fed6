/*
 * Runs a stake-out dialog whose target arrives from outside: opening it measures the angles, loads
 * the target from the temporary pool, advances the point id and computes. Later measurements,
 * accepted remote codes and reflector height edits lead to recompute(), which the derived dialog
 * supplies along with the loading of position and height. Key, measurement and remote events go to
 * the next handler first; what it leaves unanswered is treated here and then passed to
 * handleCommand(). All values sit in a record borrowed from the program, so the program must
 * outlive the dialog.
 */
#include "programs/stakeout/RsoStakeoutDlgC.h"

#include <cmath>

#include "appsvc/CurrentJob.h"
#include "appsvc/MeasureService.h"
#include "appsvc/Recording.h"
#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "programs/stakeout/StakeoutCalcC.h"
#include "programs/stakeout/StoDisplayTexts.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::size_t kPointIdBuffer = 18;

} // namespace

RsoStakeoutDlgC::RsoStakeoutDlgC(std::int16_t dialogId, std::uint16_t consumedId, std::int16_t barId,
                                 std::int16_t endKey, std::int16_t distKey, std::int16_t allKey, CodesT codes,
                                 RemoteStakeoutApplC* program)
    : UserDialogAdgC(dialogId, 0),
      program_(program),
      record_(&program->getStakeoutRecord()),
      consumedCommand_(CommandC::User, consumedId),
      softkeys_(barId),
      distKey_(distKey),
      allKey_(allKey),
      codes_(codes)
{
    // DIST and ALL share one command. handleCommand() tells them apart by the pressed key, so
    // distKey_ and allKey_ must be the ids added here.
    endCommand_.setRequest(nullptr, ApplCmdC::Return);
    softkeys_.addKey(endKey, &endCommand_);
    softkeys_.addKey(distKey, &consumedCommand_);
    softkeys_.addKey(allKey, &consumedCommand_);
}

RsoStakeoutDlgC::~RsoStakeoutDlgC() { close(); }

bool RsoStakeoutDlgC::isValid()
{
    return UserDialogAdgC::isValid() && fieldsValid() && softkeys_.isValid() && getKind() == kDialogKind &&
           program_ != nullptr && record_ != nullptr;
}

double RsoStakeoutDlgC::finiteOrNone(double value)
{
    // HUGE_VAL is the mark for no value and passes silently; NaN or minus infinity beeps and
    // becomes HUGE_VAL.
    if (value == HUGE_VAL || std::isfinite(value)) {
        return value;
    }
    teskBeepAlarm();
    return HUGE_VAL;
}

double RsoStakeoutDlgC::readTempValue(unsigned short id)
{
    char* text = nullptr;
    double display = HUGE_VAL;
    double system = HUGE_VAL;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    // A failed read or a text entry gives no value without a beep; only numeric entries reach
    // finiteOrNone().
    if (teskGetTempPoolData(id, text, display, system, unit, flag) != 0 || unit == SPL_UNIT_TEXT) {
        return HUGE_VAL;
    }
    return finiteOrNone(system);
}

void RsoStakeoutDlgC::onOpened()
{
    // A nested call during opening does nothing, so the point id is not advanced twice.
    if (inOpen_ != 0) {
        return;
    }
    inOpen_ = 1;
    teskMeasAngle();
    loadPosition();
    loadHeight();
    program_->advancePointId();
    recompute();
    UserDialogAdgC::onOpened();
    inOpen_ = 0;
}

void RsoStakeoutDlgC::onClosing()
{
    // While onOpened() is still running, the base class is not told of a closing.
    if (inOpen_ == 0) {
        UserDialogAdgC::onClosing();
    }
}

void RsoStakeoutDlgC::measureAndSend()
{
    // Any result but 1 ends here, before anything is sent or the distance is cleared.
    if (measureDistance(0) != 1) {
        return;
    }
    recompute();
    char pointId[kPointIdBuffer] = {};
    // A target id without an 8-bit form is sent as an empty id; the measurement is still output.
    if (!record_->targetId.toAscii(pointId, sizeof pointId)) {
        pointId[0] = '\0';
    }
    if (outputMeasurementRecord(pointId) == 1) {
        // The distance went out: the next point starts without it.
        teskMeasDist(3, true);
    } else {
        teskBeepAlarm();
    }
    // This runs after a failed output too, and the values are then computed once more.
    autoSwitchToPrismMode(RemoteStakeoutApplC::kProgramId, false);
    recompute();
}

bool RsoStakeoutDlgC::handleOwnKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc: replaceCommand(command, endCommand_.clone()); return true;
    case ui_keys::kDistance:
        measureDistance(0);
        replaceCommand(command, consumedCommand_.clone());
        return true;
    case ui_keys::kAll:
        measureAndSend();
        replaceCommand(command, consumedCommand_.clone());
        return true;
    default: return false;
    }
}

bool RsoStakeoutDlgC::handleRemoteCode(std::uint32_t code)
{
    // A position alone drops the height of the previous target. The reflector height code only
    // recomputes, and an unknown code returns false, which leaves the event unanswered.
    if (code == codes_.position) {
        loadPosition();
        clearHeight();
    } else if (code == RemoteStakeoutApplC::kHeight) {
        loadHeight();
    } else if (code == codes_.both) {
        loadPosition();
        loadHeight();
    } else if (code != RemoteStakeoutApplC::kReflectorHeight) {
        return false;
    }
    recompute();
    return true;
}

void RsoStakeoutDlgC::handleEvent(EventC* event, CommandC** command)
{
    const std::uint32_t type = event->getType();
    if (type != EventC::Key && type != EventC::Measurement && type != EventC::Remote) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        if (type == EventC::Key) {
            handleOwnKey(static_cast<KeyEvtC*>(event)->getKeyCode(), command);
        } else if (type == EventC::Measurement) {
            recompute();
            *command = consumedCommand_.clone();
        } else if (handleRemoteCode(static_cast<RemoteEvtC*>(event)->getStatus())) {
            *command = consumedCommand_.clone();
        }
    }
    if (*command != nullptr) {
        // A command that names no target is claimed for this dialog before it is handled.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void RsoStakeoutDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr) {
        return;
    }
    if (issued->getTarget() == reflectorField() && issued->getType() == CommandC::User) {
        // The reflector height was edited and accepted.
        sto_texts::storeReflectorHeight(record_->reflectorHeight);
        recompute();
        replaceCommand(command, consumedCommand_.clone());
        return;
    }
    // The work of a softkey is done here, yet the command still goes on to the base class, as does
    // the Return request of the end key.
    if (issued->getTarget() == &softkeys_) {
        const std::int16_t key = softkeys_.getPressedKey();
        if (key == distKey_) {
            measureDistance(0);
        } else if (key == allKey_) {
            measureAndSend();
        }
    }
    UserDialogAdgC::handleCommand(command);
}
