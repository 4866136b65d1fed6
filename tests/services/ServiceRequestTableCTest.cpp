#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "KLVMgrCTestFixture.h"
#include "PoolTestRoot.h"
#include "RemoteTestChannel.h"
#include "platform/Clock.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/FlashRecords.h"
#include "services/CPLMgr.h"
#include "services/CTeskInterface.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/remote/ServiceRequestTableC.h"

namespace {

class ServiceRequests : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        restartPools(true);
        EventMgrC::getInstance()->init();
        platform::Power::resetRequests();
    }
    void TearDown() override
    {
        KeyMonitorC::destroyInstance();
        CalibrationMgrC::destroyInstance();
        EventMgrC::destroyInstance();
        platform::Clock::useRealClock();
        PoolRootTest::TearDown();
    }
    static void setValue(std::uint16_t id, double x)
    {
        ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(id, x, false, kRelationCurrent, kSplCallInternal), 0);
    }
    std::string ask(const std::string& request) { return channel.request(request + "\r\n"); }
    RemoteTestChannel channel;
};

TEST_F(ServiceRequests, TableHoldsEveryRequestOfTheProtocol)
{
    const ServiceRequestTableC& table = channel.dispatcher().table();
    EXPECT_EQ(table.size(), 94u);
    EXPECT_FALSE(table.has(12025));
    for (const std::uint32_t id : {0u, 110u, 10100u, 11026u, 30019u, 12000u, 12024u, 12030u}) {
        EXPECT_TRUE(table.has(id)) << id;
    }
}

TEST_F(ServiceRequests, ParameterCountsAndFormsAreCheckedFirst)
{
    const char* refused[] = {
        "%F1Q,11024:1",      "%F1Q,11001:11",      "%F1Q,11001:x",     "%F1Q,11000:2",
        "%F1Q,11005:12345a7", "%F1Q,11007:2020,1,1,0,0", "%F1Q,11007:2020,2,30,0,0,0",
        "%F1Q,11011:5",      "%F1Q,30002:123456789", "%F1Q,30002:12345678x0", "%F1Q,30007:12345670939",
        "%F1Q,30007:1234567",  "%F1Q,12030:1",       "%F1Q,12005:1,2,3", "%F1Q,10001:12",
        "%F1Q,10051:1",      "%F1Q,10051:1,2,3",   "%F1Q,10005:n,1,ab", "%F1Q,10005:n,99,abc",
        "%F1Q,10098:123456", "%F1Q,11015:1",
    };
    for (const char* request : refused) {
        EXPECT_EQ(ask(request), "%F1P,0,0:1002\r\n") << request;
    }
    EXPECT_EQ(platform::Power::powerDownRequests(), 0);
}

