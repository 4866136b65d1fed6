#include "root/RootNotices.h"

#include <utility>

#include "ui/adapters/MsgBoxAdgC.h"

namespace {

// The soft keys of the notice boxes (the function ids of their layouts).
constexpr std::uint16_t kConfirmKey = 3;
constexpr std::uint16_t kDeclineKey = 5;

struct NoticeBoxT {
    RootNoticeT notice;
    std::int16_t dialogId;
    // A question: confirming gives 1, declining (and ESC) 0.
    bool question;
};

constexpr NoticeBoxT kBoxes[] = {
    {RootNoticeT::CompensatorOutOfRange, 6390, true},
};

const NoticeBoxT* boxOf(RootNoticeT notice)
{
    for (const NoticeBoxT& box : kBoxes) {
        if (box.notice == notice) {
            return &box;
        }
    }
    return nullptr;
}

RootNoticeHookT& hook()
{
    static RootNoticeHookT installed;
    return installed;
}

// A notice shown with its text and one or two soft keys; its bar is the dialog id + 1.
class RootNoticeBoxC : public UserMsgBoxC {
public:
    explicit RootNoticeBoxC(const NoticeBoxT& box)
        : UserMsgBoxC(box.dialogId, static_cast<std::int16_t>(box.dialogId + 1), kConfirmKey,
                      box.question ? kDeclineKey : MsgBoxAdgC::kNoKey, nullptr)
    {
    }
};

} // namespace

std::int16_t getRootNoticeDialogId(RootNoticeT notice)
{
    const NoticeBoxT* box = boxOf(notice);
    return box != nullptr ? box->dialogId : 0;
}

void setRootNoticeHook(RootNoticeHookT newHook) { hook() = std::move(newHook); }

int showRootNotice(RootNoticeT notice, std::int64_t number, double ratio)
{
    if (hook()) {
        return hook()(notice, number, ratio);
    }
    const NoticeBoxT* box = boxOf(notice);
    if (box == nullptr) {
        return 0;
    }
    RootNoticeBoxC shown(*box);
    const std::int32_t result = shown.doModal();
    return result > 0 ? result : 0;
}

int reportRootNotice(RootNoticeT notice, int fallback)
{
    return hook() ? hook()(notice, 0, 0.0) : fallback;
}
