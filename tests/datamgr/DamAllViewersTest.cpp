// Every viewer of the data manager reached through the record cursor: a job
// with one record of each item type that has a viewer (and the coding scheme
// the coding viewer reads), paged through from the first, each screen compared
// with its picture; the values that the viewers work out, from records stored
// for them, against hand-computed texts; the coding viewer's delete key.
#include <cmath>
#include <set>
#include <string>

#include "DataManagerTestSupport.h"
#include "datamgr/DamCogoViewers.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "datamgr/DamEvd35DlgC.h"
#include "datamgr/DamRefLineViewers.h"
#include "datamgr/DamResultViewers.h"
#include "datamgr/DamRoadViewers.h"
#include "datamgr/DamSetupViewers.h"
#include "datamgr/DamTraverseViewers.h"
#include "datamgr/DamViewers.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemTypeTable.h"

using namespace datamgrtest;

namespace {

// One fixed time for the records that store() writes, so a picture that shows a date or time does
// not change with the clock.
const DateTimeC kStamp(2026, 6, 1, 9, 30, 0);

// The tests share one pattern: put records into the job SITE, open the first viewer with
// showFirst(), then page with the right key. The readers below look at whatever dialog is on top
// at that moment, so a value has to be read after the key that brings its record up and before the
// next one.
class AllViewers : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        addJob("SITE");
        fake.sysTexts[913] = "SITE";
    }
    // Fills in the job, time and program, so a test sets just the fields it is about. The program
    // matters for codings, where it decides whether the delete key may remove the record.
    static void store(FSFieldbookItemC& record, std::uint8_t program = 100)
    {
        record.setJobName("SITE");
        record.setDateTime(kStamp);
        record.setApplicationId(program);
        // A fatal assertion here leaves this helper but not the calling test, so a record that
        // could not be stored also shows up later as a wrong page.
        ASSERT_TRUE(record.store()) << record.getItemType();
    }
    void showFirst()
    {
        ASSERT_NE(callDataManager(), nullptr);
        press(digitKey(3));
        ASSERT_NE(dialogAs<DamEvd31DlgC>(), nullptr);
        pressSoftKey(DamEvd31DlgC::kShowKey);
    }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : 0; }
    std::string text(std::int16_t id)
    {
        auto* viewer = dialogAs<DamTableViewerC>();
        const DamTableViewerC::ValueT* value = viewer != nullptr ? viewer->findValue(id) : nullptr;
        char shown[48] = {};
        return value != nullptr && value->text.toAscii(shown, sizeof shown) ? shown : "<none>";
    }
    double number(std::int16_t id)
    {
        auto* viewer = dialogAs<DamTableViewerC>();
        const DamTableViewerC::ValueT* value = viewer != nullptr ? viewer->findValue(id) : nullptr;
        return value != nullptr ? value->number : -1.0;
    }
    std::string title()
    {
        auto* viewer = dialogAs<DamTableViewerC>();
        char shown[48] = {};
        return viewer != nullptr && viewer->getTitle().toAscii(shown, sizeof shown) ? shown : "<none>";
    }
};

