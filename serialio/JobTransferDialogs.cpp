/*
 * Exchanges jobs with the peer line by line from inside dialogs: two send measurements or fixed
 * points, one receives fixed points. In sending, a request or a timer tick leads to
 * produceNextLine, which draws on the LandXML worker if there is one and otherwise on the record
 * writer behind stepWorker. Once done_ is set, finishCommand turns the event's command into the
 * one that ends the dialog. In receiving, a line is checked and taken before it is acknowledged,
 * inside a transaction that is renewed as points accumulate. Some closing replies are left to the
 * destructors.
 */
#include "serialio/JobTransferDialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "formats/frt/FormatTable.h"
#include "formats/vsf/ExportSteps.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Strings.h"
#include "serialio/HandleRS232C.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Room for any system text.
constexpr std::size_t kSystemTextBytes = 256;

std::wstring wideName(const char* name) { return platform::ansiToWide(name != nullptr ? name : ""); }

bool jobEntry(int number, TransferJobEntryT& entry)
{
    return getTransferJob(number, entry);
}
} // namespace

JobSendDlgC::JobSendDlgC(std::int16_t dialogId, int jobNumber, bool allJobs, std::uint32_t periodMs, bool withHeader,
                         bool closeDialog)
    : TransferDlgC(dialogId, 3), jobNumber_(jobNumber), allJobs_(allJobs ? 1 : 0), withHeader_(withHeader ? 1 : 0),
      closeDialog_(closeDialog ? 1 : 0), periodMs_(periodMs), timer_(periodMs)
{
}

JobSendDlgC::~JobSendDlgC()
{
    timer_.stop();
    if (cancelled_ != 0) {
        sendTransferReply(transfer_reply::kRefused);
    }
}

void JobSendDlgC::onOpened()
{
    TransferDlgC::onOpened();
    if (periodMs_ > 0) {
        timer_.start();
        // Without a running timer no tick would ever produce a line. The peer is refused at once,
        // and done_ makes its next accepted request end the dialog.
        if (!timer_.isRunning()) {
            sendTransferReply(transfer_reply::kRefused);
            done_ = 1;
        }
    }
}

