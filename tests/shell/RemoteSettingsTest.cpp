/*
 * Checks how remote settings arriving as serial lines or pool messages are collected into a
 * parameter table and turned into status numbers. A line or message updates a parameter and marks
 * it as changed; once a known group of changed parameters is complete, the status names that group
 * and its marks are cleared. The table and status live outside the fixture, so they are reset
 * around the tests, and an exchange is begun before a test sends its first line. The last tests
 * follow the same path from the event source, and with a parser that reports success too readily.
 */
#include "shell/RemoteSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FakeTeskServices.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"

using namespace shelltest;

namespace {

// An instrument in remote mode whose remote exchange has just begun.
class RemoteSettings : public ::testing::Test {
protected:
    RemoteSettings()
    {
        // The pools must be filled before the exchange begins below, because that is when the
        // parameter table is read from them. Status 250 set to 1 means remote mode.
        services.statuses = {{250, 1}, {40, 0}, {41, 1}, {167, 0}};
        services.sysTexts = {{11, "0042"}, {16, "ST1"}};
        services.sysValues = {{84, 100.0}, {85, 200.0}, {86, 10.0}, {87, 1.5}, {88, 1.6}, {523, 0.0}, {524, 0.0}};
        resetRemoteSettings();
        bool noReply = false;
        char begin[] = "";
        // The last argument is 0 to begin the exchange, where line() passes 1. The local flag
        // keeps the fixture's own noReply untouched for the test.
        handleSerialCommandLine(begin, noReply, 0);
    }
    ~RemoteSettings() override { resetRemoteSettings(); }

    short line(const std::string& text)
    {
        // The handler takes a writable buffer, so the line is copied instead of passing a
        // literal's characters. The reply flag of the latest line stays in noReply for the test to
        // check.
        std::string copy = text;
        return handleSerialCommandLine(copy.data(), noReply, 1);
    }

    FakeTeskServices services;
    bool noReply = false;
};

} // namespace

TEST_F(RemoteSettings, BeginningAnExchangeReadsThePoolsWithoutLeadingZeros)
{
    EXPECT_EQ(getRemoteStatus(), 12u);
    EXPECT_STREQ(findRemoteParameter(11)->text, "42");
    EXPECT_EQ(services.sysTexts[11], "42") << "the stripped text is written back";
    EXPECT_EQ(findRemoteParameter(84)->value, 100.0);
    // HUGE_VAL is the table's mark for a parameter without a value, so a stored 0.0 can be told
    // from nothing stored.
    EXPECT_EQ(findRemoteParameter(81)->value, HUGE_VAL) << "an empty temporary entry holds no value";
    EXPECT_EQ(findRemoteParameter(81)->changed, 0);
}

TEST_F(RemoteSettings, PutLinesCompleteTheFirstGroupThatIsFull)
{
    EXPECT_EQ(line("PUT/81...0+00001000"), kRemoteAcceptedWaiting);
    EXPECT_FALSE(noReply);
    // The digits count thousandths: 00001000 is read as 1.0, and 00000500 further down as 0.5.
    EXPECT_EQ(services.tempPool[81].value, 1.0);
    EXPECT_EQ(services.tempPool[81].unit, static_cast<SPL_UNIT>(5)) << "written with the parameter's kind";

    EXPECT_EQ(line("*PUT/82...0+00002000"), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 2u) << "81 and 82: the station group";
    // The marks are used up when a group completes. If they stayed set, 83 would next complete the
    // group of all three (status 5) instead of standing alone (status 4).
    EXPECT_EQ(findRemoteParameter(81)->changed, 0);
    EXPECT_EQ(findRemoteParameter(82)->changed, 0);

    EXPECT_EQ(line("PUT/83...0+00000500"), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 4u) << "83 alone, not the group of all three";
    EXPECT_EQ(findRemoteParameter(83)->value, 0.5);
}

