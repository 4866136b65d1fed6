#include "serialio/TransferDialogPrograms.h"

#include <cstdio>

#include "formats/CodelistTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSStorageManagerC.h"
#include "serialio/AlignmentTransferDialogs.h"
#include "serialio/CodeFormTransferDialogs.h"
#include "serialio/JobTransferDialogs.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferJobs.h"
#include "serialio/TransferProtocol.h"
#include "serialio/UlmaTransferDialogs.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The job a command names: its number with the direction flag, else the current job.
int commandJobNumber()
{
    return getTransferDirectionFlag() ? getNumberArg(1) : getCurrentTransferJobNumber();
}
} // namespace

bool TransferDialogProgramC::start()
{
    bool reply = true;
    if (!prepare(reply)) {
        if (reply) {
            sendTransferReply(transfer_reply::kRefused);
        }
        return false;
    }
    DialogAdgC* dialog = createDialog();
    if (dialog == nullptr) {
        sendTransferReply(transfer_reply::kRefused);
        return false;
    }
    if (!pushDialog(dialog)) {
        delete dialog;
        sendTransferReply(transfer_reply::kNotStarted);
        return false;
    }
    if (!ApplicationC::start()) {
        sendTransferReply(transfer_reply::kNotStarted);
        delete popDialog();
        return false;
    }
    if (!hasDialog()) {
        return false;
    }
    HandleRS232C::redrawNow();
    return true;
}

