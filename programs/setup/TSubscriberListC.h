#pragma once
// A fixed list of at most N subscribers, kept packed from the first slot in
// the order they were added; it owns none of them.
#include <cstdint>

template <class Subscriber, std::uint32_t N>
class TSubscriberListC {
public:
    virtual ~TSubscriberListC() = default;
    virtual bool isValid() const { return count_ <= N; }

    // True without storing anything for a null subscriber; false when full or already held.
    bool add(Subscriber subscriber)
    {
        if (subscriber == nullptr) {
            return true;
        }
        if (count_ >= N || contains(subscriber)) {
            return false;
        }
        slots_[count_++] = subscriber;
        return true;
    }
    // The later entries move one place forward; false when the subscriber is not held.
    bool remove(Subscriber subscriber)
    {
        for (std::uint32_t i = 0; subscriber != nullptr && i < count_; ++i) {
            if (slots_[i] != subscriber) {
                continue;
            }
            for (std::uint32_t k = i + 1; k < count_; ++k) {
                slots_[k - 1] = slots_[k];
            }
            slots_[--count_] = nullptr;
            return true;
        }
        return false;
    }
    // A null cursor moves to the first entry, the last entry to null; false at the end or for an empty list.
    bool next(Subscriber& cursor) const
    {
        if (count_ == 0) {
            cursor = nullptr;
            return false;
        }
        if (cursor == nullptr) {
            cursor = slots_[0];
            return true;
        }
        for (std::uint32_t i = 0; i + 1 < count_; ++i) {
            if (slots_[i] == cursor) {
                cursor = slots_[i + 1];
                return true;
            }
        }
        cursor = nullptr;
        return false;
    }
    bool contains(Subscriber subscriber) const
    {
        for (std::uint32_t i = 0; i < count_; ++i) {
            if (slots_[i] == subscriber) {
                return true;
            }
        }
        return false;
    }
    std::uint32_t count() const { return count_; }

private:
    Subscriber slots_[N] = {};
    std::uint32_t count_ = 0;
};
