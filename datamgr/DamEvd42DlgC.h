#pragma once
// The data manager's code editor: a new code, or a stored one changed, on the
// application's code entry: the code, its description and the default values
// of its eight attributes, over two pages. A new code is saved as a new record
// (the first one also makes the code list) and the next free code proposed; a
// changed code is written back in place. Leaving with changes asks first.
#include <cstdint>
#include <memory>
#include <vector>

#include "jobdb/FSCodelistRecords.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamEvd42DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7630;
    static constexpr std::int16_t kCodeFieldId = 7631;
    static constexpr std::int16_t kDescriptionFieldId = 7632;
    static constexpr std::int16_t kFirstNameFieldId = 7633;
    static constexpr std::int16_t kFirstValueFieldId = 7641;
    static constexpr std::int16_t kBarId = 7649;
    static constexpr std::int16_t kSaveKey = 7650;
    static constexpr std::int16_t kBackKey = 7651;
    static constexpr std::int16_t kNextPageKey = 7652;
    static constexpr std::int16_t kLeaveKey = 7653;
    static constexpr std::int16_t kPreviousPageKey = 7654;
    // The name and number of the code list that the first code makes.
    static constexpr const char* kFirstListName = "Torvex";
    static constexpr int kFirstListNumber = 1000;
    // So many successors of a code are tried for the next free one.
    static constexpr int kProposalTries = 1000;

    // With a code the stored code is edited; without, a new one is entered.
    DamEvd42DlgC(DamApplC* application, const UIStringC* code);
    // The widgets go before the fields they are bound to.
    ~DamEvd42DlgC() override { close(); }
    DamEvd42DlgC(const DamEvd42DlgC&) = delete;
    DamEvd42DlgC& operator=(const DamEvd42DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Loads the entry while nothing was changed yet.
    void onOpened() override;

    UIStringC& getCodeText() { return code_; }
    UIStringC& getDescriptionText() { return description_; }
    UIStringC& getAttributeValueText(int index) { return values_[index]; }
    bool isChanged() const { return changed_ != 0; }
    bool isEditMode() const { return editMode_ != 0; }
    StringAdgC& getCodeField() { return codeField_; }
    StringAdgC& getDescriptionField() { return descriptionField_; }
    StringAdgC& getValueField(int index) { return *valueFields_[static_cast<std::size_t>(index)]; }

private:
    void fillCodeFields();
    void confirmCode();
    void save(CommandC** command);
    void saveEditedCode(CommandC** command);
    void saveNewCode();
    bool isCodeDuplicate();
    bool proposeNextCode();
    // Replaces the dialog by the code list, after the question when something changed.
    void leave(CommandC** command, bool toBottom);

    UIStringC code_;
    UIStringC description_;
    UIStringC givenCode_;
    UIStringC names_[FSCodelistC::kAttributeCount];
    UIStringC values_[FSCodelistC::kAttributeCount];
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC codeField_;
    StringAdgC descriptionField_;
    std::vector<std::unique_ptr<StringAdgC>> nameFields_;
    std::vector<std::unique_ptr<StringAdgC>> valueFields_;
    SoftkeysAdgC softkeys_{kBarId};
    std::uint8_t changed_ = 0;
    std::uint8_t editMode_ = 0;
    FSCodelistC* entry_ = nullptr;
    DamApplC* application_;
};
