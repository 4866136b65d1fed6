#pragma once
// The machine every file import of the data manager runs in: a page with the
// picked file, the target, a progress bar and an abort key. The first opening
// checks the stick, prepares the target job and runs the whole import in
// batches, redrawing the page and polling for the abort key and a pulled stick
// between them; the next tick of a 50 ms timer reports the outcome and leaves.
// A job the import makes is committed at intervals as it grows; a job that
// was there before is kept in one transaction to the end, so that a failure
// or a power loss leaves it as it was. A failed import rolls back what was not
// committed and takes the half-imported job away again. While the import
// runs, system text 1011 names the job it made (never one that was there
// before), saved with the pools before the job is made and until all of it
// is kept, so that the clean-up of an interrupted import at the next start
// removes what it left and nothing else.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StorageTransactionC;

class DAMImpBaseStsDlgC : public UserDialogAdgC {
public:
    // The page of the point-file imports; that of the other imports.
    static constexpr std::int16_t kJobPageId = 14740;
    static constexpr std::int16_t kOtherPageId = 14750;
    // The progress bar counts in thousandths.
    static constexpr std::uint32_t kProgressEnd = 1000;
    static constexpr std::size_t kNameSize = 57;
    static constexpr std::size_t kPathSize = 256;
    // Steps between two polls, and the lines of a read.
    static constexpr int kBatchSize = 50;
    static constexpr std::size_t kLineSize = 1024;

    // The import states, reported by the transfer status report.
    enum StateT : std::int32_t {
        kRunning = 0,
        kAborted = 2,
        kFileAccess = 4,
        kBadPosition = 5,
        kStoreFailed = 6,
        kNothingImported = 8,
        kStickMissing = 10,
        kUnexpected = 11,
    };
    // What readLine and readWideLine give.
    enum ReadT : int { kLineRead = 0, kReadFailed = 2, kEndOfFile = 29 };

