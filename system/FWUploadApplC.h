#pragma once
// The firmware and language upload program: it finds the upload files on the
// USB stick, lets the user choose the firmware (in the file manager) and the
// languages, and has the services write them. Its state lives in the shared
// file location's file kind, since every call of the file manager stops the
// program and its return starts it again.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "transfer/FWUploadBoxes.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FileLocationC;

// The file kinds of the shared location that the program follows.
namespace upload_kind {
constexpr std::uint32_t kFirmwareWithLanguages = 7;
constexpr std::uint32_t kLanguages = 8;
constexpr std::uint32_t kMenu = 9;
constexpr std::uint32_t kFirmwareAlone = 10;
} // namespace upload_kind

class FWUploadApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kNameTextId = 816;
    static constexpr std::uint8_t kOwner = 0;
    static constexpr int kUseCountId = 189;
    static constexpr std::uint32_t kStickRemoved = 18;

    FWUploadApplC() = default;
    // Frees the file location when this program created it.
    ~FWUploadApplC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool hasDialog() { return topDialog() != nullptr; }

    // The shared location, created for the program when there is none.
    static FileLocationC& location();
    static void setKind(std::uint32_t kind);
    // An application command that replaces the program by a new one at its menu.
    static void answerRestartAtMenu(CommandC** command);

private:
    void handleSystemMessage(std::uint32_t code, CommandC** command);
};

class FWUploadMainDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 18500;
    static constexpr std::int16_t kFirmwareLine = 18501;
    static constexpr std::int16_t kLanguageLine = 18502;
    static constexpr std::int16_t kBarId = 18503;
    static constexpr std::int16_t kFirmwareKey = 18504;
    static constexpr std::int16_t kLanguageKey = 18505;

    FWUploadMainDlgC();
    ~FWUploadMainDlgC() override;
    FWUploadMainDlgC(const FWUploadMainDlgC&) = delete;
    FWUploadMainDlgC& operator=(const FWUploadMainDlgC&) = delete;

    bool isValid() override;
    void handleCommand(CommandC** command) override;

private:
    // False when the user gave up waiting for the stick.
    bool waitForStick();
    void chooseFirmwareUpload(CommandC** command);
    void chooseLanguageUpload(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    AutoNumTextAdgC firmwareLine_{kFirmwareLine, &prototype_};
    AutoNumTextAdgC languageLine_{kLanguageLine, &prototype_};
    SoftkeysAdgC softkeys_{kBarId};
};
