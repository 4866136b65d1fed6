#pragma once
// Stand-in for the instrument-setting pages until they are built: each page shows its title and closes.
#include "system/StandInPageC.h"

// The compensator setting (off, one axis, two axes).
class IsdCompensatorC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2000;
    IsdCompensatorC() : StandInPageC(kDialogId) {}
};

// The target height (system value 87).
class IsdHrInputDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2060;
    IsdHrInputDlgC() : StandInPageC(kDialogId) {}
};

// The instrument height (system value 88).
class IsdHiInputDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2070;
    IsdHiInputDlgC() : StandInPageC(kDialogId) {}
};
