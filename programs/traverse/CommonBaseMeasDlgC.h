#pragma once
// The base of the traverse measuring dialogs, on the quick-coding dialog
// base: the measured values as the instrument's pools hold them, the point id
// of the next measurement and the target height, and the measure, record,
// measure-and-record, EDM-settings and user-key operations with their
// instrument handling.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class TraProgramDataC;
class TraverseApplC;

class CommonBaseMeasDlgC : public LiteCodingDlgC {
public:
    // The dialog id is also the base of the coding fields.
    explicit CommonBaseMeasDlgC(std::int16_t dialogId);
    ~CommonBaseMeasDlgC() override = default;

    // An angle measurement starts; at the first opening the point id becomes the job's next free id and
    // the target height is read.
    void onOpened() override;

    virtual void setApplication(TraverseApplC* application) { application_ = application; }
    virtual TraverseApplC* getApplication() const { return application_; }
    // Records the measured values; true when a measurement was recorded.
    virtual bool recordValues(CommandC** command);
    virtual void measureDistance(CommandC** command);
    // True when the distance was measured and the measurement recorded.
    virtual bool measureAndRecord(CommandC** command);
    virtual void openEdmSettings(CommandC** command);
    virtual void afterDistance() {}
    virtual bool canMeasure() { return true; }
    virtual void setDistanceRequired(bool required) { distanceRequired_ = required ? 1 : 0; }
    virtual void runUserKey(std::uint32_t userKey, CommandC** command);
    virtual void afterTargetSwitch() {}
    // Reads the values and leaves a no-op in an empty slot.
    virtual void refreshValues(CommandC** command);
    virtual void readMeasuredValues();

    bool isDistanceRequired() const { return distanceRequired_ != 0; }
    const UIStringC& getPointId() const { return pointId_; }
    // The point id of the next measurement as its field edits it.
    UIStringC& getPointIdText() { return pointId_; }
    double getTargetHeight() const { return targetHeight_; }
    double getHz() const { return hz_; }
    double getV() const { return v_; }
    double getSlopeDistance() const { return slopeDistance_; }
    double getHorizontalDistance() const { return horizontalDistance_; }
    double getHeightDifference() const { return heightDifference_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    TraProgramDataC* getProgramData() const;

protected:
    // The recording with the save service and what follows it; true when a measurement was stored.
    bool recordWithService();
    void markDistanceMeasured(bool measured) { distanceMeasured_ = measured ? 1 : 0; }
    bool isFirstEnter() const { return firstEnter_ != 0; }
    void clearFirstEnter() { firstEnter_ = 0; }
    static void consume(CommandC** command);

    double targetHeight_;
    double hz_;
    double v_;
    double slopeDistance_;
    double horizontalDistance_;
    double heightDifference_;
    double east_;
    double north_;
    double height_;
    UIStringC pointId_;

private:
    std::uint8_t distanceMeasured_ = 0;
    std::uint8_t distanceRequired_ = 1;
    std::uint8_t firstEnter_ = 1;
    TraverseApplC* application_ = nullptr;
};
