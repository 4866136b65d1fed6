#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FSMgrCTestRoot.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "services/CPLMgr.h"
#include "services/SystemUtility/SystemUtilityC.h"

TEST(SystemUtility, Crc32MatchesStandardCheckValues)
{
    struct Case { const char* text; std::uint32_t crc; };
    const Case cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        std::uint32_t crc = 1;
        SystemUtilityC::crc32(c.text, std::strlen(c.text), crc);
        EXPECT_EQ(crc, c.crc) << c.text;
        EXPECT_TRUE(SystemUtilityC::checkCrc32(c.crc, c.text, std::strlen(c.text)));
        EXPECT_FALSE(SystemUtilityC::checkCrc32(c.crc ^ 1u, c.text, std::strlen(c.text)));
    }
}

TEST(SystemUtility, HexToBytesTakesEvenDigitPairsThatFit)
{
    struct Case { const char* text; std::size_t count; std::vector<std::uint8_t> bytes; };
    const Case cases[] = {
        {"0aFF", 2, {0x0A, 0xFF}},
        {"7f", 1, {0x7F}},
        {"zz", 1, {0xFF}}, // a non-hex character is nibble 15
        {"a", 0, {}},
        {"abc", 0, {}},
        {"", 0, {}},
        {"0102030405", 0, {}}, // five bytes do not fit four
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[4] = {};
        EXPECT_EQ(SystemUtilityC::hexToBytes(c.text, bytes, sizeof bytes), c.count) << c.text;
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            EXPECT_EQ(bytes[i], c.bytes[i]) << c.text;
        }
    }
}

TEST(SystemUtility, DigitsToNumberReadsDecimalField)
{
    const std::uint8_t text[] = {'1', '0', '7', '0', '0', '9'};
    EXPECT_EQ(SystemUtilityC::digitsToNumber(text, 3), 107u);
    EXPECT_EQ(SystemUtilityC::digitsToNumber(text + 3, 3), 9u);
}

namespace {

class SystemUtilityTest : public FreshRootTest {
protected:
    void SetUp() override
    {
        FreshRootTest::SetUp();
        platform::Devices::installDefaults();
        display = std::make_shared<platform::RecordingDevice>();
        beeper = std::make_shared<platform::RecordingDevice>();
        platform::Devices::install(L"DISPLAY", display);
        platform::Devices::install(L"BUZ1:", beeper);
        platform::Devices::install(L"BAT1:", std::make_shared<platform::RecordingDevice>());
        writeHostFile(L"\\Windows\\SENSORPROPERTY.conf", properties);
        utility = SystemUtilityC::getInstance();
    }
    void TearDown() override
    {
        SystemUtilityC::destroyInstance();
        CPLMgr::destroyInstance();
        platform::Power::setAvailable(true);
        FreshRootTest::TearDown();
    }

    // A status-pool default file defining the beeper switch (30) and the battery level (90).
    void loadStatusPool(std::int16_t beeperOn)
    {
        std::string image(8008, '\0');
        auto define = [&image](int id, std::int16_t value, std::int16_t limit) {
            char* entry = image.data() + id * 8;
            entry[1] = 1;
            entry[2] = 1;
            std::memcpy(entry + 4, &value, 2);
            std::memcpy(entry + 6, &limit, 2);
        };
        define(30, beeperOn, 1);
        define(90, 10, 10);
        std::uint32_t crc = 0;
        SystemUtilityC::crc32(image.data(), 8000, crc);
        std::memcpy(image.data() + 8000, &crc, 4);
        writeHostFile(L"\\Windows\\CPLDEFAULT.conf", image);
        platform::FileSystem::createDirectory(L"\\Internal Memory");
        platform::FileSystem::createDirectory(L"\\Internal Memory\\System");
        ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
    }

    // Twenty three-digit properties: 1 for ids 0, 2 and 5, 7 for id 19.
    std::string properties = "001000001000000001000000000000000000000000000000000000000007";
    std::shared_ptr<platform::RecordingDevice> display;
    std::shared_ptr<platform::RecordingDevice> beeper;
    SystemUtilityC* utility = nullptr;
};

std::vector<std::uint32_t> words(const platform::DeviceCall& call)
{
    std::vector<std::uint32_t> out(call.input.size() / 4);
    std::memcpy(out.data(), call.input.data(), out.size() * 4);
    return out;
}

} // namespace

