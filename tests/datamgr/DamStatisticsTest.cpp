// The memory status and the data check driven by keys: the jobs counted with
// each job's stations, fixed points (Ugt points among them) and records, the
// jobs stepped wrapping, the fill of the storage, everything counted again at
// an opening; the data check's ways to the record search, the point search
// and the code check, whose keys change nothing; with pictures.
#include "DataManagerTestSupport.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamDataConsult.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamSt1DlgC.h"
#include "jobdb/FSStationRecords.h"

using namespace datamgrtest;

namespace {

// Shown when the record search is asked for while there is no job.
constexpr int kNoJobBox = 7035;

// Each open function starts the data manager anew and gives null when the start fails or the
// expected dialog is not on top.
class Statistics : public DataManagerTest {
protected:
    DamSt1DlgC* openStatistics()
    {
        if (callDataManager() == nullptr) {
            return nullptr;
        }
        press(digitKey(7));
        return dialogAs<DamSt1DlgC>();
    }
    DamDataConsult* openDataCheck()
    {
        if (callDataManager() == nullptr) {
            return nullptr;
        }
        pressSoftKey(DamDMDlgC::kConsultKey);
        return dialogAs<DamDataConsult>();
    }
    // The station number is the same at every call; a second call for a job still adds a second
    // station to its count.
    static void addStation(const char* job)
    {
        FSStationC station;
        station.setJobName(job);
        station.setStationNr("S1");
        ASSERT_TRUE(station.store());
    }
    // A fixed point of another record class, which the dialog counts together with the ordinary
    // ones.
    static void addUgtPoint(const char* job, const char* id)
    {
        FSUgtFixedPointC point;
        point.setJobName(job);
        point.setPointId(id);
        ASSERT_TRUE(point.store());
    }
    // Stations, fixed points and records as the dialog shows them.
    static std::vector<UIStringC> counts(const DamSt1DlgC& dialog)
    {
        // The order of the three texts must match that of expected(), as the lists are compared
        // place by place.
        return {dialog.getStationsText(), dialog.getFixedPointsText(), dialog.getRecordsText()};
    }
    static std::vector<UIStringC> expected(int stations, int fixedPoints, int records)
    {
        // The dialog shows its counts as plain decimal digits, 0 included.
        const auto text = [](int n) { return UIStringC(std::to_string(n).c_str()); };
        return {text(stations), text(fixedPoints), text(records)};
    }
};

TEST_F(Statistics, CountsEachJobAndStepsThroughTheJobsWrapping)
{
    addJob("ALPHA");
    addStation("ALPHA");
    addMeasurements("ALPHA", 3);
    addFixedPoint("ALPHA", "F1");
    addUgtPoint("ALPHA", "U1");
    addJob("BRAVO");
    addFixedPoint("BRAVO", "F2");
    addJob("CHARLIE");
    addStation("CHARLIE");
    addStation("CHARLIE");
    // Read from the storage instead of written as a number, and kept for the check after the fixed
    // point F3 is added, which must leave it unchanged.
    const int alphaRecords = measurementCount("ALPHA");
    DamSt1DlgC* dialog = openStatistics();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getJobCountText(), UIStringC("3"));
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("ALPHA"));
    // One station, and F1 and U1 as the two fixed points.
    EXPECT_EQ(counts(*dialog), expected(1, 2, alphaRecords)) << "the Ugt point is a fixed point";
    // At least the station and the three measurements; this keeps the comparison above from
    // passing with an empty count.
    EXPECT_GE(alphaRecords, 4);
    // Nothing is stored between the opening and this line, so the two ratios can be compared
    // exactly.
    EXPECT_EQ(dialog->getFillRatio(), FSStorageManagerC::getInstance()->getFillRatio());
    EXPECT_EQ(dialog->getFillBar().getEnd(), DamSt1DlgC::kFillBarEnd);
    expectPicture("MemoryStatus.frame.txt");

    // The dialog starts at the first of three jobs, so one step left goes round to the third.
    press(kLeft);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("CHARLIE")) << "wrapped back to the last";
    EXPECT_EQ(counts(*dialog), expected(2, 0, measurementCount("CHARLIE")));
    press(kRight);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("ALPHA")) << "and forward to the first";
    press(kRight);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("BRAVO"));
    EXPECT_EQ(counts(*dialog), expected(0, 1, measurementCount("BRAVO")));

    // An opening counts again, from the first job.
    addFixedPoint("ALPHA", "F3");
    addJob("DELTA");
    // The dialog stood at BRAVO with the old counts. Opening it again returns to ALPHA, with F1,
    // U1 and now F3 as three fixed points.
    dialog->onOpened();
    EXPECT_EQ(dialog->getJobCountText(), UIStringC("4"));
    EXPECT_EQ(counts(*dialog), expected(1, 3, alphaRecords)) << "fixed points are not records of the measurements";

    pressSoftKey(DamSt1DlgC::kBackKey);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

