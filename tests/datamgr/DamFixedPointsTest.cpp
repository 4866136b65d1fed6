// The data manager's fixed points driven by keys: the viewer over the jobs and
// the matches of its pattern, the find dialog, deleting, the new-point and
// edit dialogs with what they store read back from the job database, the
// extended points on instruments that have them, and the failures forced in
// the storage (a remove or an insert refused by a trigger).
#include <cmath>
#include <string>
#include <vector>

#include "DataManagerTestSupport.h"
#include "datamgr/DamEvd21DlgC.h"
#include "datamgr/DamEvd22DlgC.h"
#include "datamgr/DamEvd23DlgC.h"
#include "datamgr/DamFindFixPtIDDlgC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "ui/widgets/DialogWdgC.h"

using namespace datamgrtest;

namespace {

// Inserted into fake.properties by the tests that want an instrument with extended points. They do
// so before the viewer is opened.
constexpr int kExtendedPointProperty = 312;
constexpr int kNoMatchBox = 7020;
constexpr int kNotDeletedBox = 7025;
constexpr int kNothingFoundBox = 7070;
constexpr int kDeleteQuestion = 7075;
constexpr int kDeletedBox = 7055;
constexpr int kOverwriteQuestion = 7080;
constexpr int kIdTakenBox = 7085;
constexpr int kNotChangedBox = 7045;
constexpr int kSavedBox = 7050;
constexpr int kNotStoredBox = 6040;
constexpr int kInvalidDataBox = 6110;
constexpr int kTerminateQuestion = 6520;
constexpr int kStoredPointQuestion = 15220;

// One record as read back from the database, plain or extended. For a plain point the last field
// and the description hold whatever a fresh FSUgtFixedPointC returns, so check type before relying
// on them.
struct StoredPointT {
    std::string id;
    double east;
    double north;
    double height;
    std::string code;
    int type;
    std::string description;
    double ugtHeight;
};

class FixedPoints : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        // Replaces the whole set, so a test starts on an instrument without extended points unless
        // it inserts that property itself.
        fake.properties = {2};
        // Degrees, metres and three decimals, as the values are typed.
        for (const auto& [id, value] : std::vector<std::pair<unsigned short, short>>{{40, 0}, {41, 0}, {51, 3}}) {
            fake.statuses[id] = value;
        }
    }

    // Stores a plain point directly, past the dialogs. HUGE_VAL for a coordinate or the height
    // means that the point has no such value.
    static void addPoint(const char* job, const char* id, double east, double north, double height,
                         const char* code = "")
    {
        FSFixedPointC point;
        point.setJobName(job);
        point.setPointId(id);
        point.setEast(east);
        point.setNorth(north);
        point.setHeight(height);
        point.setCode(code);
        ASSERT_TRUE(point.store()) << id;
    }
    // The coordinates are fixed at 1, 2 and 3, as the tests that use it look at the description
    // and the extra height.
    static void addUgtPoint(const char* job, const char* id, const char* description, double ugtHeight)
    {
        FSUgtFixedPointC point;
        point.setJobName(job);
        point.setPointId(id);
        point.setEast(1.0);
        point.setNorth(2.0);
        point.setHeight(3.0);
        point.setDescription(description);
        point.setUgtHeight(ugtHeight);
        ASSERT_TRUE(point.store()) << id;
    }
    // The job's fixed points in recording order, plain and extended.
    static std::vector<StoredPointT> storedPoints(const char* job)
    {
        std::vector<StoredPointT> points;
        FSFixedPointIteratorC cursor;
        // The cursor finds plain points by itself; without this line the extended ones would be
        // missing from the list and from the sizes the tests compare.
        cursor.addItemType(FSUgtFixedPointC::kItemType);
        // The loop below ends when the position becomes 0. With wrapping on, next() would go from
        // the last point to the first again and the loop would not end.
        cursor.setWrapAround(false);
        if (!cursor.firstOfJob(job)) {
            return points;
        }
        for (; cursor.getPosition() != 0; cursor.next()) {
            FSUgtFixedPointC ugt;
            FSFixedPointC plain;
            // The key already tells the item type, so the matching class can be chosen before
            // anything is loaded.
            const bool extended = FSItemC::getItemTypeOfKey(cursor.getKey()) == FSUgtFixedPointC::kItemType;
            // Both kinds are read through the base reference. For a plain point ugt stays
            // untouched, which lets the push_back below read its two extra fields in either case.
            FSFixedPointC& point = extended ? ugt : plain;
            if (!point.load(cursor.getKey())) {
                // Marks the test as failed but goes on with the next point, so the list still
                // shows what else is stored.
                ADD_FAILURE() << "a point that does not load";
                continue;
            }
            points.push_back({point.getPointId(), point.getEast(), point.getNorth(), point.getHeight(),
                              point.getCode(), point.getItemType(), ugt.getDescription(), ugt.getUgtHeight()});
        }
        return points;
    }
    // A trigger in the job's fixed-point database that refuses the statement.
    void refuseInFixedPoints(const char* job, const char* statement)
    {
        // The statement goes straight to the job's database file, past the storage classes. Call
        // this after the points are added: with INSERT refused, addPoint() could store nothing
        // more in that job.
        jobdbtest::RawDb raw(storage.dbFile(FSStorageManagerC::jobFileName(job, FSStorageManagerC::kFixedPoints)));
        // In SQLite, RAISE(ABORT) undoes the statement that fired the trigger and returns an
        // error, which is how the tests get a failing remove or insert. The trigger keeps the name
        // refuse, by which it can be dropped again.
        raw.exec(std::string("CREATE TRIGGER refuse BEFORE ") + statement +
                 " ON fs_main BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }

    // Digit 2 in the data manager opens the viewer. Every call starts the data manager anew and
    // replaces application, also when it comes through openNewPoint() or openEdit().
    DamEvd21DlgC* openViewer()
    {
        application = callDataManager();
        press(digitKey(2));
        EXPECT_EQ(topId(), DamEvd21DlgC::kDialogId);
        return dialogAs<DamEvd21DlgC>();
    }
    // The digits, point and minus of a value typed into the focused field.
    void type(const std::string& text)
    {
        for (const char c : text) {
            // The event carries a key code and the character: point is key 12, minus key 11, and a
            // digit goes through digitKey(), so '7' becomes digitKey(7). Other characters have no
            // mapping here, which is why ids and codes entered in these tests are digits.
            const std::uint32_t key = c == '.' ? 12 : c == '-' ? 11 : digitKey(c - '0');
            pass(KeyEvtC(key, static_cast<std::uint16_t>(c)));
        }
    }
    // Enter completes the field, and checks such as the one for a stored id run then. The field
    // must be on the page shown, so fields of the second page need showPage(1) first. If focusing
    // fails, nothing is typed.
    void enter(std::int16_t fieldId, const std::string& text)
    {
        ASSERT_TRUE(top()->focusFieldById(fieldId)) << fieldId;
        type(text);
        press(kEnter);
    }
    // Pages count from 0, so 1 is the second page.
    void showPage(int page) { top()->showPage(static_cast<std::int16_t>(page)); }
    // The new-point dialog from the viewer of the job.
    DamEvd22DlgC* openNewPoint()
    {
        openViewer();
        pressSoftKey(DamEvd21DlgC::kNewKey);
        EXPECT_EQ(topId(), DamEvd22DlgC::kDialogId);
        return dialogAs<DamEvd22DlgC>();
    }
    // The edit dialog of the point shown in the viewer, after stepping right the given times.
    DamEvd23DlgC* openEdit(int steps = 0)
    {
        openViewer();
        // The arrows act on the focused field. With the job field focused, the steps below would
        // change the job instead of the point.
        EXPECT_TRUE(top()->focusFieldById(DamEvd21DlgC::kPointFieldId));
        // Steps count from the first point of the viewer just opened: 0 edits the first, 2 the
        // third. More steps than there are points would wrap round.
        for (int step = 0; step < steps; ++step) {
            press(kRight);
        }
        pressSoftKey(DamEvd21DlgC::kEditKey);
        EXPECT_EQ(topId(), DamEvd23DlgC::kDialogId);
        return dialogAs<DamEvd23DlgC>();
    }
    // A failed ASSERT leaves only this helper, not the test. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE where the test must stop too.
    void focusPoint() { ASSERT_TRUE(top()->focusFieldById(DamEvd21DlgC::kPointFieldId)); }

    DamApplC* application = nullptr;
};

TEST_F(FixedPoints, ViewerShowsTheFirstJobWithARecordAndStepsThroughPointsAndJobs)
{
    addJob("J1");
    addJob("J2");
    addPoint("J1", "100", 1000.0, 2000.0, 300.5, "TREE");
    // The middle point has no height, so stepping onto it from 300.5 shows that the old height
    // does not stay in the view.
    addPoint("J1", "101", 1010.0, 2010.0, HUGE_VAL);
    addPoint("J1", "102", 1020.0, 2020.0, 301.0);
    addPoint("J2", "900", 5.0, 6.0, 7.0);
    DamEvd21DlgC* viewer = openViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getJobText(), UIStringC("J1")) << "no current job: the first job";
    EXPECT_EQ(viewer->getPointId(), UIStringC("100"));
    EXPECT_EQ(viewer->getCounterText(), UIStringC("1/3"));
    EXPECT_EQ(viewer->getCode(), UIStringC("TREE"));
    EXPECT_DOUBLE_EQ(viewer->getHeight(), 300.5);
    expectPicture("FixedPointViewer.frame.txt");

    ASSERT_NO_FATAL_FAILURE(focusPoint());
    press(kRight);
    EXPECT_EQ(viewer->getPointId(), UIStringC("101"));
    EXPECT_EQ(viewer->getHeight(), HUGE_VAL) << "a point without height shows dashes";
    // The first step left goes from 101 back to 100, the second wraps from 1/3 to 3/3.
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(viewer->getPointId(), UIStringC("102")) << "the points wrap";
    EXPECT_EQ(viewer->getCounterText(), UIStringC("3/3"));

    // With the job field focused the same arrow steps through the jobs, and the view starts on the
    // first point of the job reached.
    ASSERT_TRUE(top()->focusFieldById(DamEvd21DlgC::kJobFieldId));
    press(kRight);
    EXPECT_EQ(viewer->getJobText(), UIStringC("J2"));
    EXPECT_EQ(viewer->getPointId(), UIStringC("900"));
    EXPECT_EQ(viewer->getCounterText(), UIStringC("1/1"));
    ASSERT_NO_FATAL_FAILURE(focusPoint());
    press(kRight);
    EXPECT_EQ(viewer->getPointId(), UIStringC("900")) << "one match: the arrows change nothing";
    pressSoftKey(DamEvd21DlgC::kPageKey);
    expectPicture("FixedPointViewerSecondPage.frame.txt");
    EXPECT_STREQ(application->getFixedPointSearchText(), "J2");

    // The current job is where a new viewer starts.
    fake.sysTexts[913] = "J2";
    // The open viewer is left first, because the current job counts when a viewer opens.
    pressSoftKey(DamEvd21DlgC::kBackKey);
    press(digitKey(2));
    EXPECT_EQ(dialogAs<DamEvd21DlgC>()->getJobText(), UIStringC("J2"));
}

