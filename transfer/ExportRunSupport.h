#pragma once
// What the export status pages share while they write: the copy of a finished
// file into its place on the medium, and the poll between two batches for the
// abort key and a pulled stick; what the pages that move the configuration and
// the backup share: the surveyor's compensator settings in the pool while they
// run, and the free internal space.
#include <cstdint>
#include <optional>
#include <string>

namespace exportrun {

// The platform's error of a full medium.
constexpr std::uint32_t kDiskFullError = 112;

// Copies the file under a temporary name beside the target (the target's name
// and ".part") and renames it to the target, replacing an older file of that
// name, so that no half-written file ever stands under the target's name. 0
// when the target is in place; otherwise the platform's error of the failed
// step (at least 1), and neither the temporary file nor a changed target is left.
std::uint32_t copyIntoPlace(const wchar_t* from, const wchar_t* to);

// The answer for a file of that name in the folder: the earlier answer when it was 2 (every later file
// replaced without asking), 1 when there is no such file, else the surveyor's answer to the file-exists
// question (0 cancel, 1 replace, 2 replace this and every later one, 3 skip).
std::int32_t askToReplace(const std::wstring& folder, const std::wstring& name, std::int32_t earlier);

enum class PollT { kNothing, kAborted, kStickRemoved };
// The stick checked, then the events of up to the given wait: the abort key
// (UI key 31) or the system message of a removed stick; every other event is dropped.
PollT pollStickAndKeys(long waitMs = 5);

// The top dialog drawn at once.
void redrawNow();

// The data manager suspends the surveyor's compensator settings while it runs;
// the configuration and the backup pages read and write the surveyor's, so
// they put them back while they run and suspend them again when they close.
// Nothing happens when the data manager is not the top program.
void useSurveyorCompensatorSettings();
void suspendSurveyorCompensatorSettings();

// The free bytes of the internal memory; none when they cannot be told.
std::optional<std::uint64_t> internalFreeBytes();

} // namespace exportrun