bool TransferDialogProgramC::stop()
{
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

AlnSndC::AlnSndC()
{
    setTransferMode(1);
}

bool AlnSndC::prepare(bool& reply)
{
    const char* name = getNameArg(1);
    if (name == nullptr) {
        name = getInvalidArg(1);
    }
    if (name == nullptr) {
        name = getSlashNumberArg(1);
    }
    reply = false;
    if (name == nullptr) {
        return false;
    }
    std::snprintf(name_, sizeof name_, "%s", name);
    return true;
}

DialogAdgC* AlnSndC::createDialog() { return new AlnSndDlgC(name_); }

AlnRcvCrdC::AlnRcvCrdC()
{
    setTransferMode(1);
}

AlnRcvCrdC::~AlnRcvCrdC()
{
    // The dialog answers first; then the plain protocol again.
    deleteAllDialogs();
    resetTransferProtocol();
}

DialogAdgC* AlnRcvCrdC::createDialog() { return new AlnRcvDlgC(); }

JobSndMeaC::JobSndMeaC(bool allJobs) : allJobs_(allJobs ? 1 : 0)
{
    setTransferMode(1);
}

bool JobSndMeaC::stop()
{
    FSFieldbookItemC::setPreviousSearchCache(false);
    return TransferDialogProgramC::stop();
}

bool JobSndMeaC::prepare(bool&)
{
    FSFieldbookItemC::resetPreviousSearch();
    FSFieldbookItemC::setPreviousSearchCache(true);
    FSStorageManagerC::getInstance()->resetCache();
    jobNumber_ = commandJobNumber();
    if (!selectTransferJob(jobNumber_)) {
        return false;
    }
    if (!getTransferDirectionFlag()) {
        if (getCurrentFormatIndex() == kVsfFormatIndex) {
            teskSetStatus(status::outputContent, 0);
        } else if (getCurrentFormatIndex() == kUlmaFormatIndex) {
            // Every job in one stream goes out as VSF lines.
            setCurrentFormatIndex(kVsfFormatIndex);
            teskSetStatus(status::outputContent, 1);
        }
    }
    return true;
}

DialogAdgC* JobSndMeaC::createDialog()
{
    if (getCurrentFormatIndex() == kUlmaFormatIndex) {
        return createUlmaDialog(ulma_transfer::kSendMeasurements);
    }
    return new JobSndMeaDlgC(jobNumber_, allJobs_ != 0, 0, true, false);
}

JobSndCrdC::JobSndCrdC(bool allJobs) : allJobs_(allJobs ? 1 : 0)
{
    setTransferMode(1);
}

bool JobSndCrdC::prepare(bool&)
{
    jobNumber_ = commandJobNumber();
    if (!selectTransferJob(jobNumber_)) {
        return false;
    }
    if (!getTransferDirectionFlag() && getCurrentFormatIndex() == kUlmaFormatIndex) {
        setCurrentFormatIndex(kVsfFormatIndex);
    }
    return true;
}

DialogAdgC* JobSndCrdC::createDialog()
{
    if (getCurrentFormatIndex() == kUlmaFormatIndex) {
        return createUlmaDialog(ulma_transfer::kSendFixedPoints);
    }
    return new JobSndCrdDlgC(jobNumber_, allJobs_ != 0, 0, true, false);
}

JobRcvCrdC::JobRcvCrdC()
{
    setTransferMode(1);
}

JobRcvCrdC::~JobRcvCrdC()
{
    deleteAllDialogs();
    resetTransferProtocol();
}

bool JobRcvCrdC::prepare(bool&)
{
    const bool cad = isApaCadFormat(getCurrentFormatIndex());
    if (getTransferDirectionFlag()) {
        jobNumber_ = getNumberArg(1);
    } else {
        TransferJobListGuardC guard;
        int number = cad ? getCurrentTransferJobNumber() : 1;
        TransferJobEntryT entry;
        if (!findFirstTransferJob(entry, number)) {
            return false;
        }
        jobNumber_ = number;
    }
    if (!isValidTransferJob(jobNumber_) || !selectTransferJob(jobNumber_)) {
        return false;
    }
    if (cad) {
        selectCommaChecksumProtocol();
    }
    return true;
}

DialogAdgC* JobRcvCrdC::createDialog()
{
    if (getCurrentFormatIndex() == kUlmaFormatIndex) {
        return createUlmaDialog(ulma_transfer::kReceiveFixedPoints);
    }
    // A numbered job takes the PC's points in place of the ones it held.
    if (getTransferDirectionFlag() && !eraseTransferFixedPoints(jobNumber_, true)) {
        return nullptr;
    }
    return new JobRcvCrdDlgC(jobNumber_);
}

FormSndC::FormSndC(int formatIndex) : formatIndex_(static_cast<std::uint16_t>(formatIndex < 0 ? 0 : formatIndex))
{
    if (!getTransferDirectionFlag()) {
        resetCurrentFormatIndex();
    }
}

bool FormSndC::prepare(bool&) { return isFormatAvailable(formatIndex_); }

DialogAdgC* FormSndC::createDialog() { return new FormSndDlgC(formatIndex_); }

FormRcvC::FormRcvC(int formatIndex)
    : savedFormatIndex_(readStatus(status::outputFormatIndex, 0)), formatIndex_(formatIndex)
{
    setTransferMode(1);
}

FormRcvC::~FormRcvC()
{
    // The dialog stores what came in; without a valid new format the former one comes back.
    deleteAllDialogs();
    if (readStatus(status::outputFormatIndex, 0) == savedFormatIndex_ || !isFormatAvailable(formatIndex_)) {
        selectAndLoadFormat(state_, savedFormatIndex_);
    }
    if (getCurrentFormatState() == &state_) {
        setCurrentFormatState(nullptr);
    }
}

bool FormRcvC::prepare(bool&)
{
    // The command's own selection state is gone by now: the program's takes its place.
    initFormatState(state_, false);
    setCurrentFormatState(&state_);
    if (!isUserFormatSlot(formatIndex_) || getFormatKind(formatIndex_) == 1) {
        return false;
    }
    state_.setSelectedIndex(static_cast<std::int16_t>(formatIndex_));
    return true;
}

DialogAdgC* FormRcvC::createDialog() { return new FormRcvDlgC(); }

CodeTransferProgramC::CodeTransferProgramC() : transfer_(std::make_unique<CodeListTransferC>())
{
    setCodeListTransfer(transfer_.get());
}

CodeTransferProgramC::~CodeTransferProgramC()
{
    // The dialog still answers through the shared state.
    deleteAllDialogs();
    if (getCodeListTransfer() == transfer_.get()) {
        setCodeListTransfer(nullptr);
    }
}

bool CodeRcvC::prepare(bool&)
{
    if (!getTransferDirectionFlag()) {
        resetCurrentFormatIndex();
    }
    const int number = getTransferDirectionFlag() ? getNumberArg(1) : CodeListTransferC::kCodeListNumber;
    if (!CodeListTransferC::isValidCodeListNumber(number)) {
        return false;
    }
    clearCodelistTable();
    return true;
}

DialogAdgC* CodeRcvC::createDialog()
{
    if (getCurrentFormatIndex() == kUlmaFormatIndex) {
        return createUlmaDialog(ulma_transfer::kReceiveCodes);
    }
    return new CodeRcvDlgC();
}

bool CodeSndC::prepare(bool&)
{
    if (!getTransferDirectionFlag()) {
        resetCurrentFormatIndex();
    }
    const int number = getTransferDirectionFlag() ? getNumberArg(1) : CodeListTransferC::kCodeListNumber;
    return CodeListTransferC::isValidCodeListNumber(number);
}

DialogAdgC* CodeSndC::createDialog()
{
    if (getCurrentFormatIndex() == kUlmaFormatIndex) {
        return createUlmaDialog(ulma_transfer::kSendCodes);
    }
    return new CodeSndDlgC();
}
