#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "PoolTestRoot.h"
#include "RemoteTestChannel.h"
#include "services/CPLMgr.h"
#include "services/StatusIds.h"
#include "services/EventMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/remote/AccessLockC.h"
#include "services/remote/RequestDispatcherC.h"

namespace {

TEST(RequestParsing, ServiceRequestsSplitIntoIdTransactionAndParameters)
{
    struct Case {
        const char* text;
        bool parsed;
        std::uint32_t id;
        const char* transaction;
        ParameterList parameters;
    };
    const Case cases[] = {
        {"%F1Q,0:\r\n", true, 0, "0", {}},
        {"%F1Q,0,7:\r\n", true, 0, "7", {}},
        {"%F1Q,113,7:\r\n", true, 113, "7", {}},
        {"%F1Q,abc:\r\n", true, 0, "0", {}},
        {"%F1Q,-5:\r\n", true, 4294967291u, "0", {}},
        {"%F1Q,12:a,b,,c\r\n", true, 12, "0", {"a", "b", "", "c"}},
        {"%F1Q,12:x,y\r\n", true, 12, "0", {"x", "y"}},
        {"%F1Q,1008:\"GSW\"\r\n", true, 1008, "0", {"\"GSW\"\r\n"}},
        {"%F1Q,10100:RD:0\r\nmore", true, 10100, "0", {"RD:0\r\nmore"}},
        {"%F1Q,1008:no line end", true, 1008, "0", {"no line end"}},
        {"%F1Q,:\r\n", false, 0, "", {}},
        {"%F1Q,12\r\n", false, 0, "", {}},
        {"%F1Q,5:1,2,\r\n", false, 0, "", {}},
        {"%F1Q,5:,\r\n", false, 0, "", {}},
        {"%F1Q,5:1", false, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t id = 99;
        std::string transaction;
        ParameterList parameters;
        ASSERT_EQ(RequestDispatcherC::parseServiceRequest(c.text, id, transaction, parameters), c.parsed);
        if (c.parsed) {
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(transaction, c.transaction);
            EXPECT_EQ(parameters, c.parameters);
        }
    }
}

TEST(RequestParsing, NumbersOfTheAsciiCommands)
{
    const std::pair<const char*, bool> cases[] = {
        {"12", true}, {"12.5", true}, {"-3", true}, {"+0.25", true}, {"", true}, {"7.", true},
        {".5", false}, {"-.5", false}, {"-", false}, {"1.2.3", false}, {"a", false}, {"1e3", false},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(RequestDispatcherC::isNumber(text), number) << text;
    }
}

class Dispatch : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        restartPools(true);
        EventMgrC::getInstance()->init();
    }
    void TearDown() override
    {
        AccessLockC::unlock();
        EventMgrC::destroyInstance();
        PoolRootTest::TearDown();
    }
    std::string posted()
    {
        char line[256] = {};
        return EventMgrC::getInstance()->receiveRS232Message(line, sizeof line) == 0 ? line : "<none>";
    }
    RemoteTestChannel channel;
};

TEST_F(Dispatch, EachLanguageIsAnsweredWhereItBelongs)
{
    // Service requests that do not parse reach the table as unknown.
    EXPECT_EQ(channel.request("%F1Q,12\r\n"), "%F1P,0,0:1001\r\n");
    EXPECT_EQ(channel.request("%F1Q,5:1,2,\r\n"), "%F1P,0,0:1001\r\n");
    EXPECT_EQ(channel.request("%F1Q,12025:\r\n"), "%F1P,0,0:1001\r\n");
    // The table's own rule for 2006, which the RPC group answers before it.
    EXPECT_TRUE(channel.dispatcher().table().dispatch(2006, "0", {}));
    EXPECT_EQ(channel.port->take(), "%F1P,0,0:1002\r\n");
    // The RPC group answers first, in its own form.
    EXPECT_EQ(channel.request("%F1Q,0:\r\n"), "%R1P,0,0:0\r\n");
    EXPECT_EQ(channel.request("%F1Q,2006,42:\r\n"), "%R1P,0,42:0\r\n");
    EXPECT_EQ(channel.request("%F1Q,113:\r\n"), "%R1P,0,0:0,1\r\n");
    // Without its parameter 1006 is declined by the group and refused by the table.
    EXPECT_EQ(channel.request("%F1Q,1006:\r\n"), "%F1P,0,0:1002\r\n");
    // Probe lines, ASCII commands in any case, and the rest for the application.
    EXPECT_EQ(channel.request("b\r\n"), "?\r\n");
    EXPECT_EQ(channel.request(" get/edm_mode\r\n"), std::to_string(poolStatus(161)) + "\r\n");
    EXPECT_EQ(channel.request("GET/EDM_MODE \r\n"), "@E114\r\n");
    EXPECT_EQ(channel.request("GET/PPM/1,a\r\n"), "@E103\r\n");
    EXPECT_EQ(channel.request("SET/PPM/.5\r\n"), "@E103\r\n");
    EXPECT_EQ(channel.request("SET/PPM/1,\r\n"), "@E103\r\n");
    EXPECT_EQ(channel.request("SET/PPM/\r\n"), "@E103\r\n");
    EXPECT_EQ(channel.request("x\r\n"), "");
    EXPECT_EQ(posted(), "x");
    EXPECT_EQ(channel.request("PUT/1\r\n"), "");
    EXPECT_EQ(posted(), "PUT/1");
}

