// The record search and the measurement viewer driven by keys: the search by
// job, station and point-id pattern in both directions, the viewer paging
// through the job's measurements and wrapping over records it cannot show, its
// computed values, its delete key (kept for the programs whose measurements
// may not be deleted) and its way back to the search and out; with pictures.
#include <cmath>

#include "DataManagerTestSupport.h"
#include "datamgr/DamEditMeasDlgC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "datamgr/DamSetupViewers.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"

using namespace datamgrtest;

namespace {

// Ids of the message boxes as boxes.shown lists them. The tests compare that whole list, so an
// additional or a missing box fails as much as a wrong one.
constexpr int kNoDataMatchBox = 7020;
constexpr int kDeleteQuestion = 7075;
// After the delete question is answered with 1, a second box reports the outcome: this one when
// the record went, the next one when it was kept.
constexpr int kDeletedBox = 7055;
constexpr int kNotDeletedBox = 7025;
// A fixed time keeps the pictures the same on every run and gives the viewer's time stamp a known
// value.
const DateTimeC kRecorded(2024, 5, 2, 9, 15, 0);

// The members are filled from the front, so their order matters: {"D1", 107} sets the id and the
// program and leaves the rest at the defaults.
struct MeasurementT {
    const char* pointId;
    std::uint8_t program = 100;
    std::uint8_t subId = 0;
    // In metres, while the viewer shows millimetres: -0.0344 appears as "-34.4".
    double prismConstant = 0.0;
    double targetHeight = 1.5;
};

class RecordViewers : public DataManagerTest {
protected:
    // The search opens on the job named by system text 913, here SITE. OTHER is the job one key
    // right of it.
    void SetUp() override
    {
        DataManagerTest::SetUp();
        addJob("SITE");
        addJob("OTHER");
        fake.sysTexts[913] = "SITE";
    }
    // A failed ASSERT in this helper marks the test as failed but returns only from the helper, so
    // the test itself goes on. The same holds for the other add functions.
    static void addStation(const char* job, const char* id)
    {
        FSStationC station;
        station.setJobName(job);
        station.setStationNr(id);
        station.setEast(100.0);
        station.setNorth(200.0);
        station.setHeight(10.0);
        // Enters the computed height difference: 1.6 less a target height of 1.5 gives 0.1.
        station.setInstrumentHeight(1.6);
        station.setDateTime(kRecorded);
        ASSERT_TRUE(station.store());
    }
    // Stores one measurement with the same angles and distance each time; only the id, the
    // program, the prism constant and the target height vary.
    static void addMeasurement(const char* job, const MeasurementT& values)
    {
        FSMeasurementC measurement;
        measurement.setJobName(job);
        measurement.setPointId(values.pointId);
        measurement.setApplicationId(values.program);
        measurement.setApplicationSubId(values.subId);
        measurement.setHz(0.5);
        // A zenith angle of a right angle is a horizontal sight, so the slope distance of 10 is
        // also the horizontal distance and the height difference comes from the instrument and
        // target heights alone.
        measurement.setV(M_PI / 2);
        measurement.setSlopeDistance(10.0);
        measurement.setTargetHeight(values.targetHeight);
        measurement.setPrismConstant(values.prismConstant);
        measurement.setDateTime(kRecorded);
        ASSERT_TRUE(measurement.store());
    }
    DamEvd31DlgC* openSearch()
    {
        application = callDataManager();
        press(digitKey(3));
        return dialogAs<DamEvd31DlgC>();
    }
    // A coding carries nothing but its job; it serves as a record that the search has to step
    // over.
    static void addCoding(const char* job)
    {
        FSFreeCodingValueC coding;
        coding.setJobName(job);
        ASSERT_TRUE(coding.store());
    }
    // Looks at the dialog on top at each call, so it gives null as soon as the search, the editor
    // or a viewer of another class lies there.
    DamEvd34DlgC* viewer() { return dialogAs<DamEvd34DlgC>(); }
    std::string shownPointId()
    {
        DamEvd34DlgC* shown = viewer();
        char id[20] = {};
        return shown != nullptr && shown->getPointId().toAscii(id, sizeof id) ? id : "<none>";
    }

