/*
 * Restores a backup from the removable memory's "Backup" folder into the internal memory, as a
 * chain of phases that runStep works through while runRestore polls for a pulled stick or an
 * abort. Parameter files and job databases are all copied to a staging folder and checked before
 * the first one is moved or imported; formats and language packages follow one by one. The job
 * storage stays closed from startImport until reopenStorage. The phases report through state_,
 * done_ and the restored flags, which onTick and leave turn into a message and the next page.
 */
#include "transfer/DAMImpBackupStsDlgC.h"

#include <sstream>

#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "formats/config/ConfigFile.h"
#include "formats/frt/FormatTable.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSJobFileCheck.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/LanguageManagerC.h"
#include "transfer/DAMImpCfgStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/DamExpBkupStsDlgC.h"
#include "transfer/DamExpStatusDlgC.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kBackupTitleText = 7851;
// The progress at the end of each phase.
constexpr double kJobsDone = 0.2;
constexpr double kConfigurationDone = 0.4;
constexpr double kSettingsDone = 0.6;
constexpr double kFormatsDone = 0.8;
// The last step up to 1.0 belongs to kFinished, which also sets done_.
constexpr double kLanguagesDone = 0.95;
// An 8-bit instrument path for the language loader.
constexpr std::size_t kAsciiPathSize = 256;

// Widens the 8-bit file names built by the export dialog, so that the restore looks for the names
// the backup was written under.
std::wstring wide(const std::string& text)
{
    wchar_t buffer[DAMImpBaseStsDlgC::kPathSize] = {};
    teskAsciiToWChar(buffer, text.c_str(), DAMImpBaseStsDlgC::kPathSize);
    return buffer;
}

// Files only, none hidden by a leading dot, and never a configuration file ("CFG" in any case).
bool isRestoredEntry(const platform::FindEntry& entry)
{
    if (entry.name.empty() || entry.name[0] == L'.' || (entry.attributes & platform::kAttributeDirectory) != 0) {
        return false;
    }
    // Only the part after the last dot counts: "a.cfg.lay" is taken, "a.lay.cfg" is not, and a
    // name without a dot is taken.
    const std::size_t dot = entry.name.rfind(L'.');
    return dot == std::wstring::npos || !platform::equalsNoCase(entry.name.substr(dot + 1), L"CFG");
}

std::uint64_t totalSize(const auto& files)
{
    std::uint64_t total = 0;
    for (const auto& file : files) {
        total += file.sizeBytes;
    }
    return total;
}

// The instrument number of the parameter files' names.
long instrumentNumber()
{
    double display = 0.0;
    double number = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, number);
    return static_cast<long>(number);
}

// The texts of the done box's line of the instrument's own files.
constexpr int kSettingsRestoredText = 14720;
constexpr int kValuesRestoredText = 14721;
constexpr int kCalibrationRestoredText = 14722;

// The one probe shared by all instances; startImport calls it for the free bytes of the internal
// memory, and setFreeSpaceProbe replaces it.
DAMImpBackupStsDlgC::FreeSpaceProbeT& freeSpaceProbe()
{
    static DAMImpBackupStsDlgC::FreeSpaceProbeT probe = exportrun::internalFreeBytes;
    return probe;
}

bool languageFitsFirmware(const std::wstring& path)
{
    char ascii[kAsciiPathSize] = {};
    if (path.size() >= sizeof ascii || !teskWCharToAscii(path.c_str(), ascii, sizeof ascii)) {
        return false;
    }
    unsigned short version[4] = {};
    if (!readLanguageFileInfo(ascii, nullptr, &version[0], &version[1], &version[2], &version[3], nullptr, nullptr)) {
        return false;
    }
    FwVersionT firmware{};
    // A firmware version that cannot be read is treated like one that is all zeros: the package is
    // taken.
    if (teskGetFwVersion(firmware) != 0) {
        return true;
    }
    // known turns true with the first non-zero firmware word, while same stays true only as long
    // as all words so far agree.
    bool known = false;
    bool same = true;
    for (int n = 0; n < 4; ++n) {
        known = known || firmware.words[n] != 0;
        same = same && firmware.words[n] == version[n];
    }
    // A firmware that tells no version takes any package.
    return !known || same;
}
} // namespace