TEST_F(AllViewers, EveryViewableRecordTypeIsShownByItsViewer)
{
    // The instrument whose jobs also hold the check program's records.
    fake.properties.insert(312);
    std::vector<int> viewable;
    // The item types are stored in ascending order and `viewable` is filled alongside, so the list
    // also gives the order in which the pages are expected.
    for (int itemType = 1; itemType <= FSItemC::kMaxItemType; ++itemType) {
        const FSItemTypeInfoT& info = fsItemTypeInfo(itemType);
        const bool shown = dam::viewerDialogId(itemType) != 0;
        // The coding scheme has no viewer but is stored all the same, for the coding viewer to
        // read. It is left out of `viewable`, so the paging below also shows that the cursor
        // passes over a record without a viewer.
        if (info.construct == nullptr || (!shown && itemType != FSCodingSchemeC::kItemType)) {
            continue;
        }
        std::unique_ptr<FSItemC> record = info.construct();
        auto* stored = dynamic_cast<FSFieldbookItemC*>(record.get());
        ASSERT_NE(stored, nullptr) << itemType;
        store(*stored);
        if (shown) {
            viewable.push_back(itemType);
        }
    }
    // Pins the number of pages. The loop below runs over the same list, so a type that lost its
    // viewer would otherwise just drop out and the test would still pass.
    ASSERT_EQ(viewable.size(), 67u);
    showFirst();
    std::set<std::int16_t> viewers;
    for (int itemType : viewable) {
        // Fatal, because after one wrong page the records and the list are out of step and the
        // later comparisons would mean nothing.
        ASSERT_EQ(topId(), dam::viewerDialogId(itemType)) << "item type " << itemType;
        viewers.insert(topId());
        // The picture is named after the item type and not the dialog, since some types share a
        // viewer and still need a picture each.
        expectPicture("viewers/Type" + std::to_string(itemType) + ".frame.txt");
        press(kRight);
    }
    // 67 types on 60 dialogs: a type sent to another type's viewer by mistake would change this
    // count.
    EXPECT_EQ(viewers.size(), 60u);
    // The loop presses the right key after the last record too, and that 67th press has to lead
    // back to the first.
    EXPECT_EQ(topId(), dam::viewerDialogId(viewable.front())) << "wrapped to the first";
}

// The order of storing is the order of the pages: the area, six tie distances, the traverse
// result, the measurement and the corrections. A record added in between needs its own press of
// the right key at the same place below.
TEST_F(AllViewers, DerivedValuesAgainstHandComputedTexts)
{
    const auto tie = [](double horizontal, double heightDifference) {
        FSTieDistanceResultC record;
        record.setHorizontalDistance(horizontal);
        record.setHeightDifference(heightDifference);
        store(record);
    };
    {
        FSAreaResultC area;
        area.setArea(100.0);
        area.setValue3(2.0);
        area.setValue4(120.0);
        // Read as an unsigned 16-bit number, -1 becomes 65535, which tells an unsigned count from
        // a signed one.
        area.setNumOfPoints(-1);
        store(area);
    }
    // The grade is the height difference over the horizontal distance in percent: 2.5 over 100
    // gives +2.5%, and 0 still carries a plus sign. 307.0 is shown while 307.1 gives dashes, and
    // so does a horizontal distance of 0, for which there is no quotient.
    for (const auto& [horizontal, difference] :
         std::vector<std::pair<double, double>>{{100.0, 2.5}, {100.0, -2.5}, {100.0, 0.0}, {100.0, 307.0},
                                                {100.0, 307.1}, {0.0, 1.0}}) {
        tie(horizontal, difference);
    }
    {
        FSTraCalcResultC result;
        const double ratio = 12345.6789;
        // HUGE_VAL stands for a ratio that does not exist. The viewer has to leave the field blank
        // instead of showing a number.
        const double none = HUGE_VAL;
        result.setPrecisionRatio(&ratio);
        result.setPrecisionRatio2(&none);
        store(result);
        FSMeasurementC measurement;
        measurement.setPrismConstant(0.0);
        store(measurement);
        FSCorrectionsC corrections;
        corrections.setAtmosphericPpm(-0.4);
        corrections.setIndividualPpm(2.6);
        store(corrections);
    }
    showFirst();
    ASSERT_EQ(topId(), DamEvd364DlgC::kDialogId);
    EXPECT_EQ(text(DamEvd364DlgC::kDialogId + 10), "65535") << "the count is unsigned";
    EXPECT_EQ(text(DamEvd364DlgC::kDialogId + 15), "  200.000 m3") << "2 m times 100 m2";
    EXPECT_EQ(text(DamEvd364DlgC::kDialogId + 18), "  240.000 m3") << "2 m times 120 m2";
    // One text for each pair stored above, in the same order; the two lists have to be changed
    // together.
    for (const char* grade : {"+2.5%", "-2.5%", "+0.0%", "+307.0%", "--.-%", "--.-%"}) {
        press(kRight);
        ASSERT_EQ(topId(), DamEvd366DlgC::kDialogId);
        EXPECT_EQ(text(DamEvd366DlgC::kDialogId + 16), grade);
    }
    press(kRight);
    ASSERT_EQ(topId(), DamTraResultsDlgC::kDialogId);
    EXPECT_EQ(text(DamTraResultsDlgC::kDialogId + 15), "1/12345.6789");
    EXPECT_EQ(text(DamTraResultsDlgC::kDialogId + 16), "") << "no second ratio";
    press(kRight);
    ASSERT_EQ(topId(), DamEvd34DlgC::kDialogId);
    char shown[16] = {};
    ASSERT_TRUE(dialogAs<DamEvd34DlgC>()->getPrismConstantText().toAscii(shown, sizeof shown));
    EXPECT_STREQ(shown, "+0.0") << "0 mm stored, shown as stored";
    press(kRight);
    ASSERT_EQ(topId(), DamEvd33DlgC::kDialogId);
    // A small negative value must lose its sign when it rounds to zero. The 2.6 below tells
    // rounding from cutting off, which would give 2.
    EXPECT_EQ(text(DamEvd33DlgC::kDialogId + 10), "0") << "-0.4 ppm rounds to 0";
    EXPECT_EQ(text(DamEvd33DlgC::kDialogId + 14), "3") << "2.6 ppm rounds to 3";
}

} // namespace