// False leaves the caller to set up its record writer. Once xml_ is set, produceNextLine reaches
// neither stepWorker nor the job walk, so a LandXML transfer carries this one job even when
// allJobs_ is set.
bool JobSendDlgC::startXmlWorker(const TransferJobEntryT& entry, bool pointsOnly)
{
    if (getCurrentFormatIndex() != kXmlFormatIndex) {
        return false;
    }
    xml_ = std::make_unique<XMLExportSerialC>(wideName(entry.name).c_str(), pointsOnly);
    if (getTransferDirectionFlag()) {
        sendTransferJobInfo(jobNumber_);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
    return true;
}

void JobSendDlgC::showJob(int number, const TransferJobEntryT* entry)
{
    setFieldNumber(2, "%02ld", number);
    setFieldNumber(1, "%05ld", entry != nullptr ? countOf(number) : 0);
    setFieldText(3, entry != nullptr ? entry->name : "");
}

// The step that shows a job has data has already sent its first line, so on true the caller must
// not produce another for the same request. Jobs that cannot start or give no line are passed
// over.
bool JobSendDlgC::walkToNextJob()
{
    for (;;) {
        // Raised before the lookup, so the job just sent is not found again; with jobNumber_ set
        // to 0 the walk starts at 1.
        ++jobNumber_;
        TransferJobEntryT entry;
        if (!findFirstTransferJob(entry, jobNumber_)) {
            dropWorker();
            return false;
        }
        showJob(jobNumber_, &entry);
        if (startWorker(entry) && stepWorker() == export_result::kLineWritten) {
            return true;
        }
    }
}

// After a piece of 3 lines repeat_ is 2: the next two requests only count it down, and the third
// produces new data.
void JobSendDlgC::answerRequest(CommandC** command)
{
    if (done_ == 0) {
        if (repeat_ == 0) {
            produceNextLine();
        } else {
            --repeat_;
        }
    }
    consume(command);
    if (done_ != 0) {
        finishCommand(command);
    }
}

void JobSendDlgC::sendEndLine()
{
    char* line = getTransferLine();
    line[0] = kEndOfTransfer;
    line[1] = '\0';
    sendTransferLine();
}

void JobSendDlgC::produceNextLine()
{
    if (xml_ != nullptr) {
        if (xmlComplete_ != 0) {
            sendEndLine();
            done_ = 1;
            return;
        }
        std::string buffer;
        // A chunk may come back empty before the document is done. The loop goes on until there is
        // text, the end or a failure, or the request would stay unanswered.
        for (;;) {
            std::uint16_t lines = 0;
            const int result = xml_->writeNextChunk(buffer, lines);
            if (result == xml_export_result::kFailed) {
                sendTransferReply(transfer_reply::kRefused);
                done_ = 1;
                return;
            }
            // The last chunk can still carry text. The end line then waits for the next call,
            // which xmlComplete_ directs to it; with no text it goes out right away.
            if (result == xml_export_result::kDocumentDone) {
                xmlComplete_ = 1;
            }
            if (!buffer.empty()) {
                // One request came for the first line of the piece; each further line is acknowledged on its own.
                repeat_ = static_cast<std::uint16_t>(repeat_ + (lines > 1 ? lines - 1 : 0));
                return;
            }
            if (result == xml_export_result::kDocumentDone) {
                sendEndLine();
                done_ = 1;
                return;
            }
        }
    }
    std::int32_t result = stepWorker();
    if (result == export_result::kRecordsExhausted) {
        // A closing line of the format may still follow.
        result = stepWorker();
        if (result == export_result::kLineWritten) {
            return;
        }
        // Anything but a line at this second step counts as the end of the job, even a value that
        // would otherwise lead to the refusal below.
        result = export_result::kFinished;
    }
    if (result == export_result::kLineWritten) {
        return;
    }
    if (result == export_result::kFinished) {
        if (allJobs_ != 0 && walkToNextJob()) {
            return;
        }
        done_ = 1;
        sendEndLine();
        return;
    }
    sendTransferReply(transfer_reply::kRefused);
    done_ = 1;
    VsfPrintfOutputHelperC::CleanUp();
}

// With closeDialog_ the command passed in is deleted and a pop request takes its place. ended_ is
// set here so that later lines are only consumed and later ticks ignored.
void JobSendDlgC::finishCommand(CommandC** command)
{
    if (closeDialog_ != 0) {
        ended_ = 1;
        delete *command;
        auto* pop = new DlgCmdC(0);
        pop->setRequest(nullptr, DlgCmdC::Pop);
        *command = pop;
        return;
    }
    end(command);
}

// The tick that sends the end line only sets done_; the dialog closes at the following tick,
// whereas answerRequest does both in one event.
void JobSendDlgC::onTimer(const TimerEvtC& event, CommandC** command)
{
    if (periodMs_ == 0 || event.getTimerId() != timer_.getId() || ended_ != 0) {
        return;
    }
    if (done_ != 0 || cancelled_ != 0) {
        HandleRS232C::enableRedraw();
        finishCommand(command);
        return;
    }
    HandleRS232C::disableRedraw();
    produceNextLine();
    timer_.restart(periodMs_);
    consume(command);
}

JobSndMeaDlgC::JobSndMeaDlgC(int jobNumber, bool allJobs, std::uint32_t periodMs, bool withHeader, bool closeDialog)
    : JobSendDlgC(kDialogId, jobNumber, allJobs, periodMs, withHeader, closeDialog)
{
    TransferJobEntryT entry;
    const bool known = jobEntry(jobNumber_, entry);
    showJob(jobNumber_, known ? &entry : nullptr);
    if (startXmlWorker(entry, false)) {
        return;
    }
    bool found = false;
    if (!getTransferDirectionFlag()) {
        sendTransferReply(transfer_reply::kReady);
        if (allJobs_ != 0) {
            jobNumber_ = 0;
            found = walkToNextJob();
        }
    } else if (known && startWorker(entry)) {
        sendTransferJobInfo(jobNumber_);
        return;
    }
    if (!found) {
        // Nothing to send: the peer is told so, and its next request ends the transfer.
        sendTransferReply(transfer_reply::kRefused);
        done_ = 1;
        jobNumber_ = 0;
        showJob(0, nullptr);
    }
}

JobSndMeaDlgC::~JobSndMeaDlgC()
{
    if (failed_ != 0) {
        sendTransferReply(transfer_reply::kReady);
    }
}

bool JobSndMeaDlgC::startWorker(const TransferJobEntryT& entry)
{
    worker_ = std::make_unique<JobMeasC>(entry.name, 0, withHeader_, 0);
    return worker_->startJob();
}

std::int32_t JobSndMeaDlgC::stepWorker()
{
    // A missing worker reads as finished, not as a failure, so the peer gets the end line instead
    // of a refusal.
    return worker_ != nullptr ? worker_->exportNextStep() : export_result::kFinished;
}

void JobSndMeaDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    if (cancelled_ != 0 || failed_ != 0) {
        finishCommand(command);
        return;
    }
    if (checkReplyLine(line)) {
        answerRequest(command);
        return;
    }
    if (hasRetriesLeft()) {
        // The shared line buffer goes out again and the worker is not stepped, so a reply that
        // fails the check skips no record.
        sendTransferLine();
        consume(command);
        return;
    }
    failed_ = 1;
    finishCommand(command);
}

