/*
 * Shows stored fixed points one at a time, for one job or for all jobs, filtered by a point id
 * pattern. Two cursors carry the state: one steps through the jobs, the other through the points
 * that the last search found. A change of job or pattern leads to searchFixedPoints, which fills
 * the point cursor and ends in showCurrentPoint; stepping through points uses the cursor as it
 * stands. Job text, pattern and point key are also kept in the application, so that a dialog
 * opened later can start from them.
 */
#include "datamgr/DamEvd21DlgC.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appsvc/UserSettingsStoreC.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd22DlgC.h"
#include "datamgr/DamEvd23DlgC.h"
#include "datamgr/DamFindFixPtIDDlgC.h"
#include "datamgr/DamFixedPointFields.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "shell/EventC.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace {
using namespace damfixed;
// The counter's field holds nine characters.
constexpr std::uint32_t kCounterWidth = 9;
constexpr std::uint32_t kActive = 0;
constexpr std::uint32_t kInert = 1;

// Deletion accepts only these two record types, judged from the key before anything is loaded.
bool isFixedPointType(int type) { return type == FSFixedPointC::kItemType || type == FSUgtFixedPointC::kItemType; }
} // namespace

// HUGE_VAL stands for "no value" in the coordinates and heights and is handed to their fields as
// such, so that 0.0 remains an ordinary coordinate.
DamEvd21DlgC::DamEvd21DlgC(DamApplC* application, UIStringC jobName, std::int16_t page)
    : UserDialogAdgC(kDialogId, 0), jobText_(jobName), east_(HUGE_VAL), north_(HUGE_VAL), height_(HUGE_VAL),
      ugtHeight_(HUGE_VAL), pointJobField_(kPointJobFieldId, &pointJob_, nullptr),
      patternField_(kPatternFieldId, &pattern_, &prototype_), eastField_(7140, &east_, &prototype_, HUGE_VAL),
      northField_(7141, &north_, &prototype_, HUGE_VAL), heightField_(7142, &height_, &prototype_, HUGE_VAL),
      codeField_(7143, &code_, nullptr), counterField_(7144, &counter_, nullptr),
      descriptionField_(7153, &description_, nullptr), ugtHeightField_(7154, &ugtHeight_, nullptr, HUGE_VAL),
      ugtLabel1Field_(7155, &ugtLabel1_, nullptr), ugtLabel2Field_(7156, &ugtLabel2_, nullptr),
      application_(application), page_(page)
{
    counter_ = UIStringC("-/-");
    // Both lists hold one item whose text is rewritten; the cursors do the stepping.
    jobField_.addItem(&jobText_, nullptr);
    jobField_.selectInitial(0);
    pointField_.addItem(&pointId_, nullptr);
    pointField_.selectInitial(0);
    // A viewer: what is typed over a value is not stored.
    for (AdgetC* field : std::initializer_list<AdgetC*>{&pointJobField_, &eastField_, &northField_, &heightField_,
                                                        &codeField_, &counterField_, &descriptionField_,
                                                        &ugtHeightField_, &ugtLabel1Field_, &ugtLabel2Field_}) {
        field->setReadOnly(true);
    }
    // The loop runs over the ids themselves, so the soft keys must be numbered without a gap from
    // the first to the last.
    for (std::int16_t key = kNewKey; key <= kPageKey; ++key) {
        softkeys_.addKey(key, &prototype_);
    }
    // Wrapping is relied on later: the search steps back from the first entry to reach the last,
    // and deletion steps on from the last to the first.
    pointCursor_.setWrapAround(true);
    if (hasExtendedPoints()) {
        ugtLabel1_ = UIStringC(kUgtLabel1TextId);
        ugtLabel2_ = UIStringC(kUgtLabel2TextId);
        ugtLabel1Field_.setAlignment(StringAdgC::kPadRight);
        ugtLabel2Field_.setAlignment(StringAdgC::kPadRight);
    }
}

bool DamEvd21DlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && pointJobField_.isValid() && pointField_.isValid() &&
           patternField_.isValid() && eastField_.isValid() && northField_.isValid() && heightField_.isValid() &&
           codeField_.isValid() && softkeys_.isValid() && descriptionField_.isValid() && ugtHeightField_.isValid() &&
           counterField_.isValid() && getKind() == kDialogKind;
}

