// The entry of a height, the extended fixed points of instruments that have
// them, the job a new point goes into, and the layouts every dialog and notice
// of the point search opens with.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "PointSearchTestSupport.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "appsvc/pointsearch/PseJobSelDlgC.h"
#include "appsvc/pointsearch/PtSrch1DlgC.h"
#include "appsvc/pointsearch/PtSrchCoordEntryDlgC.h"
#include "appsvc/pointsearch/PtSrchHeightEntryDlgC.h"
#include "appsvc/pointsearch/PtSrchViewDataDlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSFixedPointIteratorC.h"

using namespace pointsearchtest;

using PointSearchEntry = PointSearchTest;

TEST_F(PointSearchEntry, TheHeightEntryKeepsThePlanCoordinatesOfTheExistingPoint)
{
    makeJob("JOB1");
    fixedPoint("JOB1", "F1", 100.0, 200.0, 10.0);
    PointSearchRequestC request;
    startAt(request, "F1", PointSearchRequestC::kHeightEntryDialog);
    auto* entry = dialogAs<PtSrchHeightEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getEast(), 100.0);
    EXPECT_EQ(text(entry->getCode()), "KERB");
    entry->setValues(UIStringC("F1"), 12.5);
    boxes.answers = {1};
    press(kF1);
    EXPECT_EQ(top(), program);
    EXPECT_EQ(boxes.count(7080), 1) << "the overwrite question";
    request.takeResult(nullptr);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kFixedPoint);
    FSFixedPointC point;
    ASSERT_TRUE(point.load(request.getFoundKey()));
    EXPECT_EQ(point.getNorth(), 200.0);
    EXPECT_EQ(point.getHeight(), 12.5);
    FSFixedPointIteratorC points;
    ASSERT_TRUE(points.firstOfJobByPointId("JOB1", "F1"));
    EXPECT_EQ(points.getNumOfEntries(), 1);

    // An id without a fixed point: a height point, its plan coordinates no value.
    startAt(request, "H9", PointSearchRequestC::kHeightEntryDialog);
    entry = dialogAs<PtSrchHeightEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    press(kF1);
    EXPECT_EQ(boxes.count(6110), 1) << "no height given";
    EXPECT_EQ(dialog(), entry);
    entry->setValues(UIStringC("H9"), 3.0);
    press(kF1);
    EXPECT_EQ(top(), program);
    request.takeResult(nullptr);
    ASSERT_TRUE(point.load(request.getFoundKey()));
    EXPECT_EQ(point.getEast(), HUGE_VAL);
    EXPECT_EQ(point.getHeight(), 3.0);
}

TEST_F(PointSearchEntry, AnExtendedFixedPointNeedsEveryValueAndIsViewedOnItsOwnLayout)
{
    fake.properties.insert(312);
    makeJob("JOB1");
    PointSearchRequestC request;
    startAt(request, "U1", PointSearchRequestC::kCoordinateEntryDialog);
    auto* entry = dialogAs<PtSrchCoordEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    entry->setValues(UIStringC("U1"), 1.0, 2.0, HUGE_VAL, UIStringC());
    entry->setUgtValues(UIStringC("PILLAR"), HUGE_VAL);
    press(kF1);
    EXPECT_EQ(boxes.count(6110), 1) << "a description makes every value mandatory";
    entry->setValues(UIStringC("U1"), 1.0, 2.0, 3.0, UIStringC("C"));
    entry->setUgtValues(UIStringC("PILLAR"), 0.25);
    press(kF1);
    EXPECT_EQ(top(), program);
    request.takeResult(nullptr);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kUgtFixedPoint);
    EXPECT_EQ(request.getFoundItemType(), FSUgtFixedPointC::kItemType);
    FSUgtFixedPointC stored;
    ASSERT_TRUE(stored.load(request.getFoundKey()));
    EXPECT_STREQ(stored.getDescription(), "PILLAR");

    startSearch(request, "*", 15);
    auto* list = dialogAs<PtSrch1DlgC>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(list->getRowText(0)), "U1           Fixed   ");
    press(kF2);
    auto* view = dialogAs<PtSrchViewDataDlgC>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLayoutId(), PtSrchViewDataDlgC::kUgtFixedPointLayout);
    EXPECT_EQ(text(view->getDescription()), "PILLAR");
    EXPECT_EQ(view->getSecondHeight(), 0.25);
    press(kEsc);
    press(kEnter);
    request.takeResult(nullptr);
    EXPECT_EQ(request.getResultKind(), PointSearchRequestC::kKnownPoint)
        << "a list choice is taken back as the last usable match of its kind";
    EXPECT_EQ(request.getFoundKey().word, stored.getKey().word);
}

