#include "transfer/FileManagerApplC.h"

#include "datamgr/FileLocationC.h"
#include "instrument/SystemMessageBoxes.h"
#include "shell/EventC.h"
#include "transfer/FileManagerMainDlgC.h"

namespace {
// The file manager's own tag: started on its own, it creates the location and frees it again.
constexpr std::uint8_t kFileManagerTag = 1;
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::uint32_t kStickRemoved = 18;
constexpr std::uint32_t kStickRemovedOther = 27;
} // namespace

void setFileLocationMode(std::uint32_t mode) { FileLocationC::getInstance(kFileManagerTag)->setMode(mode); }

FileManagerApplC::~FileManagerApplC()
{
    deleteAllDialogs();
    FileLocationC::destroyInstance(kFileManagerTag);
}

bool FileManagerApplC::start()
{
    const std::uint32_t mode = FileLocationC::getInstance(kFileManagerTag)->getMode();
    DialogAdgC* dialog = nullptr;
    if (mode == kBrowseMode) {
        dialog = new FileManagerExploreDlgC();
    } else if (mode == kFirmwareMode) {
        dialog = new FileManagerFirmwareDlgC();
    } else {
        dialog = new FileManagerSelectDlgC();
    }
    if (!pushDialog(dialog)) {
        delete dialog;
        return false;
    }
    if (UserApplicationC::start() && topDialog() != nullptr) {
        return true;
    }
    delete popDialog();
    return false;
}

bool FileManagerApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

bool FileManagerApplC::resume() { return ApplicationC::resume(); }

void FileManagerApplC::handleCommand(CommandC** command) { UserApplicationC::handleCommand(command); }

void FileManagerApplC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() != EventC::Harl) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        onUsbRemoved(static_cast<HarlEvtC*>(event)->getCode(), command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void FileManagerApplC::onUsbRemoved(std::uint32_t code, CommandC** command)
{
    if (code == kStickRemoved) {
        USBRemovedDlgC box;
        box.doModal();
    } else if (code == kStickRemovedOther) {
        USBRemovedFrtDlgC box;
        box.doModal();
    } else {
        return;
    }
    FileLocationC* location = FileLocationC::getInstance(kDataManagerTag);
    const std::uint32_t kind = location->getFileKind();
    if (kind == kFirmwareChosen || kind == kOtherUpload) {
        location->setFileKind(kFirmwareRefused);
    }
    location->resetIndex();
    location->setListRow(0);
    location->setPath(L"");
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    *command = leave;
}