void DamEvd21DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // Without extended points the four additional fields are hidden at every opening, not just the
    // first.
    if (!hasExtendedPoints()) {
        for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&descriptionField_, &ugtHeightField_,
                                                                &ugtLabel1Field_, &ugtLabel2Field_}) {
            field->setDisplayState(this, LeafAdgC::kHidden);
        }
    }
    // The search runs on the first opening only. Later openings keep the point shown and merely
    // bring up the page again.
    if (opened_ == 0) {
        opened_ = 1;
        clearPointFields();
        // A job text handed to the constructor goes before the one the application remembers.
        if (jobText_.isEmpty()) {
            jobText_ = application_->getFixedPointDisplayText();
        }
        pattern_ = UIStringC(application_->getFixedPointPattern());
        // The flag is cleared before selectStartJob, which sets it again if the text stands for
        // all jobs.
        allJobs_ = 0;
        if (selectStartJob()) {
            searchFixedPoints(application_->getFixedPointKey());
        }
        char name[FSItemC::kTextSize];
        toNarrow(jobText_, name);
        // The job cursor is moved to the job shown, so that the first arrow key goes to its
        // neighbour. For "all jobs" this is not needed, as stepJob then places the cursor itself.
        if (allJobs_ == 0 && name[0] != '\0') {
            dam::stepCursorToJob(jobCursor_, name);
        }
        setNewKeyState();
    }
    showPage(page_);
}

// Settles which job to search, in this order: all jobs, the job named in the text, the current job
// if the text is empty, and last the first job that loads. Returns false if none loads, and then
// no search is made.
bool DamEvd21DlgC::selectStartJob()
{
    jobCursor_.first(false);
    if (jobText_ == UIStringC(kAllJobsTextId)) {
        allJobs_ = 1;
        return true;
    }
    char name[FSItemC::kTextSize];
    toNarrow(jobText_, name);
    if (name[0] == '\0') {
        dam::readCurrentJobName(name);
    }
    FSJobC job;
    if (dam::loadJob(name, job)) {
        jobText_ = textOf(job.getName());
        return true;
    }
    const std::int32_t count = jobCursor_.getCount();
    jobCursor_.first(false);
    // The count bounds the loop, so each job is tried once at most.
    for (std::int32_t place = 1; place <= count; ++place) {
        if (dam::loadJob(jobCursor_.getJobName(), job)) {
            jobText_ = textOf(job.getName());
            return true;
        }
        jobCursor_.next();
    }
    pointId_ = UIStringC();
    return false;
}

void DamEvd21DlgC::clearPointFields()
{
    pointId_ = UIStringC();
    code_ = UIStringC();
    pointJob_ = UIStringC();
    description_ = UIStringC();
    east_ = north_ = height_ = ugtHeight_ = HUGE_VAL;
}

void DamEvd21DlgC::runSearch(const char* jobName, const char* pattern)
{
    if (allJobs_ != 0) {
        pointCursor_.firstByPointId(pattern);
    } else {
        pointCursor_.firstOfJobByPointId(jobName, pattern);
    }
}

