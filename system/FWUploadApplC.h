#pragma once
// The firmware and language upload program: it finds the upload files on the
// USB stick, lets the user choose the firmware (in the file manager) and the
// languages, and has the services write them. Its state lives in the shared
// file location's file kind, since every call of the file manager stops the
// program and its return starts it again.
#include <cstdint>

#include "instrument/SystemMessageBoxes.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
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

// 1 when a language file of the reference version is in the stick's upload
// folder, 0 when there are language files but none of it, -1 when there is
// none; the reference is the installed firmware, or with false the firmware
// file chosen in the file manager (-1 when its header cannot be read).
int findLanguageFiles(bool useInstalledFirmware);
// Hands the file manager the check of its firmware choice (transfer/FirmwareChoiceCheck.h): the chosen firmware
// goes on only with a language file of its version on the stick, else the box that tells what is missing.
void installFirmwareChoiceCheck();

// The boxes of the program: each has the bar of its id + 1 and the key of id + 2 (result 1), and an alarm beep.
class FWUXItemMbxC : public SystemMsgBoxC {
public:
    explicit FWUXItemMbxC(std::int16_t id)
        : SystemMsgBoxC(id, static_cast<std::int16_t>(id + 1), static_cast<std::uint16_t>(id + 2), kNoKey,
                        BeepT::Alarm, 0)
    {
    }
};
// No language file on the stick.
class FWUXLanguageMbxC : public FWUXItemMbxC {
public:
    static constexpr std::int16_t kDialogId = 18850;
    FWUXLanguageMbxC() : FWUXItemMbxC(kDialogId) {}
};
// No firmware file on the stick.
class FWUXFirmwareMbxC : public FWUXItemMbxC {
public:
    static constexpr std::int16_t kDialogId = 18855;
    FWUXFirmwareMbxC() : FWUXItemMbxC(kDialogId) {}
};
// Language files on the stick, but none of the version needed.
class FWUVersionXMbxC : public SystemBoxT<18870, false, SystemBeepT::Alarm> {};
// Writing a file failed.
class FWUFailedMbxC : public SystemBoxT<18880, false, SystemBeepT::Alarm> {};