TEST_F(FixedPoints, FindDialogPatternsShowTheFirstWildcardMatchTheLastExactOneOrEverything)
{
    addJob("J1");
    // The id 200 is stored twice, first and third in the job, with different codes, so the code
    // tells which of the two is shown.
    addPoint("J1", "200", 1.0, 1.0, 1.0, "FIRST");
    addPoint("J1", "100", 2.0, 2.0, 2.0);
    addPoint("J1", "200", 3.0, 3.0, 3.0, "SECOND");
    addPoint("J1", "201", 4.0, 4.0, 4.0);
    openViewer();
    // patternAfter is the pattern expected in both the viewer and the application once the search
    // is done; it differs from pattern when nothing matched.
    struct Case {
        const char* pattern;
        const char* shownId;
        const char* shownCode;
        const char* counter;
        int noMatchBoxes;
        const char* patternAfter;
    };
    // 20* matches three of the four points and shows the first, 1/3. The exact 200 matches two and
    // shows the later one, 2/2. 7* matches none: one box appears, the pattern falls back to * and
    // the view starts at 1/4.
    const Case cases[] = {
        {"20*", "200", "FIRST", "1/3", 0, "20*"},
        {"200", "200", "SECOND", "2/2", 0, "200"},
        {"7*", "200", "FIRST", "1/4", 1, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The find dialog starts with the application's pattern.
        application->setFixedPointPattern(c.pattern);
        pressSoftKey(DamEvd21DlgC::kFindKey);
        ASSERT_EQ(topId(), DamFindFixPtIDDlgC::kDialogId);
        EXPECT_EQ(dialogAs<DamFindFixPtIDDlgC>()->getJobText(), UIStringC("J1"));
        EXPECT_EQ(dialogAs<DamFindFixPtIDDlgC>()->getPattern(), UIStringC(c.pattern));
        // Cleared just before the search, so the count of no-match boxes belongs to this pattern
        // alone.
        boxes.shown.clear();
        pressSoftKey(DamFindFixPtIDDlgC::kFindKey);
        ASSERT_EQ(topId(), DamEvd21DlgC::kDialogId);
        auto* viewer = dialogAs<DamEvd21DlgC>();
        EXPECT_EQ(viewer->getPointId(), UIStringC(c.shownId));
        EXPECT_EQ(viewer->getCode(), UIStringC(c.shownCode));
        EXPECT_EQ(viewer->getCounterText(), UIStringC(c.counter));
        EXPECT_EQ(boxes.count(kNoMatchBox), c.noMatchBoxes);
        EXPECT_EQ(viewer->getPattern(), UIStringC(c.patternAfter));
        EXPECT_STREQ(application->getFixedPointPattern(), c.patternAfter);
        EXPECT_EQ(viewer->getPage(), 1);
    }
    pressSoftKey(DamEvd21DlgC::kFindKey);
    pressSoftKey(DamFindFixPtIDDlgC::kAllKey);
    EXPECT_STREQ(application->getFixedPointPattern(), "*");
    EXPECT_EQ(dialogAs<DamEvd21DlgC>()->getCounterText(), UIStringC("1/4"));
}

TEST_F(FixedPoints, AllJobsEntryLeadsToTheFirstOrLastJobAndTakesNoNewPoint)
{
    addJob("J1");
    addJob("J2");
    addPoint("J1", "1", 1.0, 1.0, 1.0);
    addPoint("J2", "2", 2.0, 2.0, 2.0);
    openViewer();
    // The entry for all jobs lies outside the jobs themselves: a step right enters at the first,
    // J1, and a step left at the last, J2. Each then shows its single point, 1/1.
    for (const auto& [key, job] : {std::pair{kRight, "J1"}, std::pair{kLeft, "J2"}}) {
        // The find dialog works with the application's display text, so putting the text id of the
        // all-jobs entry there makes the All key return to a viewer over every job.
        application->getFixedPointDisplayText() = UIStringC(DamEvd21DlgC::kAllJobsTextId);
        pressSoftKey(DamEvd21DlgC::kFindKey);
        pressSoftKey(DamFindFixPtIDDlgC::kAllKey);
        auto* viewer = dialogAs<DamEvd21DlgC>();
        ASSERT_TRUE(viewer->isAllJobs());
        EXPECT_EQ(viewer->getCounterText(), UIStringC("1/2")) << "the points of every job";
        // A new point needs one job to go to. The New key therefore has a state other than 0 while
        // all jobs are shown, and 0 again after the step to a single job.
        std::uint32_t state = 0;
        viewer->getSoftkeys().getKeyState(DamEvd21DlgC::kNewKey, state);
        EXPECT_NE(state, 0u);
        // A search ends on the point page, but the job field is on page 0 and can be focused only
        // there.
        showPage(0);
        ASSERT_TRUE(top()->focusFieldById(DamEvd21DlgC::kJobFieldId));
        press(key);
        EXPECT_FALSE(viewer->isAllJobs());
        EXPECT_EQ(viewer->getJobText(), UIStringC(job));
        EXPECT_EQ(viewer->getCounterText(), UIStringC("1/1"));
        viewer->getSoftkeys().getKeyState(DamEvd21DlgC::kNewKey, state);
        EXPECT_EQ(state, 0u);
    }
}

TEST_F(FixedPoints, DeletingAsksRemovesAndShowsTheFollowingPointOrNothing)
{
    addJob("J1");
    addPoint("J1", "1", 1.0, 1.0, 1.0);
    addPoint("J1", "2", 2.0, 2.0, 2.0);
    DamEvd21DlgC* viewer = openViewer();
    // On the job field the Delete key does not even ask. The same key works once the point field
    // has the focus.
    ASSERT_TRUE(top()->focusFieldById(DamEvd21DlgC::kJobFieldId));
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    EXPECT_TRUE(boxes.shown.empty()) << "only on the point field";

    ASSERT_NO_FATAL_FAILURE(focusPoint());
    boxes.answers = {0};
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    EXPECT_EQ(boxes.count(kDeleteQuestion), 1);
    EXPECT_EQ(storedPoints("J1").size(), 2u);
    EXPECT_EQ(viewer->getPage(), 1) << "a refused question shows the point page again";

    boxes.answers = {1};
    // The focus is still on the point field after the refused question, so the key can be pressed
    // again without setting it.
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    EXPECT_EQ(boxes.count(kDeletedBox), 1);
    ASSERT_EQ(storedPoints("J1").size(), 1u);
    EXPECT_EQ(storedPoints("J1")[0].id, "2");
    EXPECT_EQ(viewer->getPointId(), UIStringC("2")) << "the following point";

    // This removes the last point. The viewer stays open without a record: empty id, counter -/-,
    // a box for another Delete, and no dialog for Edit.
    boxes.answers = {1};
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    EXPECT_TRUE(storedPoints("J1").empty());
    EXPECT_TRUE(viewer->getPointId().isEmpty());
    EXPECT_EQ(viewer->getCounterText(), UIStringC("-/-"));
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    EXPECT_EQ(boxes.count(kNothingFoundBox), 1) << "nothing left to delete";
    pressSoftKey(DamEvd21DlgC::kEditKey);
    EXPECT_EQ(topId(), DamEvd21DlgC::kDialogId) << "nothing to edit";
}

TEST_F(FixedPoints, ARemoveThatFailsKeepsThePointAndTheView)
{
    addJob("J1");
    addPoint("J1", "1", 1.0, 1.0, 1.0);
    addPoint("J1", "2", 2.0, 2.0, 2.0);
    // The trigger refuses just the delete, so the viewer can still read both points, and the
    // failure comes after the question has been accepted.
    refuseInFixedPoints("J1", "DELETE");
    DamEvd21DlgC* viewer = openViewer();
    ASSERT_NO_FATAL_FAILURE(focusPoint());
    boxes.answers = {1};
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    EXPECT_EQ(boxes.count(kNotDeletedBox), 1);
    EXPECT_EQ(boxes.count(kDeletedBox), 0);
    EXPECT_EQ(storedPoints("J1").size(), 2u);
    // Neither the record nor the position may move: the viewer stays on point 1 at 1/2, and the
    // box for a finished delete does not appear.
    EXPECT_EQ(viewer->getPointId(), UIStringC("1"));
    EXPECT_EQ(viewer->getCounterText(), UIStringC("1/2"));
}

TEST_F(FixedPoints, ExtendedPointsShowTheirFieldsAndFollowThePlainRules)
{
    fake.properties.insert(kExtendedPointProperty);
    addJob("J1");
    addUgtPoint("J1", "U1", "PILLAR", 1.25);
    // One extended and one plain point in the same job show that the viewer steps through both
    // kinds in one round.
    addPoint("J1", "P1", 4.0, 5.0, 6.0);
    DamEvd21DlgC* viewer = openViewer();
    EXPECT_EQ(viewer->getPointId(), UIStringC("U1"));
    EXPECT_EQ(viewer->getDescription(), UIStringC("PILLAR"));
    EXPECT_DOUBLE_EQ(viewer->getUgtHeight(), 1.25);
    showPage(1);
    expectPicture("FixedPointViewerExtended.frame.txt");
    ASSERT_NO_FATAL_FAILURE(focusPoint());
    press(kRight);
    // The plain point must clear what U1 left in the two extra fields, or its description and
    // height would seem to belong to P1.
    EXPECT_TRUE(viewer->getDescription().isEmpty());
    EXPECT_EQ(viewer->getUgtHeight(), HUGE_VAL);
    // Of two points, this second step wraps from P1 back to U1, so it is the extended point that
    // the Delete key removes.
    press(kRight);
    boxes.answers = {1};
    pressSoftKey(DamEvd21DlgC::kDeleteKey);
    ASSERT_EQ(storedPoints("J1").size(), 1u);
    EXPECT_EQ(storedPoints("J1")[0].id, "P1");
    EXPECT_EQ(viewer->getPattern(), UIStringC("*"));
}

TEST_F(FixedPoints, NewPointIsStoredWithoutAHeightAsNoValueAndShownOnReturn)
{
    addJob("J1");
    addPoint("J1", "1", 1.0, 1.0, 1.0);
    DamEvd22DlgC* dialog = openNewPoint();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getJobText(), UIStringC("J1"));
    expectPicture("NewFixedPoint.frame.txt");
    // The field ids show in the stored record below: 7162 is the point id, 7163 east and 7164
    // north. The height is left alone and has to come back as HUGE_VAL, not as 0.
    enter(7162, "500");
    enter(7163, "1234.5");
    enter(7164, "-20.25");
    EXPECT_TRUE(dialog->hasChanges());
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    const auto points = storedPoints("J1");
    ASSERT_EQ(points.size(), 2u);
    // storedPoints() lists in recording order, so the new point comes after the one added at the
    // start.
    EXPECT_EQ(points[1].id, "500");
    EXPECT_DOUBLE_EQ(points[1].east, 1234.5);
    EXPECT_DOUBLE_EQ(points[1].north, -20.25);
    EXPECT_EQ(points[1].height, HUGE_VAL);
    EXPECT_EQ(points[1].type, FSFixedPointC::kItemType);
    ASSERT_EQ(topId(), DamEvd21DlgC::kDialogId);
    EXPECT_EQ(dialogAs<DamEvd21DlgC>()->getPointId(), UIStringC("500")) << "the viewer shows the new point";
}

