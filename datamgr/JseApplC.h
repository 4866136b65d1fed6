#pragma once
// The job-selection program: the begin panels push it to choose or create a
// job. It hosts the job search dialog and keeps the id of the program that
// called it, with which the search records.
#include <cstdint>

#include "shell/ApplicationC.h"

class JseApplC : public UserApplicationC {
public:
    explicit JseApplC(std::uint8_t callerProgram) : callerProgram_(callerProgram) {}
    ~JseApplC() override = default;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    std::uint8_t getCallerProgram() const { return callerProgram_; }

private:
    std::uint8_t callerProgram_;
};
