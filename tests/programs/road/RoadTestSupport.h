#pragma once
// The road stake-out program on the scripted instrument of the stake-out
// tests: the program called over a plain host program, the reflector put at
// a point, and the dialog on top by its class.
#include <cmath>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "programs/road/RoadApplC.h"
#include "programs/road/RoadStoDataC.h"
#include "programs/stakeout/StakeoutTestSupport.h"

namespace roadtest {

using namespace stakeouttest;

// The scene's station (system values 84 to 86) and the job of the stake-out tests.
constexpr double kStationEast = 1000.0;
constexpr double kStationNorth = 2000.0;
constexpr double kStationHeight = 100.0;
constexpr double kNoValue = HUGE_VAL;

class RoadTest : public StakeoutTest {
protected:
    // From the menus: the begin panel, then its start into the element choice.
    RoadApplC* startProgram()
    {
        program = call(new RoadApplC());
        pressSoftKey(2413);
        return program;
    }
    RoadStoDataC& data() { return program->getData(); }

    // The next distance measures the reflector at this point.
    void reflectorAt(double east, double north, double height)
    {
        const double dEast = east - kStationEast;
        const double dNorth = north - kStationNorth;
        const double dHeight = height - kStationHeight;
        const double horizontal = std::hypot(dEast, dNorth);
        fake.measured = {{31, std::hypot(horizontal, dHeight)},
                         {32, horizontal},
                         {33, dHeight},
                         {81, east},
                         {82, north},
                         {83, height}};
        fake.sysValues[21] =
            std::atan2(dEast, dNorth) < 0 ? std::atan2(dEast, dNorth) + 2 * M_PI : std::atan2(dEast, dNorth);
    }

    // The start and end point measured with ALL from the element choice's key, for a line, curve or spiral.
    void measureElement(std::int16_t choiceKey, double startEast, double startNorth, double endEast, double endNorth)
    {
        pressSoftKey(choiceKey);
        reflectorAt(startEast, startNorth, kStationHeight);
        pressSoftKey(16050);
        reflectorAt(endEast, endNorth, kStationHeight);
        pressSoftKey(16110);
    }

    // The fixed points of the job, oldest first.
    std::vector<FSFixedPointC> fixedPoints()
    {
        std::vector<FSFixedPointC> points;
        FSFixedPointIteratorC cursor;
        cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
        if (!cursor.firstOfJob("JOB1")) {
            return points;
        }
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            FSFixedPointC point;
            if (point.load(cursor.getKey())) {
                points.push_back(point);
            }
            cursor.next();
        }
        return points;
    }

    RoadApplC* program = nullptr;
};

} // namespace roadtest