TEST_F(FixedPoints, NewPointRefusesIncompleteValuesAndAsksBeforeLeavingWithChanges)
{
    fake.properties.insert(kExtendedPointProperty);
    addJob("J1");
    DamEvd22DlgC* dialog = openNewPoint();
    enter(7162, "7");
    enter(7163, "1");
    enter(7164, "2");
    // A description without its height makes the extended rule apply.
    showPage(1);
    // Id, east and north would be enough for a plain point. With a description in 7171 the point
    // counts as extended, and as its height in 7172 is missing the save is refused.
    enter(7171, "9");
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kInvalidDataBox), 1);
    EXPECT_EQ(topId(), DamEvd22DlgC::kDialogId);
    EXPECT_TRUE(storedPoints("J1").empty());

    showPage(0);
    enter(7162, "8");
    EXPECT_TRUE(dialog->hasChanges());
    // ESC and the back key both ask; the first answer keeps the dialog with its values, the second
    // leaves it without storing.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.count(kTerminateQuestion), 1);
    EXPECT_EQ(topId(), DamEvd22DlgC::kDialogId);
    boxes.answers = {1};
    pressSoftKey(DamEvd22DlgC::kBackKey);
    EXPECT_EQ(boxes.count(kTerminateQuestion), 2);
    EXPECT_EQ(topId(), DamEvd21DlgC::kDialogId);
}

