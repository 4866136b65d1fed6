#include "shell/display/FontFactoryC.h"

#include "shell/display/Ansi16x9FntC.h"
#include "shell/display/LoadableFontC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStreams.h"

FontFactoryC::FontFactoryC() : resources_(&LanguageResourcesC::getInstance()) {}

FontFactoryC::~FontFactoryC() = default;

FontFactoryC& FontFactoryC::getInstance()
{
    static FontFactoryC instance;
    return instance;
}

bool FontFactoryC::isValid() const
{
    return resources_->isValid();
}

bool FontFactoryC::getFont(unsigned short key, FontC*& font)
{
    void* data = nullptr;
    unsigned long length = 0;
    if (resources_->getFont(key, data, length) == 1 && data != nullptr && length != 0) {
        UIiStreamC stream(data, length);
        font = createFont(stream);
        return true;
    }
    font = getBuiltInFont(key);
    return font != nullptr;
}

FontC* FontFactoryC::getBuiltInFont(unsigned short key)
{
    if (key != kBuiltInKey) {
        return nullptr;
    }
    if (!builtInFont_) {
        builtInFont_ = std::make_unique<Ansi16x9FntC>();
    }
    return builtInFont_.get();
}

LoadableFontC* FontFactoryC::createFont(UIiStreamC& stream)
{
    return new LoadableFontC(stream);
}

void FontFactoryC::destroyBuiltInFont()
{
    builtInFont_.reset();
}

bool FontFactoryC::isBuiltInFont(const FontC* font) const
{
    return font != nullptr && font == builtInFont_.get();
}
