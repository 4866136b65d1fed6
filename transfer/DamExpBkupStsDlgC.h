#pragma once
// The backup to the USB stick: the job databases into "DB" of the backup
// folder, the configuration file named after the instrument, the user format
// files, the language packages and the instrument's parameter and calibration
// files (C_<number>.conf and .cal) into the folder itself. The backup is
// written into a fresh folder beside "\Backup" that takes its place only when
// every step succeeded; a failed backup removes its own folder and leaves an
// older backup whole. The main database stays closed while the files are
// copied and is opened again on every way out.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "transfer/DamExpStsFrameC.h"

class DamExpBkupStsDlgC : public DamExpStsFrameC {
public:
    // The name the configuration file takes when the instrument has none.
    static constexpr char kDefaultInstrumentName[] = "OrvTorvex";

    // Started by the system (its backup message) or from the export page.
    explicit DamExpBkupStsDlgC(int startedBySystem);
    ~DamExpBkupStsDlgC() override;

    void onClosing() override;

    // The configuration file's name: the instrument name (at most 17 characters) with double quotes turned
    // into apostrophes, or the default name, and ".CFG".
    static std::string configurationFileName(const char* instrumentName);
    // "C_" and the instrument number with six digits, and the extension.
    static std::string parameterFileName(long instrumentNumber, const char* extension);

protected:
    void write() override;
    void step() override;
    void finish(CommandC** command) override;

private:
    // One entry of the enumeration copied; false when none was left (the enumeration is closed then) or
    // a copy failed (the result is set).
    bool copyNextFile();
    void startEnumeration(const std::wstring& source, const std::wstring& destination, const wchar_t* pattern);
    void writeConfiguration();
    void writeParameterFiles();
    // The fresh folder in the place of "\Backup"; false when the folders could not be renamed.
    bool putIntoPlace();
    void reopenStorage();

    std::wstring backupRoot_;
    std::wstring workRoot_;
    std::wstring internalRoot_;
    std::wstring sourceFolder_;
    std::wstring destFolder_;
    std::wstring tempFile_;
    std::vector<platform::FindEntry> entries_;
    std::size_t entryIndex_ = 0;
    std::uint8_t enumerating_ = 0;
    std::uint8_t dbPending_ = 1;
    std::uint8_t configPending_ = 1;
    std::uint8_t formatsPending_ = 1;
    std::uint8_t languagesPending_ = 1;
    std::uint8_t parametersPending_ = 1;
    std::uint8_t startedBySystem_;
    std::uint8_t storageClosed_ = 0;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t copiedBytes_ = 0;
};
