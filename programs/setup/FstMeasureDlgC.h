#pragma once
// The measuring page of the free-station program: measures the current
// target in face I or face II, with or without distance, keeps each face in
// the target's entry of the model, compares the two faces once both exist,
// records every kept measurement (into the job, or to the interface) and then
// hands back the next step: another target, or the computation from three
// observations on. It also opens the EDM settings and a view of the target.
#include <cstdint>

#include "programs/setup/MeasDlgC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FreeStationModelC;

class FstMeasureDlgC : public MeasDlgC {
public:
    static constexpr std::int16_t kDialogId = 3760;
    enum FieldT : std::int16_t { kPointId = 3761, kFace = 3762, kSoftkeys = 3766 };
    enum KeyT : std::int16_t {
        kMeasureKeepKey = 3767,
        kComputeKey = 3768,
        kNextTargetKey = 3769,
        kDistanceKey = 3770,
        kRecordKey = 3771,
        kEdmKey = 3772,
        kViewKey = 3773,
    };
    enum StepT : std::uint32_t { kNextTarget = 2, kCompute = 3, kLeave = 5, kResiduals = 6 };

    FstMeasureDlgC(FreeStationModelC& model, MeasCtrlC& control);
    ~FstMeasureDlgC() override;
    FstMeasureDlgC(const FstMeasureDlgC&) = delete;
    FstMeasureDlgC& operator=(const FstMeasureDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override;
    // The page's start: the target's id, its faces and the corrections, then the base's angle refresh.
    void refreshMeasurement() override;
    // Distance, angles and settings.
    bool measureDistance() override;
    // The ALL key measures and keeps without taking the next step.
    bool measureAll() override { return measureAndKeep(); }
    void update(std::uint32_t) override {}

    bool measureAndKeep();
    bool recordKey();
    const UIStringC& getFaceText() const { return faceText_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    bool keepMeasurement();
    bool checkFaces();
    bool recordMeasurement();
    void buildFaceText();
    void readCorrections();
    // The step after a kept measurement, or a no-op when the list is full.
    void nextStep(CommandC** command);
    void setComputeKeyState();
    int observationCount() const;

    UIStringC faceText_;
    double projectionPpm_;
    double heightReductionPpm_;
    double refraction_;
    FreeStationModelC& model_;
    std::uint8_t firstEntry_ = 1;
    std::uint8_t entering_ = 0;
    UserDlgCmdC stepCommand_{kDialogId, 0xFFFFFFFFu};
    SoftkeysAdgC softkeys_;
    StringAdgC faceField_;
    PointNoAdgC pointIdField_;
};
