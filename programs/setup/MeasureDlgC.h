#pragma once
// The measuring dialog base with its own readings: target height, Hz, V, the
// distances and angles of the last distance measurement and the measuring conditions,
// read from the instrument's pools, written into measurement records, and
// the instrument's Hz and target height set from its fields 80 and 81. The
// derived dialogs call the reads and writes from their own keys and store
// the records they fill. Quick coding comes from the coding base (base id =
// dialog id). Missing values are the program's no-value double.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "shell/CommandC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"

class FSMeasurementC;

class MeasureDlgC : public LiteCodingDlgC {
public:
    // The same field ids in every dialog on this base.
    enum FieldT : std::int16_t {
        kTargetHeight = 80,
        kHz = 81,
        kV = 82,
        kVAtDistance = 83,
        kSlopeDistance = 84,
        kHorizontalDistance = 85,
        kHeightDifference = 86,
    };

    // The coding base's fields take the ids after its base id (the dialog id unless a
    // derived dialog's own fields need those ids).
    explicit MeasureDlgC(std::int16_t dialogId, std::int16_t codingBaseId = 0);
    ~MeasureDlgC() override;
    MeasureDlgC(const MeasureDlgC&) = delete;
    MeasureDlgC& operator=(const MeasureDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // The dialog-level check only; the coding base is not consulted.
    bool refresh() override;
    // Starts an angle measurement and reads everything before the coding base opens.
    void onOpened() override;

    // Angles (and target height) of now; anglesValid when Hz and V were read.
    bool readAngles();
    // The values of the last distance measurement; 0 when its slope distance cannot be read.
    bool readDistances();
    bool readSettings();
    virtual void refreshReadings();
    // Clears the instrument's distance and every distance value here.
    bool clearDistance();
    // Measures a distance through the survey services; with a record, its distance part.
    bool measureDistance(FSMeasurementC* record);
    // Takes the instrument's last distance as it is.
    bool takeDistance(FSMeasurementC* record);
    // Reads the angles and writes them with target height and distance into the record.
    bool writeAngles(FSMeasurementC* record);
    void writeSettings(FSMeasurementC* record);
    // The commands of fields 80 and 81: set the instrument's target height or Hz.
    void handleFieldCommand(CommandC** command);
    // refreshReadings, and a no-op command when none stands.
    void refreshAndConsume(CommandC** command);

    double getTargetHeight() const { return targetHeight_; }
    double getHz() const { return hz_; }
    double getV() const { return v_; }
    double getSlopeDistance() const { return slopeDistance_; }
    double getHorizontalDistance() const { return horizontalDistance_; }
    double getHeightDifference() const { return heightDifference_; }
    bool isDistanceValid() const { return distanceValid_ != 0; }
    bool isHzRight() const { return hzRight_ != 0; }
    std::int16_t getEdmMode() const { return edmMode_; }
    double getPrismConstant() const { return prismConstant_; }
    UserCmdC& getUserCommand() { return userCommand_; }

protected:
    void setHz(double hz) { hz_ = hz; }
    void setTargetHeight(double height) { targetHeight_ = height; }

private:
    void clearDistanceValues();

    double targetHeight_ = 0.0;
    double hz_ = 0.0;
    double v_ = 0.0;
    double hzAtDistance_;
    double vAtDistance_;
    double slopeDistance_;
    double horizontalDistance_;
    double heightDifference_;
    std::uint8_t anglesValid_ = 0;
    std::uint8_t distanceValid_ = 0;
    std::uint8_t hzRight_ = 1;
    std::uint8_t hzCorrection_ = 0;
    std::uint8_t collimation_ = 0;
    std::uint8_t compensator_ = 0;
    std::uint8_t standingAxis_ = 0;
    double prismConstant_ = 0.0;
    std::int16_t edmMode_ = 0;
    std::int16_t prismType_ = 0;
    UserCmdC userCommand_;

    DistanceAdgC targetHeightField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    AngleAdgC vAtDistanceField_;
    DistanceAdgC slopeDistanceField_;
    DistanceAdgC horizontalDistanceField_;
    DistanceAdgC heightDifferenceField_;
};
