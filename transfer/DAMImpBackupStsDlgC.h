#pragma once
// The restore of the backup on the USB stick into the internal memory: the
// job databases, the instrument configuration, the settings file, the user
// format files and the language packages, in this order, one file a step with
// the abort key and a pulled stick polled between the steps.
//
// Nothing is replaced before it was checked. The restore first makes sure the
// internal memory has room for a staging folder, then copies the instrument's
// parameter and calibration files and every job database of the backup there
// and checks them; one damaged file ends the restore before anything internal
// changed. The checked parameter and calibration files are taken by the
// services whole, after the job databases. Each checked file then takes the
// place of the internal file of its name in one rename, so an internal file
// goes only when its replacement moves in; internal files the backup does not
// hold stay. Format files must compile and language packages must read and
// fit the firmware before they replace their namesakes; the rest of "\System"
// and "\Formats" is never touched. The main database stays closed while the
// files move and is opened again on every way out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/SurveyServices.h"
#include "transfer/DAMImpBaseStsDlgC.h"

// The internal memory has no room for the restore's staging folder.
class DamRestoreSpaceDlgC : public SurveyBoxT<14730, 14731, 14732, kNone, true, 0> {};
// A job database of the backup failed its check: nothing was restored.
class DamRestoreDamagedDlgC : public SurveyBoxT<14735, 14736, 14737, kNone, true, 0> {};
// The instrument's parameter or calibration file of the backup is damaged or of another kind: nothing was restored.
class DamRestoreParametersDlgC : public SurveyBoxT<14725, 14726, 14727, kNone, true, 0> {};

class DAMImpBackupStsDlgC : public DAMImpBaseStsDlgC {
public:
    static constexpr std::int16_t kDialogId = kOtherPageId;
    // Free bytes the internal memory keeps beyond the staged files.
    static constexpr std::uint64_t kReservedBytes = 512000;
    using FreeSpaceProbeT = std::function<std::optional<std::uint64_t>()>;

    // Started by the system's restore message (1) or from the file manager (0).
    explicit DAMImpBackupStsDlgC(int systemStarted);
    ~DAMImpBackupStsDlgC() override;

    void onClosing() override;

    bool isDone() const { return done_ != 0; }
    std::uint64_t getTotalBytes() const { return totalBytes_; }

    // The free bytes of the internal memory, none when they cannot be told; null restores the platform's.
    static void setFreeSpaceProbe(FreeSpaceProbeT probe);
    // Whether the folder (an instrument path) is the backup folder of the stick.
    static bool isBackupFolder(const wchar_t* folder);

    // The checks a file of the backup must pass before it replaces an internal one.
    enum class FileKindT { kJobDatabase, kFormat, kLanguage };
    static bool passesCheck(FileKindT kind, const std::wstring& path);

protected:
    void startImport() override;
    void onTick(CommandC** command) override;

private:
    enum class PhaseT {
        kStageParameters,
        kStageJobs,
        kMoveJobs,
        kConfiguration,
        kSettings,
        kFormats,
        kLanguages,
        kFinished
    };
    // The instrument's own files of the backup: the system values and the calibration sets.
    enum class ParameterFileT { kValues, kCalibration };
    // One file of the backup and its place.
    struct PlannedFileT {
        std::wstring name;
        std::uint64_t sizeBytes;
    };

    void runRestore();
    void runStep();
    void stageParameters();
    // The staged file of the kind, as the services read it: an 8-bit instrument path.
    std::string stagedParameterPath(ParameterFileT kind) const;
    // The text of the done box that names the instrument's files restored.
    UIStringC restoredFilesText() const;
    void stageNextJob();
    void moveNextJob();
    void restoreConfiguration();
    void restoreSettings();
    // One format file or language package staged, checked and moved into the folder of the internal
    // memory, passed over when it fails its check; after the last the next phase with its progress.
    void restoreNextFile(const std::vector<PlannedFileT>& files, const wchar_t* folderName, FileKindT kind,
                         PhaseT next, double progress);
    // The copy into the staging folder; false with the state set when it failed.
    bool stage(const PlannedFileT& file, const std::wstring& from, bool counted = true);
    // The staged file in the place of the internal one; false with the state set when it failed.
    bool moveIntoPlace(const std::wstring& staged, const std::wstring& target);
    void setCopyFailure();
    void showTarget(const std::wstring& name);
    // The main database opened again; the box of a failed open when asked for.
    void reopenStorage(bool showFailure);
    void leave(CommandC** command);

    std::wstring destRoot_;
    std::wstring sourceRoot_;
    std::wstring stagingRoot_;
    std::vector<PlannedFileT> jobFiles_;
    std::vector<PlannedFileT> formatFiles_;
    std::vector<PlannedFileT> languageFiles_;
    // The backup's parameter files by kind; an empty name when the backup holds none.
    PlannedFileT parameterFiles_[2];
    std::size_t nextFile_ = 0;
    PhaseT phase_ = PhaseT::kStageParameters;
    std::uint8_t done_ = 0;
    std::uint8_t systemStarted_;
    std::uint8_t restored_ = 0;
    std::uint8_t restartNeeded_ = 0;
    std::uint8_t storageClosed_ = 0;
    std::uint8_t spaceShort_ = 0;
    std::uint8_t damagedJob_ = 0;
    std::uint8_t damagedParameters_ = 0;
    // What came back: the files moved in, and which of the instrument's own.
    std::int32_t restoredFiles_ = 0;
    std::uint8_t restoredSettings_ = 0;
    std::uint8_t restoredValues_ = 0;
    std::uint8_t restoredCalibration_ = 0;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t copiedBytes_ = 0;
};
