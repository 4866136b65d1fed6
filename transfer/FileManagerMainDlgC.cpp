#include "transfer/FileManagerMainDlgC.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <ctime>
#include <cwchar>
#include <string>

#include "appsvc/UserSettings.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/FileManagerApplC.h"
#include "transfer/FileManagerBoxes.h"
#include "transfer/FileManagerNewFolderDlgC.h"
#include "transfer/FileManagerRenameDlgC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
// The user-key function that the file manager refuses.
constexpr std::int16_t kRefusedUserFunction = 3;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr std::uint8_t kFileManagerTag = 1;
constexpr const wchar_t* kParentName = L"...";
constexpr const wchar_t* kAllFiles = L"\\*.*";
constexpr std::size_t kShownNameChars = 11;
constexpr std::size_t kShownFolderChars = 9;
constexpr std::uint16_t kMaxEntries = 0xFFFF;

constexpr int kBrowseTitle = 14400;
constexpr int kImportTitle = 14409;
constexpr int kFolderTitle = 14411;
constexpr int kDateHeader = 14404;
constexpr int kTimeHeader = 14405;
constexpr int kSizeHeader = 14408;
constexpr int kVersionHeader = 14412;

bool isParent(const FolderEntryT& entry) { return std::wcscmp(entry.name, kParentName) == 0; }

// The extension after the last ".", or null when the name has none.
const wchar_t* extensionOf(const wchar_t* name)
{
    const wchar_t* dot = std::wcsrchr(name, L'.');
    return dot != nullptr ? dot + 1 : nullptr;
}

void replaceByNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

void pushSubDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(dialog, DlgCmdC::Push);
    delete *command;
    *command = push;
}
} // namespace

UIStringC FileManagerMainDlgC::toUiText(const wchar_t* text)
{
    char narrow[FileLocationC::kPathSize * 2] = {};
    teskWCharToAscii(text, narrow, sizeof narrow);
    narrow[UIStringC::kCapacity] = '\0';
    return UIStringC(narrow);
}

FileManagerMainDlgC::FileManagerMainDlgC(std::int16_t dialogId, bool firmwareMode)
    : UserDialogAdgC(dialogId, 0), softkeys_(static_cast<std::int16_t>(dialogId + kBar)),
      location_(FileLocationC::getInstance(kFileManagerTag)),
      detailColumn_(firmwareMode ? kVersionColumn : kDateColumn), firmwareMode_(firmwareMode ? 1 : 0)
{
    for (int offset = 1; offset <= kFieldCount; ++offset) {
        UIStringC* text = offset == kTitleField ? &title_ : &texts_[offset - 2];
        fields_[offset - 1] = std::make_unique<StringAdgC>(static_cast<std::int16_t>(dialogId + offset), text, nullptr);
        if (offset < kPageCounterField) {
            fields_[offset - 1]->setAlignment(StringAdgC::kPadRight);
        }
        if (offset >= kFirstNameField && offset <= 7) {
            fields_[offset - 1]->setReadOnly(true);
        }
    }
    for (std::int16_t function : {kNewFolderKey, kDeleteKey, kViewKey, kRenameKey, kSelectKey}) {
        softkeys_.addKey(static_cast<std::int16_t>(dialogId + function), &prototype_);
    }
}

bool FileManagerMainDlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !softkeys_.isValid()) {
        return false;
    }
    for (const auto& field : fields_) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

const wchar_t* FileManagerMainDlgC::mediumRoot() const { return teskGetRemovableMemoryPath(); }

bool FileManagerMainDlgC::inExportMode() const
{
    const std::uint32_t mode = location_->getMode();
    return mode >= 7 && mode <= 14;
}

bool FileManagerMainDlgC::isFixedHighlight() const
{
    const std::uint32_t mode = location_->getMode();
    return mode >= 8 && mode <= 14;
}

void FileManagerMainDlgC::setSearchPattern(const wchar_t* folder)
{
    std::swprintf(searchPattern_, sizeof searchPattern_ / sizeof searchPattern_[0], L"%ls%ls", folder, kAllFiles);
}

void FileManagerMainDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (neverOpened_ != 0) {
        neverOpened_ = 0;
        listRow_ = location_->getListRow();
        const std::uint32_t mode = location_->getMode();
        const wchar_t* subFolder = L"";
        int titleId = 0;
        switch (mode) {
        case 0: titleId = kBrowseTitle; break;
        case 1:
        case 2:
        case 15: titleId = kImportTitle; break;
        case 5: break;
        default: titleId = kFolderTitle; break;
        }
        switch (mode) {
        case 1:
        case 2:
        case 7:
        case 8:
        case 9:
        case 10: subFolder = L"\\Jobs"; break;
        case 3:
        case 11:
        case 12: subFolder = L"\\Formats"; break;
        case 4:
        case 13: subFolder = L"\\Codes"; break;
        case 14: subFolder = L"\\System"; break;
        default: break;
        }
        title_ = titleId != 0 ? UIStringC(titleId) : UIStringC();
        if (location_->getPath()[0] == L'\0') {
            wchar_t start[FileLocationC::kPathSize] = {};
            std::swprintf(start, FileLocationC::kPathSize, L"%ls%ls", mediumRoot(), subFolder);
            location_->setPath(start);
            if (mode == 1) {
                // The folder of the last import file, when it is still there.
                const char16_t* remembered = UserSettingsC::getInstance()->fileManagerFolder;
                wchar_t folder[UserSettingsC::kFolderUnits + 1] = {};
                for (std::size_t at = 0; at < UserSettingsC::kFolderUnits && remembered[at] != u'\0'; ++at) {
                    folder[at] = static_cast<wchar_t>(remembered[at]);
                }
                if (folder[0] != L'\0' && teskFileExist(folder, L"") == 0) {
                    location_->setPath(folder);
                }
            }
        }
        relist();
    }
    if (relistPending_ != 0) {
        relist();
        reselectByName();
        relistPending_ = 0;
    }
    // The dialog keeps no saved focus across a sub-dialog: the highlight is the focused row.
    focusRow();
    showPage();
    softkeys_.setKeyState(static_cast<std::int16_t>(getId() + kNewFolderKey), LeafAdgC::kNormal);
    updateSoftkeys();
}

void FileManagerMainDlgC::relist()
{
    setSearchPattern(location_->getPath());
    readFolder();
    const std::uint16_t count = location_->getEntryCount();
    if (location_->getCurrentIndex() >= count) {
        location_->setCurrentIndex(count > 0 ? static_cast<std::uint16_t>(count - 1) : 0);
    }
    fitListRow();
}

bool FileManagerMainDlgC::isSkippedName(const std::wstring& name)
{
    return !name.empty() && name[0] == L'.' && (name.size() == 1 || name[1] == L'.');
}

void FileManagerMainDlgC::readFolder()
{
    location_->clearEntries();
    wchar_t rootPattern[FileLocationC::kPathSize + 4] = {};
    std::swprintf(rootPattern, sizeof rootPattern / sizeof rootPattern[0], L"%ls%ls", mediumRoot(), kAllFiles);
    if (std::wcscmp(searchPattern_, rootPattern) != 0) {
        location_->addEntry(FolderEntryT::kFolder, kParentName);
    }
    short dateOrder = 0;
    if (teskGetStatus(status::dateOrder, dateOrder) != 0) {
        dateOrder = 0;
    }
    bool cut = false;
    for (const platform::FindEntry& found : platform::FileSystem::find(searchPattern_)) {
        if (isSkippedName(found.name) || found.name.size() >= FolderEntryT::kTextSize) {
            continue;
        }
        // The list counts its entries in 16 bits: the first ones in name order are listed.
        if (location_->getEntryCount() == kMaxEntries) {
            cut = true;
            break;
        }
        location_->addFoundEntry(found, dateOrder);
    }
    if (location_->getEntryCount() > 1) {
        location_->sortEntries();
    }
    if (cut) {
        FileManagerFirstEntriesDlgC notice;
        notice.doModal();
    }
}

UIStringC FileManagerMainDlgC::shortenPath(const wchar_t* path, std::size_t width)
{
    std::wstring shown = path != nullptr ? path : L"";
    while (shown.size() > width) {
        // The text after "..." (or the whole path at first) without its leading folder.
        const std::size_t from = shown.compare(0, 3, L"...") == 0 ? 3 : 0;
        const std::size_t next = shown.find(L'\\', from + 1);
        if (next == std::wstring::npos) {
            shown = L"..." + shown.substr(shown.size() - (width - 3));
            break;
        }
        shown = L"..." + shown.substr(next);
    }
    return toUiText(shown.c_str());
}

