#pragma once
// The residuals page of the free-station program: target by target, the
// residuals that the last computation left, and the place where the surveyor
// edits the set of targets after a computation: measure a target again,
// delete it, or leave it out of the computation and take it back. Each edit
// is confirmed in a box with the target's id; all but measuring again ask
// the program to compute anew.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FreeStationModelC;

class FstResidualsDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3840;
    enum FieldT : std::int16_t {
        kPoint = 3841,
        kHzResidual = 3842,
        kDistanceResidual = 3843,
        kCrossResidual = 3844,
        kHeightResidual = 3845,
        kTargetNumber = 3846,
        kTargetCount = 3847,
        kZero = 3848,
        kSoftkeys = 3849,
    };
    enum KeyT : std::int16_t {
        kResultsKey = 3850,
        kStoreKey = 3851,
        kRemeasureKey = 3852,
        kDeviationsKey = 3853,
        kDeleteKey = 3854,
        kExcludeKey = 3855,
    };
    enum StepT : std::uint32_t { kDeviations = 0, kCompute = 1, kResults = 2, kStore = 3, kLeave = 5, kRemeasure = 6 };
    // The exclude key's texts: take the target out, or back in.
    static constexpr std::uint16_t kExcludeText = 3907;
    static constexpr std::uint16_t kIncludeText = 3908;

    explicit FstResidualsDlgC(FreeStationModelC& model);
    ~FstResidualsDlgC() override;
    FstResidualsDlgC(const FstResidualsDlgC&) = delete;
    FstResidualsDlgC& operator=(const FstResidualsDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    void showTarget(int index);
    void browse(int delta);
    void updateKeys();
    const UIStringC& getShownId() const { return shownId_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    void remeasure(CommandC** command);
    void deleteTarget(CommandC** command);
    void excludeOrInclude(CommandC** command);
    void step(CommandC** command, std::uint32_t value);

    UIStringC shownId_;
    double residuals_[4];
    UIStringC numberText_;
    UIStringC countText_;
    UIStringC zeroText_;
    std::uint8_t entering_ = 0;
    FreeStationModelC& model_;
    UserDlgCmdC stepCommand_{kDialogId, 0xFFFFFFFFu};
    UserCmdC pointCommand_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    SelectionListAdgC pointField_;
    AngleDifferenceAdgC hzField_;
    DistanceAdgC distanceField_;
    DistanceAdgC crossField_;
    DistanceAdgC heightField_;
    StringAdgC numberField_;
    StringAdgC countField_;
    StringAdgC zeroField_;
    SoftkeysAdgC softkeys_;
};
