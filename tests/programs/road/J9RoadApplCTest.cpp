// The road design program driven by keys: the begin panel and the main menu,
// a road defined element by element with its checks and the running start,
// the pile spacing, a road by intersection points and its editor, the
// vertical points entered, refused and edited, the element browser and the
// chainage search, computing the road points, deleting each definition, the
// way into the stake-out and the file transfer, and a stop and start;
// pictures of every dialog.
#include <cmath>

#include "RoadDesignTestSupport.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadBrowserDialogs.h"
#include "programs/road/RoadElementDialogs.h"
#include "programs/road/RoadIntersectionDialogs.h"
#include "programs/road/RoadMenuDialogs.h"
#include "programs/road/RoadVerticalDialogs.h"
#include "programs/setup/InitDlgC.h"

namespace {

using namespace roadtest;

// The boxes are counted by number over a whole test and not cleared between steps, so the expected
// counts grow: the second refusal in a test expects 2, the third 3.
constexpr int kInvalidBox = 31276;
constexpr int kSavedBox = 31279;
constexpr int kNoDataBox = 22291;
// The radius that the entry dialogs use for a straight end, and which is stored as it is in the
// element's record.
constexpr double kInfinite = roaddesign::kEnteredInfiniteRadius;

class RoadDesignProgram : public RoadDesignTest {
protected:
    // Ends at the main menu as long as the records go to the job. If status 76 is 1, the start key
    // only shows a notice and the begin panel stays.
    J9RoadApplC* startProgram()
    {
        design = call(new J9RoadApplC());
        pressSoftKey(InitDlgC::kStartKeyId);
        return design;
    }
    // Needs a started program, since it goes through the pointer that the start sets.
    RoadDesignDataC& designData() { return design->getData(); }
    // From the main menu into the definition menu.
    void toDefinitionMenu()
    {
        // Works from the main menu only, because each key is looked up in the dialog that is on
        // top at that moment.
        pressSoftKey(RoadMainMenuJ9::kDefinitionKey);
        pressSoftKey(J9RoadLineMenuDlgC::kDefineHorizontalKey);
    }
    // Reads the records afresh at each call and returns copies. A list taken before an edit keeps
    // the old values, so a test has to call again to see the change.
    template <class Record> std::vector<Record> stored() { return RoadInJob::all<Record>(); }

