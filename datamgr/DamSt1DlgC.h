#pragma once
// The data manager's memory status: the number of jobs, one job at a time
// with its stations, fixed points and records (the previous and next keys on
// its name step through the jobs, wrapping), and how full the storage for job
// databases is. Everything is counted again at every opening.
#include <cstdint>

#include "jobdb/FSJobIteratorC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamSt1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7800;
    static constexpr std::int16_t kJobFieldId = 7802;
    static constexpr std::int16_t kFillBarId = 7806;
    static constexpr std::int16_t kBarId = 7807;
    static constexpr std::int16_t kBackKey = 7808;
    // The fill bar counts in thousandths of the storage allowed for job databases.
    static constexpr std::uint32_t kFillBarEnd = 1000;

    explicit DamSt1DlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamSt1DlgC() override { close(); }
    DamSt1DlgC(const DamSt1DlgC&) = delete;
    DamSt1DlgC& operator=(const DamSt1DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const UIStringC& getJobCountText() const { return jobCount_; }
    const UIStringC& getJobNameText() const { return jobName_; }
    const UIStringC& getStationsText() const { return stations_; }
    const UIStringC& getFixedPointsText() const { return fixedPoints_; }
    const UIStringC& getRecordsText() const { return records_; }
    float getFillRatio() const { return fillRatio_; }
    const ProgressBarAdgC& getFillBar() const { return fillBar_; }

    // The counts of the job shown (none when no job is): stations, fixed points and all records.
    void showJobStatistics();

private:
    UIStringC jobCount_;
    UIStringC jobName_;
    UIStringC stations_;
    UIStringC fixedPoints_;
    UIStringC records_;
    float fillRatio_ = 0.0f;
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC jobCountField_;
    SelectionListAdgC jobField_{kJobFieldId};
    StringAdgC stationsField_;
    StringAdgC fixedPointsField_;
    StringAdgC recordsField_;
    ProgressBarAdgC fillBar_;
    SoftkeysAdgC softkeys_{kBarId};
    FSJobIteratorC jobCursor_;
    DamApplC* application_;
};
