/*
 * Runs a settings page whose fields edit one user settings record and whose soft keys save,
 * discard, reset, turn pages and delete a language. The constructor loads the record and notes the
 * beeper, illumination and contrast values that escape puts back. Affix and language edits go into
 * the record first, and showAll then copies the record to the fields, so a refused affix
 * disappears from the display. The state of the delete key follows language and focus and is set
 * anew through offerDeleteKey. Save and a confirmed ESC both end in leave, which switches the
 * language and saves only when asked to.
 */
#include "system/MnuS1DlgC.h"

#include <cstring>

#include "appsvc/UserSettings.h"
#include "appsvc/UserSettingsStoreC.h"
#include "datamgr/DamMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/MenuApplC.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr int kLastField = 39;
constexpr std::int16_t kBusyIndicatorId = 21;
// The two states offerDeleteKey gives the delete key; deleteLanguage reads the state back and
// works only with the first.
constexpr std::uint32_t kSoftKeyOffered = 0;
constexpr std::uint32_t kSoftKeyBlank = 2;

// The setting of the field offset k: the settings are declared in the order of k.
SettingT settingOfField(int k) { return static_cast<SettingT>(k - 1); }

} // namespace

MnuS1DlgC::MnuS1DlgC(std::int16_t dialogId, UserSettingsC* settings)
    : SettingsPageC(dialogId, settings), affix_(static_cast<std::int16_t>(dialogId + kAffixField), &affixText_, nullptr),
      softkeys_(static_cast<std::int16_t>(dialogId + kBar))
{
    affix_.setCommand(&prototype_);
    for (int k = 1; k <= kLastField; ++k) {
        // The affix is a text field with a member of its own, so its offset is skipped here and in
        // fieldAt.
        if (k == kAffixField) {
            continue;
        }
        SelectionListAdgC& field = addSetting(settingOfField(k), static_cast<std::int16_t>(dialogId + k));
        if (k == kLanguageField) {
            // The language list gets a single item, whose text showAll replaces by the name of the
            // chosen language; stepping changes the record, not the selected item.
            field.addItem(&languageText_, &prototype_);
        }
    }
    for (std::int16_t offset = kPreviousPageKey; offset <= kDeleteLanguageKey; ++offset) {
        softkeys_.addKey(keyId(offset), &prototype_);
    }
    if (UserSettingsC* record = getSettings()) {
        record->load();
        beeperAtStart_ = record->beeperMode;
    }
    // Taken before a key can change the levels on this page; escape writes these values back to
    // the instrument.
    illuminationAtStart_ = readStatus(status::displayIllumination, 0);
    secondIlluminationAtStart_ = readStatus(status::secondIllumination, 0);
    contrastAtStart_ = readStatus(status::displayContrast, 0);
}

MnuS1DlgC::~MnuS1DlgC() { close(); }

bool MnuS1DlgC::isValid() { return SettingsPageC::isValid() && softkeys_.isValid(); }

SelectionListAdgC* MnuS1DlgC::fieldAt(int k)
{
    return k >= 1 && k <= kLastField && k != kAffixField ? findField(settingOfField(k)) : nullptr;
}

void MnuS1DlgC::onOpened()
{
    SettingsPageC::onOpened();
    showAll();
    UserSettingsC* record = getSettings();
    if (record != nullptr && record->languageCount <= 1) {
        // With one language or none there is nothing to choose. Passing false leaves the focus
        // alone, since it goes to the first field right after.
        disableLanguageFields(false);
        focusField(fieldAt(1));
    }
    offerDeleteKey(false);
}

void MnuS1DlgC::showAll()
{
    showFields();
    UserSettingsC* record = getSettings();
    if (record == nullptr) {
        return;
    }
    languageText_ = UIStringC(record->targetLanguage.name);
    if (SelectionListAdgC* language = fieldAt(kLanguageField)) {
        language->setItemText(0, &languageText_);
        language->selectInitial(0);
    }
    // Overwrites what was typed but not yet taken, so takeAffix has to run before showAll.
    affixText_ = record->pointIdAffix;
    if (affix_.getDisplayState() != LeafAdgC::kHidden) {
        affix_.setDisplayState(this, record->pointIdAffixMode == 0 ? LeafAdgC::kInactive : LeafAdgC::kNormal);
    }
}

// Takes both language fields out of use and out of the focus order. With refocus the focus moves
// to the sort mode, for the case that a language field held it.
void MnuS1DlgC::disableLanguageFields(bool refocus)
{
    for (int k : {kLanguageField, kLanguageChoiceField}) {
        if (SelectionListAdgC* field = fieldAt(k)) {
            field->setDisplayState(this, LeafAdgC::kInactive);
            excludeFromFocus(field);
        }
    }
    if (refocus) {
        focusField(fieldAt(kSortModeField));
    }
}

