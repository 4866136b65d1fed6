#pragma once
// The road measuring dialog of the start point of the element.
#include "programs/road/RoadBaseMeaDlgC.h"

class RoadMer1DlgC : public RoadBaseMeaDlgC {
public:
    static constexpr std::int16_t kDialogId = 16020;

    explicit RoadMer1DlgC(RoadApplC& program);
    ~RoadMer1DlgC() override;

    void measureAndRecord(CommandC** command) override;
};
