#include "shell/Orv12C.h"

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"

namespace {
constexpr std::uint32_t kShutdownMessage = 6;
Orv12C* runningRoot = nullptr;
} // namespace

Orv12C* Orv12C::getRoot() { return runningRoot; }

void Orv12C::setRoot(Orv12C* root) { runningRoot = root; }

Orv12C::~Orv12C() { deleteAllApplications(); }

void Orv12C::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        *command = nullptr;
        return;
    }
    switch (event->getType()) {
    case EventC::Key:
        EventHandlerC::handleEvent(event, command);
        if (static_cast<KeyEvtC*>(event)->getKeyCode() == 0 && *command == nullptr) {
            *command = new NopCmdC(0);
        }
        break;
    case EventC::Harl:
        EventHandlerC::handleEvent(event, command);
        onSystemEvent(event, command);
        break;
    default:
        EventHandlerC::handleEvent(event, command);
        return;
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        Orv12C::handleCommand(command);
    }
}

void Orv12C::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Appl) {
        static_cast<ApplCmdC*>(*command)->setManager(this);
        return;
    }
    EventHandlerC::handleCommand(command);
}

void Orv12C::drawTopDialog()
{
    ApplicationC* application = topApplication();
    DialogIC* dialog = application != nullptr ? application->topEntry() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    Orv12DcC* context = Orv12DcC::getInstance();
    CommandC* command = nullptr;
    dialog->handler().draw(context, &command);
    // A command produced while drawing is never executed.
    delete command;
    context->flush();
}

void Orv12C::redrawNow() { drawTopDialog(); }

namespace {
// True when the event left everything on the screen as it was drawn: a
// measurement event that the dialog marked so, answered by no command or a no-op.
bool leavesScreenAsIs(const EventC* event, const CommandC* command)
{
    if (event->getType() != EventC::Measurement || !static_cast<const MeasurementEvtC*>(event)->isShownUnchanged()) {
        return false;
    }
    return command == nullptr || command->getType() == CommandC::Nop;
}
} // namespace

int Orv12C::run()
{
    quit_ = 0;
    drawUnlessShutdown();
    while (quit_ == 0) {
        EventC* event = nullptr;
        while (event == nullptr) {
            event = getNextEvent();
        }
        runEvent(event);
    }
    deleteAllApplications();
    return 0;
}

void Orv12C::runEvent(EventC* event)
{
    CommandC* command = nullptr;
    handleEvent(event, &command);
    const bool shownChanged = !leavesScreenAsIs(event, command);
    delete event;
    if (command != nullptr) {
        command->execute();
        delete command;
    }
    if (quit_ == 0 && shownChanged) {
        drawUnlessShutdown();
    }
}

void Orv12C::drawUnlessShutdown()
{
    // While a shutdown waits for this loop, the notice that a box showed stays on the screen.
    if (redraw_ != 0 && !isShutdownPending()) {
        drawTopDialog();
    }
}

int Orv12C::callApplication(ApplicationC* application)
{
    if (application == nullptr || applications_.isFull()) {
        return kRefused;
    }
    ApplicationC* previous = topApplication();
    if (previous != nullptr) {
        previous->stop();
    }
    applications_.push(application);
    setNextHandler(application);
    if (application->start()) {
        return kDone;
    }
    delete applications_.pop();
    setNextHandler(previous);
    if (previous != nullptr) {
        previous->start();
    }
    return kNotStarted;
}

int Orv12C::replaceApplication(ApplicationC* application)
{
    if (application == nullptr) {
        return kRefused;
    }
    ApplicationC* old = topApplication();
    if (old != nullptr) {
        old->stop();
        applications_.pop();
    }
    applications_.push(application);
    setNextHandler(application);
    if (application->start()) {
        delete old;
        return kDone;
    }
    delete applications_.pop();
    setNextHandler(nullptr);
    if (old != nullptr) {
        applications_.push(old);
        setNextHandler(old);
    }
    return kNotStarted;
}

int Orv12C::returnApplication()
{
    if (applications_.count() < 2) {
        return kRefused;
    }
    ApplicationC* top = topApplication();
    top->stop();
    applications_.pop();
    delete top;
    ApplicationC* below = topApplication();
    setNextHandler(below);
    below->start();
    return kDone;
}

void Orv12C::returnToBottom()
{
    while (applications_.count() >= 2) {
        returnApplication();
    }
    redraw_ = 1;
}

void Orv12C::deleteAllApplications()
{
    if (ApplicationC* top = topApplication()) {
        top->stop();
    }
    while (ApplicationC* application = applications_.pop()) {
        delete application;
    }
    setNextHandler(nullptr);
}

void Orv12C::onSystemEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || event->getType() != EventC::Harl ||
        static_cast<HarlEvtC*>(event)->getCode() != kShutdownMessage) {
        return;
    }
    deleteAllApplications();
    quit_ = 1;
    clearShutdownPending();
    // A command from the chain may name an application or dialog deleted just now.
    delete *command;
    *command = new NopCmdC(0);
}
