#include "appsvc/pointsearch/PtSrchSeclectDlg.h"

#include "shell/CommandC.h"

namespace {
constexpr std::int16_t kOldestFirstLine = 8392;
constexpr std::int16_t kNewestFirstLine = 8393;
constexpr std::int16_t kByNameLine = 8394;
constexpr std::int16_t kOldestFirstKey = 8396;
constexpr std::int16_t kNewestFirstKey = 8397;
constexpr std::int16_t kByNameKey = 8398;
} // namespace

PtSrchSeclectDlg::PtSrchSeclectDlg(PtSrchC* owner)
    : PointSearchDlgC(kDialogId, owner), oldestFirst_(kOldestFirstLine, sharedCommand()),
      newestFirst_(kNewestFirstLine, sharedCommand()), byName_(kByNameLine, sharedCommand())
{
    softkeys_.addKey(kOldestFirstKey, sharedCommand());
    softkeys_.addKey(kNewestFirstKey, sharedCommand());
    softkeys_.addKey(kByNameKey, sharedCommand());
}

PtSrchSeclectDlg::~PtSrchSeclectDlg() { close(); }

bool PtSrchSeclectDlg::refreshFields()
{
    return softkeys_.isValid() && oldestFirst_.refresh() && newestFirst_.refresh() && byName_.refresh();
}

void PtSrchSeclectDlg::onUserCommand(CommandC** command)
{
    std::int16_t source = targetId(*command);
    if (source == kBarId) {
        source = softkeys_.getPressedKey();
    }
    std::uint32_t value = 0;
    switch (source) {
    case kOldestFirstLine:
    case kOldestFirstKey: value = kOldestFirst; break;
    case kNewestFirstLine:
    case kNewestFirstKey: value = kNewestFirst; break;
    case kByNameLine:
    case kByNameKey: value = kByName; break;
    default: return;
    }
    auto* choice = new UserDlgCmdC(0, value);
    choice->setTarget(this);
    replaceCommand(command, choice);
}
