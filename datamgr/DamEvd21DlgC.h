#pragma once
// The fixed-point viewer: the fixed points of one job, or of all jobs, one at
// a time, that match the point-id pattern, with their coordinates and code
// (and the description and second height of the extended points where the
// instrument has them). The arrows on the job step through the jobs, on the
// point through the matches (wrapping); the soft keys open the new-point,
// find and edit dialogs, delete the point shown after a question, show the
// second page and leave. The pattern, the job and the point being edited live
// in the application, so that a viewer built anew shows the same again.
#include <cstdint>

#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;
class FSFixedPointC;
class FSUgtFixedPointC;

class DamEvd21DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7135;
    static constexpr std::int16_t kJobFieldId = 7136;
    static constexpr std::int16_t kPointJobFieldId = 7137;
    static constexpr std::int16_t kPatternFieldId = 7138;
    static constexpr std::int16_t kPointFieldId = 7139;
    static constexpr std::int16_t kBarId = 7145;
    static constexpr std::int16_t kNewKey = 7146;
    static constexpr std::int16_t kDeleteKey = 7147;
    static constexpr std::int16_t kFindKey = 7148;
    static constexpr std::int16_t kEditKey = 7149;
    static constexpr std::int16_t kLeaveKey = 7150;
    static constexpr std::int16_t kBackKey = 7151;
    static constexpr std::int16_t kPageKey = 7152;
    // The job list's entry for all jobs.
    static constexpr int kAllJobsTextId = 2;

    // The job name is shown until the first opening, which takes it, when it
    // is not empty, or else the application's job, as the job to start with.
    DamEvd21DlgC(DamApplC* application, UIStringC jobName, std::int16_t page);
    // The widgets go before the fields they are bound to.
    ~DamEvd21DlgC() override { close(); }
    DamEvd21DlgC(const DamEvd21DlgC&) = delete;
    DamEvd21DlgC& operator=(const DamEvd21DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const UIStringC& getJobText() const { return jobText_; }
    const UIStringC& getPattern() const { return pattern_; }
    const UIStringC& getPointId() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const UIStringC& getCode() const { return code_; }
    const UIStringC& getCounterText() const { return counter_; }
    const UIStringC& getDescription() const { return description_; }
    double getUgtHeight() const { return ugtHeight_; }
    bool isAllJobs() const { return allJobs_ != 0; }
    std::int16_t getPage() const { return page_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    bool selectStartJob();
    // Runs the search of the pattern in the job (or all jobs) and shows the
    // match with the key, when it is among them, else the first match (the
    // last one for a pattern without "*"); false when nothing is shown.
    bool searchFixedPoints(const FSRecordKeyT& key);
    void runSearch(const char* jobName, const char* pattern);
    // Shows the cursor's point; false when it is not a fixed point that loads.
    bool showCurrentPoint();
    void showFixedPoint(const FSFixedPointC& point);
    void showUgtFixedPoint(const FSUgtFixedPointC& point);
    void clearPointFields();
    void showCounter();
    void stepJob(bool backwards);
    void stepPoint(bool backwards);
    void handleSoftKey(CommandC** command);
    void deleteFixedPoint();
    void setNewKeyState();
    bool isPointFieldFocused();

    UIStringC jobText_;
    UIStringC pointJob_;
    UIStringC pattern_;
    UIStringC pointId_;
    double east_;
    double north_;
    double height_;
    UIStringC code_;
    UIStringC counter_;
    UIStringC description_;
    double ugtHeight_;
    UIStringC ugtLabel1_;
    UIStringC ugtLabel2_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC jobField_{kJobFieldId};
    StringAdgC pointJobField_;
    PointNoAdgC patternField_;
    SelectionListAdgC pointField_{kPointFieldId};
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    StringAdgC codeField_;
    StringAdgC counterField_;
    SoftkeysAdgC softkeys_{kBarId};
    PointNoAdgC descriptionField_;
    DistanceAdgC ugtHeightField_;
    StringAdgC ugtLabel1Field_;
    StringAdgC ugtLabel2Field_;
    FSJobIteratorC jobCursor_;
    FSFixedPointIteratorC pointCursor_;
    DamApplC* application_;
    std::int16_t page_;
    std::uint8_t allJobs_ = 0;
    std::uint8_t opened_ = 0;
};