void MnuS1DlgC::offerDeleteKey(bool onlyWithFocus)
{
    UserSettingsC* record = getSettings();
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    // A language can be deleted when there is another beside it, its id lies in the list and the
    // manager does not protect it. Of three languages, ids 0 to 2 pass the range check; a sole
    // language is never offered.
    bool offered = record != nullptr && languages != nullptr && record->languageCount > 1 &&
                   record->targetLanguage.id >= 0 && record->targetLanguage.id < record->languageCount &&
                   !languages->isProtected(record->targetLanguage.id);
    if (onlyWithFocus) {
        SettingT focused = SettingT::kContrast;
        offered = offered && focusedSetting(focused) && focused == SettingT::kLanguage;
    }
    softkeys_.setKeyState(keyId(kDeleteLanguageKey), offered ? kSoftKeyOffered : kSoftKeyBlank);
}

void MnuS1DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kLeft || code == ui_keys::kRight) {
            SettingT focused = SettingT::kContrast;
            // Level fields come first; the language is stepped only if stepLevel did not take the
            // key. On other fields *command is left as it is.
            if (stepLevel(code)) {
                replaceCommand(command, new NopCmdC(0));
            } else if (focusedSetting(focused) && focused == SettingT::kLanguage) {
                stepLanguage(code == ui_keys::kRight ? 1 : -1);
                offerDeleteKey(true);
                replaceCommand(command, new NopCmdC(0));
            }
            return;
        }
        if (code == ui_keys::kUp || code == ui_keys::kDown) {
            offerDeleteKey(true);
            return;
        }
        if (code == ui_keys::kEsc && *command == nullptr) {
            escape(command);
        }
    });
}

void MnuS1DlgC::stepLanguage(int direction)
{
    UserSettingsC* record = getSettings();
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    // A count of 0 has to stop here, as the remainder below would divide by it.
    if (record == nullptr || languages == nullptr || record->languageCount == 0) {
        return;
    }
    const int count = record->languageCount;
    LanguageDescC key = record->targetLanguage;
    // Wraps at both ends. With 3 languages, a step left from 0 gives (-1 % 3 + 3) % 3 = 2; the
    // added count is needed because % keeps the minus sign. A step right from 2 gives 3 % 3 = 0.
    key.id = static_cast<short>(((record->targetLanguage.id + direction) % count + count) % count);
    LanguageDescC found;
    // A failed lookup keeps the former target. Only the record changes here; the language in use
    // is switched in leave.
    if (languages->findLanguage(key, &found, false)) {
        record->targetLanguage = found;
    }
    showAll();
}

void MnuS1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        SettingsPageC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    if (source == &softkeys_) {
        // Turned into an offset from the dialog id, so that runKey's cases hold for whichever
        // dialog id the page was built with.
        runKey(static_cast<std::int16_t>(softkeys_.getPressedKey() - getId()), command);
        return;
    }
    SettingT setting = SettingT::kContrast;
    if (source == &affix_) {
        takeAffix();
        showAll();
    } else if (settingOfCommand(*command, setting)) {
        if (setting == SettingT::kLanguageChoice) {
            changeLanguageChoice();
        } else {
            if (setting == SettingT::kAffixMode) {
                // A change of mode also ends in showAll, which would replace a typed affix by the
                // recorded one unless it is taken first.
                takeAffix();
            }
            changeSetting(setting);
        }
        showAll();
    }
    replaceCommand(command, new NopCmdC(0));
}

void MnuS1DlgC::takeAffix()
{
    if (UserSettingsC* record = getSettings()) {
        if (!refusedAsFixed(kOptionsGuard)) {
            record->pointIdAffix = affixText_;
        }
    }
}

// Stores 1 only for the selected text 70 with at least two languages; with one language the same
// selection stores 0. A refused change leaves the record as it was.
void MnuS1DlgC::changeLanguageChoice()
{
    UserSettingsC* record = getSettings();
    SelectionListAdgC* field = fieldAt(kLanguageChoiceField);
    if (record == nullptr || field == nullptr || refusedAsFixed(kOptionsGuard)) {
        return;
    }
    // The choice at start-up is kept on only when there is a language to choose.
    const bool on = field->getSelectedTextId() == 70 && record->languageCount > 1;
    record->languageChoiceOn = on ? 1 : 0;
}

