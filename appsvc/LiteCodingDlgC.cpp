#include "appsvc/LiteCodingDlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CodelistIterator.h"
#include "appsvc/CodingStateC.h"
#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/SurveyHandIns.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {
constexpr int kQuickCodingProperty = 100;
constexpr std::uint32_t kDescriptionOptions = 1;
constexpr int kSelectionMode = 1;
constexpr int kAttributeEntryMode = 2;
constexpr int kLowestCodeId = 1;
constexpr int kHighestCodeId = 99;
// A record text holds at most 16 characters; a longer field text is cut, never overrun.
constexpr std::size_t kRecordTextSize = 17;

LiteCodingDlgC* activeCodingDialog = nullptr;

std::int16_t fieldId(std::int16_t baseId, std::int16_t offset) { return static_cast<std::int16_t>(baseId + offset); }

// The field text as 8-bit text of at most 16 characters; a character beyond 8 bits gives an empty text.
void toRecordText(const UIStringC& text, char (&out)[kRecordTextSize])
{
    char full[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(full, sizeof full)) {
        full[0] = '\0';
    }
    std::snprintf(out, sizeof out, "%.16s", full);
}

template <class Box>
void showBox()
{
    Box box;
    box.doModal();
}
} // namespace

LiteCodingDlgC::LiteCodingDlgC(std::int16_t dialogId, std::int16_t baseId, bool passive)
    : UserDialogAdgC(dialogId, 0),
      passive_(passive ? 1 : 0),
      state_(CodingStateC::getInstance()),
      softkeyCommand_(CommandC::User, static_cast<std::uint16_t>(dialogId)),
      fieldCommand_(CommandC::User, static_cast<std::uint16_t>(dialogId)),
      codeField_(fieldId(baseId, kCodeOffset), &codeText_, &fieldCommand_),
      plainTextField_(fieldId(baseId, kPlainTextOffset), &plainText_, nullptr),
      searchPatternField_(fieldId(baseId, kSearchPatternOffset), &searchPatternText_, &fieldCommand_),
      codelistField_(fieldId(baseId, kCodelistOffset)),
      positionField_(fieldId(baseId, kPositionOffset), &positionText_, nullptr),
      codeEntryField_(fieldId(baseId, kCodeEntryOffset), &codeEntryText_, &fieldCommand_),
      descriptionField_(fieldId(baseId, kDescriptionOffset), &descriptionText_, &fieldCommand_),
      codeIdField_(fieldId(baseId, kCodeIdOffset), &codeIdText_, &fieldCommand_),
      hintField_(fieldId(baseId, kHintOffset), &hintText_, nullptr),
      softkeys_(fieldId(baseId, kSoftkeysOffset)),
      baseId_(baseId)
{
    descriptionField_.addOptions(kDescriptionOptions);
    hintField_.setAlignment(StringAdgC::kPadRight);
    hintField_.setExcluded(true);
    softkeys_.addKey(fieldId(baseId, kCodingKeyOffset), &softkeyCommand_);
    if (!passive) {
        clearQuickCodePending();
    }
    codelistField_.addItem(&selectionItemText_, &fieldCommand_);
    if (state_ != nullptr) {
        formatCodeId(codeIdText_, state_->getCodeId());
    }
    setHint(kHintEntryTextId);
    if (activeCodingDialog == nullptr) {
        activeCodingDialog = this;
    }
}

LiteCodingDlgC::~LiteCodingDlgC()
{
    // The widgets refer to the fields, so they go first.
    close();
    quickCodeHelper_.reset();
    if (activeCodingDialog == this) {
        activeCodingDialog = nullptr;
    }
}

void LiteCodingDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (KeyEvtC::fromEvent(event) == nullptr) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleCodingKeys(event, command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void LiteCodingDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User) {
        handleCodingCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool LiteCodingDlgC::refresh() { return UserDialogAdgC::isValid() && getKind() == kDialogKind; }

void LiteCodingDlgC::onOpened()
{
    updateCodingFields();
    if (!isPassive()) {
        returningFromCoding_ = 0;
    }
    if (teskHasProperty(kQuickCodingProperty) && quickCodeHelper_ == nullptr) {
        quickCodeHelper_ = std::make_unique<QuickCodeHelperC>();
        if (!isPassive()) {
            postPendingQuickCodeKey();
        }
    }
    UserDialogAdgC::onOpened();
}

void LiteCodingDlgC::onClosing()
{
    quickCodeHelper_.reset();
    UserDialogAdgC::onClosing();
}

void LiteCodingDlgC::updateCodingFields()
{
    if (state_ == nullptr) {
        return;
    }
    searchPatternText_ = UIStringC(state_->getSearchPattern());
    codeText_ = UIStringC(state_->getCode());
    codeEntryText_ = codeText_;
    descriptionText_ = UIStringC(state_->getDescription());
    formatCodeId(codeIdText_, state_->getCodeId());
    std::int32_t position = 0;
    std::int32_t count = 0;
    state_->getCodelistPosition(position, count);
    positionText_.format("%d/%d", static_cast<int>(position), static_cast<int>(count));
    selectionItemText_ = count >= 1 ? codeEntryText_ : UIStringC();
    // The list shows its own copy of the chosen item's text.
    codelistField_.setItemText(0, &selectionItemText_);
    const bool entryHint = selectionItemText_.isEmpty() && (codeText_.isEmpty() || state_->wasPlainCodeTyped()) &&
                           !isQuickCodingOn();
    setHint(entryHint ? kHintEntryTextId : kHintCodeTextId);
}

void LiteCodingDlgC::handleCodingKeys(EventC* event, CommandC** command)
{
    if (isQuickCodingOn() && quickCodeHelper_ != nullptr && state_ != nullptr) {
        quickCodeHelper_->handleKey(event, command, nullptr, state_->getProgramId());
    }
    const KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr || *command == nullptr || (*command)->getTarget() != &codelistField_ || state_ == nullptr) {
        return;
    }
    if (key->getKeyCode() != ui_keys::kLeft && key->getKeyCode() != ui_keys::kRight) {
        return;
    }
    state_->stepCodelist(key->getKeyCode() == ui_keys::kLeft);
    updateCodingFields();
    state_->setCodePending(true);
}

void LiteCodingDlgC::handleCodingCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getId() != static_cast<std::uint16_t>(getId()) ||
        state_ == nullptr) {
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &codelistField_) {
        if (!isPassive() && state_->hasAttributeMode2()) {
            callCodingApplication(command, kAttributeEntryMode);
        }
    } else if (target == &codeField_ || target == &searchPatternField_) {
        openCodeSelection(command);
    } else if (target == &softkeys_) {
        // The coding key is the one this base put on the bar.
        if (softkeys_.getPressedKey() == fieldId(baseId_, kCodingKeyOffset)) {
            openCodeSelection(command);
        }
    } else if (target == &codeEntryField_) {
        char typed[kRecordTextSize] = {};
        toRecordText(codeEntryText_, typed);
        if (typed[0] == '\0') {
            state_->setCodePending(false);
            state_->setFreeCode(typed, true);
            updateCodingFields();
        } else if (std::strchr(typed, '*') != nullptr) {
            state_->setCodePending(true);
            state_->setPlainCodeTyped(false);
            openCodeSelection(command);
        } else {
            confirmCodeEntry();
        }
        setHint(kHintEntryTextId);
    } else if (target == &descriptionField_) {
        char description[kRecordTextSize] = {};
        toRecordText(descriptionText_, description);
        state_->setCodePending(true);
        state_->setDescription(description);
    } else if (target == &codeIdField_) {
        confirmCodeId();
    }
}

void LiteCodingDlgC::confirmCodeEntry()
{
    char typed[kRecordTextSize] = {};
    toRecordText(codeEntryText_, typed);
    state_->setCodePending(true);
    if (state_->searchCodelist(typed) < 1) {
        state_->setFreeCode(typed, true);
    }
    updateCodingFields();
    resetCodelistIterator();
    state_->setPlainCodeTyped(true);
}

void LiteCodingDlgC::confirmCodeId()
{
    state_->setCodePending(true);
    const int number = codeIdText_.toInt();
    if (number < kLowestCodeId || number > kHighestCodeId) {
        teskBeepAlarm();
        state_->setCodeId(-1);
    } else {
        state_->setCodeId(static_cast<std::int16_t>(number));
        if (state_->isCodeIdUsed()) {
            state_->setCodeId(-1);
        }
    }
    updateCodingFields();
}

