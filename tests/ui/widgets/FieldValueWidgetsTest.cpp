/*
 * Checks the widgets that show one field value: the kind and width they report, the layout bytes
 * they read and write, and when they paint. A test builds a layout record in memory with record(),
 * feeds it to a widget through read(), and then queries the widget or compares the drawn frame as
 * text. The fixture clears the screen and loads the built-in font first, because the drawing test
 * needs both.
 */
#include "ui/widgets/FieldValueWidgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WidgetTestSupport.h"
#include "shell/display/FontFactoryC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/LeafAdgC.h"

using namespace widgettest;

namespace {

// A field adapter that shows a fixed text.
class TextAdgC : public LeafAdgC {
public:
    TextAdgC(std::int16_t id, const char* text) : LeafAdgC(99, id, 56), text_(text) {}
    // Hands out the address of a member, so the adapter has to outlive every use of the returned
    // text.
    const UIStringC* getText(LeafWdgC*) override { return &text_; }
    using LeafAdgC::getText;
    UIStringC text_;
};

// The common record (kind, adapter id, x, y, colon), the leaf bytes, then extra 16-bit words.
std::string record(int kind, int adapterId, int x, int y, std::initializer_list<int> extra = {})
{
    UIoStreamC out;
    out.writeUInt16(static_cast<std::uint16_t>(kind));
    out.writeUInt16(static_cast<std::uint16_t>(adapterId));
    out.writeUInt16(static_cast<std::uint16_t>(x));
    out.writeUInt16(static_cast<std::uint16_t>(y));
    // Four single bytes follow the four words, so a record without extras is 12 bytes long and
    // {12} makes it 14.
    out.writeByte(0);
    out.writeByte(1);
    out.writeByte(2);
    out.writeByte(0);
    for (int word : extra) {
        out.writeUInt16(static_cast<std::uint16_t>(word));
    }
    return out.str();
}

bool read(LeafWdgC& widget, const std::string& bytes)
{
    // The stream gets the exact length of the string, so a record that lacks a field runs out of
    // input instead of reading on.
    UIiStreamC in(bytes.data(), bytes.size());
    return widget.readLayout(in);
}

class ValueWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetScreen();
        // The display context is a single shared instance, so the font added here is released
        // again in TearDown() and does not reach the next test.
        Orv12DcC::getInstance()->addFont(FontFactoryC::getInstance().getBuiltInFont(FontFactoryC::kBuiltInKey));
    }
    void TearDown() override
    {
        Orv12DcC::getInstance()->releaseFonts();
        resetScreen();
    }
    WidgetServices services_;
};

} // namespace

TEST_F(ValueWidgets, KindsAndWidthsOfTheFamily)
{
    struct Case {
        std::unique_ptr<LeafWdgC> widget;
        int kind;
        int width;
    };
    // A width of -1 is what these widgets report before a layout or a caller sets one; only the
    // point number (16) and the numeric widget built with 9 start with a real width.
    Case cases[] = {
        {std::make_unique<TimeWdgC>(), 7, -1},          {std::make_unique<DateWdgC>(), 8, -1},
        {std::make_unique<AngleWdgC>(), 12, -1},        {std::make_unique<AngleDifferenceWdgC>(), 13, -1},
        {std::make_unique<AngleSumWdgC>(), 57, -1},     {std::make_unique<DistanceWdgC>(), 14, -1},
        {std::make_unique<CoordinateWdgC>(), 15, -1},   {std::make_unique<PointNoWdgC>(), 16, 16},
        {std::make_unique<NumericWdgC>(), 32, -1},      {std::make_unique<PercentWdgC>(), 53, -1},
        {std::make_unique<NumericWdgC>(9), 32, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->getKind(), c.kind);
        EXPECT_EQ(c.widget->getWidth(), c.width) << c.kind;
        EXPECT_TRUE(c.widget->isValid()) << c.kind;
    }
}

TEST_F(ValueWidgets, NumericWidthComesFromTheLayoutAndIsWrittenBack)
{
    NumericWdgC numeric;
    const std::string bytes = record(32, 2, 60, 20, {12});
    ASSERT_TRUE(read(numeric, bytes));
    EXPECT_EQ(numeric.getWidth(), 12);
    EXPECT_EQ(numeric.getPosition(), PointC(60, 20));
    UIoStreamC out;
    EXPECT_TRUE(numeric.writeLayout(out));
    EXPECT_EQ(out.str(), bytes);
    // The same record without its last word: the twelve common bytes are present, but the numeric
    // kind also needs a width, so reading has to fail.
    NumericWdgC cut;
    EXPECT_FALSE(read(cut, record(32, 2, 60, 20))) << "a record without its width";
}

TEST_F(ValueWidgets, PointNumberKeepsWidthSixteen)
{
    PointNoWdgC point;
    // The record of kind 16 carries no width word, so neither the 3 set here nor the reading may
    // change the 16.
    point.setWidth(3);
    ASSERT_TRUE(read(point, record(16, 2, 0, 0)));
    EXPECT_EQ(point.getWidth(), 16);
}

TEST_F(ValueWidgets, AngleRecordOfAnotherAngleKindIsNotValid)
{
    AngleWdgC angle;
    // Reading accepts a record of a sibling kind (13 is the angle difference); the mismatch shows
    // only in isValid(), so a caller has to ask for it separately.
    ASSERT_TRUE(read(angle, record(13, 2, 0, 0)));
    EXPECT_FALSE(angle.isValid());
    AngleWdgC right;
    ASSERT_TRUE(read(right, record(12, 2, 0, 0)));
    EXPECT_TRUE(right.isValid());
    AngleSumWdgC sum;
    ASSERT_TRUE(read(sum, record(12, 2, 0, 0)));
    EXPECT_FALSE(sum.isValid());
}

TEST_F(ValueWidgets, ReadingBindsTheAdapterAndDrawsItsTextOnlyWhenChanged)
{
    // The adapter has to exist before the record is read, because the record names it only by its
    // id, 720.
    TextAdgC adapter(720, "12.345 m");
    DistanceWdgC distance;
    ASSERT_TRUE(read(distance, record(14, 720, 8, 30)));
    EXPECT_EQ(adapter.getWidget(), static_cast<EventHandlerC*>(&distance));
    CommandC* command = nullptr;
    distance.draw(Orv12DcC::getInstance(), &command);
    const std::string drawn = pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 24, 100, 28);
    expectPicture("distance_value.txt", drawn);
    // Wiping the frame behind the widget's back makes the next draw telling: anything that appears
    // was painted by it, and unchanged text must paint nothing.
    resetScreen();
    const std::string clear = pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 24, 100, 28);
    distance.draw(Orv12DcC::getInstance(), &command);
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 24, 100, 28), clear) << "unchanged text";
    distance.invalidate();
    distance.draw(Orv12DcC::getInstance(), &command);
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 24, 100, 28), drawn);
    // Both directions of the binding are undone while the two objects still exist, so neither
    // keeps a pointer to the other during destruction.
    distance.setAdapter(nullptr);
    adapter.setWidget(static_cast<EventHandlerC*>(nullptr));
}
