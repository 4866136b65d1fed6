/*
 * Runs the two ends of a serial alignment transfer as dialogs driven by received lines. The
 * sending dialog answers each request with one line from AlignmentSenderC, in the order header,
 * elements, "EOP" line and end mark. The receiving dialog checks each line, passes it to
 * AlignmentReceiverC and replies with the outcome. Flags carry the state from one line to the
 * next.
 */
#include "serialio/AlignmentTransferDialogs.h"

#include "serialio/TransferProtocol.h"

AlnSndDlgC::AlnSndDlgC(const char* name) : TransferDlgC(kDialogId, 0), sender_(name, false)
{
    // The timer lets onTimer close the dialog when the alignment is missing.
    timer_.start();
}

AlnSndDlgC::~AlnSndDlgC()
{
    timer_.stop();
}

void AlnSndDlgC::onOpened()
{
    TransferDlgC::onOpened();
    if (sender_.checkAlignment()) {
        sendTransferReply(transfer_reply::kReady);
    } else {
        // Only noted here; the refusal goes out on the first timer tick.
        recordMissing_ = 1;
    }
}

void AlnSndDlgC::onTimer(const TimerEvtC& event, CommandC** command)
{
    if (event.getTimerId() != timer_.getId()) {
        return;
    }
    // One tick is enough: if the alignment was found, the timer has nothing left to do.
    timer_.stop();
    if (recordMissing_ != 0 && ended_ == 0) {
        // After this refusal nothing else goes out: the peer asked for a name the instrument does not hold.
        sendTransferReply(transfer_reply::kRefused);
        end(command);
    }
}

void AlnSndDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0 || recordMissing_ != 0) {
        consume(command);
        return;
    }
    // The "EOP" line went out with the request before, so this one is answered with the end mark
    // and closes the dialog.
    if (done_ != 0) {
        char* out = getTransferLine();
        out[0] = kEndOfTransfer;
        out[1] = '\0';
        sendTransferLine();
        end(command);
        return;
    }
    // A cancel by the user takes effect here, when the peer's next line arrives.
    if (cancelled_ != 0 || !isRequestLine(line)) {
        sendTransferReply(transfer_reply::kReady);
        end(command);
        return;
    }
    if (headerSent_ == 0) {
        if (!sender_.sendHzAlignment()) {
            sendTransferReply(transfer_reply::kRefused);
            end(command);
            return;
        }
        headerSent_ = 1;
        sendTransferLine();
        consume(command);
        return;
    }
    const int answer = sender_.sendNextSegment();
    // Tested before sending, because after a failure the shared line holds no valid element line.
    if (answer == alignment_send::kFailed) {
        sendTransferReply(transfer_reply::kRefused);
        end(command);
        return;
    }
    sendTransferLine();
    if (answer == alignment_send::kFinished) {
        done_ = 1;
    }
    consume(command);
}

void AlnSndDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Appl) {
        if ((*command)->getId() == static_cast<std::uint16_t>(kDialogId)) {
            // Only sets the flag, so the peer still gets a reply before the dialog ends.
            cancelled_ = 1;
        }
        return;
    }
    TransferDlgC::handleCommand(command);
}

AlnRcvDlgC::AlnRcvDlgC() : TransferDlgC(kDialogId, 0)
{
    // Tells the peer that it can start with the header line.
    sendTransferReply(transfer_reply::kReady);
}

void AlnRcvDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    // The end line has no alignment data, so it is handled before the checksum test and the
    // receiver.
    if (isTransferEndLine(line)) {
        sendTransferReply(transfer_reply::kReady);
        end(command);
        return;
    }
    consume(command);
    // The order matters: a line with a bad checksum reaches neither the pool nor the line count.
    if (verifyLineChecksum(line) && receiver_.parseLine(line) && receiver_.storeLine()) {
        sendTransferReply(transfer_reply::kReady);
        return;
    }
    if (receiver_.isSegmentLimitReached()) {
        // The reply goes out before the box, which would otherwise keep the peer waiting for the
        // user.
        sendTransferReply(transfer_reply::kFailed);
        AlnMsgMaxNumOfSegsReachedDlgC box;
        box.doModal();
        end(command);
        return;
    }
    // Other refusals leave the dialog open for further lines.
    sendTransferReply(transfer_reply::kRefused);
}

void AlnRcvDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::Appl) {
        return;
    }
    TransferDlgC::handleCommand(command);
}