// An empty probe puts the default measurement of the internal memory back.
void DAMImpBackupStsDlgC::setFreeSpaceProbe(FreeSpaceProbeT probe)
{
    freeSpaceProbe() = probe ? std::move(probe) : FreeSpaceProbeT(exportrun::internalFreeBytes);
}

bool DAMImpBackupStsDlgC::isBackupFolder(const wchar_t* folder)
{
    const wchar_t* removable = teskGetRemovableMemoryPath();
    if (folder == nullptr || removable == nullptr) {
        return false;
    }
    // Trailing backslashes are dropped and letter case is ignored before the comparison, so
    // "backup\" under the removable root matches, while a folder inside it, such as its DB folder,
    // does not.
    std::wstring path = folder;
    while (!path.empty() && path.back() == L'\\') {
        path.pop_back();
    }
    return platform::equalsNoCase(path, platform::joinPath(removable, L"Backup"));
}

// Runs on the staged copy, before it replaces an internal file. The callers weigh a refusal
// differently: a job database that fails ends the whole restore, a format or language file is only
// passed over.
bool DAMImpBackupStsDlgC::passesCheck(FileKindT kind, const std::wstring& path)
{
    switch (kind) {
    case FileKindT::kJobDatabase: return isSoundJobFile(path);
    case FileKindT::kFormat: return formatFileCompiles(path.c_str());
    case FileKindT::kLanguage: return languageFitsFirmware(path);
    }
    return false;
}

// Fixes the three roots for the whole run. The staging folder lies under the internal root, so
// that files can later be put in place by a rename instead of a second copy.
DAMImpBackupStsDlgC::DAMImpBackupStsDlgC(int systemStarted)
    : DAMImpBaseStsDlgC(kOtherPageId, "", false), systemStarted_(systemStarted != 0 ? 1 : 0)
{
    setTexts(UIStringC(kBackupTitleText), UIStringC(" "));
    const wchar_t* internal = teskGetInternalMemoryPath();
    const wchar_t* removable = teskGetRemovableMemoryPath();
    destRoot_ = internal != nullptr ? internal : L"";
    sourceRoot_ = platform::joinPath(removable != nullptr ? removable : L"", L"Backup");
    stagingRoot_ = platform::joinPath(destRoot_, kRestoreStagingFolder);
}

// Last chance to reopen the storage if no tick has done so; no error box is shown from here.
DAMImpBackupStsDlgC::~DAMImpBackupStsDlgC() { reopenStorage(false); }

// The counterpart of useSurveyorCompensatorSettings in startImport; it comes before the base class
// closes the page.
void DAMImpBackupStsDlgC::onClosing()
{
    exportrun::suspendSurveyorCompensatorSettings();
    DAMImpBaseStsDlgC::onClosing();
}

// Shows the file in work under the unchanged title. The name is cut to the capacity of UIStringC,
// and an empty one becomes a single blank, as in the constructor.
void DAMImpBackupStsDlgC::showTarget(const std::wstring& name)
{
    char text[kPathSize] = {};
    teskWCharToAscii(name.c_str(), text, sizeof text);
    text[UIStringC::kCapacity] = '\0';
    setTexts(getTitleText(), UIStringC(text[0] != '\0' ? text : " "));
}

