#include "ui/adapters/MsgBoxAdgC.h"

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "shell/Orv12C.h"

namespace {
constexpr int kResultPlaces[4] = {1, 0, 2, 3};
// The shutdown notice's box, drawn even while the shutdown ends every box.
constexpr std::int16_t kShutdownBoxId = 6250;

bool isShutdown(EventC* event)
{
    return event != nullptr && event->getType() == EventC::Harl &&
           static_cast<HarlEvtC*>(event)->getCode() == MsgBoxAdgC::kShutdownMessage;
}

} // namespace

NopCmdC* MsgBoxAdgC::sharedPrototype()
{
    static NopCmdC prototype(0);
    return &prototype;
}

MsgBoxAdgC::MsgBoxAdgC(std::int16_t dialogId, std::int16_t barId, std::uint16_t keyResult1, std::uint16_t keyResult0,
                       int* resultVariable, std::uint16_t keyResult2, std::uint16_t keyResult3)
    : DialogAdgC(dialogId, 0), softkeys_(barId), resultVariable_(resultVariable)
{
    if (resultVariable_ != nullptr) {
        *resultVariable_ = kNoResult;
    }
    keys_[0] = keyResult1;
    keys_[1] = keyResult0;
    keys_[2] = keyResult2;
    keys_[3] = keyResult3;
    addKeys();
}

MsgBoxAdgC::MsgBoxAdgC(std::int16_t dialogId, std::int16_t barId, std::uint16_t key1, std::uint16_t key2,
                       std::uint16_t key3, std::uint16_t key4, std::uint16_t key5, std::uint16_t key6,
                       std::uint16_t key7, std::uint16_t key8)
    : DialogAdgC(dialogId, 0), softkeys_(barId)
{
    const std::uint16_t given[8] = {key1, key2, key3, key4, key5, key6, key7, key8};
    for (int n = 0; n < 8; ++n) {
        keys_[2 + n] = given[n];
    }
    addKeys();
}

MsgBoxAdgC::~MsgBoxAdgC()
{
    autoCloseTimer_.stop();
    // The widgets go before the embedded bar they are bound to.
    close();
}

void MsgBoxAdgC::addKeys()
{
    for (std::uint16_t key : keys_) {
        if (key != kNoKey) {
            softkeys_.addKey(static_cast<std::int16_t>(key), sharedPrototype());
        }
    }
}

bool MsgBoxAdgC::isValid() { return softkeys_.isValid() && getKind() == kDialogKind; }

void MsgBoxAdgC::onOpened()
{
    DialogAdgC::onOpened();
    autoCloseTimer_.restart(autoClosePeriodMs_);
}

void MsgBoxAdgC::onClosing()
{
    autoCloseTimer_.stop();
    DialogAdgC::onClosing();
}

void MsgBoxAdgC::endModal(CommandC** command)
{
    if (resultVariable_ != nullptr) {
        *resultVariable_ = result_;
    }
    delete *command;
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    *command = pop;
    done_ = 1;
}

bool MsgBoxAdgC::endForShutdown(EventC* event, CommandC** command)
{
    if (!isShutdown(event)) {
        return false;
    }
    markShutdownPending();
    result_ = 0;
    endModal(command);
    return true;
}

void MsgBoxAdgC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        *command = nullptr;
        return;
    }
    const std::uint32_t type = event->getType();
    if (type != EventC::Key && type != EventC::Timer && type != EventC::SerialIO && type != EventC::Rs232Cmd &&
        !isShutdown(event)) {
        DialogAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        switch (type) {
        case EventC::Key:
            if (static_cast<KeyEvtC*>(event)->getKeyCode() == ui_keys::kEsc) {
                result_ = 0;
                endModal(command);
            } else {
                teskBeepAlarm();
                *command = new NopCmdC(0);
            }
            break;
        case EventC::Timer:
            if (autoCloseTimer_.isRunning() && static_cast<TimerEvtC*>(event)->getTimerId() == autoCloseTimer_.getId()) {
                result_ = 0;
                endModal(command);
            }
            break;
        case EventC::SerialIO:
            result_ = 0;
            endModal(command);
            // The main loop gets the line once the box has closed.
            EventQueueC::getInstance().post(new SerialIOEvtC(*static_cast<SerialIOEvtC*>(event)));
            break;
        case EventC::Rs232Cmd:
            result_ = 0;
            endModal(command);
            break;
        default:
            endForShutdown(event, command);
            break;
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void MsgBoxAdgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Nop && (*command)->getTarget() == &softkeys_) {
        const std::int16_t pressed = softkeys_.getPressedKey();
        for (int place = 0; place < 4; ++place) {
            if (keys_[place] != kNoKey && pressed == static_cast<std::int16_t>(keys_[place])) {
                result_ = kResultPlaces[place];
                endModal(command);
                return;
            }
        }
        return;
    }
    DialogAdgC::handleCommand(command);
}

