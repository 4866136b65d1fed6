#pragma once
// The data manager's code list: one stored code at a time with its
// description and its eight attributes, looked up by a code pattern; left and
// right on the code step through the matches (wrapping). The soft keys start a
// new code, edit or delete the shown one (after its question), or leave the
// data manager.
#include <cstdint>
#include <memory>
#include <vector>

#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamEvd41DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7600;
    static constexpr std::int16_t kPatternFieldId = 7601;
    static constexpr std::int16_t kCodeFieldId = 7602;
    static constexpr std::int16_t kDescriptionFieldId = 7603;
    static constexpr std::int16_t kFirstNameFieldId = 7604;
    static constexpr std::int16_t kFirstValueFieldId = 7612;
    static constexpr std::int16_t kBarId = 7620;
    static constexpr std::int16_t kNewKey = 7621;
    static constexpr std::int16_t kDeleteKey = 7622;
    static constexpr std::int16_t kLeaveKey = 7623;
    static constexpr std::int16_t kEditKey = 7624;
    // With this many matching codes at an opening no new code is offered.
    static constexpr std::int32_t kMaxCodes = 200;

    explicit DamEvd41DlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamEvd41DlgC() override { close(); }
    DamEvd41DlgC(const DamEvd41DlgC&) = delete;
    DamEvd41DlgC& operator=(const DamEvd41DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Looks the codes up again at every opening, so a deleted code is gone.
    void onOpened() override;

    UIStringC& getPatternText() { return pattern_; }
    const UIStringC& getCodeText() const { return code_; }
    const UIStringC& getDescriptionText() const { return description_; }
    const UIStringC& getAttributeValueText(int index) const { return values_[index]; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    StringAdgC& getPatternField() { return patternField_; }

private:
    void lookUp();
    // The first code from the cursor on that loads, going forward (or back); false when none does.
    bool showLoadable(bool backward);
    bool showCurrentCode();
    void showNothing();
    void confirmPattern(CommandC** command);
    void editCode(CommandC** command);
    void deleteCode(CommandC** command);

    UIStringC pattern_;
    UIStringC code_;
    UIStringC description_;
    UIStringC names_[FSCodelistC::kAttributeCount];
    UIStringC values_[FSCodelistC::kAttributeCount];
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC patternField_;
    SelectionListAdgC codeField_{kCodeFieldId};
    StringAdgC descriptionField_;
    std::vector<std::unique_ptr<StringAdgC>> attributeFields_;
    SoftkeysAdgC softkeys_{kBarId};
    FSCodelistIteratorC codes_;
    FSCodelistC shown_;
    std::int32_t count_ = 0;
    bool loaded_ = false;
    DamApplC* application_;
};