TEST_F(Statistics, WithoutJobsOrWithOneTheArrowsDoNothing)
{
    DamSt1DlgC* dialog = openStatistics();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getJobCountText(), UIStringC("0"));
    // Without a job the name is empty while the counts read "0".
    EXPECT_TRUE(dialog->getJobNameText().isEmpty());
    EXPECT_EQ(counts(*dialog), expected(0, 0, 0));
    press(kRight);
    EXPECT_TRUE(dialog->getJobNameText().isEmpty());
    press(kEsc);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);

    addJob("ONLY");
    // The data manager is still running with its main dialog on top, so only the key is pressed;
    // openStatistics() would start another one.
    press(digitKey(7));
    dialog = dialogAs<DamSt1DlgC>();
    ASSERT_NE(dialog, nullptr);
    // With a single job the step wraps to the same job.
    press(kLeft);
    EXPECT_EQ(dialog->getJobNameText(), UIStringC("ONLY"));
    EXPECT_EQ(dialog->getJobCountText(), UIStringC("1"));
}

TEST_F(Statistics, DataCheckLeadsToTheRecordSearchThePointSearchAndTheCodeCheck)
{
    DamDataConsult* check = openDataCheck();
    ASSERT_NE(check, nullptr);
    expectPicture("DataCheck.frame.txt");
    // Without a job the key only brings the notice, and the data check stays on top.
    pressSoftKey(DamDataConsult::kRecordsKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNoJobBox}) << "no job to search";
    EXPECT_EQ(topId(), DamDataConsult::kDialogId);

    addJob("SITE");
    // The job was added while the data check was open; naming it here lets the search open on it.
    fake.sysTexts[913] = "SITE";
    pressSoftKey(DamDataConsult::kRecordsKey);
    EXPECT_EQ(topId(), DamEvd31DlgC::kDialogId);
    // ESC leads from the search to the main dialog, not to the data check, so the data check has
    // to be opened again.
    press(kEsc);
    pressSoftKey(DamDMDlgC::kConsultKey);

    // Noted before the point search is called over it, to recognise the same data manager when it
    // is on top again.
    DamApplC* dataManager = dynamic_cast<DamApplC*>(root().topApplication());
    ASSERT_NE(dataManager, nullptr);
    pressSoftKey(DamDataConsult::kPointSearchKey);
    EXPECT_NE(dynamic_cast<PtSrchC*>(root().topApplication()), nullptr) << "the point search runs over the data manager";
    // The number of dialogs to leave is not fixed. The second condition ends the loop at the host
    // in case the data manager ended too; the check after it tells the two apart.
    while (root().topApplication() != dataManager && root().topApplication() != host) {
        press(kEsc);
    }
    EXPECT_EQ(root().topApplication(), dataManager);
    EXPECT_TRUE(dataManager->hasDialog());

    while (topId() != DamDMDlgC::kDialogId && root().topApplication() == dataManager) {
        press(kEsc);
    }
    pressSoftKey(DamDMDlgC::kConsultKey);
    pressSoftKey(DamDataConsult::kCodeCheckKey);
    ASSERT_EQ(topId(), DamCodeCheck::kDialogId);
    // Status and system text writes are added up, so that a write of either kind by the code
    // check's keys changes the sum.
    const int writes = static_cast<int>(fake.statusWrites.size() + fake.sysTextWrites.size());
    // The three keys have consecutive ids; none of them may leave the dialog.
    for (std::int16_t key = DamCodeCheck::kFirstKey; key < DamCodeCheck::kFirstKey + 3; ++key) {
        pressSoftKey(key);
        EXPECT_EQ(topId(), DamCodeCheck::kDialogId) << key;
    }
    EXPECT_EQ(static_cast<int>(fake.statusWrites.size() + fake.sysTextWrites.size()), writes);
    press(kEsc);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

} // namespace
