#include <cstring>

#include "TestRoot.h"
#include "platform/FlashRecords.h"
#include "platform/Sync.h"

using namespace platform;

class DevicesTest : public TestRoot {
protected:
    void SetUp() override {
        TestRoot::SetUp();
        Devices::installDefaults();
        FlashImages::clearBadBlocks();
        Keypad::clear();
        Power::resetRequests();
    }

    static bool control(const wchar_t* name, std::uint32_t code, const void* in, std::size_t inLength, void* out = nullptr,
                        std::size_t outLength = 0, std::size_t* returned = nullptr) {
        auto device = Devices::open(name);
        return device && device->ioControl(code, in, inLength, out, outLength, returned);
    }
};

TEST_F(DevicesTest, RecordingDeviceRecordsCallsAndAnswersThroughItsHandler) {
    auto recorder = std::make_shared<RecordingDevice>();
    Devices::install(L"TEST1:", recorder);
    EXPECT_EQ(Devices::open(L"test1:"), recorder);
    std::uint32_t word = 7;
    EXPECT_TRUE(control(L"TEST1:", 0x10, &word, sizeof word));
    recorder->setHandler([](std::uint32_t code, const std::uint8_t*, std::size_t, std::uint8_t* out, std::size_t outLength,
                            std::size_t* returned) {
        if (code != 0x20 || outLength < 1) return false;
        out[0] = 0x5A;
        *returned = 1;
        return true;
    });
    std::uint8_t answer = 0;
    std::size_t returned = 0;
    EXPECT_TRUE(control(L"TEST1:", 0x20, nullptr, 0, &answer, 1, &returned));
    EXPECT_EQ(answer, 0x5A);
    EXPECT_EQ(returned, 1u);
    EXPECT_FALSE(control(L"TEST1:", 0x30, nullptr, 0));
    auto calls = recorder->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].code, 0x10u);
    EXPECT_EQ(calls[0].input, (std::vector<std::uint8_t>{7, 0, 0, 0}));
    recorder->clearCalls();
    EXPECT_TRUE(recorder->calls().empty());
    Devices::remove(L"Test1:");
    EXPECT_FALSE(Devices::open(L"TEST1:"));
}

// The host's doubles record a whole session: only the latest calls are kept.
TEST_F(DevicesTest, RecordingDeviceKeepsOnlyTheLatestCalls) {
    RecordingDevice recorder;
    const std::uint32_t total = RecordingDevice::kKeptCalls + 5;
    for (std::uint32_t code = 0; code < total; ++code) {
        recorder.ioControl(code, nullptr, 0, nullptr, 0, nullptr);
    }
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), RecordingDevice::kKeptCalls);
    EXPECT_EQ(calls.front().code, 5u);
    EXPECT_EQ(calls.back().code, total - 1);
}

TEST_F(DevicesTest, DisplayTakesTheRowFrameAsItIs) {
    std::vector<std::uint8_t> frame(DisplaySink::kFrameBytes, 0);
    frame[0] = 0x80;
    frame[20 * 95 + 19] = 0x01;
    DisplayFrameDescriptor descriptor{frame.data(), 160, 96, 1};
    std::vector<std::uint8_t> heard;
    DisplaySink::setListener([&](const std::vector<std::uint8_t>& f) { heard = f; });
    std::uint64_t before = DisplaySink::frameCount();
    ASSERT_TRUE(control(L"DISPLAY", kDisplayFrameEscape, &descriptor, sizeof descriptor));
    DisplaySink::setListener(nullptr);
    EXPECT_EQ(DisplaySink::frameCount(), before + 1);
    EXPECT_EQ(DisplaySink::lastFrame(), frame);
    EXPECT_EQ(heard, frame);
    std::string text = DisplaySink::toText(frame);
    ASSERT_EQ(text.size(), 161u * 96u);
    EXPECT_EQ(text.substr(0, 3), "#..");
    EXPECT_EQ(text[161 * 95 + 159], '#');
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 2);

    DisplayFrameDescriptor wrong[] = {{nullptr, 160, 96, 1}, {frame.data(), 128, 64, 1}, {frame.data(), 160, 96, 8}};
    for (const auto& bad : wrong) EXPECT_FALSE(control(L"DISPLAY", kDisplayFrameEscape, &bad, sizeof bad));
    EXPECT_FALSE(control(L"DISPLAY", kDisplayFrameEscape, &descriptor, 8));
    EXPECT_EQ(DisplaySink::frameCount(), before + 1);
}

