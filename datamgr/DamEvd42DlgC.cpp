#include "datamgr/DamEvd42DlgC.h"

#include <cstring>

#include "appsvc/PointIds.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd41DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaFormat.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/editors/AlphaEdC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
constexpr std::uint32_t kToBottomApplication = 4;

UIStringC textOf(const char* text)
{
    UIStringC shown;
    shown.format("%s", text != nullptr ? text : "");
    return shown;
}

std::string narrow(const UIStringC& text)
{
    char buffer[FSItemC::kTextSize + 1] = {};
    if (!text.toAscii(buffer, sizeof buffer)) {
        buffer[0] = '\0';
    }
    buffer[FSItemC::kTextSize - 1] = '\0';
    return buffer;
}

// The number of stored codes that match the text.
std::int32_t matchingCodes(const char* code)
{
    FSCodelistIteratorC codes;
    return codes.firstWithCode(code) ? codes.getNumOfEntries() : 0;
}
} // namespace

DamEvd42DlgC::DamEvd42DlgC(DamApplC* application, const UIStringC* code)
    : UserDialogAdgC(kDialogId, 0), codeField_(kCodeFieldId, &code_, &prototype_),
      descriptionField_(kDescriptionFieldId, &description_, &prototype_), application_(application)
{
    if (code != nullptr) {
        editMode_ = 1;
        code_ = *code;
        givenCode_ = *code;
    }
    codeField_.addOptions(AlphaEdC::kNoStar);
    descriptionField_.addOptions(AlphaEdC::kNoStar);
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        auto name = std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstNameFieldId + i), &names_[i], nullptr);
        name->setAlignment(StringAdgC::kPadRight);
        name->setReadOnly(true);
        nameFields_.push_back(std::move(name));
        valueFields_.push_back(std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstValueFieldId + i),
                                                            &values_[i], &prototype_));
    }
    for (std::int16_t key : {kSaveKey, kBackKey, kNextPageKey, kLeaveKey, kPreviousPageKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool DamEvd42DlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !codeField_.isValid() || !descriptionField_.isValid()) {
        return false;
    }
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        if (!nameFields_[static_cast<std::size_t>(i)]->isValid() || !valueFields_[static_cast<std::size_t>(i)]->isValid()) {
            return false;
        }
    }
    return softkeys_.isValid();
}

void DamEvd42DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (changed_ != 0) {
        return;
    }
    application_->clearCodeEntry();
    application_->loadCodeEntry(code_);
    entry_ = &application_->getCodeEntry();
    fillCodeFields();
}

void DamEvd42DlgC::fillCodeFields()
{
    if (entry_ == nullptr) {
        return;
    }
    code_ = textOf(entry_->getCode());
    description_ = textOf(entry_->getDescription());
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        names_[i] = textOf(entry_->getAttributeName(i));
        values_[i] = textOf(entry_->getAttributeValue(i));
    }
}

void DamEvd42DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() != ui_keys::kEsc || *command != nullptr) {
            return;
        }
        leave(command, false);
    });
}

void DamEvd42DlgC::leave(CommandC** command, bool toBottom)
{
    if (changed_ != 0) {
        SureToTerminateDlgC question;
        if (question.doModal() != 1) {
            dam::replaceByNop(command);
            if (*command != nullptr) {
                (*command)->setTarget(this);
            }
            return;
        }
    }
    if (toBottom) {
        dam::replaceByApplicationRequest(command, kToBottomApplication);
    } else {
        dam::replaceTopDialog(command, new DamEvd41DlgC(application_));
    }
}

