#pragma once
// The root handler: the head of the chain, the owner of the application stack
// and of the main loop.
#include <cstdint>

#include "shell/BoundedStackC.h"
#include "shell/EventHandlerC.h"

class ApplicationC;
class HarlEvtC;

class Orv12C : public EventHandlerC {
public:
    static constexpr int kMaxApplications = 6;
    // Results of the application operations.
    static constexpr int kDone = 0;
    static constexpr int kRefused = -1;
    static constexpr int kNotStarted = -2;

    // The running root, for code below it that must reach the application
    // stack or the redraw: the top-level application hands itself in when it
    // is built (root/); null before.
    static Orv12C* getRoot();
    static void setRoot(Orv12C* root);

    Orv12C() = default;
    ~Orv12C() override;

    void handleEvent(EventC* event, CommandC** command) override;
    // Claims application commands as their manager.
    void handleCommand(CommandC** command) override;
    // The main loop; returns 0 after the quit flag was set.
    virtual int run();
    virtual void returnToBottom();
    // The same for a transfer from the PC, which the root may first tell the surveyor of.
    virtual void returnToBottomForTransfer() { returnToBottom(); }
    virtual bool hasApplication() const { return !applications_.isEmpty(); }

    int callApplication(ApplicationC* application);
    int replaceApplication(ApplicationC* application);
    int returnApplication();
    ApplicationC* topApplication() const { return applications_.top(); }
    int applicationCount() const { return applications_.count(); }
    ApplicationC* applicationAt(int place) const { return applications_.at(place); }

    void setRedraw(bool redraw) { redraw_ = redraw ? 1 : 0; }
    bool getRedraw() const { return redraw_ != 0; }
    bool isQuit() const { return quit_ != 0; }
    void redrawNow();
    // Acts on the shutdown message (code 6) only.
    void onSystemEvent(EventC* event, CommandC** command);

protected:
    // Stops the top application, then pops and deletes every application.
    void deleteAllApplications();

private:
    // One event handled, its command executed and, unless the event left the
    // screen as it was, the frame drawn: a key's whole cost in one call.
    void runEvent(EventC* event);
    void drawUnlessShutdown();
    void drawTopDialog();

    BoundedStackC<ApplicationC, kMaxApplications> applications_;
    std::uint8_t quit_ = 0;
    std::uint8_t redraw_ = 1;
};