TEST_F(DevicesTest, DisplayLevelPowerAndHardwareStrings) {
    std::int32_t value = 3;
    EXPECT_TRUE(control(L"DISPLAY", kDisplayLevelEscape, &value, 4));
    EXPECT_EQ(DisplaySink::level(), 3);
    value = 11;
    EXPECT_FALSE(control(L"DISPLAY", kDisplayLevelEscape, &value, 4));
    EXPECT_EQ(DisplaySink::level(), 3);
    value = 0;
    EXPECT_TRUE(control(L"DISPLAY", kDisplayOnOffEscape, &value, 4));
    EXPECT_FALSE(DisplaySink::isOn());
    value = 10;
    EXPECT_TRUE(control(L"DISPLAY", kDisplayOnOffEscape, &value, 4));
    EXPECT_TRUE(DisplaySink::isOn());
    for (std::int32_t selector : {1, 2}) {
        char answer[32];
        ASSERT_TRUE(control(L"DISPLAY", kDisplayHardwareEscape, &selector, 4, answer, sizeof answer));
        std::string text(answer, strnlen(answer, sizeof answer));
        EXPECT_EQ(text.front(), '"');
        EXPECT_EQ(text.back(), '"');
    }
}

TEST_F(DevicesTest, KeypadQueuesReportsAndSignalsItsNamedEvent) {
    auto event = Event::openNamed(Keypad::kEventName, Event::Reset::Auto);
    std::uint8_t report[4];
    EXPECT_FALSE(control(L"DISPLAY", kDisplayKeypadEscape, nullptr, 0, report, 4));
    Keypad::press(7);
    Keypad::press(23);
    EXPECT_EQ(Keypad::pendingCount(), 2u);
    ASSERT_EQ(event->wait(0), 0u);
    std::size_t returned = 0;
    ASSERT_TRUE(control(L"DISPLAY", kDisplayKeypadEscape, nullptr, 0, report, 4, &returned));
    EXPECT_EQ(returned, 4u);
    EXPECT_EQ(report[1], 7);
    // The second press is not lost to the auto-reset event.
    ASSERT_EQ(event->wait(0), 0u);
    ASSERT_TRUE(control(L"DISPLAY", kDisplayKeypadEscape, nullptr, 0, report, 4));
    EXPECT_EQ(report[1], 23);
    EXPECT_EQ(event->wait(0), kWaitTimeout);
    EXPECT_EQ(Keypad::pendingCount(), 0u);
}

TEST_F(DevicesTest, BeeperTemperatureAndBattery) {
    std::uint32_t tone[18] = {1, 50};
    tone[17] = 1;
    ASSERT_TRUE(control(L"BUZ1:", kBeepCode, tone, sizeof tone));
    auto beeper = std::dynamic_pointer_cast<RecordingDevice>(Devices::open(L"BUZ1:"));
    ASSERT_TRUE(beeper);
    ASSERT_EQ(beeper->calls().size(), 1u);
    EXPECT_EQ(beeper->calls()[0].input.size(), 72u);

    TemperatureSensor::set(-5, 31, true, false);
    TemperatureRecord record{};
    ASSERT_TRUE(control(L"TMP1:", kTemperatureCode, nullptr, 0, &record, sizeof record));
    EXPECT_EQ(record.valid1, 1);
    EXPECT_EQ(record.temperature1, -5);
    EXPECT_EQ(record.valid2, 0);
    EXPECT_FALSE(control(L"TMP1:", kTemperatureCode, nullptr, 0, &record, 8));

    EXPECT_TRUE(control(L"BAT1:", kPowerDownCode, nullptr, 0));
    EXPECT_TRUE(control(L"BAT1:", kRebootCode, nullptr, 0));
    EXPECT_TRUE(control(L"BAT1:", kRebootCode, nullptr, 0));
    EXPECT_FALSE(control(L"BAT1:", 0x1234, nullptr, 0));
    EXPECT_EQ(Power::powerDownRequests(), 1);
    EXPECT_EQ(Power::rebootRequests(), 2);

    PowerStatus status;
    status.batteryLifePercent = 94;
    Power::setStatus(status);
    PowerStatus read;
    ASSERT_TRUE(Power::getStatus(read));
    EXPECT_EQ(read.batteryLifePercent, 94);
    Power::setAvailable(false);
    EXPECT_FALSE(Power::getStatus(read));
    Power::setAvailable(true);
}

