#pragma once
// The dialogs of the two access locks: the PIN entry of the system lock
// (1750), its twin for the tolerance lock, the PUK entry (1760), the boxes
// that tell the attempts left (1775), and the two menu pages that switch a
// lock and change its PIN (1690 system, 1695 tolerance).
//
// While a lock dialog is shown the remote channel is served by a small
// protocol of its own: the system PIN dialog takes "VMGGXA/" and the PIN, the
// PUK and tolerance PIN dialogs answer "NKI//ZP50" with the serial number, and
// every other line is refused. Opening one locks the services' remote side,
// which then passes on only those two lines; leaving one with the lock opened
// unlocks it again. System messages other than the shutdown are
// swallowed, so that no box opens over a lock.
#include <cstdint>

#include "instrument/SystemMessageBoxes.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MenuApplC;

// The common part of the lock dialogs: while one is open the tilt compensation
// is off (statuses 173 and 178 at 0, status 188 at 1), each of the three held
// with its value as it was, which closing writes back.
class CheckBaseDlgC : public UserDialogAdgC {
public:
    static constexpr std::int32_t kNotSaved = -1;

    CheckBaseDlgC(std::int16_t id, std::int16_t barId);
    // The widgets go before the fields they are bound to.
    ~CheckBaseDlgC() override;
    CheckBaseDlgC(const CheckBaseDlgC&) = delete;
    CheckBaseDlgC& operator=(const CheckBaseDlgC&) = delete;

    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    std::int32_t getSaved173() const { return saved173_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    // "NKI//ZP50" is answered with the serial number, every other line refused.
    virtual void handleSerialLine(const char* line, CommandC** command);
    // A key the fields left: the dialog's own answer (the command may stay empty).
    virtual void handleKey(std::uint32_t key, CommandC** command) = 0;
    // Ends the dialog with the value: a report to the application, or a pop of itself.
    void finish(std::uint32_t value, bool report, CommandC** command);
    // The same for a dialog left with the lock opened (or left alone, with ESC):
    // the services serve the remote lines again.
    void leaveUnlocked(std::uint32_t value, bool report, CommandC** command);
    // A command from the soft-key bar with its confirm key, else false.
    bool isConfirm(const CommandC* command, std::int16_t keyId) const;

    UserCmdC prototype_{CommandC::User, 0};

private:
    SoftkeysAdgC softkeys_;
    std::int32_t saved173_ = kNotSaved;
    std::int32_t saved178_ = kNotSaved;
    std::int32_t saved188_ = kNotSaved;
};

// The PIN entry of the system lock. In report mode 0 it reports 3 (right PIN),
// 1 (blocked: the PUK is needed) or 5 (left with ESC, when allowed) to its
// application; in any other mode it pops itself, or gives way to the PUK entry.
class PinDlgC : public CheckBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 1750;
    static constexpr std::int16_t kBarId = 1751;
    static constexpr std::int16_t kConfirmKey = 1752;
    static constexpr std::int16_t kPinFieldId = 1753;
    static constexpr std::uint32_t kReportCorrect = 3;
    static constexpr std::uint32_t kReportBlocked = 1;
    static constexpr std::uint32_t kReportEscape = 5;

    explicit PinDlgC(std::uint8_t reportMode);
    ~PinDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    void onOpened() override;
    void setEscapeAllowed(bool allowed) { escapeAllowed_ = allowed ? 1 : 0; }

protected:
    void handleSerialLine(const char* line, CommandC** command) override;
    void handleKey(std::uint32_t key, CommandC** command) override;
    // The lock's own operations, so that the tolerance twin shares the rest.
    virtual bool checkPin(const char* text);
    virtual bool isBlocked();
    virtual void markCorrect();
    virtual void showAttemptsLeft();
    virtual std::uint32_t correctValue() const { return kReportCorrect; }
    virtual DialogAdgC* createPukDialog();
    virtual bool isEscapeAllowedNow() const { return escapeAllowed_ != 0; }
    virtual bool consumesEveryKey() const { return false; }

private:
    void confirm(CommandC** command);
    // After a wrong entry: the blocked lock reports or gives way to the PUK entry.
    void leaveWhenBlocked(CommandC** command);

    double pin_;
    NumericAdgC pinField_{kPinFieldId, &pin_, nullptr};
    std::uint8_t reportMode_;
    std::uint8_t escapeAllowed_ = 0;
};

// The PIN entry of the tolerance lock: reports 4 for the right PIN, every key
// is its own, ESC always leaves, and it takes no remote PIN.
class UgtTolerancePinDlgC : public PinDlgC {
public:
    static constexpr std::uint32_t kReportCorrect = 4;
    explicit UgtTolerancePinDlgC(std::uint8_t reportMode) : PinDlgC(reportMode) {}

protected:
    void handleSerialLine(const char* line, CommandC** command) override;
    bool checkPin(const char* text) override;
    bool isBlocked() override;
    void markCorrect() override;
    void showAttemptsLeft() override;
    std::uint32_t correctValue() const override { return kReportCorrect; }
    DialogAdgC* createPukDialog() override;
    bool isEscapeAllowedNow() const override { return true; }
    bool consumesEveryKey() const override { return true; }
};

