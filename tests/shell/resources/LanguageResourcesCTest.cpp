/*
 * Exercises the opening of a language file, a package whose items are packages again, and the
 * lookups of texts, layouts, fonts and information in it. The fixture owns the file's bytes and
 * hands the LanguageResourcesC singleton a pointer to them, so TearDown empties the singleton
 * before the bytes are freed. Texts are sought in items 2, 8 and 9, layouts in items 1, 5, 6 and
 * 7, in that order. The last tests compare the results with a plain search made through PackageC.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageResourcesC.h"

using namespace shelltest;

namespace {
class LanguageResources : public ::testing::Test {
protected:
    void TearDown() override { resources().load(nullptr, 0); }
    static LanguageResourcesC& resources() { return LanguageResourcesC::getInstance(); }
    // The bytes move into the member first, so the pointer given to load stays good after this
    // function returns.
    void load(Bytes bytes)
    {
        file_ = std::move(bytes);
        resources().load(file_.data(), static_cast<unsigned long>(file_.size()));
    }
    Bytes file_;
};
} // namespace

TEST_F(LanguageResources, ValidFileGivesItsInnerPackages)
{
    load(makeLanguageFile({.texts = {{4, utf16Item(u"x")}},
                           .fonts = {{8, makeFont(8, 6, 8, {{'A', {}}})}, {3, {}}}}));
    EXPECT_TRUE(resources().isValid());
    EXPECT_NE(resources().getText(4), nullptr);
    EXPECT_EQ(resources().getText(5), nullptr);
    // The empty item counts as well, so a loop over the fonts has to expect -1 from getFontKey. An
    // index past the end gives the same -1.
    EXPECT_EQ(resources().getFontCount(), 2);
    EXPECT_EQ(resources().getFontKey(0), 8);
    EXPECT_EQ(resources().getFontKey(1), -1); // an empty item
    EXPECT_EQ(resources().getFontKey(2), -1);
    void* data = nullptr;
    unsigned long length = 0;
    resources().getLanguageNameItem(data, length);
    EXPECT_EQ(std::string(static_cast<char*>(data), length), "English");
    // Here 1 means found and 0 not found, the reverse of PackageC::lookup, where 0 is success.
    EXPECT_EQ(resources().lookupPackageEntry(1, data, length), 0);
    EXPECT_EQ(data, nullptr);
}

TEST_F(LanguageResources, WithoutInformationTheItemsStayNull)
{
    load(makeLanguageFile({.withInformation = false}));
    EXPECT_TRUE(resources().isValid());
    // Starts as a non-null pointer, so the check fails unless the call itself writes null.
    void* data = reinterpret_cast<void*>(1);
    unsigned long length = 0;
    resources().getFirmwareVersionItem(data, length);
    EXPECT_EQ(data, nullptr);
}

TEST_F(LanguageResources, InnerPackageReachingBeyondItsItemIsNotAttached)
{
    Bytes texts = makePackage({{4, utf16Item(u"x")}});
    putBe(texts, 26, 4000, 4); // claims more data than the item holds
    // The outer package is consistent and gives item 2 its true length; only the inner header
    // overstates its data. The fault can therefore be seen only by checking the inner package
    // against the item's length. Without texts the whole file is not valid.
    load(makePackage({{1, makePackage({})}, {2, texts}, {3, makePackage({})}}));
    EXPECT_EQ(resources().getText(4), nullptr);
    EXPECT_FALSE(resources().isValid());
}

TEST_F(LanguageResources, FileWithoutFontsPackageIsNotValid)
{
    load(makeLanguageFile({.withFonts = false}));
    EXPECT_FALSE(resources().isValid());
    EXPECT_EQ(resources().getFontCount(), 0);
}

TEST_F(LanguageResources, LayoutsAndTextsBeyondTheirFirstItemsAreFoundInTheContinuationItems)
{
    // Item 6 is left out on purpose of the numbering: layout 30 lies in item 7 and must be found
    // across the gap.
    load(makePackage({{1, makePackage({{10, utf16Item(u"a")}})},
                      {2, makePackage({{1, utf16Item(u"x")}})},
                      {3, makePackage({})},
                      {5, makePackage({{20, utf16Item(u"b")}})},
                      {7, makePackage({{30, utf16Item(u"c")}})},
                      {8, makePackage({{2, utf16Item(u"y")}})},
                      {9, makePackage({{3, utf16Item(u"z")}})}}));
    EXPECT_TRUE(resources().isValid());
    void* data = nullptr;
    unsigned long length = 0;
    for (unsigned short id : {10, 20, 30}) {
        EXPECT_EQ(resources().lookupPackageEntry(id, data, length), 1) << id;
        EXPECT_NE(data, nullptr);
    }
    EXPECT_EQ(resources().lookupPackageEntry(40, data, length), 0);
    for (short id : {1, 2, 3}) {
        EXPECT_NE(resources().getText(id, length), nullptr) << id;
        EXPECT_GT(length, 0u);
    }
    EXPECT_EQ(resources().getText(4, length), nullptr);
    // The loop above left a length greater than 0, so a miss has to reset it.
    EXPECT_EQ(length, 0u);
}

namespace {
// What a search of the file's packages in their order finds for a key: the
// first package whose own search finds it gives its item.
std::string foundInPackages(const Bytes& file, std::initializer_list<unsigned short> items, unsigned short key)
{
    PackageC outer;
    outer.attach(file.data(), static_cast<unsigned long>(file.size()));
    for (const unsigned short item : items) {
        void* data = nullptr;
        unsigned long length = 0;
        PackageC inner;
        // The order of the two conditions matters: lookup fills data and length, which attach then
        // uses. An item that is absent or malformed is skipped, and the search goes on with the
        // next one.
        if (outer.lookup(item, data, length) != 0 || inner.attach(data, length) != 0) {
            continue;
        }
        if (inner.lookup(key, data, length) == 0) {
            return std::string(static_cast<char*>(data), length);
        }
    }
    return "(none)";
}

// Uses the same "(none)" for a miss as foundInPackages, so results compare directly and an empty
// item stays distinct from a missing one.
std::string bytesOf(const void* data, unsigned long length)
{
    return data != nullptr ? std::string(static_cast<const char*>(data), length) : "(none)";
}
} // namespace

TEST_F(LanguageResources, EveryTextAndLayoutOfTheEnglishFileIsWhatItsPackagesHold)
{
    std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
    load(Bytes(std::istreambuf_iterator<char>(in), {}));
    // A missing english.lay gives an empty buffer, which fails here instead of passing as a file
    // without entries.
    ASSERT_TRUE(resources().isValid()) << "english.lay is not built";
    int texts = 0;
    // The counter is wider than the key: a 16-bit one would wrap from 65535 to 0 and never end the
    // loop.
    for (unsigned key = 0; key <= 0xFFFF; ++key) {
        const auto id = static_cast<unsigned short>(key);
        unsigned long length = 99;
        // Keys from 0x8000 up become negative as a short, 0xFFFF for example -1, and must still
        // find their own entry.
        const void* text = resources().getText(static_cast<short>(id), length);
        ASSERT_EQ(bytesOf(text, length), foundInPackages(file_, {2, 8, 9}, id)) << "text " << key;
        texts += text != nullptr ? 1 : 0;
        void* layout = nullptr;
        const int found = resources().lookupPackageEntry(id, layout, length);
        ASSERT_EQ(found == 1 ? bytesOf(layout, length) : "(none)", foundInPackages(file_, {1, 5, 6, 7}, id))
            << "layout " << key;
    }
    // Two searches that both find nothing would agree on every key, so a minimum number of texts
    // is required too.
    EXPECT_GT(texts, 2000);
}

TEST_F(LanguageResources, EqualKeysAndMisorderedIndexesGiveWhatTheirPackagesFind)
{
    // Texts: 5 twice in an unsorted package (the earlier counts), 9 where a sorted
    // flag on keys out of order hides it (the continuation's 9 counts), 7 in both
    // packages (the first package counts), and 1 only in the continuation.
    load(makePackage({{1, makePackage({})},
                      {2, makePackage({{7, text("seven")}, {5, text("five")}, {5, text("again")}})},
                      {3, makePackage({})},
                      {5, makePackage({{9, text("hidden")}, {4, text("four")}, {2, text("two")}}, {.sorted = true})},
                      {6, makePackage({{9, text("nine")}})},
                      {8, makePackage({{7, text("later")}, {9, text("nine")}, {1, text("one")}})}}));
    // The sorted flag on layouts 9, 4, 2 makes the search halve the index. It starts at 4, looks
    // for 9 to the right, where only 2 stands, and misses it; key 2 is missed on the left in the
    // same way. Layout 9 then comes from item 6, while 2 is in no later layout package.
    const struct {
        unsigned short key;
        const char* text;
        const char* layout;
    } cases[] = {
        {5, "five", "(none)"}, {7, "seven", "(none)"}, {9, "nine", "nine"}, {1, "one", "(none)"},
        {4, "(none)", "four"}, {2, "(none)", "(none)"}, {3, "(none)", "(none)"},
    };
    for (const auto& c : cases) {
        unsigned long length = 0;
        const void* found = resources().getText(static_cast<short>(c.key), length);
        EXPECT_EQ(bytesOf(found, length), c.text) << c.key;
        // The table fixes the expected values by hand; this second check shows that the reference
        // search agrees with them.
        EXPECT_EQ(bytesOf(found, length), foundInPackages(file_, {2, 8, 9}, c.key)) << c.key;
        void* layout = nullptr;
        resources().lookupPackageEntry(c.key, layout, length);
        EXPECT_EQ(bytesOf(layout, length), c.layout) << c.key;
        EXPECT_EQ(bytesOf(layout, length), foundInPackages(file_, {1, 5, 6, 7}, c.key)) << c.key;
    }
}
