/*
 * Keeps segment length, segment count, remainder and division mode consistent while the user edits
 * any one of them. Each confirmed field or choice arrives in handleCommand as a User command and
 * is matched by its target's address; its handler then recomputes the other values from the line
 * length. A length gives count and remainder, whereas a count gives the length and switches the
 * mode choice off. All of this happens on copies, and accept alone writes the result to the model.
 */
#include "programs/stakeout/RLiLSegDefDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/RefLineStakeSteps.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
// A remainder below a millimetre is none.
constexpr double kNoRemainderM = 0.001;

// Exact comparison works because HUGE_VAL, an infinity, equals itself. It also survives
// subtraction of a finite number, so a missing value stays recognisable after arithmetic.
bool known(double value) { return value != kNoValue; }

double tolerance() { return refLineSegmentTolerance(readStatus(status::distanceDecimals, 0)); }

} // namespace

RLiLSegDefDlgC::RLiLSegDefDlgC(RefLineModelC& model)
    : UserDialogAdgC(kDialogId, 0),
      lineLength_(model.lineLength),
      segmentLength_(model.segmentLength),
      segmentCount_(model.segmentCount),
      remainder_(model.segmentRemainder),
      lastAcceptedLength_(kNoValue),
      lineLengthField_(kLineLength, &lineLength_, nullptr, kNoValue),
      segmentLengthField_(kSegmentLength, &segmentLength_, &prototype_, kNoValue),
      segmentCountField_(kSegmentCount, &segmentCount_, &prototype_),
      remainderField_(kRemainder, &remainder_, nullptr, kNoValue),
      modeChoice_(kModeChoice),
      model_(model)
{
    segmentCountField_.setDecimals(0);
    segmentCountField_.setRange(0.0, 99999.0);
    for (std::int16_t textId : kModeTextIds) {
        modeChoice_.addItemById(textId, &prototype_);
    }
    // The mode doubles as the index into the three list entries, so a stored mode outside 0 to 2
    // opens on the first one.
    modeIndex_ = static_cast<std::uint16_t>(model.segmentMode >= 0 && model.segmentMode <= 2 ? model.segmentMode : 0);
    modeChoice_.selectInitial(modeIndex_);
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kAcceptKey, &prototype_);
    excludeFromFocus(&lineLengthField_);
    excludeFromFocus(&remainderField_);
}

bool RLiLSegDefDlgC::isValid()
{
    return UserDialogAdgC::isValid() && lineLengthField_.isValid() && segmentLengthField_.isValid() &&
           segmentCountField_.isValid() && remainderField_.isValid() && modeChoice_.isValid() &&
           softkeys_.isValid();
}

void RLiLSegDefDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    modeChoice_.setDisplayState(this, LeafAdgC::kNormal);
}

bool RLiLSegDefDlgC::isEqualSegmentsChosen() const
{
    return modeChoice_.getSelectedTextId() == kEqualSegmentsTextId;
}

void RLiLSegDefDlgC::setModeChoiceActive(bool active)
{
    modeChoiceActive_ = active;
    if (active) {
        includeInFocus(&modeChoice_);
    } else {
        excludeFromFocus(&modeChoice_);
    }
    modeChoice_.setDisplayState(this, active ? LeafAdgC::kNormal : LeafAdgC::kInactive);
}

void RLiLSegDefDlgC::clearDefinition() { segmentLength_ = segmentCount_ = remainder_ = kNoValue; }

void RLiLSegDefDlgC::computeFromLength()
{
    const RefLineSegmentsT segments =
        refLineSegmentsFromLength(lineLength_, segmentLength_, isEqualSegmentsChosen(), tolerance());
    segmentCount_ = segments.count;
    remainder_ = segments.remainder;
}