// A peer waits for the answer to each line it sends: a line that cannot be run is refused in its language
// and changes nothing. A zero byte is no text: in a service request it makes the request malformed, in an
// ASCII command it makes the name unknown or the parameter no number, and a line for the application that
// holds one is refused as a line the application cannot read.
TEST_F(Dispatch, EveryMalformedLineIsAnsweredAndChangesNothing)
{
    using namespace std::string_literals;
    ASSERT_EQ(channel.request("SET/STATION_COOR/1,2,3\r\n"), "?\r\n");
    const double ppm = poolValue(525);
    const struct {
        std::string line;
        const char* reply;
    } cases[] = {
        {"SET/PPM/14\0XYZ\r\n"s, "@E103\r\n"},
        {"\0SET/PPM/15\r\n"s, "@E174\r\n"},
        {"GET/P\0PM\r\n"s, "@E114\r\n"},
        {"SET/STATION_COOR/1,2,\r\n", "@E103\r\n"},
        {"SET/STATION_COOR/4,5,6,\r\n", "@E103\r\n"},
        {"SET/PPM/12,\r\n", "@E103\r\n"},
        {"SET/PPM/,\r\n", "@E103\r\n"},
        // Only a reader that lost the line end hands over a line without CR.
        {"SET/PPM/16", "@E103\r\n"},
        {"%F1Q,12018:1\0\r\n"s, "%F1P,0,0:1001\r\n"},
        {"%F1Q,0,7:\0\r\n"s, "%F1P,0,0:1001\r\n"},
        {"%F1Q,1008:\"G\0SW\"\r\n"s, "%F1P,0,0:1001\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(channel.request(c.line), c.reply) << c.line;
    }
    EXPECT_DOUBLE_EQ(poolValue(525), ppm);
    EXPECT_EQ(channel.request("GET/STATION_COOR\r\n"), "1.000000,2.000000,3.000000\r\n");
    EXPECT_EQ(posted(), "<none>");
}

// A single letter is a probe of the PC, answered here, unless an exchange of the application runs: a transfer
// program (status 188) takes every one of them, the remote data mode (status 250) the lone "c".
TEST_F(Dispatch, SingleLettersReachTheExchangeThatRuns)
{
    const struct {
        std::int16_t remoteMode;
        std::int16_t interfaceOwned;
        const char* letter;
        bool toApplication;
    } cases[] = {
        {0, 0, "a", false}, {0, 0, "b", false}, {0, 0, "c", false},
        {0, 1, "a", true},  {0, 1, "b", true},  {0, 1, "c", true},
        {1, 1, "a", false}, {1, 1, "b", false}, {1, 1, "c", true},
        {1, 0, "c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " with 250=" + std::to_string(c.remoteMode) +
                     " 188=" + std::to_string(c.interfaceOwned));
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(status::remoteMode, c.remoteMode), 0);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(status::interfaceOwned, c.interfaceOwned), 0);
        EXPECT_EQ(channel.request(std::string(c.letter) + "\r\n"), c.toApplication ? "" : "?\r\n");
        EXPECT_EQ(posted(), c.toApplication ? c.letter : "<none>");
    }
}

