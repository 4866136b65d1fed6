/*
 * Takes a new fixed point for a job and stores it as a plain or an extended record. Opening the
 * dialog blanks the form and looks the wanted job up in the job list; stepping to another job
 * keeps the typed id and shows that job's point of the same id, if there is one. A snapshot of the
 * values is what leaving compares against to decide whether to ask first. Saving checks the
 * fields, replaces a stored point of the id within a transaction and goes back to the viewer.
 * Clearing initialised_ makes the next opening start over.
 */
#include "datamgr/DamEvd22DlgC.h"

#include <cmath>
#include <cstring>

#include "appsvc/PointIds.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd21DlgC.h"
#include "datamgr/DamEvd23DlgC.h"
#include "datamgr/DamFixedPointFields.h"
#include "datamgr/DamMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using namespace damfixed;
// A status that cannot be read counts as no, and the store methods then neither look for a stored
// point of the id nor ask about overwriting.
bool isRecordingToJob()
{
    short target = 0;
    return teskGetStatus(status::recordTarget, target) == 0 && target == 0;
}

// The first point of the type in the job whose id is exactly the typed one, loaded.
template <class Point>
bool findSameId(const char* jobName, const char* pointId, int itemType, Point& point)
{
    // A blank id or job ends here without a search, so stepping through the jobs before an id is
    // typed leaves the form as it is.
    if (pointId[0] == '\0' || jobName[0] == '\0') {
        return false;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    FSFixedPointIteratorC cursor;
    // Wrapping would lead the cursor back to the first entry; without it the walk ends at the
    // count or at position 0.
    cursor.setWrapAround(false);
    if (!cursor.firstOfJobByItemType(jobName, pointId, itemType)) {
        return false;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t place = 1; place <= count && cursor.getPosition() != 0; ++place) {
        // A hit of the search need not carry exactly the typed id, hence the strcmp. With three
        // hits of which the second is the exact one, the first pass moves on and the second
        // returns with that record loaded. After false the point may still hold a record that did
        // not match, so callers use it only after true.
        if (point.load(cursor.getKey()) && std::strcmp(point.getPointId(), pointId) == 0) {
            return true;
        }
        cursor.next();
    }
    return false;
}
} // namespace

// The numbers start at HUGE_VAL, which stands for nothing entered. Only the id field and the soft
// keys get the command prototype, and handleCommand tells the two apart by the target.
DamEvd22DlgC::DamEvd22DlgC(DamApplC* application, UIStringC jobText)
    : UserDialogAdgC(kDialogId, 0), jobText_(jobText), east_(HUGE_VAL), north_(HUGE_VAL), height_(HUGE_VAL),
      ugtHeight_(HUGE_VAL), pointIdField_(kPointIdFieldId, &pointId_, &prototype_),
      eastField_(7163, &east_, nullptr, HUGE_VAL), northField_(7164, &north_, nullptr, HUGE_VAL),
      heightField_(7165, &height_, nullptr, HUGE_VAL), codeField_(7166, &code_, nullptr),
      descriptionField_(7171, &description_, nullptr), ugtHeightField_(7172, &ugtHeight_, nullptr, 0.0),
      ugtLabel1Field_(7173, &ugtLabel1_, nullptr), ugtLabel2Field_(7174, &ugtLabel2_, nullptr),
      application_(application)
{
    // The list has this single item, bound to jobText_; the choice among jobs is made by stepJob,
    // which moves jobCursor_ and rewrites the text.
    jobField_.addItem(&jobText_, nullptr);
    jobField_.selectInitial(0);
    pointIdField_.addOptions(kNoWildcardOption);
    for (std::int16_t key : {kBackKey, kSaveKey, kLeaveKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    ugtLabel1Field_.setReadOnly(true);
    ugtLabel2Field_.setReadOnly(true);
    if (hasExtendedPoints()) {
        ugtLabel1_ = UIStringC(kUgtLabel1TextId);
        ugtLabel2_ = UIStringC(kUgtLabel2TextId);
        ugtLabel1Field_.setAlignment(StringAdgC::kPadRight);
        ugtLabel2Field_.setAlignment(StringAdgC::kPadRight);
    }
    takeSnapshot();
}

bool DamEvd22DlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && pointIdField_.isValid() && eastField_.isValid() &&
           northField_.isValid() && heightField_.isValid() && codeField_.isValid() && softkeys_.isValid() &&
           descriptionField_.isValid() && ugtHeightField_.isValid() && getKind() == kDialogKind;
}

void DamEvd22DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (!hasExtendedPoints()) {
        for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&descriptionField_, &ugtHeightField_,
                                                                &ugtLabel1Field_, &ugtLabel2Field_}) {
            field->setDisplayState(this, LeafAdgC::kHidden);
        }
    }
    focusField(&pointIdField_);
    // offerStoredPoint and a refused save clear the flag, so the next opening blanks the form;
    // other openings keep what was typed.
    if (initialised_ == 0) {
        initialise();
        initialised_ = 1;
    }
}

