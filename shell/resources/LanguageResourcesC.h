#pragma once
// The loaded language file seen as its inner packages: layouts (item 1), texts
// (item 2), fonts (item 3), the optional information (item 4) and, since one
// item holds at most 64 KB, the layouts that item 1 has no room for (items 5
// to 7) and the texts that item 2 has no room for (items 8 and 9). The buffer belongs to the language manager; every pointer handed out
// points into it.
#include <cstdint>
#include <vector>

#include "shell/resources/PackageC.h"

class FontC;

class LanguageResourcesC {
public:
    enum ItemKey : unsigned short {
        kLayouts = 1,
        kTexts = 2,
        kFonts = 3,
        kInformation = 4,
        kMoreLayouts = 5,
        kMoreTexts = 8
    };
    static constexpr int kMaxLayoutPackages = 4;
    static constexpr int kMaxTextPackages = 3;
    enum InformationKey : unsigned short { kLanguageName = 1, kFirmwareVersion = 2, kFileVersion = 3 };
    static constexpr int kMaxFonts = 5;
    static constexpr unsigned short kBuiltInFontKey = 10000;

    // The one global instance.
    static LanguageResourcesC& getInstance();

    // Every package is attached size-checked: a malformed file leaves the
    // affected packages detached.
    void load(void* buffer, unsigned long size);

    int lookupPackageEntry(unsigned short layoutId, void*& data, unsigned long& length) const;
    const void* getText(short textId) const;
    // The same with the item length, which bounds the scan of the text.
    const void* getText(short textId, unsigned long& length) const;
    int getFontCount() const;
    int getFontKey(int n) const;
    int getFont(unsigned short fontKey, void*& data, unsigned long& length) const;
    int getBuiltInFont(unsigned short fontKey, FontC*& font) const;
    void getLanguageNameItem(void*& data, unsigned long& length) const;
    void getFirmwareVersionItem(void*& data, unsigned long& length) const;
    void getFileVersionItem(void*& data, unsigned long& length) const;
    bool isValid() const;

    unsigned long getSize() const { return size_; }

private:
    // The items of one kind over the packages that hold it, in the order they
    // are searched, with what the packages' own searches find for each key.
    // Texts are looked up on every draw: one search of native keys replaces
    // a search of each package's big-endian index.
    class ItemIndex {
    public:
        void build(const void* buffer, const PackageC* const* packages, int count);
        // Null when no package has the key.
        const void* find(unsigned short key, unsigned long& length) const;

    private:
        struct Entry {
            std::uint16_t key;
            std::uint16_t length;
            std::uint32_t offset; // from the start of the file
        };
        const unsigned char* buffer_ = nullptr;
        std::vector<Entry> entries_; // by ascending key, each key once
    };

    void getInformationItem(unsigned short key, void*& data, unsigned long& length) const;
    void attachItem(unsigned short key, PackageC& package);

    void* buffer_ = nullptr;
    unsigned long size_ = 0;
    PackageC file_;
    PackageC layouts_;
    PackageC moreLayouts_[kMaxLayoutPackages - 1];
    PackageC texts_;
    PackageC moreTexts_[kMaxTextPackages - 1];
    PackageC fonts_;
    PackageC information_;
    ItemIndex layoutIndex_;
    ItemIndex textIndex_;
};

// load into the global instance and, when the display context exists, reload
// its fonts and mark the whole display for redrawing.
void loadLanguageResources(void* buffer, unsigned long size);
// The same with packages loaded already, whose buffer stays where they point.
void loadLanguageResources(LanguageResourcesC&& loaded);