    J9RoadApplC* design = nullptr;
};

TEST_F(RoadDesignProgram, TheBeginPanelLeadsToTheMainMenuAndEscBack)
{
    // The program is called directly here because startProgram() would press the start key and
    // pass over the begin panel.
    design = call(new J9RoadApplC());
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    expectPicture("J9RoadInitDlgC.frame.txt");
    // Records going to the interface: the notice, and the panel stays.
    fake.statuses[76] = 1;
    pressSoftKey(InitDlgC::kStartKeyId);
    EXPECT_EQ(boxes.count(6410), 1);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    // With the status left at 1 the next press would be turned away as well.
    fake.statuses[76] = 0;
    pressSoftKey(InitDlgC::kStartKeyId);
    ASSERT_EQ(topId(), RoadMainMenuJ9::kDialogId);
    EXPECT_EQ(design->getState(), J9RoadApplC::kMainMenu);
    // On the way into the main menu the program takes over the name of the current job.
    EXPECT_EQ(designData().roadJobName, UIStringC("JOB1"));
    expectPicture("RoadMainMenuJ9.frame.txt");
    press(kEsc);
    EXPECT_EQ(topId(), InitDlgC::kDialogId);
    EXPECT_EQ(root().topApplication(), design) << "still running";
    pressSoftKey(InitDlgC::kStartKeyId);
    EXPECT_EQ(topId(), RoadMainMenuJ9::kDialogId);
    // The line menu and back.
    pressSoftKey(RoadMainMenuJ9::kDefinitionKey);
    ASSERT_EQ(topId(), J9RoadLineMenuDlgC::kDialogId);
    expectPicture("J9RoadLineMenuDlgC.frame.txt");
    press(kEsc);
    EXPECT_EQ(topId(), RoadMainMenuJ9::kDialogId);
}

TEST_F(RoadDesignProgram, ARoadDefinedElementByElement)
{
    startProgram();
    toDefinitionMenu();
    ASSERT_EQ(topId(), J9RodDefLevelMenuDlgC::kDialogId);
    expectPicture("J9RodDefLevelMenuDlgC.frame.txt");
    pressSoftKey(J9RodDefLevelMenuDlgC::kByElementsKey);
    auto* start = dialogAs<J9RodLevelStartPDlgC>();
    ASSERT_NE(start, nullptr) << "a job without elements begins with the start point";
    // The start point is not counted as an element: the number is 0 here and becomes 1 only with
    // the first straight.
    EXPECT_EQ(RoadRunningStartT::instance().elementNumber, 0.0);
    // A direction beyond the full turn is refused.
    start->chainage = 1000.0;
    start->north = 5000.0;
    start->east = 3000.0;
    // This is just above two pi, which is 6.283185307179586, so it lies outside the full turn by
    // the last digits only.
    start->direction = 6.2831853071796;
    pressSoftKey(J9RodLevelStartPDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 1);
    EXPECT_TRUE(stored<FSRoadDefC>().empty());
    start->direction = 0.5;
    expectPicture("J9RodLevelStartPDlgC.frame.txt");
    pressSoftKey(J9RodLevelStartPDlgC::kStoreKey);
    ASSERT_EQ(topId(), J9RodLevelExistEleDlgC::kDialogId);
    // The running start is a single shared object. Storing an element moves it to that element's
    // end, and the next element is joined on there.
    EXPECT_EQ(RoadRunningStartT::instance().chainage, 1000.0);
    expectPicture("J9RodLevelExistEleDlgC.frame.txt");

    // A straight of 100 m: refused at length 0, stored at 100, and the running start follows it.
    pressSoftKey(J9RodLevelExistEleDlgC::kStraightKey);
    // The tests write into the fields of the dialog on top instead of typing. dialogAs gives null
    // when another dialog is there, so the pointer is checked before it is used.
    auto* straight = dialogAs<J9RodLevelStraightDlgC>();
    ASSERT_NE(straight, nullptr);
    straight->length = 0.0;
    pressSoftKey(J9RodLevelStraightDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 2);
    straight->length = 100.0;
    expectPicture("J9RodLevelStraightDlgC.frame.txt");
    pressSoftKey(J9RodLevelStraightDlgC::kStoreKey);
    ASSERT_EQ(topId(), J9RodLevelExistEleDlgC::kDialogId);
    // A reference to the shared object, so the checks further down see each change without
    // fetching it again.
    const RoadRunningStartT& running = RoadRunningStartT::instance();
    EXPECT_EQ(running.elementNumber, 1.0);
    EXPECT_EQ(running.chainage, 1100.0);
    // The direction is an azimuth counted from North, so the cosine goes to North and the sine to
    // East: 100 m at 0.5 end about 87.758 m further North and 47.943 m further East.
    EXPECT_NEAR(running.north, 5000.0 + 100.0 * std::cos(0.5), 1e-9);
    EXPECT_NEAR(running.east, 3000.0 + 100.0 * std::sin(0.5), 1e-9);

    // An arc of radius -300 (turning left); leaving it adds no element.
    pressSoftKey(J9RodLevelExistEleDlgC::kArcKey);
    pressSoftKey(J9RodLevelCurveDlgC::kLeaveKey);
    EXPECT_EQ(running.elementNumber, 1.0);
    pressSoftKey(J9RodLevelExistEleDlgC::kArcKey);
    auto* arc = dialogAs<J9RodLevelCurveDlgC>();
    ASSERT_NE(arc, nullptr);
    arc->radius = 0.0;
    arc->length = 50.0;
    pressSoftKey(J9RodLevelCurveDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 3) << "radius 0";
    arc->radius = -300.0;
    expectPicture("J9RodLevelCurveDlgC.frame.txt");
    pressSoftKey(J9RodLevelCurveDlgC::kStoreKey);
    EXPECT_EQ(running.elementNumber, 2.0);
    // A left arc lowers the azimuth by length over radius: 0.5 - 50 / 300 = 0.3333.
    EXPECT_NEAR(running.azimuth, 0.5 - 50.0 / 300.0, 1e-12);

    // A spiral from the straight into radius -400 over 60 m, a spiral of length 0 refused first.
    pressSoftKey(J9RodLevelExistEleDlgC::kSpiralKey);
    auto* spiral = dialogAs<J9RodLevelSpiralDlgC>();
    ASSERT_NE(spiral, nullptr);
    // The proposed start radius is the infinite one even though an arc was stored just before. It
    // is left so and turns up again in the record.
    EXPECT_EQ(spiral->startRadius, kInfinite);
    spiral->endRadius = -400.0;
    spiral->length = 0.0;
    pressSoftKey(J9RodLevelSpiralDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 4);
    spiral->length = 60.0;
    expectPicture("J9RodLevelSpiralDlgC.frame.txt");
    pressSoftKey(J9RodLevelSpiralDlgC::kStoreKey);
    EXPECT_EQ(running.elementNumber, 3.0);
    // The start chainage and the three lengths: 1000 + 100 + 50 + 60. The refused entries have
    // added nothing.
    EXPECT_EQ(running.chainage, 1210.0);

    // The pile spacing through the centre and side menu: 0 refused, 20 stored.
    pressSoftKey(J9RodLevelExistEleDlgC::kCentreSideKey);
    ASSERT_EQ(topId(), J9RodLevelCenterSideDlgC::kDialogId);
    expectPicture("J9RodLevelCenterSideDlgC.frame.txt");
    pressSoftKey(J9RodLevelCenterSideDlgC::kPileSpacingKey);
    auto* pile = dialogAs<J9RodLevelPileSpacingDlgC>();
    ASSERT_NE(pile, nullptr);
    pile->spacing = 0.0;
    pressSoftKey(J9RodLevelPileSpacingDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 5);
    pile->spacing = 20.0;
    expectPicture("J9RodLevelPileSpacingDlgC.frame.txt");
    pressSoftKey(J9RodLevelPileSpacingDlgC::kStoreKey);
    EXPECT_EQ(topId(), J9RodLevelCenterSideDlgC::kDialogId);
    pressSoftKey(J9RodLevelCenterSideDlgC::kBackKey);
    EXPECT_EQ(topId(), J9RodLevelExistEleDlgC::kDialogId);

    const std::vector<FSRoadDefC> elements = stored<FSRoadDefC>();
    // The start point has a record of its own ahead of the three elements, so there are four,
    // while the running number stands at 3. The pile spacing is kept as another kind of record.
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].getElementType(), FSRoadDefC::kStartPoint);
    // The chainages are kept as text with three decimals. The number read with getStartChainage()
    // is the azimuth at the element's start, whatever its name says.
    EXPECT_STREQ(elements[0].getStartChainageText(), "1000.000");
    EXPECT_EQ(elements[0].getStartChainage(), 0.5) << "the start azimuth";
    EXPECT_STREQ(elements[1].getChainageText(), "1100.000");
    // The sign typed with the radius is split off: -300 is stored as radius 300 with direction 0
    // for left. The spiral's -400 is treated alike.
    EXPECT_EQ(elements[2].getParameter1(), 300.0);
    EXPECT_EQ(elements[2].getDirection(), 0);
    EXPECT_STREQ(elements[3].getStartChainageText(), "1150.000");
    EXPECT_EQ(elements[3].getParameter1(), kInfinite);
    EXPECT_EQ(elements[3].getParameter2(), 400.0);
    EXPECT_EQ(elements[3].getDirection(), 0);
    const std::vector<FSRoadDefPileSpacingC> spacing = stored<FSRoadDefPileSpacingC>();
    ASSERT_EQ(spacing.size(), 1u);
    EXPECT_EQ(spacing[0].getSpacing(), 20.0);

    // Back to the definition menu: the road is defined by elements, so intersection points are refused;
    // choosing elements again continues at the end of the stored road.
    press(kEsc);
    ASSERT_EQ(topId(), J9RodDefLevelMenuDlgC::kDialogId);
    pressSoftKey(J9RodDefLevelMenuDlgC::kByIntersectionsKey);
    EXPECT_EQ(boxes.count(22293), 1);
    // The running start is emptied on purpose. Chainage 1210 and number 3 can then only come from
    // the stored records, which shows that the choice of elements works them out again.
    RoadRunningStartT::instance().reset();
    pressSoftKey(J9RodDefLevelMenuDlgC::kByElementsKey);
    ASSERT_EQ(topId(), J9RodLevelExistEleDlgC::kDialogId);
    EXPECT_EQ(running.chainage, 1210.0);
    EXPECT_EQ(running.elementNumber, 3.0);
}