JobSndCrdDlgC::JobSndCrdDlgC(int jobNumber, bool allJobs, std::uint32_t periodMs, bool withHeader, bool closeDialog)
    : JobSendDlgC(kDialogId, jobNumber, allJobs, periodMs, withHeader, closeDialog)
{
    TransferJobEntryT entry;
    const bool known = jobEntry(jobNumber_, entry);
    showJob(jobNumber_, known ? &entry : nullptr);
    if (startXmlWorker(entry, true)) {
        return;
    }
    if (!getTransferDirectionFlag()) {
        sendTransferReply(transfer_reply::kReady);
        if (allJobs_ != 0) {
            jobNumber_ = 0;
            if (!walkToNextJob()) {
                sendTransferReply(transfer_reply::kRefused);
                done_ = 1;
                jobNumber_ = 0;
                showJob(0, nullptr);
            }
        }
        return;
    }
    if (known && startWorker(entry)) {
        sendTransferJobInfo(jobNumber_);
        return;
    }
    sendTransferReply(transfer_reply::kRefused);
    done_ = 1;
}

JobSndCrdDlgC::~JobSndCrdDlgC()
{
    if (peerEnded_ != 0) {
        sendTransferReply(transfer_reply::kReady);
    }
}

bool JobSndCrdDlgC::startWorker(const TransferJobEntryT& entry)
{
    worker_ = std::make_unique<FixC>(entry.name, 0, withHeader_);
    worker_->checkOutputFormat();
    return worker_->startSend();
}

std::int32_t JobSndCrdDlgC::stepWorker()
{
    return worker_ != nullptr ? worker_->sendNextStep() : export_result::kFinished;
}

// Unlike the measurement dialog, this one does not repeat a line: whatever is not the end of
// requests asks for the next one.
void JobSndCrdDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    if (isEndOfRequests(line)) {
        finishCommand(command);
        return;
    }
    answerRequest(command);
}

