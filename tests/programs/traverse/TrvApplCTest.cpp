// The traverse adjustment program driven by keys over a job that holds the
// averaged sets-of-angles results of a traverse from A (backsight R1) to D
// (closing point R2): the stations proposed from the results, the run, the
// closure and the adjusted points shown and read back, also as fixed points;
// the refusals; the way back through the dialogs; and the report on the
// stick and over the serial line.
#include "programs/traverse/TrvApplC.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "TraverseProgramsTestSupport.h"
#include "appsvc/RecordSavers.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSTrvAdjustmentRecords.h"
#include "platform/FileSystem.h"
#include "programs/traverse/TrvAdjustment.h"
#include "programs/traverse/TrvExportDlgC.h"
#include "programs/traverse/TrvResultDlgs.h"
#include "programs/traverse/TrvStationDlgs.h"

namespace {

using namespace traversetest;

// Short name for the store id that recordsOf is given throughout; the adjustment, information and
// summary records are read from the same store as the fixed points.
constexpr int kFixedPoints = FSStorageManagerC::kFixedPoints;
constexpr int kNoTraverseBox = 31058;
constexpr int kNoAdjustmentBox = 31055;
constexpr int kFinishedBox = 31470;

// One averaged result, a target as seen from a station. Angles are radians and distances metres.
// The vertical angle counts from the horizon, so A to R1, two metres lower, comes out slightly
// negative.
struct ResultT {
    const char* station;
    const char* target;
    double direction;
    double vertical;
    double distance;
    double ih;
    double th;
};

// Four stations with angle errors of +4, -3, +6 and +2 seconds, distance errors and a side shot at A and at C.
const ResultT kTraverse[] = {
    {"A", "R1", 0.000000000000000, -0.008586290021084, 223.615041, 1.52, 1.60},
    {"A", "B", 3.857820080733017, 0.005584491447601, 211.300553, 1.52, 1.60},
    {"A", "S1", 1.892546881191539, 0.008202254715832, 70.713057, 1.52, 1.60},
    {"B", "A", 0.000000000000000, -0.004637982432111, 211.299531, 1.48, 1.60},
    {"B", "C", 3.892734390823750, -0.007896395576912, 197.560545, 1.48, 1.60},
    {"C", "B", 0.000000000000000, 0.008858088486338, 197.562136, 1.55, 1.60},
    {"C", "D", 2.246387298177673, 0.019633929287462, 185.914621, 1.55, 1.60},
    {"C", "S2", 4.038115325544745, -0.021088412025245, 64.020945, 1.55, 1.60},
    {"D", "C", 0.000000000000000, -0.018827250224088, 185.911736, 1.50, 1.60},
    {"D", "R2", 2.404694705287662, 0.005408657135187, 203.378646, 1.50, 1.60},
};

// Starts each test with the ten results and four fixed points in JOB1 and an empty folder standing
// for the stick. B, C, S1 and S2 get no fixed point here, so a record of theirs found later came
// from the adjustment or from the test itself.
class TrvProgram : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        FSRecordKeyT key;
        // The table order is kept in the store, and the dialogs propose from it: the first
        // record's station, A, as the start and the last record's station, D, as the end.
        // Reordering kTraverse changes the proposals.
        for (const ResultT& r : kTraverse) {
            // HUGE_VAL marks a number that is not there; three of the eight slots are left that
            // way.
            const double values[8] = {r.direction, r.vertical, r.distance, HUGE_VAL, HUGE_VAL, HUGE_VAL, r.ih, r.th};
            saveSoaResultRecord(key, UIStringC("JOB1"), UIStringC(r.station), UIStringC(r.target), values);
        }
        // The code CTRL tells these entered points from the ones the adjustment stores, which
        // carry TraversAdjust.
        addFixedPoint("A", 1200.0, 1100.0, 52.0, "CTRL");
        addFixedPoint("R1", 1000.0, 1000.0, 50.0, "CTRL");
        addFixedPoint("D", 1305.640, 1640.118, 55.0, "CTRL");
        addFixedPoint("R2", 1500.0, 1700.0, 50.0, "CTRL");
        // The path has to map to a host folder before it is dereferenced, and the folder must
        // exist before a report can be written below it.
        const auto stick = platform::FileSystem::toHostPath(L"\\USB");
        ASSERT_TRUE(stick);
        std::filesystem::create_directories(*stick);
        stickFolder = *stick;
    }

    // Takes north before east, while saveFixedPoint wants east before north, so the two are
    // swapped on the way through. A failed assertion here leaves this helper only; the calling
    // test goes on.
    static void addFixedPoint(const char* id, double north, double east, double height, const char* code)
    {
        FSRecordKeyT key;
        saveFixedPoint(key, UIStringC(id), UIStringC("JOB1"), east, north, height, UIStringC(code));
        ASSERT_TRUE(key.isValid()) << id;
    }

    // Gives back every record with this id, not just the first, so a test can tell a missing point
    // (size 0) from a replaced one (size 1) and from a duplicate (size 2).
    std::vector<FSFixedPointC> fixedPointsNamed(const char* id)
    {
        std::vector<FSFixedPointC> found;
        for (const FSFixedPointC& point : recordsOf<FSFixedPointC>(kFixedPoints)) {
            // Wrapping one side in std::string compares the characters; two bare pointers would
            // compare addresses.
            if (std::string(point.getPointId()) == id) {
                found.push_back(point);
            }
        }
        return found;
    }

    // From the menu through both stations as proposed to the results.
    void runAdjustment()
    {
        // The asserts after each key stop the walk at the first wrong dialog, so later keys do not
        // land in a dialog they were not meant for.
        call(new TrvApplC());
        ASSERT_EQ(topId(), TrvMenuDlgC::kDialogId);
        press(digitKey(1));
        ASSERT_EQ(topId(), TrvFirstStDlgC::kDialogId);
        pressSoftKey(TrvFirstStDlgC::kConfirmKey);
        ASSERT_EQ(topId(), TrvLastStDlgC::kDialogId);
        pressSoftKey(TrvLastStDlgC::kConfirmKey);
        ASSERT_EQ(topId(), TrvResultDlgC::kDialogId);
    }

    // Reads in binary so that CR LF arrives unchanged on any host. A file that does not exist
    // gives an empty string, the same as an empty file, and the test without an adjustment relies
    // on that.
    std::string stickFile(const char* name)
    {
        std::ifstream in(stickFolder / "Traverse" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path stickFolder;
};

TEST_F(TrvProgram, AdjustsTheProposedTraverseAndShowsItsClosureAndPoints)
{
    call(new TrvApplC());
    expectPicture("TrvMenu.frame.txt");
    press(digitKey(1));
    auto* first = dialogAs<TrvFirstStDlgC>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getJobText(), UIStringC("JOB1"));
    EXPECT_EQ(first->getStationText(), UIStringC("A")) << "the first result's station";
    EXPECT_EQ(first->getPointText(), UIStringC("R1"));
    // From A to R1 is -200 north and -100 east, which gives 206.565 degrees, or about 3.605
    // radians.
    EXPECT_NEAR(first->getAzimuth(), trvAzimuth(1200.0, 1100.0, 1000.0, 1000.0), 1e-12);
    expectPicture("TrvFirstStation.frame.txt");
    pressSoftKey(TrvFirstStDlgC::kConfirmKey);
    auto* last = dialogAs<TrvLastStDlgC>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getStationText(), UIStringC("D")) << "the last result's station";
    EXPECT_EQ(last->getPointText(), UIStringC("R2"));
    EXPECT_NEAR(last->getAzimuth(), trvAzimuth(1305.640, 1640.118, 1500.0, 1700.0), 1e-12);
    pressSoftKey(TrvLastStDlgC::kConfirmKey);

    auto* result = dialogAs<TrvResultDlgC>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getKindText(), UIStringC("Closed, 2 known"));
    // 594.730 m over a linear misclosure of 24.68 mm, and over 28.1 mm in height: the sights are reduced on
    // the curved earth with the pool's refraction 0.13, which raises each leg's height difference by
    // (1 - k) HD^2 / 2R, 3.05, 2.66 and 2.36 mm, on the 20 mm the results were written with.
    EXPECT_EQ(result->getPrecisionText(), UIStringC("1/24103"));
    // 594.7304 / 21192 is 0.02806 m: the 20 mm put into the results plus 3.05 + 2.66 + 2.36 mm
    // from the curved earth.
    EXPECT_EQ(result->getHeightPrecisionText(), UIStringC("1/21192"));
    expectPicture("TrvResult.frame.txt");

    pressSoftKey(TrvResultDlgC::kPointsKey);
    auto* points = dialogAs<TrvAdjustmentDlgC>();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->getPointId(), UIStringC("A"));
    EXPECT_EQ(points->getNumberText(), UIStringC("Known point"));
    press(kLeft);
    EXPECT_EQ(points->getPointId(), UIStringC("A")) << "nothing before the first point";
    // Right walks the stored order A, S1, B, C, S2, D, so a side shot follows the station it was
    // measured from.
    press(kRight);
    EXPECT_EQ(points->getNumberText(), UIStringC("Side shot"));
    press(kRight);
    EXPECT_EQ(points->getPointId(), UIStringC("B"));
    EXPECT_EQ(points->getNumberText(), UIStringC("Traverse point"));
    EXPECT_NEAR(points->getValue(0), 1280.509114, 2e-6);
    // Value 5 is the height correction. B lies 211.30 m along the 594.73 m traverse, so it takes
    // 0.3553 of the 0.02806 m height misclosure, with the sign reversed.
    EXPECT_NEAR(points->getValue(5), -0.009970, 2e-6);
    expectPicture("TrvAdjustedPoint.frame.txt");
    // Three presses lead from B over C and S2 to D; the other two must change nothing.
    for (int i = 0; i < 5; ++i) {
        press(kRight);
    }
    EXPECT_EQ(points->getPointId(), UIStringC("D")) << "the last point stays";

    // Stored: the six points, the information and the summary; the points also as fixed points.
    const auto adjusted = recordsOf<FSTrvAdjustmentC>(kFixedPoints);
    // Has to be fatal: the loop below indexes order, which holds six names, by the number of
    // records found.
    ASSERT_EQ(adjusted.size(), 6u);
    const char* order[] = {"A", "S1", "B", "C", "S2", "D"};
    for (std::size_t i = 0; i < adjusted.size(); ++i) {
        EXPECT_STREQ(adjusted[i].getText1(), order[i]);
        EXPECT_STREQ(adjusted[i].getCode(), "TraversAdjust");
        EXPECT_EQ(adjusted[i].getApplicationId(), 89);
    }
    EXPECT_EQ(recordsOf<FSTrvInfoC>(kFixedPoints).size(), 1u);
    const auto summary = recordsOf<FSTrvResultC>(kFixedPoints);
    ASSERT_EQ(summary.size(), 1u);
    // The kind of traverse, 1 for closed with two known ends, and then the number of stations, 4.
    // The report prints the same pair around the length.
    EXPECT_EQ(summary[0].getNumber1(), 1);
    EXPECT_EQ(summary[0].getNumber2(), 4);
    // A and D were entered with the code CTRL. They still have one record each, now with the code
    // of the adjustment, so the known ends are stored over rather than doubled.
    for (const char* id : {"A", "B", "C", "D", "S1", "S2"}) {
        const auto fixed = fixedPointsNamed(id);
        ASSERT_EQ(fixed.size(), 1u) << id;
        EXPECT_STREQ(fixed[0].getCode(), "TraversAdjust") << id;
    }
    EXPECT_NEAR(fixedPointsNamed("C")[0].getEast(), 1480.219756, 2e-6);
    EXPECT_STREQ(fixedPointsNamed("R1")[0].getCode(), "CTRL") << "the orientation points are not touched";

    // Back through the dialogs: each comes again with what was confirmed.
    pressSoftKey(TrvAdjustmentDlgC::kResultsKey);
    EXPECT_EQ(topId(), TrvResultDlgC::kDialogId);
    press(kEsc);
    ASSERT_EQ(topId(), TrvLastStDlgC::kDialogId);
    EXPECT_EQ(dialogAs<TrvLastStDlgC>()->getStationText(), UIStringC("D"));
    press(kEsc);
    ASSERT_EQ(topId(), TrvFirstStDlgC::kDialogId);
    EXPECT_EQ(dialogAs<TrvFirstStDlgC>()->getPointText(), UIStringC("R1"));
    press(kEsc);
    EXPECT_EQ(topId(), TrvMenuDlgC::kDialogId);
    // Answers for the boxes to come: 0 is no and 1 is yes to ending the program.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown.back(), SureToTerminateDlgC::kDialogId);
    EXPECT_EQ(topId(), TrvMenuDlgC::kDialogId) << "a no keeps the program";
    boxes.answers = {1};
    press(kEsc);
    // Once the program has ended, the application that was there before the call is on top again.
    EXPECT_EQ(root().topApplication(), host);
}

