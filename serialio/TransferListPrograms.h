#pragma once
// The listings of the transfer language: jobs, formats, the code list,
// languages and road alignments, one line per item. After each line the peer
// asks for the next with a line beginning with "?"; a line holding only 0x1A
// ends the listing with "?", a command of the language ends it and is carried
// out, and any other line is refused and ends it.
#include <cstdint>
#include <memory>
#include <vector>

#include "formats/frt/FormatTable.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/HandleRS232C.h"
#include "serialio/SerialIOApplicationC.h"
#include "serialio/TransferJobs.h"
#include "shell/resources/LanguageManagerC.h"

class TransferListC : public SerialIOApplicationC {
public:
    // Serial lines go to the listing after the dialog chain; they do not
    // restart the transfer timer.
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // The first line.
    bool start() override;
    bool stop() override { return UserApplicationC::stop(); }

protected:
    // The next item's line, sent; false when no item is left.
    virtual bool sendNextItem() = 0;
    // The line of the listing's first call; by default the first item.
    virtual void sendFirstLine() { sendNextOrEnd(nullptr); }
    // The next item, or the end line and the program's end.
    void sendNextOrEnd(CommandC** command);
    static void sendEndLine();
    static void requestEnd(CommandC** command);

private:
    void onLine(const char* line, CommandC** command);
};

class JobConfListC : public TransferListC, public HandleRS232C {
public:
    JobConfListC();

protected:
    bool sendNextItem() override;

private:
    TransferJobListGuardC guard_;
    std::uint16_t jobNumber_ = 1;
};

class FormConfListC : public TransferListC, public HandleRS232C {
public:
    FormConfListC();
    ~FormConfListC() override;

protected:
    bool sendNextItem() override;

private:
    std::uint16_t formatIndex_ = 0;
    std::unique_ptr<FormatStateC> ownState_;
};

class CodeConfListC : public TransferListC {
public:
    CodeConfListC();
    ~CodeConfListC() override;

protected:
    bool sendNextItem() override;

private:
    std::unique_ptr<CodeListTransferC> transfer_;
    std::uint16_t codeListNumber_ = 1;
};

class LangConfListC : public TransferListC, public HandleRS232C {
public:
    LangConfListC();

protected:
    bool sendNextItem() override;
    void sendFirstLine() override;

private:
    std::uint16_t lineNumber_ = 0;
    std::vector<LanguageDescC> languages_;
};

class AlnListC : public TransferListC, public HandleRS232C {
public:
    AlnListC();

protected:
    bool sendNextItem() override;
    void sendFirstLine() override;

private:
    bool sendAlignment();
    void sendFreeSlot();

    FSR3dAlignmentIteratorC alignments_;
    std::int16_t freeSlots_ = 0;
    std::int16_t lineNumber_ = 1;
    bool started_ = false;
};
