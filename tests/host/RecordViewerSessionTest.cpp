// The record search and the measurement viewer in the running station: the
// job's measurements (the backsight's set of angles of the start-up
// orientation, and two to prism P3 taken with DIST and recorded with REC on the
// quick screen in a first session), found in a second session through the data manager's measurement line, paged
// backwards from the last over the orientation result, a page of computed values turned, the backsight's
// measurement deleted after its question and the notice, back to the search and out to
// the survey program; each screen as a picture, and the job read back.
#include <cmath>
#include <memory>
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

// The job's records get one time stamp, so that the viewers' headers are the same in every run.
void restampRecords(const fs::path& root)
{
    platform::FileSystem::setRoot(root);
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemTypeGroup(1, false);
        ASSERT_TRUE(cursor.firstInJob("Total Station", false));
        for (std::int32_t i = 0; i < cursor.getNumOfEntries(); ++i) {
            std::unique_ptr<FSItemC> record = FSItemC::createByKey(cursor.getKey());
            auto* stamped = dynamic_cast<FSFieldbookItemC*>(record.get());
            ASSERT_NE(stamped, nullptr);
            stamped->setDateTime(DateTimeC(2026, 6, 1, 9, 30, 0));
            ASSERT_TRUE(stamped->replace("Total Station", FSStorageManagerC::kMeasurementData));
            cursor.next();
        }
    }
    FSStorageManagerC::destroy();
}

// REC records the distance once DIST has measured it.
constexpr const char* kMeasureAndRecord = "aim P3\nkey f2\nwait-distance\nkey f3\nwait-dialog 2700 5000\n";

TEST(RecordViewerSession, MeasurementsRecordedInTheSurveyAreFoundPagedAndDeleted)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("records_") + name); };
    const RunResult measured =
        runScript(folder, std::string(kBootToQuickScreen) + kMeasureAndRecord + kMeasureAndRecord + "quit\n");
    ASSERT_EQ(measured.status, 0) << measured.errors;
    restampRecords(folder.path() / "root");

    const std::string script = std::string(kBootToQuickScreen) +
                               "key menu\n"
                               "wait-dialog 800 5000\n"
                               "key 2\n"
                               "wait-dialog 7880 5000\n"
                               "key 3\n"
                               "wait-dialog 7200 5000\n"
                               // Backwards from the last record: the order is the search's last field.
                               "key down\nkey down\nkey down\nkey right\n" +
                               screen("search") +
                               "key f1\n"
                               "wait-dialog 7280 5000\n" +
                               screen("third") + "key left\n" + screen("second") +
                               // The previous key on the record number pages over the orientation to the
                               // backsight's measurement, and back.
                               "key left\n"
                               "wait-dialog 7370 5000\n" +
                               screen("orientation") +
                               "key left\n"
                               "wait-dialog 7280 5000\n" +
                               screen("first") +
                               "key right\n"
                               "wait-dialog 7370 5000\n"
                               "key left\n"
                               "wait-dialog 7280 5000\n" +
                               // The values page: the bar's second level holds the page key.
                               "key f4\nkey f2\n" + screen("first_values") +
                               // Deleting it: the question, the notice closing itself, the next record shown.
                               "key f3\n"
                               "wait-dialog 7075 5000\n" +
                               screen("delete_question") +
                               "key f1\n"
                               "wait-dialog 7370 5000\n" +
                               screen("after_delete") +
                               // Back to the search and out of the data manager.
                               "key f1\n"
                               "wait-dialog 7200 5000\n"
                               "key f3\n"
                               "wait-dialog 2700 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"records_search", "records_first", "records_second", "records_third", "records_orientation", "records_first_values",
                            "records_delete_question", "records_after_delete"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        ASSERT_TRUE(cursor.firstInJob("Total Station", false));
        ASSERT_EQ(cursor.getNumOfEntries(), 2) << "the backsight's measurement deleted";
        for (const char* id : {"Qz", "Qz1"}) {
            FSMeasurementC measurement;
            ASSERT_TRUE(measurement.load(cursor.getKey()));
            EXPECT_STREQ(measurement.getPointId(), id);
            EXPECT_NEAR(measurement.getSlopeDistance(), std::hypot(50.0, 1.95), 0.005);
            cursor.next();
        }
    }
    FSStorageManagerC::destroy();
}

} // namespace
