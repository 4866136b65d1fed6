#pragma once
// The base of the three road measuring dialogs, which measure the element's
// start point, its end point, and current points with their chainage and
// offset. A dialog with base id B numbers its fields B+1 to B+29 and its soft
// keys B+30 to B+38; its dialog description decides which of the fields it
// shows. It holds the angles and the live (relation 22), held (relation 23)
// and kept distances and coordinates of the last measurement.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RoadApplC;
class RoadStoDataC;

class RoadBaseMeaDlgC : public UserDialogAdgC {
public:
    // Offsets of the fields and soft keys from the base id.
    enum OffsetT : std::int16_t {
        kStartIdField = 1,
        kEndIdField = 2,
        kCurrentIdField = 3,
        kTargetHeightField = 4,
        kHzField = 5,
        kVField = 6,
        kChainageField = 21,
        kOffsetField = 22,
        kAlongField = 23,
        kHeightField = 24,
        kSoftkeysField = 29,
        kMeasureRecordKey = 30,
        kSearchKey = 31,
        kRecordKey = 32,
        kDistKey = 33,
        kSearchAllKey = 34,
        kSearchOptionKey = 35,
        kEdmKey = 36,
        kEntryKey = 37,
        kViewKey = 38,
    };

    ~RoadBaseMeaDlgC() override;
    RoadBaseMeaDlgC(const RoadBaseMeaDlgC&) = delete;
    RoadBaseMeaDlgC& operator=(const RoadBaseMeaDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Target height, every value, the angles following the telescope.
    void onOpened() override;

    // Measures and records the point of the dialog's role and moves on; a
    // point that cannot be measured, read or recorded keeps the dialog.
    virtual void measureAndRecord(CommandC** command) = 0;
    void readLiveValues();
    void readHeldValues(bool firstOpen);
    void readAllValues();
    void measure();
    // Records the measured point of the role without a new measurement.
    void recordPoint(CommandC** command);

    double getTargetHeight() const { return targetHeight_; }
    double getKeptHorizontalDistance() const { return keptHorizontalDistance_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    RoadBaseMeaDlgC(std::int16_t baseId, RoadApplC& program);

    // The point id of the dialog's role.
    UIStringC& rolePointId();
    // Measured for the role: the distance, then the point read into the role's coordinates.
    bool measureRolePoint();
    // Records the measurement under the id (advanced on success); false when it was not recorded.
    bool recordUnder(UIStringC& pointId);
    // After the end point: its check and the dialog of the element (or the start point again).
    void moveOnAfterEndPoint(CommandC** command);
    // After measuring or recording: the kept distance forgotten, the distance cleared unless continuous.
    void forgetDistance();
    // A current point outside the element: the range question or its chainage dropped.
    void checkRange(CommandC** command);
    void clearCurrentValues();

    RoadApplC& program_;
    RoadStoDataC& data_;

private:
    void handleKey(std::uint32_t key, CommandC** command);
    void handleUserKey(std::uint32_t key, CommandC** command);
    void handleUserCommand(CommandC** command);
    void writeTargetHeight();
    std::int16_t fieldId(std::int16_t offset) const { return static_cast<std::int16_t>(getId() + offset); }

    UserCmdC confirm_{CommandC::User, 0};
    double targetHeight_ = HUGE_VAL;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double liveSlopeDistance_ = HUGE_VAL;
    double liveHeightDifference_ = HUGE_VAL;
    double liveEast_ = HUGE_VAL;
    double liveNorth_ = HUGE_VAL;
    double liveHeight_ = HUGE_VAL;
    double heldHorizontalDistance_ = HUGE_VAL;
    double heldSlopeDistance_ = HUGE_VAL;
    double heldHeightDifference_ = HUGE_VAL;
    double heldEast_ = HUGE_VAL;
    double heldNorth_ = HUGE_VAL;
    double heldHeight_ = HUGE_VAL;
    double keptHorizontalDistance_ = HUGE_VAL;
    double keptSlopeDistance_ = HUGE_VAL;
    double keptHeightDifference_ = HUGE_VAL;
    UIStringC atmosphericPpmText_;
    UIStringC reflectorText_;
    UIStringC prismConstantText_;
    UIStringC projectionPpmText_;

    PointNoAdgC startIdField_;
    PointNoAdgC endIdField_;
    PointNoAdgC currentIdField_;
    DistanceAdgC targetHeightField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC heldHorizontalDistanceField_;
    DistanceAdgC keptHorizontalDistanceField_;
    DistanceAdgC heldSlopeDistanceField_;
    DistanceAdgC keptSlopeDistanceField_;
    DistanceAdgC liveSlopeDistanceField_;
    DistanceAdgC liveHeightDifferenceField_;
    DistanceAdgC heldHeightDifferenceField_;
    DistanceAdgC keptHeightDifferenceField_;
    CoordinateAdgC liveEastField_;
    CoordinateAdgC liveNorthField_;
    CoordinateAdgC heldHeightField_;
    CoordinateAdgC heldEastField_;
    CoordinateAdgC heldNorthField_;
    CoordinateAdgC liveHeightField_;
    CoordinateAdgC chainageField_;
    DistanceAdgC offsetField_;
    DistanceAdgC alongField_;
    DistanceAdgC heightField_;
    StringAdgC atmosphericPpmField_;
    StringAdgC reflectorField_;
    StringAdgC prismConstantField_;
    StringAdgC projectionPpmField_;
    SoftkeysAdgC softkeys_;
};
