/*
 * Applies a configuration file line by line while keeping what is needed to undo it. startImport
 * fills two lists: the non-empty setting lines, and the present value of each listed setting that
 * can be read. Each onTick then applies the line at nextLine_ and restarts the timer, until the
 * lines run out or state_ leaves kRunning. The values have to be saved before the first line is
 * applied, since restoreSettings writes back just what saved_ holds.
 */
#include "transfer/DAMImpCfgStsDlgC.h"

#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "formats/config/ConfigFile.h"
#include "platform/FileSystem.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kConfigurationTitleText = 7863;
} // namespace

DAMImpCfgStsDlgC::DAMImpCfgStsDlgC() : DAMImpBaseStsDlgC(kOtherPageId, "", false)
{
    setTexts(UIStringC(kConfigurationTitleText), getTitleText());
}

DAMImpCfgStsDlgC::~DAMImpCfgStsDlgC() = default;

void DAMImpCfgStsDlgC::onClosing()
{
    exportrun::suspendSurveyorCompensatorSettings();
    DAMImpBaseStsDlgC::onClosing();
}

void DAMImpCfgStsDlgC::startImport()
{
    teskSetStatus(status::uploadIdle, 0);
    exportrun::useSurveyorCompensatorSettings();
    const std::wstring path = platform::joinPath(folder_, fileName_);
    const std::optional<std::uint64_t> size = platform::FileSystem::fileSize(path);
    // The size is tested before the read: 65536 bytes still pass, 65537 do not. An unknown size or
    // a failed read ends as kFileAccess too.
    const std::optional<std::string> text =
        size && *size <= kFileLimit ? platform::FileSystem::readFile(path) : std::nullopt;
    if (!text) {
        state_ = kFileAccess;
        return;
    }
    // The header is what stands before "//"; the settings follow on the lines after the one that holds it.
    const std::size_t separator = text->find("//");
    const std::size_t headerEnd = separator != std::string::npos ? text->find('\n', separator) : std::string::npos;
    if (headerEnd == std::string::npos) {
        state_ = kBadPosition;
        return;
    }
    std::uint16_t lineFeeds = 0;
    parseConfigHeaderLine(text->substr(0, separator).c_str(), lineFeeds);
    // For "H//\r\nA\r\n\r\nB" headerEnd is 4 and lines_ gets "A" and "B": the blank line is
    // dropped, and the last line needs no line feed.
    for (std::size_t at = headerEnd + 1; at < text->size();) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string line = text->substr(at, end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        if (!line.empty()) {
            lines_.push_back(line);
        }
        at = end + 1;
    }
    for (const std::uint16_t id : kConfigSettingIds) {
        short value = 0;
        if (teskGetStatus(id, value) == 0) {
            saved_.emplace_back(id, value);
        }
    }
}

void DAMImpCfgStsDlgC::restoreSettings()
{
    for (const auto& [id, value] : saved_) {
        teskSetStatus(id, value);
    }
}

void DAMImpCfgStsDlgC::onTick(CommandC** command)
{
    if (state_ == kRunning && teskHasExtMemFolder() != 0) {
        state_ = kStickMissing;
    }
    if (state_ == kRunning && nextLine_ < lines_.size()) {
        if (parseConfigFields(lines_[nextLine_].c_str()) != 0) {
            state_ = kUnexpected;
        } else {
            ++nextLine_;
            setProgress(static_cast<double>(nextLine_) / static_cast<double>(lines_.size()));
            dam::replaceByNop(command);
            restartTimer();
            return;
        }
    }
    stopTimer();
    if (state_ == kRunning) {
        // The settings the file held are on the flash when the box tells the file is in.
        savePoolsOrTell();
        showFileDoneBox(command);
        return;
    }
    // After a failure in startImport saved_ is still empty, so nothing is written back; after a
    // failed line, the settings changed by earlier lines are undone.
    restoreSettings();
    reportAndLeave(command, true);
}
