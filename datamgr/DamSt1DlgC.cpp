/*
 * Opening the dialog counts the jobs, puts the cursor on the first one, sets the fill bar and then
 * writes the statistics of the cursor's job into the text members. The widgets hold the addresses
 * of those texts, so a refill changes strings and leaves the widgets in place. A left or right key
 * on the job name moves the cursor and runs the same refill. The back key swaps the dialog for the
 * data manager's main one.
 */
#include "datamgr/DamSt1DlgC.h"

#include <algorithm>
#include <cmath>

#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/EventC.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
// The count modes of the job database: all records, the stations.
constexpr int kAllRecords = 0;
constexpr int kStations = 2;

// A negative count (the storage could not answer) shows as 0.
UIStringC countText(int count)
{
    UIStringC text;
    text.format("%01d", std::max(count, 0));
    return text;
}
} // namespace

DamSt1DlgC::DamSt1DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), jobCountField_(7801, &jobCount_, nullptr),
      stationsField_(7803, &stations_, nullptr), fixedPointsField_(7804, &fixedPoints_, nullptr),
      recordsField_(7805, &records_, nullptr), fillBar_(kFillBarId, 0, kFillBarEnd), application_(application)
{
    // The list has a single item bound to jobName_, so stepping to another job rewrites that text
    // and not the list.
    jobField_.addItem(&jobName_, nullptr);
    jobField_.selectInitial(0);
    for (StringAdgC* field : {&jobCountField_, &stationsField_, &fixedPointsField_, &recordsField_}) {
        field->setReadOnly(true);
    }
    softkeys_.addKey(kBackKey, &prototype_);
    jobCursor_.setWrapAround(true);
}

bool DamSt1DlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobCountField_.isValid() && fillBar_.isValid() && jobField_.isValid() &&
           stationsField_.isValid() && fixedPointsField_.isValid() && recordsField_.isValid() && softkeys_.isValid();
}

void DamSt1DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    FSJobIteratorC counter;
    counter.first(false);
    jobCount_ = countText(counter.getCount());
    // The cursor has to stand on a job before showJobStatistics() below reads the name from it.
    jobCursor_.first(false);
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    // With the storage closed, the ratio keeps its last value (0 at first) and the bar is not
    // moved.
    if (!storage->isClosed()) {
        fillRatio_ = std::clamp(storage->getFillRatio(), 0.0f, 1.0f);
        // The clamp above keeps the position within 0 to kFillBarEnd: a ratio of 0.4375 gives
        // 437.5, which rounds to 438.
        fillBar_.setPositionQuiet(static_cast<std::uint32_t>(std::lround(fillRatio_ * kFillBarEnd)));
    }
    showJobStatistics();
}

void DamSt1DlgC::showJobStatistics()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    const char* name = jobCursor_.getJobName();
    // Emptied before the null check, so the name of an earlier job does not stay beside counts of
    // 0.
    jobName_ = UIStringC();
    if (name == nullptr) {
        stations_ = countText(0);
        fixedPoints_ = countText(0);
        records_ = countText(0);
        return;
    }
    jobName_.format("%s", name);
    stations_ = countText(FSJobC::getNumOfRecordsByName(name, FSStorageManagerC::kMeasurementData, kStations));
    fixedPoints_ = countText(FSJobC::getNumOfRecordsByName(name, FSStorageManagerC::kFixedPoints, kAllRecords));
    records_ = countText(FSJobC::getNumOfRecordsByName(name, FSStorageManagerC::kMeasurementData, kAllRecords));
}

void DamSt1DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // The key counts only when its command is aimed at the job field, and with one job or none
        // there is nothing to step to.
        if ((code != ui_keys::kLeft && code != ui_keys::kRight) || *command == nullptr ||
            (*command)->getTarget() != &jobField_ || jobCursor_.getCount() <= 1) {
            return;
        }
        if (code == ui_keys::kLeft) {
            jobCursor_.prev();
        } else {
            jobCursor_.next();
        }
        showJobStatistics();
    });
}

void DamSt1DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // Other user commands end here without effect and are not handed to the base class.
    if ((*command)->getTarget() == &softkeys_ && softkeys_.getPressedKey() == kBackKey) {
        dam::replaceTopDialog(command, new DamDMDlgC(application_));
    }
}
