#pragma once
// Stand-in for the EDM settings program until it is built: its first page shows its title and leaves the program.
#include "shell/ApplicationC.h"

class EdmSetupApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kDialogId = 1800;
    EdmSetupApplC() = default;
    bool start() override;
};
