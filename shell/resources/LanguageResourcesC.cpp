/*
 * Splits a loaded language file into its inner packages and answers lookups of layouts, texts,
 * fonts and information items. load attaches the outer package first, then the inner ones found in
 * it, and last builds one merged index for layouts and one for texts. Those two kinds are looked
 * up through the index, while fonts and information are searched in their own package. Item
 * pointers lead into the loaded buffer, so it must outlive their use. The free functions at the
 * end fill the global instance and then have an existing display reload its fonts.
 */
#include "shell/resources/LanguageResourcesC.h"

#include <algorithm>

#include "shell/display/FontFactoryC.h"
#include "shell/display/Orv12DcC.h"

// Collects the items of the packages, orders them by key and package place, and keeps the first of
// each key. Item pointers must lie inside buffer, since only their distance from it is stored.
// With a count of 0 neither pointer is read, which is how load empties an index.
void LanguageResourcesC::ItemIndex::build(const void* buffer, const PackageC* const* packages, int count)
{
    buffer_ = static_cast<const unsigned char*>(buffer);
    entries_.clear();
    // Each found item with the place of its package in the search order.
    struct Found {
        Entry entry;
        int package;
    };
    std::vector<Found> found;
    std::size_t items = 0;
    for (int p = 0; p < count; ++p) {
        // A detached package counts 0 items, so an absent one adds nothing here or below.
        items += packages[p]->getCount();
    }
    found.reserve(items);
    auto keep = [&](unsigned short key, const void* data, unsigned long length, int p) {
        const auto offset = static_cast<std::uint32_t>(static_cast<const unsigned char*>(data) - buffer_);
        found.push_back({{key, static_cast<std::uint16_t>(length), offset}, p});
    };
    for (int p = 0; p < count; ++p) {
        const PackageC& package = *packages[p];
        const unsigned short entries = package.getCount();
        const std::size_t first = found.size();
        // Keys that ascend with none twice are each found in place by a search of either kind.
        bool inPlace = true;
        for (unsigned short n = 0; n < entries; ++n) {
            unsigned short key = 0;
            void* data = nullptr;
            unsigned long length = 0;
            package.getPackageItem(n, key, data, length);
            // Keys 3, 5, 9 pass; 3, 5, 5 and 3, 9, 5 do not. The test for n == 0 keeps the first
            // key from being compared with the last one of the package before.
            inPlace = inPlace && (n == 0 || key > found.back().entry.key);
            keep(key, data, length, p);
        }
        if (inPlace) {
            continue;
        }
        // Equal keys, or a sorted flag on keys out of order: the package's own
        // search decides which item it gives for a key, or whether it finds it at all.
        found.resize(first);
        // With keys 7, 7, 7 and the sorted flag, each round keeps the middle entry, and the equal
        // results are merged at the end. A key that the search misses is dropped.
        for (unsigned short n = 0; n < entries; ++n) {
            unsigned short key = 0;
            void* data = nullptr;
            unsigned long length = 0;
            package.getPackageItem(n, key, data, length);
            if (package.lookup(key, data, length) == 0) {
                keep(key, data, length, p);
            }
        }
    }
    const auto searchOrder = [](const Found& a, const Found& b) {
        return a.entry.key != b.entry.key ? a.entry.key < b.entry.key : a.package < b.package;
    };
    // The language builder writes each package in key order and the packages by key range.
    if (!std::is_sorted(found.begin(), found.end(), searchOrder)) {
        std::stable_sort(found.begin(), found.end(), searchOrder);
    }
    entries_.reserve(found.size());
    for (const Found& item : found) {
        // The first package that finds a key gives its item.
        if (entries_.empty() || entries_.back().key != item.entry.key) {
            entries_.push_back(item.entry);
        }
    }
}