// Prepares the restore in a fixed order: close the storage, list the files, check the space, make
// the staging folder, then run the phases. A return before runRestore leaves the internal files
// untouched and only sets state_; the storage is reopened by the next tick or the destructor.
void DAMImpBackupStsDlgC::startImport()
{
    teskSetStatus(status::uploadIdle, 0);
    // No database file is open while the job files move.
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    storage->setClosed(true);
    storage->close();
    // Remembers that this dialog closed the storage; without it reopenStorage would do nothing.
    storageClosed_ = 1;
    // The settings file holds the surveyor's compensator settings, not the data manager's.
    exportrun::useSurveyorCompensatorSettings();
    // Lists names and sizes once, up front. The later phases work from these lists and do not
    // search the stick again.
    const auto plan = [](const std::wstring& pattern) {
        std::vector<PlannedFileT> files;
        for (const platform::FindEntry& entry : platform::FileSystem::find(pattern)) {
            if (isRestoredEntry(entry)) {
                files.push_back({entry.name, entry.sizeBytes});
            }
        }
        return files;
    };
    jobFiles_ = plan(platform::joinPath(platform::joinPath(sourceRoot_, L"DB"), L"job-*-??.db"));
    formatFiles_ = plan(platform::joinPath(sourceRoot_, L"*.FRT"));
    languageFiles_ = plan(platform::joinPath(sourceRoot_, L"*.lay"));
    // Job databases alone, as this is the divisor of the job phase's progress; the space check
    // adds the other files separately.
    totalBytes_ = totalSize(jobFiles_);
    const char* extensions[] = {"conf", "cal"};
    std::uint64_t parameterBytes = 0;
    // The index must agree with ParameterFileT, by which the later phases look up these entries. A
    // file that is missing, or is a folder, leaves its entry's name empty, and the phases skip it.
    for (int kind = 0; kind < 2; ++kind) {
        const std::wstring name = wide(DamExpBkupStsDlgC::parameterFileName(instrumentNumber(), extensions[kind]));
        const std::wstring path = platform::joinPath(sourceRoot_, name);
        const std::optional<std::uint64_t> size = platform::FileSystem::fileSize(path);
        if (size && !platform::FileSystem::isDirectory(path)) {
            parameterFiles_[kind] = {name, *size};
            parameterBytes += *size;
        }
    }

    // Every file of the backup passes through the staging folder beside the internal files.
    const std::uint64_t stagedBytes =
        totalBytes_ + parameterBytes + totalSize(formatFiles_) + totalSize(languageFiles_);
    const std::optional<std::uint64_t> freeBytes = freeSpaceProbe()();
    // Free space that cannot be measured stops the restore as a file access failure rather than
    // being taken as enough.
    if (!freeBytes) {
        state_ = kFileAccess;
        return;
    }
    // The full sum is needed: all job databases lie in staging together, and the formats and
    // packages stay in the internal memory after their move. Old files that will be replaced are
    // not credited. spaceShort_ lets leave tell this case from a storage that fills up during
    // copying.
    if (*freeBytes < stagedBytes + kReservedBytes) {
        spaceShort_ = 1;
        state_ = kStoreFailed;
        return;
    }
    // A staging folder left by a restore that was cut off goes first.
    teskRemoveDirectory(stagingRoot_.c_str(), false);
    teskMakeDir(stagingRoot_.c_str());
    // The folder itself is tested, not the result of the call that makes it.
    if (!platform::FileSystem::isDirectory(stagingRoot_)) {
        state_ = kFileAccess;
        return;
    }
    if (!jobFiles_.empty()) {
        showTarget(jobFiles_.front().name);
    }
    runRestore();
}

// Runs the phases to their end within one call, redrawing after each step. The loop ends on done_
// or on any state_ other than kRunning.
void DAMImpBackupStsDlgC::runRestore()
{
    redraw();
    while (state_ == kRunning && done_ == 0) {
        runStep();
        // Polled only while no step has failed, so that a stick pulled afterwards does not
        // overwrite the step's own error.
        if (state_ == kRunning) {
            switch (exportrun::pollStickAndKeys()) {
            case exportrun::PollT::kStickRemoved: state_ = kStickMissing; break;
            case exportrun::PollT::kAborted: state_ = kAborted; break;
            case exportrun::PollT::kNothing: break;
            }
        }
        redraw();
    }
    // Reached on every way out of the loop, so staged files that were not moved go after a failure
    // or an abort as well.
    teskRemoveDirectory(stagingRoot_.c_str(), false);
    // Asked regardless of state_: a language package already moved in needs the restart even if a
    // later step failed. The storage is reopened before the restart is signalled.
    if (restartNeeded_ != 0) {
        reopenStorage(true);
        teskSignalRestart();
    }
}