    // Null until openSearch or the test itself sets it; the deletion tests use it to reach the
    // record cursor.
    DamApplC* application = nullptr;
};

// Places count only the records shown: A2 is stored after a coding and still gets place 2. X1
// belongs to the other job and must not turn up while SITE is searched.
TEST_F(RecordViewers, TheSearchShowsTheJobsMeasurementsAndPagesThroughThemWrapping)
{
    // Free codings are no survey records of the search.
    addMeasurement("SITE", {"A1"});
    addCoding("SITE");
    addMeasurement("SITE", {"A2"});
    addCoding("SITE");
    addMeasurement("OTHER", {"X1"});
    DamEvd31DlgC* search = openSearch();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->getJobText(), UIStringC("SITE"));
    EXPECT_EQ(search->getStationText(), UIStringC("*"));
    EXPECT_EQ(search->getPointIdText(), UIStringC("*"));
    expectPicture("RecordSearch.frame.txt");

    pressSoftKey(DamEvd31DlgC::kShowKey);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(shownPointId(), "A1");
    EXPECT_EQ(viewer()->getRecordNumberText(), UIStringC("1")) << "the place in the search";
    EXPECT_EQ(viewer()->getJobText(), UIStringC("SITE"));
    EXPECT_EQ(viewer()->getTimeStamp().getValue(), kRecorded.getValue());
    expectPicture("MeasurementViewer.frame.txt");

    // Kept to compare the object itself: paging between records of one class must refill this
    // viewer, not open another.
    DamEvd34DlgC* first = viewer();
    press(kRight);
    EXPECT_EQ(viewer(), first) << "the same viewer filled anew";
    EXPECT_EQ(shownPointId(), "A2");
    EXPECT_EQ(viewer()->getRecordNumberText(), UIStringC("2"));
    // There are two records, so one more step right from place 2 comes round to place 1.
    press(kRight);
    EXPECT_EQ(shownPointId(), "A1") << "wrapped";
    press(kLeft);
    EXPECT_EQ(shownPointId(), "A2");

    // Back to the search, which starts again from "*"; backwards from the last record; then another job.
    pressSoftKey(DamEvd34DlgC::kDialogId + DamEvd3XDlgC::kSearchKey);
    search = dialogAs<DamEvd31DlgC>();
    ASSERT_NE(search, nullptr);
    // The focus starts on the job field. Three steps down lead past station and point id to the
    // direction, and one key right turns it to backwards, so the search begins at A2, the last
    // record.
    press(kDown);
    press(kDown);
    press(kDown);
    press(kRight);
    pressSoftKey(DamEvd31DlgC::kShowKey);
    EXPECT_EQ(shownPointId(), "A2");
    // The id of a key common to the viewers is the dialog id of the viewer on top plus an offset.
    // A test that does not know which viewer is on top adds the offset to topId().
    pressSoftKey(DamEvd34DlgC::kDialogId + DamEvd3XDlgC::kSearchKey);
    // The search has opened anew with the focus on the job field, so this key steps from SITE to
    // OTHER.
    press(kRight);
    EXPECT_EQ(dialogAs<DamEvd31DlgC>()->getJobText(), UIStringC("OTHER"));
    pressSoftKey(DamEvd31DlgC::kShowKey);
    EXPECT_EQ(shownPointId(), "X1");
    EXPECT_TRUE(boxes.shown.empty());
}

