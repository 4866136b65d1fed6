#pragma once
// The common part of the settings dialog and the configuration pages: choice
// fields bound to the settings of the user settings record, each shown from
// the record with its choices (a text ↔ a stored value), changed after the
// fixed test of its statuses, and the ways of leaving a page with or without
// saving. The level settings (display contrast, the two illumination levels)
// change their statuses at once with the left and right keys.
#include <cstdint>
#include <memory>
#include <vector>

#include "services/StatusIds.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"

class MenuApplC;
class UserSettingsC;

enum class SettingT : std::uint8_t {
    kContrast,
    kChoice205,
    kChoice308,
    kUserKey1,
    kUserKey2,
    kCompensator,
    kCorrections,
    kIllumination,
    kSecondIllumination,
    kSectorBeep,
    kBeeper,
    kVMode,
    kHzDirection,
    kChoice120,
    kAngleResolution,
    kAngleUnit,
    kDistanceUnit,
    kTemperatureUnit,
    kPressureUnit,
    kGradeUnit,
    kAutoOff,
    kRecordTarget,
    kChoice137,
    kOutputContent,
    kCodeRecord,
    kClearCode,
    kAffixMode,
    kAffix,
    kChoice106,
    kAlphaInput,
    kLanguage,
    kLanguageChoice,
    kSortMode,
    kAscending,
    kDoublePointCheck,
    kDistanceDecimals,
    kDistanceReading,
    kAllAsDistance,
    kStartType,
    // The configuration pages' variants: the decimals with their own texts and
    // no fixed test, the two illumination levels on (100) or off.
    kPageDistanceDecimals,
    kPageIllumination,
    kPageSecondIllumination,
};

// The angle resolution (decimals, step of the last digit) of a choice, by the angle unit.
struct AngleResolutionT {
    std::int16_t decimals;
    std::int16_t step;
};

class SettingsPageC : public UserDialogAdgC {
public:
    // The point-id affix and the language settings have no status of their own
    // to test; the fixed flag of status 300 guards them.
    static constexpr unsigned short kOptionsGuard = status::gradeUnit;

    // Keeps the record as it is, so that a page shows what the last load left.
    SettingsPageC(std::int16_t dialogId, UserSettingsC* settings);
    // The widgets go before the fields they are bound to.
    ~SettingsPageC() override;
    SettingsPageC(const SettingsPageC&) = delete;
    SettingsPageC& operator=(const SettingsPageC&) = delete;

    int open() override { return openOrShowEmpty(*this); }

    UserSettingsC* getSettings() const { return settings_; }
    // The choice field of the setting, null when the page has none.
    SelectionListAdgC* findField(SettingT setting);

    // The angle resolutions offered for the angle unit, in list order (the
    // extended resolution always among them), and their texts.
    static std::vector<AngleResolutionT> angleResolutions(int angleUnit);
    static const char* angleResolutionText(int angleUnit, std::size_t index);

protected:
    // Adds the choice field of the setting, with its items; the field issues the page's prototype.
    SelectionListAdgC& addSetting(SettingT setting, std::int16_t fieldId);
    // Reads the levels of statuses 32, 33 and 37 into the record and selects every field from it.
    void showFields();
    // The change of a field's setting: the fixed test, the chosen value into the record, the fields shown again.
    void changeSetting(SettingT setting);
    // Keys 21 (down) and 22 (up) on a level field; false when the focused field is none.
    bool stepLevel(std::uint32_t key);
    // The setting of a command's source field, false when it came from none of them.
    bool settingOfCommand(const CommandC* command, SettingT& setting) const;
    // The setting of the focused field, false when it is none of them.
    bool focusedSetting(SettingT& setting) const;
    // True when the status is fixed; the fixed notice is then shown and the fields shown again.
    bool refusedAsFixed(unsigned short status);

    // Save and leave: the saved notice when something changed, and the save.
    void saveRecord();
    // Quit: asks when something changed; false when the surveyor stays.
    bool confirmDiscard();
    // Replaces this page by the settings menu.
    void replaceBySettingsMenu(CommandC** command);
    // The menu application on top, null when another program is on top.
    static MenuApplC* menu();

    UserCmdC prototype_{CommandC::User, 0};

private:
    struct BoundFieldT {
        SettingT setting;
        std::unique_ptr<SelectionListAdgC> field;
    };

    void fillItems(SettingT setting, SelectionListAdgC& field);
    void showField(SettingT setting, SelectionListAdgC& field);
    void showAngleResolution(SelectionListAdgC& field);
    void changeAngleUnit(SelectionListAdgC& field);
    void changeAngleResolution(SelectionListAdgC& field);

    UserSettingsC* settings_;
    std::vector<BoundFieldT> fields_;
    UIStringC levelText_;
    UIStringC resolutionTexts_[4];
    UIStringC decimalsTexts_[2];
};
