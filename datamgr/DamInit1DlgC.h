#pragma once
// The delete-data dialog: the measurements, the fixed points or the whole job
// deleted, for the job in its job field or for every job. It remembers the
// chosen kind of data in status 311 and starts on the current job.
#include <cstdint>

#include "jobdb/FSJobIteratorC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamInit1DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7700;
    static constexpr std::int16_t kScopeListId = 7701;
    static constexpr std::int16_t kJobFieldId = 7702;
    static constexpr std::int16_t kDataKindListId = 7703;
    static constexpr std::int16_t kInfoFieldId = 7704;
    static constexpr std::int16_t kBarId = 7705;
    static constexpr std::int16_t kBackKey = 7706;
    static constexpr std::int16_t kDeleteKey = 7707;
    // The items of the two lists, by their text ids.
    static constexpr std::int16_t kWholeJobItem = 7820;
    static constexpr std::int16_t kMeasurementsItem = 7818;
    static constexpr std::int16_t kFixedPointsItem = 7819;
    static constexpr std::int16_t kThisJobItem = 7864;
    static constexpr std::int16_t kAllJobsItem = 7865;
    static constexpr std::int16_t kNoJobItem = 195;
    static constexpr int kInfoTextId = 7710;
    enum DataKindT : std::int16_t { kWholeJob = 0, kMeasurements = 1, kFixedPoints = 2 };

    explicit DamInit1DlgC(DamApplC* application);
    // Leaves a valid current job behind.
    ~DamInit1DlgC() override;
    DamInit1DlgC(const DamInit1DlgC&) = delete;
    DamInit1DlgC& operator=(const DamInit1DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    // Keeps the data kind in status 311.
    void onClosing() override;

    // Each answers whether anything was deleted.
    bool deleteJobData(const char* jobName);
    bool deleteAllJobsData();
    void runDelete(CommandC** command);

    std::int16_t getDataKind() const { return dataKind_; }
    const UIStringC& getJobName() const { return jobName_; }
    SelectionListAdgC& getScopeList() { return scopeList_; }
    SelectionListAdgC& getDataKindList() { return dataKindList_; }
    SelectionListAdgC& getJobField() { return jobField_; }
    StringAdgC& getInfoField() { return infoField_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    void browseJobs(std::uint32_t key, const CommandC& command);
    std::int16_t selectedScope() const { return scopeList_.getSelectedTextId(); }
    std::int16_t selectedDataKindItem() const { return dataKindList_.getSelectedTextId(); }
    void setJobNameText(const char* name);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC jobName_;
    UIStringC infoText_;
    SelectionListAdgC jobField_{kJobFieldId};
    SelectionListAdgC dataKindList_{kDataKindListId};
    SelectionListAdgC scopeList_{kScopeListId};
    StringAdgC infoField_;
    SoftkeysAdgC softkeys_{kBarId};
    DamApplC* application_;
    FSJobIteratorC jobCursor_;
    std::uint8_t firstOpening_ = 1;
    std::int16_t dataKind_ = kWholeJob;
};

namespace dam {
// After a deletion: the storage is no longer marked full once it has room again.
void recheckStorageAfterDeletion();
} // namespace dam
