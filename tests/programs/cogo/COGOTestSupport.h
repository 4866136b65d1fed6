#pragma once
// The COGO program on the scripted instrument of the stake-out tests: the
// program called over a plain host program and started from its begin panel,
// values typed into fields, and the reflector put at a point.
#include <cmath>
#include <string>
#include <vector>

#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGOWorkAreaC.h"
#include "programs/stakeout/StakeoutTestSupport.h"
#include "ui/adapters/AdgetC.h"
#include "ui/widgets/LeafWdgC.h"

namespace cogotest {

using namespace stakeouttest;

constexpr double kStationEast = 1000.0;
constexpr double kStationNorth = 2000.0;
constexpr double kStationHeight = 100.0;
constexpr double kNoValue = HUGE_VAL;

class COGOTest : public StakeoutTest {
protected:
    // From the menus: the begin panel, then its start into the calculation menu.
    COGOApplC* startProgram()
    {
        program = call(new COGOApplC());
        pressSoftKey(2413);
        return program;
    }
    COGOWorkAreaC& area() { return program->getWorkArea(); }

    // Types the digits, point and minus of a number into the focused field.
    void type(const std::string& text)
    {
        for (const char c : text) {
            const std::uint32_t key = c == '.' ? 12 : c == '-' ? 11 : appsvctest::keys::digitKey(c - '0');
            pass(KeyEvtC(key, static_cast<std::uint16_t>(c)));
        }
    }
    // Focus on the field, the value typed and confirmed.
    void enter(std::int16_t fieldId, const std::string& text)
    {
        ASSERT_TRUE(top()->focusFieldById(fieldId)) << fieldId;
        type(text);
        press(kEnter);
    }
    // The adapter id of the focused field of the page shown; 0 without one.
    std::int16_t focusedFieldId()
    {
        DialogWdgC* widget = top() != nullptr ? top()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        LeafWdgC* field = page != nullptr ? page->getFocusedField() : nullptr;
        const auto* adapter = field != nullptr ? dynamic_cast<const AdgetC*>(field->getAdapter()) : nullptr;
        return adapter != nullptr ? adapter->getId() : 0;
    }
    void focus(std::int16_t fieldId) { ASSERT_TRUE(top()->focusFieldById(fieldId)) << fieldId; }

    // A point of the work area as if found in the job.
    void givePoint(int number, const char* id, double east, double north, double height = kNoValue)
    {
        area().pointId(number) = UIStringC(id);
        area().point(number).east = east;
        area().point(number).north = north;
        area().point(number).height = height;
    }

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
        const double azimuth = std::atan2(dEast, dNorth);
        fake.sysValues[21] = azimuth < 0 ? azimuth + 2 * M_PI : azimuth;
    }

    // The fixed points of the job, oldest first.
    std::vector<FSFixedPointC> fixedPoints(const char* job = "JOB1")
    {
        std::vector<FSFixedPointC> points;
        FSFixedPointIteratorC cursor;
        cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
        if (!cursor.firstOfJob(job)) {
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

    COGOApplC* program = nullptr;
};

} // namespace cogotest
