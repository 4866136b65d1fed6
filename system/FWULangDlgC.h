#pragma once
// The language lists of the upload program: the language files on the stick
// that fit the firmware (the installed one for a language upload, the chosen
// file for a firmware upload), six to a screen, each marked to be installed or
// not (18530); and, for a firmware upload with several languages, the choice
// of the language to make current (18580).
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "system/FWUploadFiles.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FWULangDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 18530;
    static constexpr std::int16_t kFirstNameLine = 18531;
    static constexpr std::int16_t kFirstChoice = 18537;
    static constexpr std::int16_t kPositionLine = 18543;
    static constexpr std::int16_t kBarId = 18544;
    static constexpr std::int16_t kBackKey = 18545;
    static constexpr std::int16_t kContinueKey = 18546;
    static constexpr std::int16_t kInstallItem = 197;
    static constexpr std::int16_t kSkipItem = 198;
    static constexpr int kRows = 6;
    static constexpr std::uint8_t kLanguageMode = 0;
    static constexpr std::uint8_t kFirmwareMode = 1;

    explicit FWULangDlgC(std::uint8_t mode);
    ~FWULangDlgC() override;
    FWULangDlgC(const FWULangDlgC&) = delete;
    FWULangDlgC& operator=(const FWULangDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    const FWUFileListT& getList() const { return list_; }
    std::uint16_t getCursorIndex() const { return cursorIndex_; }
    std::uint16_t getCursorRow() const { return cursorRow_; }
    const UIStringC& nameText(int row) const { return names_[row]; }
    const UIStringC& positionText() const { return position_; }
    bool isContinueShown() const;

private:
    void buildList();
    void fillRows();
    void showPosition();
    void updateContinueKey();
    void moveDown();
    void moveUp();
    void nextPage();
    void takeChoice();
    void goBack(CommandC** command);
    void goBackToChoice(CommandC** command);
    void proceed(CommandC** command);
    int entryCount() const { return static_cast<int>(list_.size()); }

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    UIStringC names_[kRows];
    std::unique_ptr<StringAdgC> nameLines_[kRows];
    std::unique_ptr<SelectionListAdgC> choices_[kRows];
    UIStringC position_;
    StringAdgC positionLine_{kPositionLine, &position_, nullptr};
    FWUFileListT list_;
    std::uint16_t cursorIndex_ = 0;
    std::uint16_t cursorRow_ = 0;
    std::uint8_t mode_;
    std::uint8_t firstOpen_ = 1;
};

class FWUActiveLangDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 18580;
    static constexpr std::int16_t kChoiceId = 18581;
    static constexpr std::int16_t kBarId = 18582;
    static constexpr std::int16_t kBackKey = 18583;
    static constexpr std::int16_t kConfirmKey = 18584;

    explicit FWUActiveLangDlgC(const FWUFileListT& list);
    ~FWUActiveLangDlgC() override;
    FWUActiveLangDlgC(const FWUActiveLangDlgC&) = delete;
    FWUActiveLangDlgC& operator=(const FWUActiveLangDlgC&) = delete;

    bool isValid() override;
    void onOpened() override;
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    const UIStringC& candidateText() const { return candidateText_; }

private:
    void firstCandidate();
    void showCandidate();
    void stepCandidate(int step);
    void confirmCandidate(CommandC** command);

    SoftkeysAdgC softkeys_{kBarId};
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC choice_{kChoiceId};
    UIStringC candidateText_;
    std::int16_t candidate_ = 0;
    FWUFileListT list_;
    std::uint8_t firstOpen_ = 1;
};

// The name's last characters, as many as fit.
UIStringC lastCharacters(const wchar_t* name, std::size_t count);
// InvalidDataDlgC and on its YES the battery box; their answer (0 cancels the upload).
int confirmFirmwareUpload();
