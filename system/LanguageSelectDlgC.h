#pragma once
// The choice of the language at start-up: the installed languages six to a
// page, the cursor moved line by line or a page on, the chosen one made
// current and its texts loaded. The dialog then tells the basic survey
// program, which goes on with its start-up.
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/CommandC.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class LanguageSelectDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 680;
    static constexpr std::int16_t kFirstLineId = 681;
    static constexpr std::int16_t kPositionId = 687;
    static constexpr std::int16_t kBarId = 688;
    static constexpr std::int16_t kAcceptKey = 689;
    static constexpr int kLines = 6;
    // The value of the command that tells the basic survey program the choice is over.
    static constexpr std::uint32_t kClosedValue = 3;

    LanguageSelectDlgC();
    // The widgets go before the fields they are bound to.
    ~LanguageSelectDlgC() override;
    LanguageSelectDlgC(const LanguageSelectDlgC&) = delete;
    LanguageSelectDlgC& operator=(const LanguageSelectDlgC&) = delete;

    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // Fetches the languages with a fresh scan and puts the cursor on the current one.
    void loadList();
    // Makes the language under the cursor current and loads it; nothing on the line after the last.
    void apply();

    std::uint16_t getCount() const { return count_; }
    std::uint16_t getIndex() const { return index_; }
    std::uint16_t getRow() const { return row_; }
    const UIStringC& getLineText(int line) const { return lines_[line]; }
    const UIStringC& getPositionText() const { return position_; }

private:
    void fillLines();
    void showPosition();
    void lineDown();
    void lineUp();
    void pageForward();
    void finish(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC lines_[kLines];
    UIStringC position_;
    std::unique_ptr<StringAdgC> lineFields_[kLines];
    StringAdgC positionField_{kPositionId, &position_, nullptr};
    SoftkeysAdgC softkeys_{kBarId};
    std::vector<LanguageDescC> list_;
    LanguageDescC current_;
    std::uint16_t count_ = 0;
    std::uint16_t index_ = 0;
    std::uint16_t row_ = 0;
    std::uint8_t fillPending_ = 1;
};
