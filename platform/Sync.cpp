#include "platform/Sync.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/Strings.h"

namespace platform {
namespace {

// Every wait goes through one lock and one condition: a signal anywhere wakes
// all waiters, who then check their own objects. Simple, and a multi-object
// wait can never miss a signal.
std::mutex& waitersMutex() {
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& waitersCondition() {
    static std::condition_variable condition;
    return condition;
}

std::atomic<std::uint32_t> nextThreadId{1};

std::uint32_t allocateThreadId() {
    std::uint32_t id;
    do {
        id = nextThreadId.fetch_add(1);
    } while (id == 0);
    return id;
}

thread_local std::uint32_t currentThreadId = 0;

} // namespace

Waitable::~Waitable() = default;

void Waitable::notifyWaiters() {
    std::lock_guard lock(waitersMutex());
    waitersCondition().notify_all();
}

void Waitable::waiterCountChanged(int) {}

struct Event::State {
    mutable std::mutex mutex;
    Reset reset;
    bool signalled;
    int waiters = 0;
    int pulseTokens = 0; // waiters a pulse still releases
};

Event::Event(Reset reset, bool initiallySet) : state_(std::make_shared<State>()) {
    state_->reset = reset;
    state_->signalled = initiallySet;
}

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

void Event::waiterCountChanged(int delta) {
    std::lock_guard lock(state_->mutex);
    state_->waiters += delta;
    if (state_->waiters <= 0) {
        state_->waiters = 0;
        state_->pulseTokens = 0;
    }
}

std::uint32_t Event::wait(std::uint32_t timeoutMs) {
    return waitForAny({this}, timeoutMs);
}

std::uint32_t waitForAny(const std::vector<Waitable*>& objects, std::uint32_t timeoutMs) {
    if (objects.empty()) return kWaitFailed;
    for (Waitable* object : objects)
        if (object == nullptr) return kWaitFailed;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(waitersMutex());
    auto acquire = [&]() -> std::uint32_t {
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->tryAcquire()) return static_cast<std::uint32_t>(i);
        return kWaitFailed;
    };
    std::uint32_t index = acquire();
    if (index != kWaitFailed) return index;
    if (timeoutMs == 0) return kWaitTimeout;
    for (Waitable* object : objects) object->waiterCountChanged(+1);
    for (;;) {
        if (timeoutMs == kInfinite) {
            waitersCondition().wait(lock);
        } else if (waitersCondition().wait_until(lock, deadline) == std::cv_status::timeout) {
            index = acquire();
            if (index == kWaitFailed) index = kWaitTimeout;
            break;
        }
        index = acquire();
        if (index != kWaitFailed) break;
    }
    for (Waitable* object : objects) object->waiterCountChanged(-1);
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

bool Thread::join(std::uint32_t timeoutMs) {
    std::unique_lock lock(state_->mutex);
    if (!state_->started) return true;
    if (state_->thread.joinable() && state_->thread.get_id() == std::this_thread::get_id()) return false;
    auto done = [&] { return state_->finished; };
    if (timeoutMs == kInfinite) state_->changed.wait(lock, done);
    else if (!state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), done)) return false;
    if (state_->thread.joinable()) {
        std::thread thread = std::move(state_->thread);
        lock.unlock();
        thread.join();
    }
    return true;
}

bool Thread::running() const {
    std::lock_guard lock(state_->mutex);
    return state_->started && !state_->finished;
}

std::uint32_t Thread::id() const {
    std::lock_guard lock(state_->mutex);
    return state_->id;
}

std::uint32_t Thread::currentId() {
    if (currentThreadId == 0) currentThreadId = allocateThreadId();
    return currentThreadId;
}

} // namespace platform
