#include "transfer/FileLocationC.h"

#include <algorithm>
#include <cwchar>
#include <memory>

#include "platform/Strings.h"
#include "shell/TeskWrappers.h"

namespace {
std::unique_ptr<FileLocationC>& instance()
{
    static std::unique_ptr<FileLocationC> location;
    return location;
}

constexpr const wchar_t* kParentName = L"...";
} // namespace

FileLocationC* FileLocationC::getInstance(std::uint8_t ownerTag)
{
    if (!instance()) {
        instance().reset(new FileLocationC(ownerTag));
    }
    return instance().get();
}

void FileLocationC::destroyInstance(std::uint8_t ownerTag)
{
    if (instance() && instance()->ownerTag_ == ownerTag) {
        instance().reset();
    }
}

FileLocationC* FileLocationC::findInstance() { return instance().get(); }

bool FileLocationC::getPaths(wchar_t* folder, wchar_t* name) const
{
    if (folder != nullptr) {
        std::wmemcpy(folder, path_, kPathSize);
    }
    const bool chosen = chosenName_[0] != L'\0';
    if (name != nullptr) {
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

bool FileLocationC::getEntry(std::uint16_t index, FolderEntryT& entry) const
{
    if (index >= entries_.size()) {
        return false;
    }
    entry = entries_[index];
    return true;
}

void FileLocationC::sortEntries()
{
    auto first = entries_.begin();
    if (first != entries_.end() && std::wcscmp(first->name, kParentName) == 0) {
        ++first;
    }
    std::stable_sort(first, entries_.end(), [](const FolderEntryT& a, const FolderEntryT& b) {
        const bool aFolder = a.kind == FolderEntryT::kFolder;
        const bool bFolder = b.kind == FolderEntryT::kFolder;
        if (aFolder != bFolder) {
            return aFolder;
        }
        return platform::compareNoCase(a.name, b.name) < 0;
    });
}

std::uint16_t FileLocationC::renameEntry(const wchar_t* fromName, const wchar_t* toName)
{
    for (std::size_t at = 1; at < entries_.size(); ++at) {
        if (std::wcscmp(entries_[at].name, fromName) == 0) {
            copyFileText(entries_[at].name, toName);
        }
    }
    sortEntries();
    for (std::size_t at = 1; at < entries_.size(); ++at) {
        if (std::wcscmp(entries_[at].name, toName) == 0) {
            currentIndex_ = static_cast<std::uint16_t>(at);
        }
    }
    return getEntryCount();
}

void FileLocationC::openCurrentEntry()
{
    if (currentIndex_ >= entries_.size()) {
        return;
    }
    const FolderEntryT& entry = entries_[currentIndex_];
    const wchar_t* name = entry.name;
    // The services find folders too: only a file is chosen, a folder is entered.
    if (entry.kind != FolderEntryT::kFolder && teskFileExist(path_, name) == 0) {
        setChosenName(name);
        return;
    }
    chosenName_[0] = L'\0';
    if (std::wcscmp(name, kParentName) == 0) {
        return;
    }
    const std::size_t length = std::wcslen(path_);
    std::swprintf(path_ + length, kPathSize - length, L"\\%ls", name);
}
