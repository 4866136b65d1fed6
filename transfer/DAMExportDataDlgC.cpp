#include "transfer/DAMExportDataDlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamJobSelDlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/SystemMessageBoxes.h"
#include "transfer/FileLocationC.h"
#include "transfer/FileManagerApplC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::uint32_t kKeyEsc = 14;
constexpr std::uint32_t kKeyPrevious = 21;
constexpr std::uint32_t kKeyNext = 22;
constexpr int kUsbPortProperty = 5;
constexpr int kExportFunctionId = 202;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kJobCaption1 = 7868;
constexpr int kJobCaption2 = 14544;
constexpr int kNoJobText = 15051;
constexpr std::int16_t kLastJobKind = 2;
constexpr std::int16_t kBackupKind = 7;
constexpr std::uint8_t kDataManagerTag = 0;

FileLocationC* location() { return FileLocationC::getInstance(kDataManagerTag); }

std::int16_t readStatus(unsigned short id)
{
    short value = 0;
    return teskGetStatus(id, value) == 0 ? value : 0;
}
} // namespace

DAMExportDataDlgC::DAMExportDataDlgC(int useCurrentJob)
    : UserDialogAdgC(kDialogId, 0), hasUsbPort_(teskHasProperty(kUsbPortProperty) ? 1 : 0),
      useCurrentJob_(useCurrentJob != 0 ? 1 : 0)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kJobSelectionKey, &prototype_);
    softkeys_.addKey(kGoOnKey, &prototype_);
    targetList_.addItemById(kUsbStickItem, &prototype_);
    targetList_.addItemById(kInternalMemoryItem, &prototype_);
    targetList_.selectInitial(0);
    for (std::int16_t item : {kMeasurementsItem, kFixedPointsItem, kBothItem}) {
        kindList_.addItemById(item, &prototype_);
    }
    kindList_.selectInitial(0);
    scopeList_.addItemById(kOneItem, &prototype_);
    scopeList_.selectInitial(0);
    nameField_.addItem(&nameText_, nullptr);
    nameField_.selectInitial(0);
    FileLocationC* shared = location();
    shared->setFolder(L"");
    // A new export: no page of an earlier file task is pending.
    shared->setFileKind(0);
}

bool DAMExportDataDlgC::isValid()
{
    return UserDialogAdgC::isValid() && caption1Field_.isValid() && caption2Field_.isValid() &&
           targetList_.isValid() && kindList_.isValid() && scopeList_.isValid() && nameField_.isValid() &&
           softkeys_.isValid();
}

void DAMExportDataDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    char job[FSItemC::kTextSize];
    dam::readCurrentJobName(job);
    if (useCurrentJob_ != 0) {
        useCurrentJob_ = 0;
        std::snprintf(currentName_, sizeof currentName_, "%s", job);
    } else {
        const wchar_t* dataName = location()->getDataName(nullptr);
        teskWCharToAscii(dataName, currentName_, sizeof currentName_);
        if (currentName_[0] == '\0') {
            std::snprintf(currentName_, sizeof currentName_, "%s", job);
        }
    }
    savedTarget_ = readStatus(status::exportTarget);
    if (savedTarget_ == kFixedTarget) {
        savedTarget_ = kUsbStick;
    }
    target_ = savedTarget_;
    savedKind_ = readStatus(status::exportKind);
    kind_ = savedKind_;
    savedScope_ = readStatus(status::exportScope);
    scope_ = savedScope_;
    locateCurrentJob();
    caption1Field_.setAlignment(StringAdgC::kPadRight);
    caption2Field_.setAlignment(StringAdgC::kPadRight);
    updateFields();
}

void DAMExportDataDlgC::onClosing()
{
    if (leftBackwards_ == 0) {
        if (target_ != savedTarget_) {
            teskSetStatus(status::exportTarget, target_);
        }
        if (kind_ != savedKind_) {
            teskSetStatus(status::exportKind, kind_);
        }
        if (scope_ != savedScope_) {
            teskSetStatus(status::exportScope, scope_);
        }
    }
    UserDialogAdgC::onClosing();
}

void DAMExportDataDlgC::locateCurrentJob()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (!jobIterator_.first(false)) {
        return;
    }
    FSJobC job;
    if (dam::loadJob(currentName_, job) && dam::stepCursorToJob(jobIterator_, currentName_)) {
        return;
    }
    // The first job whose record loads.
    const std::int32_t count = jobIterator_.getCount();
    for (std::int32_t tried = 0; tried < count; ++tried) {
        if (dam::loadJob(jobIterator_.getJobName(), job)) {
            return;
        }
        jobIterator_.next();
    }
}

void DAMExportDataDlgC::showJobAtCursor()
{
    FSJobC job;
    nameText_ = UIStringC();
    if (dam::loadJob(jobIterator_.getJobName(), job)) {
        nameText_.format("%s", jobIterator_.getJobName());
    } else {
        nameText_ = UIStringC(static_cast<int>(kNoDataText));
    }
}

