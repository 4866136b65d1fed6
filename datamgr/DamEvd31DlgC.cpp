/*
 * Collects a job, two patterns and a paging direction, turns them into filters held by the
 * application object, and opens the viewer of the first matching record. The record search and the
 * point-id search share those filters: the first writes the whole set, the second overwrites the
 * point-id pattern and leaves the rest in force. Both end in showFirstRecord, which prepares the
 * record cursor from the filters, so the filters must be stored before it runs. When nothing
 * matches, a notice appears and the command becomes a no-operation.
 */
#include "datamgr/DamEvd31DlgC.h"

#include <cstring>

#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUserIteratorC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
// Leave the data manager; return to the bottom application.
constexpr std::uint32_t kLeaveApplication = 3;
constexpr std::uint32_t kToBottomApplication = 4;

void toFilter(const UIStringC& text, char (&filter)[DamApplC::kTextSize])
{
    if (!text.toAscii(filter, sizeof filter)) {
        filter[0] = '\0';
    }
}

bool isAllPattern(const char* pattern) { return pattern[0] == '\0' || std::strcmp(pattern, "*") == 0; }

// True when the job of the filter (all jobs for the text of the empty key) has a station matching the pattern.
bool hasMatchingStation(const char* jobFilter, const char* pattern)
{
    FSUserIteratorC stations;
    stations.setPointIdFilter(pattern);
    stations.addItemType(FSStationC::kItemType);
    char allJobs[DamApplC::kTextSize] = {};
    toFilter(UIStringC(2), allJobs);
    if (std::strcmp(jobFilter, allJobs) == 0) {
        return stations.first(false);
    }
    return stations.firstInJob(jobFilter, false);
}

void showNoMatch(CommandC** command)
{
    DamNoDataMatchDlgC box;
    box.doModal();
    dam::replaceByNop(command);
}
} // namespace

DamEvd31DlgC::DamEvd31DlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), pointIdField_(kPointIdFieldId, &pointId_, nullptr),
      stationField_(kStationFieldId, &station_, nullptr), application_(application)
{
    jobField_.addItem(&jobName_, nullptr);
    jobField_.selectInitial(0);
    directionField_.addItemById(kForwardTextId, nullptr);
    directionField_.addItemById(kBackwardTextId, nullptr);
    directionField_.selectInitial(0);
    for (std::int16_t key : {kShowKey, kLeaveKey, kPointIdSearchKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    initJob();
}

// Settles on the current job if it loads, else on the first job in cursor order that does, and
// leaves the cursor there so that stepJob goes on from the job shown. With three jobs of which the
// first does not load and no usable current job, place 1 fails, the cursor moves on, and place 2
// is taken.
void DamEvd31DlgC::initJob()
{
    char current[FSItemC::kTextSize];
    dam::readCurrentJobName(current);
    jobName_ = UIStringC(current);
    FSJobC job;
    bool chosen = dam::loadJob(current, job);
    const bool hasJobs = jobCursor_.first(false);
    if (!chosen && hasJobs) {
        const std::int32_t count = jobCursor_.getCount();
        // The count bounds the walk, so it ends even when no job loads.
        for (std::int32_t place = 1; place <= count && !chosen; ++place) {
            if (dam::loadJob(jobCursor_.getJobName(), job)) {
                jobName_ = UIStringC(jobCursor_.getJobName());
                chosen = true;
            } else {
                jobCursor_.next();
            }
        }
    } else if (chosen) {
        dam::stepCursorToJob(jobCursor_, current);
    }
    // The name was set before the job was loaded, so a current job that does not load must be
    // cleared here, or it would be shown and stored as the filter.
    if (!chosen) {
        jobName_ = UIStringC();
    }
    char filter[DamApplC::kTextSize];
    toFilter(jobName_, filter);
    application_->setJobFilter(filter);
}

void DamEvd31DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // Later openings keep the patterns typed so far; a dialog built anew starts with the flag at 0
    // and gets "*" again.
    if (opened_ != 0) {
        return;
    }
    opened_ = 1;
    station_ = UIStringC("*");
    pointId_ = UIStringC("*");
}

bool DamEvd31DlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && directionField_.isValid() &&
           pointIdField_.isValid() && stationField_.isValid() && softkeys_.isValid() && getKind() == 3;
}

