// The viewers of the set-up records and of the target points, reached by
// paging through a job: each record in its viewer with its title and values,
// one viewer object kept for the points of different types, the station in
// force, the face and count texts of an orientation and the corrections'
// formatted values; a record that does not load as the viewer's class.
#include <cmath>

#include "DataManagerTestSupport.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd32DlgC.h"
#include "datamgr/DamSetupViewers.h"
#include "jobdb/FSProgramResultRecords.h"

using namespace datamgrtest;

namespace {

// Stores records of different classes in one job and pages through them with the default patterns.
// The values are read through the viewers' common table by id, so one set of helpers serves them
// all.
class SetupViewers : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        addJob("SITE");
        fake.sysTexts[913] = "SITE";
    }
    // Takes the record by reference because it sets the job name in it before storing; the caller
    // fills in the other values first.
    template <class Record>
    static void store(Record& record)
    {
        record.setJobName("SITE");
        ASSERT_TRUE(record.store());
    }
    // Leaves the search at its opening values, so the viewer shows the first record stored in the
    // job.
    void showFirst()
    {
        application = callDataManager();
        press(digitKey(3));
        ASSERT_NE(dialogAs<DamEvd31DlgC>(), nullptr);
        pressSoftKey(DamEvd31DlgC::kShowKey);
    }
    // Matches any viewer with a value table. Tests that need to know which viewer is on top ask
    // dialogAs for its own class.
    DamTableViewerC* viewer() { return dialogAs<DamTableViewerC>(); }
    std::string text(std::int16_t id)
    {
        const DamTableViewerC::ValueT* value = viewer() != nullptr ? viewer()->findValue(id) : nullptr;
        char shown[40] = {};
        return value != nullptr && value->text.toAscii(shown, sizeof shown) ? shown : "<none>";
    }
    // A missing value or viewer gives -1.0, a number that none of the tests expects.
    double number(std::int16_t id)
    {
        const DamTableViewerC::ValueT* value = viewer() != nullptr ? viewer()->findValue(id) : nullptr;
        return value != nullptr ? value->number : -1.0;
    }
    std::string title()
    {
        char shown[40] = {};
        return viewer() != nullptr && viewer()->getTitle().toAscii(shown, sizeof shown) ? shown : "<none>";
    }

    DamApplC* application = nullptr;
};

