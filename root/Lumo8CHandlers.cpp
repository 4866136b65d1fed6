// The root's handling of what travelled down the chain unconsumed: keys with a
// program-wide meaning, the two framework timers, the services' system
// messages, pool changes that concern the whole instrument, serial lines
// outside remote mode and remote events.
#include <cstring>
#include <vector>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/SurveyServices.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSStorageManagerC.h"
#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "root/Lumo8C.h"
#include "serialio/SetoutOutput.h"
#include "serialio/TopconSetoutDlgC.h"
#include "serialio/TransferCommands.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/LanguageManagerC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr short kOk = 0;
constexpr short kMeasuringDistance = 2;
constexpr short kBatteryLowLevel = 3;
constexpr float kNearlyFullRatio = 0.95f;
constexpr std::int32_t kPlentyOfRecords = 100000;
constexpr unsigned long kUsbSpaceWarningBytes = 1024000;
constexpr std::uint8_t kAllEventSources = 255;
constexpr VALUE_RELATION kCurrentValue = 22;
constexpr std::int16_t kBusyIndicatorId = 21;
// The remote modes (status 250) whose events the root serves: the set-out and the upload of a tolerance set.
constexpr short kRemoteSetoutMode = 1;
constexpr short kRemoteUploadMode = 2;

std::int16_t topDialogId(ApplicationC* application)
{
    DialogAdgC* dialog = application != nullptr ? application->topDialog() : nullptr;
    return dialog != nullptr ? dialog->getId() : -1;
}


void replaceWithNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

// A command calling the application, which the command owns until it runs.
void requestCall(ApplicationC* application, CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    *command = call;
}

// The busy indicator (field 21) is shown while the work runs and ends with it.
template <typename Work>
auto runWhileBusy(Work work)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    return work();
}

// Makes the language named by the system current and loads its package.
void followSystemLanguage()
{
    LanguageDescC key;
    char name[LanguageDescC::kNameBytes + 32] = {};
    if (teskGetSystemLanguage(name) != kOk) {
        return;
    }
    name[sizeof name - 1] = '\0';
    std::strncpy(key.name, name, sizeof key.name - 1);
    key.name[sizeof key.name - 1] = '\0';
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    LanguageDescC found;
    if (manager->findLanguage(key, &found, false) && manager->setCurrentLanguage(found)) {
        manager->loadTargetLanguage();
    }
}

// A connection box; its status is 1 unless the user answered with result 1.
template <typename Box>
void showConnectionBox(unsigned short connectedStatus)
{
    Box box;
    teskSetStatus(connectedStatus, box.doModal() == 1 ? 0 : 1);
}

} // namespace

