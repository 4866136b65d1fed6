#pragma once
// The road measuring dialog of the end point of the element, which then checks the element.
#include "programs/road/RoadBaseMeaDlgC.h"

class RoadMer2DlgC : public RoadBaseMeaDlgC {
public:
    static constexpr std::int16_t kDialogId = 16080;

    explicit RoadMer2DlgC(RoadApplC& program);
    ~RoadMer2DlgC() override;

    void measureAndRecord(CommandC** command) override;
};
