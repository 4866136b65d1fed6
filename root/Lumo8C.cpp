#include "root/Lumo8C.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/RememberedValues.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/UserSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/JseApplC.h"
#include "instrument/HiddenPointSettings.h"
#include "instrument/PinLock.h"
#include "instrument/UserMsgBoxHandlers.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Clock.h"
#include "serialio/TransferLineSink.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/ApplicationC.h"
#include "shell/BusyIndicator.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "shell/display/FontFactoryC.h"
#include "shell/resources/UIStringC.h"
#include "system/FWUploadApplC.h"
#include "system/MenuApplC.h"
#include "system/SystemStartsTable.h"
#include "system/TacApplC.h"
#include "transfer/DamStartsTable.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/BusyAnimation.h"

namespace {

constexpr const char* kStartupCategory = "startuptimes";
constexpr std::int16_t kMainDialogId = 2700;
constexpr std::int16_t kMenuDialogId = 800;
// System texts hold at most 17 characters; reads go into a buffer with room to spare.
constexpr std::size_t kTextBytes = 64;

Lumo8C root;

// What the framework, the toolkit and the boxes below reach of the top is handed in once the root
// exists: the root itself, the busy animation's stop and the system's side of the user message boxes.
[[maybe_unused]] const bool handedIn = [] {
    Orv12C::setRoot(&root);
    setBusyIndicatorStop([] { forceStop(getBusyAnimation()); });
    installUserMsgBoxSide();
    return true;
}();

int tickCount() { return static_cast<int>(platform::Clock::tickCountMs()); }


std::int16_t topDialogId(ApplicationC* application)
{
    DialogAdgC* dialog = application != nullptr ? application->topDialog() : nullptr;
    return dialog != nullptr ? dialog->getId() : -1;
}

// Pops and deletes dialogs until the one with the id is on top; false when none was.
bool popDialogsDownTo(ApplicationC* application, std::int16_t id)
{
    while (application->topDialog() != nullptr && topDialogId(application) != id) {
        delete application->popDialog();
    }
    return application->topDialog() != nullptr;
}

void pushQuickDialog(ApplicationC* application)
{
    auto* dialog = new TacQuickDlgC(application);
    if (!application->pushDialog(dialog)) {
        delete dialog;
    }
}

// The statuses that a program sets only while it is open, with the value they have while none is. A
// power loss in the program leaves its value saved with the pool, so every start puts them back.
struct HeldStatusT {
    unsigned short id;
    short restingValue;
};
constexpr HeldStatusT kProgramHeldStatuses[] = {
    // A fixed target id (traverse, construction) or the second id series of the basic survey.
    {status::pointIdSeries, 0},
    // A transfer, an output record, a code-list import, the compensator checks.
    {status::interfaceOwned, 0},
    // The remote data mode of the set-out and a remote upload.
    {status::remoteMode, 0},
    // An export, import or upload status page.
    {status::uploadIdle, 1},
    // The electronic level switches the laser plummet on while it is shown.
    {status::laserPlummetOn, 0},
};

// The notice that a transfer closed the data manager's pages. The box's own loop would drop a remote
// event (the end of a remote upload, say); it keeps its status instead.
class ClosedForTransferNoticeC : public DamClosedForTransferDlgC {
public:
    explicit ClosedForTransferNoticeC(std::vector<std::uint32_t>& kept) : kept_(kept) {}
    void handleEvent(EventC* event, CommandC** command) override
    {
        if (event != nullptr && event->getType() == EventC::Remote) {
            kept_.push_back(static_cast<const RemoteEvtC*>(event)->getStatus());
            *command = nullptr;
            return;
        }
        DamClosedForTransferDlgC::handleEvent(event, command);
    }

private:
    std::vector<std::uint32_t>& kept_;
};

void putBackProgramHeldStatuses()
{
    for (const HeldStatusT& held : kProgramHeldStatuses) {
        if (readStatus(held.id, held.restingValue) != held.restingValue) {
            teskSetStatus(held.id, held.restingValue);
        }
    }
}

bool isPair(short decimals, short step, std::initializer_list<std::pair<short, short>> pairs)
{
    for (const auto& pair : pairs) {
        if (pair.first == decimals && pair.second == step) {
            return true;
        }
    }
    return false;
}

} // namespace

