#pragma once
// Stand-in for the file manager until it is built: it says that it is not available and returns.
#include <cstdint>

#include "system/FncStandInApplC.h"

class FileManagerApplC : public FncStandInApplC {
public:
    // The data manager's file-manager line names the program.
    static constexpr std::int16_t kNameTextId = 7888;
    FileManagerApplC() : FncStandInApplC(kNameTextId) {}
};

// The mode of the storage location for the file manager about to start.
void setFileLocationMode(std::uint32_t mode);
