#pragma once
// The settings that the transfer dialogs change for the time of a transfer
// (the ASCII definitions set the distance unit, say), each with the value it
// had before its first change, written back when the data manager ends.
#include <cstdint>
#include <vector>

// One saved setting, copied by value.
struct SavedParameterT {
    enum GroupT : std::int32_t { kUnsetGroup = 0, kSystemValue = 1, kStatus = 2 };
    enum ValueTypeT : std::int32_t { kUnsetType = 0, kNumber = 1, kDouble = 2, kText = 3 };
    // A system text of at most 23 characters and the terminator.
    static constexpr std::size_t kTextSize = 24;

    std::int32_t group = kUnsetGroup;
    std::uint16_t parameterId = 0;
    std::int32_t valueType = kUnsetType;
    std::int16_t number = 0;
    double value = 0.0;
    char text[kTextSize] = {};
    // Passed on when a double is written back.
    std::uint8_t storeFlag = 0;
};

// Group, id and value type 0, an empty value and store flag 0.
void initSavedParameter(SavedParameterT& entry);
// A status needs an id and a number; a system value an id and a double or a
// text; any other group a group and an id.
std::uint8_t isSavedParameterValid(const SavedParameterT& entry);

// At most one entry per group and id, in the order in which they were saved.
class SavedParameterListC {
public:
    void clear();
    // Adds a copy of the entry; with readCurrent a status takes its current
    // value from the pool. 0 for a bad key, a setting saved already (the first
    // value stays) or a status that cannot be read.
    std::uint8_t save(const SavedParameterT& entry, bool readCurrent);
    std::uint8_t contains(const SavedParameterT& entry) const;
    // Fills in the value type and the value of the saved entry of the group and id.
    std::uint8_t find(SavedParameterT& entry) const;
    std::uint8_t remove(const SavedParameterT& entry);
    // Writes the saved value back and forgets it; 1 when the write succeeded.
    // An entry whose write is refused is forgotten too.
    std::uint8_t restore(const SavedParameterT& entry);
    // Writes every value back, the last saved first, and empties the list.
    void restoreAll();

    std::size_t size() const { return entries_.size(); }

private:
    // The index of the last entry of the group and id; -1 when none.
    long indexOf(const SavedParameterT& entry) const;

    std::vector<SavedParameterT> entries_;
};