Lumo8C* Lumo8C::getInstance() { return &root; }

Lumo8C::Lumo8C()
{
    installSystemStarts();
    installTransferLineSink();
    installDamStarts();
    installFirmwareChoiceCheck();
}

Lumo8C::~Lumo8C()
{
    serviceTimer_.stop();
    storageTimer_.stop();
}

void Lumo8C::handleCommand(CommandC** command) { Orv12C::handleCommand(command); }

int Lumo8C::run()
{
    teskDbgLogPrintf(kStartupCategory, "", "Done: run: %d", tickCount());
    teskSetApplicationStatus(true);
    serviceTimer_.restart(kServicePeriodMs);
    storageTimer_.restart(kFirstStoragePeriodMs);
    setupInstrument1stStartUp();
    teskDbgLogPrintf(kStartupCategory, "", "Done: SetupInstrument1stStartUp: %d", tickCount());
    setupInstrument();
    teskDbgLogPrintf(kStartupCategory, "", "Done: SetupInstrument: %d", tickCount());
    teskDbgLogPrintf("NAVIGATION", "", "instrument start-up\n");
    auto* first = new TacApplC(kMainDialogId, 0);
    if (callApplication(first) == kRefused) {
        delete first;
    }
    teskDbgLogPrintf(kStartupCategory, "", "Done: new startApplication: %d", tickCount());

    const int result = Orv12C::run();

    // What the programs left in the pools as they ended goes to the flash now; when it cannot, the
    // surveyor is told before the instrument goes.
    savePoolsOrTell();
    UserSettingsC::destroy();
    FontFactoryC::getInstance().destroyBuiltInFont();
    FSStorageManagerC::destroy();
    getBusyAnimation();
    destroyBusyAnimation();
    serviceTimer_.stop();
    storageTimer_.stop();
    return result;
}

void Lumo8C::storeDefaultTolerancePin()
{
    char pin[kTextBytes] = {};
    if (!readDefaultTolerancePin(pin, sizeof pin)) {
        teskDbgLogPrintf("", "", "Fail! The default tolerance PIN setting cannot be read.\n");
        return;
    }
    storeTolerancePinCode(pin);
    setTolerancePinLockOn(true);
}

void Lumo8C::setupInstrument1stStartUp()
{
    short setUp = 0;
    if (teskGetStatus(status::instrumentSetUp, setUp) != 0 || setUp != 0) {
        return;
    }
    teskSetStatus(status::instrumentSetUp, 1);
    teskSetStatus(status::otherReflectorType, 1);
    teskSetSysAscii(systemText::distanceClassLimits, "030507101525xxxx");
    teskSetStatus(status::edmMode, 0);
    teskSetStatus(status::reflectorType, 1);
    char languageName[kTextBytes] = {};
    UIStringC(1).toAscii(languageName, sizeof languageName);
    teskSetSysAscii(systemText::stationPointId, languageName);
    teskSetSysAscii(systemText::targetPointId, languageName);
    saveHipRodLengths(HipRodLengthsC());
    HipEdmSettingsC edm;
    getEdmSettings(edm);
    saveHipEdmSettings(edm);
    storeDefaultTolerancePin();
    for (unsigned short id = systemValue::calibrationDisplayValues; id <= systemValue::calibrationDisplayValuesLast;
         ++id) {
        teskSetSysValue(id, HUGE_VAL, false);
    }
}

void Lumo8C::setupInstrument()
{
    getBusyAnimation();
    applyEdmModeChange(0);
    checkAngleResolution();
    checkCurrentJob();
    resetSetoutOutputMode();
    restoreValuesHeldAtPowerLoss();
    putBackProgramHeldStatuses();
    catchUpPointIdWithJob();
    resetTransferProtocol();
    loadKeySequence();
    if (!isTolerancePinLockOn() && !isTolerancePinBlocked()) {
        storeDefaultTolerancePin();
    }
    teskSetSysValue(systemValue::dxfImportFlags, 1.0, false);
    teskSetSysValue(systemValue::dxfImportFlagsLast, 1.0, false);
    teskSetSysValue(systemValue::dxfHeight, -9999.999, false);
    teskSetSysAscii(systemText::dxfLayerName, "");
    teskSetSysAscii(systemText::dxfPointIdPrefix, "Dxf_");
    const short contrast = readStatus(status::displayContrast, 50);
    teskSetStatus(status::displayContrast, contrast < 10 || contrast > 90 ? 50 : contrast);
}

