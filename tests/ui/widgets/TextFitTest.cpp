// The language builder's check that every text a layout shows fits the field
// that shows it, measured with the fonts of the built English package (the
// text font's cells are 6 x 8 pixels): small layouts, each with one field.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "lang/builder/LayoutSource.h"
#include "lang/builder/TextFit.h"
#include "shell/resources/LanguageResourcesC.h"

using namespace uitest;

namespace {

class TextFitTest : public ::testing::Test {
protected:
    TextFitTest()
    {
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        package_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loadLanguageResources(package_.data(), static_cast<unsigned long>(package_.size()));
        const LanguageResourcesC& resources = LanguageResourcesC::getInstance();
        for (int n = 0; n < resources.getFontCount(); ++n) {
            void* data = nullptr;
            unsigned long length = 0;
            if (resources.getFont(static_cast<unsigned short>(resources.getFontKey(n)), data, length) != 0 &&
                data != nullptr) {
                const auto* bytes = static_cast<const std::uint8_t*>(data);
                fontsAdded_ += fit_.addFont(std::vector<std::uint8_t>(bytes, bytes + length)) ? 1 : 0;
            }
        }
    }
    ~TextFitTest() override { loadLanguageResources(nullptr, 0); }

    // The problems of a one-dialog layout source.
    std::vector<std::string> problemsOf(const std::string& fields)
    {
        std::vector<CompiledLayoutT> layouts;
        EXPECT_EQ(compileLayoutSource("dialog 1\npage\n" + fields, "test.layout", layouts), "") << fields;
        return fit_.check(texts_, layouts);
    }

    FakeServices services;
    std::vector<char> package_;
    TextFit fit_;
    int fontsAdded_ = 0;
    std::map<int, std::u16string> texts_ = {
        {1, u"Back up all data to the US"},   // 26 characters: 156 pixels
        {2, u"Back up all data to the USB"},  // 27: 162
        {3, u"Back up all data\nto the USB stick?"},
        {4, u"Back up all data\nto the USB stick? Yes or no"},
        {5, u"All pts, oldest first"},        // 21: 126
        {6, u"All points, oldest first"},     // 24: 144
        {7, u"FIND"},
        {8, u"SEARCH"},                       // 36 pixels, a key holds 34
        {9, u"SOL 2"},
        {10, u"Delta \u0394"},
        {11, u"TOOLS"},
    };
};

TEST_F(TextFitTest, EachLineMustEndWithinItsFieldAndTheLabelAboveTheScreensBottom)
{
    ASSERT_GT(fontsAdded_, 0) << "english.lay is not built";
    const struct {
        const char* field;
        bool fits;
    } cases[] = {
        {"field TextWdgC at=0,30 text=1", true},
        {"field TextWdgC at=4,30 text=1", true},   // ends at the last pixel
        {"field TextWdgC at=5,30 text=1", false},
        {"field TextWdgC at=0,30 text=2", false},
        {"field TextWdgC at=0,30 text=3", true},   // broken into lines
        {"field TextWdgC at=0,30 text=4", false},  // its second line is too long
        {"field TextWdgC at=0,80 text=3", true},   // the second line's bottom on the screen's
        {"field TextWdgC at=0,81 text=3", false},
        {"field AutoNumTextWdgC at=0,12 text=5 number=1", true},  // up to the number
        {"field AutoNumTextWdgC at=0,12 text=6 number=1", false}, // "All points, oldest fi (1)"
        {"field AutoNumTextWdgC adapter=2540 at=0,12 number=1", true}, // its adapter names the text
        {"field TitleWdgC at=0,0 text=1", false},  // past the bar of 25 cells
        {"field TitleWdgC at=0,0 text=5", true},
        {"field TitleWdgC at=0,0 text=3", false},  // a title draws one line
        {"field ButtonWdgC at=54,20 text=11", true},
        {"field ButtonWdgC at=0,20 text=2", false},
        {"field SoftkeysWdgC at=0,78\n  level 7:7 9:9 0:2", true}, // 0: a key without a label
        {"field SoftkeysWdgC at=0,78\n  level 7:7 8:8", false},
        {"field TextWdgC at=0,30 text=10", false}, // no font of the package draws a Greek letter
    };
    for (const auto& c : cases) {
        const std::vector<std::string> problems = problemsOf(c.field);
        EXPECT_EQ(problems.empty(), c.fits) << c.field << (problems.empty() ? "" : ": " + problems.front());
    }
}

TEST_F(TextFitTest, AButtonLabelOrTitleWithoutATextIsRefusedWhereverItStands)
{
    ASSERT_GT(fontsAdded_, 0) << "english.lay is not built";
    const struct {
        const char* field;
        const char* problem;
    } cases[] = {
        {"field ButtonWdgC adapter=1171 at=0,20", "test.layout:3: dialog 1: the button has no text"},
        {"field TextWdgC at=0,30", "test.layout:3: dialog 1: the label has no text"},
        {"field TitleWdgC at=0,0", "test.layout:3: dialog 1: the title has no text"},
        {"field AutoNumButtonWdgC at=0,20 number=1", "test.layout:3: dialog 1: the numbered button has no text"},
        {"field TextWdgC at=0,30 text=99", "test.layout:3: dialog 1: the label shows text 99, which does not exist"},
        {"field SoftkeysWdgC at=0,78\n  level 7:7\n  level 9:9 99:99",
         "test.layout:5: dialog 1: the soft key shows text 99, which does not exist"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> problems = problemsOf(c.field);
        ASSERT_EQ(problems.size(), 1u) << c.field;
        EXPECT_EQ(problems.front(), c.problem);
    }
}

// Three and four decimals, metres and feet: the unit keeps its blank.
TEST_F(TextFitTest, ALengthFieldShowsItsUnitApartFromItsNumber)
{
    EXPECT_TRUE(problemsOf("field 14 at=66,22\nfield 15 at=24,32").empty());
}

} // namespace