TEST_F(FixedPoints, NewExtendedPointIsStoredWithItsDescriptionAndHeight)
{
    fake.properties.insert(kExtendedPointProperty);
    addJob("J1");
    openNewPoint();
    enter(7162, "12");
    enter(7163, "1");
    enter(7164, "2");
    enter(7165, "3");
    showPage(1);
    expectPicture("NewFixedPointExtended.frame.txt");
    // 7171 is the description and 7172 its height, both on the second page and apart from the
    // point's own height in 7165. Filling them makes the save choose the extended type.
    enter(7171, "44");
    enter(7172, "1.5");
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    const auto points = storedPoints("J1");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].type, FSUgtFixedPointC::kItemType);
    EXPECT_EQ(points[0].description, "44");
    EXPECT_DOUBLE_EQ(points[0].ugtHeight, 1.5);
    EXPECT_DOUBLE_EQ(points[0].height, 3.0);
}

TEST_F(FixedPoints, NewPointOverwritesAnExistingIdOnlyTogetherWithStoringIt)
{
    addJob("J1");
    addJob("J2");
    addPoint("J1", "5", 1.0, 1.0, 1.0);
    openNewPoint();
    // Typing the stored id offers its editor.
    boxes.answers = {0};
    // The declined question leaves the new-point dialog open. Accepting it would lead to the edit
    // dialog of the stored point instead.
    enter(7162, "5");
    EXPECT_EQ(boxes.count(kStoredPointQuestion), 1);
    EXPECT_EQ(topId(), DamEvd22DlgC::kDialogId);

    // The id typed in the other job, the job stepped back: the stored point's values, changed.
    auto fillPoint5 = [this] {
        // Typing 5 while J1 is shown would bring the stored-point question. J2 has no point 5, so
        // the id is accepted there, and stepping back to J1 fetches the stored values. East and
        // north then become 9, while the height keeps its 1.0.
        ASSERT_TRUE(top()->focusFieldById(DamEvd22DlgC::kJobFieldId));
        press(kRight);
        enter(7162, "5");
        ASSERT_TRUE(top()->focusFieldById(DamEvd22DlgC::kJobFieldId));
        press(kLeft);
        EXPECT_EQ(dialogAs<DamEvd22DlgC>()->getJobText(), UIStringC("J1"));
        enter(7163, "9");
        enter(7164, "9");
    };
    // Declining the overwrite stores nothing and returns to the viewer.
    fillPoint5();
    boxes.answers = {0};
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kOverwriteQuestion), 1);
    EXPECT_DOUBLE_EQ(storedPoints("J1")[0].east, 1.0);
    EXPECT_EQ(topId(), DamEvd21DlgC::kDialogId);

    // An insert that fails leaves the old point.
    refuseInFixedPoints("J1", "INSERT");
    // The declined overwrite closed the dialog, so a new one is opened for this round.
    pressSoftKey(DamEvd21DlgC::kNewKey);
    fillPoint5();
    boxes.answers = {1};
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kNotStoredBox), 1);
    EXPECT_EQ(boxes.count(kSavedBox), 0);
    // The trigger refuses inserts but not deletes. If the old point were removed for good before
    // the insert failed, the job would be empty here, so removal and insert must succeed or fail
    // together.
    ASSERT_EQ(storedPoints("J1").size(), 1u);
    EXPECT_DOUBLE_EQ(storedPoints("J1")[0].east, 1.0) << "the old point survives";
    {
        // The inner braces end this connection to the database file before the next save uses the
        // job.
        jobdbtest::RawDb raw(storage.dbFile(FSStorageManagerC::jobFileName("J1", FSStorageManagerC::kFixedPoints)));
        raw.exec("DROP TRIGGER refuse;");
    }

    pressSoftKey(DamEvd21DlgC::kNewKey);
    fillPoint5();
    boxes.answers = {1};
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    const auto points = storedPoints("J1");
    // One record, not two: the overwrite took the place of the old point. The height of 1.0 shows
    // that the stored values were fetched before east and north were changed.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points[0].east, 9.0) << "replaced";
    EXPECT_DOUBLE_EQ(points[0].height, 1.0);

    // Recording to the interface: no question, the point is stored beside the old one.
    fake.statuses[76] = 1;
    pressSoftKey(DamEvd21DlgC::kNewKey);
    fillPoint5();
    pressSoftKey(DamEvd22DlgC::kSaveKey);
    // Three questions came from the declined, the failed and the successful overwrite. The save to
    // the interface adds none, which is why the id now exists twice.
    EXPECT_EQ(boxes.count(kOverwriteQuestion), 3);
    EXPECT_EQ(storedPoints("J1").size(), 2u);
}