TEST_F(RoadDesignProgram, ARoadByIntersectionPointsAndItsEditor)
{
    startProgram();
    toDefinitionMenu();
    pressSoftKey(J9RodDefLevelMenuDlgC::kByIntersectionsKey);
    auto* start = dialogAs<J9RodLevelCrossStartPDlgC>();
    ASSERT_NE(start, nullptr);
    // In millimetres this is 4294967295, the greatest number that 32 bits hold without a sign, and
    // it is already refused.
    start->chainage = 4294967.295;
    start->north = 0.0;
    start->east = 0.0;
    pressSoftKey(J9RodLevelCrossStartPDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 1) << "a chainage beyond the counter";
    start->chainage = 100.0;
    expectPicture("J9RodLevelCrossStartPDlgC.frame.txt");
    pressSoftKey(J9RodLevelCrossStartPDlgC::kStoreKey);
    auto* entry = dialogAs<J9RodLevelCrossDlgC>();
    ASSERT_NE(entry, nullptr);
    // A point with radius 0 is refused, and the fields are emptied all the same.
    entry->north = 500.0;
    entry->east = 0.0;
    entry->radius = 0.0;
    entry->entryParameter = entry->exitParameter = 0.0;
    pressSoftKey(J9RodLevelCrossDlgC::kNextKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 2);
    // HUGE_VAL stands for an empty field. As a refusal empties the page, the test has to fill in
    // every field again before the next try.
    EXPECT_EQ(entry->north, HUGE_VAL);
    // A point on the start point in plan gives no tangent direction: refused.
    entry->north = 0.0;
    entry->east = 0.009;
    // The radius is valid this time, so only the position can be the reason for the refusal.
    entry->radius = 300.0;
    entry->entryParameter = entry->exitParameter = 0.0;
    pressSoftKey(J9RodLevelCrossDlgC::kNextKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 3) << "0.009 m from the start point";
    entry->north = 500.0;
    entry->east = 0.0;
    entry->radius = 300.0;
    // The parameter A of a clothoid gives its length as A squared over R: 18000 / 300 = 60 m. The
    // record holds this length and not the parameter.
    entry->entryParameter = entry->exitParameter = std::sqrt(18000.0);
    expectPicture("J9RodLevelCrossDlgC.frame.txt");
    pressSoftKey(J9RodLevelCrossDlgC::kNextKey);
    // The pile spacing on its page: stored once with the box, changed the second time without.
    pressSoftKey(J9RodLevelCrossDlgC::kSpacingPageKey);
    entry->spacing = 25.0;
    expectPicture("J9RodLevelCrossDlgC.spacing.frame.txt");
    pressSoftKey(J9RodLevelCrossDlgC::kStoreSpacingKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    pressSoftKey(J9RodLevelCrossDlgC::kSpacingPageKey);
    entry->spacing = 30.0;
    pressSoftKey(J9RodLevelCrossDlgC::kStoreSpacingKey);
    EXPECT_EQ(boxes.count(kSavedBox), 1);
    // Storing a second time changes the one record and does not add another.
    ASSERT_EQ(stored<FSRoadDefPileSpacingC>().size(), 1u);
    EXPECT_EQ(stored<FSRoadDefPileSpacingC>()[0].getSpacing(), 30.0);
    // The end point, stored with the finish key.
    pressSoftKey(J9RodLevelCrossDlgC::kPointPageKey);
    // The end point lies 400 m from the intersection at azimuth 0.5, about 851.03 North and 191.77
    // East. The curve takes up about 107 m of each leg, so legs of 500 m and 400 m leave room for
    // it.
    entry->north = 500.0 + 400.0 * std::cos(0.5);
    entry->east = 400.0 * std::sin(0.5);
    entry->radius = 1.0;
    entry->entryParameter = entry->exitParameter = 0.0;
    pressSoftKey(J9RodLevelCrossDlgC::kFinishKey);
    ASSERT_EQ(topId(), J9RodDefLevelMenuDlgC::kDialogId);

    const std::vector<FSRoadCrossDefC> points = stored<FSRoadCrossDefC>();
    // The start point, the intersection and the end point. None of the refused entries has left a
    // record.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_STREQ(points[0].getText1(), "100.000");
    EXPECT_EQ(points[1].getValue(2), 500.0) << "North";
    EXPECT_EQ(points[1].getValue(3), 300.0);
    EXPECT_NEAR(points[1].getValue(6), 60.0, 1e-9) << "A1^2 / R";
    EXPECT_NEAR(points[1].getValue(7), 60.0, 1e-9);
    EXPECT_STREQ(points[1].getText1(), "0.000");

    // The editor from the line menu: the start point, the next point, edited.
    press(kEsc);
    pressSoftKey(J9RoadLineMenuDlgC::kBrowseHorizontalKey);
    auto* editor = dialogAs<J9RodLevelCrossEditDlgC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getDialogWidget()->getPageIndex(), J9RodLevelCrossEditDlgC::kShowStart);
    expectPicture("J9RodLevelCrossEditDlgC.frame.txt");
    // Key 20 steps forward to the next point; in the element browser key 19 steps back.
    press(20);
    EXPECT_EQ(editor->getDialogWidget()->getPageIndex(), J9RodLevelCrossEditDlgC::kShowPoint);
    EXPECT_EQ(editor->radius, 300.0);
    pressSoftKey(J9RodLevelCrossEditDlgC::kEditKey);
    EXPECT_EQ(editor->getDialogWidget()->getPageIndex(), J9RodLevelCrossEditDlgC::kEditPoint);
    // Unlike an element's record, this one keeps the sign of the radius, while the lengths come
    // from its size: 100 squared over 500 is 20, and 50 squared over 500 is 5.
    editor->radius = -500.0;
    editor->entryParameter = 100.0;
    editor->exitParameter = 50.0;
    // Moved onto the end point, the point after it: refused, the page stays.
    const double north = editor->north;
    const double east = editor->east;
    editor->north = points[2].getValue(2);
    editor->east = points[2].getValue(1);
    pressSoftKey(J9RodLevelCrossEditDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), 4) << "on the next point";
    EXPECT_EQ(editor->getDialogWidget()->getPageIndex(), J9RodLevelCrossEditDlgC::kEditPoint);
    // The refusal leaves the typed values in this dialog, unlike on the entry page. Only the
    // position is put back, and the new radius and both parameters are then stored as typed.
    editor->north = north;
    editor->east = east;
    expectPicture("J9RodLevelCrossEditDlgC.edit.frame.txt");
    pressSoftKey(J9RodLevelCrossEditDlgC::kStoreKey);
    EXPECT_EQ(editor->getDialogWidget()->getPageIndex(), J9RodLevelCrossEditDlgC::kShowPoint);
    // The list is read anew and the record copied out of it, as the one taken before the edit
    // still has radius 300.
    const FSRoadCrossDefC changed = stored<FSRoadCrossDefC>()[1];
    EXPECT_EQ(changed.getValue(3), -500.0);
    EXPECT_NEAR(changed.getValue(6), 20.0, 1e-12);
    EXPECT_NEAR(changed.getValue(7), 5.0, 1e-12);
    pressSoftKey(J9RodLevelCrossEditDlgC::kFirstKey);
    EXPECT_EQ(editor->getDialogWidget()->getPageIndex(), J9RodLevelCrossEditDlgC::kShowStart);
    press(kEsc);
    EXPECT_EQ(topId(), J9RoadLineMenuDlgC::kDialogId);
}