// Does one file or one short phase per call, which gives runRestore a chance to poll in between. A
// phase may advance although its work failed; that has no effect, as the loop stops on state_.
void DAMImpBackupStsDlgC::runStep()
{
    switch (phase_) {
    case PhaseT::kStageParameters:
        stageParameters();
        phase_ = PhaseT::kStageJobs;
        break;
    case PhaseT::kStageJobs: stageNextJob(); break;
    case PhaseT::kMoveJobs: moveNextJob(); break;
    case PhaseT::kConfiguration:
        restoreConfiguration();
        phase_ = PhaseT::kSettings;
        setProgress(kConfigurationDone);
        break;
    case PhaseT::kSettings:
        restoreSettings();
        phase_ = PhaseT::kFormats;
        // moveNextJob leaves the shared index at the number of jobs, so it must return to 0 before
        // the format list is walked.
        nextFile_ = 0;
        setProgress(kSettingsDone);
        break;
    case PhaseT::kFormats:
        restoreNextFile(formatFiles_, L"Formats", FileKindT::kFormat, PhaseT::kLanguages, kFormatsDone);
        break;
    case PhaseT::kLanguages:
        restoreNextFile(languageFiles_, L"System", FileKindT::kLanguage, PhaseT::kFinished, kLanguagesDone);
        break;
    case PhaseT::kFinished:
        setProgress(1.0);
        done_ = 1;
        break;
    }
}

// Asks for the stick first, because a pulled stick also makes the copy fail; only with the stick
// present does the last system error separate a full memory from other access failures.
void DAMImpBackupStsDlgC::setCopyFailure()
{
    if (teskHasExtMemFolder() != 0) {
        state_ = kStickMissing;
    } else {
        state_ = platform::FileSystem::lastError() == exportrun::kDiskFullError ? kStoreFailed : kFileAccess;
    }
}

// Copies one file from the stick into staging under its own name. counted adds its size to
// copiedBytes_, from which the job progress is worked out.
bool DAMImpBackupStsDlgC::stage(const PlannedFileT& file, const std::wstring& from, bool counted)
{
    if (teskCopyFile(from.c_str(), platform::joinPath(stagingRoot_, file.name).c_str(), false) != 0) {
        setCopyFailure();
        return false;
    }
    if (counted) {
        copiedBytes_ += file.sizeBytes;
    }
    return true;
}

bool DAMImpBackupStsDlgC::moveIntoPlace(const std::wstring& staged, const std::wstring& target)
{
    // The rename replaces the internal file of the name in one step: it goes only as its replacement moves in.
    if (teskRenameFile(staged.c_str(), target.c_str(), true) != 0) {
        setCopyFailure();
        return false;
    }
    return true;
}

// Stages and checks one job database per call; the call after the last one only switches the
// phase. With three jobs, calls one to three copy and the fourth resets the index for moving.
void DAMImpBackupStsDlgC::stageNextJob()
{
    if (nextFile_ >= jobFiles_.size()) {
        phase_ = PhaseT::kMoveJobs;
        nextFile_ = 0;
        return;
    }
    const PlannedFileT& file = jobFiles_[nextFile_++];
    showTarget(file.name);
    if (!stage(file, platform::joinPath(platform::joinPath(sourceRoot_, L"DB"), file.name))) {
        return;
    }
    // One damaged database stops the restore while every internal job is still in place, since
    // moving starts only after all have passed.
    if (!passesCheck(FileKindT::kJobDatabase, platform::joinPath(stagingRoot_, file.name))) {
        damagedJob_ = 1;
        state_ = kFileAccess;
        return;
    }
    // No job databases at all count as all of them copied.
    setProgress(totalBytes_ == 0 ? kJobsDone
                                 : kJobsDone * static_cast<double>(copiedBytes_) / static_cast<double>(totalBytes_));
}

