/*
 * Renames one file or folder in the storage location's current path. The constructor splits the
 * entry name into base and extension, and rename() joins the edited parts again, so both must
 * treat the last point as the separator. Failed checks keep the page open with the focus on a
 * field to correct, while success updates the storage location and pops the page.
 */
#include "transfer/FileManagerRenameDlgC.h"

#include <cwchar>
#include <string>

#include "platform/FileSystem.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/FileManagerBoxes.h"
#include "transfer/FileManagerMainDlgC.h"
#include "transfer/FileManagerNewFolderDlgC.h"

namespace {
constexpr int kTitleText = 14407;
constexpr std::uint8_t kFileManagerTag = 1;

UIStringC toUiText(const wchar_t* text) { return FileManagerMainDlgC::toUiText(text); }
} // namespace

FileManagerRenameDlgC::FileManagerRenameDlgC(bool isFolder, const FolderEntryT& entry)
    : UserDialogAdgC(kDialogId, 0), isFolder_(isFolder ? 1 : 0)
{
    softkeys_.addKey(kCancelKey, &prototype_);
    softkeys_.addKey(kRenameKey, &prototype_);
    titleField_.setAlignment(StringAdgC::kCentred);
    folderField_.setAlignment(StringAdgC::kPadRight);
    nameField_.addOptions(FileManagerNewFolderDlgC::kNameOptions);
    extensionField_.addOptions(FileManagerNewFolderDlgC::kNameOptions);
    dateField_.setReadOnly(true);
    timeField_.setReadOnly(true);
    title_ = UIStringC(kTitleText);
    copyFileText(folder_, FileLocationC::getInstance(kFileManagerTag)->getPath());
    folderText_ = FileManagerMainDlgC::shortenPath(folder_, FileManagerNewFolderDlgC::kShownPathChars);
    copyFileText(formerName_, entry.name);
    copyFileText(fullBaseName_, entry.name);
    // A folder name is never split, so "data.old" stays whole in the name field. For a file the
    // last point counts: "a.b.txt" gives the base "a.b" and the extension "txt".
    if (isFolder_ != 0) {
        copyFileText(formerExtension_, L" ");
    } else if (wchar_t* dot = std::wcsrchr(fullBaseName_, L'.')) {
        copyFileText(formerExtension_, dot + 1);
        *dot = L'\0';
    }
    // This shortened text is kept beside the editable copy, because rename() compares the two to
    // tell whether the user changed the name.
    shownBaseName_ = toUiText(teskModifyStringLen(fullBaseName_, kShownNameChars, false));
    name_ = shownBaseName_;
    extension_ = toUiText(formerExtension_);
    date_ = toUiText(entry.date);
    time_ = toUiText(entry.time);
}

bool FileManagerRenameDlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && folderField_.isValid() && nameField_.isValid() &&
           extensionField_.isValid() && dateField_.isValid() && timeField_.isValid() && softkeys_.isValid();
}

void FileManagerRenameDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // A folder has no separate extension to edit, and rename() ignores this field for it.
    if (isFolder_ != 0) {
        extensionField_.setDisplayState(this, LeafAdgC::kInactive);
    }
    focusField(&nameField_);
}

void FileManagerRenameDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            popFileManagerPage(command);
        }
    });
}

void FileManagerRenameDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kCancelKey: popFileManagerPage(command); break;
    case kRenameKey: rename(command); break;
    default: break;
    }
}

void FileManagerRenameDlgC::rename(CommandC** command)
{
    // From here on a no-operation command stands in for the key's command, until one of the pops
    // below replaces it.
    delete *command;
    *command = new NopCmdC(0);
    if (name_.isEmpty()) {
        teskBeepAlarm();
        return;
    }
    // The field left as it was shown keeps the full name behind its shortening.
    std::wstring newName =
        name_ == shownBaseName_ ? std::wstring(fullBaseName_) : FileManagerNewFolderDlgC::trimmedText(name_);
    const std::wstring extension = FileManagerNewFolderDlgC::trimmedText(extension_);
    // The comparison is exact, so changing "txt" to "TXT" also counts as a change and asks the
    // question.
    const bool extensionChanged = isFolder_ == 0 && extension != formerExtension_;
    // An emptied extension drops the point as well: base "a" gives "a", not "a.".
    if (isFolder_ == 0 && !extension.empty()) {
        newName += L"." + extension;
    }
    if (extensionChanged) {
        FileManagerRenameExtensionDlgC question;
        // Declining renames nothing; the former extension is put back, but an edited base name
        // stays in its field.
        if (question.doModal() == 0) {
            extension_ = toUiText(formerExtension_);
            focusField(&extensionField_);
            return;
        }
    }
    // The check runs on the joined name, so a base of blanks with the extension "txt" becomes
    // ".txt" and is refused for its leading point.
    if (FileManagerNewFolderDlgC::isRefusedName(newName)) {
        FMGInvalidFileNameDlgC box;
        box.doModal();
        focusField(&nameField_);
        return;
    }
    // An unchanged name closes the page without touching the file system or the storage location.
    if (newName == formerName_) {
        popFileManagerPage(command);
        return;
    }
    const std::wstring from = platform::joinPath(folder_, formerName_);
    const std::wstring to = platform::joinPath(folder_, newName);
    // Both lengths are tested before the move, so a name or path that is too long never reaches
    // the file system. It then shares the box of a failed move.
    if (newName.size() >= FileLocationC::kNameSize || to.size() >= FileLocationC::kPathSize ||
        !platform::FileSystem::moveFile(from, to)) {
        if (isFolder_ != 0) {
            FileManagerRenameExistsDlgC box;
            box.doModal();
            focusField(&nameField_);
        } else {
            FileManagerFileExistsDlgC box;
            box.doModal();
            // After a changed extension the former one is restored and focused; otherwise the user
            // returns to the name.
            if (extensionChanged) {
                extension_ = toUiText(formerExtension_);
                focusField(&extensionField_);
            } else {
                focusField(&nameField_);
            }
        }
        return;
    }
    // Reached only once the move has succeeded, so the storage location never receives a name the
    // medium refused.
    FileLocationC* location = FileLocationC::getInstance(kFileManagerTag);
    location->renameEntry(formerName_, newName.c_str());
    location->setReselectName(newName.c_str());
    popFileManagerPage(command);
}
