/*
 * Numbers the fixed program set by position and maps program numbers to the text ids of their
 * names.
 */
#include "instrument/ProgramListC.h"

#include "shell/resources/UIStringC.h"

void ProgramListC::build()
{
    // Clearing first lets build run again without doubling the entries. Positions come from the
    // size before each insertion, so program 6 gets position 1 and program 3 position 2.
    entries_.clear();
    for (std::int32_t program : kProgramSet) {
        entries_.push_back({static_cast<std::uint16_t>(entries_.size() + 1), program});
    }
}

std::int32_t ProgramListC::getProgramAt(std::uint16_t position) const
{
    for (const ProgramEntryT& entry : entries_) {
        if (entry.position == position) {
            return entry.programNumber;
        }
    }
    return 0;
}

std::int16_t ProgramListC::getProgramNameId(std::int32_t programNumber)
{
    // The offset grows by one after each skipped text: 9 gives 2509, 10 gives 2511 and 18 gives
    // 2519.
    if (programNumber >= 1 && programNumber <= 9) {
        return static_cast<std::int16_t>(2500 + programNumber);
    }
    // Text 2510 belongs to no program.
    if (programNumber >= 10 && programNumber <= 18) {
        return static_cast<std::int16_t>(2501 + programNumber);
    }
    // Text 2520 belongs to no program either.
    switch (programNumber) {
    // From here the ids follow no single offset, as 21 has 2525 while 22 has 2523, so each is
    // listed.
    case 19: return 2521;
    case 20: return 2522;
    case 21: return 2525;
    case 22: return 2523;
    case 23: return 2524;
    case 24: return 2526;
    default: return 0;
    }
}

void ProgramListC::getProgramName(std::int32_t programNumber, UIStringC& name)
{
    const std::int16_t textId = getProgramNameId(programNumber);
    name = textId != 0 ? UIStringC(textId) : UIStringC();
}
