// The point search as the surveyor drives it: the method selection, find by
// name, the result list four matches at a time, the data view, the job choice
// with all jobs, and the entry of a new point with the overwrite question.
#include <gtest/gtest.h>

#include <cmath>

#include "PointSearchTestSupport.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "appsvc/pointsearch/PointSearchSettings.h"
#include "appsvc/pointsearch/PseJobSelDlgC.h"
#include "appsvc/pointsearch/PtSrch1DlgC.h"
#include "appsvc/pointsearch/PtSrchCoordEntryDlgC.h"
#include "appsvc/pointsearch/PtSrchViewDataDlgC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSStorageManagerC.h"

using namespace pointsearchtest;

using PointSearchDialogs = PointSearchTest;

namespace {
std::string row(const PtSrch1DlgC& list, int index) { return text(list.getRowText(index)); }
} // namespace

TEST_F(PointSearchDialogs, FindByNameListsTheMatchesAndEnterChoosesTheFocusedOne)
{
    makeJob("JOB1");
    fixedPoint("JOB1", "P1");
    const FSRecordKeyT p2 = measurement("JOB1", "P2");
    measurement("JOB1", "Q1");
    PointSearchRequestC request;
    startSearch(request, "P*");
    ASSERT_NE(search(), nullptr);
    EXPECT_EQ(dialogId(), 8391) << "an id other than \"*\" starts with the method selection";

    press(digitKey(3));
    EXPECT_EQ(dialogId(), 8290);
    EXPECT_EQ(top()->dialogCount(), 1) << "the method selection gives way to find by name";
    press(kF2);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(top()->dialogCount(), 1);
    EXPECT_EQ(row(*list, 0), "P2           Meas.   ");
    EXPECT_EQ(row(*list, 1), "P1           Fixed   ");
    EXPECT_EQ(row(*list, 2), std::string(21, ' '));
    EXPECT_EQ(text(list->getPositionText()), "            1/2");

    press(kDown);
    EXPECT_EQ(list->getFocusedRow(), 2);
    EXPECT_EQ(text(list->getPositionText()), "            2/2");
    press(kUp);
    EXPECT_EQ(list->getFocusedRow(), 1);
    press(kEnter);
    EXPECT_EQ(top(), program) << "ENT chooses and ends the point search";

    UIStringC taken;
    request.takeResult(&taken);
    EXPECT_EQ(text(taken), "P*");
    EXPECT_EQ(request.getFoundItemType(), FSMeasurementC::kItemType);
    EXPECT_EQ(request.getFoundKey().word, p2.word);
}

TEST_F(PointSearchDialogs, ChangingMethodOrJobNeverPilesUpDialogs)
{
    makeJob("JOB1");
    measurement("JOB1", "P1");
    PointSearchRequestC request;
    startSearch(request, "P1");
    press(digitKey(3));
    press(kF2);
    ASSERT_EQ(dialogId(), 8300);
    for (int round = 0; round < 20; ++round) {
        press(kF3);
        ASSERT_EQ(dialogId(), 8370);
        press(kF1);
        ASSERT_EQ(dialogId(), 8300);
        ASSERT_EQ(top()->dialogCount(), 1);
    }
    press(kEsc);
    ASSERT_EQ(top(), program);
    request.takeResult(nullptr);
    EXPECT_FALSE(request.getFoundKey().isValid()) << "ESC leaves nothing chosen";

    // Find by name's first key leaves the point search as well.
    startSearch(request, "P1");
    press(digitKey(3));
    press(kF1);
    EXPECT_EQ(top(), program);
}

TEST_F(PointSearchDialogs, TheListPagesFourMatchesAtATimeAndWraps)
{
    makeJob("JOB1");
    FSRecordKeyT keys[6];
    for (int i = 0; i < 6; ++i) {
        keys[i] = measurement("JOB1", ("P" + std::to_string(i + 1)).c_str());
    }
    PointSearchRequestC request;
    startSearch(request, "*", 15);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr) << "\"*\" lists at once";
    EXPECT_EQ(list->getTotal(), 6);
    EXPECT_EQ(row(*list, 0).substr(0, 2), "P1");
    EXPECT_EQ(row(*list, 3).substr(0, 2), "P4");

    for (int i = 0; i < 3; ++i) {
        press(kDown);
    }
    EXPECT_EQ(list->getFocusedRow(), 4);
    press(kDown);
    EXPECT_EQ(row(*list, 0).substr(0, 2), "P2") << "DOWN on the last row scrolls by one";
    EXPECT_EQ(row(*list, 3).substr(0, 2), "P5");
    EXPECT_EQ(text(list->getPositionText()), "            5/6");
    press(kDown);
    press(kDown);
    EXPECT_EQ(row(*list, 3).substr(0, 2), "P1") << "past the last match the list wraps to the first";
    EXPECT_EQ(text(list->getPositionText()), "            1/6");

    press(kPageDown);
    EXPECT_EQ(row(*list, 3).substr(0, 2), "P5");
    press(kUp);
    EXPECT_EQ(list->getFocusedRow(), 3);
    press(kF1);
    EXPECT_EQ(top(), program);
    request.takeResult(nullptr);
    EXPECT_EQ(request.getFoundKey().word, keys[3].word);
}

