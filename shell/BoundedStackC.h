#pragma once
// A fixed array of object pointers used as a stack. It deletes nothing: its
// holder deletes the objects it pops.
#include <array>
#include <cstdint>

#include "platform/Check.h"

template <typename T, int N>
class BoundedStackC {
public:
    BoundedStackC() { init(); }

    void init()
    {
        slots_.fill(nullptr);
        top_ = -1;
    }
    int count() const { return top_ + 1; }
    static constexpr int capacity() { return N; }
    bool isEmpty() const { return top_ < 0; }
    bool isFull() const { return count() == N; }
    // Ignored when full. A null object would leave a hole below the top: the
    // holders refuse nulls before they push.
    void push(T* object)
    {
        STATION_CHECK(object != nullptr);
        if (!isFull()) {
            slots_[++top_] = object;
        }
        STATION_CHECK(isConsistent());
    }
    // Null when empty.
    T* pop()
    {
        if (isEmpty()) {
            return nullptr;
        }
        T* object = slots_[top_];
        slots_[top_--] = nullptr;
        STATION_CHECK(isConsistent());
        return object;
    }
    T* top() const { return isEmpty() ? nullptr : slots_[top_]; }
    // The object at a place from the bottom (0), null outside the stack.
    T* at(int place) const { return place >= 0 && place <= top_ ? slots_[place] : nullptr; }
    bool isConsistent() const
    {
        if (top_ < -1 || top_ > N - 1) {
            return false;
        }
        for (int place = 0; place < N; ++place) {
            if ((place <= top_) != (slots_[place] != nullptr)) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<T*, N> slots_;
    std::int16_t top_ = -1;
};