void DamEvd22DlgC::initialise()
{
    // The wanted name must be copied out before the fields are cleared, since jobText_ is the only
    // place that holds it.
    char wanted[FSItemC::kTextSize];
    toNarrow(jobText_, wanted);
    jobText_ = UIStringC();
    pointId_ = code_ = description_ = UIStringC();
    east_ = north_ = height_ = ugtHeight_ = HUGE_VAL;
    takeSnapshot();
    if (!jobCursor_.first(false)) {
        return;
    }
    const std::int32_t count = jobCursor_.getCount();
    for (std::int32_t place = 1; place <= count; ++place) {
        const char* name = jobCursor_.getJobName();
        // On a match the cursor stays on this job, so the arrows step on from it. Without a match
        // jobText_ stays empty, and searches for a stored id then find nothing.
        if (name != nullptr && std::strcmp(name, wanted) == 0) {
            jobText_ = textOf(name);
            return;
        }
        jobCursor_.next();
    }
}

void DamEvd22DlgC::takeSnapshot()
{
    snapshot_ = SnapshotT{pointId_, east_, north_, height_, code_, description_, ugtHeight_};
}

// The job is not compared, so stepping alone is no change. Comparing the doubles exactly works
// because the snapshot holds plain copies and HUGE_VAL equals itself: a height left blank is
// unchanged, while one typed as 12.5 over a blank is a change.
bool DamEvd22DlgC::hasChanges() const
{
    return pointId_ != snapshot_.pointId || east_ != snapshot_.east || north_ != snapshot_.north ||
           height_ != snapshot_.height || code_ != snapshot_.code || description_ != snapshot_.description ||
           ugtHeight_ != snapshot_.ugtHeight;
}

void DamEvd22DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            if (*command == nullptr && hasChanges() && SureToTerminateDlgC().doModal() == 0) {
                // There is no command yet on this path, so one has to be put in place before its
                // target can be set.
                dam::replaceByNop(command);
                (*command)->setTarget(this);
                return;
            }
            // With an empty job name the viewer starts with the application's job instead of the
            // one shown here.
            returnToViewer(command, UIStringC());
            return;
        }
        // The arrows step the job only when the job field itself produced the command; in the
        // other fields they keep their usual effect. With a single job there is nowhere to step.
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
            (*command)->getTarget() == &jobField_ && jobCursor_.getCount() > 1) {
            stepJob(code == ui_keys::kLeft);
        }
    });
}

void DamEvd22DlgC::stepJob(bool backwards)
{
    if (backwards) {
        jobCursor_.prev();
    } else {
        jobCursor_.next();
    }
    const char* name = jobCursor_.getJobName();
    FSRecordKeyT key;
    // A job whose record cannot be found by name is not shown. The cursor has moved all the same,
    // so the next arrow press goes on from there.
    if (name == nullptr || !FSJobC::findKeyByName(name, key) || !key.isValid()) {
        return;
    }
    jobText_ = textOf(name);
    showSameIdPointOfJob();
}