TEST_F(SystemUtilityTest, DisplayFlushTurnsPagesIntoRows)
{
    ASSERT_TRUE(utility->init());
    std::vector<char> pages(1920, 0);
    pages[0] = 1;                    // pixel (0, 0)
    pages[1 * 160 + 10] = 1 << 1;    // pixel (10, 9)
    pages[11 * 160 + 159] = '\x80';  // pixel (159, 95)
    EXPECT_EQ(utility->writeDisplay(pages.data()), 0);

    std::vector<char> frame(1920, 0x55);
    EXPECT_EQ(utility->getDisplayMemory(frame.data(), 1919), 0);
    EXPECT_EQ(frame[0], 0x55);
    EXPECT_EQ(utility->getDisplayMemory(frame.data()), 1920);
    std::vector<char> expected(1920, 0);
    expected[0] = '\x80';
    expected[9 * 20 + 1] = 0x20;
    expected[95 * 20 + 19] = 0x01;
    EXPECT_EQ(frame, expected);

    const auto calls = display->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x1C2004u);
    platform::DisplayFrameDescriptor descriptor{};
    ASSERT_EQ(calls[0].input.size(), sizeof descriptor);
    std::memcpy(&descriptor, calls[0].input.data(), sizeof descriptor);
    EXPECT_EQ(descriptor.width, 160);
    EXPECT_EQ(descriptor.height, 96);
    EXPECT_EQ(descriptor.bitsPerPixel, 1);
}

TEST_F(SystemUtilityTest, DisplayFlushPutsEveryPixelInItsRow)
{
    ASSERT_TRUE(utility->init());
    std::vector<char> pages(1920);
    std::uint32_t seed = 3;
    for (char& byte : pages) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    // The second image changes one byte in some eight-column groups, blanks others and keeps the rest:
    // the rows of every group must follow it.
    for (int image = 0; image < 2; ++image) {
        if (image == 1) {
            for (int group = 0; group < 240; group += 3) {
                pages[group * 8 + group % 8] ^= 0x24;
            }
            std::fill(pages.begin() + 8 * 8, pages.begin() + 12 * 8, 0);
        }
        EXPECT_EQ(utility->writeDisplay(pages.data()), 0);
        std::vector<char> frame(1920);
        ASSERT_EQ(utility->getDisplayMemory(frame.data()), 1920);
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 160; ++x) {
                const bool dark = (static_cast<std::uint8_t>(pages[(y / 8) * 160 + x]) >> (y % 8)) & 1;
                const bool shown = (static_cast<std::uint8_t>(frame[y * 20 + x / 8]) >> (7 - x % 8)) & 1;
                ASSERT_EQ(shown, dark) << "image " << image << ", pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(SystemUtilityTest, DisplayLevelAndSwitchRefuseValuesOutOfRange)
{
    EXPECT_EQ(utility->setDisplayLevel(11), 3);
    EXPECT_EQ(utility->setDisplayLevel(-1), 3);
    EXPECT_EQ(utility->setDisplayOnOff(5), 3);
    EXPECT_TRUE(display->calls().empty());
    EXPECT_EQ(utility->setDisplayLevel(7), 0);
    EXPECT_EQ(utility->setDisplayOnOff(10), 0);
    const auto calls = display->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, 0x1C200Cu);
    EXPECT_EQ(words(calls[0]), std::vector<std::uint32_t>{7});
    EXPECT_EQ(calls[1].code, 0x1C2010u);
    EXPECT_EQ(words(calls[1]), std::vector<std::uint32_t>{10});
}

TEST_F(SystemUtilityTest, HardwareStringsAreTheQuotedTexts)
{
    display->setHandler([](std::uint32_t, const std::uint8_t* in, std::size_t, std::uint8_t* out,
                           std::size_t outLength, std::size_t* returned) {
        std::uint32_t selector = 0;
        std::memcpy(&selector, in, 4);
        const char* answer = selector == 1 ? "HW:\"LCD-A2\"" : "no quotes";
        std::memset(out, 0, outLength);
        std::memcpy(out, answer, std::strlen(answer));
        *returned = outLength;
        return true;
    });
    char first[32] = "x";
    char second[32] = "y";
    EXPECT_EQ(utility->getHardwareStrings(first, second), 0);
    EXPECT_STREQ(first, "LCD-A2");
    EXPECT_STREQ(second, "");
}

TEST_F(SystemUtilityTest, BeepsSendTheToneRecordOfTheirKind)
{
    ASSERT_TRUE(utility->init());
    struct Case { short (SystemUtilityC::*beep)(); std::vector<std::uint32_t> head; };
    const Case cases[] = {
        {&SystemUtilityC::beepNormal, {1, 50, 0, 0}},
        {&SystemUtilityC::beepAlarm, {3, 60, 40, 20}},
        {&SystemUtilityC::beepShort, {1, 20, 0, 0}},
        {&SystemUtilityC::beepLong, {1, 400, 0, 0}},
    };
    for (const Case& c : cases) {
        beeper->clearCalls();
        EXPECT_EQ((utility->*c.beep)(), 0);
        const auto calls = beeper->calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, 0x12000u);
        ASSERT_EQ(calls[0].input.size(), 72u);
        const auto record = words(calls[0]);
        EXPECT_EQ(std::vector<std::uint32_t>(record.begin(), record.begin() + 4), c.head);
        EXPECT_EQ(record[17], 1u);
    }
    EXPECT_EQ(utility->beep(9), 2);
}

