#include "shell/resources/LanguageResourcesC.h"

#include "shell/display/FontFactoryC.h"
#include "shell/display/Orv12DcC.h"

LanguageResourcesC& LanguageResourcesC::getInstance()
{
    static LanguageResourcesC instance;
    return instance;
}

void LanguageResourcesC::attachItem(unsigned short key, PackageC& package)
{
    void* data = nullptr;
    unsigned long length = 0;
    if (file_.lookup(key, data, length) == 0 && PackageC::isPackage(length >= 4 ? data : nullptr)) {
        package.attach(data, length);
    }
}

void LanguageResourcesC::load(void* buffer, unsigned long size)
{
    file_.detach();
    layouts_.detach();
    for (PackageC& more : moreLayouts_) {
        more.detach();
    }
    texts_.detach();
    for (PackageC& more : moreTexts_) {
        more.detach();
    }
    fonts_.detach();
    information_.detach();
    buffer_ = buffer;
    size_ = size;
    if (buffer == nullptr || size < 4 || !PackageC::isPackage(buffer)) {
        return;
    }
    if (file_.attach(static_cast<const void*>(buffer), size) != 0) {
        return;
    }
    attachItem(kLayouts, layouts_);
    for (int n = 0; n < kMaxLayoutPackages - 1; ++n) {
        attachItem(static_cast<unsigned short>(kMoreLayouts + n), moreLayouts_[n]);
    }
    attachItem(kTexts, texts_);
    for (int n = 0; n < kMaxTextPackages - 1; ++n) {
        attachItem(static_cast<unsigned short>(kMoreTexts + n), moreTexts_[n]);
    }
    attachItem(kFonts, fonts_);
    attachItem(kInformation, information_);
}

int LanguageResourcesC::lookupPackageEntry(unsigned short layoutId, void*& data, unsigned long& length) const
{
    if (layouts_.lookup(layoutId, data, length) == 0) {
        return 1;
    }
    for (const PackageC& more : moreLayouts_) {
        if (more.getCount() > 0 && more.lookup(layoutId, data, length) == 0) {
            return 1;
        }
    }
    return 0;
}

const void* LanguageResourcesC::getText(short textId) const
{
    unsigned long length = 0;
    return getText(textId, length);
}

const void* LanguageResourcesC::getText(short textId, unsigned long& length) const
{
    void* data = nullptr;
    if (texts_.lookup(static_cast<unsigned short>(textId), data, length) == 0) {
        return data;
    }
    for (const PackageC& more : moreTexts_) {
        if (more.lookup(static_cast<unsigned short>(textId), data, length) == 0) {
            return data;
        }
    }
    length = 0;
    return nullptr;
}

int LanguageResourcesC::getFontCount() const
{
    const int count = fonts_.getCount();
    return count < kMaxFonts ? count : kMaxFonts;
}

int LanguageResourcesC::getFontKey(int n) const
{
    if (n < 0 || n >= fonts_.getCount()) {
        return -1;
    }
    unsigned short key = 0;
    void* data = nullptr;
    unsigned long length = 0;
    fonts_.getPackageItem(static_cast<unsigned short>(n), key, data, length);
    return (data == nullptr || length == 0) ? -1 : key;
}

int LanguageResourcesC::getFont(unsigned short fontKey, void*& data, unsigned long& length) const
{
    return fonts_.lookup(fontKey, data, length) == 0 ? 1 : 0;
}

int LanguageResourcesC::getBuiltInFont(unsigned short fontKey, FontC*& font) const
{
    font = FontFactoryC::getInstance().getBuiltInFont(fontKey);
    return font != nullptr ? 1 : 0;
}

void LanguageResourcesC::getInformationItem(unsigned short key, void*& data, unsigned long& length) const
{
    if (information_.getCount() == 0) {
        data = nullptr;
        return;
    }
    information_.lookup(key, data, length);
}

void LanguageResourcesC::getLanguageNameItem(void*& data, unsigned long& length) const
{
    getInformationItem(kLanguageName, data, length);
}

void LanguageResourcesC::getFirmwareVersionItem(void*& data, unsigned long& length) const
{
    getInformationItem(kFirmwareVersion, data, length);
}

void LanguageResourcesC::getFileVersionItem(void*& data, unsigned long& length) const
{
    getInformationItem(kFileVersion, data, length);
}

bool LanguageResourcesC::isValid() const
{
    if (buffer_ == nullptr || size_ == 0 || file_.getCount() == 0) {
        return false;
    }
    // Items 1 to 3 must exist and be packages; a size-checked attach of each
    // succeeded exactly when its package object is attached.
    return layouts_.getMagic() == PackageC::kMagic && texts_.getMagic() == PackageC::kMagic &&
           fonts_.getMagic() == PackageC::kMagic;
}

void loadLanguageResources(void* buffer, unsigned long size)
{
    LanguageResourcesC::getInstance().load(buffer, size);
    if (Orv12DcC* context = Orv12DcC::getInstance()) {
        context->loadFonts();
        context->setRedrawAll();
    }
}