void DamEvd22DlgC::showFixedPointValues(const FSFixedPointC& point)
{
    pointId_ = textOf(point.getPointId());
    code_ = textOf(point.getCode());
    east_ = point.getEast();
    north_ = point.getNorth();
    height_ = point.getHeight();
}

// Looks for the id in the job just stepped to, plain points first. Found values are put in the
// snapshot, so they do not count as typed; when nothing is found, the fields and the snapshot stay
// as they were.
void DamEvd22DlgC::showSameIdPointOfJob()
{
    FSFixedPointC point;
    FSUgtFixedPointC ugtPoint;
    if (findSameIdFixedPoint(point)) {
        showFixedPointValues(point);
        // A plain point has neither of these, so values left from an extended point of the
        // previous job must go.
        description_ = UIStringC();
        ugtHeight_ = HUGE_VAL;
        takeSnapshot();
    } else if (findSameIdUgtFixedPoint(ugtPoint)) {
        showFixedPointValues(ugtPoint);
        description_ = textOf(ugtPoint.getDescription());
        ugtHeight_ = ugtPoint.getUgtHeight();
        takeSnapshot();
    }
}

bool DamEvd22DlgC::findSameIdFixedPoint(FSFixedPointC& point)
{
    char jobName[FSItemC::kTextSize];
    char pointId[FSItemC::kTextSize];
    toNarrow(jobText_, jobName);
    toNarrow(pointId_, pointId);
    return findSameId(jobName, pointId, FSFixedPointC::kItemType, point);
}

bool DamEvd22DlgC::findSameIdUgtFixedPoint(FSUgtFixedPointC& point)
{
    char jobName[FSItemC::kTextSize];
    char pointId[FSItemC::kTextSize];
    toNarrow(jobText_, jobName);
    toNarrow(pointId_, pointId);
    return findSameId(jobName, pointId, FSUgtFixedPointC::kItemType, point);
}

// A plain point wins over an extended one with the same id. The key is left untouched when neither
// exists.
bool DamEvd22DlgC::findStoredPointKey(FSRecordKeyT& key)
{
    FSFixedPointC point;
    FSUgtFixedPointC ugtPoint;
    if (findSameIdFixedPoint(point)) {
        key = point.getKey();
        return true;
    }
    if (findSameIdUgtFixedPoint(ugtPoint)) {
        key = ugtPoint.getKey();
        return true;
    }
    return false;
}

void DamEvd22DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The id field's command asks for a check of the id against the stored points, before anything
    // is saved.
    if ((*command)->getTarget() == &pointIdField_) {
        offerStoredPoint(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kSaveKey:
        if (validateAndStore()) {
            returnToViewer(command, jobText_);
        } else {
            dam::replaceByNop(command);
        }
        break;
    case kBackKey: leave(command, false); break;
    case kLeaveKey: leave(command, true); break;
    default: break;
    }
}

// Answering 1 swaps this dialog for the edit dialog on the stored record; any other answer stays
// here, with the form due to be blanked at the next opening.
void DamEvd22DlgC::offerStoredPoint(CommandC** command)
{
    FSRecordKeyT key;
    if (!findStoredPointKey(key)) {
        dam::replaceByNop(command);
        return;
    }
    // Unless the surveyor goes on to edit it, the form starts afresh.
    initialised_ = 0;
    DamMsgFixedPtExistDlgC question;
    if (question.doModal() == 1) {
        dam::replaceTopDialog(command, new DamEvd23DlgC(application_, jobText_, key));
        return;
    }
    dam::replaceByNop(command);
}

void DamEvd22DlgC::leave(CommandC** command, bool toBottomApplication)
{
    // Any answer but 1 keeps the dialog open, and the typed values with it.
    if (hasChanges() && SureToTerminateDlgC().doModal() != 1) {
        dam::replaceByNop(command);
        return;
    }
    if (toBottomApplication) {
        dam::replaceByApplicationRequest(command, kToBottomApplication);
    } else {
        returnToViewer(command, jobText_);
    }
}