// The order of storing decides which station a record belongs to: B0 has none, A1 and B1 lie under
// S1, and A2 lies under T2.
TEST_F(RecordViewers, StationAndPointIdPatternsRestrictTheRecords)
{
    addMeasurement("SITE", {"B0"});
    addStation("SITE", "S1");
    addMeasurement("SITE", {"A1"});
    addMeasurement("SITE", {"B1"});
    addStation("SITE", "T2");
    addMeasurement("SITE", {"A2"});
    DamEvd31DlgC* search = openSearch();
    ASSERT_NE(search, nullptr);

    // A station that the job does not hold: the notice, and the search stays.
    search->stationText() = UIStringC("Q*");
    // "Q*" matches neither S1 nor T2.
    pressSoftKey(DamEvd31DlgC::kShowKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNoDataMatchBox});
    EXPECT_EQ(topId(), DamEvd31DlgC::kDialogId);

    // Under station T2 only A2; records before any station only with a filter starting with "*".
    search->stationText() = UIStringC("T*");
    search->pointIdText() = UIStringC("A*");
    // Both patterns must hold together: A1 fits "A*" but lies under S1, and the station record T2
    // fits only the station pattern, so A2 is the first and only hit.
    pressSoftKey(DamEvd31DlgC::kShowKey);
    EXPECT_EQ(shownPointId(), "A2");
    press(kRight);
    EXPECT_EQ(shownPointId(), "A2") << "the only record under T2";

    pressSoftKey(DamEvd34DlgC::kDialogId + DamEvd3XDlgC::kSearchKey);
    search = dialogAs<DamEvd31DlgC>();
    // The "T*" typed before is gone, so only the point-id pattern has to be set for the next
    // search.
    EXPECT_EQ(search->getStationText(), UIStringC("*"));
    search->pointIdText() = UIStringC("B*");
    pressSoftKey(DamEvd31DlgC::kShowKey);
    EXPECT_EQ(shownPointId(), "B0") << "no station before it, station filter *";
    press(kRight);
    EXPECT_EQ(shownPointId(), "B1");

    // The point-id search within the job and station chosen before; an id that no record has.
    pressSoftKey(DamEvd34DlgC::kDialogId + DamEvd3XDlgC::kSearchKey);
    search = dialogAs<DamEvd31DlgC>();
    search->stationText() = UIStringC("S1");
    // The point-id dialog searches within the station pattern typed here; A2 exists in the job but
    // is not found under S1.
    pressSoftKey(DamEvd31DlgC::kPointIdSearchKey);
    auto* find = dialogAs<DamFindMeasPtIDDlgC>();
    ASSERT_NE(find, nullptr);
    expectPicture("PointIdSearch.frame.txt");
    // The list still holds the notice for "Q*"; without clearing it the next comparison would see
    // two boxes.
    boxes.shown.clear();
    find->patternText() = UIStringC("A2");
    pressSoftKey(DamFindMeasPtIDDlgC::kSearchKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNoDataMatchBox}) << "A2 lies under T2";
    // The dialog stays open after a search without a hit, so the same pointer takes the second
    // pattern.
    find->patternText() = UIStringC("B1");
    pressSoftKey(DamFindMeasPtIDDlgC::kSearchKey);
    EXPECT_EQ(shownPointId(), "B1");
}