TEST_F(PointSearchDialogs, OneMatchOnlyBeepsAndFewMatchesRefusePaging)
{
    makeJob("JOB1");
    measurement("JOB1", "P1");
    PointSearchRequestC request;
    startSearch(request, "*", 15);
    ASSERT_EQ(dialogId(), 8300);
    for (std::uint32_t key : {kUp, kDown, kPageDown}) {
        SCOPED_TRACE(key);
        const int before = fake.alarmBeeps;
        press(key);
        EXPECT_GT(fake.alarmBeeps, before);
    }
    EXPECT_EQ(text(dialogAs<PtSrch1DlgC>()->getPositionText()), "            1/1");
    press(kEsc);
    EXPECT_EQ(top(), program);
}

// More matches than a 16-bit count holds, and than the five digits of a number taken modulo 100 000.
TEST_F(PointSearchDialogs, AHundredThousandMatchesAreCountedAndShownWhole)
{
    constexpr int kPoints = 100000;
    makeJob("JOB1");
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    ASSERT_TRUE(storage->transaction(StorageTransactionT::kBegin));
    for (int i = 1; i <= kPoints; ++i) {
        fixedPoint("JOB1", ("F" + std::to_string(i)).c_str());
    }
    ASSERT_TRUE(storage->transaction(StorageTransactionT::kCommit));
    PointSearchRequestC request;
    startSearch(request, "*", 15);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr) << "the matches are listed";
    EXPECT_EQ(list->getTotal(), kPoints);
    EXPECT_EQ(text(list->getPositionText()), "       1/100000");
    press(kUp);
    EXPECT_EQ(row(*list, 0).substr(0, 8), "F100000 ");
    EXPECT_EQ(text(list->getPositionText()), "  100000/100000");
    press(kUp);
    EXPECT_EQ(text(list->getPositionText()), "   99999/100000");
    press(kEsc);
    EXPECT_EQ(top(), program);
}

TEST_F(PointSearchDialogs, TheDataViewShowsTheRecordAndReturnsToTheSameWindow)
{
    makeJob("JOB1");
    fixedPoint("JOB1", "F1", 100.0, 200.0, 10.0);
    const FSRecordKeyT stationKey = station("JOB1", "S1");
    PointSearchRequestC request;
    startSearch(request, "*", 15, 1);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getTotal(), 2);
    // The measurements' database comes before the fixed points'.
    ASSERT_EQ(list->getRowKey(0).word, stationKey.word);
    press(kDown);

    for (std::uint32_t leave : {kEsc, kEnter, kF4}) {
        SCOPED_TRACE(leave);
        press(kF2);
        auto* view = dialogAs<PtSrchViewDataDlgC>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(top()->dialogCount(), 2);
        EXPECT_EQ(view->getLayoutId(), PtSrchViewDataDlgC::kPointLayout);
        EXPECT_EQ(text(view->getPointIdText()), "F1");
        EXPECT_EQ(text(view->getKindLabel()), "Fixed");
        EXPECT_EQ(text(view->getCode()), "KERB");
        EXPECT_EQ(view->getNorth(), 200.0);
        EXPECT_EQ(view->getDateTime().getValue(), DateTimeC().getValue()) << "a fixed point has no date";
        EXPECT_EQ(view->getSecondHeight(), HUGE_VAL);
        press(leave);
        ASSERT_EQ(dialog(), list);
        EXPECT_EQ(list->getFocusedRow(), 2);
    }
    press(kUp);
    press(kF2);
    auto* view = dialogAs<PtSrchViewDataDlgC>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(text(view->getPointIdText()), "S1");
    EXPECT_EQ(text(view->getKindLabel()), "Station");
    EXPECT_EQ(view->getEast(), 5.0);
    press(kF1);
    EXPECT_EQ(dialog(), list);
    press(kEsc);
    request.takeResult(nullptr);
    EXPECT_FALSE(request.getFoundKey().isValid()) << "viewing chooses nothing";
}