// Runs the search with the present job and pattern and shows a point from it. A valid key asks for
// that point; otherwise the place the search itself leads to is shown. Returns false if nothing
// was found or the point does not load.
bool DamEvd21DlgC::searchFixedPoints(const FSRecordKeyT& key)
{
    clearPointFields();
    char pattern[FSItemC::kTextSize];
    char jobName[FSItemC::kTextSize];
    toNarrow(pattern_, pattern);
    toNarrow(jobText_, jobName);
    // What is searched for is handed to the application first, so it is remembered even if nothing
    // is found.
    application_->setFixedPointSearchText(jobName);
    application_->getFixedPointDisplayText() = jobText_;

    int sortMode = 0;
    int ascending = 1;
    // The order is set before the search, since it decides which entry comes first. Mode 1 sorts
    // by text id and any other mode by record id; if the settings cannot be read, the cursor keeps
    // the order it has.
    if (UserSettingsStoreC().getSearchSettings(sortMode, ascending)) {
        pointCursor_.setSortOrder(sortMode == 1 ? FSItemIteratorC::kByTextId : FSItemIteratorC::kByRecordId,
                                  ascending != 0);
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    runSearch(jobName, pattern);
    // Position 0 means that nothing was found. A pattern such as "A*" without a match gives the
    // notice and is then replaced by "*" everywhere: in the application, in the field and in the
    // local copy used for the second search. If the pattern was "*" already, no notice appears.
    if (pointCursor_.getPosition() == 0) {
        if (std::strcmp(pattern, "*") != 0) {
            DamNoDataMatchDlgC box;
            box.doModal();
        }
        application_->setFixedPointPattern("*");
        pattern_ = UIStringC("*");
        std::strcpy(pattern, "*");
        runSearch(jobName, pattern);
    }
    if (pointCursor_.getPosition() == 0) {
        showCounter();
        return false;
    }
    // An exact id may be stored more than once; the last in the sort order is the one shown.
    if (std::strchr(pattern, '*') == nullptr) {
        // The search leaves the cursor on the first match, and one step back wraps to the last:
        // with three points of the same id it goes from 1 to 3.
        pointCursor_.prev();
    }
    if (key.isValid()) {
        const std::int32_t count = pointCursor_.getNumOfEntries();
        // At most count - 1 steps are taken, which is enough to look at each entry: with 4
        // entries, 3 steps. If the key is not among them, the cursor stays on the entry reached
        // last.
        for (std::int32_t visited = 1; visited < count && !(pointCursor_.getKey() == key); ++visited) {
            pointCursor_.next();
        }
    }
    return showCurrentPoint();
}

bool DamEvd21DlgC::showCurrentPoint()
{
    const FSRecordKeyT key = pointCursor_.getKey();
    // The type is read from the key because the record must be loaded into an object of its own
    // class.
    switch (FSItemC::getItemTypeOfKey(key)) {
    case FSFixedPointC::kItemType: {
        FSFixedPointC point;
        if (point.load(key)) {
            showFixedPoint(point);
            return true;
        }
        break;
    }
    case FSUgtFixedPointC::kItemType: {
        FSUgtFixedPointC point;
        if (point.load(key)) {
            showUgtFixedPoint(point);
            return true;
        }
        break;
    }
    default: break;
    }
    // A point that does not load must not leave the former one's values on show. The fields are
    // emptied first, since showCounter turns to "-/-" on an empty point id.
    clearPointFields();
    showCounter();
    return false;
}

void DamEvd21DlgC::showFixedPoint(const FSFixedPointC& point)
{
    pointId_ = textOf(point.getPointId());
    code_ = textOf(point.getCode());
    east_ = point.getEast();
    north_ = point.getNorth();
    height_ = point.getHeight();
    pointJob_ = textOf(point.getJobName());
    // A plain fixed point has neither of these, so they are reset here; otherwise those of an
    // extended point shown before would remain.
    description_ = UIStringC();
    ugtHeight_ = HUGE_VAL;
    showCounter();
}

void DamEvd21DlgC::showUgtFixedPoint(const FSUgtFixedPointC& point)
{
    // The common part comes first because it resets the description and the additional height,
    // which are filled in afterwards.
    showFixedPoint(point);
    description_ = textOf(point.getDescription());
    ugtHeight_ = point.getUgtHeight();
}

void DamEvd21DlgC::showCounter()
{
    if (pointCursor_.getPosition() == 0 || pointId_.isEmpty()) {
        counter_ = UIStringC("-/-");
        return;
    }
    counter_.format("%d/%d", static_cast<int>(pointCursor_.getPosition()),
                    static_cast<int>(pointCursor_.getNumOfEntries()));
    // A counter too long for the field is replaced as a whole instead of being cut: "1000/1000"
    // has nine characters and fits, "1000/10000" has ten and becomes "-/-".
    if (counter_.getLength() > kCounterWidth) {
        counter_ = UIStringC("-/-");
    }
}

bool DamEvd21DlgC::isPointFieldFocused()
{
    // The point field stands on both pages: the focus of the page shown counts.
    DialogWdgC* widget = getDialogWidget();
    // The widget, its page or a focused field may be absent; each case counts as not focused.
    PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    LeafWdgC* field = page != nullptr ? page->getFocusedField() : nullptr;
    return field != nullptr && field->getAdapter() == &pointField_;
}

void DamEvd21DlgC::setNewKeyState()
{
    // No new point goes into "all jobs".
    softkeys_.setKeyState(kNewKey, allJobs_ != 0 ? kInert : kActive);
}

void DamEvd21DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kUp || code == ui_keys::kDown) {
            // Deleting is offered only with the focus on the point field, so the key's state is
            // set anew after each key that can move the focus.
            softkeys_.setKeyState(kDeleteKey, isPointFieldFocused() ? kActive : kInert);
            return;
        }
        if ((code != ui_keys::kLeft && code != ui_keys::kRight) || *command == nullptr) {
            return;
        }
        // The target of the command tells which of the two lists the arrow key was meant for;
        // other fields cause no step.
        if ((*command)->getTarget() == &jobField_) {
            stepJob(code == ui_keys::kLeft);
        } else if ((*command)->getTarget() == &pointField_) {
            stepPoint(code == ui_keys::kLeft);
        }
    });
}