// Finds the first entry not below key, then tests that it is the key: with keys 10, 20, 30 a
// search for 25 stops at 30 and gives null. An item of length 0 still gives a non-null pointer, so
// presence is judged by the pointer.
const void* LanguageResourcesC::ItemIndex::find(unsigned short key, unsigned long& length) const
{
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& entry, unsigned short wanted) { return entry.key < wanted; });
    if (at == entries_.end() || at->key != key) {
        length = 0;
        return nullptr;
    }
    length = at->length;
    return buffer_ + at->offset;
}

LanguageResourcesC& LanguageResourcesC::getInstance()
{
    static LanguageResourcesC instance;
    return instance;
}

// Attaches package to the item stored under key in the outer file. A missing item leaves package
// untouched, which is why load detaches them all beforehand.
void LanguageResourcesC::attachItem(unsigned short key, PackageC& package)
{
    void* data = nullptr;
    unsigned long length = 0;
    // isPackage reads four bytes, so a shorter item is passed as null, which counts as no package.
    if (file_.lookup(key, data, length) == 0 && PackageC::isPackage(length >= 4 ? data : nullptr)) {
        package.attach(data, length);
    }
}

void LanguageResourcesC::load(void* buffer, unsigned long size)
{
    // Whatever points into the previous buffer is dropped first, so an early return leaves empty
    // packages and not a mix of old and new.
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
    layoutIndex_.build(nullptr, nullptr, 0);
    textIndex_.build(nullptr, nullptr, 0);
    // Kept even when the buffer is refused below; isValid still answers false then, because file_
    // has no entries.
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
    // The order settles duplicates: an id in item 1 hides the same id in a later package. Each
    // slot must be named, since build dereferences them all and an unnamed one would be null.
    const PackageC* layouts[kMaxLayoutPackages] = {&layouts_, &moreLayouts_[0], &moreLayouts_[1], &moreLayouts_[2]};
    layoutIndex_.build(buffer, layouts, kMaxLayoutPackages);
    const PackageC* texts[kMaxTextPackages] = {&texts_, &moreTexts_[0], &moreTexts_[1]};
    textIndex_.build(buffer, texts, kMaxTextPackages);
}

// Returns 1 for a hit and 0 for a miss, where data is null and length 0.
int LanguageResourcesC::lookupPackageEntry(unsigned short layoutId, void*& data, unsigned long& length) const
{
    data = const_cast<void*>(layoutIndex_.find(layoutId, length));
    return data != nullptr ? 1 : 0;
}

const void* LanguageResourcesC::getText(short textId) const
{
    unsigned long length = 0;
    return getText(textId, length);
}

// Ids are signed but keys are not; the cast keeps the 16 bits, so id -2 looks up key 65534.
const void* LanguageResourcesC::getText(short textId, unsigned long& length) const
{
    return textIndex_.find(static_cast<unsigned short>(textId), length);
}

// The count is capped: a package with 7 fonts reports 5.
int LanguageResourcesC::getFontCount() const
{
    const int count = fonts_.getCount();
    return count < kMaxFonts ? count : kMaxFonts;
}

// Gives the key of font n in index order, or -1 when n is out of range or the item is empty. Keys
// run from 0 to 65535, so -1 cannot be one. The range test also stops a detached package, whose
// entries must not be read.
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

// PackageC::lookup answers 0 for a hit, so the result is turned round here: 1 for found, 0 for
// absent.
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

namespace {
void reloadFonts()
{
    // Without a display context there is nothing to refresh. The new fonts are loaded before the
    // redraw is requested.
    if (Orv12DcC* context = Orv12DcC::getInstance()) {
        context->loadFonts();
        context->setRedrawAll();
    }
}
} // namespace

void loadLanguageResources(void* buffer, unsigned long size)
{
    LanguageResourcesC::getInstance().load(buffer, size);
    reloadFonts();
}

void loadLanguageResources(LanguageResourcesC&& loaded)
{
    // The move hands over the index entries and copies the packages' pointers. Both keep working
    // because they refer to the buffer, which stays in place.
    LanguageResourcesC::getInstance() = std::move(loaded);
    reloadFonts();
}
