// What a user message box does with the USER and FNC keys and with the system
// messages that arrive while it is open: the system's boxes, the quick
// functions and the job database, none of which the toolkit may reach itself.
#include "instrument/UserMsgBoxHandlers.h"

#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/StatusIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/MsgBoxAdgC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

// The dialog ids of the system-message boxes: a box never opens over itself.
constexpr std::int16_t kVersionConflictBoxId = 6260;
constexpr std::int16_t kBatteryBoxId = 6210;
constexpr std::int16_t kTemperatureBoxId = 6220;
constexpr std::int16_t kSleepBoxId = 6240;
constexpr std::int16_t kServiceBoxId = 6200;
constexpr std::int16_t kBluetoothConnectedBoxId = 1550;
constexpr std::int16_t kUsbConnectedBoxId = 1540;
constexpr std::int16_t kBluetoothLostBoxId = 1570;
constexpr std::int16_t kUsbLostBoxId = 1560;
constexpr std::int16_t kStickRemovedBoxId = 6710;
constexpr std::int16_t kStorageErrorBoxId = 6800;
// Below this many free bytes a stick's space is reported.
constexpr unsigned long kUsbSpaceWarningBytes = 1024000;
constexpr std::int16_t kBusyIndicatorId = 21;

// Shows the box of a system message unless the box open now is that one.
template <typename BoxT, typename... ArgumentsT>
void showUnlessOpen(std::int16_t openId, std::int16_t boxId, ArgumentsT... arguments)
{
    if (openId != boxId) {
        BoxT(arguments...).doModal();
    }
}

// A stick plugged in (foreign: not one of the instrument's own).
void showUsbStickBoxes(bool foreign);

class SystemMsgBoxSideC : public UserMsgBoxSideIC {
public:
    void handleUserKey(UserMsgBoxC& box, std::uint32_t key, CommandC** command) override;
    void showShutdownNotice(UserMsgBoxC& box) override;
    void handleSystemMessage(UserMsgBoxC& box, std::uint32_t code) override;
};

void SystemMsgBoxSideC::handleUserKey(UserMsgBoxC& box, std::uint32_t key, CommandC** command)
{
    // Boxes in which the function 3 must not start over them.
    static constexpr std::int16_t kNoFunctionThree[] = {1920, 5940, 5950, 14140, 7065, 7075, 7760};
    const std::int16_t function = getUserKeyFunction(key);
    if (function == 1) {
        runFncFunction(function, &box, command);
        return;
    }
    if (function == 3) {
        for (std::int16_t id : kNoFunctionThree) {
            if (box.getId() == id) {
                *command = new NopCmdC(0);
                return;
            }
        }
        runFncFunction(function, &box, command);
        return;
    }
    teskBeepAlarm();
    *command = new NopCmdC(0);
}

void SystemMsgBoxSideC::showShutdownNotice(UserMsgBoxC&) { ComShutDownDlgC().doModal(); }

void SystemMsgBoxSideC::handleSystemMessage(UserMsgBoxC& box, std::uint32_t code)
{
    const std::int16_t id = box.getId();
    switch (code) {
    case 1: showUnlessOpen<ComVerConflictDlgC>(id, kVersionConflictBoxId); break;
    case 2: showUnlessOpen<ComBatteryDlgC>(id, kBatteryBoxId); break;
    case 3: showUnlessOpen<ComTemperatureDlgC>(id, kTemperatureBoxId); break;
    case 7: showUnlessOpen<ComSleepDlgC>(id, kSleepBoxId); break;
    case 8: showUnlessOpen<ComServiceDlgC>(id, kServiceBoxId, code); break;
    case 10:
        if (id != kBluetoothConnectedBoxId) {
            MnuBTGetDlgC box;
            teskSetStatus(status::bluetoothBoxConnected, box.doModal() == 1 ? 0 : 1);
        }
        break;
    case 11:
        if (id != kUsbConnectedBoxId) {
            MnuUSBGetDlgC box;
            teskSetStatus(status::usbBoxConnected, box.doModal() == 1 ? 0 : 1);
        }
        break;
    case 12: showUnlessOpen<MnuBTLostDlgC>(id, kBluetoothLostBoxId); break;
    case 13: showUnlessOpen<MnuUSBLostDlgC>(id, kUsbLostBoxId); break;
    case 16:
    case 17: showUsbStickBoxes(code == 17); break;
    case 18: {
        ApplicationC* application = Orv12C::getRoot()->topApplication();
        DialogAdgC* top = application != nullptr ? application->topDialog() : nullptr;
        const std::int16_t topId = top != nullptr ? top->getId() : 0;
        // The menu, the file manager and the transfer dialogs tell of the stick themselves.
        if (id != kStickRemovedBoxId && topId != 800 && topId != 1170 && topId != 22006) {
            USBFaultRemoveDlgC().doModal();
        }
        break;
    }
    case 26:
        if (id != kStorageErrorBoxId) {
            FSStorageManagerC* storage = FSStorageManagerC::getInstance();
            if (storage != nullptr && storage->isClosed()) {
                if (storage->open()) {
                    storage->setClosed(false);
                } else {
                    FieldstoOpenErrorDlgC().doModal();
                }
            }
            teskNotifyHarlEventProcessed();
        }
        break;
    case 25:
        if (FSStorageManagerC* storage = FSStorageManagerC::getInstance()) {
            storage->setClosed(true);
            storage->close();
        }
        teskNotifyHarlEventProcessed();
        break;
    default:
        break;
    }
}

void showUsbStickBoxes(bool foreign)
{
    // A foreign stick is looked at further only when the user goes on.
    if (foreign && USBNonVeskoDlgC().doModal() != 1) {
        return;
    }
    if (teskHasExtMemFolder() == 0) {
        unsigned long freeBytes = 0;
        if (teskGetFreeUsbStickStorage(freeBytes) == 0) {
            if (freeBytes == 0) {
                USBSpaceFullDlgC().doModal();
            } else if (freeBytes < kUsbSpaceWarningBytes) {
                USBSpaceLeftDlgC(freeBytes).doModal();
            }
        }
        return;
    }
    if (foreign) {
        USBXFrmtXVeskoDlgC().doModal();
    } else if (USBXFormattedDlgC().doModal() == 1) {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        teskFormatUsbStick(true);
    }
}

} // namespace

void installUserMsgBoxSide()
{
    static SystemMsgBoxSideC side;
    UserMsgBoxC::setSystemSide(&side);
}