namespace {

constexpr int kDeletedBox = 7055;
constexpr int kNotDeletedBox = 7025;

// Sets the first attribute and the one at index 7, whose values appear in the viewer's fields +21
// and +28, with their names in +13 and +20. A shift in either block of fields would show at one of
// its ends.
void storeCoding(const char* code, std::uint8_t program)
{
    FSThematicCodingValueC coding;
    coding.setCode(code);
    coding.setPointId("P1");
    coding.setAttributeValue(0, "oak");
    coding.setAttributeValue(7, "tall");
    coding.setJobName("SITE");
    coding.setApplicationId(program);
    ASSERT_TRUE(coding.store());
}

// The delete key goes by the program stored with the coding: 100 is deleted here and 103 is kept.
// Paging starts at NONAMES, goes right to TREE, is refused there and moves to BUSH, deletes it and
// wraps to NONAMES, deletes that and ends on TREE.
TEST_F(AllViewers, TheCodingViewerNamesTheAttributesOfItsSchemeAndDeletesWhatTheSurveyRecorded)
{
    // Stored ahead of the scheme on purpose: attribute names come from a scheme that precedes the
    // coding, so this one has values without names.
    storeCoding("NONAMES", 100);
    {
        FSCodingSchemeC scheme;
        scheme.setText(0, "Species");
        scheme.setText(7, "Height");
        store(scheme);
    }
    storeCoding("TREE", 103);
    storeCoding("BUSH", 100);
    showFirst();
    auto* coding = dialogAs<DamEvd35DlgC>();
    ASSERT_NE(coding, nullptr);
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 10), "NONAMES");
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 13), "") << "no scheme before it";
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 21), "oak");
    press(kRight);
    // Compares the pointers: paging between two codings refills the open dialog, so names left
    // over from the record before would stay visible if they were not cleared.
    EXPECT_EQ(dialogAs<DamEvd35DlgC>(), coding) << "the same viewer filled anew";
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 13), "Species");
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 20), "Height");
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 28), "tall");
    expectPicture("CodingViewer.frame.txt");

    // Recorded by another program: kept, and the next coding shown.
    pressSoftKey(DamEvd35DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotDeletedBox});
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 10), "BUSH");
    // The list of boxes keeps growing, so it is emptied before each further delete to compare with
    // that delete's box alone.
    boxes.shown.clear();
    pressSoftKey(DamEvd35DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeletedBox});
    ASSERT_NE(dialogAs<DamEvd35DlgC>(), nullptr);
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 10), "NONAMES") << "the next after the deleted one, from the first";
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 13), "") << "the names of the coding shown before are gone";
    boxes.shown.clear();
    pressSoftKey(DamEvd35DlgC::kDeleteKey);
    ASSERT_NE(dialogAs<DamEvd35DlgC>(), nullptr);
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 10), "TREE");
    boxes.shown.clear();
    pressSoftKey(DamEvd35DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotDeletedBox});
    EXPECT_EQ(text(DamEvd35DlgC::kDialogId + 10), "TREE") << "the only viewable record left";
    // Five records at first, the job, the scheme and three codings, less the two deleted. The
    // count shows that the refused deletes really removed nothing.
    EXPECT_EQ(measurementCount("SITE"), 3) << "the job, the scheme and the kept coding";
}