TEST_F(PointSearchDialogs, TheJobChoiceSearchesAllJobsAndLeavesNoSearchJob)
{
    makeJob("JOB1");
    makeJob("JOB2");
    measurement("JOB1", "P1");
    const FSRecordKeyT other = measurement("JOB2", "P1");
    PointSearchRequestC request;
    startSearch(request, "*", 15);
    ASSERT_EQ(dialogAs<PtSrch1DlgC>()->getTotal(), 1);
    press(kF3);
    auto* jobs = dialogAs<PseJobSelDlgC>();
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(text(jobs->getJobText()), "JOB1");
    press(kLeft);
    EXPECT_TRUE(jobs->isAllJobs()) << "all jobs lies before the first job";
    press(kLeft);
    EXPECT_FALSE(jobs->isAllJobs());
    EXPECT_EQ(text(jobs->getJobText()), "JOB2") << "and after the last";
    press(kRight);
    EXPECT_TRUE(jobs->isAllJobs());
    press(kF1);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTotal(), 2);
    char job[kSearchJobSize] = {};
    getSearchJob(job);
    EXPECT_STREQ(job, "") << "all jobs leaves no search job";
    press(kDown);
    press(kEnter);
    request.takeResult(nullptr);
    EXPECT_EQ(request.getFoundKey().word, other.word);

    // Leaving the job choice on a job makes it the search job of searchNow.
    startSearch(request, "*", 15);
    press(kF3);
    press(kRight);
    ASSERT_EQ(text(dialogAs<PseJobSelDlgC>()->getJobText()), "JOB2");
    press(kF4);
    getSearchJob(job);
    EXPECT_STREQ(job, "JOB2");
    request.searchNow(UIStringC("P1"), 0);
    EXPECT_EQ(request.getFoundKey().word, other.word);
}

TEST_F(PointSearchDialogs, StoringTheIdWithoutCoordinatesKeepsNoValues)
{
    makeJob("JOB1");
    PointSearchRequestC request;
    startAt(request, "N1", PointSearchRequestC::kJobChoiceDialog);
    ASSERT_EQ(dialogId(), 8370);
    press(kF3);
    EXPECT_EQ(top(), program);
    EXPECT_EQ(boxes.count(8390), 1) << "data saved";
    request.takeResult(nullptr);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kFixedPoint);
    const FSRecordKeyT key = request.getFoundKey();
    FSFixedPointC point;
    ASSERT_TRUE(point.load(key));
    EXPECT_STREQ(point.getPointId(), "N1");
    EXPECT_EQ(point.getEast(), HUGE_VAL);
    EXPECT_EQ(point.getNorth(), HUGE_VAL);
    EXPECT_EQ(point.getHeight(), HUGE_VAL);

    // The same id again: the exists box, nothing stored; a wildcard: the invalid id box, the dialog stays.
    startAt(request, "N1", PointSearchRequestC::kJobChoiceDialog);
    press(kF3);
    EXPECT_EQ(boxes.count(8380), 1);
    request.takeResult(nullptr);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kNothing);
    startAt(request, "N*", PointSearchRequestC::kJobChoiceDialog);
    press(kF3);
    EXPECT_EQ(boxes.count(6100), 1);
    EXPECT_EQ(dialogId(), 8370);
    press(kF4);
    EXPECT_EQ(top(), program);
}

