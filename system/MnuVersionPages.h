#pragma once
// The two version pages of the service pages: the version page (1000) with
// the firmware, the language and its version, the EDM version and the
// instrument's programs four to a page, and the software information page
// (1050) with the first boot loader and two further components. Each opens
// the other; ESC leaves to the settings menu.
#include <cstdint>
#include <vector>

#include "instrument/ProgramListC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MnuQa2DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1000;
    static constexpr std::int16_t kPageLineId = 1029;
    static constexpr std::int16_t kFirstProgramLineId = 1009;
    static constexpr int kProgramLines = 20;
    static constexpr std::int16_t kBarId = 1030;
    static constexpr std::int16_t kInfoKey = 1031;
    static constexpr std::int16_t kQuitKey = 1032;
    static constexpr std::int16_t kSoftwareKey = 1034;

    MnuQa2DlgC();
    ~MnuQa2DlgC() override;
    MnuQa2DlgC(const MnuQa2DlgC&) = delete;
    MnuQa2DlgC& operator=(const MnuQa2DlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    // The program lines of the programs in list order (only the first twenty
    // are looked at): programs 15 to 18 share one line.
    void fillProgramLines(const std::vector<std::int32_t>& programs);
    // Pages of version lines and program lines four to a page.
    static int pageCount(int lineCount) { return (lineCount - 1) / 4 + 2; }

    std::int16_t getLineCount() const { return lineCount_; }
    const UIStringC& lineText(std::int16_t id) const;

private:
    void fillVersions();
    void nextPage(CommandC** command);
    UIStringC* textOf(std::int16_t id);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC firmware_;
    UIStringC build_;
    UIStringC language_;
    UIStringC languageVersion_;
    UIStringC empty_;
    UIStringC edmVersion_;
    UIStringC pageLine_;
    UIStringC programTexts_[kProgramLines];
    StringAdgC firmwareField_{1001, &firmware_, nullptr};
    StringAdgC buildField_{1002, &build_, nullptr};
    StringAdgC languageField_{1003, &language_, nullptr};
    StringAdgC languageVersionField_{1004, &languageVersion_, nullptr};
    StringAdgC emptyField_{1007, &empty_, nullptr};
    StringAdgC edmVersionField_{1008, &edmVersion_, nullptr};
    StringAdgC pageLineField_{kPageLineId, &pageLine_, nullptr};
    StringAdgC* programFields_[kProgramLines] = {};
    SoftkeysAdgC softkeys_{kBarId};
    ProgramListC programs_;
    std::int16_t lineCount_ = 0;
};

class MnuSWInfoDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1050;
    static constexpr std::int16_t kBarId = 1054;
    static constexpr std::int16_t kVersionKey = 1055;

    MnuSWInfoDlgC();
    ~MnuSWInfoDlgC() override;
    MnuSWInfoDlgC(const MnuSWInfoDlgC&) = delete;
    MnuSWInfoDlgC& operator=(const MnuSWInfoDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    const UIStringC& lineText(int index) const { return texts_[index]; }

private:
    UserCmdC prototype_{CommandC::User, 0};
    UIStringC texts_[3];
    StringAdgC bootField_{1051, &texts_[0], nullptr};
    StringAdgC firstComponentField_{1052, &texts_[1], nullptr};
    StringAdgC secondComponentField_{1053, &texts_[2], nullptr};
    SoftkeysAdgC softkeys_{kBarId};
};
