// The kernel profiler of this platform in one process: the control point, the
// samples of a busy and of a waiting thread, the counted platform calls and the
// event log.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "TestRoot.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/EventLog.h"
#include "platform/Profiler.h"
#include "platform/Registry.h"
#include "platform/Strings.h"
#include "platform/Sync.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// The thread sanitizer delivers signals at its own points, so the interrupted code is its own.
#define STATION_SAMPLES_SHOW_THE_CODE 0
#endif
#endif
#ifndef STATION_SAMPLES_SHOW_THE_CODE
// Taken when nothing above has set the macro to 0. It switches on the check that samples name the
// platform library.
#define STATION_SAMPLES_SHOW_THE_CODE 1
#endif

namespace {

// Collects the debug lines of the category "Profiler" while a test runs. The tests learn what the
// profiler did by waiting for those lines and reading the report out of them.
class ProfilerTest : public TestRoot {
protected:
    void SetUp() override
    {
        TestRoot::SetUp();
        // The callback holds a pointer to this fixture, so TearDown takes it away before the base
        // class cleans up and the members are destroyed.
        platform::Debug::setCapture([this](const std::string& category, const std::string& text) {
            if (category == "Profiler") {
                // Lines may arrive on another thread than the one that waits, so the list is
                // changed only under the mutex.
                std::lock_guard<std::mutex> guard(mutex_);
                lines_.push_back(text);
                arrived_.notify_all();
            }
        });
    }
    void TearDown() override
    {
        platform::Debug::setCapture(nullptr);
        TestRoot::TearDown();
    }

    // Waits for a profiler line that begins with the text; the lines after it follow.
    std::vector<std::string> waitFor(const std::string& start)
    {
        std::unique_lock<std::mutex> guard(mutex_);
        std::vector<std::string> from;
        // The condition is tested before any waiting, so a line that came earlier is found at
        // once. Lines are not used up: the search starts at the oldest one each time. If none fits
        // within 10 seconds, the result stays empty, which callers take as failure.
        arrived_.wait_for(guard, std::chrono::seconds(10), [&] {
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                // Searching backwards from position 0 can match only at the start of the line, so
                // this is a test of the prefix.
                if (lines_[i].rfind(start, 0) == 0) {
                    from.assign(lines_.begin() + static_cast<std::ptrdiff_t>(i), lines_.end());
                    return true;
                }
            }
            return false;
        });
        return from;
    }

    // Runs one profile of the given options while work runs in another thread; the report's lines.
    std::vector<std::string> profile(std::uint32_t options, const std::function<void()>& work)
    {
        // EXPECT is used here because ASSERT returns without a value and cannot stand in a
        // function that returns one. The 97 comes back in the report as "asked 97 us".
        EXPECT_TRUE(platform::KernelProfiler::start(97, options));
        // The work must not begin before the profiler says it has started, or part of it would be
        // missing from the samples.
        EXPECT_FALSE(waitFor("started").empty());
        work();
        EXPECT_TRUE(platform::KernelProfiler::stop());
        // The report's lines follow one another up to its end line.
        waitFor("report end");
        // Waiting for the end line first makes sure that the whole report is there; this second
        // call then copies it from its heading, so front() is the heading.
        std::vector<std::string> report = waitFor("report:");
        EXPECT_FALSE(report.empty());
        return report;
    }

    static bool mentions(const std::vector<std::string>& lines, const std::string& text)
    {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static bool matches(const std::vector<std::string>& lines, const char* pattern)
    {
        // Compiled once for all lines. A match anywhere in a line is enough, and a pattern such as
        // "sleep +3 calls" allows for one or more spaces before the number.
        const std::regex expression(pattern);
        for (const std::string& line : lines) {
            if (std::regex_search(line, expression)) {
                return true;
            }
        }
        return false;
    }

    // Guards lines_; arrived_ is notified after each line added under it.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> lines_;
};

// Keeps a thread busy inside the platform library for the time.
void spinInThePlatform(std::chrono::milliseconds time)
{
    // A long text makes one conversion take far longer than the clock query between two of them,
    // so samples fall mainly inside the platform library.
    const std::wstring text(20000, L'x');
    const auto end = std::chrono::steady_clock::now() + time;
    std::size_t length = 0;
    while (std::chrono::steady_clock::now() < end) {
        length += platform::wideToAnsi(text).size();
    }
    // Using the sum keeps the conversions from being optimised away as work without a result.
    EXPECT_GT(length, 0u);
}

} // namespace

