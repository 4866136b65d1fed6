#include "transfer/DamExpStsFrameC.h"

#include <algorithm>

#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DamExpStatusDlgC.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kTitleTextId = 14590;
} // namespace

DamExpStsFrameC::DamExpStsFrameC(const UIStringC& kindText, bool returnForCurrentJob, std::uint32_t timerMs)
    : UserDialogAdgC(kDialogId, 0), kindText_(kindText), timer_(timerMs),
      returnForCurrentJob_(returnForCurrentJob ? 1 : 0)
{
    softkeys_.addKey(kAbortKey, &prototype_);
    titleText_ = UIStringC(kTitleTextId);
    if (!kindText_.isEmpty()) {
        titleText_ += " ";
        titleText_ += kindText_;
    }
    itemText_ = UIStringC(" ");
    titleField_.setAlignment(StringAdgC::kCentred);
    itemField_.setAlignment(StringAdgC::kCentred);
    folderField_.setAlignment(StringAdgC::kCentred);
}

DamExpStsFrameC::~DamExpStsFrameC() { close(); }

bool DamExpStsFrameC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && itemField_.isValid() && folderField_.isValid() &&
           progressBar_.isValid() && softkeys_.isValid();
}

void DamExpStsFrameC::setProgress(double progress)
{
    progress_ = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    progressBar_.setPosition(static_cast<std::uint32_t>(progress_ * kProgressEnd));
}

void DamExpStsFrameC::setFolderText(const wchar_t* folder) { folderText_ = DamExpStatusDlgC::shortenPath(folder); }

std::int32_t DamExpStsFrameC::copyFailure(std::uint32_t error)
{
    if (teskHasExtMemFolder() != 0) {
        return kMediumMissing;
    }
    return error == exportrun::kDiskFullError ? kMediumFull : kNotWritten;
}

void DamExpStsFrameC::onOpened()
{
    UserDialogAdgC::onOpened();
    teskSetStatus(status::uploadIdle, 0);
    if (freshPage_ != 0) {
        freshPage_ = 0;
        unsigned long freeBytes = 0;
        exportrun::redrawNow();
        if (teskHasExtMemFolder() != 0) {
            result_ = kMediumMissing;
        } else if (teskGetFreeUsbStickStorage(freeBytes) == 0 && freeBytes == 0) {
            result_ = kNoFreeSpace;
        } else {
            write();
        }
    }
    timer_.start();
}

void DamExpStsFrameC::runSteps()
{
    while (result_ == kRunning && done_ == 0) {
        step();
        // A writing that has just ended is not aborted after the fact: its files are in place.
        if (result_ != kRunning || done_ != 0) {
            break;
        }
        switch (exportrun::pollStickAndKeys()) {
        case exportrun::PollT::kStickRemoved: result_ = kMediumMissing; break;
        case exportrun::PollT::kAborted: result_ = kCancelled; break;
        case exportrun::PollT::kNothing: break;
        }
        exportrun::redrawNow();
    }
}

void DamExpStsFrameC::onClosing()
{
    timer_.stop();
    teskSetStatus(status::uploadIdle, 1);
    UserDialogAdgC::onClosing();
}

void DamExpStsFrameC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Timer) {
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr && timer_.isRunning()) {
            timer_.stop();
            finish(command);
        }
        return;
    }
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            abort(command);
        }
    });
}

void DamExpStsFrameC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_ &&
        softkeys_.getPressedKey() == kAbortKey) {
        abort(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DamExpStsFrameC::abort(CommandC** command)
{
    result_ = kCancelled;
    dam::replaceByNop(command);
}

void DamExpStsFrameC::returnToExportPage(CommandC** command)
{
    dam::replaceTopDialog(command, new DAMExportDataDlgC(returnForCurrentJob_));
}

void DamExpStsFrameC::finish(CommandC** command)
{
    if (result_ != kRunning || done_ == 0) {
        DamExpStatusDlgC::reportTransferState(result_ != kRunning ? result_ : kCancelled);
        returnToExportPage(command);
        return;
    }
    DamTransferDoneDlgC box(kindText_, 0);
    if (box.doModal() == 1) {
        returnToExportPage(command);
        return;
    }
    dam::replaceByApplicationRequest(command, ApplCmdC::Return);
}
