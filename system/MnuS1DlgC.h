#pragma once
// The complete settings dialog: some forty choice fields on several pages,
// each the field dialog id + k of one setting of the user settings record,
// which the dialog edits and writes back when the surveyor saves. The levels
// of the display contrast and of the two illuminations change at
// once and are put back when the dialog is left without saving.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "system/SettingsPageC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class UserSettingsC;

class MnuS1DlgC : public SettingsPageC {
public:
    static constexpr std::int16_t kDialogId = 1250;
    // The field offsets that the dialog acts on by themselves.
    static constexpr std::int16_t kAffixField = 28;
    static constexpr std::int16_t kLanguageField = 31;
    static constexpr std::int16_t kLanguageChoiceField = 32;
    static constexpr std::int16_t kSortModeField = 33;
    static constexpr std::int16_t kBar = 40;
    static constexpr std::int16_t kPreviousPageKey = 41;
    static constexpr std::int16_t kNextPageKey = 42;
    static constexpr std::int16_t kSaveKey = 43;
    static constexpr std::int16_t kQuitKey = 44;
    static constexpr std::int16_t kResetKey = 45;
    static constexpr std::int16_t kDeleteLanguageKey = 46;

    // The record to edit; null for the one of UserSettingsC::getInstance. It is loaded here.
    MnuS1DlgC(std::int16_t dialogId, UserSettingsC* settings);
    ~MnuS1DlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The field of offset k (1 to 39 but 28), null for another.
    SelectionListAdgC* fieldAt(int k);
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    std::int16_t keyId(std::int16_t offset) const { return static_cast<std::int16_t>(getId() + offset); }

private:
    void showAll();
    void runKey(std::int16_t offset, CommandC** command);
    void stepLanguage(int direction);
    void offerDeleteKey(bool onlyWithFocus);
    void disableLanguageFields(bool refocus);
    void deleteLanguage();
    void takeAffix();
    void changeLanguageChoice();
    // Save and leave, and the way the dialog leaves after ESC or after saving.
    void leave(CommandC** command, bool save);
    void escape(CommandC** command);

    UIStringC languageText_;
    UIStringC affixText_;
    StringAdgC affix_;
    SoftkeysAdgC softkeys_;
    // The values at construction, put back when the dialog is left without saving.
    std::int16_t beeperAtStart_ = 0;
    short illuminationAtStart_ = 0;
    short secondIlluminationAtStart_ = 0;
    short contrastAtStart_ = 0;
};