// A job longer than the pages of its search and of its station search: place
// 2k - 1 of the search is the station Sk, place 2k its measurement Pk. Paging
// from the first place and back from the last shows each record at its
// place; a station pattern shows exactly the records whose own station (the
// one just before them) it matches.
TEST_F(RecordViewers, PagingThroughALongJobShowsEachRecordsPlaceAndStation)
{
    // Two records for each station make 400 places.
    constexpr int kStations = 200;
    // The 400 stores share one transaction, which is closed before the data manager is started.
    ASSERT_TRUE(FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kBegin));
    for (int k = 1; k <= kStations; ++k) {
        const std::string number = std::to_string(k);
        addStation("SITE", ("S" + number).c_str());
        // The temporary string lives until the call returns, which is as long as the pointer in
        // MeasurementT is used.
        addMeasurement("SITE", {("P" + number).c_str()});
    }
    ASSERT_TRUE(FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kCommit));
    // Odd places are stations and even ones points, numbered by integer division: place 25 gives
    // (25 + 1) / 2 = 13, so "25 S13", and place 26 gives 27 / 2 = 13, so "26 P13".
    const auto expected = [](int place) {
        return std::to_string(place) + (place % 2 == 1 ? " S" : " P") + std::to_string((place + 1) / 2);
    };
    // The record number of the viewer on top and the id of its station or point.
    const auto shown = [this] {
        // The top dialog is asked for twice: as the station viewer, to know where the id is found,
        // and as the common base of the viewers, which has the record number.
        auto* station = dialogAs<DamEvd38DlgC>();
        auto* viewer = dialogAs<DamEvd3XDlgC>();
        char id[20] = {};
        char place[20] = {};
        if (viewer == nullptr || !viewer->getRecordNumberText().toAscii(place, sizeof place)) {
            return std::string("<no viewer>");
        }
        if (station != nullptr) {
            // The station viewer keeps its values in a table by id; the entry 10 above the dialog
            // id is the station number.
            station->findValue(DamEvd38DlgC::kDialogId + 10)->text.toAscii(id, sizeof id);
            return std::string(place) + " " + id;
        }
        return std::string(place) + " " + shownPointId();
    };

    ASSERT_NE(openSearch(), nullptr);
    pressSoftKey(DamEvd31DlgC::kShowKey);
    // ASSERT here and in the loops stops at the first wrong place, since the places after it would
    // mostly fail too.
    ASSERT_EQ(shown(), expected(1));
    for (int place = 2; place <= 260; ++place) {
        press(kRight);
        ASSERT_EQ(shown(), expected(place)) << "forwards";
    }

    pressSoftKey(topId() + DamEvd3XDlgC::kSearchKey);
    // "S13*" matches S13 and S130 to S139. These are the places 25 and 26 and, from 2 * 130 - 1 to
    // 2 * 139, the places 259 to 278: 22 records in all.
    dialogAs<DamEvd31DlgC>()->stationText() = UIStringC("S13*");
    pressSoftKey(DamEvd31DlgC::kShowKey);
    std::vector<std::string> under;
    // One round more than there are hits, to see the wrap. The counter hides the fixture's
    // press(), hence this->press below.
    for (int press = 0; press < 23; ++press) {
        // Noted before the key is pressed, so the first entry is the record the search opened
        // with.
        under.push_back(shown());
        this->press(kRight);
    }
    std::vector<std::string> wanted = {expected(25), expected(26)};
    for (int place = 259; place <= 278; ++place) {
        wanted.push_back(expected(place));
    }
    wanted.push_back(expected(25)); // round again
    EXPECT_EQ(under, wanted);

    pressSoftKey(topId() + DamEvd3XDlgC::kSearchKey);
    // With "S13*" still in force the way back would cover only 22 records, so the test stops here
    // if the pattern was not reset.
    ASSERT_EQ(dialogAs<DamEvd31DlgC>()->getStationText(), UIStringC("*"));
    press(kDown);
    press(kDown);
    press(kDown);
    press(kRight);
    pressSoftKey(DamEvd31DlgC::kShowKey);
    // Places count from the start of the job in both directions: the backward search opens at 400,
    // not at 1.
    ASSERT_EQ(shown(), expected(2 * kStations));
    for (int place = 2 * kStations - 1; place >= 140; --place) {
        press(kLeft);
        ASSERT_EQ(shown(), expected(place)) << "backwards";
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// All cases lie in one job and are paged through in the order they were stored, one key right for
// each, so the table and the records must stay in step.
TEST_F(RecordViewers, TheViewerShowsTheComputedValuesByProgramAndInstrument)
{
    struct CaseT {
        MeasurementT measurement;
        // Whether the instrument has property 312 while the case is shown. P7 to P9 are all of
        // program 116: the target height turns negative with the property and sub id 0 (P7), but
        // not with sub id 5 (P8) or without the property (P9).
        bool reversedProperty;
        const char* title;
        // Whether the viewer computes coordinates. It does not for sub id 103 in P4 nor for the
        // programs 105 and 123 in P5 and P6.
        bool coordinates;
        const char* prism;
        double targetHeight;
    };
    const CaseT cases[] = {
        // The constant as recorded, in force when measured: the standard prism's -34.4 mm shows as such.
        {{"P1", 100, 0, -0.0344, 1.5}, false, "MEASUREMENT", true, "-34.4", 1.5},
        {{"P2", 100, 0, -0.0176, 1.5}, false, "MEASUREMENT", true, "-17.6", 1.5},
        {{"P3", 100, 0, 0.05, 1.5}, false, "MEASUREMENT", true, "+50.0", 1.5},
        {{"P4", 100, 103, 0.0, 1.5}, false, "SET OF ANGLES", false, "+0.0", 1.5},
        {{"P5", 105, 0, 0.0, 1.5}, false, "MEASUREMENT", false, "+0.0", 1.5},
        {{"P6", 123, 0, 0.0, 1.5}, false, "MEASUREMENT", false, "+0.0", 1.5},
        {{"P7", 116, 0, 0.0, 1.5}, true, "MEASUREMENT", true, "+0.0", -1.5},
        {{"P8", 116, 5, 0.0, 1.5}, true, "MEASUREMENT", true, "+0.0", 1.5},
        {{"P9", 116, 0, 0.0, 1.5}, false, "MEASUREMENT", true, "+0.0", 1.5},
    };
    {
        // Both records have only their job set and are stored ahead of the station and the
        // measurements.
        FSCorrectionsC corrections;
        corrections.setJobName("SITE");
        ASSERT_TRUE(corrections.store());
        FSOrientationResultC orientation;
        orientation.setJobName("SITE");
        ASSERT_TRUE(orientation.store());
    }
    addStation("SITE", "S1");
    for (const CaseT& c : cases) {
        addMeasurement("SITE", c.measurement);
    }
    DamEvd31DlgC* search = openSearch();
    ASSERT_NE(search, nullptr);
    // Keeps the corrections, the orientation and the station out of the paging, so that each key
    // right leads to the next case.
    search->pointIdText() = UIStringC("P*");
    pressSoftKey(DamEvd31DlgC::kShowKey);
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.measurement.pointId);
        // The property stays as the last case left it, so it is set or erased each time. The
        // viewer was already filled by the key right of the previous case, under that case's
        // property, and therefore has to be opened again.
        if (c.reversedProperty) {
            fake.properties.insert(312);
        } else {
            fake.properties.erase(312);
        }
        // Filled anew under the instrument's property.
        viewer()->onOpened();
        ASSERT_EQ(shownPointId(), c.measurement.pointId);
        char text[32] = {};
        ASSERT_TRUE(viewer()->getTitle().toAscii(text, sizeof text));
        EXPECT_STREQ(text, c.title);
        ASSERT_TRUE(viewer()->getPrismConstantText().toAscii(text, sizeof text));
        EXPECT_STREQ(text, c.prism);
        EXPECT_DOUBLE_EQ(viewer()->getTargetHeight(), c.targetHeight);
        EXPECT_NEAR(viewer()->getHorizontalDistance(), 10.0, 1e-3);
        // Computed from the recorded target height, not the shown one: P7 shows -1.5 and still has
        // a difference of 1.6 - 1.5 = 0.1.
        EXPECT_NEAR(viewer()->getHeightDifference(), 1.6 - c.measurement.targetHeight, 1e-3);
        // HUGE_VAL stands for a value that was not computed.
        EXPECT_EQ(viewer()->getEast() != HUGE_VAL, c.coordinates);
        EXPECT_EQ(viewer()->getHeight() != HUGE_VAL, c.coordinates);
        press(kRight);
    }
}

