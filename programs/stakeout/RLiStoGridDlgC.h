#pragma once
// Staking out the nodes of a grid laid along the reference line: grid lines
// across the line from a start chainage at a chainage increment and grid
// lines parallel to it at multiples of an offset increment. The position in
// the grid is the geometry's, so that the stake-out goes on where it left.
#include <cstdint>

#include "programs/stakeout/RLiStoLinePointDlgC.h"

class RLiStoGridDlgC : public RLiStoLinePointDlgC {
public:
    static constexpr std::int16_t kDialogId = 12850;
    static constexpr int kTargetFlag = 0;

    RLiStoGridDlgC();

    double getChainage() const { return chainage_; }
    double getOffset() const { return offset_; }

protected:
    double targetOffset() const override { return offset_; }
    double targetChainage() const override;
    void stepPoint(bool forward, const CommandC* command) override;
    bool fillTarget(FSRefLineTargetPointC& record) override;

private:
    void renewTexts();

    double chainage_;
    double offset_;
};
