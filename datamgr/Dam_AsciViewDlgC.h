#pragma once
// The first lines of the text file chosen in the storage location, numbered,
// seven to a page on two pages, so that the surveyor sees the file's layout
// while defining an ASCII import; only its first 1024 bytes are read. ESC and
// the back key return to the dialog below.
#include <cstddef>
#include <cstdint>
#include <array>
#include <memory>
#include <string>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class Dam_AsciViewDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 15320;
    static constexpr std::int16_t kFirstLineId = 15321;
    static constexpr std::int16_t kBarId = 15335;
    static constexpr std::int16_t kBackKey = 15336;
    static constexpr int kLines = 14;
    static constexpr std::size_t kReadBytes = 1024;

    Dam_AsciViewDlgC();
    ~Dam_AsciViewDlgC() override;
    Dam_AsciViewDlgC(const Dam_AsciViewDlgC&) = delete;
    Dam_AsciViewDlgC& operator=(const Dam_AsciViewDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Reads the file again from its start.
    void onOpened() override;

    const UIStringC& lineText(int index) const { return lines_[index]; }

    using LinesT = std::array<std::string, kLines>;

    // The path of the chosen entry in the folder, or empty when the entry is
    // missing, does not fit or names anything but a file of the folder.
    static std::wstring chosenFilePath(const wchar_t* folder, const wchar_t* entry);
    // The numbered lines of the first bytes of a file, each cut to the characters given; "..." in the
    // last when more lines follow; the count of lines shown.
    static int viewLines(const char* bytes, std::size_t size, std::size_t lineChars, LinesT& lines);

private:
    void loadFile();
    void goBack(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    UIStringC lines_[kLines];
    std::unique_ptr<StringAdgC> lineFields_[kLines];
    std::uint16_t nextLine_ = 0;
};