    ~DAMImpBaseStsDlgC() override;
    DAMImpBaseStsDlgC(const DAMImpBaseStsDlgC&) = delete;
    DAMImpBaseStsDlgC& operator=(const DAMImpBaseStsDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    // One line of at most size - 1 bytes (a longer line comes in pieces), its
    // line end kept; the stream's own position follows, so LF and CR LF lines
    // read alike. The bytes read, NUL bytes among them, go to length when given.
    static int readLine(char* buffer, std::size_t size, std::FILE* file, std::size_t* length = nullptr);
    static int readWideLine(wchar_t* buffer, std::size_t size, std::FILE* file, std::size_t* length = nullptr);
    // The surveyor's choice for a point id the job holds already, as the ASCII reader's duplicate mode.
    static std::int32_t askExistingPointId(const char* pointId);

    std::int32_t getState() const { return state_; }
    std::uint16_t getTimerId() const { return timer_.getId(); }
    bool isAtEnd() const { return endOfFile_ != 0; }
    std::int32_t getStoredCount() const { return storedCount_; }
    float getProgress() const { return progress_; }
    const char* getJobName() const { return jobName_; }
    const UIStringC& getTitleText() const { return titleText_; }
    const UIStringC& getTargetText() const { return targetText_; }

protected:
    // The page of the id (14740 or 14750); the job named is the target, made anew unless append.
    DAMImpBaseStsDlgC(std::int16_t dialogId, const char* jobName, bool append);

    // The first opening with the stick there: by default the job import (the
    // target job prepared and, when made here, named in 1011, the source
    // opened, a transaction begun, the run).
    virtual void startImport();
    // A tick of the page's own timer with no command pending: by default the
    // finish step of the job imports, once the run has ended.
    virtual void onTick(CommandC** command);
    // The outcome reported by the transfer status report, then left by the
    // state: a full storage to the job page or out of the data manager, a
    // pulled stick to the import page (or the file manager), any other to the file manager.
    void reportAndLeave(CommandC** command, bool stickMissingToFileManager = false);
    // The same way out after a report of the page's own (toJobPage: a full storage answered yes).
    void leaveAfterReport(CommandC** command, bool toJobPage, bool stickMissingToFileManager = false);
    // The done box for the text and count: another file from the file manager, or out of the data manager.
    void showDoneBox(CommandC** command, const UIStringC& text, std::int32_t count);
    // The done box for the picked file.
    void showFileDoneBox(CommandC** command, std::int32_t count = 0);
    void setTexts(const UIStringC& title, const UIStringC& target);
    void restartTimer();
    void stopTimer();

    // The import's own work once the target job is there:
    // the source opened (setting the state when it cannot be), then the run.
    // The imports that are no job import (a file copied or applied) need none of these.
    virtual void openSource() {}
    virtual void runImport() {}
    // One step of a batch (a line, a record, a reader step or a point).
    virtual void step() {}
    // Before each batch, and after it with its step count: true when a commit
    // is due. By default the steps of a batch are counted at the start of the
    // next one, and a commit is due once they reach 500.
    virtual void beginBatch();
    virtual bool commitDue(int steps);
    // The share of the work done, 0 to 1; false when the position cannot be right.
    virtual bool measureProgress(double& share);
    // Whether something was imported, for the success branch of the finish step.
    virtual bool hasImported() const { return stored_ != 0; }
    // The count of the done box.
    virtual std::int32_t doneCount() const { return 0; }
    // What the surveyor is told of a successful import before its done box: nothing by default.
    virtual void showNotices() {}
    // What the failure leaves of a new job: deleted (and for the ASCII import made again, empty).
    virtual void removeFailedJob();
    // Whether the statistics of the storage are refreshed after the final commit.
    virtual bool refreshesStatistics() const { return true; }

    // Makes jobName_ current and creates it, with its corrections record; true when created.
    virtual bool createTargetJob();
    // Clears the system text that names what an interrupted import leaves (1011, the job).
    virtual void clearPendingJob();
    // jobName_ made the current job; false when refused.
    bool selectTargetJob();
    // The stored job of that name made current, the import's transaction begun, the job emptied in it under
    // jobName_ and made anew with its corrections record; false when any of it failed.
    bool replaceTargetJob(const std::string& stored);
    // The file of the page opened for reading; false when it cannot be.
    bool openFile();
    void closeFile();
    // A transaction begun, unless the storage is full; false otherwise.
    bool beginTransaction();
    // The open transaction committed and, unless last, a new one begun; false when it failed or the storage filled.
    bool commitTransaction(bool last);
    // The commit due between batches: a job the import made (jobCreated_) is committed as it grows, once
    // its pending delete is on the flash; one that was there before only has the room checked, as it is
    // kept whole by the final commit. False when the commit failed or the storage filled.
    bool commitBatch();
    // The pending delete that clearPendingJob clears saved with the pools; false when they were not saved.
    bool keepPendingOnFlash();
    // The pending delete cleared, and on the flash too when it was kept there (a failed save told when asked).
    void forgetPending(bool tell);
    // Batches of steps until the end or a state, with the polls, the progress and the commits between them.
    void runBatches();
    void setProgress(double share);
    void redraw();

    std::int32_t state_ = kRunning;
    // A failure the import names itself (a text id, with state_ kUnexpected or
    // kBadPosition): the fail box shows it in place of the transfer status report.
    std::int16_t failureText_ = 0;
    std::uint8_t endOfFile_ = 0;
    std::uint8_t stored_ = 0;
    std::uint8_t append_;
    std::uint8_t jobCreated_ = 0;
    // The pending delete of what the import made was saved with the pools.
    std::uint8_t pendingOnFlash_ = 0;
    // The state of the busy indicator while the job is made or taken away.
    std::uint32_t busyState_ = 3;
    std::int32_t storedCount_ = 0;
    // Lines or points of the file that the reader refused and the import passed over; the done box tells them.
    std::int32_t refusedCount_ = 0;
    std::uint16_t batchCount_ = 0;
    std::uint16_t commitCount_ = 0;
    std::uint32_t fileSize_ = 0;
    std::FILE* file_ = nullptr;
    char jobName_[kNameSize] = {};
    wchar_t fileName_[kPathSize] = {};
    wchar_t folder_[kPathSize + 1] = {};

    StringAdgC titleField_;
    StringAdgC targetField_;

private:
    void finishImport(CommandC** command);
    void abortImport(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC titleText_;
    UIStringC targetText_;
    SoftkeysAdgC softkeys_;
    ProgressBarAdgC progressBar_;
    TimerC timer_{50};
    std::unique_ptr<StorageTransactionC> transaction_;
    float progress_ = 0.0f;
    std::uint8_t pendingStart_ = 1;
    std::int16_t abortKey_;
};