TEST_F(ServiceRequests, StatusAndClockRequests)
{
    EXPECT_EQ(ask("%F1Q,0,7:"), "%R1P,0,7:0\r\n");
    EXPECT_EQ(ask("%F1Q,11001,3:10"), "%F1P,0,3:0\r\n");
    EXPECT_EQ(poolStatus(32), 100);
    EXPECT_EQ(ask("%F1Q,11000:1"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(poolStatus(33), 100);
    EXPECT_EQ(poolStatus(37), 66);
    EXPECT_EQ(poolStatus(208), 66);
    EXPECT_EQ(ask("%F1Q,11007:2024,2,29,23,59,58"), "%F1P,0,0:0\r\n");
    const std::string clock = ask("%F1Q,11006:");
    EXPECT_TRUE(clock == "%F1P,0,0:0,2024,02,29,23,59,58\r\n" || clock == "%F1P,0,0:0,2024,02,29,23,59,59\r\n") << clock;
    EXPECT_EQ(ask("%F1Q,12005:1,0,1,1"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,12004:"), "%F1P,0,0:0,1,0,1,1\r\n");
    EXPECT_EQ(ask("%F1Q,30001:abc"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,30002:0123456789"), "%F1P,0,0:0\r\n");
}

TEST_F(ServiceRequests, CalibrationValuesGoBackAsTheyWereSent)
{
    EXPECT_EQ(ask("%F1Q,12011:7.0"), "%F1P,0,0:0\r\n");
    EXPECT_NEAR(poolValue(4000), 7.0 - 6.28318530717958, 1e-9);
    EXPECT_EQ(ask("%F1Q,12011:-1.0"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,12010:"), "%F1P,0,0:0,-1.000000\r\n");
    EXPECT_EQ(ask("%F1Q,12019:12,34"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,12018:"), "%F1P,0,0:0,0012,0034\r\n");
    EXPECT_EQ(ask("%F1Q,12021:0.1,0.2,0.3,0.4"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,12020:"), "%F1P,0,0:0,0.1000000000,0.2000000000,0.3000000000,0.4000000000\r\n");
    EXPECT_EQ(ask("%F1Q,12017:0.5,-0.5"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,12016:"), "%F1P,0,0:0,0.500000,-0.500000\r\n");
    // The distance meter's scale correction has its own value; the wet temperature stays.
    const double wetTemperature = poolValue(533);
    EXPECT_EQ(ask("%F1Q,12029:3.5"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,12028:"), "%F1P,0,0:0,3.500000\r\n");
    EXPECT_DOUBLE_EQ(poolValue(530), 3.5);
    EXPECT_DOUBLE_EQ(poolValue(533), wetTemperature);
}

// The access lock's code is the system PIN's stored value, a value of its own, which gives no digits back;
// the lock itself is the dispatcher's.
TEST_F(ServiceRequests, AccessCodeIsTheSystemPinsProtectedForm)
{
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    double pin = 0.0;
    ASSERT_EQ(tesk->protectPinCode(4711, pin), 0);
    setValue(917, pin);
    const std::string reply = ask("%F1Q,12026:");
    ASSERT_EQ(reply.rfind("%F1P,0,0:0,", 0), 0u) << reply;
    EXPECT_EQ(reply.find("4711"), std::string::npos) << reply;
    const double answered = std::strtod(reply.c_str() + std::strlen("%F1P,0,0:0,"), nullptr);
    EXPECT_EQ(answered, pin) << "every digit of the form";

    // A service tool writes back what it read: the PIN is the same again.
    setValue(917, 0.0);
    char written[64];
    std::snprintf(written, sizeof written, "%%F1Q,12027:%.6f", answered);
    EXPECT_EQ(ask(written), "%F1P,0,0:0\r\n");
    EXPECT_EQ(tesk->matchPinCode(poolValue(917), 4711), pin_code::kRight);
    // A plain number is the PIN itself, as older instruments kept it.
    EXPECT_EQ(ask("%F1Q,12027:1234"), "%F1P,0,0:0\r\n");
    EXPECT_DOUBLE_EQ(poolValue(917), 1234.0);
    EXPECT_EQ(tesk->matchPinCode(poolValue(917), 1234), pin_code::kRightInPlainForm);
    // The distance meter's addition constant is no part of the lock.
    EXPECT_DOUBLE_EQ(poolValue(915), 0.0);
}

TEST_F(ServiceRequests, IdentificationBlockIsWrittenOnlyWhileUnset)
{
    EXPECT_EQ(ask("%F1Q,5003,4:"), "%F1P,0,4:0,0000000\r\n");
    EXPECT_EQ(ask("%F1Q,11005:7654321"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,5003:"), "%F1P,0,0:0,7654321\r\n");
    // The pool reads the number from the block at its next start.
    restartPools(true);
    EXPECT_EQ(ask("%F1Q,11005:1111111"), "%F1P,0,0:1002\r\n");
    EXPECT_EQ(ask("%F1Q,5003:"), "%F1P,0,0:0,7654321\r\n");
}

TEST_F(ServiceRequests, PowerOffAndRestartAnswerFirst)
{
    EXPECT_EQ(ask("%F1Q,11015:"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(platform::Power::powerDownRequests(), 1);
    EXPECT_EQ(ask("%F1Q,30004,5:"), "%F1P,0,5:0\r\n");
    EXPECT_EQ(platform::Power::rebootRequests(), 1);
}

TEST_F(ServiceRequests, KeyRecordingHandsOutTheKeys)
{
    EXPECT_EQ(ask("%F1Q,11002,1:1"), "%F1P,0,1:0\r\n");
    KeyMonitorC::getInstance()->pushKey(42);
    EXPECT_EQ(ask("%F1Q,11003,2:"), "%F1P,0,2:0,42\r\n");
    EXPECT_EQ(ask("%F1Q,11003,2:"), "%F1P,0,2:0,0\r\n");
    EXPECT_EQ(ask("%F1Q,11016:0"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(KeyMonitorC::getInstance()->mode(), 2u);
}

TEST_F(ServiceRequests, StorageCheckNeedsTheStick)
{
    platform::FileSystem::setRemovablePresent(false);
    EXPECT_EQ(ask("%F1Q,11026:"), "%F1P,0,0:100\r\n");
    platform::FileSystem::setRemovablePresent(true);
    EXPECT_EQ(ask("%F1Q,11026:"), "%F1P,0,0:0\r\n");
}

TEST_F(ServiceRequests, BatteryAndEraseAnswerTheirCodes)
{
    CPLMgr::getInstance()->setStatus(90, 2);
    EXPECT_EQ(ask("%F1Q,30005:"), "%F1P,0,0:29960\r\n");
    CPLMgr::getInstance()->setStatus(90, 3);
    EXPECT_EQ(ask("%F1Q,30005:"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,30006:"), "%F1P,0,0:0\r\n");
}

TEST_F(ServiceRequests, VersionsReportEveryRecord)
{
    const std::string reply = ask("%F1Q,110,3:");
    EXPECT_TRUE(std::regex_match(reply, std::regex(R"(%F1P,0,3:0,main \d+,sub \d+,special \d+,buildNo \d+,)"
                                                   R"(year \d+,month \d+,day \d+\r\n(\d+\.\d+\.\d+\r\n){3})")))
        << reply;
}

// Requests that need the simulated instrument: the board relays and the measurements.
class InstrumentRequests : public DeviceChainTest {
protected:
    std::string ask(const std::string& request) { return channel.request(request + "\r\n"); }
    static void setValue(std::uint16_t id, double x)
    {
        ASSERT_EQ(SPLMgrC::getInstance()->setSysValue(id, x, false, kRelationCurrent, kSplCallInternal), 0) << id;
    }
    RemoteTestChannel channel;
};

TEST_F(InstrumentRequests, BoardAnswersAreRelayed)
{
    startBoard();
    EXPECT_EQ(ask("%F1Q,10020:2"), "%F1P,0,0:0\r\n");
    EXPECT_EQ(ask("%F1Q,10022:9"), "%F1P,0,0:101\r\n");
    // The request's own line end ends the passed command: one more would be a second, empty command, whose
    // answer could come after the next request was sent and be taken for its answer.
    EXPECT_EQ(ask("%F1Q,10100:LP:1"), "%F1P,0,0:0,@OK\r\n");
    EXPECT_EQ(instrument->boardLog().count("\r\n"), 0u) << "an empty command reached the board";
    const std::string version = ask("%F1Q,10000:");
    EXPECT_EQ(version.rfind("%F1P,0,0:0,SMM,", 0), 0u) << version;
    // The board refuses the announcement: the data block is never sent.
    const std::string refused = ask("%F1Q,10005:name,0,aaaa");
    EXPECT_EQ(refused.rfind("%F1P,0,0:", 0), 0u);
    EXPECT_NE(refused, "%F1P,0,0:0\r\n");
    EXPECT_EQ(indexOf(instrument->boardLog().lines(), "SD:0000000000,aaaa\r\n"), -1);
}

// An angle poll that the board answers only after the link gave up waiting for it: its line must
// not be taken for the answer of the request that follows.
TEST_F(InstrumentRequests, ALateAngleLineIsNotTakenForTheNextAnswer)
{
    startBoard();
    instrument->setAngleAnswerMs(1500);
    ASSERT_TRUE(waitForPolls(1));
    const std::string version = ask("%F1Q,10000:");
    instrument->setAngleAnswerMs(20);
    EXPECT_EQ(version.rfind("%F1P,0,0:0,SMM,", 0), 0u) << version;
    EXPECT_EQ(ask("%F1Q,10100:LP:1"), "%F1P,0,0:0,@OK\r\n");
}

TEST_F(InstrumentRequests, BoardSilenceAnswersNoAnswer)
{
    // Without the link's reader the board never answers.
    EXPECT_EQ(ask("%F1Q,10007:1"), "%F1P,0,0:1000\r\n");
}

TEST_F(InstrumentRequests, DistancesAreMeasuredAndLimited)
{
    startChain();
    const std::string distance = ask("MEAS/DISTANCE_S");
    ASSERT_TRUE(std::regex_match(distance, std::regex(R"(\d+\.\d{6}\r\n)"))) << distance;
    EXPECT_NEAR(std::stod(distance), 100.0, 0.5);
    // The 30 m limit of the reflectorless modes.
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, 7), 0);
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(110, 2), 0);
    EXPECT_EQ(ask("MEAS/DISTANCE_S"), "@E139\r\n");
}

// The identification block as the factory writes it into the data flash, at 0x82000.
void writeIdentificationBlock(const std::string& block)
{
    constexpr std::uint32_t kBlockOffset = 0x82000;
    std::vector<std::uint8_t> bytes(block.begin(), block.end());
    const std::shared_ptr<platform::Device> flash = platform::Devices::open(L"DFP1:");
    ASSERT_TRUE(flash);
    std::size_t returned = 0;
    platform::DataFlashBlock erase{kBlockOffset, platform::kDataFlashSectorBytes, nullptr};
    ASSERT_TRUE(flash->ioControl(platform::kDataFlashEraseCode, &erase, sizeof erase, nullptr, 0, &returned));
    platform::DataFlashBlock write{kBlockOffset, static_cast<std::uint32_t>(bytes.size()), bytes.data()};
    ASSERT_TRUE(flash->ioControl(platform::kDataFlashWriteCode, &write, sizeof write, nullptr, 0, &returned));
}

// A reply a peer can read: printable lines, each ended by CR LF, none empty after another, and no
// number written from the pools' "no value" (infinity) or an undefined value.
void expectReadable(const std::string& reply)
{
    ASSERT_GE(reply.size(), 2u);
    EXPECT_EQ(reply.compare(reply.size() - 2, 2, "\r\n"), 0);
    EXPECT_EQ(reply.find("\r\n\r\n"), std::string::npos);
    std::string text = std::regex_replace(reply, std::regex("\r\n"), "");
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; })) << reply;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    EXPECT_EQ(text.find("inf"), std::string::npos) << reply;
    EXPECT_EQ(text.find("nan"), std::string::npos) << reply;
}

TEST_F(InstrumentRequests, NoReplyCarriesAMissingValueOrAnUnreadableByte)
{
    startChain();
    ASSERT_TRUE(instrument->pointAt("P1"));
    std::vector<std::string> requests = channel.dispatcher().commands().names();
    for (std::uint32_t id = 0; id <= 30019; ++id) {
        // Switching off, restarting and erasing the flash disk end what the sweep looks at.
        if (channel.dispatcher().table().has(id) && id != 11015 && id != 30004 && id != 30006) {
            requests.push_back("%F1Q," + std::to_string(id) + ":");
        }
    }
    const auto sweep = [&](const char* when) {
        for (const std::string& request : requests) {
            SCOPED_TRACE(std::string(when) + ": " + request);
            const std::string reply = ask(request);
            if (request == "SET/TILT_CORRECTION") {
                EXPECT_EQ(reply, "");
            } else {
                expectReadable(reply);
            }
        }
    };

    // A fresh instrument: its identification block is erased flash, so it has no name and no serial.
    EXPECT_EQ(ask("%F1Q,5004,3:"), "%F1P,0,3:26,\r\n");
    EXPECT_EQ(ask("%F1Q,11019,3:"), "%F1P,0,3:5\r\n");
    EXPECT_EQ(ask("GET/INSTRUMENT_MODEL"), "\r\n");
    sweep("fresh");

    // A set-up on a station without a height, and values the instrument holds none of (the collimation
    // error even an undefined one): a missing value is answered in each protocol's form for it.
    EXPECT_EQ(ask("SET/STATION_COOR/0,5,0"), "?\r\n");
    EXPECT_EQ(ask("SET/INSTRUMENT_H/1.5"), "?\r\n");
    EXPECT_EQ(ask("%F1Q,11005:7654321"), "%F1P,0,0:0\r\n");
    for (const std::uint16_t id : {86, 87, 525, 530, 946}) {
        setValue(id, HUGE_VAL);
    }
    setValue(934, std::nan(""));
    const struct {
        const char* request;
        const char* reply;
    } missing[] = {
        {"GET/STATION_COOR", "@E103\r\n"}, {"GET/TARGET_H", "@E103\r\n"},
        {"GET/PPM", "@E103\r\n"},          {"%F1Q,12008:", "%F1P,0,0:1003\r\n"},
        {"%F1Q,12012:", "%F1P,0,0:1003\r\n"}, {"%F1Q,12028:", "%F1P,0,0:1003\r\n"},
    };
    for (const auto& m : missing) {
        EXPECT_EQ(ask(m.request), m.reply);
    }
    sweep("set up");

    // A block written at manufacture reads as it was written; a field holding a byte that is no text is unread.
    struct Block {
        const char* name;
        const char* serial;
        const char* nameReply;
        const char* serialReply;
    };
    const Block blocks[] = {
        {"TS16", "123456", "%F1P,0,0:0,TS16\r\n", "%F1P,0,0:0,123456\r\n"},
        {"TS\x01" "16", "12\x7f", "%F1P,0,0:26,\r\n", "%F1P,0,0:5\r\n"},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.nameReply);
        std::string block(512, '\0');
        block.replace(0, 7, "7654321");
        block.replace(128, std::strlen(b.name), b.name);
        block.replace(256, std::strlen(b.serial), b.serial);
        writeIdentificationBlock(block);
        EXPECT_EQ(ask("%F1Q,5004:"), b.nameReply);
        EXPECT_EQ(ask("%F1Q,11019:"), b.serialReply);
    }
}

} // namespace