TEST_F(PointSearchEntry, WithAllJobsShownANewPointGoesIntoTheCurrentJob)
{
    makeJob("JOB1");
    makeJob("JOB2");
    PointSearchRequestC request;
    startAt(request, "N1", PointSearchRequestC::kJobChoiceDialog);
    press(kRight);
    press(kRight);
    ASSERT_TRUE(dialogAs<PseJobSelDlgC>()->isAllJobs());
    press(kF3);
    request.takeResult(nullptr);
    FSFixedPointC point;
    ASSERT_TRUE(point.load(request.getFoundKey()));
    EXPECT_STREQ(point.getJobName(), "JOB1");

    startAt(request, "N2", PointSearchRequestC::kJobChoiceDialog);
    press(kLeft);
    ASSERT_TRUE(dialogAs<PseJobSelDlgC>()->isAllJobs());
    press(kF2);
    auto* entry = dialogAs<PtSrchCoordEntryDlgC>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(text(entry->getJobText()), "JOB1");
    EXPECT_EQ(text(entry->getPointIdText()), "N2");
    press(kF2);
    EXPECT_EQ(top(), program);
}

TEST_F(PointSearchEntry, EveryDialogAndNoticeOpensWithItsEnglishLayout)
{
    makeJob("JOB1");
    PointSearchRequestC request;
    startAt(request, "*", PointSearchRequestC::kJobChoiceDialog);
    PtSrchC* application = search();
    ASSERT_NE(application, nullptr);
    // Each dialog registers its fields by id: the open one goes first.
    delete application->popDialog();
    for (std::int16_t id : {8290, 8300, 8315, 8330, 8370, 8383, 8387, 8391}) {
        SCOPED_TRACE(id);
        std::unique_ptr<DialogAdgC> created(application->createDialog(id));
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->DialogAdgC::open(), 1);
        created->close();
    }
    EXPECT_EQ(application->createDialog(8000), nullptr);
    for (std::int16_t layout : {PtSrchViewDataDlgC::kPointLayout, PtSrchViewDataDlgC::kUgtFixedPointLayout}) {
        PtSrchViewDataDlgC view(layout, application);
        EXPECT_EQ(view.DialogAdgC::open(), 1);
        view.close();
    }
    PseNoPntFndInfoDlgC noPoint;
    PseDataSavedDlgC saved;
    PsePointExistsAlreadyDlgC exists;
    DamOverwriteDataDlgC overwrite;
    for (DialogAdgC* box : std::initializer_list<DialogAdgC*>{&noPoint, &saved, &exists, &overwrite}) {
        SCOPED_TRACE(box->getId());
        EXPECT_EQ(box->DialogAdgC::open(), 1);
        box->close();
    }
    EXPECT_EQ(noPoint.getAutoClosePeriod(), 800u);
    EXPECT_EQ(saved.getAutoClosePeriod(), 800u);
    EXPECT_EQ(exists.getAutoClosePeriod(), 0u);
    press(kEsc);
    EXPECT_EQ(top(), program) << "ESC leaves the search with no dialog open too";
}

TEST_F(PointSearchEntry, TheNoPointAndEmptyDatabaseDialogsLeadOnByTheirKeys)
{
    makeJob("JOB1");
    PointSearchRequestC request;
    startAt(request, "*", PointSearchRequestC::kJobChoiceDialog);
    PtSrchC* application = search();
    ASSERT_NE(application, nullptr);
    delete application->popDialog();
    const int beeps = fake.alarmBeeps;
    ASSERT_TRUE(application->pushDialog(application->createDialog(PtSrchC::kNoPointDialog)));
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    auto* noPoint = dialogAs<PseNoPntFndDlgC>();
    ASSERT_NE(noPoint, nullptr);
    press(kDown);
    EXPECT_EQ(text(noPoint->getJobText()).find("JOB1"), 11u) << "the job is centred: " << text(noPoint->getJobText());
    press(kF1);
    EXPECT_EQ(dialogId(), PtSrchC::kJobChoiceDialog);
    EXPECT_EQ(application->dialogCount(), 1);

    delete application->popDialog();
    ASSERT_TRUE(application->pushDialog(application->createDialog(PtSrchC::kDatabaseEmptyDialog)));
    press(kF1);
    EXPECT_EQ(top(), program);
}
