#pragma once
// Notices run as a box over whatever is open, or answered by a hook that tests
// install: one place that runs a box for a notice modally.
#include <cstdint>
#include <functional>

enum class RootNoticeT : std::uint8_t {
    CompensatorOutOfRange,
};

// Shows the box for the notice modally and returns its result: 1 when a
// question was confirmed (or an information box acknowledged with its key),
// else 0. The number (code, byte count or lower bound) and the fill ratio are
// what the neighbouring programs' own boxes are to show.
int showRootNotice(RootNoticeT notice, std::int64_t number = 0, double ratio = 0.0);
// The dialog id (and layout) of the notice's box.
std::int16_t getRootNoticeDialogId(RootNoticeT notice);

// While a hook is installed every notice goes to it instead of a box (tests
// script the results this way); an empty hook removes it.
using RootNoticeHookT = std::function<int(RootNoticeT notice, std::int64_t number, double ratio)>;
void setRootNoticeHook(RootNoticeHookT hook);
// The hook's answer for the notice, or the fallback without any box when no hook is installed.
int reportRootNotice(RootNoticeT notice, int fallback);
