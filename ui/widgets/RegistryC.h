#pragma once
// Every live adapter under its 16-bit id, so that a widget read from a layout
// finds the adapter that feeds it. Used places are packed from the first one in
// registration order; a full registry refuses silently. Host thread only.
#include <cstdint>

class AdgetC;

class RegistryC {
public:
    static constexpr int kCapacity = 493;

    static RegistryC& getInstance();

    RegistryC();
    virtual ~RegistryC() = default;
    RegistryC(const RegistryC&) = delete;
    RegistryC& operator=(const RegistryC&) = delete;

    // False when full (a full registry takes nothing more).
    virtual bool isValid() const { return count_ >= 0 && count_ < kCapacity; }

    // 1 when the adapter is registered under the id afterwards; the same pair
    // twice keeps one entry. Id 2, a negative id, a null adapter, a taken id
    // and a full registry give 0.
    int add(AdgetC* adapter, std::int16_t id);
    AdgetC* find(std::int16_t id) const;
    // The removed id, or 1 when the adapter was not registered.
    std::int16_t removeAdapter(const AdgetC* adapter);
    // The removed adapter, or null.
    AdgetC* removeById(std::int16_t id);
    bool isEmpty() const { return count_ == 0; }
    int getCount() const { return count_; }

private:
    void removeAt(int place);

    // Every widget of a new dialog looks its adapter up, and every adapter
    // registers and leaves again: the ids are also kept in an open-addressed
    // table (linear probing, at most half full), so that none of these walks
    // the places.
    static constexpr int kSlots = 1024;
    static int slotOf(std::int16_t id);
    int findSlot(std::int16_t id) const;
    void insertSlot(std::int16_t id, AdgetC* adapter);
    void eraseSlot(std::int16_t id);

    struct EntryT {
        std::int16_t id = -1;
        AdgetC* adapter = nullptr;
    };
    EntryT entries_[kCapacity];
    std::int16_t count_ = 0;
    EntryT slots_[kSlots];
    // Set once an adapter is registered under an id that is not its own; until
    // then each adapter holds one place at most, and removing it looks from the
    // newest place back, where a closing dialog's adapters are.
    bool foreignIds_ = false;
};
