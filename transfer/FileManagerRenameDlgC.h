#pragma once
// The file manager's page that gives a file or folder a new name, with the
// extension of a file edited in a field of its own. A name too long for its
// field is shown shortened with "~"; left as shown, the full name is kept.
#include <cstdint>

#include "datamgr/FileLocationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FileManagerRenameDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14220;
    static constexpr std::int16_t kTitleId = 14221;
    static constexpr std::int16_t kFolderId = 14222;
    static constexpr std::int16_t kNameId = 14223;
    static constexpr std::int16_t kExtensionId = 14224;
    static constexpr std::int16_t kDateId = 14225;
    static constexpr std::int16_t kTimeId = 14226;
    static constexpr std::int16_t kBarId = 14227;
    static constexpr std::int16_t kCancelKey = 14228;
    static constexpr std::int16_t kRenameKey = 14229;
    static constexpr unsigned short kShownNameChars = 16;

    FileManagerRenameDlgC(bool isFolder, const FolderEntryT& entry);
    ~FileManagerRenameDlgC() override { close(); }
    FileManagerRenameDlgC(const FileManagerRenameDlgC&) = delete;
    FileManagerRenameDlgC& operator=(const FileManagerRenameDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    UIStringC& getNameText() { return name_; }
    UIStringC& getExtensionText() { return extension_; }

private:
    void rename(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC title_;
    UIStringC folderText_;
    UIStringC name_;
    UIStringC extension_;
    UIStringC date_;
    UIStringC time_;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC titleField_{kTitleId, &title_, nullptr};
    StringAdgC folderField_{kFolderId, &folderText_, nullptr};
    StringAdgC nameField_{kNameId, &name_, nullptr};
    StringAdgC extensionField_{kExtensionId, &extension_, nullptr};
    StringAdgC dateField_{kDateId, &date_, nullptr};
    StringAdgC timeField_{kTimeId, &time_, nullptr};
    wchar_t folder_[FileLocationC::kNameSize] = {};
    wchar_t formerExtension_[FileLocationC::kNameSize] = {};
    wchar_t formerName_[FileLocationC::kNameSize] = {};
    // The name without extension as it stands and as the field first showed it.
    wchar_t fullBaseName_[FileLocationC::kNameSize] = {};
    UIStringC shownBaseName_;
    std::uint8_t isFolder_;
};