// Moves one checked database per call into the internal DB folder, making the folder if needed.
// The storage must still be closed here. Jobs already moved stay if a later step fails or the
// surveyor aborts.
void DAMImpBackupStsDlgC::moveNextJob()
{
    if (nextFile_ >= jobFiles_.size()) {
        phase_ = PhaseT::kConfiguration;
        setProgress(kJobsDone);
        return;
    }
    const PlannedFileT& file = jobFiles_[nextFile_++];
    showTarget(file.name);
    const std::wstring folder = platform::joinPath(destRoot_, L"DB");
    if (!platform::FileSystem::isDirectory(folder)) {
        teskMakeDir(folder.c_str());
    }
    if (moveIntoPlace(platform::joinPath(stagingRoot_, file.name), platform::joinPath(folder, file.name))) {
        restored_ = 1;
        ++restoredFiles_;
    }
}

// The services take an 8-bit path. An empty string comes back for a file the backup does not hold,
// a path of 256 characters or more, or one that does not convert.
std::string DAMImpBackupStsDlgC::stagedParameterPath(ParameterFileT kind) const
{
    const PlannedFileT& file = parameterFiles_[static_cast<int>(kind)];
    char path[kAsciiPathSize] = {};
    const std::wstring staged = platform::joinPath(stagingRoot_, file.name);
    if (file.name.empty() || staged.size() >= sizeof path || !teskWCharToAscii(staged.c_str(), path, sizeof path)) {
        return std::string();
    }
    return path;
}

void DAMImpBackupStsDlgC::stageParameters()
{
    // Both files are checked whole before the first job moves: a damaged one leaves everything as it was.
    for (const ParameterFileT kind : {ParameterFileT::kValues, ParameterFileT::kCalibration}) {
        const PlannedFileT& file = parameterFiles_[static_cast<int>(kind)];
        if (file.name.empty()) {
            continue;
        }
        showTarget(file.name);
        // The job phase's progress counts the job databases alone.
        if (!stage(file, platform::joinPath(sourceRoot_, file.name), false)) {
            return;
        }
        const std::string staged = stagedParameterPath(kind);
        // A path that could not be built counts as a failed check, so the file is reported as
        // damaged instead of being passed over.
        const short checked = staged.empty()                      ? short{26}
                              : kind == ParameterFileT::kValues ? teskCheckConfig(staged.c_str())
                                                                : teskCheckCaldata(staged.c_str());
        if (checked != 0) {
            damagedParameters_ = 1;
            state_ = kFileAccess;
            return;
        }
    }
}

// Runs after the jobs have moved. If the calibration fails, values taken just before stay in
// force, and state_ ends the restore.
void DAMImpBackupStsDlgC::restoreConfiguration()
{
    // The system values and the calibration sets, each taken by the services whole from its checked copy.
    for (const ParameterFileT kind : {ParameterFileT::kValues, ParameterFileT::kCalibration}) {
        const PlannedFileT& file = parameterFiles_[static_cast<int>(kind)];
        if (file.name.empty()) {
            continue;
        }
        showTarget(file.name);
        const std::string staged = stagedParameterPath(kind);
        const short taken = kind == ParameterFileT::kValues ? teskImportConfig(staged.c_str())
                                                            : teskImportCaldata(staged.c_str());
        if (taken != 0) {
            state_ = kUnexpected;
            return;
        }
        (kind == ParameterFileT::kValues ? restoredValues_ : restoredCalibration_) = 1;
        restored_ = 1;
    }
}

