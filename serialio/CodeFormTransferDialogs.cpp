/*
 * Runs the peer-driven dialogs that send or receive a code list and a format file. Each request or
 * data line arrives in onLine, which answers with a line or a reply code and either consumes the
 * command or ends the dialog. Flags such as done_, cancelled_ and peerEnded_ record how the
 * exchange went, and the destructors pick the closing reply from them. The code dialogs work
 * through the shared CodeListTransferC, which has to outlive them. The format dialogs use an open
 * file or a ReceivedFormatC instead.
 */
#include "serialio/CodeFormTransferDialogs.h"

#include <cstring>
#include <string>

#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaFormat.h"
#include "jobdb/FSCodelistRecords.h"
#include "platform/FileSystem.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kSendFormAction = 268;
// Room for 16 characters and the terminator; getCodeListName cuts a longer name to fit.
constexpr std::size_t kNameBytes = 17;
// The number a received code list is current under.
constexpr int kReceivedCodeListNumber = 5000;

// The line is built in the shared transfer buffer, so it must be sent before anything else is
// written there. A list named ROAD with 25 codes gives ROAD, the list number and 25, parted by
// commas.
void sendCodeListInfoLine(CodeListTransferC& transfer)
{
    char name[kNameBytes] = {};
    transfer.getCodeListName(name, sizeof name);
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d", name, CodeListTransferC::kCodeListNumber,
                  transfer.countCodes(CodeListTransferC::kCodeListNumber));
    sendTransferLine();
}

void showCodeList(TransferDlgC&, CodeListTransferC& transfer, char* name, std::size_t size)
{
    transfer.getCodeListName(name, size);
}

void sendEndLine()
{
    char* line = getTransferLine();
    line[0] = kEndOfTransfer;
    line[1] = '\0';
    sendTransferLine();
}
} // namespace

// The table is stored first, and the name is replaced only if that worked. The current number
// changes last, so a failure in either step leaves the former number selected.
bool storeReceivedCodeList()
{
    CodeListTransferC* transfer = getCodeListTransfer();
    if (transfer == nullptr) {
        return false;
    }
    char name[kNameBytes] = {};
    transfer->getCodeListName(name, sizeof name);
    // The old list goes in the same transaction as the new one is stored.
    if (storeCodelistTable() != kCodelistTableOk || !replaceCodelistName(name)) {
        return false;
    }
    setCurrentCodelistNumber(kReceivedCodeListNumber);
    return true;
}

CodeSndDlgC::CodeSndDlgC() : TransferDlgC(kDialogId, 3), transfer_(getCodeListTransfer())
{
    setFieldNumber(2, "%02ld", CodeListTransferC::kCodeListNumber);
    if (transfer_ == nullptr) {
        // With done_ set, the next request goes straight to sendLastLine, which copes with a null
        // transfer_ and sends the end line.
        done_ = 1;
        return;
    }
    char name[kNameBytes] = {};
    showCodeList(*this, *transfer_, name, sizeof name);
    setFieldText(3, name);
    remaining_ = transfer_->countCodes(CodeListTransferC::kCodeListNumber);
    setFieldNumber(1, "%05ld", remaining_);
    if (!transfer_->prepareCodeSend()) {
        done_ = 1;
    }
    // An empty list keeps sendNextCode out of its loop, so not even a header line is sent and the
    // first request gets the closing line.
    codesLeft_ = remaining_ > 0 ? 1 : 0;
    // With the direction flag set, the info line is the whole opening and the first code waits for
    // a request. Otherwise the ready reply is followed at once by the first line of the list.
    if (getTransferDirectionFlag()) {
        sendCodeListInfoLine(*transfer_);
        return;
    }
    sendTransferReply(transfer_reply::kReady);
    if (done_ == 0 && sendNextCode() != 1) {
        done_ = 1;
    }
}

// Cancelling is tested first, so a transfer that was both cancelled and ended by the peer gets one
// reply, the refusal.
CodeSndDlgC::~CodeSndDlgC()
{
    if (cancelled_ != 0) {
        sendTransferReply(transfer_reply::kRefused);
    } else if (peerEnded_ != 0) {
        sendTransferReply(transfer_reply::kReady);
    }
}

// Each pass formats the current record and repeats if no line came out. A header or kind line
// leaves the counter and the iterator alone, so the same code is formatted on the next call. If
// everything prints, 3 codes with a header and a kind line take five calls, and remaining_ drops
// from 3 to 0 during the last three.
int CodeSndDlgC::sendNextCode()
{
    while (codesLeft_ != 0) {
        if (!transfer_->nextCodeRecord()) {
            return -1;
        }
        bool produced = false;
        bool headerOrKind = false;
        bool raw = false;
        transfer_->formatNextCodeLine(getTransferLine(), kTransferLineBytes, produced, headerOrKind, raw);
        if (!headerOrKind) {
            setFieldNumber(1, "%05ld", --remaining_);
            // Despite its name, isCodeSendDone returns true while more codes follow. It also moves
            // the iterator on, so it must be called exactly once for each code.
            if (!transfer_->isCodeSendDone()) {
                codesLeft_ = 0;
            }
        }
        if (produced) {
            sendTransferLine();
            return 1;
        }
    }
    return 0;
}

