/*
 * Checks the set-out graphic and its adapter: where the target is placed, which turn arrow is
 * chosen, and how distances and angles become text. The adapter is given pointers to the fixture's
 * four doubles, and the widget draws from that adapter. Units and decimals come from numbered
 * status values in the services object, which tests change between calls to the formatting
 * methods. A last test binds a related field to its adapter by reading a layout from bytes.
 */
#include "ui/widgets/SetOutPositionWdgC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestSupport.h"
#include "shell/display/FontFactoryC.h"
#include "shell/resources/UIStreams.h"
#include "ui/widgets/SetOutPositionAdgC.h"

using namespace widgettest;

namespace {

constexpr double kPi = 3.14159265358979;

// Narrows each character to one byte, so a degree sign arrives as the single byte \xB0 and can be
// compared with the plain literals in the tables below.
std::string text(const UIStringC& string)
{
    std::string out;
    for (std::uint32_t i = 0; i < string.getLength(); ++i) {
        out += static_cast<char>(string.getText()[i]);
    }
    return out;
}

class SetOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetScreen();
        Orv12DcC::getInstance()->addFont(FontFactoryC::getInstance().getBuiltInFont(FontFactoryC::kBuiltInKey));
        services_.statuses[40] = 0; // gon
        services_.statuses[41] = 0; // metres
        // Number of decimals for distances; the distance table below varies it together with the
        // unit in 41.
        services_.statuses[51] = 3;
    }
    void TearDown() override
    {
        Orv12DcC::getInstance()->releaseFonts();
        resetScreen();
    }
    std::string draw(SetOutPositionAdgC& adapter)
    {
        // Both directions are linked: the widget reads from the adapter, and the adapter can reach
        // the widget when its mode changes.
        widget_.setAdapter(&adapter);
        adapter.setWidget(static_cast<EventHandlerC*>(&widget_));
        CommandC* command = nullptr;
        widget_.draw(Orv12DcC::getInstance(), &command);
        return screenText();
    }
    WidgetServices services_;
    SetOutPositionWdgC widget_;
    // HUGE_VAL marks a value as missing, so a test only sets the values it is about.
    double along_ = HUGE_VAL;
    double across_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    double angle_ = HUGE_VAL;
};

} // namespace

TEST_F(SetOut, ReflectorIsPlacedAtEightyPixelsPerMetre)
{
    along_ = 0.25;
    across_ = -0.10;
    height_ = 0.5;
    SetOutPositionAdgC adapter(2, &along_, &across_, &height_, &angle_);
    expectPicture("setout_reflector.txt", draw(adapter));
    // The centre is (59, 40). Across, -0.10 * 80 = -8 moves the target left to 51; along, 0.25 *
    // 80 = 20 moves it up to 20, because y grows downwards.
    EXPECT_EQ(widget_.getTarget(), PointC(59 - 8, 40 - 20));
    EXPECT_EQ(text(adapter.formatDistance(0.25)), "   0.250 m");
    EXPECT_EQ(text(adapter.formatDistance(0.10)), "   0.100 m");
}

TEST_F(SetOut, SmallAngleToTurnShowsTheSmallestArrowOfTheFirstSet)
{
    // Angles are held in radians, and 200 gon are half a turn, so this is -0.2 gon.
    angle_ = -0.2 * kPi / 200.0;
    SetOutPositionAdgC adapter(2, &along_, &across_, &height_, &angle_);
    draw(adapter);
    EXPECT_EQ(pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 89, 13, 28, 28),
              pictureFromFile(repositoryPath("lang/icons/setout.txt"), "turnLeft1"));
    expectPicture("setout_turn_left.txt", screenText());
    struct Case {
        double gon;
        int size;
    };
    // The sizes change between 10.9 and 11 and between 100.5 and 101 gon. The sign does not affect
    // the size: -120 gives 4, as 101 does.
    for (Case c : {Case{10.9, 0}, Case{11, 1}, Case{30.9, 1}, Case{50, 2}, Case{100.5, 3}, Case{101, 4}, Case{-120, 4}}) {
        EXPECT_EQ(SetOutPositionWdgC::turnSize(c.gon * kPi / 200.0), c.size) << c.gon;
    }
}

