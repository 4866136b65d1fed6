#pragma once
// The status page that writes a job export: the measurements, the fixed
// points or both, of one job or of every job, as VSF lines (or in the user
// format chosen), as Ulma texts, as LandXML documents or as ASCII point files
// into files of the target folder, with a progress bar and an abort key. Each
// file is written into the stick's temporary file first, copied under a
// temporary name beside its target and only then renamed to
// its own name, so that an abort, a pulled or a full stick leaves no new file
// under a final name and an older file of that name as it was. The whole export runs inside the first opening; the first tick
// of a 50 ms timer reports the outcome and replaces the page.
#include <cstdint>
#include <memory>

#include "jobdb/FSJobIteratorC.h"
#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FixC;
class JobMeasC;
class UlmaExportC;
class XMLExportUSBC;
namespace ACI {
class AsciiExportC;
}

class DamExpStatusDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14590;
    static constexpr std::int16_t kTitleId = 14591;
    static constexpr std::int16_t kJobId = 14592;
    static constexpr std::int16_t kTargetId = 14593;
    static constexpr std::int16_t kProgressId = 14594;
    static constexpr std::int16_t kBarId = 14595;
    static constexpr std::int16_t kAbortKey = 14596;
    // The progress bar counts in thousandths.
    static constexpr std::uint32_t kProgressEnd = 1000;
    static constexpr std::size_t kPathSize = 256;

    // The transfer states, reported by reportTransferState.
    enum StateT : std::int32_t {
        kRunning = 0,
        kCancelled = 1,
        kAborted = 2,
        kOutputFailed = 3,
        kFileAccess = 4,
        kWriterNotStarted = 5,
        kStoreFailed = 6,
        kNoSpace = 7,
        kNothingImported = 8,
        kStickFull = 9,
        kStickMissing = 10,
        kUnexpected = 11,
    };
    enum DataKindT : std::int16_t { kMeasurements = 0, kFixedPoints = 1, kBoth = 2 };

    // replaceAgreed: the surveyor has agreed on the save page to replace the file of the name, so the export of
    // one job's one kind does not ask about it again.
    DamExpStatusDlgC(bool allJobs, const char* extension, const char* fileName, bool replaceAgreed = false);
    ~DamExpStatusDlgC() override;
    DamExpStatusDlgC(const DamExpStatusDlgC&) = delete;
    DamExpStatusDlgC& operator=(const DamExpStatusDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    // Shows the one box of the state; true only for state 6 answered with 1.
    static bool reportTransferState(std::int32_t state);
    // A path of 33 characters or more with its leading folders replaced by "...", shorter than 33.
    static UIStringC shortenPath(const wchar_t* path);

    std::int32_t getState() const { return state_; }
    const UIStringC& getTargetText() const { return targetText_; }
    float getProgress() const { return progress_; }

private:
    void countRecords();
    // The job's records as the LandXML document counts them.
    std::int64_t countXmlRecords(const char* jobName) const;
    bool startWriter();
    std::int32_t nextWriterStep();
    bool hasWriter() const;
    // The next job's file prepared and its writer started; false when none is left or it failed.
    bool prepareJob(bool first);
    bool fileNameOfJob(wchar_t* name, std::size_t size) const;
    void runExport();
    void step();
    // The bar at the share of the counted records handled, at most full.
    void showProgress(std::int64_t handled);
    void endJob();
    bool writeTarget();
    void removeOutput();
    void pollStickAndKeys();
    void finishExport(CommandC** command);
    void requestAbort(CommandC** command);
    void deleteWriters();
    bool isFixedPointStep() const;
    std::int32_t writtenByWriter() const;

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC titleText_;
    UIStringC jobText_;
    UIStringC targetText_;
    UIStringC kindText_;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC titleField_{kTitleId, &titleText_, nullptr};
    StringAdgC jobField_{kJobId, &jobText_, nullptr};
    StringAdgC targetField_{kTargetId, &targetText_, nullptr};
    ProgressBarAdgC progressBar_{kProgressId, 0, kProgressEnd};
    TimerC timer_{50};
    FSJobIteratorC jobs_;
    std::unique_ptr<JobMeasC> measurementWriter_;
    std::unique_ptr<FixC> pointWriter_;
    std::unique_ptr<XMLExportUSBC> xmlExporter_;
    std::unique_ptr<UlmaExportC> ulmaExporter_;
    std::unique_ptr<ACI::AsciiExportC> asciiExporter_;
    std::int16_t dataKind_ = kMeasurements;
    char jobName_[57] = {};
    char firstJobName_[57] = {};
    char fileName_[kPathSize] = {};
    char extension_[16] = {};
    wchar_t folder_[kPathSize] = {};
    wchar_t tempPath_[kPathSize] = {};
    wchar_t targetPath_[2 * kPathSize] = {};
    char savedJobName_[64] = {};
    std::int32_t overwriteAnswer_ = 1;
    std::int32_t state_ = kRunning;
    std::int32_t lastWriterResult_ = 0;
    std::uint8_t done_ = 0;
    std::uint8_t allJobs_;
    std::uint8_t replaceAgreed_ = 0;
    std::uint8_t pendingStart_ = 1;
    std::uint8_t measurementPhase_ = 0;
    std::uint8_t measurementsWritten_ = 0;
    std::uint8_t fixedPointsWritten_ = 0;
    std::uint8_t afterEnd_ = 0;
    std::int16_t formatIndex_ = 0;
    std::int64_t totalCount_ = 0;
    std::int64_t doneCount_ = 0;
    // Points the ASCII writer left out, as their lines would not read back.
    std::int32_t leftOutCount_ = 0;
    // The point ids that the VSF lines wrote in their numeric form ("007" as "7").
    std::int32_t changedIdCount_ = 0;
    float progress_ = 0.0f;
    std::int16_t savedStatus171_ = 0;
    std::int32_t jobsLeft_ = 0;
};