// The PUK entry, with the serial number shown for the service that issues the
// PUK; a valid PUK switches its lock off. Reports 3 in report mode 0, that is
// when it does not pop itself.
class PukDlgC : public CheckBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 1760;
    static constexpr std::int16_t kBarId = 1761;
    static constexpr std::int16_t kConfirmKey = 1762;
    static constexpr std::int16_t kPukFieldId = 1763;
    static constexpr std::int16_t kSerialFieldId = 1764;
    static constexpr std::uint32_t kReportValid = 3;

    PukDlgC(bool toleranceLock, bool popWhenDone);
    ~PukDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    void onOpened() override;
    std::uint8_t getReportMode() const { return popWhenDone_; }
    double getSerialNumber() const { return serialNumber_; }
    UIStringC& getPuk() { return puk_; }

protected:
    void handleKey(std::uint32_t key, CommandC** command) override;

private:
    UIStringC puk_;
    double serialNumber_ = 0.0;
    StringAdgC pukField_{kPukFieldId, &puk_, nullptr};
    NumericAdgC serialField_{kSerialFieldId, &serialNumber_, nullptr};
    std::uint8_t popWhenDone_;
    std::uint32_t toleranceLock_;
};

// The attempts left after a wrong PIN, in field 1776; key 1778 closes it.
class PinEntryInfoDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 1775;
    static constexpr std::int16_t kFieldId = 1776;
    // Shows the attempts left for the system lock's state word.
    PinEntryInfoDlgC();
    ~PinEntryInfoDlgC() override { close(); }

protected:
    explicit PinEntryInfoDlgC(int state);

private:
    StringAdgC field_{kFieldId, &fieldText_, nullptr};
};

// The same for the tolerance lock.
class UgtTolerancePinEntryInfoDlgC : public PinEntryInfoDlgC {
public:
    UgtTolerancePinEntryInfoDlgC();
};

// A menu page that switches a lock on or off (choice field id + 1, texts 70
// and 71) and takes a new PIN (field id + 2); the confirm key (id + 4 on the
// bar id + 3) applies, ESC cancels.
class MnuPinDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kOnText = 70;
    static constexpr std::int16_t kOffText = 71;

    explicit MnuPinDlgC(std::int16_t id);
    // The widgets go before the fields they are bound to.
    ~MnuPinDlgC() override;
    MnuPinDlgC(const MnuPinDlgC&) = delete;
    MnuPinDlgC& operator=(const MnuPinDlgC&) = delete;

    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    virtual void apply(CommandC** command) = 0;
    virtual void cancel(CommandC** command) = 0;

    bool isLockOn() const { return lockOn_ != 0; }
    SelectionListAdgC& getChoice() { return choice_; }
    NumericAdgC& getPinField() { return pinField_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    // Shows the lock state and empties the PIN field.
    void showLock(bool on);
    // The PIN typed, as its digits; false when the field is empty.
    bool enteredPin(char* text, std::size_t size) const;
    // Leaves the page: back to its menu when the menu application is on top;
    // else the page pops itself, so that the program under it goes on.
    void leave(CommandC** command);
    // The menu page to go back to.
    virtual DialogAdgC* createMenuPage(MenuApplC* menu) = 0;

private:
    UserCmdC prototype_{CommandC::User, 0};
    double pin_;
    SelectionListAdgC choice_;
    NumericAdgC pinField_;
    SoftkeysAdgC softkeys_;
    std::int16_t confirmKey_;
    std::uint8_t lockOn_ = 0;
};

// The system lock's page, reached from the tools menu.
class MnuSystemPinDlgC : public MnuPinDlgC {
public:
    static constexpr std::int16_t kDialogId = 1690;
    static constexpr int kUsageId = 195;
    MnuSystemPinDlgC() : MnuPinDlgC(kDialogId) {}
    void onOpened() override;
    void apply(CommandC** command) override;
    void cancel(CommandC** command) override;

protected:
    DialogAdgC* createMenuPage(MenuApplC* menu) override;
};

// The tolerance lock's page: the lock is always on (opening it switches an
// unlocked one on with the default PIN), only the PIN can change.
class MnuUgtTolerancePinDlgC : public MnuPinDlgC {
public:
    static constexpr std::int16_t kDialogId = 1695;
    MnuUgtTolerancePinDlgC() : MnuPinDlgC(kDialogId) {}
    void onOpened() override;
    void apply(CommandC** command) override;
    void cancel(CommandC** command) override;

protected:
    DialogAdgC* createMenuPage(MenuApplC* menu) override;
};
