#pragma once
// The names under which the LandXML document's points were written, in the
// order they were registered: a later point of a name taken before gets a
// decorated name, and setups and observations find a record's point by the
// key word of the record. Kept in flat tables, a few bytes a point and
// without an allocation for each, so that a job of a million points is
// registered at the cost of a small one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PointNameRegistryC {
public:
    // Appends an entry of the name and key word; true when an earlier entry had the same name.
    bool add(std::string_view name, std::int32_t keyWord);
    // The first entry of the key word: its name, and whether no earlier entry had that name. False when the
    // key word was never registered.
    bool find(std::int32_t keyWord, std::string_view& name, bool& firstOfName) const;
    // Room for the entries of a job whose size is known, made before the first.
    void reserve(std::size_t entries);

private:
    struct EntryT {
        std::uint32_t offset;
        std::uint32_t length;
        std::int32_t keyWord;
        bool firstOfName;
    };

    std::string_view nameOf(const EntryT& entry) const { return {names_.data() + entry.offset, entry.length}; }
    // The slot of the name's first entry, or the empty slot where it goes.
    std::size_t nameSlot(std::string_view name, std::uint32_t hash) const;
    std::size_t keyWordSlot(std::int32_t keyWord) const;
    // Both tables rebuilt at the size from the entries, in their order, so that the first entry of each
    // name and key word keeps its place.
    void rebuild(std::size_t tableSize);

    // The names one after the other; an entry holds its place in them.
    std::string names_;
    std::vector<EntryT> entries_;
    // Open-addressed tables of the first entry of each name and of each key word: the name's hash or the
    // key word in the high half of a slot, the entry's number plus one in the low half (0: empty slot).
    // Both are one size, a power of two at least twice the entries.
    std::vector<std::uint64_t> byName_;
    std::vector<std::uint64_t> byKeyWord_;
};