// The checks run from missing to negative, near zero and too long, and only a length that passes
// them all reaches the computation. A negative entry clears the length alone; the other refusals
// clear count and remainder too. Each message returns the focus to the length field.
void RLiLSegDefDlgC::confirmSegmentLength()
{
    if (!known(segmentLength_)) {
        clearDefinition();
        return;
    }
    if (segmentLength_ < 0.0) {
        CheckInputDlgC box;
        box.doModal();
        segmentLength_ = kNoValue;
        focusField(&segmentLengthField_);
        return;
    }
    if (std::fabs(segmentLength_) < 1e-6) {
        RliMsgInvalidDataDlgC box;
        box.doModal();
        clearDefinition();
        focusField(&segmentLengthField_);
        return;
    }
    // The line length is tested first because subtracting a missing one gives minus infinity,
    // which would pass as short enough. A segment longer than the line by less than the tolerance
    // is still accepted.
    if (!known(lineLength_) || segmentLength_ - lineLength_ >= tolerance()) {
        RliMsgLongEntryDlgC box;
        box.doModal();
        clearDefinition();
        focusField(&segmentLengthField_);
        return;
    }
    computeFromLength();
    // Kept because choosing equal segments overwrites the length; chooseMode takes the entered one
    // back from here.
    lastAcceptedLength_ = segmentLength_;
    // With nothing left over, the placing of the remainder has no meaning, so the choice is
    // switched off. A remainder of 0.0004 counts as none and is shown as no value.
    if (known(remainder_) && std::fabs(remainder_) < kNoRemainderM) {
        setModeChoiceActive(false);
        remainder_ = kNoValue;
    } else {
        setModeChoiceActive(true);
    }
}

void RLiLSegDefDlgC::confirmSegmentCount()
{
    // The field's range admits 0, so the count must be checked before it divides the line length.
    // A count of 8 on a line of 100 gives segments of 12.5.
    if (!known(segmentCount_) || std::fabs(segmentCount_) < 1e-6 || !known(lineLength_)) {
        RliMsgInvalidDataDlgC box;
        box.doModal();
        clearDefinition();
        focusField(&segmentCountField_);
        return;
    }
    // Equal segments follow from a count.
    segmentLength_ = lineLength_ / segmentCount_;
    remainder_ = kNoValue;
    focusField(&segmentCountField_);
    setModeChoiceActive(false);
}

void RLiLSegDefDlgC::chooseMode()
{
    // Leaving equal segments restores the entered length before computing; otherwise the stretched
    // length would be divided into the line again and no remainder would return.
    if (!isEqualSegmentsChosen()) {
        modeIndex_ = modeChoice_.getSelectedIndex();
        if (known(lastAcceptedLength_)) {
            segmentLength_ = lastAcceptedLength_;
        }
        includeInFocus(&segmentLengthField_);
        computeFromLength();
        return;
    }
    // Works on a copy so that a refusal leaves the shown count untouched. For a line of 100 with
    // length 30, count 4 and remainder 10, the count drops to 3 and the length becomes 33.333.
    double count = segmentCount_;
    if (known(remainder_) && known(segmentLength_) && remainder_ < segmentLength_) {
        // The remainder's own segment is dropped.
        count -= 1.0;
    }
    if (!known(count) || count < 1.0) {
        // Fewer than one segment: the choice goes back, the values stay.
        teskBeepAlarm();
        modeChoice_.select(modeIndex_);
        modeChoice_.selectInitial(modeIndex_);
        return;
    }
    modeIndex_ = modeChoice_.getSelectedIndex();
    excludeFromFocus(&segmentLengthField_);
    segmentCount_ = count;
    remainder_ = kNoValue;
    segmentLength_ = lineLength_ / segmentCount_;
}

void RLiLSegDefDlgC::accept(CommandC** command)
{
    if (!known(segmentLength_) || !known(segmentCount_)) {
        RLiMsgNoEntryDlgC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // Compared before the model is overwritten below. A new length or count makes the old segment
    // number meaningless, so counting restarts at 1; an unchanged definition keeps its place.
    if (segmentLength_ != model_.segmentLength || segmentCount_ != model_.segmentCount) {
        model_.currentSegment = 1.0;
    }
    model_.segmentLength = segmentLength_;
    model_.segmentCount = segmentCount_;
    model_.segmentRemainder = remainder_;
    const std::int16_t chosen = modeChoice_.getSelectedTextId();
    model_.segmentMode = chosen == 202 ? kSegmentRemainderAtStart
                         : chosen == kEqualSegmentsTextId ? kSegmentEqual
                         : chosen == 288                  ? kSegmentHalfAtEachEnd
                                                          : kSegmentRemainderAtEnd;
}

void RLiLSegDefDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command == nullptr && (code == ui_keys::kUser1 || code == ui_keys::kUser2 || code == ui_keys::kFnc)) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void RLiLSegDefDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &segmentLengthField_) {
        confirmSegmentLength();
    } else if (target == &segmentCountField_) {
        confirmSegmentCount();
    } else if (target == &modeChoice_) {
        chooseMode();
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kAcceptKey) {
        accept(command);
    }
}