void Lumo8C::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr) {
        Orv12C::handleEvent(event, command);
        return;
    }
    switch (event->getType()) {
    case EventC::Key:
    case EventC::Timer:
    case EventC::Harl:
    case EventC::PoolData:
    case EventC::SerialIO:
    case EventC::Remote:
        break;
    default:
        Orv12C::handleEvent(event, command);
        return;
    }
    EventHandlerC::handleEvent(event, command);
    switch (event->getType()) {
    case EventC::Key: handleKey(*static_cast<KeyEvtC*>(event), command); break;
    case EventC::Timer: handleTimer(event, command); break;
    case EventC::Harl: handleSystemMessage(event, command); break;
    case EventC::PoolData: handlePoolData(*static_cast<PoolDataEvtC*>(event), command); break;
    case EventC::SerialIO: handleSerialLine(*static_cast<SerialIOEvtC*>(event), command); break;
    default: handleRemote(*static_cast<RemoteEvtC*>(event), command); break;
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void Lumo8C::handleKey(const KeyEvtC& event, CommandC** command)
{
    const std::uint32_t key = event.getKeyCode();
    // ESC always stops a running measurement, even when a program consumed the key.
    if (key == ui_keys::kEsc && readStatus(status::measurementState, 0) != 0) {
        teskMeasDist(0, true);
    }
    if (*command != nullptr) {
        return;
    }
    switch (key) {
    case ui_keys::kEsc: {
        auto* back = new ApplCmdC(0);
        back->setRequest(nullptr, ApplCmdC::Return);
        *command = back;
        break;
    }
    case 17:
    case 18:
    case 25:
    case 26:
    case 27:
        teskBeepAlarm();
        *command = new NopCmdC(0);
        break;
    case 23:
    case 24: {
        const std::int16_t function = getUserKeyFunction(key);
        if (function == 1 || function == 3 || function == 13 || function == 14) {
            runFncFunction(function, this, command);
        } else {
            teskBeepAlarm();
            replaceWithNop(command);
        }
        break;
    }
    case ui_keys::kEndOfDefinition: {
        EndOfDefAutoDlgC box;
        box.doModal();
        break;
    }
    case 0: *command = new NopCmdC(0); break;
    default: break;
    }
}

void Lumo8C::handleTimer(EventC* event, CommandC** command)
{
    const TimerEvtC* timer = TimerEvtC::fromEvent(event);
    if (timer != nullptr && *command == nullptr) {
        if (serviceTimer_.isRunning() && timer->getTimerId() == serviceTimer_.getId()) {
            checkCompensator();
            checkBattery();
        } else if (storageTimer_.isRunning() && timer->getTimerId() == storageTimer_.getId()) {
            storageTimer_.stop();
            storageTimer_.restart(kStoragePeriodMs);
            checkFreeSpace();
        }
    }
    // A timer that no program claimed ends here.
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}

void Lumo8C::checkCompensator()
{
    if (readStatus(status::measurementState, 0) != kMeasuringDistance || checkCompensatorInRange(0) != 0) {
        return;
    }
    teskMeasDist(0, true);
    ErrCompensatorOutOfRangeDlgC box;
    if (box.doModal() == 1) {
        LvlLplumDlgC level;
        level.doModal();
    }
    teskSetTempPoolData(tempEntry::edmErrorShown, nullptr, 1.0, static_cast<SPL_UNIT>(3), 0, false);
}

void Lumo8C::checkBattery()
{
    if (batteryBoxShown_ != 0 || readStatus(status::batteryLevel, 0) >= kBatteryLowLevel) {
        return;
    }
    setEventSourceMask(kAllEventSources);
    ComBatteryDlgC box;
    box.doModal();
    batteryBoxShown_ = 1;
}

StorageReadingT Lumo8C::readStorage()
{
    StorageReadingT reading;
    FSStorageManagerC* manager = FSStorageManagerC::getInstance()->update();
    if (!manager->isClosed()) {
        float ratio = 0.0f;
        reading.memoryFull = manager->checkMemoryFull(&ratio);
        reading.fillRatio = ratio;
        if (reading.memoryFull != manager->isMemoryFull()) {
            manager->setMemoryFull(reading.memoryFull);
        }
    }
    reading.freeRecords = reading.fillRatio > kNearlyFullRatio ? manager->getFreeRecordCount() : kPlentyOfRecords;
    return reading;
}

void Lumo8C::checkFreeSpace() { checkFreeSpace(readStorage()); }

void Lumo8C::checkFreeSpace(const StorageReadingT& reading)
{
    if (reading.memoryFull) {
        DamMemoryFullDlgC box;
        box.doModal();
        storageWarned_ = 1;
        return;
    }
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    if (manager->needsAnalyze(nullptr)) {
        runWhileBusy([manager] { return manager->analyze(); });
    }
    const std::int32_t free = reading.freeRecords;
    // A warning stays acknowledged while the count stays in the band it was given for.
    if (free < warnLevel_ + 50 && free > lowerBound_) {
        if (free <= upperBound_) {
            storageWarned_ = 1;
        }
    } else {
        storageWarned_ = 0;
    }
    if (storageWarned_ != 0) {
        return;
    }
    if (free > 500) {
        lowerBound_ = 500;
        warnLevel_ = 100000;
        upperBound_ = 100000;
    } else if (free > 100) {
        warnLevel_ = 500;
        lowerBound_ = 100;
        upperBound_ = 100000;
    } else {
        warnLevel_ = 100;
        lowerBound_ = 10;
        upperBound_ = 500;
    }
    if (free <= warnLevel_) {
        DamFSStsDlgC box(reading.fillRatio, lowerBound_);
        box.doModal();
        storageWarned_ = 1;
    }
}

void Lumo8C::handleSystemMessage(EventC* event, CommandC** command)
{
    const std::uint32_t code = static_cast<HarlEvtC*>(event)->getCode();
    // The shutdown and the command reset act whatever came back from the chain:
    // a lost shutdown would leave the loop running.
    if (code == 6) {
        onSystemEvent(event, command);
        return;
    }
    if (code == 21) {
        replaceWithNop(command);
        return;
    }
    if (*command != nullptr) {
        return;
    }
    switch (code) {
    case 1: ComVerConflictDlgC().doModal(); break;
    case 2: ComBatteryDlgC().doModal(); break;
    case 3: ComTemperatureDlgC().doModal(); break;
    case 4: LvlLplumDlgC().doModal(); break;
    case 5: *command = new NopCmdC(0); break;
    case 7: ComSleepDlgC().doModal(); break;
    case 8: ComServiceDlgC(code).doModal(); break;
    case 10: showConnectionBox<MnuBTGetDlgC>(status::bluetoothBoxConnected); break;
    case 11: showConnectionBox<MnuUSBGetDlgC>(status::usbBoxConnected); break;
    case 12: MnuBTLostDlgC().doModal(); break;
    case 13: MnuUSBLostDlgC().doModal(); break;
    case 16:
    case 17: onUsbStickInserted(code == 17); break;
    case 18: {
        const std::int16_t top = topDialogId(topApplication());
        // The menu, the file manager and the transfer dialogs tell of the stick themselves.
        if (top != 800 && top != 1170 && top != 22006) {
            USBFaultRemoveDlgC().doModal();
        }
        break;
    }
    case 19: followSystemLanguage(); break;
    case 20: UploadBusyDlgC().doModal(); break;
    case 22: requestCall(new DamApplC(14590), command); break;
    case 23: requestCall(new DamApplC(14750), command); break;
    case 25: {
        FSStorageManagerC* manager = FSStorageManagerC::getInstance();
        manager->setClosed(true);
        manager->close();
        teskNotifyHarlEventProcessed();
        break;
    }
    case 26: {
        FSStorageManagerC* manager = FSStorageManagerC::getInstance();
        if (manager->isClosed()) {
            if (manager->open()) {
                manager->setClosed(false);
            } else {
                FieldstoOpenErrorDlgC().doModal();
            }
        }
        teskNotifyHarlEventProcessed();
        break;
    }
    default: onSystemEvent(event, command); break;
    }
}

void Lumo8C::onUsbStickInserted(bool foreign)
{
    if (foreign && USBNonVeskoDlgC().doModal() != 1) {
        return;
    }
    if (teskHasExtMemFolder() != kOk) {
        if (foreign) {
            USBXFrmtXVeskoDlgC().doModal();
        } else if (USBXFormattedDlgC().doModal() == 1) {
            runWhileBusy([] { return teskFormatUsbStick(true); });
        }
        return;
    }
    unsigned long freeBytes = 0;
    // A stick whose free space cannot be read is not reported full.
    if (usbSpaceWarned_ == 0 && teskGetFreeUsbStickStorage(freeBytes) == kOk) {
        if (freeBytes == 0) {
            USBSpaceFullDlgC().doModal();
            usbSpaceWarned_ = 1;
            deleteTempDataFile();
            return;
        }
        if (freeBytes < kUsbSpaceWarningBytes) {
            USBSpaceLeftDlgC(freeBytes).doModal();
            usbSpaceWarned_ = 1;
        }
    }
    deleteTempDataFile();
}

void Lumo8C::handlePoolData(const PoolDataEvtC& event, CommandC** command)
{
    if (*command != nullptr) {
        return;
    }
    const std::uint16_t entry = event.getEntryId();
    if (event.getPoolId() == SPL_STATUS_POOL) {
        switch (entry) {
        case status::angleDecimals: checkAngleResolution(); break;
        case status::reflectorType:
            matchReflectorTypeToEdmMode(0);
            applyPrismConstant(isReflectorlessMode(-1));
            break;
        case status::edmMode: applyEdmModeChange(1); break;
        case status::setOutLayout: returnToMainMenu(command); break;
        case status::setOutRequest: onSetoutOutputRequest(command); break;
        default: break;
        }
        return;
    }
    if (event.getPoolId() != SPL_SYSTEM_POOL) {
        return;
    }
    if (entry >= systemText::userTexts && entry <= systemText::userTextsLast) {
        publishParameterChange(entry);
        return;
    }
    switch (entry) {
    case systemText::pointId:
    case systemText::stationDescription:
    case systemText::targetPointId:
    case systemText::targetCode:
    case systemText::stationPointId: publishParameterChange(entry); break;
    case systemText::currentJob:
        publishParameterChange(entry);
        initPointIdFromJob();
        break;
    case systemValue::horizontalAngle: {
        double value = 0.0;
        double display = 0.0;
        if (getSysValueWithRetry(systemValue::horizontalAngle, kCurrentValue, value, display) == kOk) {
            teskSetSysValue(systemValue::orientationAngle, value, false);
            teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
        }
        break;
    }
    case systemValue::prismConstant: {
        double display = 0.0;
        double value = 0.0;
        double prism = 0.0;
        double reflectorless = 0.0;
        if (teskGetSysValue(systemValue::prismConstant, kCurrentValue, display, value) == kOk &&
            getPrismConstants(prism, reflectorless, 0)) {
            if (isReflectorlessMode(-1)) {
                reflectorless = value;
            } else {
                prism = value;
            }
            setPrismConstant(prism, reflectorless, 0);
        }
        break;
    }
    default: break;
    }
}

void Lumo8C::onSetoutOutputRequest(CommandC** command)
{
    const short request = readStatus(status::setOutRequest, 0);
    if (request == 1) {
        outputSetoutData(true, HUGE_VAL);
    } else if (request == 2 && readStatus(status::setOutDialogRequest, 0) == 1) {
        returnToBottom();
        if (enforceSetoutUnits()) {
            if (ApplicationC* application = topApplication()) {
                auto* dialog = new TopconSetoutDlgC();
                if (!application->pushDialog(dialog)) {
                    delete dialog;
                }
            }
        }
        resetSetoutOutputMode();
        return;
    }
    replaceWithNop(command);
}

void Lumo8C::handleSerialLine(const SerialIOEvtC& event, CommandC** command)
{
    if (*command != nullptr) {
        return;
    }
    if (ApplicationC* application = executeTransferCommand(event.getLine(), this)) {
        requestCall(application, command);
    }
}

void Lumo8C::handleRemote(const RemoteEvtC& event, CommandC** command)
{
    if (*command != nullptr) {
        return;
    }
    // A remote upload closes the data manager's pages as a transfer command does, saying so.
    const bool upload = readStatus(status::remoteMode, 0) == kRemoteUploadMode;
    if (upload) {
        returnToBottomForTransfer();
    } else {
        returnToBottom();
    }
    switch (readStatus(status::remoteMode, 0)) {
    case kRemoteSetoutMode: requestCall(new RemoteStakeoutApplC(event), command); break;
    case kRemoteUploadMode: {
        // This event, then those that came while the notice was shown, while the upload goes on.
        std::vector<std::uint32_t> statuses = {event.getStatus()};
        if (upload) {
            statuses.insert(statuses.end(), remoteStatusesKept_.begin(), remoteStatusesKept_.end());
            remoteStatusesKept_.clear();
        }
        for (const std::uint32_t remoteStatus : statuses) {
            if (*command != nullptr || readStatus(status::remoteMode, 0) != kRemoteUploadMode) {
                break;
            }
            if (ApplicationC* application = handleTransferRemoteEvent(remoteStatus, this)) {
                requestCall(application, command);
            }
        }
        break;
    }
    default: *command = new NopCmdC(0); break;
    }
}
