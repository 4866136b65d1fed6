#pragma once
// Staking out the points that divide the reference line into segments: the
// step keys move through segment points 1 to n (and round), each target lies
// on the line at its chainage and is stored under a label made of the segment
// number and the chainage.
#include <cstdint>

#include "programs/stakeout/RLiStoLinePointDlgC.h"

class RLiStoLSegDlgC : public RLiStoLinePointDlgC {
public:
    static constexpr std::int16_t kDialogId = 12890;
    // The segment points are flagged 1 in their target records.
    static constexpr int kTargetFlag = 1;

    RLiStoLSegDlgC();

    double getSegment() const { return segment_; }
    double getChainage() const { return chainage_; }
    void computeSegmentChainage();

protected:
    double targetOffset() const override { return 0.0; }
    double targetChainage() const override { return chainage_; }
    void stepPoint(bool forward, const CommandC* command) override;
    bool fillTarget(FSRefLineTargetPointC& record) override;

private:
    void renewTexts();

    double segment_;
    double chainage_;
};