// Measurements of the programs 107 and 100 can be deleted here, the one of program 116 cannot. K1
// lies between the others to show that the viewer moves on after a refusal as well.
TEST_F(RecordViewers, DeletingKeepsOtherProgramsMeasurementsAndEndsInTheSearch)
{
    addMeasurement("SITE", {"D1", 107});
    addMeasurement("SITE", {"K1", 116});
    addMeasurement("SITE", {"D2", 100});
    ASSERT_NE(openSearch(), nullptr);
    pressSoftKey(DamEvd31DlgC::kShowKey);
    ASSERT_EQ(shownPointId(), "D1");

    // The answers are given to the boxes in turn; 0 to the question declines.
    boxes.answers = {0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeleteQuestion});
    EXPECT_EQ(shownPointId(), "D1") << "declined";
    // Three measurements and the job record.
    EXPECT_EQ(measurementCount("SITE"), 4);

    boxes.shown.clear();
    // 1 confirms the question and 0 answers the notice that follows it.
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedBox}));
    EXPECT_EQ(measurementCount("SITE"), 3);
    EXPECT_EQ(shownPointId(), "K1");
    // K1 has moved up into the place of the deleted D1.
    EXPECT_EQ(viewer()->getRecordNumberText(), UIStringC("1"));

    boxes.shown.clear();
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kNotDeletedBox}));
    EXPECT_EQ(measurementCount("SITE"), 3) << "a measurement of another program is kept";
    EXPECT_EQ(shownPointId(), "D2");

    // D2 is the last record; once it is deleted the viewer wraps to K1.
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(shownPointId(), "K1");
    // K1 is refused again, and as the only record left it is also the next one.
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(shownPointId(), "K1");
    {
        // Only the kept one left; removing the record under the viewer from elsewhere ends in the search.
        FSUserIteratorC& cursor = application->getRecordCursor();
        // Deletes past the viewer, which goes on showing K1 although its record is gone.
        ASSERT_TRUE(FSStorageManagerC::getInstance()->deleteRecord(cursor.getKey(), FSMeasurementC::kItemType));
    }
    boxes.shown.clear();
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_TRUE(boxes.shown.empty()) << "a record that no longer loads is not asked about";
}

