#include <gtest/gtest.h>

#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageResourcesC.h"

using namespace shelltest;

namespace {
class LanguageResources : public ::testing::Test {
protected:
    void TearDown() override { resources().load(nullptr, 0); }
    static LanguageResourcesC& resources() { return LanguageResourcesC::getInstance(); }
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
    EXPECT_EQ(resources().getFontCount(), 2);
    EXPECT_EQ(resources().getFontKey(0), 8);
    EXPECT_EQ(resources().getFontKey(1), -1); // an empty item
    EXPECT_EQ(resources().getFontKey(2), -1);
    void* data = nullptr;
    unsigned long length = 0;
    resources().getLanguageNameItem(data, length);
    EXPECT_EQ(std::string(static_cast<char*>(data), length), "English");
    EXPECT_EQ(resources().lookupPackageEntry(1, data, length), 0);
    EXPECT_EQ(data, nullptr);
}

TEST_F(LanguageResources, WithoutInformationTheItemsStayNull)
{
    load(makeLanguageFile({.withInformation = false}));
    EXPECT_TRUE(resources().isValid());
    void* data = reinterpret_cast<void*>(1);
    unsigned long length = 0;
    resources().getFirmwareVersionItem(data, length);
    EXPECT_EQ(data, nullptr);
}

TEST_F(LanguageResources, InnerPackageReachingBeyondItsItemIsNotAttached)
{
    Bytes texts = makePackage({{4, utf16Item(u"x")}});
    putBe(texts, 26, 4000, 4); // claims more data than the item holds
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
    EXPECT_EQ(length, 0u);
}