JobRcvCrdDlgC::JobRcvCrdDlgC(int jobNumber) : TransferDlgC(kDialogId, 3), jobNumber_(jobNumber)
{
    TransferJobEntryT entry;
    getTransferJob(jobNumber_, entry);
    std::snprintf(jobName_, sizeof jobName_, "%s", entry.name);
    // Made for every format, but takeLine uses it only when neither dxf_ nor xml_ exists, which is
    // always so with the direction flag off.
    fixedPoints_ = std::make_unique<FixC>(jobName_, 0, 1);
    fixedPoints_->checkInputFormat();
    initialCount_ = getTransferJobFixedCount(jobNumber_, true);
    showCount();
    setFieldNumber(2, "%02ld", jobNumber_);
    setFieldText(3, jobName_);
    if (!getTransferDirectionFlag()) {
        sendTransferReply(transfer_reply::kReady);
    } else {
        formatIndex_ = getCurrentFormatIndex();
        if (formatIndex_ == kDxfFormatIndex) {
            DxfImportC options;
            options.jobName = jobName_;
            double display = 0.0;
            double value = 0.0;
            // An option is on only when its value can be read and is not zero; a failed read
            // leaves it off.
            options.importLines = teskGetSysValue(systemValue::dxfImportFlags, kRelationCurrent, display, value) == 0 &&
                                  value != 0.0;
            options.importInserts =
                teskGetSysValue(systemValue::dxfImportFlagsLast, kRelationCurrent, display, value) == 0 && value != 0.0;
            char text[kSystemTextBytes] = {};
            if (teskGetSysAscii(systemText::dxfLayerName, text) == 0 && text[0] != '\0') {
                options.layers.push_back({text, true});
            }
            if (teskGetSysValue(systemValue::dxfHeight, kRelationCurrent, display, value) == 0) {
                options.missingHeight = display;
            }
            char prefix[kSystemTextBytes] = {};
            if (teskGetSysAscii(systemText::dxfPointIdPrefix, prefix) == 0) {
                options.prefix = prefix;
            }
            dxf_ = std::make_unique<DxfImportC>(options, options.layers.empty());
        } else if (formatIndex_ == kXmlFormatIndex) {
            xml_ = std::make_unique<XMLImportSerial>();
        }
    }
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    // No refusal is sent here. failed_ makes the next line end the dialog, and the destructor then
    // refuses because answered_ is still 0. The job information below is left out.
    if (storage->isMemoryFull() || !storage->transaction(StorageTransactionT::kBegin)) {
        failed_ = 1;
        return;
    }
    transactionOpen_ = 1;
    if (getTransferDirectionFlag()) {
        sendTransferJobInfo(jobNumber_);
    }
}

// An open transaction is undone first, while the workers still exist. At most one closing reply
// follows, and none if the dialog was not ended or fail() has already answered.
JobRcvCrdDlgC::~JobRcvCrdDlgC()
{
    if (transactionOpen_ != 0) {
        FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kRollback);
    }
    if (ended_ == 0) {
        return;
    }
    if (failed_ != 0) {
        if (answered_ == 0) {
            sendTransferReply(transfer_reply::kRefused);
        }
    } else if (getTransferDirectionFlag() && peerEnded_ == 0) {
        sendTransferJobInfo(jobNumber_);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
}

void JobRcvCrdDlgC::showCount()
{
    // The count before the reception and the points stored since, without a query per line.
    setFieldNumber(1, "%05ld", initialCount_ + storedTotal_);
}

// Only points since the last commit are undone: if storing point 1200 fails, 1 to 1000 stay in the
// job and 1001 to 1199 are lost. answered_ keeps the destructor from replying a second time.
void JobRcvCrdDlgC::fail(int code, CommandC** command)
{
    if (transactionOpen_ != 0) {
        FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kRollback);
        transactionOpen_ = 0;
    }
    failed_ = 1;
    answered_ = 1;
    sendTransferReply(code);
    end(command);
}

// A line that yields no point is still accepted with kReady and merely not counted. Any other
// result makes onLine call fail(), so one wrong checksum ends the whole reception.
int JobRcvCrdDlgC::takeLine(const char* line)
{
    if (!verifyLineChecksum(line)) {
        return transfer_reply::kRefused;
    }
    bool stored = false;
    if (xml_ != nullptr) {
        // The points are stored once the whole document has come.
        return xml_->addLine(line) == 0 ? transfer_reply::kReady : transfer_reply::kRefused;
    }
    if (dxf_ != nullptr) {
        const int result = dxf_->addLine(line);
        if (result == DxfImportC::kStoreFailed) {
            return transfer_reply::kFailed;
        }
        if (result == DxfImportC::kReadError) {
            return transfer_reply::kRefused;
        }
        stored = result == DxfImportC::kStored;
    } else if (fixedPoints_->parseReceivedLine(line)) {
        if (!fixedPoints_->storeReceivedPoint()) {
            return transfer_reply::kFailed;
        }
        stored = true;
    }
    return stored ? countStoredPoint() : transfer_reply::kReady;
}