TEST_F(RoadDesignProgram, VerticalPointsEnteredRefusedAndEdited)
{
    startProgram();
    pressSoftKey(RoadMainMenuJ9::kDefinitionKey);
    pressSoftKey(J9RoadLineMenuDlgC::kEditVerticalKey);
    EXPECT_EQ(boxes.count(kNoDataBox), 1) << "nothing to edit yet";
    pressSoftKey(J9RoadLineMenuDlgC::kDefineVerticalKey);
    auto* entry = dialogAs<J9RodDefVerticalDlgC>();
    ASSERT_NE(entry, nullptr);
    struct Point {
        double chainage, height, length;
        bool stored;
    };
    // The order matters, since each point is judged by those stored before it. Length 0 opens the
    // alignment at the first point and closes it at a later one, so after 1000.0 nothing more is
    // taken.
    const Point points[] = {
        {0.0, 90.0, 5.0, false},       // the first point has no curve
        {0.0, 90.0, 0.0, true},        {500.0, 100.0, HUGE_VAL, false}, // an empty curve length
        {500.0, 100.0, 120.0, true},   {1000.0, 90.0, 0.0, true},
        {1500.0, 80.0, 0.0, false}, // the alignment is closed
    };
    int refused = 0;
    for (const Point& point : points) {
        entry->chainage = point.chainage;
        entry->height = point.height;
        entry->curveLength = point.length;
        // Chainage 500 comes twice, so the flag is needed as well to take the picture once, with
        // the valid curve length filled in.
        if (point.chainage == 500.0 && point.stored) {
            expectPicture("J9RodDefVerticalDlgC.frame.txt");
        }
        pressSoftKey(J9RodDefVerticalDlgC::kStoreKey);
        refused += point.stored ? 0 : 1;
        // The count is compared after every point, so a point wrongly taken or refused shows up at
        // its own chainage. At the end it is 3: the first, the third and the last entry.
        EXPECT_EQ(boxes.count(kInvalidBox), refused) << point.chainage;
    }
    const std::vector<FSRoadVDefC> verticals = stored<FSRoadVDefC>();
    ASSERT_EQ(verticals.size(), 3u);
    EXPECT_STREQ(verticals[1].getChainageText(), "500.000");
    // In a vertical record value 2 is the height and value 6 the curve length.
    EXPECT_EQ(verticals[1].getValue(2), 100.0);
    EXPECT_EQ(verticals[1].getValue(6), 120.0);
    EXPECT_EQ(verticals[1].getElementType(), 2);

    // The editor shows the first point, steps to the next and stores an edit; a closing edit is refused.
    press(kEsc);
    pressSoftKey(J9RoadLineMenuDlgC::kEditVerticalKey);
    auto* editor = dialogAs<J9RodEditVerticalDlgC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->chainage, 0.0);
    press(20);
    EXPECT_EQ(editor->chainage, 500.0);
    expectPicture("J9RodEditVerticalDlgC.frame.txt");
    pressSoftKey(J9RodEditVerticalDlgC::kEditKey);
    EXPECT_TRUE(editor->isEditMode());
    // Length 0 would close the alignment here, with the point at 1000.0 still to come after it.
    editor->curveLength = 0.0;
    pressSoftKey(J9RodEditVerticalDlgC::kStoreKey);
    EXPECT_EQ(boxes.count(kInvalidBox), refused + 1) << "a point of length 0 before the last";
    editor->curveLength = 80.0;
    editor->height = 101.0;
    expectPicture("J9RodEditVerticalDlgC.edit.frame.txt");
    pressSoftKey(J9RodEditVerticalDlgC::kStoreKey);
    EXPECT_FALSE(editor->isEditMode());
    EXPECT_EQ(stored<FSRoadVDefC>()[1].getValue(6), 80.0);
    EXPECT_EQ(stored<FSRoadVDefC>()[1].getValue(2), 101.0);

    // FIND looks for a vertical point by its exact chainage and shows it.
    pressSoftKey(J9RodEditVerticalDlgC::kSearchKey);
    auto* search = dialogAs<J9RodLevelSearchDlgC>();
    ASSERT_NE(search, nullptr);
    // A chainage 0.1 m short of a stored point finds nothing: the search does not go to the
    // nearest one.
    search->chainage = 999.9;
    pressSoftKey(J9RodLevelSearchDlgC::kSearchKey);
    EXPECT_EQ(boxes.count(22290), 1);
    search->chainage = 1000.0;
    pressSoftKey(J9RodLevelSearchDlgC::kSearchKey);
    // The editor is fetched again after the search and not used through the old pointer.
    editor = dialogAs<J9RodEditVerticalDlgC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->chainage, 1000.0);
}

