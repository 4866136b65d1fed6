#pragma once
// The program list of the programs menu: the program numbers in the order they
// are offered, and their names. The launcher that turns a number into a call of
// the program's application stands above the programs (system/ProgramLauncher.h).
#include <cstdint>
#include <vector>

class UIStringC;

// One entry of the list: its 1-based position and its program number.
struct ProgramEntryT {
    std::uint16_t position;
    std::int32_t programNumber;
};

class ProgramListC {
public:
    // The program numbers of the menu, in the order they are offered; programs
    // built later come after the first nine, so that positions and stored
    // shortcuts keep their meaning.
    static constexpr std::int32_t kProgramSet[] = {6, 3, 2, 7, 8, 9, 4, 5, 21, 12, 23, 22, 11, 10};

    ProgramListC() = default;

    // Empties the list and fills it with the program set.
    void build();
    std::uint16_t getCount() const { return static_cast<std::uint16_t>(entries_.size()); }
    // The program number of the first entry at that position; 0 when none (position 0 never matches).
    std::int32_t getProgramAt(std::uint16_t position) const;
    // The language text of the program's name; empty for a number without a name.
    static void getProgramName(std::int32_t programNumber, UIStringC& name);
    // The text id of the program's name; 0 for a number without a name.
    static std::int16_t getProgramNameId(std::int32_t programNumber);

private:
    std::vector<ProgramEntryT> entries_;
};
