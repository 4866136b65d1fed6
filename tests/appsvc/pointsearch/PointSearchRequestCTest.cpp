// The point search without dialogs: the last usable match of an id or a
// pattern in the search job, the kinds each mode searches, and the result a
// request gives back.
#include "appsvc/pointsearch/PointSearchRequestC.h"

#include <gtest/gtest.h>

#include "PointSearchTestSupport.h"
#include "appsvc/pointsearch/PointSearchSettings.h"

using namespace pointsearchtest;

using PointSearchRequest = PointSearchTest;

TEST_F(PointSearchRequest, SearchNowTakesTheLastUsableMatchOfTheIdOrPattern)
{
    makeJob("JOB1");
    measurement("JOB1", "P1");
    const FSRecordKeyT later = measurement("JOB1", "P1");
    measurement("JOB1", "P1", false); // no usable distance: skipped
    const FSRecordKeyT p2 = measurement("JOB1", "P2");
    measurement("JOB2", "P1");

    PointSearchRequestC request;
    request.searchNow(UIStringC("P1"), 0);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kMeasuredPoint);
    EXPECT_EQ(request.getFoundItemType(), FSMeasurementC::kItemType);
    EXPECT_EQ(request.getFoundKey().word, later.word);
    EXPECT_EQ(request.getCount(), 3);

    request.searchNow(UIStringC("P*"), 0);
    EXPECT_EQ(request.getFoundKey().word, p2.word) << "the pattern matches any rest";
    request.searchNow(UIStringC("*"), 0);
    EXPECT_EQ(request.getCount(), 4);

    PointSearchRequestC none;
    none.searchNow(UIStringC("Q9"), 0);
    EXPECT_EQ(none.getResultKind(), PointSearchRequestC::kNothing);
    EXPECT_EQ(none.getFoundItemType(), 0);
    EXPECT_FALSE(none.getFoundKey().isValid());
    EXPECT_TRUE(boxes.shown.empty()) << "nothing is shown without dialogs";
}

TEST_F(PointSearchRequest, ModesChooseTheRecordKindsAndTheExtendedKindsNeedTheProperty)
{
    makeJob("JOB1");
    const FSRecordKeyT fixed = fixedPoint("JOB1", "A1");
    const FSRecordKeyT stationKey = station("JOB1", "A1");
    struct CaseT {
        int mode;
        bool extended;
        int kind;
        int count;
    } cases[] = {
        {0, false, PointSearchRequestC::kKnownPoint, 1},
        {1, false, PointSearchRequestC::kKnownPoint, 2},
        {3, true, PointSearchRequestC::kKnownPoint, 2},
        {4, true, PointSearchRequestC::kNothing, 0},
        // The extended kinds alone on an instrument without them: nothing, not every record.
        {4, false, PointSearchRequestC::kNothing, 0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.extended) {
            fake.properties.insert(312);
        } else {
            fake.properties.erase(312);
        }
        PointSearchRequestC request;
        request.searchNow(UIStringC("A1"), c.mode);
        EXPECT_EQ(request.getResultKind(), c.kind);
        EXPECT_EQ(request.getCount(), c.count);
    }
    fake.properties.erase(312);
    PointSearchRequestC request;
    request.searchNow(UIStringC("A1"), 1);
    EXPECT_EQ(request.getFoundKey().word, fixed.word) << "the fixed-point database comes after the measurements";
    request.selectByKey(fixed.word);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kKnownPoint);
    request.selectByKey(stationKey.word);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kStation);
}

TEST_F(PointSearchRequest, AnIdLongerThanARecordsIdIsSearchedByItsFirstSixteenCharacters)
{
    makeJob("JOB1");
    const FSRecordKeyT key = measurement("JOB1", "ABCDEFGHIJKLMNOP");
    for (const char* typed : {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQRSTUVWX"}) {
        SCOPED_TRACE(typed);
        PointSearchRequestC request;
        request.searchNow(UIStringC(typed), 0);
        EXPECT_EQ(request.getFoundKey().word, key.word);
        EXPECT_EQ(text(request.getPointId()), typed) << "the request keeps the id as typed";
    }
}

TEST_F(PointSearchRequest, SearchNowLooksInTheSearchJobBeforeTheCurrentJob)
{
    makeJob("JOB1");
    makeJob("OTHER");
    measurement("JOB1", "P1");
    const FSRecordKeyT other = measurement("OTHER", "P1");
    setSearchJob("OTHER");
    PointSearchRequestC request;
    request.searchNow(UIStringC("P1"), 0);
    EXPECT_EQ(request.getFoundKey().word, other.word);
    clearSearchJob();
}

TEST_F(PointSearchRequest, StepsThroughMatchesWrappingAtBothEnds)
{
    makeJob("JOB1");
    const FSRecordKeyT first = measurement("JOB1", "P1");
    const FSRecordKeyT second = measurement("JOB1", "P2");
    PointSearchRequestC request;
    request.searchNow(UIStringC("P*"), 0);
    ASSERT_EQ(request.getFoundKey().word, second.word);
    request.nextMatch();
    EXPECT_EQ(request.getCursor().getKey().word, first.word);
    request.prevMatch();
    EXPECT_EQ(request.getCursor().getKey().word, second.word);
    EXPECT_TRUE(request.isCurrentLoadable());

    PointSearchRequestC empty;
    empty.nextMatch();
    empty.prevMatch();
    EXPECT_EQ(empty.getFoundItemType(), 0);
}

TEST_F(PointSearchRequest, WithoutACommandTheApplicationIsNotCalled)
{
    PointSearchRequestC request;
    ApplCmdC* none = nullptr;
    request.start(&none, UIStringC("P1"), 7, 0, 0, 0, 0);
    request.start(nullptr, UIStringC("P1"), 7, 0, 0, 0, 0);
    EXPECT_EQ(Lumo8C::getInstance()->applicationCount(), 1);
    EXPECT_EQ(request.getFoundKey().isValid(), false);
}

TEST_F(PointSearchRequest, AnotherProgramsSearchClearsTheSearchJob)
{
    makeJob("JOB1");
    PointSearchRequestC request;
    auto* call = new ApplCmdC(0);
    request.start(&call, UIStringC("P1"), 7, 0, 0, 0, 0);
    delete call;
    setSearchJob("OTHER");
    call = new ApplCmdC(0);
    request.start(&call, UIStringC("P1"), 7, 0, 0, 0, 0);
    delete call;
    char job[kSearchJobSize] = {};
    getSearchJob(job);
    EXPECT_STREQ(job, "OTHER") << "the same program keeps its search job";
    call = new ApplCmdC(0);
    request.start(&call, UIStringC("P1"), 9, 0, 0, 0, 0);
    delete call;
    getSearchJob(job);
    EXPECT_STREQ(job, "");
}
