/*
 * Each call on the road writes one record to JOB1 through the record savers, and a key that comes
 * back invalid is reported as a test failure without stopping the test. Elements are chained: the
 * end computed for one becomes the start of the next, so a start must come first and the calls
 * must follow the order of the road. Intersection, vertical, width and spacing records stand alone
 * and do not move that chain. The fixture at the end supplies a fresh road and clears the running
 * start shared across tests.
 */
#pragma once
// The road design computations and program over the job of the road tests:
// a road built in the job as the definition dialogs store it (elements from
// a running start, intersection points, vertical points, widths and the pile
// spacing) and its records read back.
#include <vector>

#include "appsvc/RecordSavers.h"
#include "programs/road/RoadDesignDataC.h"
#include "RoadTestSupport.h"

namespace roadtest {

class RoadInJob {
public:
    void start(double chainage, double north, double east, double azimuth)
    {
        running_ = RoadElementT();
        running_.startChainage = chainage;
        running_.x = north;
        running_.y = east;
        running_.azimuth = azimuth;
        store(RoadElementT::kStartPoint, 0.0, 0.0, 0.0, 0);
    }
    void straight(double length) { store(RoadElementT::kStraight, 0.0, 0.0, length, 0); }
    void arc(double radius, double length, int direction) { store(RoadElementT::kArc, radius, 0.0, length, direction); }
    void spiral(double radius, double endRadius, double length, int direction)
    {
        store(RoadElementT::kSpiral, radius, endRadius, length, direction);
    }
    void intersectionStart(double chainage, double north, double east)
    {
        // The start is the same kind of record as the points after it; what marks it is its real
        // chainage, where the points carry "0.000", and its zero radius and spirals.
        const double values[9] = {north, east, 0, 0, 0, 0, 0, 0, 0};
        FSRecordKeyT key;
        saveRoadCrossDefRecord(key, RoadDesignDataC::chainageTextOf(chainage), UIStringC("JOB1"), values, 0);
        EXPECT_TRUE(key.isValid());
    }
    void intersection(double north, double east, double radius, double entryParameter, double exitParameter)
    {
        // A spiral length is its parameter squared over the radius: 60 with radius 300 gives 3600
        // / 300 = 12. A parameter of 0 returns 0 without dividing, so a point may also have radius
        // 0.
        const auto length = [&](double a) { return a == 0.0 ? 0.0 : a * a / radius; };
        const double values[9] = {north, east, radius, 0, 0, entryParameter, exitParameter, length(entryParameter),
                                  length(exitParameter)};
        FSRecordKeyT key;
        saveRoadCrossDefRecord(key, UIStringC("0.000"), UIStringC("JOB1"), values, 0);
        EXPECT_TRUE(key.isValid());
    }
    void vertical(double chainage, double height, double curveLength)
    {
        FSRecordKeyT key;
        // The type is fixed at 2, the parabola, for the first and last points as well; a circular
        // vertical curve cannot be stored through this helper.
        saveRoadVDefRecord(key, UIStringC("JOB1"), UIStringC(""), 0.0, RoadDesignDataC::chainageTextOf(chainage),
                           height, 2, curveLength, 0.0, 0.0, 0.0, 0);
        EXPECT_TRUE(key.isValid());
    }
    void width(double chainage, double left, double right)
    {
        FSRecordKeyT key;
        saveRoadWidthRecord(key, RoadDesignDataC::chainageTextOf(chainage), UIStringC("JOB1"), left, right, 0);
        EXPECT_TRUE(key.isValid());
    }
    void pileSpacing(double spacing)
    {
        FSRecordKeyT key;
        saveRoadPileSpacingRecord(key, UIStringC("0.000"), UIStringC("JOB1"), spacing, 0);
        EXPECT_TRUE(key.isValid());
    }

    template <class Record> static std::vector<Record> all()
    {
        std::vector<Record> records;
        for (const FSRecordKeyT& key : RoadDesignDataC::jobKeys(Record::kItemType)) {
            Record record;
            // A record that does not load is left out, so the result can be shorter than the key
            // list and a size check counts loaded records only.
            if (record.load(key)) {
                records.push_back(record);
            }
        }
        return records;
    }
    std::vector<FSRoadDefC> records() const { return all<FSRoadDefC>(); }
    std::vector<FSRoadResC> roadPoints() const { return all<FSRoadResC>(); }

private:
    void store(int kind, double radius, double endRadius, double length, int direction)
    {
        running_.kind = kind;
        running_.radius = radius;
        running_.endRadius = endRadius;
        running_.length = length;
        running_.direction = direction;
        FSRecordKeyT key;
        // Saved before the running start moves, because the record holds the point and azimuth
        // where the element begins. The end chainage is start plus length: 100 m from 1000 is
        // stored as 1000 to 1100.
        saveRoadDefRecord(key, RoadDesignDataC::chainageTextOf(running_.startChainage), UIStringC("JOB1"), kind,
                          radius, endRadius, running_.x, running_.y, running_.azimuth, length, 0,
                          RoadDesignDataC::chainageTextOf(running_.startChainage + length), direction);
        EXPECT_TRUE(key.isValid());
        // A start point has no geometry to follow, so the next element begins exactly on it.
        if (kind != RoadElementT::kStartPoint) {
            double x = 0.0;
            double y = 0.0;
            double azimuth = 0.0;
            EXPECT_EQ(RoadDesignDataC::elementEnd(running_, x, y, azimuth), 0);
            running_.x = x;
            running_.y = y;
            running_.azimuth = azimuth;
            running_.startChainage += length;
        }
    }

    RoadElementT running_;
};

class RoadDesignTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // The running start is a single instance that outlives a test; without the reset a road
        // could go on from where an earlier test ended.
        RoadRunningStartT::instance().reset();
    }
    RoadInJob road;
};

} // namespace roadtest
