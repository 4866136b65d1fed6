#pragma once
// The road measuring dialog of current points with their chainage and offset against the element.
#include "programs/road/RoadBaseMeaDlgC.h"

class RoadMerEnterDlgC : public RoadBaseMeaDlgC {
public:
    static constexpr std::int16_t kDialogId = 16190;

    explicit RoadMerEnterDlgC(RoadApplC& program);
    ~RoadMerEnterDlgC() override;

    void measureAndRecord(CommandC** command) override;
};
