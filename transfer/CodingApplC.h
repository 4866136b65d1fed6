#pragma once
// Stand-in for the coding program until it is built: it keeps its mode and shows the not-available notice.
#include <cstdint>

#include "system/FncStandInApplC.h"

class CodingApplC : public FncStandInApplC {
public:
    // The FNC menu's coding line names the program.
    static constexpr std::int16_t kNameTextId = 4026;

    // Mode 1 is the code selection, mode 2 the entry of attributes that need a value.
    explicit CodingApplC(int mode = 1) : FncStandInApplC(kNameTextId), mode_(mode) {}
    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }

private:
    int mode_;
};
