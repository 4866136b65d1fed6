// The job exporters' base: the CAD dialect of the current format and the
// count of a station's measurements.
#include "formats/vsf/ApaC.h"

#include "../serialio/SerialioTestSupport.h"
#include "formats/frt/FormatTable.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"

namespace serialiotest {
namespace {

class ApaCTest : public SerialioTest {
protected:
    static void store(FSFieldbookItemC& record)
    {
        record.setJobName("JOB1");
        ASSERT_TRUE(record.store());
    }
    static void storeMeasurement(int minute, bool flagged, std::uint8_t application)
    {
        FSMeasurementC measurement;
        measurement.setDateTime(DateTimeC(2008, 3, 4, 10, minute, 0));
        measurement.setApplicationId(application);
        store(measurement);
        // The record flag is kept with the stored record.
        measurement.setFlag(flagged);
    }
};

// A writer on the base, to reach its iterator.
class CountingWriter : public StateStackC {
public:
    FSFieldbookItemIteratorC& records() { return records_; }
};

TEST_F(ApaCTest, CountsTheUnflaggedMeasurementsUpToTheNextStation)
{
    storeJob("JOB1");
    FSStationC first;
    store(first);
    storeMeasurement(1, false, 100);
    storeMeasurement(2, true, 100);  // flagged: not counted
    storeMeasurement(3, false, 103);
    FSStationC second;
    store(second);
    storeMeasurement(4, false, 100);

    CountingWriter writer;
    EXPECT_FALSE(writer.isCadDialect());
    FSFieldbookItemIteratorC& records = writer.records();
    records.addItemType(FSMeasurementC::kItemType);
    records.addItemType(FSStationC::kItemType);
    ASSERT_TRUE(records.firstInJob("JOB1", false));
    records.next(); // on the first measurement after the station
    double first9 = 0.0;
    double second1 = 0.0;
    writer.countMeasurements(records, first9, second1);
    EXPECT_EQ(first9, 9.0);
    EXPECT_EQ(second1, 1.0);
    EXPECT_EQ(poolValue(311), 9.0);
    EXPECT_EQ(poolValue(312), 1.0);
    EXPECT_EQ(poolValue(433), 2.0);
    EXPECT_EQ(poolValue(681), 3.0); // the minute and hour of the last one counted
    EXPECT_EQ(poolValue(682), 10.0);
}

TEST_F(ApaCTest, ACadFormatSwitchesToCommaFrames)
{
    writeHostFile(L"\\Internal Memory\\Formats\\Apa CAD lines.frt", "%N Apa CAD lines\n");
    FormatStateC state;
    initFormatState(state, false);
    ASSERT_TRUE(setCurrentFormatIndex(4));
    CountingWriter writer;
    EXPECT_TRUE(writer.isCadDialect());
    EXPECT_EQ(writer.getCadStep(), 0);
    EXPECT_EQ(getReplyMode(), kCommaFrames);
    EXPECT_EQ(getChecksumMode(), kSumChecksum);
    writer.setCadStep(3);
    EXPECT_EQ(writer.getCadStep(), 3);
    EXPECT_TRUE(writer.push(5));
    EXPECT_EQ(writer.front(), 5);
}

} // namespace
} // namespace serialiotest
