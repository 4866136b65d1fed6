#include "datamgr/DamEvd41DlgC.h"

#include <cstring>

#include "appsvc/CodingStateC.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd42DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSCodingRecords.h"
#include "shell/EventC.h"
#include "shell/UiKeys.h"

namespace {
constexpr std::uint32_t kToBottomApplication = 4;

UIStringC textOf(const char* text)
{
    UIStringC shown;
    shown.format("%s", text != nullptr ? text : "");
    return shown;
}
} // namespace

DamEvd41DlgC::DamEvd41DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), patternField_(kPatternFieldId, &pattern_, &prototype_),
      descriptionField_(kDescriptionFieldId, &description_, nullptr), application_(application)
{
    pattern_ = UIStringC("*");
    codeField_.addItem(&code_, nullptr);
    codeField_.selectInitial(0);
    descriptionField_.setReadOnly(true);
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        auto name = std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstNameFieldId + i), &names_[i], nullptr);
        name->setAlignment(StringAdgC::kPadRight);
        attributeFields_.push_back(std::move(name));
        attributeFields_.push_back(
            std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstValueFieldId + i), &values_[i], nullptr));
    }
    for (auto& field : attributeFields_) {
        field->setReadOnly(true);
    }
    for (std::int16_t key : {kNewKey, kEditKey, kDeleteKey, kLeaveKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool DamEvd41DlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !patternField_.isValid() || !codeField_.isValid() ||
        !descriptionField_.isValid()) {
        return false;
    }
    for (auto& field : attributeFields_) {
        if (!field->isValid()) {
            return false;
        }
    }
    return softkeys_.isValid();
}

void DamEvd41DlgC::lookUp()
{
    char pattern[FSItemC::kTextSize] = {};
    if (!pattern_.toAscii(pattern, sizeof pattern)) {
        pattern[0] = '\0';
    }
    codes_ = FSCodelistIteratorC();
    codes_.setWrapAround(true);
    count_ = codes_.firstWithCode(pattern) ? codes_.getNumOfEntries() : 0;
}

bool DamEvd41DlgC::showCurrentCode()
{
    loaded_ = count_ > 0 && shown_.load(codes_.getKey());
    if (!loaded_) {
        showNothing();
        return false;
    }
    code_ = textOf(shown_.getCode());
    description_ = textOf(shown_.getDescription());
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        names_[i] = textOf(shown_.getAttributeName(i));
        values_[i] = textOf(shown_.getAttributeValue(i));
    }
    return true;
}

void DamEvd41DlgC::showNothing()
{
    loaded_ = false;
    code_ = UIStringC();
    description_ = UIStringC();
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        names_[i] = UIStringC();
        values_[i] = UIStringC();
    }
}

bool DamEvd41DlgC::showLoadable(bool backward)
{
    for (std::int32_t tries = 0; tries < count_; ++tries) {
        if (showCurrentCode()) {
            return true;
        }
        if (backward) {
            codes_.prev();
        } else {
            codes_.next();
        }
    }
    showNothing();
    return false;
}

void DamEvd41DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    lookUp();
    showLoadable(false);
    if (count_ >= kMaxCodes) {
        softkeys_.setKeyState(kNewKey, LeafAdgC::kHidden);
    }
}

void DamEvd41DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr || (*command)->getTarget() != &codeField_ ||
            (code != ui_keys::kLeft && code != ui_keys::kRight) || count_ < 2) {
            return;
        }
        const bool backward = code == ui_keys::kLeft;
        for (std::int32_t steps = 0; steps < count_; ++steps) {
            if (backward) {
                codes_.prev();
            } else {
                codes_.next();
            }
            if (showCurrentCode()) {
                break;
            }
        }
        dam::replaceByNop(command);
    });
}

void DamEvd41DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() == &patternField_) {
        confirmPattern(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNewKey: dam::replaceTopDialog(command, new DamEvd42DlgC(application_, nullptr)); break;
    case kEditKey: editCode(command); break;
    case kDeleteKey: deleteCode(command); break;
    case kLeaveKey: dam::replaceByApplicationRequest(command, kToBottomApplication); break;
    default: break;
    }
}

void DamEvd41DlgC::confirmPattern(CommandC** command)
{
    lookUp();
    if (count_ == 0) {
        {
            DamNoDataMatchDlgC box;
            box.doModal();
        }
        pattern_ = UIStringC("*");
        lookUp();
    }
    showLoadable(false);
    showCurrentCode();
    dam::replaceByNop(command);
}

void DamEvd41DlgC::editCode(CommandC** command)
{
    if (count_ == 0 || !showCurrentCode()) {
        DamNoDataFoundDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    dam::replaceTopDialog(command, new DamEvd42DlgC(application_, &code_));
}

void DamEvd41DlgC::deleteCode(CommandC** command)
{
    dam::replaceByNop(command);
    if (count_ == 0 || !showCurrentCode()) {
        DamNoDataFoundDlgC box;
        box.doModal();
        return;
    }
    {
        DamDelDataDlgC question;
        if (question.doModal() != 1) {
            return;
        }
    }
    FSCodelistC deleted = shown_;
    if (!shown_.remove()) {
        DamDataNotDeletedDlgC box;
        box.doModal();
        return;
    }
    // The current code of the coding goes with the code it came from.
    CodingStateC* coding = CodingStateC::getInstance();
    FSThematicCodingValueC current;
    coding->copyToCodeRecord(current);
    if (std::strcmp(current.getCode(), deleted.getCode()) == 0) {
        setDefaultCodeAttributes(deleted);
        coding->loadFromCodelistEntry(deleted);
        coding->saveToSystem();
    }
    {
        DamDataDeletedDlgC box;
        box.doModal();
    }
    // The deleted code is no longer shown.
    lookUp();
    showLoadable(false);
}
