/*
 * Drives a transfer program by timer events and serial lines and ends it when the peer stays
 * silent. Both kinds of event go to the next handler first; a serial line then restarts the one
 * shared transfer timer, while a timer event is tested against it. A changed time-out takes effect
 * at the next restart.
 */
#include "serialio/SerialIOApplicationC.h"

#include "serialio/TransferProtocol.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TimerC.h"

namespace {
std::int16_t transferTimeoutSeconds = 0;
constexpr std::uint32_t kMsPerSecond = 1000;
} // namespace

std::int16_t getTransferTimeoutSeconds() { return transferTimeoutSeconds; }
void setTransferTimeoutSeconds(std::int16_t seconds) { transferTimeoutSeconds = seconds; }

TimerC& getTransferTimer()
{
    static TimerC timer;
    return timer;
}

void restartTransferTimer()
{
    TimerC& timer = getTransferTimer();
    timer.stop();
    // Zero or negative seconds give a period of 0 and leave the timer stopped; 30 seconds give
    // 30000 ms.
    const std::uint32_t periodMs =
        transferTimeoutSeconds > 0 ? static_cast<std::uint32_t>(transferTimeoutSeconds) * kMsPerSecond : 0;
    if (periodMs != 0) {
        timer.restart(periodMs);
    }
}

void checkTransferTimeout(ApplicationC*, const TimerEvtC& event, CommandC** command)
{
    TimerC& timer = getTransferTimer();
    // A command already made by the dialog takes precedence, so the time-out does not overwrite
    // it.
    if (*command != nullptr || !timer.isRunning() || event.getTimerId() != timer.getId()) {
        return;
    }
    auto* end = new ApplCmdC(0);
    end->setRequest(nullptr, ApplCmdC::Return);
    *command = end;
    sendTransferReply(transfer_reply::kRefused);
}

void SerialIOApplicationC::handleEvent(EventC* event, CommandC** command)
{
    const std::uint32_t type = event != nullptr ? event->getType() : 0;
    if (type == EventC::Timer || type == EventC::SerialIO) {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (type == EventC::Timer) {
            checkTransferTimeout(this, *static_cast<TimerEvtC*>(event), command);
        } else {
            restartTransferTimer();
        }
        if (*command != nullptr) {
            // A command without a target, such as one from the dialog, is directed to this program
            // before it is handled.
            if ((*command)->getTarget() == nullptr) {
                (*command)->setTarget(this);
            }
            handleCommand(command);
        }
        return;
    }
    if (getNextHandler() == nullptr) {
        *command = nullptr;
        return;
    }
    getNextHandler()->handleEvent(event, command);
    handleCommand(command);
}
