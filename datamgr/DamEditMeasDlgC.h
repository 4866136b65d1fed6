#pragma once
// The measurement editor: the point id and the target height of the stored
// measurement under the data manager's record cursor, corrected after the
// fact. Saving rewrites the record in place (same key, job and stamp) and
// goes back to the measurement viewer; ESC and the back key go back without
// storing.
#include <cstdint>

#include "jobdb/FSItemC.h"
#include "jobdb/FSMeasurementC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamEditMeasDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 15140;
    static constexpr std::int16_t kPointIdFieldId = 15141;
    static constexpr std::int16_t kTargetHeightFieldId = 15142;
    static constexpr std::int16_t kBarId = 15143;
    static constexpr std::int16_t kBackKey = 15144;
    static constexpr std::int16_t kSaveKey = 15145;

    // Loads the measurement on which the application's record cursor stands.
    explicit DamEditMeasDlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamEditMeasDlgC() override { close(); }
    DamEditMeasDlgC(const DamEditMeasDlgC&) = delete;
    DamEditMeasDlgC& operator=(const DamEditMeasDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Fills both fields from the record, also after every box over the dialog.
    void onOpened() override;

    UIStringC& getPointIdText() { return pointId_; }
    double& getTargetHeight() { return targetHeight_; }
    const FSMeasurementC& getRecord() const { return record_; }

private:
    void goBack(CommandC** command);
    void save(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    UIStringC pointId_;
    double targetHeight_ = 0.0;
    PointNoAdgC pointIdField_;
    DistanceAdgC targetHeightField_;
    DamApplC* application_;
    FSMeasurementC record_;
    FSRecordKeyT key_;
    char openingPointId_[FSItemC::kTextSize] = {};
    double openingTargetHeight_ = 0.0;
};
