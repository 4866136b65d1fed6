/*
 * Scripts an instrument whose clock, firmware versions and calibration answers a test can set, and
 * supplies the fixture that runs the service pages against it. The clock exists only as system
 * values 560 to 562, so the time reading changes as soon as they do. Saving a point set copies the
 * current angles into a map for its face, while a computation ignores those pairs and adds a
 * scripted error to a stored system value. Public result fields decide whether each step succeeds.
 * The fixture fills in statuses and values first and calls the host last.
 */
#pragma once
// The service pages and the calibration over a host program on the scripted
// instrument: the clock in the pools (date, year and the time of day, which
// the time reading follows), the firmware versions, and the calibration sets
// recorded and computed as the services answer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "FncTestSupport.h"
#include "shell/display/DateTimeC.h"

namespace servicetest {

using namespace systemtest;

class ServiceInstrument : public fnctest::FncInstrument {
public:
    // Writes of these system values are refused.
    std::set<unsigned short> refusedValues;
    std::vector<unsigned short> clockWrites;

    // Packs the date as month.day and the time as hour.minutes and seconds: 14 March 2026,
    // 09:26:53 becomes 2026, 3.14 and 9.2653. It writes the map directly, so nothing here is
    // refused or listed in clockWrites.
    void setClock(int year, int month, int day, int h, int m, int s)
    {
        sysValues[562] = year;
        sysValues[561] = month + day / 100.0;
        sysValues[560] = h + m / 100.0 + s / 10000.0;
    }
    // Reverses the packing of setClock. All three values must exist, since at() throws on a
    // missing one.
    DateTimeC clock() const
    {
        const double date = sysValues.at(561);
        const double time = sysValues.at(560);
        const int month = static_cast<int>(date);
        // Rounding is needed because 3.14 - 3 is not exactly 0.14 in binary; a plain cast of a
        // product just below 14 would give day 13.
        const int day = static_cast<int>(std::lround((date - month) * 100.0));
        const int hour = static_cast<int>(time);
        // For 9.2653 this gives 2653, which splits below into 26 minutes and 53 seconds.
        const int minutes = static_cast<int>(std::lround((time - hour) * 10000.0));
        return DateTimeC(static_cast<int>(sysValues.at(562)), month, day, hour, minutes / 100, minutes % 100);
    }
    short GetHarlTime(char& h, char& m, char& s) override
    {
        const DateTimeC now = clock();
        h = static_cast<char>(now.getHour());
        m = static_cast<char>(now.getMinute());
        s = static_cast<char>(now.getSecond());
        return 0;
    }
    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        // A refused write returns before it is logged or stored, so clockWrites lists only the
        // writes that were passed on, in their order.
        if (refusedValues.count(id) != 0) {
            return 13;
        }
        if (id >= 560 && id <= 562) {
            clockWrites.push_back(id);
        }
        return FncInstrument::setSysValue(id, value, fromDisplay);
    }

    // Versions.
    FwVersionT firmware{{3, 7, 1, 412, 0, 0, 0}};
    FwVersionT boot{{1, 2, 0, 0, 0, 0, 0}};
    short GetFwVersion(FwVersionT& version) override
    {
        version = firmware;
        return 0;
    }
    short GetFirstBootVersion(FwVersionT& version) override
    {
        version = boot;
        return 0;
    }

    // Calibration sets: the face-I and face-II pairs by set, the results scripted.
    struct PairT {
        double hz = HUGE_VAL;
        double v = HUGE_VAL;
    };
    std::map<int, PairT> faceOne;
    std::map<int, PairT> faceTwo;
    short saveResult = 0;
    short faceTwoSaveResult = 0;
    short computeResult = 0;
    short inclineResult = 0;
    double computedError = 0.0001;
    double secondValue = 0.00002;
    std::vector<std::string> computations;
    short savePointSets(bool firstFace, short set, long& waitMs) override
    {
        // The waiting time is set before the result is looked at, so a failing save reports it
        // too.
        waitMs = 300000;
        const short result = firstFace ? saveResult : faceTwoSaveResult;
        // A failed save leaves the pair recorded earlier for this set in place; a successful one
        // replaces it.
        if (result == 0) {
            (firstFace ? faceOne : faceTwo)[set] = PairT{sysValues[21], sysValues[22]};
        }
        return result;
    }
    short getPointSets(bool firstFace, short set, double& hz, double& v) override
    {
        const auto& pairs = firstFace ? faceOne : faceTwo;
        const auto found = pairs.find(set);
        // A set never recorded for this face answers 8 and leaves hz and v as the caller had them.
        if (found == pairs.end()) {
            return 8;
        }
        hz = found->second.hz;
        v = found->second.v;
        return 0;
    }
    // Shared by the three computations that correct one value. The results are filled in even on
    // failure, but the stored value moves only when result is 0 and store is set. Stores add up:
    // from 0 with the default error, two of them leave 0.0002.
    short compute(const char* name, bool store, unsigned short storedId, double& a, double& b, short result)
    {
        computations.push_back(std::string(name) + (store ? " store" : ""));
        a = sysValues[storedId] + computedError;
        b = secondValue;
        if (result == 0 && store) {
            sysValues[storedId] = a;
        }
        return result;
    }
    short hzCollimationSets(bool store, double& a, double& b) override
    {
        return compute("collimation", store, 934, a, b, computeResult);
    }
    short verticalIndexSets(bool store, double& a, double& b) override
    {
        return compute("vertical", store, 946, a, b, computeResult);
    }
    short tiltAxisSets(bool store, double& a, double& b) override
    {
        return compute("tilt", store, 935, a, b, computeResult);
    }
    // Corrects two stored values, so it cannot use compute: computedError goes to 964 and
    // secondValue to 963, and both are stored or neither.
    short inclineIndexSets(bool store, double& a, double& b) override
    {
        computations.push_back(std::string("incline") + (store ? " store" : ""));
        a = sysValues[964] + computedError;
        b = sysValues[963] + secondValue;
        if (inclineResult == 0 && store) {
            sysValues[964] = a;
            sysValues[963] = b;
        }
        return inclineResult;
    }
    int angleMeasurements = 0;
    short measAngle() override
    {
        ++angleMeasurements;
        return 0;
    }
};

class ServiceTest : public SystemTest<ServiceInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.properties = {0};
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {30, 1},  {40, 0},  {41, 0},  {42, 0}, {76, 0},  {90, 10}, {91, 24},  {110, 1}, {122, 0},
                 {161, 0}, {167, 0}, {173, 0}, {174, 0}, {178, 0}, {181, 0}, {223, 0}, {224, 0}, {322, 0}}) {
            fake.statuses[id] = value;
        }
        // The clock and the texts must be in place before callHost, so that the host starts on
        // them.
        fake.setClock(2026, 3, 14, 9, 26, 53);
        fake.sysTexts[13] = "TS-05";
        fake.sysTexts[14] = "R500";
        fake.sysValues[12] = 1234567;
        callHost();
    }
    // A failed assertion returns only from this helper; the test body carries on.
    void push(DialogAdgC* page) { ASSERT_TRUE(host->pushDialog(page)); }
    void pressBarKey(int place) { press(kFirstSoftKey + static_cast<std::uint32_t>(place)); }
    // One expiry of the timer.
    void tick(const TimerC& timer) { pass(TimerEvtC(timer.getId())); }
};

} // namespace servicetest
