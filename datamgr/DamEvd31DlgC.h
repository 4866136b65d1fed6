#pragma once
// The record search of the data manager: the job (the previous and next keys
// step through the jobs), a station pattern and a point-id pattern ("*" alone
// lets every record through, a pattern with "*" matches by wildcard, any other
// text exactly) and the direction in which the records are paged; its soft
// keys start the viewers on the first matching record, open the point-id
// search, or return to the program below.
#include <cstdint>

#include "jobdb/FSJobIteratorC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamEvd31DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7200;
    static constexpr std::int16_t kJobFieldId = 7201;
    static constexpr std::int16_t kStationFieldId = 7202;
    static constexpr std::int16_t kPointIdFieldId = 7203;
    static constexpr std::int16_t kDirectionFieldId = 7204;
    static constexpr std::int16_t kBarId = 7205;
    static constexpr std::int16_t kShowKey = 7206;
    static constexpr std::int16_t kLeaveKey = 7208;
    static constexpr std::int16_t kPointIdSearchKey = 7207;
    // The directions: from the first record forward, from the last backward.
    static constexpr std::int16_t kForwardTextId = 7816;
    static constexpr std::int16_t kBackwardTextId = 7817;

    explicit DamEvd31DlgC(DamApplC* application);
    ~DamEvd31DlgC() override { close(); }
    DamEvd31DlgC(const DamEvd31DlgC&) = delete;
    DamEvd31DlgC& operator=(const DamEvd31DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // The first opening sets both patterns to "*"; the job chosen on construction stands.
    void onOpened() override;

    // Prepares the cursor from the application's filters and puts the viewer of the first record to show in
    // the command; otherwise the no-matching-data notice and a no-operation.
    static void showFirstRecord(DamApplC* application, CommandC** command);

    const UIStringC& getJobText() const { return jobName_; }
    const UIStringC& getStationText() const { return station_; }
    const UIStringC& getPointIdText() const { return pointId_; }
    UIStringC& stationText() { return station_; }
    UIStringC& pointIdText() { return pointId_; }

private:
    void initJob();
    void storeFilters();
    void stepJob(bool backwards);
    void showRecords(CommandC** command);

    UIStringC jobName_;
    UIStringC pointId_;
    UIStringC station_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC jobField_{kJobFieldId};
    SelectionListAdgC directionField_{kDirectionFieldId};
    PointNoAdgC pointIdField_;
    PointNoAdgC stationField_;
    SoftkeysAdgC softkeys_{kBarId};
    FSJobIteratorC jobCursor_;
    DamApplC* application_;
    std::uint8_t opened_ = 0;
};

// The point-id search: one pattern, which shows the first record with a matching point id under the job
// and station chosen in the record search.
class DamFindMeasPtIDDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7210;
    static constexpr std::int16_t kPatternFieldId = 7211;
    static constexpr std::int16_t kBarId = 7212;
    static constexpr std::int16_t kBackKey = 7213;
    static constexpr std::int16_t kSearchKey = 7214;

    explicit DamFindMeasPtIDDlgC(DamApplC* application);
    ~DamFindMeasPtIDDlgC() override { close(); }
    DamFindMeasPtIDDlgC(const DamFindMeasPtIDDlgC&) = delete;
    DamFindMeasPtIDDlgC& operator=(const DamFindMeasPtIDDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    UIStringC& patternText() { return pattern_; }

private:
    void search(CommandC** command);

    UIStringC pattern_{"*"};
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC patternField_;
    SoftkeysAdgC softkeys_{kBarId};
    DamApplC* application_;
};