TEST_F(RemoteSettings, AnglesAndDistancesAreParsedUnderTheirOwnWordNumbers)
{
    EXPECT_EQ(line("PUT/24...0+00003000"), kRemoteAcceptedWaiting);
    EXPECT_EQ(line("PUT/34...1+00010000"), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 3u);
    EXPECT_EQ(services.tempPool[24].unit, SPL_UNIT_ANGLE);
    EXPECT_EQ(services.tempPool[34].unit, SPL_UNIT_DISTANCE);
    // Unit digit 1 stands for feet: 00010000 is 10.000 ft, and 10 times 0.3048 gives 3.048 m.
    EXPECT_DOUBLE_EQ(services.tempPool[34].value, 3.048);
}

TEST_F(RemoteSettings, ThreeChangedMembersBeatTwo)
{
    // The values are placed straight into the pool, so one line makes the handler find three
    // changes at once. Both the pair (status 2) and the trio (status 5) would fit, and the larger
    // group must win.
    for (unsigned short id : {81, 82, 83}) {
        services.tempPool[id].unit = static_cast<SPL_UNIT>(5);
        services.tempPool[id].value = id;
    }
    EXPECT_EQ(line("GET/M/WI81"), kRemoteEventFollows);
    EXPECT_TRUE(noReply) << "lines for the services' own parser are answered there";
    EXPECT_EQ(getRemoteStatus(), 5u);
    EXPECT_EQ(findRemoteParameter(83)->value, 83.0);
}

TEST_F(RemoteSettings, RefusedLinesChangeNothing)
{
    const char* refused[] = {
        "PUT/",                // no id
        "PUT/8",               // half an id
        "*PUT/",               //
        "PUT/8A...0+0001",     // not a number
        "PUT/11...0+00000001", // 11 lives in the system pool
        "PUT/99...0+00000001", // no such parameter
        "PUT/81...9+00001000", // a unit the parser does not know
        "PUT/81...0+12x4",     // digits that do not parse
        "PUT/81",              // no word
    };
    // The lines share one exchange, so a refused line that left a mark or value behind would show
    // up in the checks after the loop; three of them name 81 for that reason.
    for (const char* text : refused) {
        EXPECT_EQ(line(text), kRemoteRefused) << text;
        EXPECT_FALSE(noReply) << text;
        EXPECT_EQ(getRemoteStatus(), kRemoteInvalidLine) << text;
    }
    EXPECT_EQ(findRemoteParameter(81)->changed, 0);
    EXPECT_EQ(findRemoteParameter(81)->value, HUGE_VAL);
    EXPECT_EQ(services.tempPool[81].unit, SPL_UNIT_TEXT);
}

TEST_F(RemoteSettings, XEndsAndCResetsTheExchange)
{
    line("PUT/81...0+00001000");
    EXPECT_EQ(line("C"), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 12u);
    EXPECT_EQ(services.tempPoolCleans, 1);
    EXPECT_EQ(findRemoteParameter(81)->changed, 0) << "rebuilt";
    // Had 81 still been marked as changed, 82 would have completed the station pair and returned
    // kRemoteEventFollows.
    EXPECT_EQ(line("PUT/82...0+00002000"), kRemoteAcceptedWaiting) << "81 was forgotten";

    EXPECT_EQ(line("x"), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 14u);
    EXPECT_EQ(services.tempPoolCleans, 2);
    line("xx");
    EXPECT_TRUE(noReply) << "anything but a single letter goes to the services' parser";
}

TEST_F(RemoteSettings, HorizontalAngleIsStoredAndThenCompletesThroughTheParserPath)
{
    EXPECT_EQ(line("PUT/21...0+00001000"), kRemoteEventFollows);
    EXPECT_TRUE(noReply);
    EXPECT_EQ(getRemoteStatus(), 8u);
    EXPECT_EQ(services.tempPoolCleans, 1) << "status 8 clears the temporary pool";
    // The line did store an angle, but completing status 8 clears the pool and rebuilds the table,
    // so the value can no longer be read here.
    EXPECT_EQ(findRemoteParameter(21)->value, HUGE_VAL) << "and rebuilds the table";
}