void Lumo8C::checkAngleResolution()
{
    short unit = readStatus(status::angleUnit, 0);
    const short decimals = readStatus(status::angleDecimals, 0);
    const short step = readStatus(status::angleStep, 0);
    short newDecimals = decimals;
    short newStep = step;
    bool general = true;
    if (unit == 3) {
        general = false;
        if (!isPair(decimals, step, {{3, 1}, {3, 5}, {2, 1}, {2, 5}, {1, 1}})) {
            newDecimals = 3;
            newStep = 5;
        }
    } else if (unit == 2) {
        general = !isPair(decimals, step, {{5, 1}});
    } else if (unit != 0 && unit != 1) {
        teskSetStatus(status::angleUnit, 0);
        unit = 0;
    }
    if (general && !isPair(decimals, step, {{4, 1}, {4, 5}, {3, 1}})) {
        newDecimals = 4;
        newStep = 1;
    }
    if (newDecimals != decimals || newStep != step) {
        teskSetStatus(status::angleDecimals, newDecimals);
        teskSetStatus(status::angleStep, newStep);
    }
}

void Lumo8C::checkCurrentJob()
{
    char name[kTextBytes] = {};
    teskGetSysAscii(systemText::currentJob, name);
    name[sizeof name - 1] = 0;
    if (FSJobC::loadByName(name) != nullptr) {
        return;
    }
    FSJobIteratorC jobs;
    if (jobs.getCount() <= 0 || !jobs.first(false)) {
        return;
    }
    const char* firstJob = jobs.getJobName();
    if (firstJob != nullptr) {
        teskSetSysAscii(systemText::currentJob, firstJob);
    }
}

void Lumo8C::returnToBottom()
{
    Orv12C::returnToBottom();
    ApplicationC* application = topApplication();
    if (application == nullptr) {
        return;
    }
    if (!popDialogsDownTo(application, kMainDialogId)) {
        pushQuickDialog(application);
    }
}

void Lumo8C::returnToBottomForTransfer()
{
    remoteStatusesKept_.clear();
    for (int place = 1; place < applicationCount(); ++place) {
        ApplicationC* application = applicationAt(place);
        if (dynamic_cast<DamApplC*>(application) != nullptr || dynamic_cast<JseApplC*>(application) != nullptr) {
            ClosedForTransferNoticeC notice(remoteStatusesKept_);
            notice.doModal();
            break;
        }
    }
    returnToBottom();
}

void Lumo8C::returnToMainMenu(CommandC** command)
{
    delete *command;
    *command = nullptr;
    auto isTac = [](ApplicationC* application) { return dynamic_cast<TacApplC*>(application) != nullptr; };
    auto isMenu = [](ApplicationC* application) { return dynamic_cast<MenuApplC*>(application) != nullptr; };
    for (int pass = 0; pass < 2; ++pass) {
        while (topApplication() != nullptr && !isTac(topApplication()) && !isMenu(topApplication())) {
            if (returnApplication() != kDone) {
                break;
            }
        }
        ApplicationC* top = topApplication();
        if (isTac(top) && topDialogId(top) != kMainDialogId && returnApplication() == kDone) {
            continue;
        }
        break;
    }
    if (auto* menu = dynamic_cast<MenuApplC*>(topApplication())) {
        menu->clearMenuState();
        // A submenu replaces the main menu, so there may be none below it: then the menu shows it anew.
        if (!popDialogsDownTo(menu, kMenuDialogId)) {
            menu->start();
        }
    }
    TacApplC* tac = nullptr;
    for (int place = applicationCount() - 1; place >= 0 && tac == nullptr; --place) {
        tac = dynamic_cast<TacApplC*>(applicationAt(place));
    }
    if (tac == nullptr) {
        auto* call = new ApplCmdC(0);
        call->setRequest(new TacApplC(kMainDialogId, 0), ApplCmdC::Call);
        *command = call;
        return;
    }
    if (!popDialogsDownTo(tac, kMainDialogId)) {
        pushQuickDialog(tac);
    }
    *command = new NopCmdC(0);
}