TEST_F(RoadDesignProgram, TheElementBrowserShowsSearchesAndEditsElements)
{
    // The road is written into the job before the program starts: a straight from 0 to 100, a left
    // arc to 140 and a straight to 200.
    road.start(0.0, 1000.0, 2000.0, 0.0);
    road.straight(100.0);
    road.arc(250.0, 40.0, RoadElementT::kLeft);
    road.straight(60.0);
    startProgram();
    pressSoftKey(RoadMainMenuJ9::kDefinitionKey);
    // The same key opened the intersection editor in the test above. Which dialog comes depends on
    // how the stored road is defined.
    pressSoftKey(J9RoadLineMenuDlgC::kBrowseHorizontalKey);
    auto* browser = dialogAs<J9RodLevelEditDlgC>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(design->editing, 1);
    EXPECT_EQ(browser->getPosition(), J9RodLevelEditDlgC::kAtStart);
    expectPicture("J9RodLevelEditDlgC.frame.txt");
    press(19);
    EXPECT_EQ(browser->getPosition(), J9RodLevelEditDlgC::kAtStart) << "nothing before the start point";
    press(20);
    EXPECT_EQ(browser->getPosition(), J9RodLevelEditDlgC::kAtFirst);
    press(20);
    // The first step went from the start point to the straight at 0, the second to the arc, which
    // begins at 100.
    EXPECT_EQ(browser->getShownChainage(), 100.0);
    EXPECT_EQ(browser->getDialogWidget()->getPageIndex(), 2) << "the arc's page";
    expectPicture("J9RodLevelEditDlgC.arc.frame.txt");
    pressSoftKey(J9RodLevelEditDlgC::kLastKey);
    EXPECT_EQ(browser->getPosition(), J9RodLevelEditDlgC::kAtLast);
    pressSoftKey(J9RodLevelEditDlgC::kFirstKey);
    // The first key goes to the first element and not to the start point, which lies one step
    // further back.
    press(19);
    EXPECT_EQ(browser->getPosition(), J9RodLevelEditDlgC::kAtStart);

    // The search finds 100.0 exactly, not 100.0004.
    pressSoftKey(J9RodLevelEditDlgC::kSearchKey);
    auto* search = dialogAs<J9RodLevelSearchDlgC>();
    ASSERT_NE(search, nullptr);
    expectPicture("J9RodLevelSearchDlgC.frame.txt");
    // With three decimals this would read 100.000 as well, so the typed value is not rounded
    // before it is compared.
    search->chainage = 100.0004;
    pressSoftKey(J9RodLevelSearchDlgC::kSearchKey);
    EXPECT_EQ(boxes.count(22290), 1);
    search->chainage = 100.0;
    pressSoftKey(J9RodLevelSearchDlgC::kSearchKey);
    browser = dialogAs<J9RodLevelEditDlgC>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->getShownChainage(), 100.0);
    // The search also notes the kind of the element found, and the edit key then opens the dialog
    // for an arc.
    EXPECT_EQ(design->elementKindToEdit, RoadElementT::kArc);

    // Editing the arc to 50 m moves the straight after it; the browser follows.
    pressSoftKey(J9RodLevelEditDlgC::kEditKey);
    auto* arc = dialogAs<J9RodLevelCurveDlgC>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->radius, -250.0) << "a left arc shows its radius negative";
    arc->length = 50.0;
    pressSoftKey(J9RodLevelCurveDlgC::kStoreKey);
    ASSERT_EQ(topId(), J9RodLevelEditDlgC::kDialogId);
    EXPECT_EQ(RoadRunningStartT::instance().elementNumber, 0.0) << "an edit adds no element";
    const std::vector<FSRoadDefC> elements = stored<FSRoadDefC>();
    // The arc still starts at 100 and now ends at 150 instead of 140, and the straight after it
    // starts where the arc ends.
    EXPECT_STREQ(elements[2].getChainageText(), "150.000");
    EXPECT_STREQ(elements[3].getStartChainageText(), "150.000");
    // The arc turns left from azimuth 0 by 50 / 250 = 0.2. The result of -0.2 is brought back into
    // the full turn and stored as about 6.0832.
    EXPECT_NEAR(elements[3].getStartChainage(), 2.0 * 3.14159265358979 - 50.0 / 250.0, 1e-12);
    // Back leaves the editing.
    press(kEsc);
    EXPECT_EQ(topId(), J9RoadLineMenuDlgC::kDialogId);
    // The mark was set when the browser opened. It has to be gone on leaving, or the next element
    // would be taken for an edit.
    EXPECT_EQ(design->editing, 0);
}

