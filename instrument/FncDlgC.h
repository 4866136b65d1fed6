#pragma once
// The FNC menu: one dialog of numbered entries, each with a soft key of the
// same effect, that runs a quick instrument function; with the angle-unit and
// distance-unit choices, which reach the instrument only when the menu is
// left by its store entry, and the percentage level of status 32.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class UserSettingsC;

class FncDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4000;
    static constexpr std::int16_t kBarId = 4001;
    static constexpr std::int16_t kLevelLineId = 1201;
    static constexpr std::int16_t kDistanceUnitListId = 4010;
    static constexpr std::int16_t kAngleUnitListId = 4011;
    static constexpr int kEntryCount = 18;

    // The program number is handed to the applications that the menu starts;
    // the calling program number decides which entries are refused.
    FncDlgC(int programNumber, int callingProgramNumber);
    ~FncDlgC() override;
    FncDlgC(const FncDlgC&) = delete;
    FncDlgC& operator=(const FncDlgC&) = delete;

    // Keys go to the focused field first, then to the menu's own keys; the arrows and ENTER on a line
    // are the menu's own.
    void handleEvent(EventC* event, CommandC** command) override;
    // User commands run the entry of their source; the others the base's.
    void handleCommand(CommandC** command) override;
    // The dialog's check, then the soft-key bar's.
    bool isValid() override;
    void onOpened() override;

    std::uint8_t getProgramNumber() const { return programNumber_; }
    // Status 40 and status 41 codes.
    std::int32_t getPendingAngleUnit() const { return pendingAngleUnit_; }
    const UIStringC& getLevelText() const { return levelText_; }

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    // The numbered line with the id, null for another id.
    AutoNumTextAdgC* findLine(std::int16_t id);

private:
    void handleKey(std::uint32_t key, CommandC** command);
    // The arrows move along the lines from page to page and ENTER runs the line focused; false for
    // any other key, which goes down the field chain.
    bool moveAlongLines(std::uint32_t key, CommandC** command);
    void runEntry(CommandC** command);
    void runAction(std::int16_t id, CommandC** command);
    void refreshFields();
    void changeLevel(unsigned short statusId, int step);
    void showLevel();
    void takeAngleUnit();
    void takeDistanceUnit();
    void applyUnitsAndClose(CommandC** command);
    void leaveOnEscape(CommandC** command);
    bool unitsChanged() const;
    void closeMenu(CommandC** command);
    void refuse(CommandC** command);
    void setEntryState(std::int16_t keyId, std::int16_t lineId, std::uint32_t state);

    UIStringC levelText_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC levelLine_{kLevelLineId};
    SoftkeysAdgC softkeys_{kBarId};
    SelectionListAdgC angleUnits_{kAngleUnitListId};
    SelectionListAdgC distanceUnits_{kDistanceUnitListId};
    std::unique_ptr<AutoNumTextAdgC> lines_[kEntryCount];
    std::uint8_t leaving_ = 0;
    std::int32_t pendingAngleUnit_ = 0;
    std::int32_t pendingDistanceUnit_ = 0;
    std::int32_t openingAngleUnit_ = 0;
    std::int32_t openingDistanceUnit_ = 0;
    std::uint8_t programNumber_;
    std::uint8_t callingProgramNumber_;
    std::uint8_t laserPointerAvailable_ = 0;
    std::uint8_t reflectorlessAvailable_ = 0;
    std::uint8_t restricted_ = 0;
    std::uint8_t lacksProperty200_[2] = {};
    UserSettingsC* settings_ = nullptr;
};