TEST_F(PointSearchDialogs, ANewPointOverwritesAnExistingOneOnlyWhenAllowed)
{
    makeJob("JOB1");
    const FSRecordKeyT old = fixedPoint("JOB1", "F1", 1.0, 2.0, 3.0);
    PointSearchRequestC request;
    startSearch(request, "F1", 7, 0, 1);
    auto* entry = dialogAs<PtSrchCoordEntryDlgC>();
    ASSERT_NE(entry, nullptr) << "a request that keeps its key starts in the entry";
    EXPECT_EQ(text(entry->getPointIdText()), "F1");

    entry->setValues(UIStringC("F1"), 10.0, 20.0, HUGE_VAL, UIStringC("NEW"));
    boxes.answers = {0};
    press(kF1);
    EXPECT_EQ(boxes.count(7080), 1);
    EXPECT_EQ(dialog(), entry) << "declined: nothing stored, the entry stays";
    FSFixedPointC kept;
    EXPECT_TRUE(kept.load(old));

    boxes.answers = {1};
    press(kF1);
    EXPECT_EQ(top(), program);
    EXPECT_EQ(boxes.count(8390), 1);
    FSFixedPointIteratorC points;
    ASSERT_TRUE(points.firstOfJobByPointId("JOB1", "F1"));
    EXPECT_EQ(points.getNumOfEntries(), 1) << "the old point is replaced";
    UIStringC taken;
    request.takeResult(&taken);
    EXPECT_EQ(text(taken), "F1");
    EXPECT_EQ(request.getFoundItemType(), FSFixedPointC::kItemType);
    FSFixedPointC point;
    ASSERT_TRUE(point.load(request.getFoundKey()));
    EXPECT_EQ(point.getEast(), 10.0);
    EXPECT_EQ(point.getHeight(), HUGE_VAL) << "a height left out is no value, not 0";
    EXPECT_STREQ(point.getCode(), "NEW");

    // Without East and North the point data is invalid.
    startSearch(request, "F2", 7, 0, 1);
    dialogAs<PtSrchCoordEntryDlgC>()->setValues(UIStringC("F2"), HUGE_VAL, 20.0, 5.0, UIStringC());
    press(kF1);
    EXPECT_EQ(boxes.count(6110), 1);
    EXPECT_EQ(dialogId(), 8315);
    press(kF2);
    EXPECT_EQ(top(), program);
}

TEST_F(PointSearchDialogs, NoJobOrNoUsablePointLeadsToItsNotice)
{
    PointSearchRequestC request;
    startSearch(request, "*", 15);
    EXPECT_EQ(dialogId(), 8387) << "no job in the database";
    press(kEnter);
    EXPECT_EQ(top(), program);

    makeJob("JOB1");
    measurement("JOB1", "P1", false);
    startSearch(request, "*", 15);
    EXPECT_EQ(boxes.count(8295), 1) << "no usable point";
    EXPECT_EQ(dialogId(), 8315) << "the surveyor may enter the point";
    press(kEsc);
    EXPECT_EQ(top(), program);
}

TEST_F(PointSearchDialogs, ALongIdIsSearchedByTheFirstSixteenCharactersInTheDialogsToo)
{
    makeJob("JOB1");
    const FSRecordKeyT key = measurement("JOB1", "ABCDEFGHIJKLMNOP");
    PointSearchRequestC request;
    startSearch(request, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    press(digitKey(3));
    press(kF2);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTotal(), 1);
    EXPECT_EQ(row(*list, 0), "ABCDEFGHIJKL Meas.   ") << "the row shows twelve characters of the id";
    press(kEnter);
    request.takeResult(nullptr);
    EXPECT_EQ(request.getFoundKey().word, key.word);
}

TEST_F(PointSearchDialogs, CoordinatesTypedByKeysAreStoredAsTyped)
{
    // A keypad with digit keys; distances in metres.
    fake.properties.insert(0);
    fake.statuses[41] = 0;
    makeJob("JOB1");
    PointSearchRequestC request;
    startAt(request, "K1", PointSearchRequestC::kCoordinateEntryDialog);
    ASSERT_NE(dialogAs<PtSrchCoordEntryDlgC>(), nullptr);
    auto pass = [](std::uint32_t key, std::uint16_t c) {
        KeyEvtC event(key, c);
        appsvctest::runWithPostedEvents(event);
    };
    auto type = [&](const char* value) {
        for (const char* c = value; *c != '\0'; ++c) {
            pass(*c == '.' ? 12U : digitKey(*c - '0'), static_cast<std::uint16_t>(*c));
        }
        pass(kEnter, KeyEvtC::kNoCharacter);
    };
    // Each entry ends in a 0: typed into a field, it must not start a two-key menu number that would
    // take the first digit typed into the next field. The point id is a text, the others are values.
    type("10");
    type("1000");
    type("2050");
    type("10.50");
    press(kF1);
    request.takeResult(nullptr);
    FSFixedPointC point;
    ASSERT_TRUE(point.load(request.getFoundKey()));
    EXPECT_STREQ(point.getPointId(), "10");
    EXPECT_EQ(point.getEast(), 1000.0);
    EXPECT_EQ(point.getNorth(), 2050.0);
    EXPECT_EQ(point.getHeight(), 10.5);
}
