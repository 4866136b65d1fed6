#pragma once
// One height for the area's volume, measured or found in the job: the first
// height (dialog 4970) or the second (4971), whose difference is the volume's
// height difference. ESC goes back to the volume.
#include <cstdint>

#include "programs/measure/AreaPointDlgC.h"

class AreaMdhDlgC : public AreaPointDlgC {
public:
    static constexpr std::int16_t kFirstHeightId = 4970;
    static constexpr std::int16_t kSecondHeightId = 4971;

    AreaMdhDlgC(std::int16_t dialogId, AreaDataC* data);
    ~AreaMdhDlgC() override { close(); }

    // True when a height was taken by the point search (the program then moves on).
    bool isHeightTaken() const { return heightTaken_ != 0; }

protected:
    int searchMode() const override { return 2; }
    bool takeFoundPoint(bool read, double east, double north, double height) override;
    void takeRecordedPoint(CommandC** command) override;

private:
    void storeHeight(double height);

    double takenHeight_ = HUGE_VAL;
    std::uint8_t firstHeight_;
    std::uint8_t heightTaken_ = 0;
};
