#include "serialio/TransferListPrograms.h"

#include <cstdio>
#include <cstring>

#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

namespace {
// More than this share of the job storage in use leaves no room for another alignment.
constexpr float kFullRatio = 0.99F;
constexpr int kNameChars = 16;
} // namespace

void TransferListC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || event->getType() != EventC::SerialIO) {
        SerialIOApplicationC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        onLine(static_cast<SerialIOEvtC*>(event)->getLine(), command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void TransferListC::handleCommand(CommandC** command)
{
    if (*command != nullptr) {
        UserApplicationC::handleCommand(command);
    }
}

bool TransferListC::start()
{
    if (!ApplicationC::start()) {
        sendTransferReply(transfer_reply::kNotStarted);
        return false;
    }
    sendFirstLine();
    return true;
}

void TransferListC::sendEndLine()
{
    char* line = getTransferLine();
    line[0] = kEndOfTransfer;
    line[1] = '\0';
    sendTransferLine();
}

void TransferListC::requestEnd(CommandC** command)
{
    if (command == nullptr) {
        return;
    }
    delete *command;
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    *command = leave;
}

void TransferListC::sendNextOrEnd(CommandC** command)
{
    if (!sendNextItem()) {
        sendEndLine();
        requestEnd(command);
    }
}

void TransferListC::onLine(const char* line, CommandC** command)
{
    if (line != nullptr && line[0] == '?') {
        sendNextOrEnd(command);
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
        return;
    }
    // A command of the PC is carried out by its own rule: the shell's executor,
    // which gets the line when no command comes back, first returns to the
    // bottom application, which ends the listing.
    if (isTransferCommandLine(line)) {
        return;
    }
    // The peer's end line closes the listing; a line that no rule takes is
    // refused and ends it, never answered as if it had been done.
    const bool endLine = line != nullptr && line[0] == kEndOfTransfer && line[1] == '\0';
    sendTransferReply(endLine ? transfer_reply::kReady : transfer_reply::kRefused);
    requestEnd(command);
}

JobConfListC::JobConfListC()
{
    setTransferMode(1);
}

bool JobConfListC::sendNextItem()
{
    if (jobNumber_ > getTransferJobCount()) {
        return false;
    }
    sendTransferJobInfo(jobNumber_);
    ++jobNumber_;
    return true;
}

FormConfListC::FormConfListC()
{
    setTransferMode(1);
    if (getCurrentFormatState() == nullptr) {
        ownState_ = std::make_unique<FormatStateC>();
        initFormatState(*ownState_, false);
        setCurrentFormatState(ownState_.get());
    }
}

FormConfListC::~FormConfListC()
{
    if (ownState_ != nullptr && getCurrentFormatState() == ownState_.get()) {
        setCurrentFormatState(nullptr);
    }
}

bool FormConfListC::sendNextItem()
{
    if (formatIndex_ >= getNumOfFormats()) {
        return false;
    }
    char name[FormatInfoT::kNameBytes] = {};
    getFormatName(formatIndex_, name, sizeof name);
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d,%d", name, formatIndex_,
                  getFormatKind(formatIndex_), getFormatDirection(formatIndex_));
    sendTransferLine();
    ++formatIndex_;
    return true;
}

CodeConfListC::CodeConfListC() : transfer_(std::make_unique<CodeListTransferC>())
{
    setCodeListTransfer(transfer_.get());
}

CodeConfListC::~CodeConfListC()
{
    if (getCodeListTransfer() == transfer_.get()) {
        setCodeListTransfer(nullptr);
    }
}

bool CodeConfListC::sendNextItem()
{
    if (codeListNumber_ != CodeListTransferC::kCodeListNumber) {
        return false;
    }
    char name[FormatInfoT::kNameBytes] = {};
    transfer_->getCodeListName(name, sizeof name);
    const int count = transfer_->countCodes(codeListNumber_);
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d", name, codeListNumber_, count);
    sendTransferLine();
    ++codeListNumber_;
    return true;
}

LangConfListC::LangConfListC()
{
    setTransferMode(1);
    LanguageManagerC::getInstance()->getLanguageList(languages_, true);
}

void LangConfListC::sendFirstLine()
{
    if (languages_.empty()) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    sendNextItem();
}

bool LangConfListC::sendNextItem()
{
    if (lineNumber_ >= languages_.size()) {
        return false;
    }
    const LanguageDescC& language = languages_[lineNumber_];
    ++lineNumber_;
    std::snprintf(getTransferLine(), kTransferLineBytes, "%.*s,%d", static_cast<int>(LanguageDescC::kNameBytes),
                  language.name, lineNumber_);
    sendTransferLine();
    return true;
}

AlnListC::AlnListC()
{
    setTransferMode(1);
    alignments_.setFlagFilter(1);
    alignments_.setWrapAround(false);
    alignments_.first(false);
    freeSlots_ = FSStorageManagerC::getInstance()->getFillRatio() < kFullRatio ? 1 : 0;
}

bool AlnListC::sendAlignment()
{
    FSR3dAlignmentC header;
    if (!header.load(alignments_.getKey())) {
        return false;
    }
    std::snprintf(getTransferLine(), kTransferLineBytes, "%.*s,%d,%d", kNameChars, header.getJobName(), lineNumber_,
                  static_cast<int>(header.getAttribute()));
    sendTransferLine();
    ++lineNumber_;
    return true;
}

void AlnListC::sendFreeSlot()
{
    std::snprintf(getTransferLine(), kTransferLineBytes, ",%d,0", lineNumber_);
    sendTransferLine();
    ++lineNumber_;
}

void AlnListC::sendFirstLine()
{
    started_ = true;
    if (alignments_.getNumOfEntries() == 0 || !sendAlignment()) {
        // Without an alignment the listing opens with the first free slot.
        sendFreeSlot();
    }
}

bool AlnListC::sendNextItem()
{
    if (alignments_.getNumOfEntries() > 0 && !alignments_.isLast() && alignments_.getPosition() != 0) {
        alignments_.next();
        if (sendAlignment()) {
            return true;
        }
    }
    if (lineNumber_ <= freeSlots_ + alignments_.getNumOfEntries()) {
        sendFreeSlot();
        return true;
    }
    return false;
}
