/*
 * Serves the export pages while they write inside one long call: finished files are copied into
 * place, older files are asked about, and events are polled between the steps. The functions keep
 * no state of their own; the compensator functions ask the data manager whether a change is due,
 * so a repeated call changes nothing.
 */
#include "transfer/ExportRunSupport.h"

#include <cwchar>
#include <string>

#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "platform/FileSystem.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "shell/Orv12C.h"
#include "shell/UiKeys.h"

namespace exportrun {
namespace {
constexpr std::uint32_t kAbortKey = ui_keys::kSoftKey1;
constexpr std::uint32_t kStickRemoved = 18;
constexpr wchar_t kPartEnding[] = L".part";

// Callers take 0 for success, so a failed step without a recorded error reports 1.
std::uint32_t lastErrorOrOne()
{
    const std::uint32_t error = platform::FileSystem::lastError();
    return error != 0 ? error : 1;
}
} // namespace

std::uint32_t copyIntoPlace(const wchar_t* from, const wchar_t* to)
{
    if (from == nullptr || to == nullptr || to[0] == L'\0') {
        return 1;
    }
    const std::wstring part = std::wstring(to) + kPartEnding;
    // Removes what an interrupted copy may have left; usually there is nothing, so the result is
    // ignored.
    teskDeleteFile(part.c_str(), false);
    if (teskCopyFile(from, part.c_str(), false) != 0) {
        // Read before the clean-up, because the deletion can change the last error.
        const std::uint32_t error = lastErrorOrOne();
        teskDeleteFile(part.c_str(), false);
        return error;
    }
    // An older target is touched only now, when the whole copy stands beside it.
    if (teskRenameFile(part.c_str(), to, true) != 0) {
        const std::uint32_t error = lastErrorOrOne();
        teskDeleteFile(part.c_str(), false);
        return error;
    }
    return 0;
}

std::int32_t askToReplace(const std::wstring& folder, const std::wstring& name, std::int32_t earlier)
{
    // Only 2 carries over; after 1 or 3 the next existing file is asked about again.
    if (earlier == 2) {
        return earlier;
    }
    if (teskFileExist(folder.c_str(), name.c_str()) != 0) {
        return 1;
    }
    char shown[256] = {};
    teskWCharToAscii(name.c_str(), shown, sizeof shown);
    DamFileInFolderDlgC question(shown);
    return question.doModal();
}

PollT pollStickAndKeys(long waitMs)
{
    // Checked before the wait, so a missing stick is noticed even when no event arrives.
    if (teskHasExtMemFolder() != 0) {
        return PollT::kStickRemoved;
    }
    bool keys = false;
    bool serialLine = false;
    bool serialCommand = false;
    bool poolChange = false;
    bool systemMessage = false;
    bool measurement = false;
    bool timer = false;
    // A failed wait or another kind of event ends the poll before any event is fetched.
    if (teskWaitOnEvent(waitMs, keys, serialLine, serialCommand, poolChange, systemMessage, measurement, timer) != 0 ||
        (!keys && !systemMessage)) {
        return PollT::kNothing;
    }
    EventC* event = getNextEvent();
    if (event == nullptr) {
        return PollT::kNothing;
    }
    PollT found = PollT::kNothing;
    if (const KeyEvtC* key = KeyEvtC::fromEvent(event)) {
        if (key->getKeyCode() == kAbortKey) {
            found = PollT::kAborted;
        }
    } else if (event->getType() == EventC::Harl && static_cast<HarlEvtC*>(event)->getCode() == kStickRemoved) {
        found = PollT::kStickRemoved;
    }
    // The fetched event belongs to this function and is deleted whatever it was; one call handles
    // at most one.
    delete event;
    return found;
}

void redrawNow()
{
    if (Orv12C* root = Orv12C::getRoot()) {
        root->redrawNow();
    }
}

namespace {
DamApplC* dataManager()
{
    Orv12C* root = Orv12C::getRoot();
    return root != nullptr ? dynamic_cast<DamApplC*>(root->topApplication()) : nullptr;
}
} // namespace

void useSurveyorCompensatorSettings()
{
    if (DamApplC* application = dataManager(); application != nullptr && application->areCompensatorSettingsSuspended()) {
        application->restoreCompensatorSettings();
    }
}

void suspendSurveyorCompensatorSettings()
{
    if (DamApplC* application = dataManager(); application != nullptr && !application->areCompensatorSettingsSuspended()) {
        application->suspendCompensatorSettings();
    }
}

std::optional<std::uint64_t> internalFreeBytes()
{
    const wchar_t* internal = teskGetInternalMemoryPath();
    if (internal == nullptr || !platform::FileSystem::isDirectory(internal)) {
        // No value, rather than 0, keeps an unknown size apart from a full memory.
        return std::nullopt;
    }
    return platform::FileSystem::freeBytes(internal);
}

} // namespace exportrun
