/*
 * Compares small status icons with named pictures from one icon file. Each test puts a status
 * value into the services object, lets a widget draw on a cleared screen and reads back the region
 * at the top left. Because the screen is cleared before each of these draws, a blank region means
 * that the widget chose not to draw. The widgets remember the state they drew last, and the later
 * tests depend on that.
 */
#include "ui/widgets/StatusIconWidgets.h"

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

using namespace widgettest;

namespace {

// The path is built on the first call and kept, so the returned reference stays valid.
const std::string& statusPictures()
{
    static const std::string path = repositoryPath("lang/icons/status.txt");
    return path;
}

// Draws the widget at (0, 0) on a clear screen and answers the top-left region.
std::string drawRegion(LeafWdgC& widget, int width, int height)
{
    // Clearing here wipes the icon of an earlier call, which is how a skipped redraw becomes
    // visible as a blank region.
    resetScreen();
    CommandC* command = nullptr;
    widget.draw(Orv12DcC::getInstance(), &command);
    return pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, width, height);
}

// Builds a picture in which nothing is set, in the text form pagesToText() gives: one dot per
// pixel and a line break after each row.
std::string blank(int width, int height)
{
    std::string text;
    for (int y = 0; y < height; ++y) {
        text += std::string(static_cast<std::size_t>(width), '.') + "\n";
    }
    return text;
}

struct IconCase {
    short status;
    const char* icon; // null: nothing drawn
};

// Runs one widget class through a table of status values. A new widget is made for each row, since
// a reused one would skip drawing when its state had not changed. The status is stored before the
// draw that reads it, and a null icon expects an untouched region.
template <class Widget>
void expectIcons(WidgetServices& services, unsigned short statusId, const std::vector<IconCase>& cases, int width,
                 int height)
{
    for (const IconCase& c : cases) {
        services.statuses[statusId] = c.status;
        Widget widget;
        const std::string expected = c.icon != nullptr ? pictureFromFile(statusPictures(), c.icon) : blank(width, height);
        EXPECT_EQ(drawRegion(widget, width, height), expected) << "status " << statusId << " = " << c.status;
    }
}

class StatusIcons : public ::testing::Test {
protected:
    void TearDown() override { resetScreen(); }
    WidgetServices services_;
};

} // namespace

TEST_F(StatusIcons, ReflectorTypeShowsOneIconPerType)
{
    // Types 4 and 5 share an icon, and the values just outside the range, 0 and 9, fall back to
    // the common one.
    expectIcons<PrismTypeStateWdgC>(services_, 130,
                                    {{1, "prismType1"}, {2, "prismType2"}, {3, "prismType3"}, {4, "prismType45"},
                                     {5, "prismType45"}, {6, "prismType6"}, {7, "prismType7"}, {8, "prismType8"},
                                     {0, "prismTypeOther"}, {9, "prismTypeOther"}},
                                    15, 15);
}

TEST_F(StatusIcons, EdmModeShowsReflectorTrackingOrNonReflectorIcon)
{
    expectIcons<EdmStateWdgC>(services_, 161,
                              {{0, "edmReflector"}, {5, "edmReflector"}, {8, "edmReflector"}, {6, "edmNoReflector"},
                               {9, "edmNoReflector"}, {10, "edmTracking"}, {11, "edmNoReflector"}},
                              17, 17);
}

TEST_F(StatusIcons, BatteryIndexesChooseTheirIcons)
{
    // Each value is one sample of the index equal to its position, so 6 must give index 3. The
    // last one, 11, gives index 5, which draws the empty battery just as index 0 does.
    const short values[] = {0, 1, 3, 6, 8, 11};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BatteryStateWdgC::batteryIndex(values[i]), i) << values[i];
    }
    expectIcons<BatteryStateWdgC>(services_, 90,
                                  {{0, "batteryEmpty"}, {1, "battery1"}, {3, "battery2"}, {6, "battery3"},
                                   {8, "battery4"}, {11, "batteryEmpty"}},
                                  17, 17);
}

TEST_F(StatusIcons, TwoAndThreeWayIcons)
{
    // Only 1 counts as on; 2 shows the off icon, whereas the compensator below treats 3 like 1.
    expectIcons<LaserPointerWdgC>(services_, 36, {{1, "laserPointerOn"}, {0, "laserPointerOff"}, {2, "laserPointerOff"}},
                                  13, 16);
    expectIcons<CompensatorStateWdgC>(services_, 173, {{0, "compensatorOff"}, {1, "compensatorOn"}, {3, "compensatorOn"}},
                                      17, 17);
    expectIcons<VAngleStateWdgC>(services_, 206, {{0, "verticalZenith"}, {1, "verticalHorizon"}, {4, "verticalPercent"}},
                                 11, 16);
    expectIcons<AngleCountStateWdgC>(services_, 171, {{1, "angleCountLeft"}, {0, "angleCountRight"}}, 12, 17);
    // A value that is neither face, here 2, leaves the region blank instead of falling back to an
    // icon.
    expectIcons<TelescopeFaceStateWdgC>(services_, 122, {{0, "faceOne"}, {1, "faceTwo"}, {2, nullptr}}, 17, 17);
    expectIcons<OffsetStateWdgC>(services_, 168, {{1, "offsetMarker"}, {0, nullptr}, {2, nullptr}}, 5, 17);
}

