#pragma once
// The measuring dialog base over the measurement model: its fields show the
// model's values directly, and the dialog is one of the model's subscribers
// from the moment it becomes the top dialog until it is covered or closed.
// The distance key and the ALL key measure through the measurement control;
// a measurement event reads the model anew. The derived dialog supplies the
// subscriber's update and claims the dialog's user command (3700) to redraw
// or act. Quick coding comes from the coding base (base id 40).
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "programs/setup/SubscriberIC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"

class KeyEvtC;
class MeasCtrlC;
class MeasMdlC;

class MeasDlgC : public LiteCodingDlgC, public SubscriberIC {
public:
    static constexpr std::int16_t kCodingBaseId = 40;
    static constexpr std::uint16_t kUserCommandId = 3700;
    enum FieldT : std::int16_t {
        kTargetHeight = 3701,
        kHzCurrent = 3702,
        kHzLatched = 3703,
        kHzHeld = 3704,
        kVCurrent = 3705,
        kVLatched = 3706,
        kVHeld = 3707,
        kSlopeCurrent = 3708,
        kSlopeLatched = 3709,
        kSlopeHeld = 3710,
        kHorizontalLatched = 3711,
        kHorizontalHeld = 3712,
        kHeightCurrent = 3713,
        kHeightLatched = 3714,
        kHeightHeld = 3715,
        kHzDirectionLabel = 3716,
    };

    // The controller is not owned; the model is the controller's.
    MeasDlgC(std::int16_t dialogId, MeasCtrlC* controller);
    ~MeasDlgC() override;
    MeasDlgC(const MeasDlgC&) = delete;
    MeasDlgC& operator=(const MeasDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // The coding base, every value field, the controller and the model in order.
    bool refresh() override;
    // Subscribes to the model and refreshes the measurement; guarded against re-entry.
    void onOpened() override;
    // Gives up the subscription.
    void onClosing() override;

    // Starts an angle measurement, lets the model notify and follows the Hz direction.
    virtual void refreshMeasurement();
    virtual bool measureDistance();
    virtual bool measureAll();
    // Angles and distances read keeping copies, then the conditions; the model notifies.
    virtual void readAllAndNotify();
    virtual bool readAnglesAndNotify();

    // The distance key (25) and the ALL key (26) when no command stands; then the user command.
    void handleMeasureKeys(const KeyEvtC& key, CommandC** command);
    // Reads the model anew (the distances only while one is valid); then the user command.
    void handleMeasurementEvent(CommandC** command);
    // Text 279 for Hz right, 280 for Hz left; any other status leaves it.
    void updateHzDirectionLabel();

    // The subscriber's readiness check is the dialog's.
    bool activate(std::uint32_t, std::uint32_t) override { return refresh(); }

    MeasCtrlC* getController() const { return controller_; }
    MeasMdlC* getModel() const { return model_; }
    UserCmdC& getUserCommand() { return userCommand_; }
    const UIStringC& getHzDirectionLabel() const { return hzDirectionLabel_; }

private:
    // An edit of the target height ends confirmed in this step.
    bool isTargetHeightConfirmed() const;

    MeasCtrlC* controller_;
    MeasMdlC* model_;
    std::uint8_t opening_ = 0;
    UserCmdC userCommand_;
    UIStringC hzDirectionLabel_;
    // The state of the target-height edit before the key now handled.
    bool targetHeightWasEditing_ = false;
    std::uint32_t handledKey_ = 0;

    StringAdgC hzDirectionField_;
    DistanceAdgC targetHeightField_;
    AngleAdgC hzCurrentField_;
    AngleAdgC hzLatchedField_;
    AngleAdgC hzHeldField_;
    AngleAdgC vCurrentField_;
    AngleAdgC vLatchedField_;
    AngleAdgC vHeldField_;
    DistanceAdgC slopeCurrentField_;
    DistanceAdgC slopeLatchedField_;
    DistanceAdgC slopeHeldField_;
    DistanceAdgC horizontalLatchedField_;
    DistanceAdgC horizontalHeldField_;
    DistanceAdgC heightCurrentField_;
    DistanceAdgC heightLatchedField_;
    DistanceAdgC heightHeldField_;
};
