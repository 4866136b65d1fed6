#pragma once
// The programs menu (dialog 2500): the programs of the program list, four to a
// page, each as a numbered line and a soft key; choosing one starts it through
// the program launcher.
#include <cstdint>
#include <memory>

#include "instrument/ProgramListC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MenuApplC;

class ProgDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2500;
    static constexpr std::int16_t kFirstTitleId = 2501;
    static constexpr std::int16_t kBarId = 2509;
    static constexpr std::int16_t kFirstLineId = 2540;
    static constexpr int kTitleCount = 5;
    static constexpr int kMaxLines = 20;
    static constexpr int kLinesPerPage = 4;
    // A right-to-left line puts the name right-aligned in this many characters.
    static constexpr int kRightToLeftNameWidth = 21;

    // The menu application is the shell's top application when none is given.
    explicit ProgDlgC(MenuApplC* menu = nullptr);
    ~ProgDlgC() override;
    ProgDlgC(const ProgDlgC&) = delete;
    ProgDlgC& operator=(const ProgDlgC&) = delete;

    // A language without the menu's layout still gives a dialog that ESC leaves.
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // Replaces the type-1000 command in the slot by the launcher's command for
    // the line or soft key that issued it.
    void launchSelectedProgram(CommandC** command);

    int getLineCount() const { return lineCount_; }
    int getPageCount() const;
    const UIStringC& getTitle(int index) const { return titles_[index]; }
    AutoNumTextAdgC& getLine(int position) { return *lines_[position - 1]; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

    // The text of a line: the function-key label and the name, in the order of the language.
    static UIStringC formatLine(int position, const UIStringC& name, bool rightToLeft);

private:
    void handleKey(std::uint32_t key, CommandC** command);
    void fill();

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC titles_[kTitleCount];
    std::unique_ptr<StringAdgC> titleFields_[kTitleCount];
    SoftkeysAdgC softkeys_{kBarId};
    std::unique_ptr<AutoNumTextAdgC> lines_[kMaxLines];
    ProgramListC programs_;
    int lineCount_ = 0;
    MenuApplC* menu_;
};
