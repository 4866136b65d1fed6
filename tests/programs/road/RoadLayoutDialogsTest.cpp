// The road design program's stake-out driven by keys over a straight road
// running North: the parameters with their checks, the offsets and the design
// point with its cross-fall height, the stake-out dialog's pages, steps,
// measurement and records with the question before one is overwritten; the
// road point list paged, searched and chosen from, the stake-out result list;
// the file transfer dialog sending and receiving; pictures of every dialog;
// the lists' page indicators over jobs of up to 40 000 records.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "RoadDesignTestSupport.h"
#include "platform/FileSystem.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/J9RodTransmitDlgC.h"
#include "programs/road/RoadLayoutDialogs.h"
#include "programs/road/RoadListDialogs.h"
#include "programs/road/RoadMenuDialogs.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace roadtest;

constexpr int kInvalidBox = 31276;
constexpr int kSavedBox = 31279;
constexpr int kOverwriteBox = 31272;
constexpr int kSearchFailedBox = 22290;
constexpr int kNotMeasuredBox = 22295;
constexpr int kFailedBox = 31296;
constexpr int kDoneBox = 31299;
constexpr int kRunningBox = 31323;

class RoadDesignStakeout : public RoadDesignTest {
protected:
    void SetUp() override
    {
        RoadDesignTest::SetUp();
        RoadLayoutValuesT::instance() = RoadLayoutValuesT();
        // The centre line runs North from chainage 0 at (E 1010, N 2000) for 100 m, in two straights.
        road.start(0.0, 2000.0, 1010.0, 0.0);
        road.straight(50.0);
        road.straight(50.0);
        design = call(new J9RoadApplC());
        pressSoftKey(InitDlgC::kStartKeyId);
        ASSERT_EQ(topId(), RoadMainMenuJ9::kDialogId);
    }
    RoadDesignDataC& designData() { return design->getData(); }
    RoadLayoutValuesT& values() { return RoadLayoutValuesT::instance(); }

    // From the main menu through the parameters and the offsets into the stake-out dialog.
    J9RodLayoutDlgC* stakeAt(double chainage, double interval, double offset, double heightDifference)
    {
        if (topId() == J9RodLayoutTypeDlgC::kDialogId) {
            press(kEsc);
        }
        pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
        pressSoftKey(J9RodLayoutTypeDlgC::kChainageOffsetKey);
        values().chainage = chainage;
        values().interval = interval;
        pressSoftKey(J9RodLayoutParaDlgC::kAcceptKey);
        values().offset = offset;
        values().heightDifference = heightDifference;
        pressSoftKey(J9RodLayoutOffsetDlgC::kAcceptKey);
        return dialogAs<J9RodLayoutDlgC>();
    }

    J9RoadApplC* design = nullptr;
};