// Applies the settings file straight from the stick, without staging, since it is read into memory
// whole. Its name is built from the name of this instrument. A backup without the file is no
// error: the phase ends with nothing marked as restored.
void DAMImpBackupStsDlgC::restoreSettings()
{
    char instrument[64] = {};
    if (teskGetSysAscii(systemText::instrumentName, instrument) != 0) {
        instrument[0] = '\0';
    }
    const std::wstring name = wide(DamExpBkupStsDlgC::configurationFileName(instrument));
    const std::wstring path = platform::joinPath(sourceRoot_, name);
    showTarget(name);
    redraw();
    const std::optional<std::uint64_t> size = platform::FileSystem::fileSize(path);
    if (!size || platform::FileSystem::isDirectory(path)) {
        return;
    }
    // A file above the limit is not read at all and ends like one that cannot be read.
    const std::optional<std::string> text =
        *size <= DAMImpCfgStsDlgC::kFileLimit ? platform::FileSystem::readFile(path) : std::nullopt;
    if (!text) {
        state_ = kFileAccess;
        return;
    }
    // The header stands before "//"; the settings are the lines after the one that holds it.
    const std::size_t separator = text->find("//");
    const std::size_t headerEnd = separator != std::string::npos ? text->find('\n', separator) : std::string::npos;
    std::uint16_t lineFeeds = 0;
    if (headerEnd == std::string::npos || parseConfigHeaderLine(text->substr(0, separator).c_str(), lineFeeds) != 0) {
        state_ = kBadPosition;
        return;
    }
    // The present values are taken before the first line is applied, for the way back below. A
    // setting that cannot be read is left out and so is not put back.
    std::vector<std::pair<std::uint16_t, short>> saved;
    for (const std::uint16_t id : kConfigSettingIds) {
        short value = 0;
        if (teskGetStatus(id, value) == 0) {
            saved.emplace_back(id, value);
        }
    }
    std::istringstream lines(text->substr(headerEnd + 1));
    for (std::string line; std::getline(lines, line);) {
        // Lines may end in CR LF; getline removes only the line feed.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && parseConfigFields(line.c_str()) != 0) {
            // A line that cannot be applied gives every setting of the file its value back.
            for (const auto& [id, value] : saved) {
                teskSetStatus(id, value);
            }
            state_ = kUnexpected;
            return;
        }
    }
    restored_ = 1;
    restoredSettings_ = 1;
}

// Handles one format or language file per call: stage, check, move. When the list is used up it
// resets the index and goes on to the given phase. Unlike the jobs, each file is in place before
// the next is copied, so a stop midway keeps those already moved.
void DAMImpBackupStsDlgC::restoreNextFile(const std::vector<PlannedFileT>& files, const wchar_t* folderName,
                                          FileKindT kind, PhaseT next, double progress)
{
    if (nextFile_ >= files.size()) {
        phase_ = next;
        nextFile_ = 0;
        setProgress(progress);
        return;
    }
    const std::wstring folder = platform::joinPath(destRoot_, folderName);
    const PlannedFileT& file = files[nextFile_++];
    showTarget(file.name);
    const std::wstring staged = platform::joinPath(stagingRoot_, file.name);
    if (!stage(file, platform::joinPath(sourceRoot_, file.name))) {
        return;
    }
    // A file passed over counts as handled, as the progress does.
    restored_ = 1;
    if (!passesCheck(kind, staged)) {
        teskDeleteFile(staged.c_str(), true);
        return;
    }
    if (!platform::FileSystem::isDirectory(folder)) {
        teskMakeDir(folder.c_str());
    }
    if (!moveIntoPlace(staged, platform::joinPath(folder, file.name))) {
        return;
    }
    ++restoredFiles_;
    // Only a package that was really moved in asks for the restart; one passed over has returned
    // above.
    if (kind == FileKindT::kLanguage) {
        restartNeeded_ = 1;
    }
}

