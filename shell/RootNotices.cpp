#include "shell/RootNotices.h"

#include <utility>

#include "shell/TeskWrappers.h"

namespace {

RootNoticeHookT& hook()
{
    static RootNoticeHookT installed;
    return installed;
}

} // namespace

void setRootNoticeHook(RootNoticeHookT newHook) { hook() = std::move(newHook); }

int showRootNotice(RootNoticeT notice, std::int64_t number, double ratio)
{
    if (hook()) {
        return hook()(notice, number, ratio);
    }
    // Stand-in until the message boxes exist: the notice is only logged and ends as if closed with ESC.
    teskDbgLogPrintf("NAVIGATION", "", "notice %d (%lld)\n", static_cast<int>(notice), static_cast<long long>(number));
    return 0;
}