// The six records are stored in the order in which they are paged through, so the sixth key right
// comes back to the first.
TEST_F(SetupViewers, PagingShowsEachSetupRecordAndPointInItsViewer)
{
    {
        // Stored ahead of the station, so no station is in force for it. Its status 1 shows as
        // "I", and the status 0 of the later orientation as "II".
        FSOrientationResultC early;
        early.setPointId("B0");
        early.setStatus(1);
        early.setNumOfPoints(0);
        store(early);
        FSStationC station;
        station.setStationNr("ST1");
        station.setEast(100.0);
        station.setDescription("pillar");
        store(station);
        FSOrientationTargetPointC target;
        target.setPointId("BS1");
        target.setCode("TREE");
        target.setEast(5.0);
        store(target);
        FSOrientationResultC orientation;
        orientation.setPointId("BS1");
        orientation.setNumOfPoints(2);
        orientation.setStatus(0);
        orientation.setOrientation(1.0);
        store(orientation);
        FSStakeoutGivenPointC given;
        given.setPointId("G1");
        given.setEast(1.0);
        given.setNorth(2.0);
        store(given);
        FSHipTarget hidden;
        hidden.setPointId("H1");
        hidden.setCode("WALL");
        store(hidden);
    }
    showFirst();
    ASSERT_NE(dialogAs<DamEvd362DlgC>(), nullptr);
    EXPECT_EQ(title(), "ORIENTATION");
    EXPECT_EQ(text(7380), "") << "no station before it";
    EXPECT_EQ(text(7381), " ") << "a count of 0 shows no digit";
    EXPECT_EQ(text(7384), "I");
    expectPicture("OrientationViewer.frame.txt");

    press(kRight);
    ASSERT_NE(dialogAs<DamEvd38DlgC>(), nullptr);
    EXPECT_EQ(title(), "STATION");
    EXPECT_EQ(text(7530), "ST1");
    EXPECT_EQ(number(7531), 100.0);
    EXPECT_EQ(text(7535), "pillar");

    press(kRight);
    // The backsight, the stake-out point and the hidden point target share this viewer class and
    // differ by the title.
    ASSERT_NE(dialogAs<DamEvd32DlgC>(), nullptr);
    EXPECT_EQ(title(), "BACKSIGHT");
    EXPECT_EQ(text(7230), "BS1");
    EXPECT_EQ(text(7234), "TREE");
    EXPECT_EQ(text(7235), "") << "the further text never set";
    // A value never set shows 0.0 for a backsight, while the same id holds HUGE_VAL for a
    // stake-out point, whose viewer has no such value to show.
    EXPECT_EQ(number(7236), 0.0);

    press(kRight);
    ASSERT_NE(dialogAs<DamEvd362DlgC>(), nullptr);
    // The station comes from the ST1 record stored earlier in the job; the orientation itself was
    // given none.
    EXPECT_EQ(text(7380), "ST1");
    EXPECT_EQ(text(7385), "BS1");
    EXPECT_EQ(text(7381), "2");
    EXPECT_EQ(text(7384), "II");
    EXPECT_EQ(number(7386), 1.0);

    press(kRight);
    // Kept as a pointer to compare the object after the next key, when a point of another type
    // must appear in the same viewer.
    DamTableViewerC* points = dialogAs<DamEvd32DlgC>();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(title(), "STAKE-OUT POINT");
    EXPECT_EQ(text(7234), "");
    EXPECT_EQ(number(7236), HUGE_VAL);
    press(kRight);
    EXPECT_EQ(dialogAs<DamEvd32DlgC>(), points) << "the same viewer filled anew";
    EXPECT_EQ(title(), "HIDDEN PT TARGET");
    EXPECT_EQ(text(7230), "H1");
    EXPECT_EQ(text(7234), "WALL");
    // The given point had the coordinates 1.0 and 2.0; a viewer refilled only in part would still
    // show one of them.
    EXPECT_EQ(number(7231), 0.0) << "nothing of the given point is left";
    press(kRight);
    EXPECT_NE(dialogAs<DamEvd362DlgC>(), nullptr) << "wrapped to the first";
}

TEST_F(SetupViewers, TheCorrectionsAreFormattedAndARecordOfAnotherClassShowsNothing)
{
    {
        // The four ppm values lie close to zero on purpose of rounding: -0.4 and -0.3 show as "0"
        // without a minus sign, -0.6 as "-1".
        FSCorrectionsC corrections;
        corrections.setAtmosphericPpm(-0.4);
        corrections.setHeightReductionPpm(-0.3);
        corrections.setProjectionPpm(-0.3);
        corrections.setIndividualPpm(-0.6);
        corrections.setRelativeHumidity(60.0);
        corrections.setRefractionCoefficient(0.13);
        corrections.setCentralMeridianScale(0.9996);
        // HUGE_VAL marks the height as not set, and its text stays empty.
        corrections.setHeightAboveSeaLevel(HUGE_VAL);
        store(corrections);
    }
    // Declared outside the block because the key is needed after the station object is gone.
    FSRecordKeyT stationKey;
    {
        FSStationC station;
        store(station);
        // Must be read right after the store, before another insertion replaces it.
        stationKey = FSItemC::getLastInsertedKey();
    }
    showFirst();
    ASSERT_NE(dialogAs<DamEvd33DlgC>(), nullptr);
    EXPECT_EQ(title(), "CORRECTIONS");
    const std::pair<std::int16_t, const char*> shown[] = {
        {7260, "0"}, {7261, "-1"}, {7262, "0"}, {7263, "0"}, {7264, "-1"},
        {7266, ""},  {7268, "60 %"}, {7269, "0.13"}, {7272, "  0.9996"},
    };
    // The id is added to the message, since several entries expect the same text.
    for (const auto& [id, expected] : shown) {
        EXPECT_EQ(text(id), expected) << id;
    }
    expectPicture("CorrectionsViewer.frame.txt");

    // The viewer given the key of another class: empty title and texts.
    dialogAs<DamEvd33DlgC>()->showRecord(stationKey);
    EXPECT_EQ(title(), "");
    EXPECT_EQ(text(7260), "");
    EXPECT_EQ(text(7263), "");
}

} // namespace