void DamEvd21DlgC::stepJob(bool backwards)
{
    if (jobCursor_.getCount() == 0) {
        return;
    }
    if (allJobs_ != 0) {
        // "All jobs" stands before the first job; the arrows leave it for good.
        jobCursor_.first(backwards);
        // The flag must be cleared before the search below, which would otherwise still run over
        // all jobs, and before the state of the new key is derived from it.
        allJobs_ = 0;
        setNewKeyState();
    } else if (backwards) {
        jobCursor_.prev();
    } else {
        jobCursor_.next();
    }
    FSJobC job;
    if (!dam::loadJob(jobCursor_.getJobName(), job)) {
        jobText_ = UIStringC();
        return;
    }
    jobText_ = textOf(job.getName());
    // A default-built key asks for no particular point, since the point shown before belonged to
    // another selection.
    searchFixedPoints(FSRecordKeyT{});
}

void DamEvd21DlgC::stepPoint(bool backwards)
{
    const std::int32_t count = pointCursor_.getNumOfEntries();
    if (pointCursor_.getPosition() == 0 || count < 2) {
        return;
    }
    // Entries that do not load are passed over. The count bounds the search for one that does:
    // with 5 entries, the fifth step is back at the starting entry.
    for (std::int32_t step = 0; step < count; ++step) {
        if (backwards) {
            pointCursor_.prev();
        } else {
            pointCursor_.next();
        }
        if (showCurrentPoint()) {
            return;
        }
    }
}

void DamEvd21DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // Confirming the pattern field starts a new search at once, without a soft key.
    if ((*command)->getTarget() == &patternField_) {
        searchFixedPoints(FSRecordKeyT{});
        dam::replaceByNop(command);
    } else if ((*command)->getTarget() == &softkeys_) {
        handleSoftKey(command);
    }
}

void DamEvd21DlgC::handleSoftKey(CommandC** command)
{
    // The remembered point is dropped for every soft key, and only the edit key sets it again.
    // Cases that return have already replaced the command; those that break get one that does
    // nothing.
    application_->clearFixedPointKey();
    switch (softkeys_.getPressedKey()) {
    case kNewKey: dam::replaceTopDialog(command, new DamEvd22DlgC(application_, jobText_)); return;
    case kDeleteKey: deleteFixedPoint(); break;
    case kFindKey: dam::replaceTopDialog(command, new DamFindFixPtIDDlgC(application_, 0)); return;
    case kEditKey:
        if (pointCursor_.getPosition() == 0 || pointId_.isEmpty()) {
            break;
        }
        // The key is left with the application so that onOpened can find this point again when the
        // viewer is next built.
        application_->setFixedPointKey(pointCursor_.getKey());
        dam::replaceTopDialog(command, new DamEvd23DlgC(application_, jobText_, pointCursor_.getKey()));
        return;
    case kLeaveKey: dam::replaceByApplicationRequest(command, kToBottomApplication); return;
    case kBackKey: dam::replaceTopDialog(command, new DamDMDlgC(application_)); return;
    case kPageKey: showPage(1); break;
    default: break;
    }
    dam::replaceByNop(command);
}

void DamEvd21DlgC::deleteFixedPoint()
{
    if (!isPointFieldFocused()) {
        return;
    }
    // The key is copied before the cursor moves on, as it is needed for loading and again if the
    // removal fails.
    const FSRecordKeyT key = pointCursor_.getKey();
    if (pointId_.isEmpty() || pointCursor_.getPosition() == 0 || !isFixedPointType(FSItemC::getItemTypeOfKey(key))) {
        DamNoDataFoundDlgC box;
        box.doModal();
        return;
    }
    DamDelDataDlgC question;
    if (question.doModal() != 1) {
        page_ = 1;
        return;
    }
    // The object is built to match the key's type, so that an extended point is loaded and removed
    // as one.
    std::unique_ptr<FSFixedPointC> point;
    if (FSItemC::getItemTypeOfKey(key) == FSUgtFixedPointC::kItemType) {
        point = std::make_unique<FSUgtFixedPointC>();
    } else {
        point = std::make_unique<FSFixedPointC>();
    }
    if (!point->load(key)) {
        DamNoDataFoundDlgC box;
        box.doModal();
        return;
    }
    // The point that follows is the one to show afterwards.
    FSRecordKeyT following;
    // The neighbour is read while the search result still holds the point. On the last of 5
    // entries the step wraps to the first; if the point is the only one, the key stays as built
    // and names no point.
    if (pointCursor_.getNumOfEntries() > 1) {
        pointCursor_.next();
        following = pointCursor_.getKey();
    }
    if (!point->remove()) {
        DamDataNotDeletedDlgC box;
        box.doModal();
        // The cursor has already moved on, so a new search with the old key brings back the point
        // that is still stored.
        searchFixedPoints(key);
        return;
    }
    // The pattern is widened because an exact id may have no match left after the removal, and the
    // following point would not be found under it.
    pattern_ = UIStringC("*");
    DamDataDeletedDlgC done;
    done.doModal();
    searchFixedPoints(following);
}
