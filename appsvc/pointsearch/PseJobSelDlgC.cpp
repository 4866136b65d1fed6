#include "appsvc/pointsearch/PseJobSelDlgC.h"

#include <cmath>
#include <cstring>

#include "appsvc/PointIds.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PointSearchSettings.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "services/SystemTextIds.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::size_t kTextBufferSize = 18;

void toNarrow(const UIStringC& text, char (&out)[kTextBufferSize])
{
    std::memset(out, 0, sizeof out);
    UIStringC cut = text;
    if (cut.getLength() > kTextBufferSize - 2) {
        cut.extract(0, kTextBufferSize - 2);
    }
    if (!cut.toAscii(out, sizeof out)) {
        std::memset(out, 0, sizeof out);
    }
}

bool jobLoads(const char* name)
{
    FSRecordKeyT key;
    FSJobC job;
    return name != nullptr && FSJobC::findKeyByName(name, key) && job.load(key);
}
} // namespace

PseJobSelDlgC::PseJobSelDlgC(PtSrchC* owner)
    : PointSearchDlgC(kDialogId, owner), pointIdField_(kPointIdFieldId, &pointId_, nullptr, PointNoAdgC::kLongestId)
{
    jobText_ = owner->getJobText();
    pointId_ = owner->getRequestId();
    allJobsText_ = UIStringC(PtSrchC::kAllJobsTextId);
    allJobs_ = owner->isAllJobsText() ? 1 : 0;
    jobField_.addItem(allJobs_ != 0 ? &allJobsText_ : &jobText_, sharedCommand());
    softkeys_.addKey(kSearchKey, sharedCommand());
    softkeys_.addKey(kNewPointKey, sharedCommand());
    softkeys_.addKey(kStoreKey, sharedCommand());
    softkeys_.addKey(kBackKey, sharedCommand());
}

PseJobSelDlgC::~PseJobSelDlgC() { close(); }

bool PseJobSelDlgC::refreshFields()
{
    return jobField_.isValid() && pointIdField_.isValid() && softkeys_.isValid();
}

void PseJobSelDlgC::setAllJobs(bool on)
{
    allJobs_ = on ? 1 : 0;
    jobField_.setItemText(0, on ? &allJobsText_ : &jobText_);
}

void PseJobSelDlgC::onOpened()
{
    BusyStateAdgC busy(PtSrchC::kBusyIndicatorId);
    busy.start();
    jobs_.first(false);
    if (allJobs_ != 0) {
        setAllJobs(true);
        return;
    }
    char wanted[kTextBufferSize] = {};
    toNarrow(jobText_, wanted);
    const std::int32_t count = jobs_.getCount();
    if (jobLoads(wanted)) {
        for (std::int32_t step = 0; step < count && jobs_.getJobName() != nullptr; ++step) {
            if (std::strcmp(jobs_.getJobName(), wanted) == 0) {
                jobText_.format("%s", jobs_.getJobName());
                break;
            }
            jobs_.next();
        }
    } else {
        jobText_ = UIStringC();
        for (std::int32_t step = 0; step < count && jobs_.getJobName() != nullptr; ++step) {
            if (jobLoads(jobs_.getJobName())) {
                jobText_.format("%s", jobs_.getJobName());
                break;
            }
            jobs_.next();
        }
    }
    setAllJobs(false);
}

void PseJobSelDlgC::takeJobUnderCursor()
{
    const char* name = jobs_.getJobName();
    if (jobLoads(name)) {
        jobText_.format("%s", name);
    }
}

void PseJobSelDlgC::stepJob(std::uint32_t keyCode)
{
    const std::int32_t count = jobs_.getCount();
    if (count < 1 || jobs_.getPosition() == 0) {
        return;
    }
    const bool onFirst = jobs_.getPosition() == 1;
    const bool onLast = jobs_.getPosition() == count;
    const bool all = allJobs_ != 0;
    if (keyCode == ui_keys::kLeft) {
        if (onFirst && !all) {
            setAllJobs(true);
            return;
        }
        if (onFirst && all) {
            jobs_.prev();
            allJobs_ = 0;
        } else if (!all) {
            jobs_.prev();
        } else {
            allJobs_ = 0;
        }
    } else {
        if (onLast && !all) {
            setAllJobs(true);
            return;
        }
        if (onLast && all) {
            jobs_.next();
            allJobs_ = 0;
        } else if (!all) {
            jobs_.next();
        } else {
            allJobs_ = 0;
        }
    }
    takeJobUnderCursor();
    setAllJobs(false);
}

void PseJobSelDlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    if ((keyCode != ui_keys::kLeft && keyCode != ui_keys::kRight) || *command == nullptr ||
        targetId(*command) != kJobFieldId) {
        return;
    }
    stepJob(keyCode);
    replaceCommand(command, new NopCmdC(0));
}

void PseJobSelDlgC::onClosing()
{
    if (allJobs_ != 0) {
        clearSearchJob();
        return;
    }
    char job[kTextBufferSize] = {};
    toNarrow(jobText_, job);
    setSearchJob(job);
}

void PseJobSelDlgC::handOver()
{
    getOwner()->setJobText(allJobs_ != 0 ? allJobsText_ : jobText_);
    getOwner()->setRequestId(pointId_);
}

void PseJobSelDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) != kBarId) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kSearchKey: {
        handOver();
        const std::int16_t next = getOwner()->search();
        replaceCommand(command, newDialogCommand(getOwner()->createDialog(next), DlgCmdC::Replace));
        break;
    }
    case kNewPointKey:
        handOver();
        replaceCommand(command, newDialogCommand(getOwner()->createDialog(PtSrchC::kCoordinateEntryDialog), DlgCmdC::Replace));
        break;
    case kStoreKey: storeWithoutCoordinates(command); break;
    case kBackKey: replaceCommand(command, newReturn()); break;
    default: break;
    }
}

void PseJobSelDlgC::storeWithoutCoordinates(CommandC** command)
{
    char pointId[kTextBufferSize] = {};
    const bool hasWildcard = pointId_.toAscii(pointId, sizeof pointId) && std::strchr(pointId, '*') != nullptr;
    if (!pointIdField_.isValueValid() || hasWildcard || pointId[0] == '\0') {
        ErrPtnInvDlgC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    UIStringC job = jobText_;
    if (allJobs_ != 0) {
        char current[61] = {};
        if (teskGetSysAscii(systemText::currentJob, current) != 0) {
            current[0] = '\0';
        }
        current[sizeof current - 1] = '\0';
        job.format("%.16s", current);
    }
    char jobName[kTextBufferSize] = {};
    toNarrow(job, jobName);
    FSFixedPointIteratorC existing;
    if (!existing.firstOfJobByPointId(jobName, pointId)) {
        // A point without coordinates keeps "no value" in all three, so that no
        // program takes it for a point at the origin.
        FSRecordKeyT& found = getOwner()->getFoundKeyRef();
        saveFixedPoint(found, pointId_, job, HUGE_VAL, HUGE_VAL, HUGE_VAL, UIStringC());
        getOwner()->getResultKindRef() = PointSearchRequestC::kFixedPoint;
        if (found.isValid()) {
            PseDataSavedDlgC saved;
            saved.doModal();
        }
    } else {
        PsePointExistsAlreadyDlgC exists;
        exists.doModal();
    }
    getOwner()->setRequestId(pointId_);
    getOwner()->setKeepFlag(1);
    replaceCommand(command, newReturn());
}
