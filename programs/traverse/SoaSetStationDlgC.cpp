#include "programs/traverse/SoaSetStationDlgC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "appsvc/RecordSavers.h"
#include "jobdb/FSSoaIterators.h"
#include "jobdb/FSSoaRecords.h"
#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaModelC.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
bool given(double value) { return value != HUGE_VAL; }

// Deletes the job's records of one kind whose station (the first text, or
// for the averaged results the stored first text) is the station.
template <class Cursor, class Record, class StationOf>
void removeRecordsOf(const char* job, const char* station, StationOf stationOf)
{
    std::vector<Record> records;
    walkJobRecords<Cursor, Record>(job, [&](bool loaded, const Record& record, const FSRecordKeyT&) {
        if (loaded && std::strcmp(stationOf(record), station) == 0) {
            records.push_back(record);
        }
        return true;
    });
    for (Record& record : records) {
        record.remove();
    }
}

} // namespace

SoaSetStationDlgC::SoaSetStationDlgC(SoaApplC* program) : UserDialogAdgC(kDialogId, 0), model_(program->getModel())
{
    targetsField_.setDecimals(0);
    targetsField_.setRange(2.0, 99.0);
    setsField_.setDecimals(0);
    setsField_.setRange(1.0, 99.0);
    closingField_.addItemById(kClosingItem, nullptr);
    closingField_.addItemById(kNoClosingItem, nullptr);
    closingField_.selectInitial(1);
    softkeys_.addKey(kBackKey, &command_);
    softkeys_.addKey(kTargetsKey, &command_);
    softkeys_.addKey(kStoreKey, &command_);
    if (model_.isStationSet()) {
        const FSSoaStnInfoC station = model_.findStationInfo(model_.getStationName());
        stationId_ = UIStringC(station.getStationId());
        height_ = station.getValue1();
        targets_ = station.getCount1() != kFSNoValueInt32 ? station.getCount1() : HUGE_VAL;
        sets_ = station.getCount2() != kFSNoValueInt32 ? station.getCount2() : HUGE_VAL;
        closingField_.selectInitial(station.getCount3() == 0 ? 0 : 1);
    }
}

bool SoaSetStationDlgC::isValid()
{
    return UserDialogAdgC::isValid() && stationField_.isValid() && heightField_.isValid() &&
           targetsField_.isValid() && closingField_.isValid() && setsField_.isValid() && softkeys_.isValid();
}

int SoaSetStationDlgC::getClosingMode() const { return closingField_.getSelectedTextId() == kClosingItem ? 0 : 1; }

void SoaSetStationDlgC::onTargetsConfirmed()
{
    if (given(targets_) && targets_ > SoaModelC::kMaxTargets) {
        SoaMaxTgNumMsgBoxC box;
        box.doModal();
        targets_ = HUGE_VAL;
        focusField(&targetsField_);
    }
    closingField_.selectInitial(given(targets_) && targets_ >= 3.0 ? 0 : 1);
}

void SoaSetStationDlgC::onSetsConfirmed()
{
    if (given(sets_) && sets_ > SoaModelC::kMaxCycles) {
        SoaMaxSetsMsgBoxC box;
        box.doModal();
        sets_ = HUGE_VAL;
        focusField(&setsField_);
    }
}

void SoaSetStationDlgC::deleteStationRecords(const char* job, const char* station)
{
    removeRecordsOf<FSSoaStnInfoIteratorC, FSSoaStnInfoC>(job, station,
                                                          [](const FSSoaStnInfoC& r) { return r.getStationId(); });
    removeRecordsOf<FSSoaTgInfoIteratorC, FSSoaTgInfoC>(job, station, [](const FSSoaTgInfoC& r) { return r.getText1(); });
    removeRecordsOf<FSSoaMeasIteratorC, FSSoaMeasC>(job, station, [](const FSSoaMeasC& r) { return r.getText1(); });
    removeRecordsOf<FSSoaResultIteratorC, FSSoaResultC>(job, station,
                                                        [](const FSSoaResultC& r) { return r.getText2(); });
    removeRecordsOf<FSSoaResultForCycleIteratorC, FSSoaResultForCycleC>(
        job, station, [](const FSSoaResultForCycleC& r) { return r.getId(); });
}

bool SoaSetStationDlgC::storeStation()
{
    char job[17] = {};
    readCurrentJobName(job);
    if (height_ == 0.0) {
        focusField(&heightField_);
        SoaNotSetHiMsgBoxC box;
        box.doModal();
        return false;
    }
    if (!given(sets_) || !given(targets_) || stationId_.isEmpty() || !given(height_)) {
        TmsInvalidMsgBoxC box;
        box.doModal();
        return false;
    }
    const int closingMode = getClosingMode();
    double serial = HUGE_VAL;
    double display = HUGE_VAL;
    if (teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serial) != 0) {
        serial = HUGE_VAL;
    }
    char station[UIStringC::kCapacity + 1] = {};
    if (!stationId_.toAscii(station, sizeof station)) {
        station[0] = '\0';
    }
    char stationText[17] = {};
    std::snprintf(stationText, sizeof stationText, "%.16s", station);
    const FSSoaStnInfoC existing = model_.findStationInfo(UIStringC(stationText));
    if (existing.getStationId()[0] != '\0') {
        SoaOverWriteMsgBoxC overwrite;
        if (overwrite.doModal() != 1) {
            stationId_ = UIStringC();
            focusField(&stationField_);
            return false;
        }
        SoaDeleteMsgBoxC confirm;
        if (confirm.doModal() != 1) {
            stationId_ = UIStringC();
            focusField(&stationField_);
            return false;
        }
        deleteStationRecords(job, stationText);
        model_.clearStation();
    }
    model_.setTargetsSet(false);
    FSRecordKeyT key;
    const auto targets = static_cast<std::int32_t>(targets_);
    const auto sets = static_cast<std::int32_t>(sets_);
    saveSoaStationInfoRecord(key, UIStringC(job), UIStringC(stationText), height_, targets, sets,
                             static_cast<std::int16_t>(closingMode), serial);
    if (key.isValid()) {
        model_.setStation(UIStringC(stationText));
        model_.setClosingMode(static_cast<std::uint16_t>(closingMode));
        model_.setCycleCount(static_cast<std::uint16_t>(sets));
        model_.setTargetCount(static_cast<std::uint16_t>(targets));
    }
    return true;
}

void SoaSetStationDlgC::issue(CommandC** command, std::uint32_t value)
{
    delete *command;
    auto* result = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), value);
    result->setTarget(this);
    *command = result;
}

void SoaSetStationDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            issue(command, SoaApplC::kBack);
        }
    });
}

void SoaSetStationDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* sender = (*command)->getTarget();
    if (sender == &targetsField_ || sender == &setsField_) {
        if (sender == &targetsField_) {
            onTargetsConfirmed();
        } else {
            onSetsConfirmed();
        }
        delete *command;
        *command = new NopCmdC(0);
        return;
    }
    if (sender != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: issue(command, SoaApplC::kBack); return;
    case kTargetsKey:
        if (model_.isStationSet()) {
            issue(command, SoaApplC::kDone);
        } else {
            SoaNotSetStnMsgBoxC box;
            box.doModal();
            delete *command;
            *command = new NopCmdC(0);
        }
        return;
    case kStoreKey:
        if (storeStation()) {
            issue(command, SoaApplC::kDone);
        } else {
            delete *command;
            *command = new NopCmdC(0);
        }
        return;
    default: return;
    }
}