void DamEvd42DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const void* target = (*command)->getTarget();
    if (entry_ == nullptr) {
        entry_ = &application_->getCodeEntry();
    }
    if (target == &codeField_) {
        confirmCode();
        dam::replaceByNop(command);
        return;
    }
    if (target == &descriptionField_) {
        entry_->setDescription(narrow(description_).c_str());
        changed_ = 1;
        dam::replaceByNop(command);
        return;
    }
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        if (target == valueFields_[static_cast<std::size_t>(i)].get()) {
            entry_->setAttributeValue(i, narrow(values_[i]).c_str());
            changed_ = 1;
            return;
        }
    }
    if (target != &softkeys_) {
        return;
    }
    DialogWdgC* widget = getDialogWidget();
    switch (softkeys_.getPressedKey()) {
    case kSaveKey: save(command); break;
    case kBackKey: leave(command, false); break;
    case kLeaveKey: leave(command, true); break;
    case kNextPageKey:
    case kPreviousPageKey:
        if (widget != nullptr) {
            if (softkeys_.getPressedKey() == kNextPageKey) {
                widget->nextPage();
            } else {
                widget->previousPage();
            }
        }
        dam::replaceByNop(command);
        break;
    default: break;
    }
}

void DamEvd42DlgC::confirmCode()
{
    changed_ = 1;
    if (editMode_ == 0) {
        application_->loadCodeEntry(code_);
        entry_ = &application_->getCodeEntry();
        fillCodeFields();
        return;
    }
    entry_->setCode(narrow(code_).c_str());
    if (isCodeDuplicate()) {
        code_ = givenCode_;
        entry_->setCode(narrow(givenCode_).c_str());
        focusField(&codeField_);
    }
}

bool DamEvd42DlgC::isCodeDuplicate()
{
    FSCodelistIteratorC codes;
    if (!codes.firstWithCode(entry_->getCode())) {
        return false;
    }
    const std::int32_t count = codes.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSCodelistC stored;
        const FSRecordKeyT key = codes.getKey();
        if (stored.load(key) && std::strcmp(stored.getCode(), entry_->getCode()) == 0 &&
            !(key.word == entry_->getKey().word)) {
            DamCodeListExistsDlgC box;
            box.doModal();
            return true;
        }
        codes.next();
    }
    return false;
}

void DamEvd42DlgC::save(CommandC** command)
{
    if (code_.isEmpty()) {
        DamInvalidCodeNameDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    if (editMode_ != 0) {
        saveEditedCode(command);
        return;
    }
    saveNewCode();
    dam::replaceByNop(command);
}

void DamEvd42DlgC::saveEditedCode(CommandC** command)
{
    if (isCodeDuplicate()) {
        dam::replaceByNop(command);
        return;
    }
    if (!entry_->replace()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    {
        DamDataSavedDlgC box;
        box.doModal();
    }
    dam::replaceTopDialog(command, new DamEvd41DlgC(application_));
}

void DamEvd42DlgC::saveNewCode()
{
    // The first code makes the code list, in the one commit that stores the code: a power loss leaves
    // both or neither.
    StorageTransactionC transaction;
    bool listMade = false;
    if (storedCodelistKeys(FSCodelistNameC::kItemType, false).empty() &&
        storedCodelistKeys(FSCodelistC::kItemType, false).empty()) {
        FSCodelistNameC name;
        name.setName(kFirstListName);
        listMade = name.store();
    }
    if (!application_->storeCodeEntry()) {
        return;
    }
    if (!transaction.commit()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return;
    }
    showPage(0);
    focusField(&codeField_);
    {
        DamDataSavedDlgC box;
        if (listMade) {
            // The list's number is a setting: it is on the flash when the box tells the list is saved.
            setCurrentCodelistNumber(kFirstListNumber);
            showOnceSaved(box);
        } else {
            box.doModal();
        }
    }
    if (proposeNextCode()) {
        application_->setCodeEntryStored(0);
        changed_ = 1;
    } else {
        changed_ = 0;
    }
}

bool DamEvd42DlgC::proposeNextCode()
{
    char code[kPointIdBufferSize] = {};
    std::snprintf(code, sizeof code, "%s", narrow(code_).c_str());
    for (int tries = 0; tries < kProposalTries; ++tries) {
        if (incrementPointIdText(code, false) == 0) {
            return false;
        }
        if (matchingCodes(code) == 0) {
            code_.format("%s", code);
            application_->setCodeEntryCode(code_);
            return true;
        }
    }
    return false;
}
