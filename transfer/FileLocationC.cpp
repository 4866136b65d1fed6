#include "transfer/FileLocationC.h"

#include <memory>

namespace {
std::unique_ptr<FileLocationC>& instance()
{
    static std::unique_ptr<FileLocationC> location;
    return location;
}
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

namespace {
void copyName(wchar_t (&to)[FileLocationC::kNameSize], const wchar_t* name)
{
    std::size_t length = 0;
    if (name != nullptr) {
        while (length + 1 < FileLocationC::kNameSize && name[length] != L'\0') {
            to[length] = name[length];
            ++length;
        }
    }
    to[length] = L'\0';
}
} // namespace

void FileLocationC::setDataName(const wchar_t* name, std::uint16_t number)
{
    copyName(dataName_, name);
    dataNumber_ = number;
}

void FileLocationC::setFolder(const wchar_t* folder) { copyName(folder_, folder); }

void FileLocationC::setChosenFile(const wchar_t* name) { copyName(chosenFile_, name); }

void FileLocationC::getPaths(const wchar_t** folder, const wchar_t** chosenFile) const
{
    if (folder != nullptr) {
        *folder = folder_;
    }
    if (chosenFile != nullptr) {
        *chosenFile = chosenFile_;
    }
}

const wchar_t* FileLocationC::getDataName(std::uint16_t* number) const
{
    if (number != nullptr) {
        *number = dataNumber_;
    }
    return dataName_;
}
