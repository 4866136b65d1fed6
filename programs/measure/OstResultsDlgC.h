#pragma once
// The cylinder's centre and radius, with the next free point id and a second
// text for the record. Both keys record the centre as a point: one ends the
// program, the other goes on with the next cylinder.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class OffsetMeasureApplC;

class OstResultsDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 15780;
    enum FieldT : std::int16_t {
        kPointId = 15781,
        kText = 15782,
        kEast = 15783,
        kNorth = 15784,
        kHeight = 15785,
        kRadius = 15786,
        kSoftkeys = 15787,
        kRecordAndEndKey = 15788,
        kRecordAndNextKey = 15789,
    };

    explicit OstResultsDlgC(OffsetMeasureApplC* application);
    ~OstResultsDlgC() override { close(); }
    OstResultsDlgC(const OstResultsDlgC&) = delete;
    OstResultsDlgC& operator=(const OstResultsDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    // The centre as a point of the job; true when stored (the point id then moves on).
    bool recordResult();
    const UIStringC& getPointId() const { return pointId_; }

private:
    OffsetMeasureApplC* application_;
    UIStringC pointId_;
    UIStringC text_;
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    double radius_ = HUGE_VAL;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    StringAdgC textField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
    DistanceAdgC radiusField_;
    SoftkeysAdgC softkeys_;
};
