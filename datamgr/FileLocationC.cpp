/*
 * Keeps the storage location that several dialogs share: the folder, the chosen file and the
 * listing of the folder. The listing has three parts: names_ holds zero-terminated texts one after
 * another, entries_ holds the facts with an offset into names_, and order_ holds indices into
 * entries_ in display order. Sorting moves indices alone, and renaming appends a new text. Display
 * texts are made when getEntry is asked for a row. openCurrentEntry either records a file as
 * chosen or extends the path by a folder.
 */
#include "datamgr/FileLocationC.h"

#include <algorithm>
#include <ctime>
#include <cwchar>
#include <memory>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "shell/TeskWrappers.h"

namespace {
// A static inside the function is made on first use, so it does not depend on the order in which
// other files' globals are set up.
std::unique_ptr<FileLocationC>& instance()
{
    static std::unique_ptr<FileLocationC> location;
    return location;
}

constexpr const wchar_t* kParentName = L"...";
} // namespace

// The tag counts when the object is created; a later caller with another tag gets the same object
// and does not become its owner.
FileLocationC* FileLocationC::getInstance(std::uint8_t ownerTag)
{
    if (!instance()) {
        instance().reset(new FileLocationC(ownerTag));
    }
    return instance().get();
}

// A tag other than the creator's is ignored. After a match, pointers obtained from getInstance are
// no longer valid.
void FileLocationC::destroyInstance(std::uint8_t ownerTag)
{
    if (instance() && instance()->ownerTag_ == ownerTag) {
        instance().reset();
    }
}

// Does not create the object, so the result may be null.
FileLocationC* FileLocationC::findInstance() { return instance().get(); }

// Either pointer may be null when that part is not wanted. The folder is copied whole, so its
// buffer must hold kPathSize characters, and the name's buffer kNameSize. The result tells whether
// a file is chosen.
bool FileLocationC::getPaths(wchar_t* folder, wchar_t* name) const
{
    if (folder != nullptr) {
        std::wmemcpy(folder, path_, kPathSize);
    }
    const bool chosen = chosenName_[0] != L'\0';
    if (name != nullptr) {
        // Without a chosen name a single zero is copied, because the empty literal is no longer
        // than that.
        std::wmemcpy(name, chosen ? chosenName_ : L"", chosen ? kNameSize : 1);
    }
    return chosen;
}

void FileLocationC::setPath(const wchar_t* path) { copyFileText(path_, path); }

void FileLocationC::setChosenName(const wchar_t* name) { copyFileText(chosenName_, name); }

void FileLocationC::setReselectName(const wchar_t* name) { copyFileText(reselectName_, name); }

void FileLocationC::setDataName(const wchar_t* name, std::uint16_t number)
{
    copyFileText(dataName_, name);
    dataNumber_ = number;
}

const wchar_t* FileLocationC::getDataName(std::uint16_t* number) const
{
    if (number != nullptr) {
        *number = dataNumber_;
    }
    return dataName_;
}

// The three parts refer to each other by position and have to be emptied together. currentIndex_
// stays, which is why openCurrentEntry checks it against the list.
void FileLocationC::clearEntries()
{
    entries_.clear();
    names_.clear();
    order_.clear();
}

// Returns an offset, not a pointer, because growing names_ may move the texts. A null name is
// stored as an empty text.
std::uint32_t FileLocationC::storeName(const wchar_t* name)
{
    const auto at = static_cast<std::uint32_t>(names_.size());
    // Cut to what a name of an entry holds, as the entry's own text would be.
    for (std::size_t length = 0; name != nullptr && name[length] != L'\0' && length + 1 < FolderEntryT::kTextSize;
         ++length) {
        names_.push_back(name[length]);
    }
    names_.push_back(L'\0');
    return at;
}

void FileLocationC::addEntry(std::uint32_t kind, const wchar_t* name)
{
    ListedEntryT entry;
    entry.kind = kind;
    entry.nameAt = storeName(name);
    // Taken before the entry is added, so the size is the index the entry is about to get.
    order_.push_back(static_cast<std::uint32_t>(entries_.size()));
    entries_.push_back(entry);
}

void FileLocationC::addFoundEntry(const platform::FindEntry& found, short dateOrder, FileVersionT version)
{
    ListedEntryT entry;
    entry.kind = (found.attributes & platform::kAttributeDirectory) != 0 ? FolderEntryT::kFolder : FolderEntryT::kFile;
    entry.nameAt = storeName(found.name.c_str());
    // Tells getEntry that size, time and version hold real data; rows from addEntry show blanks
    // there.
    entry.described = true;
    entry.dateOrder = dateOrder;
    entry.sizeBytes = static_cast<std::uint32_t>(found.sizeBytes);
    entry.modifiedUnixSeconds = found.modifiedUnixSeconds;
    entry.version = version;
    order_.push_back(static_cast<std::uint32_t>(entries_.size()));
    entries_.push_back(entry);
}