void DAMExportDataDlgC::setFieldsShown(bool shown)
{
    const std::uint32_t state = shown ? LeafAdgC::kNormal : LeafAdgC::kHidden;
    caption2Field_.setDisplayState(this, state);
    nameField_.setDisplayState(this, state);
    softkeys_.setKeyState(kJobSelectionKey, state);
}

void DAMExportDataDlgC::updateFields()
{
    // Only the job kinds are offered: a stored backup becomes both kinds, any other kind the measurements.
    if (kind_ == kBackupKind) {
        kind_ = kLastJobKind;
    } else if (kind_ < 0 || kind_ > kLastJobKind) {
        kind_ = 0;
    }
    if (hasUsbPort_ != 0 && target_ != kFixedTarget) {
        targetList_.select(target_ == kInternalMemory ? 1 : 0);
    } else {
        target_ = kFixedTarget;
    }
    kindList_.select(kind_);
    caption1_ = UIStringC(kJobCaption1);
    caption2_ = UIStringC(kJobCaption2);
    showJobAtCursor();
    scopeList_.select(0);
    setFieldsShown(scope_ == kOneNamed);
}

void DAMExportDataDlgC::stepName(std::uint32_t key)
{
    if (jobIterator_.getJobName() == nullptr) {
        return;
    }
    if (key == kKeyPrevious) {
        jobIterator_.prev();
    } else {
        jobIterator_.next();
    }
    showJobAtCursor();
}

void DAMExportDataDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == kKeyEsc) {
            leave(command);
        } else if ((code == kKeyPrevious || code == kKeyNext) && *command != nullptr &&
                   (*command)->getTarget() == &nameField_) {
            stepName(code);
        }
    });
}

void DAMExportDataDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* source = (*command)->getTarget();
    if (source == &targetList_) {
        if (hasUsbPort_ != 0) {
            const std::int16_t item = targetList_.getSelectedTextId();
            if (item == kUsbStickItem) {
                target_ = kUsbStick;
            } else if (item == kInternalMemoryItem) {
                target_ = kInternalMemory;
            }
        }
        updateFields();
    } else if (source == &kindList_) {
        switch (kindList_.getSelectedTextId()) {
        case kMeasurementsItem: kind_ = 0; break;
        case kFixedPointsItem: kind_ = 1; break;
        case kBothItem: kind_ = 2; break;
        default: break;
        }
        updateFields();
    } else if (source == &scopeList_) {
        scope_ = scopeList_.getSelectedTextId() == kEveryItem ? kEvery : kOneNamed;
        updateFields();
    } else if (source == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kBackKey: leave(command); break;
        case kJobSelectionKey: selectJob(command); break;
        case kGoOnKey: run(command); break;
        default: break;
        }
    }
}

void DAMExportDataDlgC::leave(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    delete *command;
    *command = pop;
    teskSetExpInternal(0);
    leftBackwards_ = 1;
}

void DAMExportDataDlgC::selectJob(CommandC** command)
{
    wchar_t name[FileLocationC::kNameSize] = {};
    teskAsciiToWChar(name, currentName_, FileLocationC::kNameSize);
    auto* push = new DlgCmdC(0);
    push->setRequest(new DamJobSelDlgC(name), DlgCmdC::Push);
    delete *command;
    *command = push;
}

void DAMExportDataDlgC::run(CommandC** command)
{
    delete *command;
    *command = nullptr;
    countApplicationUse(kExportFunctionId);
    char name[FileLocationC::kNameSize] = {};
    nameText_.toAscii(name, sizeof name);
    wchar_t wideName[FileLocationC::kNameSize] = {};
    teskAsciiToWChar(wideName, name, FileLocationC::kNameSize);
    location()->setDataName(wideName, 0);
    teskSetExpInternal(target_ == kInternalMemory ? 1 : 0);
    // The services answer 0 while the medium's folder is there.
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        const std::int32_t answer = box.doModal();
        if (answer == 0) {
            dam::replaceByNop(command);
            return;
        }
        if (answer != 1) {
            break;
        }
    }
    unsigned long freeBytes = 0;
    if (teskGetFreeUsbStickStorage(freeBytes) == 0 && freeBytes == 0) {
        USBSpaceFullDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    if (jobIterator_.getJobName() == nullptr && !jobIterator_.first(false)) {
        DamItemXExistDlgC box(kNoJobText);
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    std::uint32_t mode = FileManagerApplC::kExportJobMode;
    if (target_ == kUsbStick && scope_ == kEvery) {
        location()->setDataName(nullptr, 0);
        mode = FileManagerApplC::kExportAllJobsMode;
    }
    setFileLocationMode(mode);
    auto* call = new ApplCmdC(0);
    call->setRequest(new FileManagerApplC(), ApplCmdC::Call);
    *command = call;
}