TEST_F(FixedPoints, NewPointJobStepTakesTheSameIdPointOfTheJob)
{
    addJob("J1");
    addJob("J2");
    // Only J2 has a point 5, so the values seen after the job step can come from nowhere else.
    addPoint("J2", "5", 7.0, 8.0, 9.0, "WALL");
    DamEvd22DlgC* dialog = openNewPoint();
    boxes.answers = {0};
    enter(7162, "5");
    ASSERT_TRUE(top()->focusFieldById(DamEvd22DlgC::kJobFieldId));
    press(kRight);
    EXPECT_EQ(dialog->getJobText(), UIStringC("J2"));
    EXPECT_DOUBLE_EQ(dialog->getEast(), 7.0);
    EXPECT_EQ(dialog->getCode(), UIStringC("WALL"));
    // The values were fetched, not typed, so they do not count as changes even though the id was
    // entered by hand.
    EXPECT_FALSE(dialog->hasChanges());
    // Its existing id offers the editor of that point.
    boxes.answers = {1};
    // The same id was accepted in J1. Now that J2 is shown it belongs to a stored point, and
    // answer 1 opens that point's edit dialog.
    enter(7162, "5");
    ASSERT_EQ(topId(), DamEvd23DlgC::kDialogId);
    EXPECT_EQ(dialogAs<DamEvd23DlgC>()->getPointJob(), UIStringC("J2"));
}

