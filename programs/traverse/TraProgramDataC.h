#pragma once
// The traverse program's data: its state and the one before, the closing
// request and how the traverse is closed, the sets of the station being
// measured, and the three working points (backsight, foresight, check point).
#include <cstdint>
#include <memory>

#include "programs/traverse/TraPointC.h"
#include "programs/traverse/TraStationSetsC.h"

class TraProgramDataC {
public:
    enum WorkingPointT : int { kBacksightPoint = 0, kForesightPoint = 1, kCheckPoint = 2 };
    // Bits of the closing mask.
    enum ClosingBitT : std::int32_t { kOpenEnd = 1, kClosingPoint = 2, kClosingAzimuthPoint = 4 };

    TraProgramDataC() = default;
    ~TraProgramDataC() = default;
    TraProgramDataC(const TraProgramDataC&) = delete;
    TraProgramDataC& operator=(const TraProgramDataC&) = delete;

    TraStationSetsC* getStationSets() const { return stationSets_.get(); }
    // New sets from the job's configuration; the present ones go (their records stay).
    void createStationSets(bool withBacksight);
    // One measurement back, with the coding of the job's newest measurement taken into the coding state.
    void stepBackMeasurement();

    std::int32_t getState() const { return state_; }
    void setState(std::int32_t state) { state_ = state; }
    std::int32_t getPreviousState() const { return previousState_; }
    void setPreviousState(std::int32_t state) { previousState_ = state; }
    bool isClosingRequested() const { return closingRequested_ != 0; }
    void setClosingRequested(bool requested) { closingRequested_ = requested ? 1 : 0; }
    std::int32_t getClosingMask() const { return closingMask_; }
    void setClosingMask(std::int32_t mask) { closingMask_ = mask; }

    // Index 0 to 2; others are taken modulo 3.
    TraPointC& getWorkingPoint(int index) { return points_[index % 3]; }
    void setWorkingPoint(int index, const TraPointC& point) { points_[index % 3] = point; }

private:
    std::unique_ptr<TraStationSetsC> stationSets_;
    std::int32_t state_ = 0;
    std::int32_t previousState_ = 0;
    std::uint8_t closingRequested_ = 0;
    std::int32_t closingMask_ = kOpenEnd;
    TraPointC points_[3];
};