TEST_F(TrvProgram, RefusesToRunWithoutTraverseOrFixedPointsAndWhileRecordingToTheInterface)
{
    call(new TrvApplC());
    press(digitKey(1));
    auto* first = dialogAs<TrvFirstStDlgC>();
    ASSERT_NE(first, nullptr);
    // No fixed point B: no azimuth, and the confirmation is refused.
    first->setEntry(UIStringC("A"), UIStringC("B"));
    EXPECT_EQ(first->getAzimuth(), HUGE_VAL);
    fake.alarmBeeps = 0;
    pressSoftKey(TrvFirstStDlgC::kConfirmKey);
    EXPECT_EQ(fake.alarmBeeps, 1);
    EXPECT_EQ(topId(), TrvFirstStDlgC::kDialogId);
    // Stepping the station field moves on to the next station, past the other results of A.
    first->setEntry(UIStringC("A"), UIStringC("R1"));
    // The arrow key acts on the focused field, so the station field must have the focus before
    // Right can step it.
    top()->focusFieldById(TrvFirstStDlgC::kStationField);
    press(kRight);
    EXPECT_EQ(first->getStationText(), UIStringC("B"));
    // Stepping has replaced the entry by station B, so the valid start is put back before
    // confirming.
    first->setEntry(UIStringC("A"), UIStringC("R1"));
    pressSoftKey(TrvFirstStDlgC::kConfirmKey);

    // A closing point no station leads to: no traverse, nothing deleted, and the dialog stays.
    auto* last = dialogAs<TrvLastStDlgC>();
    ASSERT_NE(last, nullptr);
    // R9 is in neither the results nor the fixed points. Unlike at the first station, the refusal
    // expected here is a box.
    last->setEntry(UIStringC("D"), UIStringC("R9"));
    pressSoftKey(TrvLastStDlgC::kConfirmKey);
    EXPECT_EQ(boxes.shown.back(), kNoTraverseBox);
    EXPECT_EQ(topId(), TrvLastStDlgC::kDialogId);
    EXPECT_TRUE(recordsOf<FSTrvAdjustmentC>(kFixedPoints).empty());

    // Records going to the interface: refused before anything is deleted.
    last->setEntry(UIStringC("D"), UIStringC("R2"));
    // Status 76 at 1 means that records go to the interface. The entry is valid by now, so the
    // refusal can come from this status alone, and the same entry runs once it is 0 again.
    fake.statuses[76] = 1;
    pressSoftKey(TrvLastStDlgC::kConfirmKey);
    EXPECT_EQ(boxes.shown.back(), InfoRs232DlgC::kDialogId);
    EXPECT_EQ(topId(), TrvLastStDlgC::kDialogId);
    fake.statuses[76] = 0;
    pressSoftKey(TrvLastStDlgC::kConfirmKey);
    EXPECT_EQ(topId(), TrvResultDlgC::kDialogId);
}