TEST_F(SetOut, MissingValuesShowDashesWithTheUnit)
{
    SetOutPositionAdgC adapter(2, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(text(adapter.formatDistance(adapter.getHeight())), "----.--- m");
    EXPECT_EQ(text(adapter.formatAngle(adapter.getAngle())), "---.---- g");
    // The value 1.0 is present, so the dashes can only come from the conversion reporting a
    // non-zero result.
    services_.convertResult = 3;
    EXPECT_EQ(text(adapter.formatDistance(1.0)), "----.--- m") << "a failed conversion shows as missing";
}

TEST_F(SetOut, DistancesAndAnglesFollowTheUnitSettings)
{
    SetOutPositionAdgC adapter(2, nullptr, nullptr, nullptr, nullptr);
    struct DistanceCase {
        short unit;
        short decimals;
        double value;
        const char* text;
    };
    // In unit 0 the decimals shrink as the number grows: 1.23456 keeps three, 12.3456 two, 123.456
    // one and 1234.56 none. Unit 7 packs its groups into the decimals, so 5.0608 reads as 5, 06,
    // 08, while 5.1208 shows dashes because its second group is 12. The literals after \xB7 are
    // split because a hex escape would otherwise swallow the digits that follow.
    const DistanceCase distances[] = {
        {0, 3, 1.23456, "   1.235 m"},     {0, 3, 12.3456, "   12.35 m"},   {0, 3, 123.456, "   123.5 m"},
        {0, 3, 1234.56, "    1235 m"},     {1, 3, 2.5, "   2.500 ft"},      {2, 3, 2.5, "   2.500 fi"},
        {1, 3, HUGE_VAL, "-----.-- ft"},   {0, 4, 1.5, "   1.500 m"},       {1, 4, 1.5, "   1.500 ft"},
        {7, 3, 5.0608, "   5\xB7" "06\xB7" "08"}, {7, 3, 1200.0304, "   1200\xB7" "03"}, {7, 3, HUGE_VAL, "---\xB7--\xB7-"},
        {7, 3, 5.1208, "---\xB7--\xB7-"},
    };
    for (const DistanceCase& c : distances) {
        services_.statuses[41] = c.unit;
        services_.statuses[51] = c.decimals;
        EXPECT_EQ(text(adapter.formatDistance(c.value)), c.text) << c.unit << " " << c.value;
    }
    // Without an entry the unit cannot be read, and the text says so instead of showing a number.
    services_.statuses.erase(41);
    EXPECT_EQ(text(adapter.formatDistance(1.0)), "?dist unit? m");
    struct AngleCase {
        short unit;
        double value;
        const char* text;
    };
    // Unit 2 is packed as well: 12.3045 stands for 12 degrees, 30 minutes and 45 seconds.
    const AngleCase angles[] = {
        {0, 1.5, "001.5000 g"},          {1, 12.25, "012.2500\xB0"},      {2, 12.3045, " 012\xB0" "30'45\""},
        {2, HUGE_VAL, "---\xB0--'--\""},  {3, 12.5, "0012.50 mil"},       {3, HUGE_VAL, "----.-- mil"},
    };
    for (const AngleCase& c : angles) {
        services_.statuses[40] = c.unit;
        EXPECT_EQ(text(adapter.formatAngle(c.value)), c.text) << c.unit << " " << c.value;
    }
}

TEST_F(SetOut, HiddenModeDrawsNothingAndLeavingItDrawsOnce)
{
    along_ = 0.0;
    across_ = 0.0;
    SetOutPositionAdgC adapter(2, &along_, &across_, &height_, &angle_);
    adapter.setMode(SetOutPositionAdgC::kHiddenMode);
    const std::string clear = screenText();
    EXPECT_EQ(draw(adapter), clear);
    // No draw() follows, so the changed screen shows that leaving the hidden mode draws through
    // the linked widget.
    adapter.setMode(0);
    EXPECT_NE(screenText(), clear);
    EXPECT_EQ(adapter.getMode(), 0u);
}

TEST(HeightAndLengthFields, BindToTheirAdapterFromTheLayout)
{
    WidgetServices services;
    // Created before the layout is read, because reading looks up the adapter by the id in the
    // second word, 731.
    SetOutPositionAdgC adapter(731, nullptr, nullptr, nullptr, nullptr);
    UIoStreamC out;
    for (int word : {36, 731, 4, 5}) {
        out.writeUInt16(static_cast<std::uint16_t>(word));
    }
    for (int byte : {0, 1, 1, 0}) {
        out.writeByte(static_cast<std::uint8_t>(byte));
    }
    const std::string bytes = out.str();
    HeightParameterWdgC height;
    UIiStreamC in(bytes.data(), bytes.size());
    ASSERT_TRUE(height.readLayout(in));
    EXPECT_EQ(height.getKind(), 36);
    EXPECT_EQ(adapter.getWidget(), static_cast<EventHandlerC*>(&height));
    // Both links are cut here, since height is destroyed before the adapter and must not stay
    // referenced by it.
    height.setAdapter(nullptr);
    adapter.setWidget(static_cast<EventHandlerC*>(nullptr));
    EXPECT_EQ(LengthDifferenceWdgC().getKind(), 35);
}
