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

// Fibonacci hashing spreads the consecutive key words of a job over the table.
std::size_t startSlot(std::uint32_t hash, std::size_t tableSize)
{
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ULL) >> 32) &
           (tableSize - 1);
}

} // namespace

std::size_t PointNameRegistryC::nameSlot(std::string_view name, std::uint32_t hash) const
{
    const std::size_t mask = byName_.size() - 1;
    for (std::size_t slot = startSlot(hash, byName_.size());; slot = (slot + 1) & mask) {
        const std::uint32_t held = byName_[slot];
        if (held == 0) {
            return slot;
        }
        const EntryT& entry = entries_[held - 1];
        if (entry.hash == hash && nameOf(entry) == name) {
            return slot;
        }
    }
}

std::size_t PointNameRegistryC::keyWordSlot(std::int32_t keyWord) const
{
    const std::size_t mask = byKeyWord_.size() - 1;
    for (std::size_t slot = startSlot(static_cast<std::uint32_t>(keyWord), byKeyWord_.size());;
         slot = (slot + 1) & mask) {
        const std::uint32_t held = byKeyWord_[slot];
        if (held == 0 || entries_[held - 1].keyWord == keyWord) {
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
        if (entry.firstOfName) {
            byName_[nameSlot(nameOf(entry), entry.hash)] = static_cast<std::uint32_t>(i + 1);
        }
        const std::size_t slot = keyWordSlot(entry.keyWord);
        if (byKeyWord_[slot] == 0) {
            byKeyWord_[slot] = static_cast<std::uint32_t>(i + 1);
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
    const bool seen = byName_[slot] != 0;
    if (!seen) {
        byName_[slot] = number;
    }
    const std::size_t wordSlot = keyWordSlot(keyWord);
    if (byKeyWord_[wordSlot] == 0) {
        byKeyWord_[wordSlot] = number;
    }
    entries_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(name.size()), hash,
                        keyWord, !seen});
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
    const std::uint32_t held = byKeyWord_[keyWordSlot(keyWord)];
    if (held == 0) {
        return false;
    }
    const EntryT& entry = entries_[held - 1];
    name = nameOf(entry);
    firstOfName = entry.firstOfName;
    return true;
}