void FileManagerMainDlgC::showPage()
{
    const int count = location_->getEntryCount();
    const int index = location_->getCurrentIndex();
    const int first = listRow_ > index ? index : index - listRow_;
    static constexpr int kDetailHeaders[] = {kDateHeader, kTimeHeader, kSizeHeader, kVersionHeader};
    texts_[kDetailHeaderField - 2] = UIStringC(kDetailHeaders[detailColumn_ - kDateColumn]);
    for (int row = 0; row < 2; ++row) {
        UIStringC& name = texts_[kFirstNameField - 2 + row];
        UIStringC& detail = texts_[kFirstDetailField - 2 + row];
        const int at = first + row;
        if (at >= count) {
            name = UIStringC(" ");
            detail = UIStringC(" ");
            continue;
        }
        // The full entry of a row on the page only.
        FolderEntryT entry;
        location_->getEntry(static_cast<std::uint16_t>(at), entry);
        wchar_t shown[FolderEntryT::kTextSize + 2] = {};
        if (entry.kind == FolderEntryT::kFolder && !isParent(entry)) {
            std::swprintf(shown, sizeof shown / sizeof shown[0], L"?%ls",
                          teskModifyStringLen(entry.name, kShownFolderChars, true));
        } else {
            std::swprintf(shown, sizeof shown / sizeof shown[0], L"%ls",
                          teskModifyStringLen(entry.name, kShownNameChars, true));
        }
        wchar_t padded[FolderEntryT::kTextSize + 2] = {};
        std::swprintf(padded, sizeof padded / sizeof padded[0], L"%-11ls", shown);
        name = toUiText(padded);
        const wchar_t* value = detailColumn_ == kDateColumn   ? entry.date
                               : detailColumn_ == kTimeColumn ? entry.time
                               : detailColumn_ == kSizeColumn ? entry.size
                                                              : entry.info;
        wchar_t column[FolderEntryT::kTextSize + 2] = {};
        std::swprintf(column, sizeof column / sizeof column[0], L"|%ls", value);
        detail = toUiText(column);
    }
    texts_[kFolderField - 2] = shortenPath(location_->getPath(), kShownPathChars);
    const int pages = (count - 1) / 2 + 1;
    const int current = (2 - listRow_) + index <= count - 1 ? index / 2 + 1 : pages;
    texts_[kPageCounterField - 2].format("%d/%d", current, pages);
}

bool FileManagerMainDlgC::isProtected(const FolderEntryT& entry) const
{
    if (entry.kind == FolderEntryT::kFolder) {
        if (isParent(entry)) {
            return true;
        }
        for (const wchar_t* name : {L"System", L"Formats", L"Codes", L"Jobs"}) {
            if (platform::equalsNoCase(entry.name, name)) {
                return true;
            }
        }
        return false;
    }
    const wchar_t* extension = extensionOf(entry.name);
    if (extension == nullptr) {
        return false;
    }
    for (const wchar_t* known : {L"fw", L"lay", L"def"}) {
        if (platform::equalsNoCase(extension, known)) {
            return true;
        }
    }
    return false;
}

void FileManagerMainDlgC::updateSoftkeys()
{
    const std::int16_t id = getId();
    FolderEntryT entry;
    const bool any = location_->getEntry(location_->getCurrentIndex(), entry);
    const std::uint32_t changeState = any && !isProtected(entry) ? LeafAdgC::kNormal : LeafAdgC::kHidden;
    softkeys_.setKeyState(static_cast<std::int16_t>(id + kDeleteKey), changeState);
    softkeys_.setKeyState(static_cast<std::int16_t>(id + kRenameKey), firmwareMode_ != 0 ? LeafAdgC::kHidden : changeState);
    const std::uint32_t mode = location_->getMode();
    if (mode >= 1 && mode <= 5) {
        const bool file = any && entry.kind == FolderEntryT::kFile;
        softkeys_.setKeyState(static_cast<std::int16_t>(id + kSelectKey), file ? LeafAdgC::kNormal : LeafAdgC::kHidden);
    }
}

void FileManagerMainDlgC::focusRow()
{
    const int offset = listRow_ == 0 ? kFirstNameField : kFirstNameField + 1;
    focusField(fields_[offset - 1].get());
}

void FileManagerMainDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) { handleKey(key.getKeyCode(), command); });
}

void FileManagerMainDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc: goBack(command); break;
    case ui_keys::kEnter:
        if (firmwareMode_ != 0) {
            selectEntry(command);
            return;
        }
        if (!inExportMode()) {
            openFolder();
        }
        break;
    case ui_keys::kPageDown:
        pageForward();
        replaceByNop(command);
        break;
    case ui_keys::kUp:
        if (!isFixedHighlight()) {
            moveUp();
        }
        break;
    case ui_keys::kDown:
        if (!isFixedHighlight()) {
            moveDown();
        }
        break;
    case ui_keys::kUser1:
    case ui_keys::kUser2:
        if (getUserKeyFunction(key) == kRefusedUserFunction) {
            teskBeepAlarm();
            replaceByNop(command);
        }
        break;
    default: break;
    }
    softkeys_.setKeyState(static_cast<std::int16_t>(getId() + kNewFolderKey), LeafAdgC::kNormal);
    updateSoftkeys();
    if (!isFixedHighlight()) {
        focusRow();
    }
}

