#pragma once
// The 3D offset: the surveyor enters the target's offsets from the measured
// point (along the line of sight, square to it, in height) and whether they
// apply to the next record only or until changed; confirming writes them to
// the instrument (system values 570 to 572, statuses 168 and 214), where the
// recording service applies them. Its dialog also calls the cylinder offset.
// Callers outside the list get the not-active box, whose end ends the program.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "jobdb/ProgramIds.h"

class O3dApplC : public UserApplicationC {
public:
    // The program number that the 3D offset hands to the functions of its user keys.
    static constexpr int kProgramId = program_id::kOffset3D;
    // Its count in the usage statistics.
    static constexpr int kUsageId = 193;

    // The number of the program from which it was started.
    explicit O3dApplC(int programNumber) : programNumber_(static_cast<std::uint8_t>(programNumber)) {}

    void handleCommand(CommandC** command) override;
    bool start() override;
    // Its dialog is deleted: a new one reads the stored values again at the next start.
    bool stop() override;
    bool resume() override { return ApplicationC::resume(); }

    // True for the programs from which the entry dialog opens.
    static bool isPermittedCaller(int programNumber);

private:
    std::uint8_t programNumber_;
};