TEST_F(RoadDesignStakeout, ParametersAreCheckedAndTheOffsetGivesTheDesignPoint)
{
    pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
    pressSoftKey(J9RodLayoutTypeDlgC::kChainageOffsetKey);
    ASSERT_EQ(topId(), J9RodLayoutParaDlgC::kDialogId);
    // A chainage beyond the end falls back to the start; the end itself is kept.
    values().chainage = 100.001;
    confirmField();
    EXPECT_EQ(boxes.count(kSearchFailedBox), 1);
    EXPECT_EQ(values().chainage, 0.0);
    values().chainage = 100.0;
    top()->focusFieldById(J9RodLayoutParaDlgC::kChainageField);
    confirmField();
    EXPECT_EQ(boxes.count(kSearchFailedBox), 1);
    EXPECT_EQ(values().chainage, 100.0);
    // No interval: refused; an interval of 0 passes.
    pressSoftKey(J9RodLayoutParaDlgC::kAcceptKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 1);
    values().chainage = 40.0;
    values().interval = 0.0;
    values().targetHeight = 1.6;
    expectPicture("J9RodLayoutParaDlgC.frame.txt");
    pressSoftKey(J9RodLayoutParaDlgC::kAcceptKey);
    ASSERT_EQ(topId(), J9RodLayoutOffsetDlgC::kDialogId);
    EXPECT_EQ(fake.sysValues[87], 1.6) << "the target height";
    EXPECT_EQ(designData().layoutValues[0], 40.0);

    // A missing value: the accept key does nothing.
    pressSoftKey(J9RodLayoutOffsetDlgC::kAcceptKey);
    EXPECT_EQ(topId(), J9RodLayoutOffsetDlgC::kDialogId);
    values().offset = -2.0;
    values().heightDifference = 0.04;
    expectPicture("J9RodLayoutOffsetDlgC.frame.txt");
    pressSoftKey(J9RodLayoutOffsetDlgC::kAcceptKey);
    auto* layout = dialogAs<J9RodLayoutDlgC>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(designData().layoutValues[3], 0.02) << "cross-fall";
    EXPECT_NEAR(layout->getTargetEast(), 1008.0, 1e-9) << "left of a road running North";
    EXPECT_NEAR(layout->getTargetNorth(), 2040.0, 1e-9);
    EXPECT_EQ(layout->getTargetHeight(), HUGE_VAL) << "no vertical alignment, no design height";
    expectPicture("J9RodLayoutDlgC.frame.txt");

    // With a vertical alignment the height falls from the centre line by the cross-fall.
    press(kEsc);
    ASSERT_EQ(topId(), J9RodLayoutTypeDlgC::kDialogId);
    road.vertical(0.0, 50.0, 0.0);
    road.vertical(100.0, 60.0, 0.0);
    layout = stakeAt(40.0, 10.0, -2.0, 0.04);
    ASSERT_NE(layout, nullptr);
    EXPECT_NEAR(layout->getTargetHeight(), 54.0 - 0.04, 1e-9);
    press(kEsc);
    layout = stakeAt(40.0, 10.0, 2.0, 0.04);
    EXPECT_NEAR(layout->getTargetHeight(), 54.0 + 0.04, 1e-9);
    layout = nullptr;
    press(kEsc);
    layout = stakeAt(40.0, 10.0, 0.0, 0.04);
    EXPECT_EQ(designData().layoutValues[3], 0.0) << "no cross-fall on the centre line";
}

