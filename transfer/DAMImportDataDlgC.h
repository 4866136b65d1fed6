#pragma once
// The entry page of the file imports: it checks for the USB stick and hands
// over to the file manager, in which the surveyor picks the file to import.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DAMImportDataDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14510;
    static constexpr std::int16_t kBarId = 14514;
    static constexpr std::int16_t kBackKey = 14515;
    static constexpr std::int16_t kGoOnKey = 14516;

    // Starts the storage location afresh: no folder, the first entry and row.
    DAMImportDataDlgC();
    ~DAMImportDataDlgC() override { close(); }
    DAMImportDataDlgC(const DAMImportDataDlgC&) = delete;
    DAMImportDataDlgC& operator=(const DAMImportDataDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    void leave(CommandC** command);
    void chooseFile(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC lines_[3];
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC firstLine_{14511, &lines_[0], nullptr};
    StringAdgC secondLine_{14512, &lines_[1], nullptr};
    StringAdgC thirdLine_{14513, &lines_[2], nullptr};
};