// In a job of several pages the viewer goes on with the record after the deleted one, at the
// deleted one's place, near the start and beyond the pages first read, and steps on from there.
TEST_F(RecordViewers, DeletingInALongJobShowsTheNextRecordAtItsPlace)
{
    // Enough points for one deletion near the start and one at place 149, each checked by stepping
    // back and forth.
    constexpr int kPoints = 300;
    ASSERT_TRUE(FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kBegin));
    for (int k = 1; k <= kPoints; ++k) {
        addMeasurement("SITE", {("P" + std::to_string(k)).c_str()});
    }
    ASSERT_TRUE(FSStorageManagerC::getInstance()->transaction(StorageTransactionT::kCommit));
    const auto shown = [this] {
        char place[20] = {};
        auto* viewer = dialogAs<DamEvd3XDlgC>();
        return viewer != nullptr && viewer->getRecordNumberText().toAscii(place, sizeof place)
                   ? std::string(place) + " " + shownPointId()
                   : std::string("<no viewer>");
    };
    ASSERT_NE(openSearch(), nullptr);
    pressSoftKey(DamEvd31DlgC::kShowKey);
    press(kRight);
    press(kRight);
    ASSERT_EQ(shown(), "3 P3");
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    // P1 and P2 still lie before it, so P4 takes over place 3.
    EXPECT_EQ(shown(), "3 P4");
    press(kLeft);
    EXPECT_EQ(shown(), "2 P2");
    // Starts from place 2, so 147 steps lead to place 149. With P3 gone, each place from 3 on
    // holds the point numbered one higher: 149 shows P150.
    for (int place = 3; place <= 149; ++place) {
        press(kRight);
    }
    ASSERT_EQ(shown(), "149 P150");
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(shown(), "149 P151");
    press(kLeft);
    // Places before the second deletion keep their shift of one, so 148 shows P149; those from 149
    // on are shifted by two, so 150 shows P152.
    EXPECT_EQ(shown(), "148 P149");
    press(kRight);
    press(kRight);
    EXPECT_EQ(shown(), "150 P152");
    EXPECT_EQ(measurementCount("SITE"), 1 + kPoints - 2) << "the job record and the points left";
}

// The job holds two records at first, so after the deletion of D1 the viewer has only E1 left and
// nowhere to page to.
TEST_F(RecordViewers, DeletingTheOnlyRecordEndsInTheSearchAndTheEditorReturnsToTheViewer)
{
    addMeasurement("SITE", {"E1"});
    addMeasurement("SITE", {"D1", 107});
    ASSERT_NE(openSearch(), nullptr);
    pressSoftKey(DamEvd31DlgC::kShowKey);
    pressSoftKey(DamEvd34DlgC::kEditKey);
    EXPECT_EQ(topId(), DamEditMeasDlgC::kDialogId);
    press(kEsc);
    EXPECT_EQ(shownPointId(), "E1") << "the editor goes back to the same record";
    press(kRight);
    ASSERT_EQ(shownPointId(), "D1");
    boxes.answers = {1, 0};
    pressSoftKey(DamEvd34DlgC::kDeleteKey);
    EXPECT_EQ(shownPointId(), "E1");
    // After the deletion the cursor stands on E1, the record shown, so this removes it without the
    // viewer taking part.
    FSStorageManagerC::getInstance()->deleteRecord(application->getRecordCursor().getKey(), FSMeasurementC::kItemType);
    press(kRight);
    EXPECT_EQ(shownPointId(), "E1") << "no other record to show: the viewer stays";

    // Leaving from the viewer ends the data manager.
    pressSoftKey(DamEvd34DlgC::kDialogId + DamEvd3XDlgC::kLeaveKey);
    // The cast gives null once a program of another class is on top, which here means that the
    // data manager has ended.
    EXPECT_EQ(dynamic_cast<DamApplC*>(root().topApplication()), nullptr);
}

TEST_F(RecordViewers, EscLeavesTheSearchOnlyWhenTheDataManagerStartedInIt)
{
    // Started in this mode, the search is the first dialog and has no main dialog below it, so ESC
    // ends the data manager.
    application = callDataManager(DamApplC::kRecordSearchMode);
    ASSERT_NE(dialogAs<DamEvd31DlgC>(), nullptr);
    press(kEsc);
    EXPECT_EQ(dynamic_cast<DamApplC*>(root().topApplication()), nullptr);

    ASSERT_NE(openSearch(), nullptr);
    press(kEsc);
    EXPECT_EQ(topId(), 7880) << "from the main dialog's line, back to it";
    press(digitKey(3));
    // Unlike ESC, the leave key ends the data manager even when the search was opened from the
    // main dialog.
    pressSoftKey(DamEvd31DlgC::kLeaveKey);
    EXPECT_EQ(dynamic_cast<DamApplC*>(root().topApplication()), nullptr);
}

} // namespace