TEST_F(SystemUtilityTest, GatedBeepsFollowTheBeeperStatus)
{
    loadStatusPool(0);
    utility->init();
    EXPECT_EQ(utility->beepNormal(), 0);
    EXPECT_EQ(utility->beepAlarm(), 0);
    EXPECT_TRUE(beeper->calls().empty());
    EXPECT_EQ(utility->beep(SystemUtilityC::BeepKindShort), 0); // the direct form is not gated
    EXPECT_EQ(beeper->calls().size(), 1u);
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(30, 1), 0);
    EXPECT_EQ(utility->beepLong(), 0);
    EXPECT_EQ(beeper->calls().size(), 2u);
}

TEST_F(SystemUtilityTest, BeepWithoutBeeperDoesNothing)
{
    platform::Devices::remove(L"BUZ1:");
    utility->init();
    EXPECT_EQ(utility->beepLong(), 0);
    EXPECT_TRUE(beeper->calls().empty());
}

TEST_F(SystemUtilityTest, TemperatureCopiesOnlyValidReadings)
{
    auto sensor = std::make_shared<platform::RecordingDevice>(
        [](std::uint32_t code, const std::uint8_t*, std::size_t, std::uint8_t* out, std::size_t outLength,
           std::size_t* returned) {
            if (code != 0x372000 || outLength < sizeof(platform::TemperatureRecord)) return false;
            const platform::TemperatureRecord record{1, 23, 0, 99};
            std::memcpy(out, &record, sizeof record);
            *returned = sizeof record;
            return true;
        });
    platform::Devices::install(L"TMP1:", sensor);
    signed char first = 0;
    signed char second = 0;
    EXPECT_EQ(utility->readTemperature(first, second), 0);
    EXPECT_EQ(first, 23);
    EXPECT_EQ(second, -128);

    sensor->setHandler([](std::uint32_t, const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t,
                          std::size_t*) { return false; });
    EXPECT_EQ(utility->readTemperature(first, second), 26);
    platform::Devices::remove(L"TMP1:");
    EXPECT_EQ(utility->readTemperature(first, second), 26);
    EXPECT_EQ(first, -128);
}

TEST_F(SystemUtilityTest, BatteryLevelRoundsPercentToTens)
{
    loadStatusPool(1);
    struct Case { std::uint8_t percent; std::uint16_t level; };
    const Case cases[] = {{94, 9}, {95, 10}, {4, 0}, {5, 1}, {255, 10}, {100, 10}};
    for (const Case& c : cases) {
        platform::PowerStatus status;
        status.batteryLifePercent = c.percent;
        platform::Power::setStatus(status);
        EXPECT_EQ(utility->updateBatteryLevel(), 0) << int(c.percent);
        EXPECT_EQ(utility->batteryLevel(), c.level) << int(c.percent);
        std::int16_t stored = -1;
        EXPECT_EQ(CPLMgr::getInstance()->getStatus(90, stored), 0);
        EXPECT_EQ(stored, c.level) << int(c.percent);
    }
    platform::Power::setAvailable(false);
    EXPECT_EQ(utility->updateBatteryLevel(), 26);
    platform::Power::setAvailable(true);
    platform::Devices::remove(L"BAT1:");
    EXPECT_EQ(utility->updateBatteryLevel(), 26);
}