void DamEvd31DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // Esc counts while no command is pending, the arrows while one is pending for the job
        // list; arrows meant for the direction list therefore leave the job alone.
        if (code == ui_keys::kEsc && *command == nullptr && application_->getMode() == DamApplC::kRecordSearchMode) {
            dam::replaceByApplicationRequest(command, kLeaveApplication);
        } else if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
                   (*command)->getTarget() == &jobField_ && jobCursor_.getCount() > 0) {
            stepJob(code == ui_keys::kLeft);
        }
    });
}

// The cursor moves even when the job does not load, so the next key press goes past it. With three
// jobs and a second one that does not load, the first step forward from job 1 keeps its name on
// show and the second step shows job 3.
void DamEvd31DlgC::stepJob(bool backwards)
{
    if (backwards) {
        jobCursor_.prev();
    } else {
        jobCursor_.next();
    }
    FSJobC job;
    // A job that does not load leaves the last one shown.
    if (dam::loadJob(jobCursor_.getJobName(), job)) {
        jobName_ = UIStringC(jobCursor_.getJobName());
    }
}

void DamEvd31DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kShowKey: showRecords(command); break;
    case kPointIdSearchKey:
        // Stored before the dialog is replaced, since the new one is given the application and
        // none of these fields.
        storeFilters();
        dam::replaceTopDialog(command, new DamFindMeasPtIDDlgC(application_));
        break;
    case kLeaveKey: dam::replaceByApplicationRequest(command, kToBottomApplication); break;
    default: break;
    }
}

void DamEvd31DlgC::storeFilters()
{
    char filter[DamApplC::kTextSize];
    toFilter(jobName_, filter);
    application_->setJobFilter(filter);
    toFilter(station_, filter);
    application_->setStationFilter(filter);
    toFilter(pointId_, filter);
    application_->setPointIdFilter(filter);
    // Forward paging is stored as a start at the last record because showFirstRecord steps once
    // before it shows anything.
    application_->setStartAtLast(directionField_.getSelectedTextId() == kForwardTextId);
}

void DamEvd31DlgC::showRecords(CommandC** command)
{
    storeFilters();
    const char* station = application_->getStationFilter();
    if (!isAllPattern(station) && !hasMatchingStation(application_->getJobFilter(), station)) {
        showNoMatch(command);
        return;
    }
    showFirstRecord(application_, command);
}

void DamEvd31DlgC::showFirstRecord(DamApplC* application, CommandC** command)
{
    if (application->prepareRecordCursor(false)) {
        // The indicator lives in this block, so it is destroyed before the notice below opens.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        // Prepared for forward paging the cursor stands on the last record, so that the first step wraps
        // to the first; otherwise on the first, whose step back wraps to the last.
        if (application->stepToViewableRecord(command, !application->getStartAtLast())) {
            return;
        }
    }
    showNoMatch(command);
}

// The pattern field gets the command prototype, which the fields of the record search do not, so a
// command from the field itself can start the search.
DamFindMeasPtIDDlgC::DamFindMeasPtIDDlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), patternField_(kPatternFieldId, &pattern_, &prototype_, PointNoAdgC::kLongestId),
      application_(application)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kSearchKey, &prototype_);
}

bool DamFindMeasPtIDDlgC::isValid()
{
    return UserDialogAdgC::isValid() && patternField_.isValid() && softkeys_.isValid() && getKind() == 3;
}

void DamFindMeasPtIDDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            dam::replaceTopDialog(command, new DamDMDlgC(application_));
        }
    });
}

void DamFindMeasPtIDDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &patternField_ || (target == &softkeys_ && softkeys_.getPressedKey() == kSearchKey)) {
        search(command);
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kBackKey) {
        // The new dialog picks its job afresh, starting from the current job, and sets both
        // patterns to "*"; it does not read back the stored filters.
        dam::replaceTopDialog(command, new DamEvd31DlgC(application_));
    }
}

void DamFindMeasPtIDDlgC::search(CommandC** command)
{
    char filter[DamApplC::kTextSize];
    toFilter(pattern_, filter);
    application_->setPointIdFilter(filter);
    DamEvd31DlgC::showFirstRecord(application_, command);
}