// While a lock dialog asks for the PIN a cable gets nothing past it: every line of every language is refused
// before it does anything, in its own protocol where it has one, and only the lock's own lines reach the
// application.
TEST_F(Dispatch, ALockedInstrumentRefusesEveryLineButTheLocksOwn)
{
    const double ppm = poolValue(525);
    const double scale = poolValue(530);
    const double pin = poolValue(917);
    AccessLockC::lock();
    const char* serviceRequests[] = {
        "%F1Q,12026:", "%F1Q,12027:1", "%F1Q,12029:33", "%F1Q,11007:2030,1,2,3,4,5", "%F1Q,30006:",
        "%F1Q,0,7:", "%F1Q,113:", "%F1Q,2045:", "%F1Q,1008:\"GSW\"", "%F1Q,1006:\"0102\"", "%F1Q,10100:RD:0",
        "%F1Q,10098:1234567", "%F1Q,12", "%F1Q,5:1,2,",
    };
    for (const char* line : serviceRequests) {
        EXPECT_EQ(channel.request(std::string(line) + "\r\n"), "%F1P,0,0:1002\r\n") << line;
    }
    const char* otherLines[] = {
        "SET/PPM/12", "get/ppm", " MEAS/DISTANCE_S", "SET/PPM/1,a", "a", "c", "x", "?", "", "JOB/SET/A/1",
        "PUT/1", "NKI//ZP50 ", "vmggxa/4711", "VMGGX/4711",
    };
    for (const char* line : otherLines) {
        EXPECT_EQ(channel.request(std::string(line) + "\r\n"), "@W127\r\n") << line;
    }
    EXPECT_EQ(posted(), "<none>");
    for (const char* line : {"VMGGXA/4711", "VMGGXA/", "NKI//ZP50"}) {
        EXPECT_EQ(channel.request(std::string(line) + "\r\n"), "") << line;
        EXPECT_EQ(posted(), line);
    }
    EXPECT_DOUBLE_EQ(poolValue(525), ppm);
    EXPECT_DOUBLE_EQ(poolValue(530), scale);
    EXPECT_DOUBLE_EQ(poolValue(917), pin);

    AccessLockC::unlock();
    EXPECT_EQ(channel.request("SET/PPM/12\r\n"), "?\r\n");
    EXPECT_EQ(channel.request("%F1Q,0,7:\r\n"), "%R1P,0,7:0\r\n");
    EXPECT_EQ(channel.request("%F1Q,12028:\r\n"), "%F1P,0,0:0," + std::to_string(scale) + "\r\n");
}

// The services start locked on an instrument whose system lock is on or blocked (the low eight bits of its
// state word), as the application then asks for the PIN or the PUK before anything else.
TEST_F(Dispatch, TheServicesStartLockedWhenTheInstrumentAsksForItsPin)
{
    const std::pair<double, bool> states[] = {{0.0, false}, {1.0, true}, {5.0, true}, {6.0, true}, {256.0, false}};
    for (const auto& [state, locked] : states) {
        ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(916, state, false, kRelationCurrent, kSplCallInternal), 0);
        AccessLockC::reset();
        EXPECT_EQ(AccessLockC::isLocked(), locked) << state;
        EXPECT_EQ(channel.request("GET/PPM\r\n") == "@W127\r\n", locked) << state;
    }
}

TEST_F(Dispatch, AnglesReplyCarriesTwentyOneValues)
{
    const std::string reply = channel.request("%F1Q,2045,9:\r\n");
    const std::regex form(R"(%R1P,0,9:0,(-?\d+\.\d{15}),(-?\d+\.\d{15}),0,0,0,0,0,0,1,0,0,0,0,0,0,1,)"
                          R"(-?\d+\.\d{15},-?\d+\.\d{15},0,0\r\n)");
    EXPECT_TRUE(std::regex_match(reply, form)) << reply;
    EXPECT_EQ(channel.request("%F1Q,2105,9:\r\n").substr(0, 12), "%R1P,0,9:0,0");
}