void FileManagerMainDlgC::moveUp()
{
    if (location_->getCurrentIndex() == 0) {
        return;
    }
    location_->moveIndexBack(1);
    if (listRow_ > 0) {
        --listRow_;
    }
    showPage();
}

void FileManagerMainDlgC::moveDown()
{
    const std::uint16_t count = location_->getEntryCount();
    if (count == 0 || location_->getCurrentIndex() >= count - 1) {
        return;
    }
    location_->moveIndexForward(1);
    if (listRow_ == 0 && count > 1) {
        listRow_ = 1;
    }
    showPage();
}

void FileManagerMainDlgC::pageForward()
{
    const int count = location_->getEntryCount();
    if (count <= 2) {
        return;
    }
    const int index = location_->getCurrentIndex();
    const int first = index - listRow_;
    // On the last page the key stops.
    if (first + 2 > count - 1) {
        return;
    }
    const int moved = index + 2 <= count - 1 ? index + 2 : count - 1;
    location_->setCurrentIndex(static_cast<std::uint16_t>(moved));
    listRow_ = static_cast<std::uint16_t>(moved - (first + 2));
    showPage();
}

void FileManagerMainDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    handleSoftkey(static_cast<std::int16_t>(softkeys_.getPressedKey() - getId()), command);
}

void FileManagerMainDlgC::handleSoftkey(std::int16_t function, CommandC** command)
{
    switch (function) {
    case kNewFolderKey: openNewFolderDialog(command); return;
    case kRenameKey: openRenameDialog(command); return;
    case kSelectKey: selectEntry(command); return;
    case kDeleteKey: deleteEntry(); break;
    case kViewKey: cycleDetailColumn(); break;
    default: break;
    }
    replaceByNop(command);
}

void FileManagerMainDlgC::leaveProgram(CommandC** command, std::uint32_t fileKind, bool setKind)
{
    if (setKind) {
        location_->setFileKind(fileKind);
    }
    location_->setListRow(listRow_);
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    delete *command;
    *command = leave;
}

void FileManagerMainDlgC::goBack(CommandC** command)
{
    if (firmwareMode_ != 0) {
        leaveProgram(command, FileManagerApplC::kFirmwareRefused, true);
        return;
    }
    if (inExportMode()) {
        leaveProgram(command, FileManagerApplC::kExportFolderLeft, true);
        return;
    }
    if (std::wcscmp(location_->getPath(), mediumRoot()) != 0) {
        goUp();
        relist();
        listRow_ = 0;
        location_->resetIndex();
        focusRow();
        showPage();
        replaceByNop(command);
        return;
    }
    const std::uint32_t mode = location_->getMode();
    if (mode >= 1 && mode <= 5) {
        std::fill(std::begin(UserSettingsC::getInstance()->fileManagerFolder),
                  std::end(UserSettingsC::getInstance()->fileManagerFolder), u'\0');
        leaveProgram(command, FileManagerApplC::kImportLeft, true);
        return;
    }
    leaveProgram(command, 0, false);
}

void FileManagerMainDlgC::goUp()
{
    std::wstring parent = searchPattern_;
    const std::size_t patternLength = std::wcslen(kAllFiles);
    if (parent.size() >= patternLength) {
        parent.erase(parent.size() - patternLength);
    }
    const std::size_t last = parent.rfind(L'\\');
    parent.erase(last != std::wstring::npos ? last : 0);
    const wchar_t* folder = parent.size() > std::wcslen(mediumRoot()) ? parent.c_str() : mediumRoot();
    location_->setPath(folder);
    setSearchPattern(location_->getPath());
}

