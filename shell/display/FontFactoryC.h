#pragma once
// Makes fonts from the font resources of the language file, and keeps the
// shared built-in font.
#include <memory>

class FontC;
class LoadableFontC;
class LanguageResourcesC;
class UIiStreamC;

class FontFactoryC {
public:
    static constexpr unsigned short kBuiltInKey = 10000;

    static FontFactoryC& getInstance();
    virtual ~FontFactoryC();

    virtual bool isValid() const;
    // A new font for a key of the fonts package (the caller owns it), the
    // shared built-in font for key 10000, else null and false.
    bool getFont(unsigned short key, FontC*& font);
    // The built-in font for key 10000 (created on first request), else null.
    FontC* getBuiltInFont(unsigned short key);
    LoadableFontC* createFont(UIiStreamC& stream);
    // At the end of the application's run.
    void destroyBuiltInFont();
    bool isBuiltInFont(const FontC* font) const;

private:
    FontFactoryC();
    LanguageResourcesC* resources_;
    std::unique_ptr<FontC> builtInFont_;
};