TEST_F(Dispatch, SettingsAreCheckedStoredAndReadBack)
{
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"SET/PPM/999", "?\r\n"},
        {"SET/PPM/999.5", "@E103\r\n"},
        {"SET/PPM", "@E103\r\n"},
        {"GET/PPM", "999.000000\r\n"},
        {"SET/EDM_MODE/6", "@E103\r\n"},
        {"SET/EDM_MODE/10", "?\r\n"},
        {"SET/PRISM_TYPE/1", "@E103\r\n"},
        {"SET/EDM_MODE/1", "?\r\n"},
        {"SET/PRISM_TYPE/1", "?\r\n"},
        {"SET/LASER_PL_INTENSITY/3", "?\r\n"},
        {"GET/LASER_PL_INTENSITY", "3\r\n"},
        {"SET/LASER_PL_INTENSITY/5", "@E103\r\n"},
        {"SET/DISPLAY_CONTRAST_ILLU/7,0", "?\r\n"},
        {"GET/DISPLAY_CONTRAST_ILLU", "7,0\r\n"},
        {"SET/DISPLAY_CONTRAST_ILLU/7,1", "?\r\n"},
        {"GET/DISPLAY_CONTRAST_ILLU", "7,1\r\n"},
        // An illumination other than 0 or 1 is refused and nothing of the command is stored.
        {"SET/DISPLAY_CONTRAST_ILLU/3,2", "@E103\r\n"},
        {"GET/DISPLAY_CONTRAST_ILLU", "7,1\r\n"},
        {"SET/TEMP_PRESSURE/20,1013,5", "?\r\n"},
        {"GET/TEMP_PRESSURE", "20.000000,1013.000000\r\n"},
        {"SET/TEMP_PRESSURE/20", "@E103\r\n"},
        {"SET/TEMP_PRESSURE/71,1013", "@E103\r\n"},
        {"SET/STATION_COOR/1,2", "@E103\r\n"},
        {"SET/STATION_COOR/1,2,10000", "@E103\r\n"},
        {"SET/STATION_COOR/100.5,-200.25,9999.999", "?\r\n"},
        {"GET/STATION_COOR", "100.500000,-200.250000,9999.999000\r\n"},
        {"SET/COMPENSATOR/1", "?\r\n"},
        {"GET/COMPENSATOR", "1\r\n"},
        {"SET/COMPENSATOR/3", "@E103\r\n"},
        {"SET/TARGET_H/99.999", "?\r\n"},
        {"SET/TARGET_H/-100", "@E103\r\n"},
        {"GET/TARGET_H", "99.999000\r\n"},
        {"SET/REFRACTION_COEFF/0.05", "@E103\r\n"},
        {"SET/REFRACTION_COEFF/0.16", "?\r\n"},
        {"SET/ANGLE_UNIT/3", "?\r\n"},
        {"GET/ANGLE_UNIT", "3\r\n"},
        {"SET/DISTANCE_UNIT/3", "@E103\r\n"},
        {"SET/HZ_DIRECTION/1", "?\r\n"},
        {"GET/HZ_DIRECTION", "1\r\n"},
        {"SET/TILT_CORRECTION/1", ""},
        {"GET/UNKNOWN", "@E114\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(channel.request(std::string(c.line) + "\r\n"), c.reply) << c.line;
    }
    EXPECT_EQ(poolStatus(105), 65);
    EXPECT_EQ(poolStatus(32), 70);
    EXPECT_EQ(poolStatus(33), 100);
    EXPECT_EQ(poolStatus(37), 100);
    EXPECT_DOUBLE_EQ(poolValue(532), 20.0);
    EXPECT_DOUBLE_EQ(poolValue(531), 1013.0);
}

TEST_F(Dispatch, PrismConstantHoldsForBothModesOfTheReflectorType)
{
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(130, 0), 0);
    EXPECT_EQ(channel.request("SET/PRISM_CONS/-12.5\r\n"), "?\r\n");
    EXPECT_EQ(poolStatus(161), 9);
    EXPECT_NEAR(poolValue(58), -0.0125, 1e-12);
    // Value 428 packs the prism constant in ten-thousandths and the reflectorless one in the fraction.
    EXPECT_NEAR(poolValue(428), -125.10125, 1e-9);
    EXPECT_EQ(channel.request("GET/PRISM_TYPECONS\r\n"), "0,-46.900000\r\n");
}

TEST_F(Dispatch, AnglesAsDegreesMinutesSecondsAndGon)
{
    ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(22, 1.0, false, kRelationCurrent, kSplCallInternal), 0);
    const std::string degrees = channel.request("MEAS/ANGLE_DEGREE\r\n");
    EXPECT_NE(degrees.find(",57.1744\r\n"), std::string::npos) << degrees;
    const std::string gon = channel.request("MEAS/ANGLE_GON\r\n");
    EXPECT_NE(gon.find(",63.6620\r\n"), std::string::npos) << gon;
}

TEST_F(Dispatch, TiltWithoutAReadingIsRefused)
{
    ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(61, HUGE_VAL, false, kRelationCurrent, kSplCallInternal), 0);
    EXPECT_EQ(channel.request("MEAS/TILT_ALL\r\n"), "@E103\r\n");
    ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(61, 0.001, false, kRelationCurrent, kSplCallInternal), 0);
    ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(62, -0.002, false, kRelationCurrent, kSplCallInternal), 0);
    EXPECT_EQ(channel.request("MEAS/TILT_ALL\r\n"), "0.001000,-0.002000\r\n");
}

TEST_F(Dispatch, CompensatorOutOfRangeRefusesTheMeasurement)
{
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(174, 2), 0);
    EXPECT_EQ(channel.request("MEAS/DISTANCE_S\r\n"), "@E139\r\n");
}

} // namespace
