/*
 * Keeps the written ids of an export in a hash table with open slots and decides whether the
 * latest one may go out. admitLastPointId() reads the id pair that lastVsfPointId() holds, so it
 * must run after that point's words are stored and before another id replaces them. The same
 * stored id may come again; a different one with the same written form is refused.
 */
#include "formats/vsf/VsfPointIdCheckC.h"

#include "formats/vsf/VsfWords.h"

namespace {
// Slots of a fresh table; it doubles whenever it is half full.
constexpr std::size_t kFirstSlots = 1024;

// FNV-1a over the bytes of the id.
std::uint64_t hashOf(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char character : text) {
        hash = (hash ^ static_cast<unsigned char>(character)) * 1099511628211ull;
    }
    return hash;
}
} // namespace

std::size_t VsfPointIdCheckC::slotOf(std::string_view written, std::uint64_t hash) const
{
    // The mask works because the slot count is a power of two: 1024, then doubled. The probe ends
    // because at least half of the slots are free.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t number = slots_[slot];
        if (number == 0) {
            return slot;
        }
        const EntryT& entry = entries_[number - 1];
        if (entry.hash == hash && textAt(entry.writtenAt, entry.writtenLength) == written) {
            return slot;
        }
    }
}

void VsfPointIdCheckC::grow()
{
    // Slots depend on the mask, so all are refilled from the entries' kept hashes; entry numbers
    // stay.
    slots_.assign(slots_.empty() ? kFirstSlots : 2 * slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t slot = entries_[i].hash & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

bool VsfPointIdCheckC::admitLastPointId()
{
    const VsfPointIdT& id = lastVsfPointId();
    if (id.stored.empty()) {
        return true;
    }
    // With 1024 slots the 513th entry gives 1026 and doubles the table. An empty table also grows
    // here, before slotOf() needs it.
    if (2 * (entries_.size() + 1) > slots_.size()) {
        grow();
    }
    // A written id is never empty, nor the id it was changed from.
    const bool changed = id.stored != id.written;
    const std::uint64_t hash = hashOf(id.written);
    const std::size_t slot = slotOf(id.written, hash);
    if (slots_[slot] == 0) {
        EntryT entry{hash, static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(id.written.size()),
                     0, 0};
        texts_ += id.written;
        if (changed) {
            entry.storedAt = static_cast<std::uint32_t>(texts_.size());
            entry.storedLength = static_cast<std::uint32_t>(id.stored.size());
            texts_ += id.stored;
            ++changedCount_;
        }
        entries_.push_back(entry);
        slots_[slot] = static_cast<std::uint32_t>(entries_.size());
        return true;
    }
    // The id was written before: again by the same stored id, or by another point.
    const EntryT& entry = entries_[slots_[slot] - 1];
    // After "007" went out as "7", a stored "7" is refused, while "007" is admitted again.
    if (entry.storedLength == 0 ? !changed : textAt(entry.storedAt, entry.storedLength) == id.stored) {
        return true;
    }
    ++leftOutCount_;
    return false;
}

void VsfPointIdCheckC::reset()
{
    texts_.clear();
    entries_.clear();
    slots_.clear();
    changedCount_ = 0;
    leftOutCount_ = 0;
}