TEST_F(DevicesTest, FlashDiskWritesReadsAndErasesBlocksOfItsImage) {
    std::vector<std::uint8_t> data(kDiskBlockBytes);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    DiskBlock write{static_cast<std::uint32_t>(data.size()), 0x200000, kDiskBlockBytes, data.data()};
    std::size_t returned = 0;
    ASSERT_TRUE(control(L"DSK1:", kDiskWriteCode, &write, sizeof write, nullptr, 0, &returned));
    EXPECT_EQ(returned, kDiskBlockBytes);

    std::vector<std::uint8_t> back(kDiskBlockBytes + 16, 0);
    DiskBlock read{0, 0x200000 - 16, kDiskBlockBytes + 16, back.data()};
    ASSERT_TRUE(control(L"DSK1:", kDiskReadCode, nullptr, 0, &read, sizeof read, &returned));
    EXPECT_EQ(returned, kDiskBlockBytes + 16);
    EXPECT_EQ(back[0], 0xFF); // never written: erased
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin() + 16));

    // The image lives in a file below the root and outlasts the device.
    Devices::installDefaults();
    DiskEraseRange range{0x200000, 0x10};
    ASSERT_TRUE(control(L"DSK1:", kDiskEraseCode, &range, sizeof range));
    ASSERT_TRUE(control(L"DSK1:", kDiskReadCode, nullptr, 0, &read, sizeof read));
    EXPECT_EQ(back[16], 0xFF);
    EXPECT_EQ(back[16 + 0x10], data[0x10]);
    ASSERT_TRUE(control(L"DSK1:", kDiskEraseCode, nullptr, 0));
    ASSERT_TRUE(control(L"DSK1:", kDiskReadCode, nullptr, 0, &read, sizeof read));
    EXPECT_EQ(back[16 + 0x10], 0xFF);
}

TEST_F(DevicesTest, FlashDiskRefusesBadRecords) {
    std::vector<std::uint8_t> data(16, 0);
    DiskBlock cases[] = {
        {0, FlashImages::kDiskBytes - 8, 16, data.data()},  // runs past the end
        {0, 0xFFFFFFF0u, 0x20, data.data()},                // wraps around
        {0, 0, 16, nullptr},
    };
    for (const DiskBlock& block : cases) {
        EXPECT_FALSE(control(L"DSK1:", kDiskWriteCode, &block, sizeof block));
        DiskBlock read = block;
        EXPECT_FALSE(control(L"DSK1:", kDiskReadCode, nullptr, 0, &read, sizeof read));
    }
    DiskBlock good{0, 0, 16, data.data()};
    EXPECT_FALSE(control(L"DSK1:", kDiskWriteCode, &good, 12));
    DiskEraseRange range{FlashImages::kDiskBytes, 1};
    EXPECT_FALSE(control(L"DSK1:", kDiskEraseCode, &range, sizeof range));
}

TEST_F(DevicesTest, FlashDiskReportsBadBlocksAndRecordsTheValidFlag) {
    FlashImages::setBadBlock(4, true);
    for (std::uint32_t block : {3u, 4u}) {
        std::uint32_t valid = 99;
        ASSERT_TRUE(control(L"DSK1:", kDiskFlagCode, &block, 4, &valid, 4));
        EXPECT_EQ(valid, block == 4 ? 0u : 1u);
    }
    std::vector<std::uint8_t> data(16, 1);
    DiskBlock onBad{0, 4 * kDiskBlockBytes, 16, data.data()};
    EXPECT_FALSE(control(L"DSK1:", kDiskWriteCode, &onBad, sizeof onBad));
    DiskBlock around{0, 5 * kDiskBlockBytes, 16, data.data()};
    ASSERT_TRUE(control(L"DSK1:", kDiskWriteCode, &around, sizeof around));
    DiskEraseRange range{3 * kDiskBlockBytes, 3 * kDiskBlockBytes};
    EXPECT_TRUE(control(L"DSK1:", kDiskEraseCode, &range, sizeof range)); // skips the bad block
    std::vector<std::uint8_t> back(16, 0);
    DiskBlock read{0, 5 * kDiskBlockBytes, 16, back.data()};
    ASSERT_TRUE(control(L"DSK1:", kDiskReadCode, nullptr, 0, &read, sizeof read));
    EXPECT_EQ(back[0], 0xFF);

    EXPECT_FALSE(FlashImages::validChecksum());
    DiskValidFlag wrong{0x12345678, 1};
    EXPECT_FALSE(control(L"DSK1:", kDiskFlagCode, &wrong, sizeof wrong));
    DiskValidFlag flag{kDiskImageValidPattern, 0xCAFEF00D};
    ASSERT_TRUE(control(L"DSK1:", kDiskFlagCode, &flag, sizeof flag));
    EXPECT_EQ(FlashImages::validChecksum(), 0xCAFEF00Du);
}

