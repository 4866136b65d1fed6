#pragma once
// Waitable objects of the instrument's operating system: auto- and manual-reset
// events (optionally named, so that two parts of the system open the same one)
// and waiting on several of them at once. Plain locks are std::mutex.
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class Waiter;

constexpr std::uint32_t kWaitTimeout = 258;       // the wait ran out of time
constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF; // bad arguments
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;   // wait without limit

// The threads waiting on one object at the moment. A signal wakes only these,
// never the threads that wait on other objects.
class WaiterList {
public:
    WaiterList() = default;
    WaiterList(const WaiterList&) = delete;
    WaiterList& operator=(const WaiterList&) = delete;
    void add(Waiter* waiter);
    void remove(Waiter* waiter);
    void wakeAll();

private:
    std::mutex mutex_;
    std::vector<Waiter*> waiters_;
};

class Waitable {
public:
    virtual ~Waitable();
    // Non-blocking: consumes the signal when the object is signalled (an
    // auto-reset event resets); true when it was signalled.
    virtual bool tryAcquire() = 0;
    // Whether the object is signalled, without consuming.
    virtual bool isSignalled() const = 0;

protected:
    // The object's waiters. Handles that share one object (two opens of a named
    // queue) answer the same list, so that a signal through either wakes them.
    virtual WaiterList& waiters() = 0;
    // Call after the object became signalled, without holding the object's own lock.
    void notifyWaiters();
    // Called when a waiter starts (+1) or stops (-1) waiting on this object.
    virtual void waiterCountChanged(int delta);
    friend std::uint32_t waitForAny(const std::vector<Waitable*>&, std::uint32_t);
};

class Event : public Waitable {
public:
    enum class Reset { Auto, Manual };
    explicit Event(Reset reset, bool initiallySet = false);
    // A named event: every open of the same name (case-insensitive) returns the
    // same object while somebody holds it.
    static std::shared_ptr<Event> openNamed(const std::wstring& name, Reset reset, bool initiallySet = false);

    void set();
    void reset();
    // Wakes the waiters without leaving the event set.
    void pulse();
    bool tryAcquire() override;
    bool isSignalled() const override;
    std::uint32_t wait(std::uint32_t timeoutMs); // 0 signalled, kWaitTimeout

protected:
    WaiterList& waiters() override;
    void waiterCountChanged(int delta) override;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Waits until one of the objects is signalled and consumes it: returns its
// index (the lowest when several are), kWaitTimeout, or kWaitFailed for an empty list.
std::uint32_t waitForAny(const std::vector<Waitable*>& objects, std::uint32_t timeoutMs);

// A thread that can be created suspended, as the services create their workers.
class Thread {
public:
    Thread();
    ~Thread(); // joins a started thread; a never-resumed one is discarded
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool start(std::function<void()> body, bool suspended);
    void resume();
    void setPriority(int relative); // recorded only
    int priority() const;
    // Waits up to timeoutMs for the body to return; true when it did.
    bool join(std::uint32_t timeoutMs);
    bool running() const;
    std::uint32_t id() const;
    static std::uint32_t currentId();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace platform
