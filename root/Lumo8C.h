#pragma once
// The root object of the application: the start-up sequence, the two framework
// timers, the return to the main screen and the root-level handling of events.
#include <cstdint>
#include <vector>

#include "shell/Orv12C.h"
#include "shell/TimerC.h"

class EventC;
class HarlEvtC;
class KeyEvtC;
class PoolDataEvtC;
class RemoteEvtC;
class SerialIOEvtC;
class TimerEvtC;

// What the free-space check learns of the job storage.
struct StorageReadingT {
    bool memoryFull = false;
    // 0 to 1.
    float fillRatio = 0.0f;
    std::int32_t freeRecords = 100000;
};

class Lumo8C : public Orv12C {
public:
    static constexpr std::uint32_t kServicePeriodMs = 10000;
    static constexpr std::uint32_t kFirstStoragePeriodMs = 1000;
    static constexpr std::uint32_t kStoragePeriodMs = 600000;

    // The one global root, built when the library is loaded.
    static Lumo8C* getInstance();

    // Hands the system's starts to the functions below the programs, the transfer pages to the data manager and
    // the upload program's check of a chosen firmware to the file manager.
    Lumo8C();
    ~Lumo8C() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // The start-up, the main loop and the shutdown; the loop's result (0).
    int run() override;
    void returnToBottom() override;
    // A page of the data manager or of the job selection that the transfer closes says why first. A remote
    // exchange goes on while the notice is shown: the remote events that arrive meanwhile are kept, in
    // their order, for the root to handle once it has closed.
    void returnToBottomForTransfer() override;
    // Deletes the command and replaces it with what is needed to reach the main screen.
    virtual void returnToMainMenu(CommandC** command);

    void setupInstrument1stStartUp();
    void setupInstrument();
    // Corrects an angle resolution that the angle unit does not offer.
    void checkAngleResolution();
    // Makes system text 913 name an existing job when there is any.
    void checkCurrentJob();

    TimerC& getServiceTimer() { return serviceTimer_; }
    TimerC& getStorageTimer() { return storageTimer_; }

    // The checks of the service timer.
    void checkCompensator();
    void checkBattery();
    // The check of the storage timer: reads the storage manager, then decides on the boxes.
    void checkFreeSpace();
    void checkFreeSpace(const StorageReadingT& reading);

private:
    void storeDefaultTolerancePin();

    // The root's own handling of what no application consumed; each does
    // nothing when a command came back from the chain.
    void handleKey(const KeyEvtC& event, CommandC** command);
    void handleTimer(EventC* event, CommandC** command);
    void handleSystemMessage(EventC* event, CommandC** command);
    void handlePoolData(const PoolDataEvtC& event, CommandC** command);
    void handleSerialLine(const SerialIOEvtC& event, CommandC** command);
    void handleRemote(const RemoteEvtC& event, CommandC** command);
    void onUsbStickInserted(bool foreign);
    void onSetoutOutputRequest(CommandC** command);
    StorageReadingT readStorage();

    TimerC serviceTimer_;
    TimerC storageTimer_;
    std::uint8_t batteryBoxShown_ = 0;
    std::int32_t warnLevel_ = 100000;
    std::int32_t lowerBound_ = 500;
    std::int32_t upperBound_ = 100000;
    std::uint8_t storageWarned_ = 0;
    std::uint8_t usbSpaceWarned_ = 0;
    // The statuses of the remote events that came while the transfer notice was shown.
    std::vector<std::uint32_t> remoteStatusesKept_;
};