// With no viewable record left there is nothing to move on to, so the box is followed by the
// search dialog from which the viewer was opened.
TEST_F(AllViewers, DeletingTheOnlyCodingEndsInTheRecordSearch)
{
    storeCoding("ONLY", 107);
    showFirst();
    ASSERT_NE(dialogAs<DamEvd35DlgC>(), nullptr);
    pressSoftKey(DamEvd35DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeletedBox});
    EXPECT_NE(dialogAs<DamEvd31DlgC>(), nullptr);
}

TEST_F(AllViewers, FieldsThatAreNotPlainCopies)
{
    {
        FSRefLineTargetPointC grid;
        // The two target points differ just in the form of this text. The signed pair makes the
        // viewer a grid point, the number with a comma and a distance makes it a segment point.
        grid.setPointId("+000100-000050");
        store(grid);
        FSRefLineTargetPointC segment;
        segment.setPointId("00002,000012.500");
        store(segment);
        FSRefArcResult arc;
        arc.setText1("A");
        arc.setText2("B");
        arc.setText3("C");
        arc.setText4("D");
        store(arc);
        FSXYResultC xy;
        xy.setText1("FIRST");
        xy.setText2("SECOND");
        store(xy);
        FSR3dStakeCheckResultC stake;
        stake.setSide(2);
        store(stake);
        FSR3dStakeCheckResultC fresh;
        store(fresh);
        FSTraAdjParametersC parameters;
        parameters.setMethod(2);
        store(parameters);
    }
    showFirst();
    constexpr std::int16_t kTarget = DamRliTargetPointDlgC::kDialogId;
    // Joins the display states of the fields +14 to +20 into one digit each, in order of id.
    // "0011011" thus means state 1 for +16, +17, +19 and +20, and "1100000" means state 1 for +14
    // and +15.
    const auto states = [this] {
        std::string shown;
        for (std::int16_t id = kTarget + 14; id <= kTarget + 20; ++id) {
            shown += std::to_string(dialogAs<DamTableViewerC>()->getFieldDisplayState(id));
        }
        return shown;
    };
    ASSERT_EQ(topId(), kTarget);
    EXPECT_EQ(title(), "GRID POINT");
    EXPECT_EQ(states(), "0011011");
    press(kRight);
    EXPECT_EQ(title(), "SEGMENT POINT");
    EXPECT_EQ(states(), "1100000");
    press(kRight);
    ASSERT_EQ(topId(), DamRArcRSLTDlgC::kDialogId);
    // Four different letters were stored, so a field that took the wrong one would show it. Field
    // +12 takes the fourth text and skips the third.
    EXPECT_EQ(text(DamRArcRSLTDlgC::kDialogId + 12), "D") << "the third stored point id is not shown";
    press(kRight);
    ASSERT_EQ(topId(), DamCOGOXYDlgC::kDialogId);
    EXPECT_EQ(text(DamCOGOXYDlgC::kDialogId + 10), "FIRST");
    EXPECT_EQ(text(DamCOGOXYDlgC::kDialogId + 11), "SECOND");
    press(kRight);
    ASSERT_EQ(topId(), DamR3dStakeResultDlgC::kDialogId);
    // The side is stored as a number and shown as words: 2 becomes "Right line". The next record
    // leaves its side unset and must give a blank field, not some side's name.
    EXPECT_EQ(text(DamR3dStakeResultDlgC::kDialogId + 20), "Right line");
    press(kRight);
    EXPECT_EQ(text(DamR3dStakeResultDlgC::kDialogId + 20), "") << "a fresh record's side names nothing";
    press(kRight);
    ASSERT_EQ(topId(), DamTraAdjustmentParametersDlgC::kDialogId);
    EXPECT_EQ(text(DamTraAdjustmentParametersDlgC::kDialogId + 10), "") << "method 2 has no name";
}

} // namespace
