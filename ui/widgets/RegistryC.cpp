/*
 * Keeps the adapters in two structures that change together: a packed array in registration order
 * and a hash table keyed by id. A lookup by id goes through the table alone, while a removal first
 * finds the place in the array and then closes the gap in both. The array's capacity of 493 leaves
 * more than half of the 1024 slots free, so a probe for an absent id ends at an empty slot.
 */
#include "ui/widgets/RegistryC.h"

#include <cstring>

#include "ui/adapters/AdgetC.h"

RegistryC& RegistryC::getInstance()
{
    static RegistryC registry;
    return registry;
}

RegistryC::RegistryC() = default;

// The top ten bits of the 32-bit product pick the slot: ids 1, 2 and 3 land in 632, 241 and 874.
int RegistryC::slotOf(std::int16_t id)
{
    // Dialogs number their fields one after another: a multiplicative hash spreads such runs.
    return static_cast<int>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(id)) * 2654435761u) >> 22) &
           (kSlots - 1);
}

int RegistryC::findSlot(std::int16_t id) const
{
    for (int slot = slotOf(id);; slot = (slot + 1) & (kSlots - 1)) {
        // An empty slot proves the id absent, because insertSlot would have used it. This holds
        // only while eraseSlot leaves no gap inside a probe run.
        if (slots_[slot].adapter == nullptr) {
            return -1;
        }
        if (slots_[slot].id == id) {
            return slot;
        }
    }
}

void RegistryC::insertSlot(std::int16_t id, AdgetC* adapter)
{
    int slot = slotOf(id);
    while (slots_[slot].adapter != nullptr) {
        slot = (slot + 1) & (kSlots - 1);
    }
    slots_[slot].id = id;
    slots_[slot].adapter = adapter;
}

void RegistryC::eraseSlot(std::int16_t id)
{
    int hole = findSlot(id);
    if (hole < 0) {
        return;
    }
    // Backward shift: an entry behind the hole moves into it unless its home
    // slot lies cyclically after the hole, so that every probe run stays unbroken.
    for (int slot = (hole + 1) & (kSlots - 1); slots_[slot].adapter != nullptr; slot = (slot + 1) & (kSlots - 1)) {
        const int home = slotOf(slots_[slot].id);
        const int fromHome = (slot - home) & (kSlots - 1);
        const int fromHole = (slot - hole) & (kSlots - 1);
        // With the hole at 5, an entry in slot 6 whose home is 5 moves back (1 >= 1), while one
        // whose home is 6 stays (0 < 1).
        if (fromHome >= fromHole) {
            slots_[hole] = slots_[slot];
            hole = slot;
        }
    }
    slots_[hole] = EntryT{};
}

int RegistryC::add(AdgetC* adapter, std::int16_t id)
{
    if (id == AdgetC::kNoId || id < 0 || adapter == nullptr) {
        return 0;
    }
    // Tested before the capacity, so that repeating a registered pair still gives 1 in a full
    // registry.
    if (AdgetC* present = find(id)) {
        return present == adapter ? 1 : 0;
    }
    if (count_ >= kCapacity) {
        return 0;
    }
    entries_[count_].id = id;
    entries_[count_].adapter = adapter;
    ++count_;
    insertSlot(id, adapter);
    foreignIds_ = foreignIds_ || adapter->getId() != id;
    return 1;
}

AdgetC* RegistryC::find(std::int16_t id) const
{
    if (id < 0) {
        return nullptr;
    }
    const int slot = findSlot(id);
    return slot >= 0 ? slots_[slot].adapter : nullptr;
}

void RegistryC::removeAt(int place)
{
    // Must come first: the memmove overwrites the entry from which the id is read.
    eraseSlot(entries_[place].id);
    std::memmove(&entries_[place], &entries_[place + 1], sizeof(EntryT) * static_cast<std::size_t>(count_ - place - 1));
    --count_;
    entries_[count_] = EntryT{};
}

std::int16_t RegistryC::removeAdapter(const AdgetC* adapter)
{
    if (adapter == nullptr) {
        return AdgetC::kUnregisteredId;
    }
    auto removeFound = [&](int place) {
        const std::int16_t id = entries_[place].id;
        removeAt(place);
        return id;
    };
    if (!foreignIds_) {
        for (int place = count_ - 1; place >= 0; --place) {
            if (entries_[place].adapter == adapter) {
                return removeFound(place);
            }
        }
        return AdgetC::kUnregisteredId;
    }
    // An adapter may hold several places here; one call removes the oldest of them and leaves the
    // others.
    for (int place = 0; place < count_; ++place) {
        if (entries_[place].adapter == adapter) {
            return removeFound(place);
        }
    }
    return AdgetC::kUnregisteredId;
}

AdgetC* RegistryC::removeById(std::int16_t id)
{
    if (find(id) == nullptr) {
        return nullptr;
    }
    for (int place = 0; place < count_; ++place) {
        if (entries_[place].id == id) {
            AdgetC* adapter = entries_[place].adapter;
            removeAt(place);
            return adapter;
        }
    }
    return nullptr;
}
