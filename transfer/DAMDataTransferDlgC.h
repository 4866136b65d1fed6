/*
 * Declares a menu dialog whose lines and softkeys share one command prototype, so the handler
 * tells the choices apart by the command's target and the pressed key.
 */
#pragma once
// The data manager's data-transfer menu: export or import. The import line and
// key are hidden on an instrument without a USB stick port.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DAMDataTransferDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14500;
    static constexpr std::int16_t kExportLineId = 14501;
    static constexpr std::int16_t kImportLineId = 14502;
    static constexpr std::int16_t kBarId = 14503;
    static constexpr std::int16_t kExportKey = 14504;
    static constexpr std::int16_t kImportKey = 14505;

    explicit DAMDataTransferDlgC(DamApplC* application);
    ~DAMDataTransferDlgC() override { close(); }
    DAMDataTransferDlgC(const DAMDataTransferDlgC&) = delete;
    DAMDataTransferDlgC& operator=(const DAMDataTransferDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

private:
    void startExport(CommandC** command);
    void startImport(CommandC** command);

    // Declared ahead of the lines, which receive its address while they are constructed; members
    // are built in the order of declaration.
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    AutoNumTextAdgC exportLine_{kExportLineId, &prototype_};
    AutoNumTextAdgC importLine_{kImportLineId, &prototype_};
    // Stays 0 until onOpened has asked for the port, so import cannot start before that.
    std::uint8_t importAvailable_ = 0;
    // A plain pointer that this class does not delete.
    DamApplC* application_;
};
