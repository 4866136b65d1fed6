#pragma once
// Stand-in for the coding program until it is built: an application that only remembers its mode.
#include "shell/ApplicationC.h"

class CodingApplC : public ApplicationC {
public:
    // Mode 1 is the code selection, mode 2 the entry of attributes that need a value.
    explicit CodingApplC(int mode = 1) : mode_(mode) {}
    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }

private:
    int mode_;
};