TEST_F(RoadDesignStakeout, StakedMeasuredAndRecordedOnceAChainageAndOffset)
{
    auto* layout = stakeAt(40.0, 25.0, 2.0, 0.0);
    ASSERT_NE(layout, nullptr);
    EXPECT_NEAR(layout->getTargetEast(), 1012.0, 1e-9);
    // Recording before a measurement only tells so.
    pressSoftKey(J9RodLayoutDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kNotMeasuredBox), 1);

    // A measurement 0.03 m along and 0.01 m beside the design point.
    reflectorAt(1012.01, 2040.03, 100.2);
    pressSoftKey(J9RodLayoutDlgC::kMeasureKey);
    measurementEvent();
    EXPECT_TRUE(layout->isMeasured());
    EXPECT_NEAR(layout->getChainageDifference(), 0.03, 1e-6);
    EXPECT_NEAR(layout->getMeasuredOffset(), 2.01, 1e-6);
    EXPECT_NE(layout->getDistanceDifference(), HUGE_VAL);
    EXPECT_EQ(layout->getHeightDifference(), HUGE_VAL) << "no design height to compare the measured one with";
    EXPECT_EQ(design->getStakeoutCalc().targetEast, layout->getTargetEast());
    expectPicture("J9RodLayoutDlgC.measured.frame.txt");
    pressSoftKey(J9RodLayoutDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    EXPECT_FALSE(layout->isMeasured());
    auto results = recordsOf<FSStoResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_STREQ(results[0].getPointId(), "40.000");
    EXPECT_STREQ(results[0].getText2(), "2.000");
    EXPECT_EQ(results[0].getValue1(), 2040.03) << "North";
    EXPECT_EQ(results[0].getValue2(), 1012.01) << "East";
    EXPECT_EQ(results[0].getValue3(), 100.2) << "the measured height";

    // Again at the same chainage and offset: asked; refused nothing changes, accepted the result is replaced.
    reflectorAt(1012.0, 2040.0, 100.1);
    pressSoftKey(J9RodLayoutDlgC::kMeasureKey);
    boxes.answers = {0};
    pressSoftKey(J9RodLayoutDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kOverwriteBox), 1);
    EXPECT_EQ(recordsOf<FSStoResultC>()[0].getValue3(), 100.2);
    boxes.answers = {1};
    pressSoftKey(J9RodLayoutDlgC::kRecordKey);
    results = recordsOf<FSStoResultC>();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].getValue3(), 100.1);

    // The arrows step by the interval and stop at the end; the measurement's differences wait for a new one.
    press(kRight);
    EXPECT_EQ(layout->getChainage(), 65.0);
    EXPECT_NEAR(layout->getTargetNorth(), 2065.0, 1e-9);
    measurementEvent();
    EXPECT_EQ(layout->getDistanceDifference(), HUGE_VAL) << "the target changed";
    press(kRight);
    press(kRight);
    EXPECT_EQ(layout->getChainage(), 100.0);
    press(kLeft);
    press(kLeft);
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(layout->getChainage(), 0.0);
    // A second result at another chainage.
    reflectorAt(1012.0, 2000.0, 100.0);
    pressSoftKey(J9RodLayoutDlgC::kMeasureKey);
    pressSoftKey(J9RodLayoutDlgC::kRecordKey);
    EXPECT_EQ(recordsOf<FSStoResultC>().size(), 2u);

    // Pages: the arrows cycle through 0, 2 and 4; the page keys step by one; page 6 shows the target.
    press(kUp);
    EXPECT_EQ(layout->getCurrentPage(), 4);
    press(kDown);
    EXPECT_EQ(layout->getCurrentPage(), 0);
    press(kDown);
    EXPECT_EQ(layout->getCurrentPage(), 2);
    pressSoftKey(J9RodLayoutDlgC::kNextPageKey);
    EXPECT_EQ(layout->getCurrentPage(), 3);
    expectPicture("J9RodLayoutDlgC.page3.frame.txt");
    pressSoftKey(J9RodLayoutDlgC::kTargetPageKey);
    EXPECT_EQ(layout->getCurrentPage(), 6);
    expectPicture("J9RodLayoutDlgC.target.frame.txt");
    pressSoftKey(J9RodLayoutDlgC::kBackKey);
    EXPECT_EQ(layout->getCurrentPage(), 3) << "back to the page it was on";

    // The record list, and back on the same page.
    pressSoftKey(J9RodLayoutDlgC::kRecordListKey);
    auto* list = dialogAs<J9RodLayoutRecordListDlgC>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTotal(), 2);
    EXPECT_EQ(list->lineText(1), UIStringC("40.000      +1"));
    EXPECT_EQ(list->indicatorText(), UIStringC("            1/2"));
    expectPicture("J9RodLayoutRecordListDlgC.frame.txt");
    pressSoftKey(J9RodLayoutRecordListDlgC::kDetailsKey);
    EXPECT_EQ(list->offset, 2.0);
    EXPECT_EQ(list->third, 100.1);
    expectPicture("J9RodLayoutRecordListDlgC.details.frame.txt");
    pressSoftKey(J9RodLayoutRecordListDlgC::kBackKey);
    EXPECT_EQ(list->getCurrentPage(), 0);
    pressSoftKey(J9RodLayoutRecordListDlgC::kBackKey);
    layout = dialogAs<J9RodLayoutDlgC>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getCurrentPage(), 3);
    // ESC: back to the stake-out type menu; the next stake-out begins on page 0.
    press(kEsc);
    EXPECT_EQ(topId(), J9RodLayoutTypeDlgC::kDialogId);
    EXPECT_EQ(values().page, 0);
}

class RoadDesignRoadPoints : public RoadDesignStakeout {
protected:
    void SetUp() override
    {
        RoadDesignStakeout::SetUp();
        road.width(0.0, 3.5, 3.0);
        road.pileSpacing(25.0);
        ASSERT_EQ(designData().computeDesignTable(), 15) << "five stations of three points";
        pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
        pressSoftKey(J9RodLayoutTypeDlgC::kRoadPointsKey);
        list = dialogAs<J9RodLevelCrossListDlgC>();
        ASSERT_NE(list, nullptr);
    }
    J9RodLevelCrossListDlgC* list = nullptr;
};

