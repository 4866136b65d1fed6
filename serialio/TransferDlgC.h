#pragma once
// The base of the transfer dialogs: each transfer program shows one, and the
// dialog does the transfer's work line by line as the peer drives it. It
// keeps the flags every transfer moves through (done, cancelled, failed,
// ended, "c" received), up to four text fields that show how far the
// transfer has come, and ends its program with the application command
// "return"; the program's destruction destroys the dialog, whose destructor
// sends the transfer's last answer.
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"

class TransferDlgC : public UserDialogAdgC {
public:
    // The fields take the ids after the dialog's own, one per text.
    TransferDlgC(std::int16_t dialogId, int fieldCount);
    // The widgets go before the fields they show.
    ~TransferDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    bool isDone() const { return done_ != 0; }
    bool isFailed() const { return failed_ != 0; }

protected:
    virtual void onLine(const char* line, CommandC** command) = 0;
    virtual void onTimer(const TimerEvtC&, CommandC**) {}
    // ESC, unless the dialog ignores it.
    virtual void onEscape() { cancelled_ = 1; }

    // Asks the program to end: the application command "return" in the slot.
    void end(CommandC** command);
    static void consume(CommandC** command);
    void setFieldText(int n, const char* text);
    void setFieldNumber(int n, const char* format, long value);
    // A send dialog stops at a line that is no request, or at any line after ESC; "c" is noted.
    bool isEndOfRequests(const char* line);

    std::uint8_t cancelled_ = 0;
    std::uint8_t done_ = 0;
    std::uint8_t failed_ = 0;
    std::uint8_t ended_ = 0;
    std::uint8_t peerEnded_ = 0; // the line "c"

private:
    std::vector<UIStringC> texts_;
    std::vector<std::unique_ptr<StringAdgC>> fields_;
};

// Lines that end a data stream from the peer: 0x1A, "Z," and 0x15 "," at the
// start, and the line that is exactly "c".
bool isTransferEndLine(const char* line);
bool isPeerEndLine(const char* line);
// A request for the next line in the plain protocol.
bool isRequestLine(const char* line);
