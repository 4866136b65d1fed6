#pragma once
// Stand-in for the lock dialogs until the PIN lock is built: a lock dialog
// confirms at the first key as if the right PIN or PUK had been given, a lock
// page leaves at the first key without a change.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

// The common part of the stand-in lock dialogs: in report mode 0 the first key
// reports the success value to the application, in any other mode the dialog pops itself.
class StandInLockDlgC : public UserDialogAdgC {
public:
    StandInLockDlgC(std::int16_t id, std::uint8_t reportMode, std::uint32_t successValue)
        : UserDialogAdgC(id, 0), reportMode_(reportMode), successValue_(successValue)
    {
    }
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    std::uint8_t getReportMode() const { return reportMode_; }

private:
    std::uint8_t reportMode_;
    std::uint32_t successValue_;
};

class PinDlgC : public StandInLockDlgC {
public:
    static constexpr std::int16_t kDialogId = 1750;
    explicit PinDlgC(std::uint8_t reportMode) : StandInLockDlgC(kDialogId, reportMode, 3) {}
    void setEscapeAllowed(bool allowed) { escapeAllowed_ = allowed; }
    bool isEscapeAllowed() const { return escapeAllowed_; }

private:
    bool escapeAllowed_ = false;
};

class UgtTolerancePinDlgC : public StandInLockDlgC {
public:
    static constexpr std::int16_t kDialogId = 1750;
    explicit UgtTolerancePinDlgC(std::uint8_t reportMode) : StandInLockDlgC(kDialogId, reportMode, 4) {}
};

class PukDlgC : public StandInLockDlgC {
public:
    static constexpr std::int16_t kDialogId = 1760;
    // Report mode 0 means the dialog does not pop itself when done.
    PukDlgC(bool toleranceLock, bool popWhenDone)
        : StandInLockDlgC(kDialogId, popWhenDone ? 1 : 0, 3), toleranceLock_(toleranceLock)
    {
    }
    bool isToleranceLock() const { return toleranceLock_; }

private:
    bool toleranceLock_;
};

// The menu pages that switch a lock and change its PIN: at the first key they
// leave without a change, replaced by the menu page they were opened from.
class MnuPinDlgC : public UserDialogAdgC {
public:
    explicit MnuPinDlgC(std::int16_t id) : UserDialogAdgC(id, 0) {}
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    virtual void apply() {}
    virtual void cancel() {}

protected:
    // The page that replaces this one when it is left; the caller owns it.
    virtual DialogAdgC* createReturnPage() = 0;
};

class MnuSystemPinDlgC : public MnuPinDlgC {
public:
    static constexpr std::int16_t kDialogId = 1690;
    MnuSystemPinDlgC() : MnuPinDlgC(kDialogId) {}

protected:
    // The tools menu.
    DialogAdgC* createReturnPage() override;
};

class MnuUgtTolerancePinDlgC : public MnuPinDlgC {
public:
    static constexpr std::int16_t kDialogId = 1695;
    MnuUgtTolerancePinDlgC() : MnuPinDlgC(kDialogId) {}

protected:
    // The configuration menu.
    DialogAdgC* createReturnPage() override;
};
