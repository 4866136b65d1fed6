#pragma once
// The data manager's main dialog: nine numbered lines, each repeated on a soft
// key, and a tenth key, each replacing the dialog by the dialog of its area
// (jobs, fixed points, measurements, code lists, formats, deleting data,
// statistics, file manager, data transfer, data consultation). The file
// manager's line and key show only on instruments that have one. The other
// data-manager dialogs come back to it by building a new one.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamDMDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7880;
    static constexpr std::int16_t kBarId = 7889;
    static constexpr int kLineCount = 9;
    static constexpr std::int16_t kLineIds[kLineCount] = {7881, 7882, 7883, 7884, 7885, 7886, 7887, 7888, 7899};
    static constexpr std::int16_t kKeyIds[kLineCount] = {7890, 7891, 7892, 7893, 7894, 7895, 7896, 7897, 7900};
    static constexpr std::int16_t kConsultKey = 7901;
    static constexpr std::int16_t kFileManagerLine = 7888;
    static constexpr std::int16_t kFileManagerKey = 7897;

    explicit DamDMDlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamDMDlgC() override { close(); }
    DamDMDlgC(const DamDMDlgC&) = delete;
    DamDMDlgC& operator=(const DamDMDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    bool hasFileManager() const { return fileManager_ != 0; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    AutoNumTextAdgC& getLine(int index) { return lines_[index]; }

private:
    // The entry of a line or a key, as its line id (7901 for the consultation key); 0 for none.
    std::int16_t entryOfCommand(const CommandC& command) const;
    void runEntry(std::int16_t entry, CommandC** command);
    // Fixed points and measurements need a job: the no-job box instead.
    bool refuseWithoutJobs(CommandC** command);
    void openFileManager(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    AutoNumTextAdgC lines_[kLineCount];
    std::uint8_t fileManager_;
    DamApplC* application_;
};