void FileManagerMainDlgC::openFolder()
{
    FolderEntryT entry;
    if (!location_->getEntry(location_->getCurrentIndex(), entry) || entry.kind != FolderEntryT::kFolder) {
        return;
    }
    if (isParent(entry)) {
        goUp();
    } else {
        wchar_t* path = location_->getPath();
        const std::size_t length = std::wcslen(path);
        // A folder whose path does not fit is not entered rather than entered cut.
        if (length + 1 + std::wcslen(entry.name) >= FileLocationC::kPathSize) {
            teskBeepAlarm();
            return;
        }
        std::swprintf(path + length, FileLocationC::kPathSize - length, L"\\%ls", entry.name);
        setSearchPattern(path);
    }
    listRow_ = 0;
    location_->resetIndex();
    focusRow();
    readFolder();
    showPage();
}

void FileManagerMainDlgC::cycleDetailColumn()
{
    const std::uint16_t last = firmwareMode_ != 0 ? kVersionColumn : kSizeColumn;
    detailColumn_ = static_cast<std::uint16_t>(detailColumn_ >= last ? kDateColumn : detailColumn_ + 1);
    showPage();
}

bool FileManagerMainDlgC::deleteFolderTree(const wchar_t* folder)
{
    bool deleted = true;
    for (const platform::FindEntry& found : platform::FileSystem::find(platform::joinPath(folder, L"*.*"))) {
        if (found.name == L"." || found.name == L"..") {
            continue;
        }
        const std::wstring path = platform::joinPath(folder, found.name);
        if ((found.attributes & platform::kAttributeDirectory) != 0) {
            deleted = deleteFolderTree(path.c_str()) && deleted;
            deleted = platform::FileSystem::removeDirectory(path) && deleted;
        } else {
            deleted = platform::FileSystem::deleteFile(path) && deleted;
        }
    }
    return deleted;
}

void FileManagerMainDlgC::deleteEntry()
{
    FolderEntryT entry;
    const std::uint16_t index = location_->getCurrentIndex();
    if (!location_->getEntry(index, entry) || isProtected(entry)) {
        return;
    }
    const std::wstring path = platform::joinPath(location_->getPath(), entry.name);
    location_->setListRow(listRow_);
    const bool folder = entry.kind == FolderEntryT::kFolder;
    std::int32_t answer = 0;
    if (folder) {
        FileManagerDeleteFolderDlgC question(entry.name);
        answer = question.doModal();
    } else {
        FileManagerDeleteFileDlgC question(entry.name);
        answer = question.doModal();
    }
    if (answer != 1) {
        return;
    }
    bool deleted = false;
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.setBusyState(BusyStateAdgC::kLargeIcon);
        busy.start();
        if (folder) {
            deleted = platform::FileSystem::removeDirectory(path);
            if (!deleted) {
                deleteFolderTree(path.c_str());
                deleted = platform::FileSystem::removeDirectory(path);
            }
        } else {
            deleted = platform::FileSystem::deleteFile(path);
        }
    }
    const std::uint16_t formerCount = location_->getEntryCount();
    readFolder();
    const std::uint16_t count = location_->getEntryCount();
    if (count < 2) {
        location_->resetIndex();
        listRow_ = 0;
    } else if (index + 1 >= formerCount || index >= count) {
        location_->setCurrentIndex(static_cast<std::uint16_t>(count - 1));
    }
    fitListRow();
    showPage();
    softkeys_.setKeyState(static_cast<std::int16_t>(getId() + kNewFolderKey), LeafAdgC::kNormal);
    updateSoftkeys();
    if (!deleted) {
        USBXAccessDlgC box;
        box.doModal();
    }
}

void FileManagerMainDlgC::fitListRow()
{
    const std::uint16_t index = location_->getCurrentIndex();
    if (index < 2) {
        listRow_ = index;
    } else if (listRow_ > 1) {
        listRow_ = 1;
    }
}

void FileManagerMainDlgC::reselectByName()
{
    const wchar_t* name = location_->getReselectName();
    const std::uint16_t count = location_->getEntryCount();
    for (std::uint16_t at = 0; at < count; ++at) {
        if (std::wcscmp(location_->entryName(at), name) == 0) {
            location_->setCurrentIndex(at);
        }
    }
    fitListRow();
}

void FileManagerMainDlgC::openNewFolderDialog(CommandC** command)
{
    relistPending_ = 1;
    pushSubDialog(command, new FileManagerNewFolderDlgC(location_->getPath()));
}

void FileManagerMainDlgC::openRenameDialog(CommandC** command)
{
    FolderEntryT entry;
    if (firmwareMode_ != 0 || !location_->getEntry(location_->getCurrentIndex(), entry) || isProtected(entry)) {
        replaceByNop(command);
        return;
    }
    relistPending_ = 1;
    pushSubDialog(command, new FileManagerRenameDlgC(entry.kind == FolderEntryT::kFolder, entry));
}
