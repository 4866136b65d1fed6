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

void FileLocationC::setDataName(const wchar_t* name, std::uint16_t number)
{
    std::size_t length = 0;
    if (name != nullptr) {
        while (length + 1 < kNameSize && name[length] != L'\0') {
            dataName_[length] = name[length];
            ++length;
        }
    }
    dataName_[length] = L'\0';
    dataNumber_ = number;
}

const wchar_t* FileLocationC::getDataName(std::uint16_t* number) const
{
    if (number != nullptr) {
        *number = dataNumber_;
    }
    return dataName_;
}