void MnuS1DlgC::runKey(std::int16_t offset, CommandC** command)
{
    DialogWdgC* widget = getDialogWidget();
    switch (offset) {
    case kPreviousPageKey:
    case kNextPageKey:
        if (widget != nullptr) {
            if (offset == kNextPageKey) {
                widget->nextPage();
            } else {
                widget->previousPage();
            }
        }
        offerDeleteKey(true);
        replaceCommand(command, new NopCmdC(0));
        return;
    case kSaveKey: leave(command, true); return;
    case kQuitKey: {
        if (!confirmDiscard()) {
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        if (UserSettingsC* record = getSettings()) {
            record->changesDiscarded = 1;
        }
        auto* bottom = new ApplCmdC(0);
        bottom->setRequest(nullptr, ApplCmdC::ReturnToBottom);
        replaceCommand(command, bottom);
        return;
    }
    case kResetKey: {
        MnuResetValueDlgC question;
        if (question.doModal() != 1 || getSettings() == nullptr) {
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        getSettings()->resetToDefaults();
        replaceBySettingsMenu(command);
        return;
    }
    case kDeleteLanguageKey:
        deleteLanguage();
        replaceCommand(command, new NopCmdC(0));
        return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}

void MnuS1DlgC::deleteLanguage()
{
    UserSettingsC* record = getSettings();
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    std::uint32_t state = kSoftKeyBlank;
    softkeys_.getKeyState(keyId(kDeleteLanguageKey), state);
    // Only through the manager's list index, and only for a language the key offers.
    if (record == nullptr || languages == nullptr || state != kSoftKeyOffered || record->targetLanguage.id < 0 ||
        record->targetLanguage.id >= record->languageCount || languages->isProtected(record->targetLanguage.id)) {
        teskBeepAlarm();
        return;
    }
    bool deleted = false;
    {
        // The inner block ends the indicator's lifetime before a message box opens.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        deleted = languages->deleteLanguage(record->targetLanguage.id, true);
    }
    if (!deleted) {
        DamDataNotDeletedDlgC box;
        box.doModal();
        return;
    }
    record->reloadLanguages(false);
    if (record->languageCount <= 1) {
        record->languageChoiceOn = 0;
        disableLanguageFields(true);
    }
    showAll();
    offerDeleteKey(true);
    DamDataDeletedDlgC box;
    box.doModal();
}

void MnuS1DlgC::leave(CommandC** command, bool save)
{
    UserSettingsC* record = getSettings();
    if (save && record != nullptr && record->hasChanged()) {
        // The choice at start-up and the chosen language take effect with the save.
        UserSettingsStoreC::getInstance().setLanguageChoiceOn(record->languageChoiceOn != 0);
        // The language is switched only if its file name differs from the one in use, and loaded
        // only after setCurrentLanguage has accepted it.
        LanguageManagerC* languages = LanguageManagerC::getInstance();
        if (languages != nullptr &&
            std::strcmp(languages->getCurrentLanguage().fileName, record->targetLanguage.fileName) != 0 &&
            languages->setCurrentLanguage(record->targetLanguage)) {
            languages->loadTargetLanguage();
        }
    }
    if (save) {
        saveRecord();
    }
    MenuApplC* application = menu();
    // In mode 1 the application returns to its caller; in other modes the settings menu takes the
    // page's place.
    if (application != nullptr && application->getMode() == 1) {
        auto* back = new ApplCmdC(0);
        back->setRequest(nullptr, ApplCmdC::Return);
        replaceCommand(command, back);
        return;
    }
    replaceBySettingsMenu(command);
}

void MnuS1DlgC::escape(CommandC** command)
{
    UserSettingsC* record = getSettings();
    if (record != nullptr && record->hasChanged()) {
        if (!confirmDiscard()) {
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        // Each illumination's start level is written twice, to the level itself and to its memory
        // value, so that the two agree again.
        teskSetStatus(status::displayIllumination, illuminationAtStart_);
        teskSetStatus(status::secondIllumination, secondIlluminationAtStart_);
        teskSetStatus(status::illuminationMemory, illuminationAtStart_);
        teskSetStatus(status::guideLightMemory, secondIlluminationAtStart_);
        teskSetStatus(status::displayContrast, contrastAtStart_);
    }
    if (record != nullptr) {
        // The beeper is checked apart from hasChanged() and written to record and instrument only
        // if it differs from its start value.
        if (record->beeperMode != beeperAtStart_) {
            record->beeperMode = beeperAtStart_;
            teskSetStatus(status::beeperOn, beeperAtStart_);
        }
        record->changesDiscarded = 1;
    }
    leave(command, false);
}