TEST_F(FixedPoints, EditRewritesTheRecordUnderItsKey)
{
    addJob("J1");
    addPoint("J1", "1", 1.0, 2.0, 3.0, "OLD");
    addPoint("J1", "2", 4.0, 5.0, 6.0);
    DamEvd23DlgC* dialog = openEdit();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPointId(), UIStringC("1"));
    expectPicture("EditFixedPoint.frame.txt");
    // Saving without a change shows a box and keeps the dialog open, so the test can go on in the
    // same dialog.
    pressSoftKey(DamEvd23DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kNotChangedBox), 1);
    EXPECT_EQ(topId(), DamEvd23DlgC::kDialogId);

    // The id belongs to the second point of the job. The check runs when the field is completed,
    // not at the save, and the next entry starts again from the loaded id.
    enter(DamEvd23DlgC::kPointIdFieldId, "2");
    EXPECT_EQ(boxes.count(kIdTakenBox), 1);
    EXPECT_EQ(dialog->getPointId(), UIStringC("1")) << "the loaded id is put back";
    enter(DamEvd23DlgC::kPointIdFieldId, "17");
    // 7824 is the height; the code is not touched and must come back as OLD.
    enter(7824, "99.5");
    pressSoftKey(DamEvd23DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    const auto points = storedPoints("J1");
    // The edit changes id and height of the existing record. Storing it as a new one would give
    // three points or move 17 behind point 2.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].id, "17") << "the same record, in its place";
    EXPECT_DOUBLE_EQ(points[0].height, 99.5);
    EXPECT_EQ(points[0].code, "OLD");
    ASSERT_EQ(topId(), DamEvd21DlgC::kDialogId);
    EXPECT_EQ(dialogAs<DamEvd21DlgC>()->getPointId(), UIStringC("17")) << "the viewer shows the edited point";
}