TEST_F(RoadDesignRoadPoints, TheListPagesFindsAndChoosesTheTarget)
{
    EXPECT_EQ(list->getTotal(), 15);
    EXPECT_EQ(list->lineText(1), UIStringC("0.000       "));
    EXPECT_EQ(list->lineText(2), UIStringC("0.000       -1"));
    EXPECT_EQ(list->lineText(3), UIStringC("0.000       +1"));
    expectPicture("J9RodLevelCrossListDlgC.frame.txt");
    // Down to line 4, then the list scrolls; up from line 1 scrolls back.
    for (int i = 0; i < 3; ++i) {
        press(kDown);
    }
    EXPECT_EQ(list->getFocusedLine(), 4);
    EXPECT_EQ(list->getTop(), 0);
    press(kDown);
    press(kDown);
    EXPECT_EQ(list->getTop(), 2);
    EXPECT_EQ(list->getIndex(), 6);
    EXPECT_EQ(list->indicatorText(), UIStringC("           6/15"));
    for (int i = 0; i < 3; ++i) {
        press(kUp);
    }
    EXPECT_EQ(list->getFocusedLine(), 1);
    press(kUp);
    EXPECT_EQ(list->getTop(), 1);
    EXPECT_EQ(list->getIndex(), 2);

    // A chainage nobody has, or below 0, finds nothing.
    pressSoftKey(J9RodLevelCrossListDlgC::kSearchPageKey);
    list->chainage = 30.0;
    pressSoftKey(J9RodLevelCrossListDlgC::kChooseKey);
    list->chainage = -25.0;
    pressSoftKey(J9RodLevelCrossListDlgC::kChooseKey);
    EXPECT_EQ(boxes.count(kSearchFailedBox), 2);
    EXPECT_EQ(list->getCurrentPage(), J9RodRecordListDlgBaseC::kSearchPage);
    list->chainage = 50.0;
    expectPicture("J9RodLevelCrossListDlgC.search.frame.txt");
    pressSoftKey(J9RodLevelCrossListDlgC::kChooseKey);
    ASSERT_EQ(list->getCurrentPage(), J9RodRecordListDlgBaseC::kFoundPage);
    EXPECT_EQ(list->lineText(3), UIStringC("50.000      +1"));
    EXPECT_EQ(list->lineText(4), UIStringC("            "));
    press(kDown);
    press(kDown);
    pressSoftKey(J9RodLevelCrossListDlgC::kDetailsKey);
    EXPECT_EQ(list->chainage, 50.0);
    EXPECT_NEAR(list->east, 1013.0, 1e-6) << "the right edge";
    expectPicture("J9RodLevelCrossListDlgC.details.frame.txt");
    pressSoftKey(J9RodLevelCrossListDlgC::kBackKey);
    EXPECT_EQ(list->getCurrentPage(), J9RodRecordListDlgBaseC::kFoundPage);

    // Chosen: the stake-out target with its positive offset; the arrows step on through the road points.
    pressSoftKey(J9RodLevelCrossListDlgC::kChooseKey);
    auto* layout = dialogAs<J9RodLayoutDlgC>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(designData().layoutValues[1], 3.0);
    EXPECT_EQ(layout->getChainage(), 50.0);
    EXPECT_NEAR(layout->getTargetEast(), 1013.0, 1e-6);
    press(kRight);
    EXPECT_EQ(layout->getChainage(), 75.0);
    EXPECT_NEAR(layout->getTargetEast(), 1010.0, 1e-6) << "the centre point of the next station";
    press(kLeft);
    EXPECT_NEAR(layout->getTargetEast(), 1013.0, 1e-6);
}

TEST_F(RoadDesignRoadPoints, LinesAndTheIndicator)
{
    EXPECT_EQ(J9RodRecordListDlgBaseC::lineTextOf("12.500", -3.5), UIStringC("12.500      -1"));
    EXPECT_EQ(J9RodRecordListDlgBaseC::indicatorTextOf(123456, 100001), UIStringC("  123456/100001"))
        << "whole, without the remainder by 100 000";
    // A single road point: the arrows only beep.
    press(kEsc);
    RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
    FSRecordKeyT key;
    saveRoadResultRecord(key, UIStringC("0.000"), UIStringC("JOB1"), 0.0, 2000.0, 1010.0, 0.0, 0);
    pressSoftKey(J9RodLayoutTypeDlgC::kRoadPointsKey);
    list = dialogAs<J9RodLevelCrossListDlgC>();
    ASSERT_NE(list, nullptr);
    const int beeps = fake.alarmBeeps;
    press(kDown);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_EQ(list->getFocusedLine(), 1);
}