TEST_F(RoadDesignProgram, RoadPointsAreComputedAndDefinitionsDeleted)
{
    startProgram();
    pressSoftKey(RoadMainMenuJ9::kDefinitionKey);
    pressSoftKey(J9RoadLineMenuDlgC::kComputeKey);
    EXPECT_EQ(boxes.count(kNoDataBox), 1);
    road.start(0.0, 1000.0, 2000.0, 0.0);
    road.straight(100.0);
    pressSoftKey(J9RoadLineMenuDlgC::kComputeKey);
    EXPECT_EQ(boxes.count(22292), 1) << "no pile spacing";
    road.pileSpacing(25.0);
    pressSoftKey(J9RoadLineMenuDlgC::kComputeKey);
    // A point at every 25 m with both ends: 0, 25, 50, 75 and 100.
    EXPECT_EQ(road.roadPoints().size(), 5u);
    // A second run asks first; refused, the old points stay.
    road.straight(50.0);
    // Answer 0 refuses the question and 1 agrees to it. The road is now 150 m long, so 5 points
    // show that nothing was computed and 7, from 0 to 150, that it was.
    boxes.answers = {0};
    pressSoftKey(J9RoadLineMenuDlgC::kComputeKey);
    EXPECT_EQ(boxes.count(31272), 1);
    EXPECT_EQ(road.roadPoints().size(), 5u);
    boxes.answers = {1};
    pressSoftKey(J9RoadLineMenuDlgC::kComputeKey);
    EXPECT_EQ(road.roadPoints().size(), 7u);
    EXPECT_EQ(topId(), J9RoadLineMenuDlgC::kDialogId);

    // Stake-out by chainage and offset begins with its parameters; ESC goes back to the choice.
    press(kEsc);
    pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
    ASSERT_EQ(topId(), J9RodLayoutTypeDlgC::kDialogId);
    expectPicture("J9RodLayoutTypeDlgC.frame.txt");
    pressSoftKey(J9RodLayoutTypeDlgC::kChainageOffsetKey);
    EXPECT_EQ(topId(), 23010);
    EXPECT_EQ(design->stakeoutKind, 1);
    press(kEsc);
    EXPECT_EQ(topId(), J9RodLayoutTypeDlgC::kDialogId);
    press(kEsc);

    // Deleting the horizontal definition asks, and takes the pile spacing and the road points with it.
    road.width(0.0, 3.0, 3.0);
    road.vertical(0.0, 10.0, 0.0);
    boxes.answers = {0};
    pressSoftKey(RoadMainMenuJ9::kDeleteHorizontalKey);
    EXPECT_EQ(boxes.count(22300), 1);
    // The start point and the two straights are all still there after the refusal.
    EXPECT_EQ(stored<FSRoadDefC>().size(), 3u);
    boxes.answers = {1};
    pressSoftKey(RoadMainMenuJ9::kDeleteHorizontalKey);
    for (const std::size_t count : {stored<FSRoadDefC>().size(), stored<FSRoadDefPileSpacingC>().size(),
                                    stored<FSRoadDefWidthC>().size(), stored<FSRoadResC>().size()}) {
        EXPECT_EQ(count, 0u);
    }
    EXPECT_EQ(stored<FSRoadVDefC>().size(), 1u);
    pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
    // The count is 2 because the first of these boxes came from computing without a road at the
    // beginning of the test.
    EXPECT_EQ(boxes.count(kNoDataBox), 2) << "nothing to stake out";
    boxes.answers = {1};
    pressSoftKey(RoadMainMenuJ9::kDeleteVerticalKey);
    EXPECT_EQ(boxes.count(22310), 1);
    EXPECT_TRUE(stored<FSRoadVDefC>().empty());
    pressSoftKey(RoadMainMenuJ9::kDeleteVerticalKey);
    EXPECT_EQ(boxes.count(kNoDataBox), 3);
    // The road points of the stake-out menu need road points.
    road.start(0.0, 0.0, 0.0, 0.0);
    pressSoftKey(RoadMainMenuJ9::kStakeoutKey);
    pressSoftKey(J9RodLayoutTypeDlgC::kRoadPointsKey);
    EXPECT_EQ(boxes.count(3130), 1);
    // The file transfer, and ESC back to the main menu.
    press(kEsc);
    pressSoftKey(RoadMainMenuJ9::kTransferKey);
    EXPECT_EQ(topId(), 31142);
    press(kEsc);
    EXPECT_EQ(topId(), RoadMainMenuJ9::kDialogId);
}

TEST_F(RoadDesignProgram, AStopKeepsTheStateAndTheNextStartMakesItsDialogAnew)
{
    startProgram();
    pressSoftKey(RoadMainMenuJ9::kDefinitionKey);
    pressSoftKey(J9RoadLineMenuDlgC::kDefineVerticalKey);
    dialogAs<J9RodDefVerticalDlgC>()->chainage = 12.0;
    // A stop takes the dialogs away, so a pointer taken before it must not be used again. The
    // program remembers which dialog was open and makes a new one at the next start.
    ASSERT_TRUE(design->stop());
    EXPECT_EQ(design->getState(), J9RoadApplC::kStopped);
    EXPECT_EQ(design->topDialog(), nullptr);
    ASSERT_TRUE(design->start());
    auto* entry = dialogAs<J9RodDefVerticalDlgC>();
    ASSERT_NE(entry, nullptr);
    // HUGE_VAL shows an empty field: the 12.0 went with the old dialog.
    EXPECT_EQ(entry->chainage, HUGE_VAL) << "typed values are not kept";
    EXPECT_FALSE(design->start()) << "already started";
}

} // namespace