// A closing line from the format keeps the dialog open. formatCodeListEnd delivers it only once,
// so the following request finds ok false, gets the end line and ends the dialog.
void CodeSndDlgC::sendLastLine(CommandC** command)
{
    bool ok = false;
    if (transfer_ != nullptr) {
        transfer_->formatCodeListEnd(getTransferLine(), kTransferLineBytes, ok);
    }
    if (ok) {
        sendTransferLine();
        consume(command);
        return;
    }
    sendEndLine();
    end(command);
}

void CodeSndDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    if (isEndOfRequests(line)) {
        end(command);
        return;
    }
    if (done_ == 0) {
        if (sendNextCode() == 1) {
            consume(command);
            return;
        }
        // No line went out for this request, so control falls through and the same request is
        // answered with the closing line.
        done_ = 1;
    }
    sendLastLine(command);
}

CodeRcvDlgC::CodeRcvDlgC() : TransferDlgC(kDialogId, 3), transfer_(getCodeListTransfer())
{
    setFieldNumber(1, "%05ld", 0);
    setFieldNumber(2, "%02ld", CodeListTransferC::kCodeListNumber);
    if (transfer_ == nullptr) {
        // There is nothing to receive into; onLine ends the dialog on the first line, and the
        // destructor then returns without a reply.
        failed_ = 1;
        return;
    }
    char name[kNameBytes] = {};
    showCodeList(*this, *transfer_, name, sizeof name);
    setFieldText(3, name);
    if (getTransferDirectionFlag()) {
        sendCodeListInfoLine(*transfer_);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
}

CodeRcvDlgC::~CodeRcvDlgC()
{
    if (ended_ == 0 || transfer_ == nullptr) {
        return;
    }
    // An abandoned reception drops the name record and skips storeReceivedCodeList, so the codes
    // gathered in the table do not become the stored list.
    if (cancelled_ != 0 || peerEnded_ != 0) {
        transfer_->removeTransferRecord();
        sendTransferReply(cancelled_ != 0 ? transfer_reply::kRefused : transfer_reply::kReady);
        return;
    }
    if (!storeReceivedCodeList()) {
        transfer_->removeTransferRecord();
        sendTransferReply(transfer_reply::kFailed);
        return;
    }
    if (getTransferDirectionFlag()) {
        // The count in this line is read again from the database, so it tells the peer how many
        // codes are stored now.
        sendCodeListInfoLine(*transfer_);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
}

void CodeRcvDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    // An end mark that is no peer end line leaves peerEnded_ clear, and that is what lets the
    // destructor store the list.
    if (cancelled_ != 0 || failed_ != 0 || (line != nullptr && line[0] == kEndOfTransfer) || isPeerEndLine(line)) {
        if (isPeerEndLine(line)) {
            peerEnded_ = 1;
        }
        end(command);
        return;
    }
    consume(command);
    // A bad line does not end the dialog. The peer is told whether the line could not be read
    // (refused) or its code could not be kept (failed), and the next line is still taken.
    if (!transfer_->receiveCodeLine(line)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    if (!transfer_->storeReceivedCode()) {
        sendTransferReply(transfer_reply::kFailed);
        return;
    }
    setFieldNumber(1, "%05ld", ++received_);
    sendTransferReply(transfer_reply::kReady);
}

FormSndDlgC::FormSndDlgC(int formatIndex) : TransferDlgC(kDialogId, 3)
{
    setTransferMode(1);
    initFormatState(state_, false);
    char name[FormatInfoT::kNameBytes] = {};
    getFormatName(formatIndex, name, sizeof name);
    setFieldText(3, name);
    wchar_t fileName[FormatInfoT::kFileNameChars] = {};
    std::wstring path;
    if (getFormatFileName(formatIndex, fileName, FormatInfoT::kFileNameChars)) {
        // The DXF format, and any format when no formats folder is given, is looked for in
        // Application Data under the root path. Otherwise folder F and file A.FRT give F\A.FRT.
        const wchar_t* folder = formatIndex == kDxfFormatIndex ? nullptr : teskGetFormatsFilePath();
        path = folder != nullptr ? std::wstring(folder) : std::wstring(teskGetRootPath()) + L"\\Application Data";
        path += L"\\";
        path += fileName;
    }
    const auto host = platform::FileSystem::toHostPath(path);
    file_ = host ? std::fopen(host->c_str(), "r") : nullptr;
    // The refusal goes out here, and the null file_ makes onLine end the dialog on whatever comes
    // next.
    if (file_ == nullptr) {
        sendTransferReply(transfer_reply::kRefused);
        done_ = 1;
        return;
    }
    // Only the name and index go out now; the first line of the file waits for the first request.
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d", name, formatIndex);
    sendTransferLine();
}

FormSndDlgC::~FormSndDlgC()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (cancelled_ != 0) {
        sendTransferReply(transfer_reply::kRefused);
    } else if (peerEnded_ != 0) {
        sendTransferReply(transfer_reply::kReady);
    }
}

void FormSndDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    if (cancelled_ != 0 || file_ == nullptr || !isRequestLine(line)) {
        if (isPeerEndLine(line)) {
            // The reply to a peer end line is left to the destructor, which sends it because of
            // this flag.
            peerEnded_ = 1;
        } else if (cancelled_ == 0) {
            sendTransferReply(transfer_reply::kReady);
        } else {
            sendTransferReply(transfer_reply::kReady);
        }
        end(command);
        return;
    }
    // The 1001 bytes hold 999 characters, the line feed and the terminator, so a line of full
    // length is read in one call.
    char text[kLineChars + 2] = {};
    if (std::fgets(text, sizeof text, file_) == nullptr) {
        sendEndLine();
        end(command);
        return;
    }
    // A line longer than the limit goes out in pieces of 999 characters.
    text[std::strcspn(text, "\r\n")] = '\0';
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s", text);
    sendTransferLine();
    consume(command);
}

