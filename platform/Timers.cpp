/*
 * Keeps the pending timers in one table and fires the earliest one due, from one of two places:
 * the scheduler's own thread while the real clock runs, or the thread that advances the manual
 * clock. Both pick a timer under the table's lock and pass it to fireLocked, which gives up that
 * lock for the callback. Adding or killing a timer and switching the clock wake the scheduler's
 * thread, so that it works out its wait afresh. Where both locks are needed, the table's is taken
 * before the time base's.
 */
#include "platform/Timers.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/TimeBase.h"

namespace platform {
namespace {

using detail::TimeBase;

constexpr std::uint32_t kMinPeriodMs = 1;
constexpr std::uint32_t kMaxPeriodMs = 1000000;

// dueMs counts in the clock that is in use, so a clock switch has to rewrite it. The callback is
// shared because it must outlive its table entry while it runs.
struct Timer {
    std::uint64_t dueMs;
    std::uint32_t periodMs;
    TimerKind kind;
    std::shared_ptr<TimerCallback> callback;
};

// One timer thread for the process, as the multimedia timer service has.
class Scheduler {
public:
    static Scheduler& instance() {
        static Scheduler scheduler;
        return scheduler;
    }

    ~Scheduler() {
        {
            // Set under the lock: otherwise the thread could test stopping_, miss the notification
            // and then sleep while the destructor waits in join.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    std::uint32_t add(std::uint32_t delayMs, TimerCallback callback, TimerKind kind) {
        std::lock_guard lock(mutex_);
        // The thread starts with the first timer; its run() blocks on mutex_ until this call has
        // filled the table.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        std::uint32_t id;
        // After 0xFFFFFFFF the counter wraps to 0, which is skipped because it means failure to
        // callers and "no callback running" in runningId_. Ids still in the table are skipped too.
        do {
            id = nextId_++;
        } while (id == 0 || timers_.count(id) != 0);
        std::uint64_t now;
        {
            TimeBase& base = TimeBase::instance();
            std::lock_guard timeLock(base.mutex);
            now = base.nowLocked();
        }
        timers_[id] = Timer{now + delayMs, delayMs, kind, std::make_shared<TimerCallback>(std::move(callback))};
        // The new timer may be due before the one the thread is sleeping for.
        wake_.notify_all();
        return id;
    }

    bool kill(std::uint32_t id) {
        std::unique_lock lock(mutex_);
        bool existed = timers_.erase(id) != 0;
        // A one-shot timer leaves the table before its callback runs, so a kill during the
        // callback finds no entry; runningId_ still shows that the timer existed.
        bool wasRunning = runningId_ == id;
        // A callback that kills its own timer must not wait for itself.
        if (wasRunning && runningThread_ != std::this_thread::get_id())
            finished_.wait(lock, [&] { return runningId_ != id; });
        wake_.notify_all();
        return existed || wasRunning;
    }

    std::size_t count() {
        std::lock_guard lock(mutex_);
        return timers_.size();
    }

    // Fires every timer due at or before targetMs in due order, moving the manual clock
    // to each due time so that callbacks read the time they were due at.
    void runManualUntil(std::uint64_t targetMs) {
        // Held across the callbacks so that two advances cannot interleave. It is recursive
        // because a callback may advance the clock itself and enter here again on the same thread.
        std::lock_guard advanceLock(advanceMutex_);
        for (;;) {
            std::unique_lock lock(mutex_);
            std::uint32_t id = 0;
            std::uint64_t due = 0;
            // The table is searched again on each pass, as a callback may add or kill timers. For
            // target 100 and a 30 ms periodic timer due at 50, the passes fire at 50 and 80; the
            // next due time, 110, is past the target, so the last pass sets the clock to 100. On
            // equal due times the lowest id goes first.
            for (const auto& [timerId, timer] : timers_) {
                if (timer.dueMs <= targetMs && (id == 0 || timer.dueMs < due)) {
                    id = timerId;
                    due = timer.dueMs;
                }
            }
            TimeBase& base = TimeBase::instance();
            {
                std::lock_guard timeLock(base.mutex);
                // A callback may have switched back to the real clock, which ends the advance. The
                // clock is only moved forward below, even for an overdue timer.
                if (!base.manual) return;
                if (id != 0 && due > base.manualNowMs) base.manualNowMs = due;
                if (id == 0 && targetMs > base.manualNowMs) base.manualNowMs = targetMs;
            }
            base.changed.notify_all();
            if (id == 0) return;
            fireLocked(lock, id);
        }
    }

    void switchClock(bool manual, std::uint32_t startTickMs, std::time_t startLocal) {
        std::lock_guard lock(mutex_);
        TimeBase& base = TimeBase::instance();
        {
            std::lock_guard timeLock(base.mutex);
            std::uint64_t oldNow = base.nowLocked();
            base.manual = manual;
            if (manual) {
                base.manualNowMs = 0;
                base.manualStartTickMs = startTickMs;
                base.manualStartLocal = startLocal;
            }
            ++base.generation;
            std::uint64_t newNow = base.nowLocked();
            // Each timer keeps its remaining time: one due at 5000 when the old clock shows 4700
            // is due at 300 on a manual clock that starts at 0. An overdue timer becomes due at
            // once.
            for (auto& [id, timer] : timers_) {
                std::uint64_t remaining = timer.dueMs > oldNow ? timer.dueMs - oldNow : 0;
                timer.dueMs = newNow + remaining;
            }
        }
        base.changed.notify_all();
        wake_.notify_all();
    }

private:
    Scheduler() = default;

    // Runs one timer's callback without holding the lock; the lock is held on entry and on return.
    void fireLocked(std::unique_lock<std::mutex>& lock, std::uint32_t id) {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        // This copy keeps the function alive when the entry is erased, either just below or by a
        // callback that kills its own timer.
        std::shared_ptr<TimerCallback> callback = it->second.callback;
        if (it->second.kind == TimerKind::OneShot) {
            timers_.erase(it);
        } else {
            // Moved on before the callback, because the iterator may be invalid once the lock has
            // been released.
            it->second.dueMs += it->second.periodMs;
        }
        runningId_ = id;
        runningThread_ = std::this_thread::get_id();
        // Callbacks may set and kill timers, which needs this lock.
        lock.unlock();
        (*callback)(id);
        lock.lock();
        runningId_ = 0;
        runningThread_ = std::thread::id();
        finished_.notify_all();
    }

    void run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            TimeBase& base = TimeBase::instance();
            bool manual;
            std::uint64_t now;
            {
                std::lock_guard timeLock(base.mutex);
                manual = base.manual;
                now = base.nowLocked();
            }
            if (manual) {
                // Under the manual clock only advanceMs fires timers.
                wake_.wait(lock);
                continue;
            }
            std::uint32_t id = 0;
            std::uint64_t due = 0;
            for (const auto& [timerId, timer] : timers_) {
                if (id == 0 || timer.dueMs < due) {
                    id = timerId;
                    due = timer.dueMs;
                }
            }
            if (id == 0) {
                wake_.wait(lock);
                continue;
            }
            // Each wake-up, early or not, goes back to the top, so a new timer, a kill or a clock
            // switch is taken into account before anything fires.
            if (due > now) {
                wake_.wait_for(lock, std::chrono::milliseconds(due - now));
                continue;
            }
            auto it = timers_.find(id);
            // A thread that fell behind does not fire a burst of missed periods.
            if (it->second.kind == TimerKind::Periodic && it->second.dueMs + it->second.periodMs <= now)
                it->second.dueMs = now;
            // With a 10 ms period, a timer due at 100 but reached at 135 is moved to 135 and next
            // fires at 145. Reached at 105 it keeps its due time, so the next one is 110 and a
            // small delay does not add up.
            fireLocked(lock, id);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::recursive_mutex advanceMutex_;
    std::map<std::uint32_t, Timer> timers_;
    std::uint32_t nextId_ = 1;
    std::uint32_t runningId_ = 0;
    std::thread::id runningThread_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace

namespace detail {
void runManualTimersUntil(std::uint64_t targetMs) { Scheduler::instance().runManualUntil(targetMs); }
void switchClock(bool manual, std::uint32_t startTickMs, std::time_t startLocal) {
    Scheduler::instance().switchClock(manual, startTickMs, startLocal);
}
} // namespace detail

std::uint32_t Timers::setEvent(std::uint32_t delayMs, std::uint32_t /*resolutionMs*/, TimerCallback callback,
                               TimerKind kind) {
    // The resolution is ignored. An empty callback is refused here, since calling it later would
    // throw on the thread that fires it.
    if (delayMs < kMinPeriodMs || delayMs > kMaxPeriodMs || !callback) return 0;
    return Scheduler::instance().add(delayMs, std::move(callback), kind);
}

bool Timers::killEvent(std::uint32_t timerId) {
    if (timerId == 0) return false;
    return Scheduler::instance().kill(timerId);
}

std::uint32_t Timers::minPeriodMs() { return kMinPeriodMs; }
std::uint32_t Timers::maxPeriodMs() { return kMaxPeriodMs; }
std::size_t Timers::activeCount() { return Scheduler::instance().count(); }

} // namespace platform
