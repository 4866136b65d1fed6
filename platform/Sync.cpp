/*
 * Lets threads wait for events, and runs threads that can start suspended and be joined with a
 * time limit. A signal changes the event's state under its mutex and then wakes the listed
 * waiters; a woken thread must still claim the signal with tryAcquire and may find it gone. A
 * waiting call lists its Waiter before it looks at the objects again, and leaves the lists before
 * the Waiter ends. A Thread and the thread it runs share one State, whose flags carry resume,
 * discard and finish between them.
 */
#include "platform/Sync.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Profiler.h"
#include "platform/Strings.h"

namespace platform {

// One waiting call: its own lock and condition, woken by the objects it waits on.
class Waiter {
public:
    std::mutex mutex;
    std::condition_variable condition;
    bool woken = false; // under mutex: one of the objects was signalled since the last look
};

namespace {

std::atomic<std::uint32_t> nextThreadId{1};

std::uint32_t allocateThreadId() {
    std::uint32_t id;
    // 0 means "no number yet" in currentThreadId and Thread::State, so the counter skips it when
    // it wraps.
    do {
        id = nextThreadId.fetch_add(1);
    } while (id == 0);
    return id;
}

thread_local std::uint32_t currentThreadId = 0;

} // namespace

void WaiterList::add(Waiter* waiter) {
    std::lock_guard lock(mutex_);
    waiters_.push_back(waiter);
}

void WaiterList::remove(Waiter* waiter) {
    std::lock_guard lock(mutex_);
    // One entry only: a wait may name the same object twice.
    auto it = std::find(waiters_.begin(), waiters_.end(), waiter);
    if (it != waiters_.end()) waiters_.erase(it);
}

void WaiterList::wakeAll() {
    // Under the list's lock, so that no waiter leaves (and ends) while it is woken.
    std::lock_guard lock(mutex_);
    for (Waiter* waiter : waiters_) {
        {
            // Under the waiter's own mutex, the flag cannot slip in between that thread's test of
            // woken and its falling asleep.
            std::lock_guard waiterLock(waiter->mutex);
            waiter->woken = true;
        }
        waiter->condition.notify_one();
    }
}

Waitable::~Waitable() = default;

void Waitable::notifyWaiters() { waiters().wakeAll(); }

void Waitable::waiterCountChanged(int) {}

// mutex guards everything here except waiting, which has its own lock; the two are not held
// together.
struct Event::State {
    mutable std::mutex mutex;
    Reset reset;
    bool signalled;
    int waiters = 0;
    int pulseTokens = 0; // waiters a pulse still releases
    WaiterList waiting; // the threads in a wait on this event
};

Event::Event(Reset reset, bool initiallySet) : state_(std::make_shared<State>()) {
    state_->reset = reset;
    state_->signalled = initiallySet;
}

// The table holds weak pointers, so it does not keep an event alive. For a name still in use,
// reset and initiallySet are ignored. One lock covers look-up and insertion, so two callers cannot
// both create the same name.
std::shared_ptr<Event> Event::openNamed(const std::wstring& name, Reset reset, bool initiallySet) {
    static std::mutex mutex;
    static std::map<std::wstring, std::weak_ptr<Event>> named;
    std::lock_guard lock(mutex);
    std::wstring key = toUpper(name);
    if (auto existing = named[key].lock()) return existing;
    auto event = std::make_shared<Event>(reset, initiallySet);
    named[key] = event;
    // Drop names whose events are gone so that the table does not grow without bound.
    for (auto it = named.begin(); it != named.end();) {
        if (it->second.expired()) it = named.erase(it);
        else ++it;
    }
    return event;
}

// With automatic reset the first tryAcquire takes the signal and the other woken waiters sleep on.
// Two calls before a wait release one thread, since signalled is a flag, not a count.
void Event::set() {
    {
        std::lock_guard lock(state_->mutex);
        state_->signalled = true;
    }
    notifyWaiters();
}

void Event::reset() {
    std::lock_guard lock(state_->mutex);
    state_->signalled = false;
    state_->pulseTokens = 0;
}

// Leaves signalled alone and sets tokens instead: with three waiting, one for automatic reset,
// three for manual. Without a waiter it leaves nothing behind.
void Event::pulse() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->waiters == 0) return;
        state_->pulseTokens = state_->reset == Reset::Auto ? 1 : state_->waiters;
    }
    notifyWaiters();
}

bool Event::tryAcquire() {
    std::lock_guard lock(state_->mutex);
    if (state_->signalled) {
        if (state_->reset == Reset::Auto) state_->signalled = false;
        return true;
    }
    if (state_->pulseTokens > 0) {
        --state_->pulseTokens;
        return true;
    }
    return false;
}

bool Event::isSignalled() const {
    std::lock_guard lock(state_->mutex);
    return state_->signalled || state_->pulseTokens > 0;
}

WaiterList& Event::waiters() { return state_->waiting; }

void Event::waiterCountChanged(int delta) {
    std::lock_guard lock(state_->mutex);
    state_->waiters += delta;
    // Tokens left when the last waiter leaves are dropped, or they would release a wait begun
    // after the pulse.
    if (state_->waiters <= 0) {
        state_->waiters = 0;
        state_->pulseTokens = 0;
    }
}

std::uint32_t Event::wait(std::uint32_t timeoutMs) {
    PlatformCall call(CallFamily::Wait, __builtin_return_address(0));
    return waitForAny({this}, timeoutMs);
}

