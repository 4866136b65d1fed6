/*
 * Shows the residuals of one target at a time and lets the surveyor browse, exclude, delete or
 * measure again. showTarget makes the shown target the model's current one, and the key actions
 * work on that target. Entries and residual rows share one index, so an action that reorders or
 * removes entries ends with a kCompute step, which renews the rows. Browsing stays on the page;
 * the other actions hand their step back as a command.
 */
#include "programs/setup/FstResidualsDlgC.h"

#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/FstMessageBoxes.h"
#include "programs/setup/FstPageCommands.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

constexpr std::uint32_t kSoftKeyOffered = 0;
constexpr std::uint32_t kSoftKeyBlank = 2;
// Below this many observations no target may go.
constexpr int kEditableObservations = 4;

} // namespace

FstResidualsDlgC::FstResidualsDlgC(FreeStationModelC& model)
    : UserDialogAdgC(kDialogId, 0),
      residuals_{kNoValue, kNoValue, kNoValue, kNoValue},
      model_(model),
      pointField_(kPoint),
      hzField_(kHzResidual, &residuals_[0], nullptr, AngleBaseAdgC::kNoValueId),
      distanceField_(kDistanceResidual, &residuals_[1], nullptr, kNoValue),
      crossField_(kCrossResidual, &residuals_[2], nullptr, kNoValue),
      heightField_(kHeightResidual, &residuals_[3], nullptr, kNoValue),
      numberField_(kTargetNumber, &numberText_, nullptr),
      countField_(kTargetCount, &countText_, nullptr),
      zeroField_(kZero, &zeroText_, nullptr),
      softkeys_(kSoftkeys)
{
    // The list has a single item, bound to shownId_, so browsing changes that text instead of
    // selecting another item. handleEvent catches the field's left and right commands for this.
    pointField_.addItem(&shownId_, &pointCommand_);
    pointField_.selectInitial(0);
    LeafAdgC* const shown[] = {&hzField_,     &distanceField_, &crossField_, &heightField_,
                               &numberField_, &countField_,    &zeroField_};
    for (LeafAdgC* field : shown) {
        field->setReadOnly(true);
    }
    for (std::int16_t key = kResultsKey; key <= kExcludeKey; ++key) {
        softkeys_.addKey(key, &stepCommand_);
    }
}

FstResidualsDlgC::~FstResidualsDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool FstResidualsDlgC::isValid()
{
    // The page also counts as invalid when the model is not complete, even if its widgets are all
    // in order.
    return UserDialogAdgC::isValid() && getKind() == kDialogKind && softkeys_.isValid() && hzField_.isValid() &&
           distanceField_.isValid() && crossField_.isValid() && heightField_.isValid() && model_.isComplete();
}

void FstResidualsDlgC::onOpened()
{
    // Keeps a nested opening from starting over; onClosing reads the same flag and does nothing
    // while the page is being opened.
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    UserDialogAdgC::onOpened();
    showTarget(model_.currentTarget);
    updateKeys();
    entering_ = 0;
}

void FstResidualsDlgC::onClosing()
{
    if (entering_ == 0) {
        UserDialogAdgC::onClosing();
    }
}

void FstResidualsDlgC::showTarget(int index)
{
    // An index outside the five entries falls back to the first. The result is written to
    // currentTarget, so browsing also selects the target that the keys act on.
    const int shown = index >= 0 && index < FreeStationModelC::kTargets ? index : 0;
    model_.currentTarget = static_cast<std::uint16_t>(shown);
    shownId_ = UIStringC(model_.entries[shown].point.getPointId());
    const StationResidualsT& residual = model_.solution.residuals[shown];
    residuals_[0] = residual.residualHz;
    residuals_[1] = residual.residualDist;
    residuals_[2] = residual.residualCross;
    residuals_[3] = residual.residualHeight;
    // Targets are numbered from 1 on the page: index 2 shows as "3".
    numberText_.format("%d", shown + 1);
    countText_.format("%d", model_.targets.getNumOfIdentified());
    zeroText_.format("%d", 0);
}

void FstResidualsDlgC::browse(int delta)
{
    const int n = model_.targets.getNumOfIdentified();
    int i = model_.currentTarget + delta;
    // Wraps at both ends: with three targets, going right from index 2 gives 3 and so 0, going
    // left from 0 gives -1 and so 2. With no targets, going left yields -1, which showTarget turns
    // into 0.
    if (i < 0 || i >= n) {
        i = delta < 0 ? n - 1 : 0;
    }
    showTarget(i);
    updateKeys();
}

void FstResidualsDlgC::updateKeys()
{
    const int all = model_.targets.getNumOfPlanObservations();
    const TargetMeasEntryC& entry = model_.currentEntry();
    if (all >= kEditableObservations) {
        if (entry.excluded != 0) {
            softkeys_.setKeyState(kExcludeKey, kSoftKeyOffered);
            softkeys_.setKeyText(kExcludeKey, kIncludeText);
        } else {
            // Leaving the target out must keep three observations of the others.
            const int included = model_.targets.getNumOfIncludedPlanObservations();
            // A target with a distance counts as two observations, one without as one. Five
            // included less two leaves three, and so does four less one; four less two would leave
            // only two, so the key is blank then.
            const bool offered = included >= 5 || (included == 4 && !hasDistance(entry));
            softkeys_.setKeyState(kExcludeKey, offered ? kSoftKeyOffered : kSoftKeyBlank);
            softkeys_.setKeyText(kExcludeKey, kExcludeText);
        }
    }
    softkeys_.setKeyState(kDeleteKey, all >= kEditableObservations ? kSoftKeyOffered : kSoftKeyBlank);
    // The state is set in both directions, because the same fields show an included target again
    // after browsing away from an excluded one.
    const std::uint32_t display = entry.excluded != 0 ? LeafAdgC::kHidden : LeafAdgC::kNormal;
    hzField_.setDisplayState(this, display);
    distanceField_.setDisplayState(this, display);
    heightField_.setDisplayState(this, display);
}

void FstResidualsDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // A command is already there when a widget took the key. Left and right from the point
        // field are carried out here and replaced by a no-op; any other command passes unchanged.
        if (*command != nullptr) {
            if ((code == ui_keys::kLeft || code == ui_keys::kRight) && (*command)->getTarget() == &pointField_) {
                browse(code == ui_keys::kRight ? 1 : -1);
                replaceCommand(command, new NopCmdC(0), this);
            }
            return;
        }
        if (code == ui_keys::kEsc) {
            FstExitMsgBoxC box;
            if (box.doModal() == 1) {
                *command = new UserDlgCmdC(kDialogId, kLeave);
            } else {
                *command = new NopCmdC(0);
            }
            (*command)->setTarget(this);
        } else if (fst::isRefusedKey(code)) {
            teskBeepAlarm();
            *command = stepCommand_.clone();
        }
    });
}

void FstResidualsDlgC::step(CommandC** command, std::uint32_t value)
{
    replaceCommand(command, new UserDlgCmdC(kDialogId, value), this);
}

void FstResidualsDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kResultsKey: step(command, kResults); return;
        case kStoreKey: step(command, kStore); return;
        case kRemeasureKey: remeasure(command); return;
        case kDeviationsKey: step(command, kDeviations); return;
        case kDeleteKey: deleteTarget(command); return;
        case kExcludeKey: excludeOrInclude(command); return;
        default: replaceCommand(command, new NopCmdC(0), this); return;
        }
    }
    // Program calls and step commands go on untouched to whoever opened the page; the base handles
    // only the remaining types.
    if ((*command)->getType() == CommandC::Appl || (*command)->getType() == CommandC::UserDlg) {
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void FstResidualsDlgC::remeasure(CommandC** command)
{
    FstRemeasPtMsgBoxC box(shownId_);
    if (box.doModal() != 1) {
        // Declining also withdraws an earlier request to measure again, so the measuring page
        // treats the target as an ordinary one.
        model_.targetCleared = 0;
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    // The changes are made on a copy and written back in one go through setEntry. The point itself
    // stays; only the two faces are unmarked, and the exclusion is lifted so that the new
    // observations take part in the computation.
    TargetMeasEntryC entry = model_.currentEntry();
    setFaceMeasured(entry.faceI, 0);
    setFaceMeasured(entry.faceII, 0);
    entry.excluded = 0;
    model_.targets.setEntry(model_.currentTarget, entry);
    // Tells the measuring page that this target has to be measured again: it blanks the keys that
    // would move on and skips the question about replacing a face.
    model_.targetCleared = 1;
    step(command, kRemeasure);
}

void FstResidualsDlgC::deleteTarget(CommandC** command)
{
    // The same limit as in updateKeys, tested again before anything is asked: with three
    // observations or fewer no target may be removed.
    if (model_.targets.getNumOfPlanObservations() <= 3) {
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    FstDeletePtMsgBoxC box(shownId_);
    if (box.doModal() != 1) {
        replaceCommand(command, new NopCmdC(0), this);
        return;
    }
    // Taken before the entries move; the steps below all rely on this old count. With four targets
    // and index 1 deleted, entries 2 and 3 move to 1 and 2, and entry 3 is reset.
    const int n = model_.targets.getNumOfIdentified();
    for (int i = model_.currentTarget + 1; i < n; ++i) {
        model_.entries[i - 1] = model_.entries[i];
    }
    if (n > 0) {
        // The freed entry starts afresh, taken into the computation when a target is added to it.
        model_.entries[n - 1] = TargetMeasEntryC();
    }
    if (model_.targetCount == n && model_.targetCount > 0) {
        --model_.targetCount;
    }
    // When the last target was deleted, its index now names the emptied entry, so the one before
    // it becomes current: of four targets, index 3 becomes 2. Otherwise the index stays and names
    // the target that moved up.
    if (model_.currentTarget == n - 1 && model_.currentTarget > 0) {
        --model_.currentTarget;
    }
    // The residual rows did not move with the entries, so they fit again only after a new
    // computation.
    step(command, kCompute);
}

void FstResidualsDlgC::excludeOrInclude(CommandC** command)
{
    // A reference to a position in the list, not to the target: the flag has to be set before
    // moveExcludedLast, which may put another target there.
    TargetMeasEntryC& entry = model_.currentEntry();
    if (entry.excluded != 0) {
        FstEnablePtMsgBoxC box(shownId_);
        if (box.doModal() == 1) {
            entry.excluded = 0;
            // Back among the included, so that the computed rows keep the order of the entries.
            model_.moveExcludedLast();
            step(command, kCompute);
            return;
        }
    } else {
        FstDisablePtMsgBoxC box(shownId_);
        if (box.doModal() == 1) {
            entry.excluded = 1;
            // Excluding B from A, B, C, D gives A, C, D, B, and the current index follows B from 1
            // to 3. Including B again leaves it behind D; it does not return to its old place.
            model_.moveExcludedLast();
            step(command, kCompute);
            return;
        }
    }
    // Reached only when the question was declined; entry and order are unchanged, so nothing needs
    // computing.
    replaceCommand(command, new NopCmdC(0), this);
}