// The index is a place in display order, not in entries_. An index past the end leaves the
// caller's entry untouched.
bool FileLocationC::getEntry(std::uint16_t index, FolderEntryT& entry) const
{
    if (index >= order_.size()) {
        return false;
    }
    const ListedEntryT& listed = entries_[order_[index]];
    entry = FolderEntryT{};
    entry.kind = listed.kind;
    copyFileText(entry.name, &names_[listed.nameAt]);
    if (!listed.described) {
        copyFileText(entry.date, L" ");
        copyFileText(entry.time, L" ");
        copyFileText(entry.size, L" ");
        copyFileText(entry.info, L" ");
        return true;
    }
    if (listed.kind == FolderEntryT::kFolder) {
        copyFileText(entry.size, L" ");
    } else {
        // Files show in kilobytes with two decimals: 1536 bytes give "1.50".
        const float kilobytes = static_cast<float>(listed.sizeBytes) * (1.0f / 1024.0f);
        std::swprintf(entry.size, FolderEntryT::kTextSize, L"%.2f", static_cast<double>(kilobytes));
    }
    // The host keeps no creation time: a folder shows its last change, as a file does.
    const auto stamp = static_cast<std::time_t>(listed.modifiedUnixSeconds);
    std::tm local{};
    // The variant with a caller's buffer shares no static result. It returns null for a time it
    // cannot convert, and the row then shows blanks.
    if (localtime_r(&stamp, &local) == nullptr) {
        copyFileText(entry.date, L" ");
        copyFileText(entry.time, L" ");
    } else {
        std::swprintf(entry.time, FolderEntryT::kTextSize, L"%.2d:%.2d:%.2d", local.tm_hour, local.tm_min,
                      local.tm_sec);
        const int day = local.tm_mday;
        const int month = local.tm_mon + 1;
        // tm_year counts from 1900, so 124 becomes 24.
        const int year = local.tm_year % 100;
        const short order = listed.dateOrder;
        // Order 1 puts the month first, 2 the year, any other value the day. For day 5, month 3,
        // year 24 that gives "03.05.24", "24.03.05" and "05.03.24".
        const int first = order == 1 ? month : order == 2 ? year : day;
        const int second = order == 1 ? day : month;
        const int third = order == 2 ? day : year;
        std::swprintf(entry.date, FolderEntryT::kTextSize, L"%.2d.%.2d.%.2d", first, second, third);
    }
    // A negative major number means there is no version to show. Major 3 and minor 7 give "3.07".
    if (listed.version.major >= 0) {
        std::swprintf(entry.info, FolderEntryT::kTextSize, L"%d.%.2d", listed.version.major, listed.version.minor);
    } else {
        copyFileText(entry.info, L" ");
    }
    return true;
}

void FileLocationC::sortEntries()
{
    auto first = order_.begin();
    // The parent entry is known by its name and by standing first; it is left out of the sort and
    // keeps its place.
    if (first != order_.end() && std::wcscmp(&names_[entries_[*first].nameAt], kParentName) == 0) {
        ++first;
    }
    // Folders come before files, then names regardless of case. The stable sort keeps names that
    // compare equal in the order they had.
    std::stable_sort(first, order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const bool aFolder = entries_[a].kind == FolderEntryT::kFolder;
        const bool bFolder = entries_[b].kind == FolderEntryT::kFolder;
        if (aFolder != bFolder) {
            return aFolder;
        }
        return platform::compareNoCase(&names_[entries_[a].nameAt], &names_[entries_[b].nameAt]) < 0;
    });
}

std::uint16_t FileLocationC::renameEntry(const wchar_t* fromName, const wchar_t* toName)
{
    // Copies: a name of the list itself moves when the name store grows.
    const std::wstring from = fromName != nullptr ? fromName : L"";
    const std::wstring to = toName != nullptr ? toName : L"";
    // Passes over place 0, where the parent entry stands.
    for (std::size_t at = 1; at < order_.size(); ++at) {
        ListedEntryT& entry = entries_[order_[at]];
        if (from == &names_[entry.nameAt]) {
            // The old text stays in names_ until clearEntries. The reference to the entry remains
            // valid, as storeName grows names_ and not entries_.
            entry.nameAt = storeName(to.c_str());
        }
    }
    sortEntries();
    // Sorting may have moved the entry, so the selection is looked up again by the new name;
    // without a match it stays where it was.
    for (std::size_t at = 1; at < order_.size(); ++at) {
        if (to == entryName(static_cast<std::uint16_t>(at))) {
            currentIndex_ = static_cast<std::uint16_t>(at);
        }
    }
    return getEntryCount();
}

void FileLocationC::openCurrentEntry()
{
    if (currentIndex_ >= order_.size()) {
        return;
    }
    const std::uint32_t kind = entryKind(currentIndex_);
    // A copy of the name, independent of the name store.
    const std::wstring name = entryName(currentIndex_);
    // The services find folders too: only a file is chosen, a folder is entered.
    if (kind != FolderEntryT::kFolder && teskFileExist(path_, name.c_str()) == 0) {
        setChosenName(name.c_str());
        return;
    }
    // Entering a folder drops the earlier choice, so getPaths reports no file until another is
    // chosen. For the parent entry this is the whole effect and path_ stays.
    chosenName_[0] = L'\0';
    if (name == kParentName) {
        return;
    }
    const std::size_t length = std::wcslen(path_);
    // Appends in place at the old terminating zero, so the limit is the room left and not
    // kPathSize. Opening "Data" in "\Card" gives "\Card\Data".
    std::swprintf(path_ + length, kPathSize - length, L"\\%ls", name.c_str());
}