TEST_F(FixedPoints, EditRefusesIncompleteValuesAndReportsARecordThatIsGone)
{
    addJob("J1");
    // The three points cover the cases: east without north, a height alone, and a complete point.
    addPoint("J1", "1", 1.0, HUGE_VAL, HUGE_VAL);
    addPoint("J1", "2", HUGE_VAL, HUGE_VAL, 6.0);
    addPoint("J1", "3", 7.0, 8.0, 9.0);
    // East without North is not a point; the dialog stays and nothing is stored.
    openEdit();
    // 7825 is the code. The change gets the save past the check for unchanged values, so the
    // refusal comes from the missing north.
    enter(7825, "4");
    pressSoftKey(DamEvd23DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kInvalidDataBox), 1);
    EXPECT_EQ(topId(), DamEvd23DlgC::kDialogId);
    EXPECT_EQ(storedPoints("J1")[0].code, "");
    // A height alone is.
    press(kEsc);
    // The second point has no coordinates but a height of 6.0, which is enough, so the same kind
    // of change is stored here.
    openEdit(1);
    enter(7825, "5");
    pressSoftKey(DamEvd23DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    EXPECT_EQ(storedPoints("J1")[1].code, "5");

    openEdit(2);
    // The record is removed behind the open dialog, which still holds its key. The dialog learns
    // of it when it saves, reports it and closes, and the point is not stored again.
    FSRecordKeyT key;
    ASSERT_TRUE(FSFixedPointIteratorC::findKeyByPointId("J1", "3", key));
    FSFixedPointC gone;
    ASSERT_TRUE(gone.load(key));
    ASSERT_TRUE(gone.remove());
    enter(7824, "1");
    pressSoftKey(DamEvd23DlgC::kSaveKey);
    EXPECT_EQ(boxes.count(kNotStoredBox), 1);
    EXPECT_EQ(boxes.count(kSavedBox), 1) << "only the first save";
    ASSERT_EQ(topId(), DamEvd21DlgC::kDialogId);
    // The edited point is gone: the viewer reads the job again and ends its round on the last point.
    EXPECT_EQ(dialogAs<DamEvd21DlgC>()->getCounterText(), UIStringC("2/2"));

    // ESC leaves without asking, also after changes.
    openEdit();
    // A point without a height gets one here, so the HUGE_VAL read at the end proves that ESC
    // dropped the change.
    enter(7824, "5");
    press(kEsc);
    EXPECT_EQ(topId(), DamEvd21DlgC::kDialogId);
    EXPECT_EQ(storedPoints("J1")[0].height, HUGE_VAL);
}