TEST_F(DevicesTest, DataFlashReadsWritesAndErases) {
    std::uint8_t data[56];
    for (int i = 0; i < 56; ++i) data[i] = static_cast<std::uint8_t>(i);
    DataFlashBlock erase{0x105000, kDataFlashSectorBytes, nullptr};
    ASSERT_TRUE(control(L"DFP1:", kDataFlashEraseCode, &erase, sizeof erase));
    DataFlashBlock write{0x105000, sizeof data, data};
    ASSERT_TRUE(control(L"DFP1:", kDataFlashWriteCode, &write, sizeof write));
    std::uint8_t back[56] = {};
    DataFlashBlock read{0x105000, sizeof back, back};
    ASSERT_TRUE(control(L"DFP1:", kDataFlashReadCode, nullptr, 0, &read, sizeof read));
    EXPECT_EQ(std::memcmp(back, data, sizeof data), 0);
    ASSERT_TRUE(control(L"DFP1:", kDataFlashEraseCode, &erase, sizeof erase));
    ASSERT_TRUE(control(L"DFP1:", kDataFlashReadCode, nullptr, 0, &read, sizeof read));
    EXPECT_EQ(back[10], 0xFF);
    DataFlashBlock outside{FlashImages::kDataFlashBytes - 4, 8, back};
    EXPECT_FALSE(control(L"DFP1:", kDataFlashReadCode, nullptr, 0, &outside, sizeof outside));
    EXPECT_FALSE(control(L"DFP1:", kDataFlashWriteCode, &outside, sizeof outside));
}

TEST_F(DevicesTest, MessageQueueKeepsOrderLimitsSizeAndIsWaitable) {
    auto reader = MessageQueue::open(L"SYSTEMMGR_MSG_QUEUE", 8);
    auto writer = MessageQueue::open(L"systemmgr_msg_queue", 8);
    ASSERT_TRUE(reader && writer);
    EXPECT_FALSE(reader->isSignalled());
    Event stop(Event::Reset::Manual);
    EXPECT_EQ(waitForAny({&stop, reader.get()}, 0), kWaitTimeout);
    EXPECT_TRUE(writer->write("one", 3));
    EXPECT_TRUE(writer->write("two!", 4));
    EXPECT_FALSE(writer->write("too long!", 9));
    EXPECT_EQ(waitForAny({&stop, reader.get()}, 1000), 1u);
    char buffer[8];
    std::size_t count = 0;
    EXPECT_FALSE(reader->read(buffer, 2, count, 0)); // does not fit: stays queued
    ASSERT_TRUE(reader->read(buffer, sizeof buffer, count, 0));
    EXPECT_EQ(std::string(buffer, count), "one");
    ASSERT_TRUE(reader->read(buffer, sizeof buffer, count, 10));
    EXPECT_EQ(std::string(buffer, count), "two!");
    EXPECT_FALSE(reader->read(buffer, sizeof buffer, count, 0));
    EXPECT_FALSE(reader->read(buffer, sizeof buffer, count, 10));
    EXPECT_FALSE(MessageQueue::open(L"ZERO", 0));
}

TEST_F(DevicesTest, MountNotificationsCarryADeviceDetailRecord) {
    auto queue = MessageQueue::open(L"MOUNTS", 292);
    auto deaf = MessageQueue::open(L"DEAF", 292);
    queue->requestMountNotifications();
    std::uint8_t record[292];
    std::size_t count = 0;
    // The volumes present already are announced first.
    ASSERT_TRUE(queue->read(record, sizeof record, count, 0));
    std::wstring name;
    bool attached = false;
    ASSERT_TRUE(MessageQueue::decodeDeviceDetail(record, count, name, attached));
    EXPECT_EQ(name, L"Internal Memory");
    EXPECT_FALSE(queue->read(record, sizeof record, count, 0));

    MessageQueue::notifyMount(L"Hard Disk", false);
    ASSERT_TRUE(queue->read(record, sizeof record, count, 0));
    EXPECT_EQ(std::memcmp(record, MessageQueue::kMountInterfaceClass, 16), 0);
    std::uint32_t attachedWord;
    std::int32_t nameBytes;
    std::memcpy(&attachedWord, record + 20, 4);
    std::memcpy(&nameBytes, record + 24, 4);
    EXPECT_EQ(attachedWord, 0u);
    EXPECT_EQ(nameBytes, 18);
    EXPECT_EQ(count, 28u + 18u + 2u);
    EXPECT_EQ(record[28], 'H');
    EXPECT_EQ(record[29], 0); // UTF-16, low byte first
    EXPECT_FALSE(deaf->isSignalled());

    // Records whose name length does not fit are refused.
    std::int32_t tooLong = 1000;
    std::memcpy(record + 24, &tooLong, 4);
    EXPECT_FALSE(MessageQueue::decodeDeviceDetail(record, count, name, attached));
    std::int32_t negative = -2;
    std::memcpy(record + 24, &negative, 4);
    EXPECT_FALSE(MessageQueue::decodeDeviceDetail(record, count, name, attached));
    EXPECT_FALSE(MessageQueue::decodeDeviceDetail(record, 27, name, attached));
}
