#pragma once
// The measurement viewer: a stored measurement with its angles, distances,
// target height and distance-meter settings, and the horizontal distance,
// height difference and coordinates computed from it. Its own soft keys delete
// the measurement (only those of the survey programs that may be deleted) or
// open the measurement editor.
#include <cstdint>

#include "datamgr/DamEvd3XDlgC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

class DamEvd34DlgC : public DamEvd3XDlgC {
public:
    static constexpr std::int16_t kDialogId = 7280;
    static constexpr std::int16_t kDeleteKey = 7300;
    static constexpr std::int16_t kEditKey = 7305;
    // The titles of a measurement, and of one taken as a set of angles.
    static constexpr int kTitleTextId = 7803;
    static constexpr int kSetTitleTextId = 7804;

    explicit DamEvd34DlgC(DamApplC* application);
    ~DamEvd34DlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override;

    const UIStringC& getTitle() const { return title_; }
    const UIStringC& getPointId() const { return pointId_; }
    const UIStringC& getPrismConstantText() const { return prismConstant_; }
    const UIStringC& getEdmModeText() const { return edmMode_; }
    double getHz() const { return hz_; }
    double getV() const { return v_; }
    double getTargetHeight() const { return targetHeight_; }
    double getSlopeDistance() const { return slopeDistance_; }
    double getHorizontalDistance() const { return horizontalDistance_; }
    double getHeightDifference() const { return heightDifference_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    void showRecord(const FSRecordKeyT& key) override;

private:
    void showNoRecord();
    void deleteMeasurement(CommandC** command);

    UIStringC title_;
    UIStringC pointId_;
    UIStringC edmTarget_;
    UIStringC edmMode_;
    UIStringC reflector_;
    UIStringC prismConstant_;
    double hz_;
    double v_;
    double targetHeight_;
    double slopeDistance_;
    double horizontalDistance_;
    double heightDifference_;
    double east_;
    double north_;
    double height_;
    StringAdgC titleField_;
    PointNoAdgC pointIdField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC slopeDistanceField_;
    DistanceAdgC horizontalDistanceField_;
    DistanceAdgC heightDifferenceField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
    StringAdgC edmTargetField_;
    StringAdgC edmModeField_;
    StringAdgC reflectorField_;
    StringAdgC prismConstantField_;
};