void DamEvd22DlgC::returnToViewer(CommandC** command, const UIStringC& jobText)
{
    dam::replaceTopDialog(command, new DamEvd21DlgC(application_, jobText, kViewerPointPage));
}

// The result tells whether the fields were complete. On instruments with extended points, a
// description or a second height alone already makes the point extended, and then every value but
// the code is required: id, east 100 and north 200 are stored as a plain point, but adding just a
// description gets them refused.
bool DamEvd22DlgC::validateAndStore()
{
    const bool plain = !hasExtendedPoints() || (description_.isEmpty() && !hasValue(ugtHeight_));
    if (plain && hasValue(east_) && hasValue(north_) && !pointId_.isEmpty()) {
        // A point without a height keeps "no value" rather than a made-up 0.
        storeNewFixedPoint();
        return true;
    }
    if (!plain && hasValue(east_) && hasValue(north_) && hasValue(height_) && !pointId_.isEmpty() &&
        !description_.isEmpty() && hasValue(ugtHeight_)) {
        storeNewUgtFixedPoint();
        return true;
    }
    initialised_ = 0;
    ErrPtDataInvDlgC box;
    box.doModal();
    return false;
}

// Returns an invalid key whenever nothing was stored, which is how the callers know not to report
// success.
FSRecordKeyT DamEvd22DlgC::replaceAndSave(FSFixedPointC* stored, bool extended)
{
    FSRecordKeyT key;
    // The saver fills in the key, and its validity afterwards is the only sign of success.
    auto save = [&] {
        if (extended) {
            saveUgtFixedPoint(key, pointId_, jobText_, east_, north_, height_, code_, description_, ugtHeight_);
        } else {
            saveFixedPoint(key, pointId_, jobText_, east_, north_, height_, code_);
        }
    };
    // With nothing to replace, a single save is enough and no transaction is opened.
    if (stored == nullptr) {
        save();
        return key;
    }
    // The old point goes only together with the new one being stored; the saver reports its own failure.
    StorageTransactionC transaction;
    if (!transaction.isOpen() || !stored->remove()) {
        transaction.rollback();
        ErrNoInsertInFldDlgC().doModal();
        return FSRecordKeyT{};
    }
    save();
    // The old point is already removed at this stage; rolling back brings it back.
    if (!key.isValid()) {
        transaction.rollback();
        return FSRecordKeyT{};
    }
    // Until the commit succeeds the new key counts for nothing, so a failed commit must not hand
    // it out.
    if (!transaction.commit()) {
        ErrNoInsertInFldDlgC().doModal();
        return FSRecordKeyT{};
    }
    return key;
}

// Only a plain point of the same id is looked for and replaced. Declining the question returns
// before anything is written.
void DamEvd22DlgC::storeNewFixedPoint()
{
    FSFixedPointC stored;
    const bool exists = isRecordingToJob() && findSameIdFixedPoint(stored);
    if (exists && DamOverwriteDataDlgC().doModal() != 1) {
        return;
    }
    const FSRecordKeyT key = replaceAndSave(exists ? &stored : nullptr, false);
    if (key.isValid()) {
        application_->setFixedPointKey(key);
        DamDataSavedDlgC().doModal();
        // Moves the id on for the next point. The snapshot below comes after this step, otherwise
        // the new id would count as a typed change.
        incrementPointId(pointId_, true);
    }
    takeSnapshot();
}

// Works like storeNewFixedPoint, but searches for and replaces extended points only.
void DamEvd22DlgC::storeNewUgtFixedPoint()
{
    FSUgtFixedPointC stored;
    const bool exists = isRecordingToJob() && findSameIdUgtFixedPoint(stored);
    if (exists && DamOverwriteDataDlgC().doModal() != 1) {
        return;
    }
    const FSRecordKeyT key = replaceAndSave(exists ? &stored : nullptr, true);
    if (key.isValid()) {
        DamDataSavedDlgC().doModal();
        incrementPointId(pointId_, true);
    }
    takeSnapshot();
}
