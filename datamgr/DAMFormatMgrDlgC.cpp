#include "datamgr/DAMFormatMgrDlgC.h"

#include <cstdio>
#include <cwchar>

#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "formats/frt/FormatTable.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr std::int16_t kNoDataTextId = 195;
// The built-in formats stand before this place of the table and are not listed.
constexpr int kFirstListedIndex = 4;
} // namespace

DAMFormatMgrDlgC::DAMFormatMgrDlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), application_(application)
{
    formatField_.addItem(&shown_, nullptr);
    formatField_.selectInitial(0);
    for (std::int16_t key : {kBackKey, kDeleteAllKey, kDeleteKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool DAMFormatMgrDlgC::isValid()
{
    return UserDialogAdgC::isValid() && formatField_.isValid() && softkeys_.isValid();
}

void DAMFormatMgrDlgC::buildFormatList()
{
    FormatStateC state;
    initFormatState(state, false);
    list_.clear();
    for (int index = kFirstListedIndex; index <= getNumOfFormats(); ++index) {
        if (!isFormatAvailable(index) || isFormatIndexPastEnd(index)) {
            continue;
        }
        FormatListEntryT entry;
        getFormatName(index, entry.name, sizeof entry.name);
        entry.index = static_cast<std::int16_t>(index);
        list_.push_back(entry);
    }
}

void DAMFormatMgrDlgC::showCurrentFormat()
{
    const bool empty = list_.empty();
    const std::uint32_t keyState = empty ? LeafAdgC::kInactive : LeafAdgC::kNormal;
    softkeys_.setKeyState(kDeleteAllKey, keyState);
    softkeys_.setKeyState(kDeleteKey, keyState);
    if (empty) {
        shown_ = UIStringC(kNoDataTextId);
        return;
    }
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= list_.size()) {
        selected_ = 0;
    }
    shown_ = UIStringC(list_[static_cast<std::size_t>(selected_)].name);
}

void DAMFormatMgrDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (listPending_ == 0) {
        return;
    }
    listPending_ = 0;
    buildFormatList();
    showCurrentFormat();
}

void DAMFormatMgrDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr || (*command)->getTarget() != &formatField_ ||
            (code != ui_keys::kLeft && code != ui_keys::kRight)) {
            return;
        }
        stepFormat(code);
    });
}

void DAMFormatMgrDlgC::stepFormat(std::uint32_t key)
{
    const auto count = static_cast<std::int16_t>(list_.size());
    if (key == ui_keys::kLeft) {
        --selected_;
        if (selected_ < 0) {
            selected_ = static_cast<std::int16_t>(count == 0 ? -1 : count - 1);
        }
    } else {
        ++selected_;
        if (selected_ >= count) {
            selected_ = 0;
        }
    }
    showCurrentFormat();
}

void DAMFormatMgrDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: dam::replaceTopDialog(command, new DamDMDlgC(application_)); break;
    case kDeleteAllKey: deleteAllFormats(command); break;
    case kDeleteKey: deleteSelectedFormat(command); break;
    default: break;
    }
}

bool DAMFormatMgrDlgC::deleteFormat(FormatStateC& state, const FormatListEntryT& entry)
{
    wchar_t fileName[FormatInfoT::kFileNameChars] = {};
    const bool named = getFormatFileName(entry.index, fileName, FormatInfoT::kFileNameChars);
    if (!deleteFormatFile(state, entry.index)) {
        return false;
    }
    // The table may answer for a file that could not go: only a file no longer there is deleted.
    return !named || fileName[0] == L'\0' || teskFileExist(teskGetFormatsFilePath(), fileName) != 0;
}

void DAMFormatMgrDlgC::deleteSelectedFormat(CommandC** command)
{
    dam::replaceByNop(command);
    if (list_.empty() || selected_ < 0 || static_cast<std::size_t>(selected_) >= list_.size()) {
        return;
    }
    const FormatListEntryT entry = list_[static_cast<std::size_t>(selected_)];
    {
        DamDelFormatDlgC question(entry.name, false);
        if (question.doModal() != 1) {
            return;
        }
    }
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        FormatStateC state;
        initFormatState(state, false);
        if (deleteFormat(state, entry)) {
            DamDataDeletedDlgC box;
            box.doModal();
        } else {
            DamDataNotDeletedDlgC box;
            box.doModal();
        }
    }
    selected_ = static_cast<std::int16_t>(selected_ >= 1 ? selected_ - 1 : 0);
    buildFormatList();
    showCurrentFormat();
}

void DAMFormatMgrDlgC::deleteAllFormats(CommandC** command)
{
    dam::replaceByNop(command);
    if (list_.empty()) {
        return;
    }
    {
        DamDelFormatDlgC question(nullptr, true);
        if (question.doModal() != 1) {
            return;
        }
    }
    bool deleted = true;
    {
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        FormatStateC state;
        initFormatState(state, false);
        for (const FormatListEntryT& entry : list_) {
            if (!deleteFormat(state, entry)) {
                deleted = false;
                break;
            }
        }
    }
    if (deleted) {
        DamDataDeletedDlgC box;
        box.doModal();
        dam::replaceTopDialog(command, new DamDMDlgC(application_));
        return;
    }
    DamDataNotDeletedDlgC box;
    box.doModal();
    // What was deleted before the failure leaves the list at once.
    selected_ = 0;
    buildFormatList();
    showCurrentFormat();
}