TEST_F(ProfilerTest, WithoutAnInstrumentStartAndStopSayWhy)
{
    // No ProfilerService exists in this test, so both calls have nobody to serve them and return
    // false.
    EXPECT_FALSE(platform::KernelProfiler::start(211, 4));
    EXPECT_FALSE(platform::KernelProfiler::stop());
    EXPECT_TRUE(mentions(waitFor("no instrument serves"), "nothing to start"));
}

TEST_F(ProfilerTest, EverySampleShowsWhereTheThreadsWere)
{
    // The service has to live as long as the profile; being a local, it ends with the test.
    platform::ProfilerService service;
    ASSERT_TRUE(service.serving());
    const std::vector<std::string> report = profile(4, [] {
        // The thread is joined inside the work, so its whole run lies between start and stop.
        std::thread busy([] { spinInThePlatform(std::chrono::milliseconds(400)); });
        busy.join();
    });
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.front().find("samples of"), std::string::npos) << report.front();
    EXPECT_NE(report.front().find("(asked 97 us), options 4"), std::string::npos) << report.front();
#if STATION_SAMPLES_SHOW_THE_CODE
    EXPECT_TRUE(mentions(report, "libstation_platform.so")) << report.front();
#endif
    // A second stop finds nothing running.
    EXPECT_TRUE(platform::KernelProfiler::stop());
    // With a service present the stop itself succeeds even when idle, and only the debug line
    // tells that nothing was running.
    EXPECT_FALSE(waitFor("not running").empty());
}

TEST_F(ProfilerTest, WaitSamplesNameTheCodeThatWaits)
{
    platform::ProfilerService service;
    const std::vector<std::string> report = profile(6, [] {
        std::thread busy([] { spinInThePlatform(std::chrono::milliseconds(400)); });
        platform::Event never(platform::Event::Reset::Manual);
        // Nobody sets this event, so the wait runs its full time while the other thread is busy,
        // and the two can be told apart in the report.
        never.wait(400);
        busy.join();
    });
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.front().find("report: 0 samples"), std::string::npos) << report.front();
    // The waiting test thread shows at its own code, the busy one not at all.
    EXPECT_TRUE(mentions(report, "test_platform")) << report.front();
    // The busy thread spends its time in wideToAnsi; its name here would mean that running code
    // was counted as waiting.
    EXPECT_FALSE(mentions(report, "wideToAnsi"));
}

TEST_F(ProfilerTest, PlatformCallsAreCountedByFamily)
{
    platform::ProfilerService service;
    const std::vector<std::string> report = profile(5, [] {
        // The two loops use different counts, 25 and 3, so a call booked to the wrong family would
        // show.
        for (int i = 0; i < 25; ++i) {
            platform::Registry::getString(L"Software\\Test", L"value");
        }
        for (int i = 0; i < 3; ++i) {
            platform::Clock::sleepMs(2);
        }
    });
    // The messages below index the report up to report[5], so a shorter one has to stop the test
    // here.
    ASSERT_GE(report.size(), 7u);
    EXPECT_NE(report.front().find("platform calls"), std::string::npos) << report.front();
    EXPECT_TRUE(matches(report, "registry +25 calls")) << report[5];
    EXPECT_TRUE(matches(report, "sleep +3 calls")) << report[2];
}

TEST_F(ProfilerTest, EventLogModeTimeStampsEverySampleIntoTheLog)
{
    std::unique_ptr<platform::EventLog> log = platform::EventLog::open(false);
    ASSERT_TRUE(log);
    // Marks the position before the profile, so that the read below skips whatever the log held
    // already.
    const std::uint64_t from = log->written();
    platform::ProfilerService service;
    profile(64, [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    std::vector<platform::EventRecord> records;
    std::uint64_t lost = 0;
    log->read(from, records, lost);
    ASSERT_FALSE(records.empty());
    // Nothing lost means that the records read are complete from the marked position on.
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(records.front().kind, platform::kProfileSample);
    // First and last record are compared with "not later", as two samples may share a time stamp.
    EXPECT_LE(records.front().timeUs, records.back().timeUs);
    EXPECT_NE(records.front().address, 0u);
}
