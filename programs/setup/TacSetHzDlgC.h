#pragma once
// Stand-in for the set-Hz and lock-Hz dialogs until station setup is built: each shows its title and closes.
#include "system/StandInPageC.h"

class TacSetHzDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2790;
    TacSetHzDlgC(double hz, bool hzRight) : StandInPageC(kDialogId), hz_(hz), hzRight_(hzRight) {}
    double getHz() const { return hz_; }
    bool isHzRight() const { return hzRight_; }

private:
    double hz_;
    bool hzRight_;
};

class TacLockHzDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 2800;
    TacLockHzDlgC(double hz, bool hzRight) : StandInPageC(kDialogId), hz_(hz), hzRight_(hzRight) {}
    double getHz() const { return hz_; }
    bool isHzRight() const { return hzRight_; }

private:
    double hz_;
    bool hzRight_;
};
