#include "system/FWUUploadDlgC.h"

#include "services/StatusIds.h"
#include <cstring>
#include <cwchar>

#include "instrument/ServiceCommands.h"
#include "instrument/SystemMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/FWUploadApplC.h"
#include "ui/widgets/BusyStateAdgC.h"

using namespace service_commands;

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr std::int16_t kWaitText = 18590;
constexpr std::int16_t kLanguagesText = 18591;
constexpr std::int16_t kFirmwareText = 18592;
// The device the services write an upload file to.
constexpr CMN::DeviceType kUploadDevice = static_cast<CMN::DeviceType>(1);
constexpr std::size_t kAsciiPathBytes = 256;
} // namespace

FWUUploadDlgC::FWUUploadDlgC(const FWUFileListT& list, std::int32_t mode)
    : UserDialogAdgC(kDialogId, 0), list_(list), mode_(mode)
{
    message_ = UIStringC(kWaitText);
    message_ += UIStringC(mode == kLanguagesOnly ? kLanguagesText : kFirmwareText);
    messageLine_.setAlignment(StringAdgC::kCentred);
    timer_.start();
}

FWUUploadDlgC::~FWUUploadDlgC() { close(); }

bool FWUUploadDlgC::isValid() { return UserDialogAdgC::isValid(); }

void FWUUploadDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    teskSetStatus(status::uploadIdle, 0);
    if (firstOpen_ == 0) {
        return;
    }
    firstOpen_ = 0;
    if (mode_ != kLanguagesOnly) {
        FWUFileEntryT firmware;
        std::wstring path;
        if (upload_files::chosenFirmwarePath(path) && path.size() < FWUFileEntryT::kTextSize) {
            std::wmemcpy(firmware.path, path.c_str(), path.size() + 1);
        }
        firmware.marked = 1;
        list_.push_back(firmware);
    }
    filesLeft_ = static_cast<std::uint16_t>(list_.size());
}

void FWUUploadDlgC::onClosing()
{
    teskSetStatus(status::uploadIdle, 1);
    UserDialogAdgC::onClosing();
}

short FWUUploadDlgC::uploadStep()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    short result = 0;
    // From the end: the firmware, appended last, goes first.
    while (filesLeft_ != 0 && result == 0) {
        --filesLeft_;
        const FWUFileEntryT& entry = list_[filesLeft_];
        if (entry.marked == 0) {
            continue;
        }
        char path[kAsciiPathBytes] = {};
        if (!teskWCharToAscii(entry.path, path, static_cast<unsigned short>(sizeof path)) || path[0] == '\0') {
            // A path the services cannot be handed is a file that cannot be written.
            result = 2;
            break;
        }
        path[sizeof path - 1] = '\0';
        result = teskUploadFromFile(path, kUploadDevice, false);
        if (result == 0 && restart_ == 0) {
            restart_ = teskIsRestartRequired() ? 1 : 0;
        }
    }
    return filesLeft_ == 0 && result == 0 ? kAllWritten : result;
}

void FWUUploadDlgC::activateChosenLanguage()
{
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    if (languages == nullptr) {
        return;
    }
    std::vector<LanguageDescC> installed;
    languages->getLanguageList(installed, true);
    for (const FWUFileEntryT& entry : list_) {
        if (entry.active == 0) {
            continue;
        }
        char name[LanguageDescC::kNameBytes] = {};
        if (!teskWCharToAscii(entry.name, name, static_cast<unsigned short>(sizeof name))) {
            continue;
        }
        name[sizeof name - 1] = '\0';
        for (const LanguageDescC& language : installed) {
            if (std::strncmp(language.name, name, sizeof language.name) == 0) {
                languages->setCurrentLanguage(language);
                languages->loadTargetLanguage();
                return;
            }
        }
    }
}

void FWUUploadDlgC::onTimer(CommandC** command)
{
    const short result = uploadStep();
    if (result == kAllWritten) {
        if (mode_ == kFirmwareWithLanguages) {
            activateChosenLanguage();
        }
        if (restart_ == 0) {
            answerApplication(command, nullptr, ApplCmdC::Return);
        } else {
            teskSignalRestart();
            answerNothing(command, this);
        }
    } else {
        if (teskHasExtMemFolder() == 0) {
            FWUFailedMbxC box;
            box.doModal();
        } else {
            USBRemovedDlgC box;
            box.doModal();
        }
        FWUploadApplC::answerRestartAtMenu(command);
    }
    timer_.restart(kStepMs);
}

void FWUUploadDlgC::handleEvent(EventC* event, CommandC** command)
{
    UserDialogAdgC::handleEvent(event, command);
    if (*command == nullptr && isExpiryOf(event, timer_)) {
        onTimer(command);
    }
    if (*command != nullptr && (*command)->getTarget() == nullptr) {
        (*command)->setTarget(this);
    }
}