TEST_F(TrvProgram, AComputedPointNeverReplacesAnotherFixedPointOfItsId)
{
    // About half a metre from the computed B in north, and with a code other than TraversAdjust,
    // which marks it as a point the adjustment did not store.
    addFixedPoint("B", 1280.0, 1295.0, 53.0, "CTRL");
    runAdjustment();
    EXPECT_EQ(boxes.count(ErrNoInsertInFldDlgC::kDialogId), 1) << "said once";
    const auto kept = fixedPointsNamed("B");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_STREQ(kept[0].getCode(), "CTRL");
    EXPECT_EQ(fixedPointsNamed("C").size(), 1u) << "the other points are stored";
    // A second run replaces the first run's points.
    press(kEsc);
    pressSoftKey(TrvLastStDlgC::kConfirmKey);
    EXPECT_EQ(fixedPointsNamed("C").size(), 1u);
    EXPECT_EQ(recordsOf<FSTrvAdjustmentC>(kFixedPoints).size(), 6u);
}

TEST_F(TrvProgram, ReportGoesToTheStickAndOverTheSerialLineInStoredOrder)
{
    runAdjustment();
    pressSoftKey(TrvResultDlgC::kPointsKey);
    pressSoftKey(TrvAdjustmentDlgC::kMenuKey);
    ASSERT_EQ(topId(), TrvMenuDlgC::kDialogId);
    press(digitKey(2));
    auto* report = dialogAs<TrvExportDlgC>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->getJobText(), UIStringC("JOB1"));
    expectPicture("TrvExport.frame.txt");
    // True sends the report to the stick and false sends it over the serial line.
    report->chooseDestination(true);
    pressSoftKey(TrvExportDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), kFinishedBox);
    const std::string text = stickFile("JOB1_Adjustment.txt");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts at each CR LF. Text after the last pair would leave start short of the size, which the
    // check below the loop catches.
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    ASSERT_EQ(lines.size(), 6u * 3u + 4u + 2u);
    EXPECT_EQ(lines[0], "Adjust Point: A,1");
    EXPECT_EQ(lines[1], "Adjust Coordinate: 1200.0000,1100.0000,52.0000");
    // A known point is not corrected, so its line holds placeholders instead of zeros.
    EXPECT_EQ(lines[2], "Adjust Residual: --,--,--,--,--");
    EXPECT_EQ(lines[6], "Adjust Point: B,2");
    // -2.25 seconds of angle correction: -0 00 02.25, packed and rounded.
    EXPECT_EQ(lines[8], "Adjust Residual: -0.0058,-0.0066,-0.0100,-0.00023");
    EXPECT_EQ(lines[18], "First Station: A,1200.0000,1100.0000,52.0000");
    // R1 lies 206 33 54.18 from A.
    EXPECT_EQ(lines[19], "First BackSight: R1,206.33542");
    EXPECT_EQ(lines[20], "Last Station: D,1305.6400,1640.1180,55.0000");
    EXPECT_EQ(lines[22], "Adjust Result: 1,594.7304,4");
    // North, east, height and angle. The last is 9.0 seconds, the sum of the station errors +4,
    // -3, +6 and +2 built into kTraverse.
    EXPECT_EQ(lines[23], "Adjust Close: 0.0163,0.0185,0.0281,0.00090");

    // The same lines over the serial line, then the peer's answer is read.
    report->chooseDestination(false);
    // Emptied so that the comparison covers this transfer alone. The fake holds the lines without
    // their CR LF, as the split above left them.
    fake.sent.clear();
    fake.serialLines.push_back("OK");
    pressSoftKey(TrvExportDlgC::kStartKey);
    EXPECT_EQ(fake.sent, lines);
    // The answer must have been taken from the line; left there, it would be read as the reply to
    // something later.
    EXPECT_TRUE(fake.serialLines.empty());
    EXPECT_EQ(boxes.shown.back(), kFinishedBox);
}