std::int32_t MsgBoxAdgC::doModal()
{
    Orv12DcC* context = Orv12DcC::getInstance();
    Orv12C* root = Orv12C::getRoot();
    if (context == nullptr || root == nullptr) {
        return result_;
    }
    // While a shutdown is pending no box opens but its notice: every box ends at
    // once then, and a dialog that opens a box whenever it comes on top again
    // (the one below a box that ended) would open it again without end.
    if (isShutdownPending() && getId() != kShutdownBoxId) {
        result_ = 0;
        if (resultVariable_ != nullptr) {
            *resultVariable_ = result_;
        }
        return result_;
    }
    modal_ = 1;
    ApplicationC* application = root->topApplication();
    bool pushed = false;
    if (application != nullptr) {
        pushed = application->pushDialog(this);
    } else {
        if (open() != 1) {
            modal_ = 0;
            return result_;
        }
        onOpened();
    }
    done_ = 0;
    while (done_ == 0) {
        // A pending shutdown ends every box at once, a box over a box included, so
        // that the message reaches the main loop; only the shutdown notice is drawn
        // first, so that the surveyor sees it.
        const bool notice = getId() == kShutdownBoxId;
        if (!isShutdownPending() || notice) {
            CommandC* drawn = nullptr;
            draw(context, &drawn);
            delete drawn;
            context->flush();
        }
        if (isShutdownPending()) {
            result_ = 0;
            CommandC* pop = nullptr;
            endModal(&pop);
            delete pop;
            break;
        }
        EventC* event = nullptr;
        while (event == nullptr) {
            event = getNextEvent();
        }
        CommandC* command = nullptr;
        handleEvent(event, &command);
        delete event;
        if (command != nullptr) {
            if (command->getType() == CommandC::Ed) {
                command->execute();
            }
            delete command;
        }
    }
    if (pushed) {
        application->popDialog();
    } else {
        // The timer runs only while the box is shown; one never popped is not closed before its destructor.
        autoCloseTimer_.stop();
    }
    modal_ = 0;
    return result_;
}

namespace {
UserMsgBoxSideIC* systemSide = nullptr;
} // namespace

void UserMsgBoxC::setSystemSide(UserMsgBoxSideIC* side) { systemSide = side; }

void UserMsgBoxC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || (event->getType() != EventC::Key && event->getType() != EventC::Harl)) {
        MsgBoxAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        if (event->getType() == EventC::Key) {
            const std::uint32_t key = static_cast<KeyEvtC*>(event)->getKeyCode();
            if ((key == ui_keys::kUser1 || key == ui_keys::kUser2) && systemSide != nullptr) {
                systemSide->handleUserKey(*this, key, command);
            }
            if (*command == nullptr) {
                if (key == ui_keys::kEsc) {
                    setResult(0);
                    endModal(command);
                } else {
                    teskBeepAlarm();
                    *command = new NopCmdC(0);
                }
            }
        } else if (isShutdown(event)) {
            // The surveyor sees the notice over the box; then the box ends like every other.
            markShutdownPending();
            if (getId() != kShutdownBoxId && systemSide != nullptr) {
                systemSide->showShutdownNotice(*this);
            }
            endForShutdown(event, command);
        } else if (systemSide != nullptr) {
            systemSide->handleSystemMessage(*this, static_cast<HarlEvtC*>(event)->getCode());
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}