// Claims the first available object in list order and leaves those after it untouched: with two
// events set it returns 0 and the second stays set.
std::uint32_t waitForAny(const std::vector<Waitable*>& objects, std::uint32_t timeoutMs) {
    PlatformCall call(CallFamily::Wait, __builtin_return_address(0));
    if (objects.empty()) return kWaitFailed;
    for (Waitable* object : objects)
        if (object == nullptr) return kWaitFailed;
    // Fixed once, so that a fruitless wake-up does not prolong the wait: woken after 60 of 100 ms,
    // the thread sleeps at most 40 more.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto acquire = [&]() -> std::uint32_t {
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->tryAcquire()) return static_cast<std::uint32_t>(i);
        return kWaitFailed;
    };
    std::uint32_t index = acquire();
    if (index != kWaitFailed) return index;
    if (timeoutMs == 0) return kWaitTimeout;
    // Listed before the next look at the objects: a signal after that look marks the waiter woken.
    Waiter waiter;
    for (Waitable* object : objects) {
        object->waiters().add(&waiter);
        object->waiterCountChanged(+1);
    }
    auto woken = [&] { return waiter.woken; };
    for (;;) {
        index = acquire();
        if (index != kWaitFailed) break;
        std::unique_lock lock(waiter.mutex);
        if (timeoutMs == kInfinite) {
            waiter.condition.wait(lock, woken);
        } else if (!waiter.condition.wait_until(lock, deadline, woken)) {
            lock.unlock();
            index = acquire();
            if (index == kWaitFailed) index = kWaitTimeout;
            break;
        }
        // Cleared before the next look; if cleared after it, a signal arriving in between would be
        // lost.
        waiter.woken = false;
    }
    // waiter is local to this call. remove takes the lock that wakeAll holds, so afterwards no
    // object still uses it.
    for (Waitable* object : objects) {
        object->waiterCountChanged(-1);
        object->waiters().remove(&waiter);
    }
    return index;
}

struct Thread::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    std::uint32_t id = 0;
    int priority = 0;
    bool started = false;
    bool resumed = false;
    bool discarded = false;
    bool finished = false;
};

Thread::Thread() : state_(std::make_shared<State>()) {}

// Blocks until the body has returned; a thread still suspended is discarded and its body never
// runs. If the body itself destroys the object, joining would wait for itself, so the thread is
// detached and keeps State alive through its captured pointer.
Thread::~Thread() {
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->started) return;
        if (!state_->resumed) state_->discarded = true;
    }
    state_->changed.notify_all();
    if (state_->thread.joinable()) {
        if (state_->thread.get_id() == std::this_thread::get_id()) state_->thread.detach();
        else state_->thread.join();
    }
}

// The lock is held throughout, so the new thread cannot reach its body before started is set. The
// id is set before the thread exists, so the thread reads it without the lock. After a failed
// creation start may be called again.
bool Thread::start(std::function<void()> body, bool suspended) {
    std::lock_guard lock(state_->mutex);
    if (state_->started || !body) return false;
    state_->id = allocateThreadId();
    state_->resumed = !suspended;
    std::shared_ptr<State> state = state_;
    try {
        state_->thread = std::thread([state, body = std::move(body)] {
            currentThreadId = state->id;
            bool run;
            {
                std::unique_lock threadLock(state->mutex);
                state->changed.wait(threadLock, [&] { return state->resumed || state->discarded; });
                run = !state->discarded;
            }
            if (run) body();
            {
                std::lock_guard threadLock(state->mutex);
                state->finished = true;
            }
            state->changed.notify_all();
        });
    } catch (const std::system_error&) {
        state_->id = 0;
        return false;
    }
    state_->started = true;
    return true;
}

void Thread::resume() {
    {
        std::lock_guard lock(state_->mutex);
        state_->resumed = true;
    }
    state_->changed.notify_all();
}

void Thread::setPriority(int relative) {
    std::lock_guard lock(state_->mutex);
    state_->priority = relative;
}

int Thread::priority() const {
    std::lock_guard lock(state_->mutex);
    return state_->priority;
}

// Does not resume a suspended thread, so it can wait out the whole time-out on one. False also
// when called from the thread itself.
bool Thread::join(std::uint32_t timeoutMs) {
    PlatformCall call(CallFamily::Wait, __builtin_return_address(0));
    std::unique_lock lock(state_->mutex);
    if (!state_->started) return true;
    if (state_->thread.joinable() && state_->thread.get_id() == std::this_thread::get_id()) return false;
    auto done = [&] { return state_->finished; };
    if (timeoutMs == kInfinite) state_->changed.wait(lock, done);
    else if (!state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done)) return false;
    if (state_->thread.joinable()) {
        // Moved out under the lock, so that one caller joins it and a second finds nothing
        // joinable.
        std::thread thread = std::move(state_->thread);
        lock.unlock();
        thread.join();
    }
    return true;
}

// True also while the thread is suspended before its body.
bool Thread::running() const {
    std::lock_guard lock(state_->mutex);
    return state_->started && !state_->finished;
}

std::uint32_t Thread::id() const {
    std::lock_guard lock(state_->mutex);
    return state_->id;
}

// A thread not created by Thread::start gets its number here on its first call, from the same
// counter.
std::uint32_t Thread::currentId() {
    if (currentThreadId == 0) currentThreadId = allocateThreadId();
    return currentThreadId;
}

} // namespace platform