// Joins the texts of the restored parts with "+": settings and calibration without values give the
// first and third text with one "+" between. The result is empty if none was restored.
UIStringC DAMImpBackupStsDlgC::restoredFilesText() const
{
    UIStringC text;
    const struct {
        std::uint8_t restored;
        int textId;
    } parts[] = {{restoredSettings_, kSettingsRestoredText},
                 {restoredValues_, kValuesRestoredText},
                 {restoredCalibration_, kCalibrationRestoredText}};
    for (const auto& part : parts) {
        if (part.restored == 0) {
            continue;
        }
        if (text.getLength() != 0) {
            text += "+";
        }
        text += UIStringC(part.textId);
    }
    return text;
}

// Can be called repeatedly: storageClosed_ makes it do nothing unless this dialog closed the
// storage. If opening fails the flag stays set, so the next tick or the destructor tries again.
void DAMImpBackupStsDlgC::reopenStorage(bool showFailure)
{
    if (storageClosed_ == 0) {
        return;
    }
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    // If the storage has been opened elsewhere meanwhile, only the flag and the full state are
    // brought up to date.
    if (storage->isClosed()) {
        if (!storage->open()) {
            if (showFailure) {
                FieldstoOpenErrorDlgC().doModal();
            }
            return;
        }
        storage->setClosed(false);
    }
    storageClosed_ = 0;
    // The restored jobs decide whether the storage is full now.
    storage->setMemoryFull(storage->checkMemoryFull());
}

// Reopens the storage before anything else, so the boxes and pages that follow find it open, then
// waits until the restore has finished or failed.
void DAMImpBackupStsDlgC::onTick(CommandC** command)
{
    reopenStorage(true);
    if (state_ == kRunning && done_ == 0) {
        return;
    }
    stopTimer();
    if (state_ == kRunning && restored_ == 0) {
        // Nothing in the backup: the next tick reports it.
        state_ = kNothingImported;
        dam::replaceByNop(command);
        restartTimer();
        return;
    }
    if (state_ == kRunning) {
        // The restored settings are on the flash before the restore is told done.
        savePoolsOrTell();
        if (systemStarted_ == 0) {
            // The number covers job databases, formats and language packages; settings, values and
            // calibration are named in the note instead.
            DamTransferDoneDlgC box(getTitleText(), restoredFiles_);
            box.setNoteText(restoredFilesText());
            // Result 1 returns to the import page; any other answer falls through to leaving the
            // application.
            if (box.doModal() == 1) {
                dam::replaceTopDialog(command, new DAMImportDataDlgC());
                return;
            }
        } else {
            // A restore started by the system shows no done box; the system is told that its event
            // is finished instead.
            teskNotifyHarlEventProcessed();
        }
        dam::replaceByApplicationRequest(command, ApplCmdC::Return);
        return;
    }
    leave(command);
}

// Reports every outcome other than success. The three flags separate causes that share a state_
// value: short space and a memory filled during copying are both kStoreFailed, damaged files and
// access failures both kFileAccess.
void DAMImpBackupStsDlgC::leave(CommandC** command)
{
    const bool ownBox = spaceShort_ != 0 || damagedJob_ != 0 || damagedParameters_ != 0;
    if (systemStarted_ == 0 && !ownBox && (state_ == kStoreFailed || state_ == kStickMissing)) {
        // As every import: a full storage to the job page or out of the data manager, a pulled stick to the
        // import page.
        reportAndLeave(command);
        return;
    }
    if (spaceShort_ != 0) {
        DamRestoreSpaceDlgC().doModal();
    } else if (damagedJob_ != 0) {
        DamRestoreDamagedDlgC().doModal();
    } else if (damagedParameters_ != 0) {
        DamRestoreParametersDlgC().doModal();
    } else {
        DamExpStatusDlgC::reportTransferState(state_);
    }
    // A system-started restore reports its failure too, but then always acknowledges the event and
    // returns, never opening the import page.
    if (systemStarted_ != 0) {
        teskNotifyHarlEventProcessed();
        dam::replaceByApplicationRequest(command, ApplCmdC::Return);
        return;
    }
    dam::replaceTopDialog(command, new DAMImportDataDlgC());
}