TEST_F(StatusIcons, FailedReadsOfFaceAndAngleCountDrawNothing)
{
    // Removing the entries makes the reads fail. That differs from reading 0, which would draw the
    // icons faceOne and angleCountRight.
    services_.statuses.erase(122);
    services_.statuses.erase(171);
    TelescopeFaceStateWdgC face;
    AngleCountStateWdgC count;
    EXPECT_EQ(drawRegion(face, 17, 17), blank(17, 17));
    EXPECT_EQ(drawRegion(count, 12, 17), blank(12, 17));
}

TEST_F(StatusIcons, DeviceStateFollowsInterfaceConnectionAndLink)
{
    struct Case {
        short interfaceStatus, connection, link, state;
    };
    // The columns are interface, connection, link and expected state. With interface 1 the link
    // decides: 0 and 1 give 1, 2 gives 3. With interface 2 the connection decides, and 2 gives the
    // separate state 12. The interfaces 0 and 4 give 3.
    const Case cases[] = {
        {1, 0, 0, 1}, {1, 0, 1, 1}, {1, 0, 2, 3}, {2, 0, 5, 2}, {2, 1, 5, 2}, {2, 2, 5, 12}, {2, 3, 5, 3},
        {3, 0, 1, 1}, {3, 1, 0, 2}, {3, 2, 0, 3}, {0, 1, 1, 3}, {4, 1, 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceStateWdgC::deriveState(c.interfaceStatus, c.connection, c.link), c.state)
            << c.interfaceStatus << " " << c.connection << " " << c.link;
    }
    // Here the widget fetches its inputs from the services itself, so the path from status values
    // to icon is covered as well as the derivation.
    services_.statuses[72] = 2;
    services_.statuses[80] = 2;
    DeviceStateWdgC widget;
    EXPECT_EQ(drawRegion(widget, 17, 17), pictureFromFile(statusPictures(), "deviceWaitingAlt"));
}

TEST_F(StatusIcons, UnchangedStateIsNotDrawnAgainUntilInvalidated)
{
    services_.statuses[130] = 2;
    PrismTypeStateWdgC widget;
    const std::string icon = drawRegion(widget, 15, 15);
    EXPECT_EQ(icon, pictureFromFile(statusPictures(), "prismType2"));
    // The status is still 2, so the widget skips the draw and the cleared screen stays blank.
    EXPECT_EQ(drawRegion(widget, 15, 15), blank(15, 15));
    widget.invalidate();
    // -1 matches no state the widget has drawn, which forces the next draw.
    EXPECT_EQ(widget.getLastState(), -1);
    EXPECT_EQ(drawRegion(widget, 15, 15), icon);

    // This symbol depends on no status; it follows the same rule of drawing once and again only
    // after invalidate().
    HgtDiffSymbWdgC symbol;
    EXPECT_EQ(drawRegion(symbol, 13, 8), pictureFromFile(statusPictures(), "heightDifferenceSymbol"));
    EXPECT_EQ(drawRegion(symbol, 13, 8), blank(13, 8)) << "a fixed symbol is drawn once";
    symbol.invalidate();
    EXPECT_EQ(drawRegion(symbol, 13, 8), pictureFromFile(statusPictures(), "heightDifferenceSymbol"));
}

TEST_F(StatusIcons, PageArrowsShowEarlierAndLaterPages)
{
    struct Case {
        int index, count;
        bool up, down;
    };
    // The index counts from 0. The up arrow needs a page before it and the down arrow a page after
    // it, so index 2 of 3 has only the up arrow.
    const Case cases[] = {{0, 1, false, false}, {0, 3, false, true}, {1, 3, true, true}, {2, 3, true, false}};
    for (const Case& c : cases) {
        resetScreen();
        MorePgStateWdgC::drawArrows(Orv12DcC::getInstance(), PointC(0, 0), c.index, c.count);
        const std::uint8_t* frame = Orv12DcC::getInstance()->getFrame();
        // Comparing the match itself with the flag checks that an arrow is absent as well as
        // present. The down arrow sits 11 rows lower.
        EXPECT_EQ(pagesToText(frame, 160, 0, 0, 12, 7) == pictureFromFile(statusPictures(), "morePagesUp"), c.up);
        EXPECT_EQ(pagesToText(frame, 160, 0, 11, 12, 7) == pictureFromFile(statusPictures(), "morePagesDown"), c.down);
    }
}

TEST_F(StatusIcons, PpmTextIsDrawnOnlyWhenTheSecondItemReads)
{
    services_.sysValues[522] = 12.4;
    PPMStateWdgC widget;
    // Item 525 has no value yet, so nothing is drawn, although the text is already formed from
    // item 522: 12.4 becomes PPM:12.
    EXPECT_EQ(drawRegion(widget, 60, 16), blank(60, 16));
    EXPECT_EQ(widget.getPpmText(), UIStringC("PPM:12"));
    // Zero is enough, since it matters that the item can be read and not what it holds. The
    // earlier blank draw must not keep the same widget from drawing now.
    services_.sysValues[525] = 0.0;
    EXPECT_NE(drawRegion(widget, 60, 16), blank(60, 16));
}