void LiteCodingDlgC::openCodeSelection(CommandC** command)
{
    if (state_ == nullptr || command == nullptr) {
        return;
    }
    state_->setCodePending(true);
    const EventHandlerC* target = *command != nullptr ? (*command)->getTarget() : nullptr;
    const UIStringC& searched = target == &searchPatternField_ ? searchPatternText_
                                : target == &codeField_        ? codeText_
                                                               : codeEntryText_;
    char text[kRecordTextSize] = {};
    toRecordText(searched, text);
    const int count = state_->searchCodelist(text);
    if (count < 1) {
        showBox<CseNoCodelistMsgBoxC>();
    }
    const FSRecordKeyT kept = getCodelistIterator()->getKey();
    updateCodingFields();
    if (!isPassive()) {
        if (count < 1 && std::strchr(state_->getSearchPattern(), '*') != nullptr) {
            state_->setSearchPattern("");
        } else if (target == &softkeys_) {
            state_->setSearchPattern("");
            searchCodelist("");
            state_->gotoCodelistKey(kept);
        }
        callCodingApplication(command, kSelectionMode);
    } else if (count < 1) {
        replaceCommand(command, new DlgCmdC());
        resultWord_ = kResultNoCode;
    }
}

void LiteCodingDlgC::toggleQuickCoding(CommandC** command)
{
    if (command != nullptr) {
        replaceCommand(command, new NopCmdC());
    }
    if (!teskHasProperty(kQuickCodingProperty)) {
        codeEntryField_.setReadOnly(false);
        quickCoding_ = 0;
        return;
    }
    quickCoding_ = quickCoding_ != 0 ? 0 : 1;
    if (quickCoding_ != 0) {
        if (!focusField(&codeEntryField_)) {
            codeEntryField_.setReadOnly(false);
            quickCoding_ = 0;
            return;
        }
        codeEntryField_.setReadOnly(true);
        showBox<CseQCActiveMsgBoxC>();
    } else {
        codeEntryField_.setReadOnly(false);
        showBox<CseQCInActiveMsgBoxC>();
    }
}

void LiteCodingDlgC::startCodingApplication(CommandC** command, int mode) { callCodingApplication(command, mode); }

void LiteCodingDlgC::callCodingApplication(CommandC** command, int mode)
{
    if (command == nullptr) {
        return;
    }
    if (callCodingProgram(command, mode)) {
        returningFromCoding_ = 1;
    }
}

bool LiteCodingDlgC::storeCode(const DateTimeC& dateTime, int programId, int programSubId, const char* pointId,
                               const char* jobName)
{
    return state_ != nullptr && storeCodeRecord(*state_, dateTime, programId, programSubId, pointId, jobName);
}

bool LiteCodingDlgC::isCodePending() const { return state_ != nullptr && state_->isCodePending(); }

void LiteCodingDlgC::setCodePending(bool pending)
{
    if (state_ != nullptr) {
        state_->setCodePending(pending);
    }
}

bool LiteCodingDlgC::hasAttributeMode2() const { return state_ != nullptr && state_->hasAttributeMode2(); }

int LiteCodingDlgC::searchCodelist(const char* pattern)
{
    if (state_ == nullptr) {
        return 0;
    }
    const int count = state_->searchCodelist(pattern);
    if (count < 1) {
        showBox<CseNoCodelistMsgBoxC>();
    }
    return count;
}

bool LiteCodingDlgC::stepCodelist(bool backward)
{
    const bool stepped = state_ != nullptr && state_->stepCodelist(backward);
    updateCodingFields();
    return stepped;
}

void LiteCodingDlgC::formatCodeId(UIStringC& text, std::int16_t codeId)
{
    if (codeId == -1) {
        text = UIStringC();
    } else {
        text.format("%.2d", static_cast<int>(codeId));
    }
}

void LiteCodingDlgC::setHint(std::int16_t textId) { hintText_ = UIStringC(static_cast<int>(textId)); }

LiteCodingDlgC* getActiveCodingDialog() { return activeCodingDialog; }

void clearActiveCodeField()
{
    if (activeCodingDialog != nullptr) {
        activeCodingDialog->getCodeField().clear();
    }
}
