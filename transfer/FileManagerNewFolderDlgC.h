#pragma once
// The file manager's page that makes a folder in the current folder; the name
// of a new folder is left in the storage location to be highlighted.
#include <cstdint>
#include <string>

#include "datamgr/FileLocationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FileManagerNewFolderDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14100;
    static constexpr std::int16_t kTitleId = 14101;
    static constexpr std::int16_t kFolderId = 14102;
    static constexpr std::int16_t kNameId = 14103;
    static constexpr std::int16_t kBarId = 14104;
    static constexpr std::int16_t kCancelKey = 14105;
    static constexpr std::int16_t kCreateKey = 14106;
    // Characters of the folder field.
    static constexpr std::size_t kShownPathChars = 32;
    // The editor's letters, digits, blank and signs.
    static constexpr std::uint32_t kNameOptions = 1 | 2 | 4 | 32;

    explicit FileManagerNewFolderDlgC(const wchar_t* folder);
    ~FileManagerNewFolderDlgC() override { close(); }
    FileManagerNewFolderDlgC(const FileManagerNewFolderDlgC&) = delete;
    FileManagerNewFolderDlgC& operator=(const FileManagerNewFolderDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    UIStringC& getNameText() { return name_; }

    // A name that no file or folder may take: one that begins with ".", holds
    // "..", a character the file system refuses, or nothing but blanks.
    static bool isRefusedName(const std::wstring& name);
    // The text without its leading and trailing blanks, as wide characters.
    static std::wstring trimmedText(const UIStringC& text);

private:
    void create(CommandC** command);
    void cancel(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC title_;
    UIStringC folderText_;
    UIStringC name_;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC titleField_{kTitleId, &title_, nullptr};
    StringAdgC folderField_{kFolderId, &folderText_, nullptr};
    StringAdgC nameField_{kNameId, &name_, nullptr};
    wchar_t folder_[FileLocationC::kNameSize] = {};
};

// Closes the top sub-dialog of the file manager.
void popFileManagerPage(CommandC** command);