TEST_F(FixedPoints, EditChecksTheIdAgainstExtendedPointsOnlyWhereTheInstrumentHasThem)
{
    addJob("J1");
    addPoint("J1", "1", 1.0, 2.0, 3.0);
    addUgtPoint("J1", "88", "D", 1.0);
    // The plain instrument has to come first: the property stays set once inserted, and the check
    // after the loop also needs it.
    for (const bool extended : {false, true}) {
        SCOPED_TRACE(extended);
        if (extended) {
            fake.properties.insert(kExtendedPointProperty);
        }
        boxes.shown.clear();
        openEdit();
        enter(DamEvd23DlgC::kPointIdFieldId, "88");
        // Without the property the extended point 88 is not looked at, so plain point 1 may take
        // that id. With it, 88 counts as taken and the loaded id 1 is put back.
        EXPECT_EQ(boxes.count(kIdTakenBox), extended ? 1 : 0);
        EXPECT_EQ(dialogAs<DamEvd23DlgC>()->getPointId(), UIStringC(extended ? "1" : "88"));
        // ESC drops the changed id, so the second round finds point 1 as it was stored.
        press(kEsc);
    }
    // The extended path checks the id too.
    openEdit(1);
    // One step right of point 1 lies the extended point, which shows that the edit dialog opens on
    // that kind too.
    ASSERT_EQ(dialogAs<DamEvd23DlgC>()->getPointId(), UIStringC("88"));
    enter(DamEvd23DlgC::kPointIdFieldId, "1");
    // The boxes were last cleared at the start of the second round: one came from that round, the
    // other from giving the extended point the plain point's id 1.
    EXPECT_EQ(boxes.count(kIdTakenBox), 2);
}

} // namespace
