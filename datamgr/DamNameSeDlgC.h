#pragma once
// The name selection: a name pattern for the name list ("*" stands for any
// run of characters), "*" at every opening; continue builds the list anew
// with it, back or ESC returns to the dialog below.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamNameSeDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14545;
    static constexpr std::int16_t kTitleFieldId = 14546;
    static constexpr std::int16_t kPatternFieldId = 14547;
    static constexpr std::int16_t kBarId = 14548;
    static constexpr std::int16_t kBackKey = 14549;
    static constexpr std::int16_t kContinueKey = 14550;
    // The titles of the name kinds of the list (status 306): jobs and road alignments, or format files.
    static constexpr int kJobsTitleTextId = 7871;
    static constexpr int kFormatsTitleTextId = 7872;

    DamNameSeDlgC();
    ~DamNameSeDlgC() override { close(); }
    DamNameSeDlgC(const DamNameSeDlgC&) = delete;
    DamNameSeDlgC& operator=(const DamNameSeDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    const UIStringC& getTitle() const { return title_; }
    const UIStringC& getPattern() const { return pattern_; }

private:
    void goBack(CommandC** command);

    UIStringC title_;
    UIStringC pattern_;
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC titleField_;
    StringAdgC patternField_;
};
