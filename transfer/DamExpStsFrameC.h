#pragma once
// The frame of the export status pages of format files, code lists, the
// configuration and the backup: a title, the item being written, the target
// folder and a progress bar, with an abort key. All the writing happens inside
// the first opening, in steps with the screen redrawn and the abort key and the
// stick polled between them; the first tick of the timer reports the outcome
// and leaves, back to a new export page or out of the data manager.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamExpStsFrameC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14590;
    static constexpr std::int16_t kTitleId = 14591;
    static constexpr std::int16_t kItemId = 14592;
    static constexpr std::int16_t kFolderId = 14593;
    static constexpr std::int16_t kProgressId = 14594;
    static constexpr std::int16_t kBarId = 14595;
    static constexpr std::int16_t kAbortKey = 14596;
    // The progress bar counts in thousandths.
    static constexpr std::uint32_t kProgressEnd = 1000;
    static constexpr std::size_t kPathSize = 256;

    // The outcomes; each one but 0 is shown by the transfer status report.
    enum ResultT : std::int32_t {
        kRunning = 0,
        kNothingWritten = 1,
        kCancelled = 2,
        kNotWritten = 3,
        kHeaderFailed = 5,
        kMediumFull = 7,
        kNoFreeSpace = 9,
        kMediumMissing = 10,
        kParametersFailed = 11,
    };

    ~DamExpStsFrameC() override;
    DamExpStsFrameC(const DamExpStsFrameC&) = delete;
    DamExpStsFrameC& operator=(const DamExpStsFrameC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    // The outcome of a failed copy: 10 when the medium is gone, 7 when it is full, else 3.
    static std::int32_t copyFailure(std::uint32_t error);

    std::int32_t getResult() const { return result_; }
    bool isDone() const { return done_ != 0; }
    float getProgress() const { return progress_; }
    const UIStringC& getTitleText() const { return titleText_; }

protected:
    // The kind names the title; the export page that follows starts on the current job or not.
    DamExpStsFrameC(const UIStringC& kindText, bool returnForCurrentJob, std::uint32_t timerMs = 50);

    // Runs once in the first opening while the medium is there and not full: the member prepares and
    // writes, usually through runSteps.
    virtual void write() = 0;
    // One step of the member's writing; sets done_ or result_ when it ends.
    virtual void step() {}
    // The timer tick after the report and before the page is left.
    virtual void finish(CommandC** command);
    // Steps until done or a result, polling the stick and the abort key after each one.
    void runSteps();
    void setProgress(double progress);
    void setFolderText(const wchar_t* folder);
    // Leaves to a new export page.
    void returnToExportPage(CommandC** command);

    UIStringC titleText_;
    UIStringC kindText_;
    UIStringC itemText_;
    UIStringC folderText_;
    std::int32_t result_ = kRunning;
    std::uint8_t done_ = 0;
    std::uint8_t freshPage_ = 1;

private:
    void abort(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC titleField_{kTitleId, &titleText_, nullptr};
    StringAdgC itemField_{kItemId, &itemText_, nullptr};
    StringAdgC folderField_{kFolderId, &folderText_, nullptr};
    ProgressBarAdgC progressBar_{kProgressId, 0, kProgressEnd};
    TimerC timer_;
    float progress_ = 0.0f;
    std::uint8_t returnForCurrentJob_;
};