TEST_F(RemoteSettings, LeavingRemoteModeEndsTheExchangeOnAnyLine)
{
    services.statuses[250] = 0;
    // In remote mode this line would be refused, as 99 is no parameter. With status 250 at 0 the
    // mode is checked first, and the exchange ends whatever the line says.
    EXPECT_EQ(line("PUT/99"), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 14u);
}

TEST(RemoteSettingsText, LeadingZerosAreStripped)
{
    FakeTeskServices services;
    // A minus sign is kept unless nothing but zeros follows, so -007 becomes -7 while -000 becomes
    // 0; a plus sign is dropped. The text is not treated as a number, which is why 0A7 becomes A7.
    const std::pair<const char*, const char*> cases[] = {
        {"-007", "-7"}, {"000", "0"}, {"+012", "12"}, {"-000", "0"}, {"", "0"}, {"100", "100"}, {"0A7", "A7"},
    };
    for (const auto& [stored, expected] : cases) {
        services.sysTexts[16] = stored;
        stripLeadingZeros(16, RemotePoolT::System);
        EXPECT_EQ(services.sysTexts[16], expected) << stored;

        services.setTempPoolData(204, stored, 0.0, SPL_UNIT_TEXT, 0, false);
        stripLeadingZeros(204, RemotePoolT::Temporary);
        EXPECT_STREQ(services.tempPool[204].text, expected) << stored;
    }
    // The loop above has already written entry 16, so the counter is emptied to measure the last
    // call alone.
    services.sysTextWrites.clear();
    services.sysTexts[16] = "7";
    stripLeadingZeros(16, RemotePoolT::System);
    EXPECT_EQ(services.sysTextWrites[16], 0) << "an unchanged text is not written again";
}

TEST_F(RemoteSettings, PoolMessagesCompleteGroupsAndTakeEveryPendingMessage)
{
    services.sysValues[523] = 0.5;
    services.sysValues[524] = 0.7;
    // The message for 523 is passed in directly while 524 waits in the queue. The one call has to
    // drain the queue too, since status 9 needs both values.
    services.poolMessages = {{SPL_SYSTEM_POOL, 524}};
    EXPECT_EQ(handleRemotePoolMessage(SPL_SYSTEM_POOL, 523, true), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 9u);
    EXPECT_TRUE(services.poolMessages.empty());
    EXPECT_EQ(findRemoteParameter(524)->value, 0.7);

    EXPECT_EQ(handleRemotePoolMessage(SPL_SYSTEM_POOL, 999, true), kRemoteRefused) << "not a parameter";
    EXPECT_EQ(handleRemotePoolMessage(SPL_SYSTEM_POOL, 81, true), kRemoteRefused) << "81 is a temporary entry";

    for (unsigned short id = 200; id <= 205; ++id) {
        services.poolMessages.push_back({static_cast<SPL_POOL_SELECT>(2), id});
    }
    // Id 200 is handed over as the argument below, so it is removed from the queue, leaving 201 to
    // 205 pending to complete the group.
    services.poolMessages.pop_front();
    EXPECT_EQ(handleRemotePoolMessage(2, 200, true), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 11u) << "the three-digit ids arrive only through the pools";
}

TEST_F(RemoteSettings, RemoteModeAndResetMessagesRestartTheExchange)
{
    EXPECT_EQ(handleRemotePoolMessage(SPL_STATUS_POOL, 251, true), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 12u);

    line("PUT/81...0+00001000");
    // A message for status 250 is judged by the status as it stands: 1 restarts the exchange with
    // status 12 and forgets 81, while 0 further down ends it with status 14.
    EXPECT_EQ(handleRemotePoolMessage(SPL_STATUS_POOL, 250, false), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 12u);
    EXPECT_EQ(findRemoteParameter(81)->changed, 0);

    services.statuses[250] = 0;
    EXPECT_EQ(handleRemotePoolMessage(SPL_STATUS_POOL, 250, false), kRemoteEventFollows);
    EXPECT_EQ(getRemoteStatus(), 14u);
}