// Both lists over jobs of 5, 999, 10 000 and 40 000 records, more than a 16-bit count holds: the page indicator
// at the first and the last record, as text and as drawn on its band between the lines and the soft keys.
class RoadListIndicators : public RoadDesignStakeout {
protected:
    // Road points and stake-out results added until the job has count of each, a thousand to a transaction.
    void fillJobTo(int count)
    {
        FSStorageManagerC* storage = FSStorageManagerC::getInstance();
        for (int index = stored_; index < count; ++index) {
            if ((index - stored_) % 1000 == 0) {
                ASSERT_TRUE(storage->transaction(StorageTransactionT::kBegin));
            }
            const UIStringC chainage = RoadDesignDataC::chainageTextOf(index);
            FSRecordKeyT key;
            saveRoadResultRecord(key, chainage, UIStringC("JOB1"), 0.0, 2000.0 + index, 1010.0, 50.0, 0);
            ASSERT_TRUE(key.isValid());
            saveStoResultRecord(key, chainage, UIStringC("JOB1"), 1010.0, 2000.0 + index, 50.0, UIStringC("0.000"));
            ASSERT_TRUE(key.isValid());
            if ((index - stored_) % 1000 == 999 || index + 1 == count) {
                ASSERT_TRUE(storage->transaction(StorageTransactionT::kCommit));
            }
        }
        stored_ = count;
    }

    // The rows of the frame around the indicator, under a line naming them.
    static std::string indicatorBand(const std::string& name)
    {
        const std::string frame = appsvctest::drawnFramePicture();
        const std::size_t row = static_cast<std::size_t>(Orv12DcC::kWidth) + 1;
        return name + "\n" + frame.substr(kBandTop * row, kBandRows * row);
    }

    // The indicator at the first record and, stepping down through the list, at the last.
    void pageThrough(J9RodRecordListDlgBaseC& list, const std::string& name, std::string& bands)
    {
        const std::string total = std::to_string(stored_);
        EXPECT_EQ(list.getTotal(), stored_) << name;
        EXPECT_EQ(list.indicatorText(), UIStringC(pad("1/" + total).c_str())) << name;
        bands += indicatorBand(name + " " + total + ", first");
        for (int step = 1; step < stored_; ++step) {
            press(kDown);
        }
        EXPECT_EQ(list.getIndex(), stored_) << name;
        EXPECT_EQ(list.indicatorText(), UIStringC(pad(total + "/" + total).c_str())) << name;
        bands += indicatorBand(name + " " + total + ", last");
    }

    static std::string pad(const std::string& text)
    {
        return std::string(J9RodRecordListDlgBaseC::kIndicatorColumns - text.size(), ' ') + text;
    }

    static constexpr int kBandTop = 64;
    static constexpr int kBandRows = 12;
    int stored_ = 0;
};

TEST_F(RoadListIndicators, TheIndicatorStandsWholeUpToTheLastOfFortyThousandRecords)
{
    std::string bands;
    for (const int count : {5, 999, 10000, 40000}) {
        ASSERT_NO_FATAL_FAILURE(fillJobTo(count));
        pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
        pressSoftKey(J9RodLayoutTypeDlgC::kRoadPointsKey);
        auto* points = dialogAs<J9RodLevelCrossListDlgC>();
        ASSERT_NE(points, nullptr);
        pageThrough(*points, "road points", bands);
        press(kEsc);
        ASSERT_EQ(topId(), J9RodLayoutTypeDlgC::kDialogId);

        ASSERT_NE(stakeAt(0.0, 10.0, 0.0, 0.0), nullptr);
        pressSoftKey(J9RodLayoutDlgC::kRecordListKey);
        auto* results = dialogAs<J9RodLayoutRecordListDlgC>();
        ASSERT_NE(results, nullptr);
        pageThrough(*results, "stake-out results", bands);
        pressSoftKey(J9RodLayoutRecordListDlgC::kBackKey);
        press(kEsc);
        ASSERT_EQ(topId(), J9RodLayoutTypeDlgC::kDialogId);
        press(kEsc);
        ASSERT_EQ(topId(), RoadMainMenuJ9::kDialogId);
    }
    appsvctest::expectPictureFile(bands, std::filesystem::path(TEST_DATA_DIR) / "RoadListIndicators.txt");
}

