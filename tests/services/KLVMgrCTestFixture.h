#pragma once
// The board link, the distance meter and the measurement manager over the
// simulated instrument, on a fresh root with the default pools. The manual
// clock is pumped by a thread so that the drivers' pauses pass quickly while
// their order and length stay visible in the devices' command logs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PoolTestRoot.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemMgr/SystemMgrC.h"
#include "services/remote/FComC.h"
#include "sim/Instrument.h"

class DeviceChainTest : public PoolRootTest {
protected:
    // Instrument milliseconds that pass per real millisecond while the pump runs.
    static constexpr std::uint32_t kPumpStepMs = 10;
    // The logs stamp a line when the device thread reads it, which may be a few
    // pump steps after the driver wrote it: pauses are checked within this slack.
    static constexpr std::uint32_t kStampSlackMs = 100;

    void SetUp() override
    {
        PoolRootTest::SetUp();
        platform::Clock::useManualClock();
        restartPools(true);
        ASSERT_TRUE(EventMgrC::getInstance()->init());
        ASSERT_EQ(KLVMgrC::getInstance()->init(), 1);
        instrument = std::make_unique<sim::Instrument>(scene());
        ASSERT_TRUE(instrument->start());
    }

    void TearDown() override
    {
        // The drivers may sleep on the manual clock: they are stopped while it still moves.
        startPump();
        EDMCtrlC::destroyInstance();
        SMMCtrlC::destroyInstance();
        stopPump();
        platform::Clock::useRealClock();
        instrument.reset();
        KLVMgrC::destroyInstance();
        SystemMgrC::destroyInstance();
        FComC::destroyInstance();
        EventMgrC::destroyInstance();
        PoolRootTest::TearDown();
    }

    static sim::Scene scene()
    {
        sim::Scene world;
        world.station = {1000.0, 2000.0, 100.0};
        world.instrumentHeightM = 1.5;
        sim::Target prism;
        prism.name = "P1";
        prism.position = {1000.0, 2100.0, 101.5}; // 100 m due north, level
        world.targets.push_back(prism);
        return world;
    }

    void startPump()
    {
        if (pump.joinable()) {
            return;
        }
        pumping = true;
        pump = std::thread([this] {
            while (pumping) {
                platform::Clock::advanceMs(kPumpStepMs);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

    void stopPump()
    {
        pumping = false;
        if (pump.joinable()) {
            pump.join();
        }
    }

    void startBoard()
    {
        ASSERT_TRUE(SMMCtrlC::getInstance()->open());
        ASSERT_TRUE(SMMCtrlC::getInstance()->startReader());
        ASSERT_TRUE(waitForPolls(1));
    }

    // The board counts its angle polls rather than logging them.
    bool waitForPolls(std::uint64_t more)
    {
        const std::uint64_t target = instrument->boardStatus().anglePolls + more;
        return eventually([this, target] { return instrument->boardStatus().anglePolls >= target; });
    }

    // Starts the meter's driver and waits until it has learned the version.
    void startMeter()
    {
        startPump();
        ASSERT_TRUE(EDMCtrlC::getInstance()->open());
        ASSERT_TRUE(EDMCtrlC::getInstance()->startThread());
        ASSERT_TRUE(eventually([] { return EDMCtrlC::getInstance()->versionKnown(); }));
    }

    void startChain()
    {
        startBoard();
        startMeter();
    }

    // Polls a condition that another thread makes true; real time.
    static bool eventually(const std::function<bool()>& condition, int timeoutMs = 10000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    static std::vector<std::string> lineTexts(const std::vector<sim::ReceivedCommand>& lines)
    {
        std::vector<std::string> texts;
        for (const auto& line : lines) {
            texts.push_back(line.line);
        }
        return texts;
    }

public:
    // The first arrival of line at or after index from; -1 when none.
    static int indexOf(const std::vector<sim::ReceivedCommand>& lines, const std::string& line, int from = 0)
    {
        for (int index = from; index < static_cast<int>(lines.size()); ++index) {
            if (lines[static_cast<std::size_t>(index)].line == line) {
                return index;
            }
        }
        return -1;
    }

protected:
    static double systemValue(std::uint16_t id, VALUE_RELATION relation = kRelationCurrent)
    {
        double display = 0.0;
        double system = 0.0;
        SPLMgrC::getInstance()->getSysValue(id, relation, display, system, kSplCallInternal);
        return system;
    }

    static std::int16_t status(std::uint16_t id)
    {
        std::int16_t value = 0;
        CPLMgr::getInstance()->getStatus(id, value);
        return value;
    }

    static std::uint16_t deviceError()
    {
        std::uint16_t code = 0;
        CPLMgr::getInstance()->getDeviceError(2, code);
        return code;
    }

    // System messages waiting in the event manager, taken out.
    static std::vector<EVENT_TYPE> takeSystemMessages()
    {
        std::vector<EVENT_TYPE> codes;
        EVENT_TYPE code = 0;
        while (EventMgrC::getInstance()->getHarlMsg(code) == 0) {
            codes.push_back(code);
        }
        return codes;
    }

    std::unique_ptr<sim::Instrument> instrument;
    std::thread pump;
    std::atomic<bool> pumping{false};
};
