#include "programs/traverse/SoaSetTargetDlgC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appsvc/RecordSavers.h"
#include "jobdb/FSSoaIterators.h"
#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaModelC.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
bool given(double value) { return value != HUGE_VAL; }

void toText(const UIStringC& text, char (&out)[17])
{
    char wide[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(wide, sizeof wide)) {
        wide[0] = '\0';
    }
    std::snprintf(out, sizeof out, "%.16s", wide);
}
} // namespace

SoaSetTargetDlgC::SoaSetTargetDlgC(SoaApplC* program) : UserDialogAdgC(kDialogId, 0), model_(program->getModel())
{
    numberField_.setDecimals(0);
    numberField_.setRange(1.0, targetCount() >= 1 ? targetCount() : 1.0);
    numberText_ = UIStringC("1");
    numberList_.addItem(&numberText_, &command_);
    numberList_.selectInitial(0);
    softkeys_.addKey(kFinishKey, &command_);
    softkeys_.addKey(kNextKey, &command_);
    char station[17] = {};
    toText(model_.getStationName(), station);
    for (int k = 1; k <= targetCount(); ++k) {
        const FSSoaTgInfoC stored = model_.findTargetInfo(model_.getStationName(), k);
        if (std::strcmp(stored.getText1(), station) == 0 && stored.getNumber() == k) {
            list_[k - 1] = stored;
            filled_[k - 1] = true;
        }
    }
}

int SoaSetTargetDlgC::targetCount() const
{
    const int count = model_.getTargetCount();
    return count >= 1 && count <= kMaxTargets ? count : 0;
}

bool SoaSetTargetDlgC::isValid()
{
    return UserDialogAdgC::isValid() && targetField_.isValid() && heightField_.isValid() && numberField_.isValid() &&
           numberList_.isValid() && softkeys_.isValid();
}

void SoaSetTargetDlgC::showNumber(int number)
{
    if (number < 1 || number > kMaxTargets) {
        return;
    }
    number_ = number;
    numberText_.format("%d", number);
    if (filled_[number - 1]) {
        targetId_ = UIStringC(list_[number - 1].getText2());
        height_ = list_[number - 1].getValue1();
    } else {
        targetId_ = UIStringC();
        height_ = HUGE_VAL;
    }
}

void SoaSetTargetDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (model_.isTargetsSet()) {
        showNumber(1);
        focusField(&numberList_);
    }
    number_ = numberText_.toDouble();
}

bool SoaSetTargetDlgC::checkEntry()
{
    if (!given(height_) || !given(number_) || targetId_.isEmpty()) {
        TmsInvalidMsgBoxC box;
        box.doModal();
        return false;
    }
    bool clash = targetId_ == model_.getStationName();
    const int number = static_cast<int>(number_);
    for (int k = 1; k <= kMaxTargets && !clash; ++k) {
        clash = filled_[k - 1] && k != number && targetId_ == UIStringC(list_[k - 1].getText2());
    }
    if (clash) {
        targetId_ = UIStringC();
        focusField(&targetField_);
        SoaPtRenameMsgBoxC box;
        box.doModal();
        return false;
    }
    return true;
}

void SoaSetTargetDlgC::putEntry()
{
    const int number = static_cast<int>(number_);
    if (number < 1 || number > targetCount()) {
        return;
    }
    char station[17] = {};
    toText(model_.getStationName(), station);
    char target[17] = {};
    toText(targetId_, target);
    FSSoaTgInfoC& entry = list_[number - 1];
    entry.clear();
    entry.setText1(station);
    entry.setText2(target);
    entry.setValue1(height_);
    entry.setNumber(number);
    filled_[number - 1] = true;
    ++storedEntries_;
}

bool SoaSetTargetDlgC::storeAndNext()
{
    if (!checkEntry()) {
        return false;
    }
    const int number = static_cast<int>(number_);
    putEntry();
    if (number < targetCount()) {
        showNumber(number + 1);
        focusField(&targetField_);
    }
    return true;
}

bool SoaSetTargetDlgC::finish()
{
    if (!checkEntry()) {
        return false;
    }
    if (static_cast<int>(number_) == targetCount()) {
        putEntry();
    }
    bool all = targetCount() > 0;
    for (int k = 1; k <= targetCount(); ++k) {
        all = all && filled_[k - 1];
    }
    // A list with an entry never filled by the dialog or the job is never stored.
    if (!all) {
        model_.setTargetsSet(false);
        SoaNotSetTgMsgBoxC box;
        box.doModal();
        return false;
    }
    model_.setTargetsSet(true);
    char job[17] = {};
    readCurrentJobName(job);
    char station[17] = {};
    toText(model_.getStationName(), station);
    std::vector<FSRecordKeyT> keys;
    walkJobRecords<FSSoaTgInfoIteratorC, FSSoaTgInfoC>(
        job, [&](bool loaded, const FSSoaTgInfoC& record, const FSRecordKeyT& key) {
            if (loaded && std::strcmp(record.getText1(), station) == 0) {
                keys.push_back(key);
            }
            return true;
        });
    for (const FSRecordKeyT& key : keys) {
        FSSoaTgInfoC record;
        if (record.load(key)) {
            record.remove();
        }
    }
    for (int k = 1; k <= targetCount(); ++k) {
        FSRecordKeyT key;
        const FSSoaTgInfoC& entry = list_[k - 1];
        saveSoaTargetInfoRecord(key, UIStringC(job), UIStringC(entry.getText1()), UIStringC(entry.getText2()),
                                entry.getValue1(), entry.getNumber());
    }
    return true;
}

void SoaSetTargetDlgC::issue(CommandC** command, std::uint32_t value)
{
    delete *command;
    auto* result = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), value);
    result->setTarget(this);
    *command = result;
}

void SoaSetTargetDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr && code == ui_keys::kEsc) {
            issue(command, SoaApplC::kBack);
        } else if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
                   numberList_.hasFocus() && targetCount() > 0) {
            const int number = static_cast<int>(number_);
            int next = code == ui_keys::kRight ? number + 1 : number - 1;
            next = next > targetCount() ? 1 : next < 1 ? targetCount() : next;
            showNumber(next);
            delete *command;
            *command = new NopCmdC(0);
        }
    });
}

void SoaSetTargetDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kNextKey:
        storeAndNext();
        delete *command;
        *command = new NopCmdC(0);
        return;
    case kFinishKey:
        if (finish()) {
            issue(command, SoaApplC::kDone);
        } else {
            delete *command;
            *command = new NopCmdC(0);
        }
        return;
    default: return;
    }
}