// The parser's finish() must succeed first, so a malformed document stores nothing. Result 4 stops
// the storing, while other nonzero results skip just that point, uncounted. Large documents are
// committed in batches too, and the remainder by the dialog's own finish().
int JobRcvCrdDlgC::storeDocumentPoints()
{
    if (xml_->finish() != 0) {
        return transfer_reply::kRefused;
    }
    for (std::uint32_t index = 0; index < xml_->getNumOfPoints(); ++index) {
        const int result = xml_->storePoint(jobName_, index);
        if (result == 4) {
            return transfer_reply::kFailed;
        }
        const int counted = result == 0 ? countStoredPoint() : transfer_reply::kReady;
        if (counted != transfer_reply::kReady) {
            return counted;
        }
    }
    return transfer_reply::kReady;
}

// With 1200 points the commits fall after 500 and 1000; the last 200 are left to finish().
int JobRcvCrdDlgC::countStoredPoint()
{
    ++storedTotal_;
    if (++sinceCommit_ < kCommitEvery) {
        return transfer_reply::kReady;
    }
    sinceCommit_ = 0;
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    // Cleared before the commit, since this transaction is over whatever follows. If the commit,
    // the memory check or the new begin fails, neither fail() nor the destructor attempts a
    // rollback.
    transactionOpen_ = 0;
    if (!storage->transaction(StorageTransactionT::kCommit)) {
        return transfer_reply::kFailed;
    }
    // Checked after the commit, so the batch just stored is kept even when the memory turns out to
    // be full.
    if (storage->checkMemoryFull()) {
        storage->setMemoryFull(true);
        return transfer_reply::kFailed;
    }
    if (!storage->transaction(StorageTransactionT::kBegin)) {
        return transfer_reply::kFailed;
    }
    transactionOpen_ = 1;
    return transfer_reply::kReady;
}

void JobRcvCrdDlgC::finish(const char* line, CommandC** command)
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (transactionOpen_ != 0) {
        // The commit is tried only for a line that starts with the end mark. Null or another line
        // leads to the rollback, as does a failed commit.
        const bool committed = line != nullptr && line[0] == kEndOfTransfer &&
                               storage->transaction(StorageTransactionT::kCommit);
        if (!committed) {
            storage->transaction(StorageTransactionT::kRollback);
        } else if (!storage->isClosed()) {
            if (storage->checkMemoryFull()) {
                storage->setMemoryFull(true);
            } else if (storage->needsAnalyze()) {
                storage->analyze();
            }
        }
        transactionOpen_ = 0;
    }
    // With peerEnded_ set, a reception that did not fail is closed with kReady instead of the job
    // information.
    if (isPeerEndLine(line)) {
        peerEnded_ = 1;
    }
    end(command);
}

void JobRcvCrdDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    if (failed_ != 0 || cancelled_ != 0 || isTransferEndLine(line)) {
        const bool documentEnd = xml_ != nullptr && failed_ == 0 && cancelled_ == 0 && line != nullptr &&
                                 line[0] == kEndOfTransfer;
        // The LandXML points must be stored before finish() runs, because it commits the
        // transaction they are written in. If the transfer stops without the end mark, nothing of
        // the document is stored.
        const int code = documentEnd ? storeDocumentPoints() : transfer_reply::kReady;
        if (code != transfer_reply::kReady) {
            fail(code, command);
            return;
        }
        finish(line, command);
        return;
    }
    consume(command);
    const int code = takeLine(line);
    if (code != transfer_reply::kReady) {
        fail(code, command);
        return;
    }
    showCount();
    // Sent last, so the peer is not told to go on before this line has been taken.
    sendTransferReply(transfer_reply::kReady);
}
