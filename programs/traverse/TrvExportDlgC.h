#pragma once
// The export of a job's stored adjustment: its traverse information, closure
// summary and adjusted points, in the order they were stored, as the report
// "\Traverse\<job>_Adjustment.txt" on the removable memory or as lines over
// the serial remote channel. Angles are packed degrees-minutes-seconds; "--"
// stands for a value the record does not hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSTrvAdjustmentRecords.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TrvApplC;
class TrvAdjustModelC;

// The report's lines of one record, without their line ends.
std::vector<std::string> trvInfoLines(const FSTrvInfoC& record);
std::vector<std::string> trvResultLines(const FSTrvResultC& record);
std::vector<std::string> trvAdjustedPointLines(const FSTrvAdjustmentC& record);

class TrvExportDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31047;
    static constexpr std::int16_t kJobField = 31048;
    static constexpr std::int16_t kDestinationField = 31061;
    static constexpr std::int16_t kBarId = 31049;
    static constexpr std::int16_t kStartKey = 31050;
    static constexpr std::int16_t kBackKey = 31051;
    static constexpr std::int16_t kFileItem = 7948;
    static constexpr std::int16_t kSerialItem = 7956;
    static constexpr const char* kReportSuffix = "_Adjustment.txt";

    explicit TrvExportDlgC(TrvApplC* program);
    ~TrvExportDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const UIStringC& getJobText() const { return jobText_; }
    void chooseDestination(bool toFile) { destinationField_.selectInitial(toFile ? 0 : 1); }
    // The export (soft key 31050): the folder made for a file, then the report written.
    void startExport();
    // Writes the chosen job's report; false when a step failed and the failure box was shown.
    bool writeReport();

private:
    void showJob(const char* name);
    void stepJob(bool forward);

    TrvApplC* program_;
    UserCmdC command_{CommandC::User, 0};
    FSJobIteratorC jobs_;
    UIStringC jobText_;
    char jobName_[57] = {};
    std::uint8_t toFile_ = 0;
    std::wstring folder_;
    SelectionListAdgC jobField_{kJobField};
    SelectionListAdgC destinationField_{kDestinationField};
    SoftkeysAdgC softkeys_{kBarId};
};