TEST_F(SystemUtilityTest, PropertiesComeFromFileAndAreKeptInFlash)
{
    ASSERT_TRUE(utility->init());
    struct Case { int id; bool present; };
    const Case cases[] = {{0, true}, {1, false}, {2, true}, {5, false}, {4, false}, {19, false},
                          {20, false}, {-1, false}, {302, true}, {307, true}, {314, true}, {504, true},
                          {203, true}, {308, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(utility->hasProperty(c.id), c.present) << c.id;
    }
    EXPECT_EQ(utility->getProperty(19), 7);
    EXPECT_EQ(utility->getProperty(25), 0);

    // The block now in the flash wins over a changed file.
    writeHostFile(L"\\Windows\\SENSORPROPERTY.conf", std::string(57, '0') + "001");
    EXPECT_EQ(utility->loadSensorProperties(), 0);
    EXPECT_EQ(utility->getProperty(19), 7);

    std::uint8_t block[2048];
    ASSERT_TRUE(utility->readDataFlash(block, sizeof block, 0x1000));
    std::uint32_t tag = 0;
    std::memcpy(&tag, block + 2040, 4);
    EXPECT_EQ(tag, 0x81726354u);
    EXPECT_TRUE(SystemUtilityC::checkCrc32(*reinterpret_cast<std::uint32_t*>(block + 2044), block, 60));
}

TEST_F(SystemUtilityTest, PropertyBlockWithWrongChecksumIsRebuiltFromFile)
{
    ASSERT_EQ(utility->loadSensorProperties(), 0);
    std::uint8_t block[2048];
    ASSERT_TRUE(utility->readDataFlash(block, sizeof block, 0x1000));
    block[2044] ^= 0xFF;
    ASSERT_TRUE(utility->writeDataFlash(block, sizeof block, 0x1000));

    writeHostFile(L"\\Windows\\SENSORPROPERTY.conf", std::string(57, '0') + "001");
    EXPECT_EQ(utility->loadSensorProperties(), 0);
    EXPECT_EQ(utility->getProperty(19), 1);
    EXPECT_EQ(utility->getProperty(0), 0);
    EXPECT_TRUE(utility->hasProperty(5)); // property 5 counts when it is not 1
    ASSERT_TRUE(utility->readDataFlash(block, sizeof block, 0x1000));
    EXPECT_TRUE(SystemUtilityC::checkCrc32(*reinterpret_cast<std::uint32_t*>(block + 2044), block, 60));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 60), std::string(57, '0') + "001");
}

TEST_F(SystemUtilityTest, MissingOrShortPropertyFileFailsTheLoad)
{
    writeHostFile(L"\\Windows\\SENSORPROPERTY.conf", "001000");
    EXPECT_EQ(utility->loadSensorProperties(), 4);
    EXPECT_FALSE(utility->init());
    platform::FileSystem::deleteFile(L"\\Windows\\SENSORPROPERTY.conf");
    EXPECT_EQ(utility->loadSensorProperties(), 4);
}

TEST_F(SystemUtilityTest, DataFlashWritesStayInsideTheBlock)
{
    const char data[] = "factory";
    EXPECT_TRUE(utility->writeDataFlash(data, sizeof data, 8192 - sizeof data));
    EXPECT_FALSE(utility->writeDataFlash(data, sizeof data, 8192 - sizeof data + 1));
    EXPECT_FALSE(utility->writeDataFlash(data, 1, 9000));
    char back[sizeof data] = {};
    EXPECT_TRUE(utility->readDataFlash(back, sizeof back, 8192 - sizeof data));
    EXPECT_STREQ(back, "factory");
    EXPECT_FALSE(utility->readDataFlash(back, sizeof back, 8190));
}