TEST_F(TrvProgram, ReportOfAJobWithoutAdjustmentSaysSo)
{
    call(new TrvApplC());
    press(digitKey(2));
    auto* report = dialogAs<TrvExportDlgC>();
    ASSERT_NE(report, nullptr);
    report->chooseDestination(true);
    pressSoftKey(TrvExportDlgC::kStartKey);
    EXPECT_EQ(boxes.shown.back(), kNoAdjustmentBox);
    EXPECT_EQ(stickFile("JOB1_Adjustment.txt"), "");
}

// Needs no job and no dialogs: the line functions work on a record alone, and a field that was not
// set prints as two dashes.
TEST(TrvReportLines, MissingValuesArePlaceholders)
{
    FSTrvInfoC info;
    info.setText1("A");
    info.setValue1(1.0);
    info.setValue2(2.0);
    info.setText2("R");
    info.setValue4(0.5 * 3.14159265358979);
    info.setText3("D");
    info.setText4("X");
    EXPECT_EQ(trvInfoLines(info), (std::vector<std::string>{"First Station: A,1.0000,2.0000,--",
                                                             "First BackSight: R,90.00000", "Last Station: D,--,--,--",
                                                             "Last ForeSight: X,--"}));
    FSTrvResultC open;
    open.setNumber1(3);
    open.setNumber2(2);
    open.setValue5(100.0);
    EXPECT_EQ(trvResultLines(open),
              (std::vector<std::string>{"Adjust Result: 3,100.0000,2", "Adjust Close: --,--,--,--"}));
    FSTrvAdjustmentC point;
    point.setText1("P");
    point.setNumber(2);
    point.setValue1(1.0);
    point.setValue2(2.0);
    point.setValue3(3.0);
    point.setValue5(0.001);
    point.setValue6(-0.002);
    // A zero that was set is a value and prints as 0.0000; the fourth figure, left unset, prints
    // as dashes.
    point.setValue7(0.0);
    EXPECT_EQ(trvAdjustedPointLines(point)[2], "Adjust Residual: 0.0010,-0.0020,0.0000,--")
        << "kind 4 corrects no angle";
    // A misclosure of zero gives no ratio, as it would divide by zero, and shows dashes. A missing
    // misclosure gives an empty text instead.
    EXPECT_EQ(trvPrecisionText(100.0, 0.0), UIStringC("--"));
    EXPECT_EQ(trvPrecisionText(100.0, HUGE_VAL), UIStringC());
}

} // namespace