class RoadDesignTransfer : public RoadDesignStakeout {
protected:
    void SetUp() override
    {
        RoadDesignStakeout::SetUp();
        const auto stick = platform::FileSystem::toHostPath(L"\\USB");
        ASSERT_TRUE(stick);
        std::filesystem::create_directories(*stick);
        folder = *stick / "Road";
        pressSoftKey(RoadMainMenuJ9::kTransferKey);
        transmit = dialogAs<J9RodTransmitDlgC>();
        ASSERT_NE(transmit, nullptr);
    }
    std::string fileText(const std::string& name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeFile(const char* name, const std::string& text)
    {
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
    }

    std::filesystem::path folder;
    J9RodTransmitDlgC* transmit = nullptr;
};

TEST_F(RoadDesignTransfer, SendsAndReceivesTheRoad)
{
    EXPECT_EQ(transmit->getHint(), UIStringC(J9RodTransmitDlgC::kSendHint));
    expectPicture("J9RodTransmitDlgC.frame.txt");
    fake.hour = 9;
    fake.minute = 0;
    fake.second = 7;
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), kDoneBox);
    EXPECT_EQ(fileText("9-0-7.FPT"), "") << "no road points: an empty file";
    transmit->choose(J9RodTransmitDlgC::kSend, J9RodTransmitDlgC::kHorizontal);
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(fileText("9-0-7.HLN"), "0,0.000,2000.000,1010.000,0.00000\r\n1,50.000\r\n1,50.000\r\n");

    // Receiving: the other items and hint.
    transmit->choose(J9RodTransmitDlgC::kReceive, J9RodTransmitDlgC::kHorizontalByElements);
    EXPECT_EQ(transmit->getHint(), UIStringC(J9RodTransmitDlgC::kReceiveHint));
    EXPECT_EQ(transmit->getContentList().getItemTextId(2), J9RodTransmitDlgC::kHorizontalByIntersections);
    expectPicture("J9RodTransmitDlgC.receive.frame.txt");
    // The road exists: refused, nothing happens.
    boxes.shown.clear();
    boxes.answers = {0};
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kOverwriteBox});
    // A file with a bad line: the failure box, and the road is as it was.
    writeFile("Road.HLN", "0,0,0,0,0\n1,50\n1,-5\n");
    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kOverwriteBox, kRunningBox, kFailedBox}));
    ASSERT_EQ(road.records().size(), 3u);
    EXPECT_EQ(road.records()[2].getLength(), 50.0);
    writeFile("Road.HLN", "0,0,0,0,0\n1,70\n");
    boxes.answers = {1};
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), kDoneBox);
    ASSERT_EQ(road.records().size(), 2u);
    EXPECT_EQ(road.records()[1].getLength(), 70.0);

    // Road points into a job without any: no question.
    writeFile("Road.FPT", "0,2000,1010,100\n10,2010,1010,101\n");
    transmit->choose(J9RodTransmitDlgC::kReceive, J9RodTransmitDlgC::kRoadPoints);
    boxes.shown.clear();
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kRunningBox, kDoneBox}));
    EXPECT_EQ(road.roadPoints().size(), 2u);

    // Without the stick: asked, and given up on any answer but "again".
    fake.extMemFolderResult = 26;
    boxes.shown.clear();
    boxes.answers = {1, 2};
    pressSoftKey(J9RodTransmitDlgC::kStartKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{6620, 6620}));
    fake.extMemFolderResult = 0;
    pressSoftKey(J9RodTransmitDlgC::kLeaveKey);
    EXPECT_EQ(topId(), RoadMainMenuJ9::kDialogId);
}

} // namespace