TEST_F(SystemUtilityTest, FirmwareVersionRecordsRoundTrip)
{
    EXPECT_EQ(utility->writeFwVersion(1, 0x00020001, 0x00040003, 0x00060005, 7), 0);
    EXPECT_EQ(utility->writeFwVersion(0, 0x000A0009, 0, 0, 1), 0);
    FwVersionT version{};
    EXPECT_EQ(utility->readFwVersion(1, version), 0);
    const std::uint16_t expected[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(std::memcmp(version.words, expected, sizeof expected), 0);
    EXPECT_EQ(utility->readFwVersion(0, version), 0);
    EXPECT_EQ(version.words[0], 9);
    EXPECT_EQ(version.words[1], 10);
    EXPECT_EQ(utility->readFwVersion(4, version), 2);
    EXPECT_EQ(utility->writeFwVersion(-1, 0, 0, 0, 0), 2);
}

TEST_F(SystemUtilityTest, LanguageNameIsHandedOutAndSurvivesRestart)
{
    ASSERT_TRUE(utility->init());
    char name[261] = {};
    EXPECT_EQ(utility->getSystemLanguage(name, sizeof name), 0);
    EXPECT_STREQ(name, "Qz_Lang_ZH.lay");

    EXPECT_EQ(utility->setSystemLanguage("Deutsch.lay"), 0);
    char small[11] = {};
    EXPECT_EQ(utility->getSystemLanguage(small, sizeof small), 2);
    EXPECT_EQ(utility->getSystemLanguage(name, sizeof name), 0);
    EXPECT_STREQ(name, "Deutsch.lay");

    EXPECT_EQ(utility->setSystemLanguage(std::string(262, 'a').c_str()), 2);
    EXPECT_EQ(utility->setSystemLanguage(nullptr), 2);

    SystemUtilityC::destroyInstance();
    platform::Registry::reload();
    utility = SystemUtilityC::getInstance();
    ASSERT_TRUE(utility->init());
    EXPECT_EQ(utility->getSystemLanguage(name, sizeof name), 0);
    EXPECT_STREQ(name, "Deutsch.lay");
}

TEST_F(SystemUtilityTest, LongLanguageNameIsCutTo260Characters)
{
    EXPECT_EQ(utility->setSystemLanguage(std::string(261, 'b').c_str()), 0);
    char name[261];
    EXPECT_EQ(utility->getSystemLanguage(name, sizeof name), 0);
    EXPECT_EQ(std::strlen(name), 260u);
}

TEST_F(SystemUtilityTest, DeviceNameIsLowBytesOfRegistryText)
{
    char name[21];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(utility->getDeviceName(name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    ASSERT_TRUE(platform::Registry::setString(L"ControlPanel\\Vesko", L"DEVNAME", L"TS-02 \u0141"));
    EXPECT_EQ(utility->getDeviceName(name, sizeof name), 0);
    EXPECT_STREQ(name, "TS-02 A"); // U+0141 keeps its low byte 0x41
    ASSERT_TRUE(platform::Registry::setString(L"ControlPanel\\Vesko", L"DEVNAME", std::wstring(30, L'N')));
    EXPECT_EQ(utility->getDeviceName(name, sizeof name), 0);
    EXPECT_EQ(std::string(name), std::string(20, 'N'));
}

TEST_F(SystemUtilityTest, IdleFlagIsTakenAndSet)
{
    EXPECT_EQ(utility->takeIdleFlag(), 0);
    EXPECT_EQ(utility->takeIdleFlag(), 1);
    utility->clearIdleFlag();
    EXPECT_EQ(utility->takeIdleFlag(), 0);
}

TEST_F(SystemUtilityTest, AnsiConversionsStayTerminatedInTheirBuffers)
{
    char narrow[6];
    EXPECT_TRUE(utility->wideToAnsi(L"caf\u00e9 au lait", narrow, sizeof narrow));
    EXPECT_STREQ(narrow, "caf\xe9 ");
    wchar_t wide[4];
    utility->ansiToWide("ab\xe9z", wide, 4);
    EXPECT_EQ(std::wstring(wide), L"ab\u00e9");
}

TEST_F(SystemUtilityTest, PowerDownAndRestartGoToTheBatteryDevice)
{
    auto battery = std::make_shared<platform::RecordingDevice>();
    platform::Devices::install(L"BAT1:", battery);
    EXPECT_EQ(utility->powerDown(), 1);
    EXPECT_EQ(utility->signalRestart(), 0);
    const auto calls = battery->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, 0x1012014u);
    EXPECT_EQ(calls[1].code, 0x1012010u);
    platform::Devices::remove(L"BAT1:");
    EXPECT_EQ(utility->signalRestart(), 29959);
}
