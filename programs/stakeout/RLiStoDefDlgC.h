#pragma once
// The target of a line stake-out by its line values: the distance along the
// line, the offset across it and the height difference to it, typed either
// level or along and perpendicular to the inclined line. Accepting hands the
// level values to the model for the measuring dialog; the target can also be
// stored as a target-point record without staking it out.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class RefLineModelC;

class RLiStoDefDlgC : public LiteCodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 5700;
    enum FieldT : std::int16_t {
        kPointId = 5713,
        kReflectorHeight = 5714,
        kOffset = 5715,
        kAlong = 5716,
        kHeight = 5717,
        kAlongLabel = 5724,
        kHeightLabel = 5725,
    };
    enum KeyT : std::int16_t {
        kEscKey = 5718,
        kAcceptKey = 5719,
        kStoreKey = 5720,
        kPage1Key = 5721,
        kBackKey = 5722,
        kEntryKindKey = 5723,
    };
    static constexpr std::uint32_t kBackValue = 5;
    static constexpr std::uint32_t kNextValue = 1;

    RLiStoDefDlgC();
    ~RLiStoDefDlgC() override;
    RLiStoDefDlgC(const RLiStoDefDlgC&) = delete;
    RLiStoDefDlgC& operator=(const RLiStoDefDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override {}

    // False when along or offset has no value.
    bool acceptTarget(CommandC** command);
    // The target as a target-point record; false when nothing was stored.
    bool storeTargetPoint();
    void toggleEntryKind();

    const UIStringC& getPointId() const { return pointId_; }
    double getAlong() const { return alongValue_; }
    double getOffset() const { return offsetValue_; }
    double getHeight() const { return heightValue_; }
    const UIStringC& getAlongLabel() const { return alongLabel_; }
    const UIStringC& getHeightLabel() const { return heightLabel_; }

private:
    void setEntryLabels();
    void loadFromModel();
    void storeToModel();
    void handleEscape(CommandC** command);
    void handleUserCommand(CommandC** command);

    UIStringC pointId_;
    double alongValue_;
    double offsetValue_;
    double heightValue_;
    double reflectorHeight_;
    UIStringC alongLabel_;
    UIStringC heightLabel_;
    RefLineModelC& model_;
    bool heightInFocus_ = true;
    UserCmdC prototype_{CommandC::User, 0};

    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorHeightField_;
    DistanceAdgC offsetField_;
    DistanceAdgC alongField_;
    DistanceAdgC heightField_;
    StringAdgC alongLabelField_;
    StringAdgC heightLabelField_;
};
