/*
 * Asks for a folder name and makes that folder inside the one handed to the constructor. ESC and
 * the cancel key end in the same pop command, while the create key tests the typed text, builds
 * the path and tries the directory. Every refusal leaves a no-operation command, so the page stays
 * with its text. Success stores the name in the shared storage location before the page is popped.
 */
#include "transfer/FileManagerNewFolderDlgC.h"

#include <cwchar>

#include "instrument/SystemMessageBoxes.h"
#include "platform/FileSystem.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/FileManagerBoxes.h"
#include "transfer/FileManagerMainDlgC.h"

namespace {
constexpr int kTitleText = 14406;
constexpr std::uint32_t kErrorDiskFull = 112;
constexpr std::uint8_t kFileManagerTag = 1;
} // namespace

// Deletes the command it finds before putting the pop in its place, so callers must not keep a
// pointer to the old one. A null command is fine, which the ESC path relies on.
void popFileManagerPage(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    delete *command;
    *command = pop;
}

bool FileManagerNewFolderDlgC::isRefusedName(const std::wstring& name)
{
    // Only a leading point is refused ("." and ".." among them): "1..2" is a name like any other.
    if (name.find_first_not_of(L' ') == std::wstring::npos || name[0] == L'.') {
        return true;
    }
    return name.find_first_of(L"\\/:*?\"<>|") != std::wstring::npos;
}

std::wstring FileManagerNewFolderDlgC::trimmedText(const UIStringC& text)
{
    std::wstring wide;
    for (const char16_t* at = text.getText(); *at != u'\0'; ++at) {
        wide += static_cast<wchar_t>(*at);
    }
    // For two blanks, "ab c" and one blank, first is 2 and the last non-blank is 5, so 5 - 2 + 1 =
    // 4 characters remain and the inner blank survives.
    const std::size_t first = wide.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    return wide.substr(first, wide.find_last_not_of(L' ') - first + 1);
}

FileManagerNewFolderDlgC::FileManagerNewFolderDlgC(const wchar_t* folder) : UserDialogAdgC(kDialogId, 0)
{
    copyFileText(folder_, folder);
    softkeys_.addKey(kCancelKey, &prototype_);
    softkeys_.addKey(kCreateKey, &prototype_);
    titleField_.setAlignment(StringAdgC::kCentred);
    folderField_.setAlignment(StringAdgC::kPadRight);
    nameField_.addOptions(kNameOptions);
    title_ = UIStringC(kTitleText);
    // Only the display is shortened; create() joins the new name to folder_.
    folderText_ = FileManagerMainDlgC::shortenPath(folder_, kShownPathChars);
}

bool FileManagerNewFolderDlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && folderField_.isValid() && nameField_.isValid() &&
           softkeys_.isValid();
}

void FileManagerNewFolderDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    focusField(&nameField_);
}

void FileManagerNewFolderDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            cancel(command);
        }
    });
}

void FileManagerNewFolderDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kCancelKey: cancel(command); break;
    case kCreateKey: create(command); break;
    default: break;
    }
}

void FileManagerNewFolderDlgC::cancel(CommandC** command)
{
    FileLocationC::getInstance(kFileManagerTag)->setReselectName(L"");
    popFileManagerPage(command);
}

void FileManagerNewFolderDlgC::create(CommandC** command)
{
    // The soft-key command is consumed at once, so each early return below leaves the dialog open.
    delete *command;
    *command = new NopCmdC(0);
    if (name_.isEmpty()) {
        teskBeepAlarm();
        return;
    }
    const std::wstring name = trimmedText(name_);
    if (isRefusedName(name)) {
        FMGInvalidFileNameDlgC box;
        box.doModal();
        return;
    }
    const std::wstring path = platform::joinPath(folder_, name);
    // A folder whose path the file manager cannot hold is not made.
    if (path.size() >= FileLocationC::kPathSize || !platform::FileSystem::createDirectory(path)) {
        // The error code is read only if a creation was really tried. An overlong path gets the
        // same box as other failures.
        if (path.size() < FileLocationC::kPathSize && platform::FileSystem::lastError() == kErrorDiskFull) {
            USBNoSpaceDlgC box;
            box.doModal();
        } else {
            FileManagerFolderExistsDlgC box;
            box.doModal();
        }
        return;
    }
    FileLocationC::getInstance(kFileManagerTag)->setReselectName(name.c_str());
    popFileManagerPage(command);
}