FormRcvDlgC::FormRcvDlgC() : TransferDlgC(kDialogId, 4), received_(std::make_unique<ReceivedFormatC>())
{
    FormatStateC* state = getCurrentFormatState();
    formatIndex_ = state != nullptr ? state->getSelectedIndex() : 0;
    // In the short form the dialog opens and closes with plain reply codes; otherwise it does so
    // with the format's info line.
    shortForm_ = getLastTransferAction() == kSendFormAction ? 1 : 0;
    setFieldNumber(1, "%05ld", 0);
    setFieldNumber(2, "%02ld", formatIndex_);
    char name[FormatInfoT::kNameBytes] = {};
    getFormatName(formatIndex_, name, sizeof name);
    setFieldText(4, name);
    if (shortForm_ != 0) {
        sendTransferReply(transfer_reply::kReady);
    } else {
        sendFormatInfo(formatIndex_);
    }
}

FormRcvDlgC::~FormRcvDlgC()
{
    // After a refused line the peer already has its answer, so a second reply here would be one
    // too many.
    if (ended_ == 0 || refused_ != 0) {
        return;
    }
    if (cancelled_ != 0) {
        sendTransferReply(transfer_reply::kRefused);
    } else if (storeFailed_ != 0) {
        sendTransferReply(transfer_reply::kFailed);
    } else if (stored_ != 0 && shortForm_ == 0) {
        // formatIndex_ may have changed in onLine, so this line names the slot the format was
        // really stored in.
        sendFormatInfo(formatIndex_);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
}

void FormRcvDlgC::sendFormatInfo(int index)
{
    char name[FormatInfoT::kNameBytes] = {};
    getFormatName(index, name, sizeof name);
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d,%d", name, index, getFormatKind(index),
                  getFormatDirection(index));
    sendTransferLine();
}

void FormRcvDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    FormatStateC* state = getCurrentFormatState();
    const bool endLine = line != nullptr && line[0] == kEndOfTransfer;
    if (cancelled_ != 0 || endLine || isPeerEndLine(line) || state == nullptr) {
        // Only the end mark stores the format; cancelling or a peer end line drops what was
        // received.
        if (endLine && cancelled_ == 0 && state != nullptr) {
            // The store call works on a copy of the index and may change it, so formatIndex_ stays
            // as it was when storing fails.
            int slot = formatIndex_;
            if (received_->store(*state, slot)) {
                formatIndex_ = slot;
                setCurrentFormatIndex(formatIndex_);
                stored_ = 1;
            } else {
                storeFailed_ = 1;
            }
        }
        if (isPeerEndLine(line)) {
            peerEnded_ = 1;
        }
        end(command);
        return;
    }
    consume(command);
    const char* text = line != nullptr ? line : "";
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    // A blank line is acknowledged but not passed to received_, so it does not count towards
    // kNameLine.
    if (*text == '\0') {
        sendTransferReply(transfer_reply::kReady);
        return;
    }
    // A command of the PC is no format line, also where a header format takes any text unread.
    const int result = isTransferCommandLine(text) ? format_line::kSyntaxError : received_->addLine(text);
    if (result != format_line::kAccepted) {
        // A line that belongs to no format (another command of the PC, say): what came so far is dropped.
        sendTransferReply(result == format_line::kNoRoom ? transfer_reply::kFailed : transfer_reply::kRefused);
        refused_ = 1;
        end(command);
        return;
    }
    const int lineCount = received_->getLineCount();
    setFieldNumber(1, "%05ld", lineCount);
    if (lineCount == kNameLine) {
        setFieldText(3, received_->getName());
    }
    sendTransferReply(transfer_reply::kReady);
}