TEST_F(RemoteSettings, DisplayValuesAreConvertedAndTheirDependenciesReadAgain)
{
    services.tempPool[34].unit = static_cast<SPL_UNIT>(4);
    services.tempPool[34].value = 10.0;
    services.tempPool[83].unit = static_cast<SPL_UNIT>(5);
    services.tempPool[83].value = 7.0;
    EXPECT_EQ(line("GET/M/WI34"), kRemoteEventFollows);
    // The converted value is written back to the pool together with its new unit, and the table
    // holds the same figure: 10 ft become 3.048 m.
    EXPECT_DOUBLE_EQ(services.tempPool[34].value, 3.048) << "feet (status 41) to metres";
    EXPECT_EQ(services.tempPool[34].unit, SPL_UNIT_DISTANCE);
    EXPECT_DOUBLE_EQ(findRemoteParameter(34)->value, 3.048);
    EXPECT_EQ(getRemoteStatus(), 6u) << "34 read 24 and 83 again: the orientation and target group";
}

TEST_F(RemoteSettings, EventSourceAnswersLinesInRemoteMode)
{
    struct Case {
        const char* received;
        const char* reply;
        bool event;
        std::uint32_t status;
    };
    // The cases build on one another and must stay in this order: 81 waits without an event, then
    // 82 completes the station group with status 2. A refused line is answered with a warning and
    // still raises an event, and a null reply means that the event source sends nothing itself.
    const Case cases[] = {
        {"PUT/81...0+00001000", "?", false, 0},
        {"PUT/82...0+00002000", "?", true, 2},
        {"PUT/11...0+00000001", "@W127", true, kRemoteInvalidLine},
        {"GET/M/WI21", nullptr, false, 0},
        {"x", "?", true, 14},
    };
    for (const Case& c : cases) {
        // Emptied for each case so that the comparison sees the reply to this line alone.
        services.sent.clear();
        services.serialLines = {c.received};
        std::unique_ptr<EventC> event(getNextEvent());
        if (c.reply != nullptr) {
            EXPECT_EQ(services.sent, std::vector<std::string>{c.reply}) << c.received;
        } else {
            EXPECT_TRUE(services.sent.empty()) << c.received;
        }
        ASSERT_EQ(event != nullptr, c.event) << c.received;
        if (event) {
            ASSERT_EQ(event->getType(), EventC::Remote);
            EXPECT_EQ(static_cast<RemoteEvtC*>(event.get())->getStatus(), c.status) << c.received;
        }
    }
    services.sent.clear();
    services.serialLines = {"PUT/81...0+00001000"};
    // The queued line is well formed, so the error reply and the missing event come from the
    // failed reception.
    services.serialReceiveFails = true;
    EXPECT_EQ(getNextEvent(), nullptr);
    EXPECT_EQ(services.sent, std::vector<std::string>{"@E174"});
}

namespace {

// The services' parser as it still answers: 0 even for a word whose unit it
// does not know, leaving the value as it was.
class LenientParser : public FakeTeskServices {
public:
    short VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                          SPL_UNIT& unit) override
    {
        const short result = FakeTeskServices::VSFWordToSystem(word, wordNumber, text, value, unit);
        // Only result 2 is turned into success; other results pass unchanged. The caller therefore
        // cannot rely on the return code and has to notice that the value was never set.
        return result == 2 ? 0 : result;
    }
};

} // namespace

TEST(RemoteSettingsParser, AValueTheParserDidNotSetIsRefused)
{
    LenientParser services;
    services.statuses = {{250, 1}};
    resetRemoteSettings();
    // There is no fixture here to begin an exchange, so the table is built directly. The reset at
    // the end keeps it from reaching later tests.
    rebuildRemoteSettings();
    // Unit digit 9 is unknown to the parser. The same line is refused in the fixture's test
    // through the return code, here through the untouched value.
    char line[] = "PUT/81...9+00001000";
    bool noReply = false;
    EXPECT_EQ(handleSerialCommandLine(line, noReply, 1), kRemoteRefused);
    EXPECT_EQ(services.tempPool[81].unit, SPL_UNIT_TEXT) << "nothing written";
    resetRemoteSettings();
}
