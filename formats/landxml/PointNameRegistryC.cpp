#include "formats/landxml/PointNameRegistryC.h"

namespace {

constexpr std::size_t kFirstTableSize = 64;

// FNV-1a: point names are short, and their digits differ in the last places.
std::uint32_t hashOfName(std::string_view name)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return hash;
}

std::uint32_t tagOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
std::uint32_t numberOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
std::uint64_t slotOf(std::uint32_t tag, std::uint32_t number) { return (std::uint64_t{tag} << 32) | number; }

} // namespace

std::size_t PointNameRegistryC::nameSlot(std::string_view name, std::uint32_t hash) const
{
    const std::size_t mask = byName_.size() - 1;
    // Fibonacci hashing spreads the hashes of names that differ in one digit.
    std::size_t slot = static_cast<std::size_t>((std::uint64_t{hash} * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    for (;; slot = (slot + 1) & mask) {
        const std::uint64_t held = byName_[slot];
        if (numberOf(held) == 0) {
            return slot;
        }
        // The entry is read only when the hashes agree: in a large job it lies far from the table.
        if (tagOf(held) == hash && nameOf(entries_[numberOf(held) - 1]) == name) {
            return slot;
        }
    }
}

std::size_t PointNameRegistryC::keyWordSlot(std::int32_t keyWord) const
{
    const std::size_t mask = byKeyWord_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(keyWord);
    // A job's key words mostly run on one after another: taken as they are, each lands next to the one
    // before, and the table is walked in order rather than at random.
    for (std::size_t slot = tag & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = byKeyWord_[slot];
        if (numberOf(held) == 0 || tagOf(held) == tag) {
            return slot;
        }
    }
}

void PointNameRegistryC::rebuild(std::size_t tableSize)
{
    byName_.assign(tableSize, 0);
    byKeyWord_.assign(tableSize, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const EntryT& entry = entries_[i];
        const auto number = static_cast<std::uint32_t>(i + 1);
        if (entry.firstOfName) {
            const std::uint32_t hash = hashOfName(nameOf(entry));
            byName_[nameSlot(nameOf(entry), hash)] = slotOf(hash, number);
        }
        const std::size_t slot = keyWordSlot(entry.keyWord);
        if (numberOf(byKeyWord_[slot]) == 0) {
            byKeyWord_[slot] = slotOf(static_cast<std::uint32_t>(entry.keyWord), number);
        }
    }
}

bool PointNameRegistryC::add(std::string_view name, std::int32_t keyWord)
{
    if ((entries_.size() + 1) * 2 > byName_.size()) {
        rebuild(byName_.empty() ? kFirstTableSize : byName_.size() * 2);
    }
    const auto number = static_cast<std::uint32_t>(entries_.size() + 1);
    const std::uint32_t hash = hashOfName(name);
    const std::size_t slot = nameSlot(name, hash);
    const bool seen = numberOf(byName_[slot]) != 0;
    if (!seen) {
        byName_[slot] = slotOf(hash, number);
    }
    const std::size_t wordSlot = keyWordSlot(keyWord);
    if (numberOf(byKeyWord_[wordSlot]) == 0) {
        byKeyWord_[wordSlot] = slotOf(static_cast<std::uint32_t>(keyWord), number);
    }
    entries_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()), keyWord,
                        !seen});
    names_.append(name);
    return seen;
}

void PointNameRegistryC::reserve(std::size_t entries)
{
    std::size_t tableSize = byName_.empty() ? kFirstTableSize : byName_.size();
    while (tableSize < entries * 2) {
        tableSize *= 2;
    }
    if (tableSize != byName_.size()) {
        rebuild(tableSize);
    }
    entries_.reserve(entries);
}

bool PointNameRegistryC::find(std::int32_t keyWord, std::string_view& name, bool& firstOfName) const
{
    if (byKeyWord_.empty()) {
        return false;
    }
    const std::uint32_t held = numberOf(byKeyWord_[keyWordSlot(keyWord)]);
    if (held == 0) {
        return false;
    }
    const EntryT& entry = entries_[held - 1];
    name = nameOf(entry);
    firstOfName = entry.firstOfName;
    return true;
}
