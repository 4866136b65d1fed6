/*
 * Takes a stake-out target as along, offset and height values of the reference line and passes it
 * on in one of two ways. The constructor defines the line from the shared model and fills the
 * entries with start values or with those kept in the model. Accepting writes the entries to the
 * model and sends a command on; storing computes the target's coordinates and writes a record. In
 * inclined entry both ways first convert the typed pair to level values. The geometry functions
 * exchange values through shared results, which are set before a calculation and reset after it.
 */
#include "programs/stakeout/RLiStoDefDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiDialogEvents.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
constexpr int kLevelAlongLabel = 13938;
constexpr int kInclinedAlongLabel = 13939;
constexpr int kLevelHeightLabel = 13917;
constexpr int kInclinedHeightLabel = 13945;
// Stake-out definition targets carry flag 2 (segment points 1, grid points 0).
constexpr int kDefinitionTargetFlag = 2;

// An infinite value marks an empty entry. The test is plain equality, so zero and negative
// distances count as known.
bool known(double value) { return value != kNoValue; }

} // namespace

RLiStoDefDlgC::RLiStoDefDlgC()
    : LiteCodingDlgC(kDialogId, kDialogId),
      alongValue_(0.0),
      offsetValue_(0.0),
      heightValue_(0.0),
      reflectorHeight_(kNoValue),
      alongLabel_(kLevelAlongLabel),
      heightLabel_(kLevelHeightLabel),
      model_(RefLineModelC::getInstance()),
      pointIdField_(kPointId, &pointId_, nullptr),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, &prototype_, kNoValue),
      offsetField_(kOffset, &offsetValue_, nullptr, kNoValue),
      alongField_(kAlong, &alongValue_, nullptr, kNoValue),
      heightField_(kHeight, &heightValue_, nullptr, kNoValue),
      alongLabelField_(kAlongLabel, &alongLabel_, nullptr),
      heightLabelField_(kHeightLabel, &heightLabel_, nullptr)
{
    // The key ids run from 5718 to 5723 without a gap, so the loop adds six keys. A key numbered
    // outside this run has to be added separately.
    for (std::int16_t key = kEscKey; key <= kEntryKindKey; ++key) {
        getSoftkeys().addKey(key, &prototype_);
    }
    alongLabelField_.setAlignment(StringAdgC::kPadRight);
    heightLabelField_.setAlignment(StringAdgC::kPadRight);
    // The station is refreshed first because defineRefLine() is given its values.
    model_.station.refresh();
    defineRefLine(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2],
                  model_.station, model_.rotation, model_.shiftAlong, model_.shiftAcross, model_.heightShift);
    // Results left by an earlier calculation must not enter the first one made here.
    resetRefLineResults12();
    resetRefLineResult3();
    resetRefLineSlopeValues();
    // The height difference is entered against the height that the line definition chose.
    if (!refLineHeightModeGivesHeights(model_.points[RefLineModelC::kBasePoint1],
                                       model_.points[RefLineModelC::kBasePoint2])) {
        heightInFocus_ = false;
        excludeFromFocus(&heightField_);
        // Cleared before loadFromModel() runs below, so that kept level values cannot bring back
        // an old height difference into a field that takes no entry.
        model_.stakeHeightDifference = kNoValue;
    }
    setEntryLabels();
    if (!model_.keepStakeValues) {
        alongValue_ = offsetValue_ = 0.0;
        // A height that cannot be entered starts without a value; 0.0 would claim a target exactly
        // at the line's height.
        heightValue_ = heightInFocus_ ? 0.0 : kNoValue;
    } else {
        loadFromModel();
    }
}

RLiStoDefDlgC::~RLiStoDefDlgC() { close(); }

bool RLiStoDefDlgC::refresh()
{
    if (!LiteCodingDlgC::refresh()) {
        return false;
    }
    LeafAdgC* const fields[] = {&pointIdField_, &reflectorHeightField_, &offsetField_,    &alongField_,
                                &heightField_,  &alongLabelField_,      &heightLabelField_};
    // One invalid field is enough to make the whole refresh fail.
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void RLiStoDefDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    reflectorHeight_ = readRefLineValue(systemValue::targetHeight);
    LiteCodingDlgC::onOpened();
}

void RLiStoDefDlgC::setEntryLabels()
{
    // The entry kind in the model selects both labels, so the flag must be changed before this
    // runs. Level entry gives 13938 and 13917, inclined entry 13939 and 13945.
    alongLabel_ = UIStringC(model_.inclinedEntry ? kInclinedAlongLabel : kLevelAlongLabel);
    heightLabel_ = UIStringC(model_.inclinedEntry ? kInclinedHeightLabel : kLevelHeightLabel);
}

void RLiStoDefDlgC::loadFromModel()
{
    // The model keeps the inclined pair apart from the level values, so inclined entries come back
    // as they were typed and not as converted. The offset is the same in both kinds and has one
    // place only.
    if (model_.inclinedEntry) {
        alongValue_ = model_.slopeAlongEntry;
        heightValue_ = model_.slopeOffsetEntry;
    } else {
        alongValue_ = model_.stakeAlong;
        heightValue_ = model_.stakeHeightDifference;
    }
    offsetValue_ = model_.stakeOffset;
}

void RLiStoDefDlgC::storeToModel()
{
    if (!model_.inclinedEntry) {
        model_.stakeAlong = alongValue_;
        model_.stakeOffset = offsetValue_;
        model_.stakeHeightDifference = heightValue_;
        return;
    }
    model_.slopeAlongEntry = alongValue_;
    model_.slopeOffsetEntry = heightValue_;
    // The typed pair goes in as slope values; the conversion leaves the level distance in result 2
    // and the height difference in result 3. Both must be read before the resets below.
    setRefLineSlopeAlong(alongValue_);
    setRefLineSlopeOffset(heightValue_);
    convertRefLineFromSlopeByHeightMode(model_.points[RefLineModelC::kBasePoint1],
                                        model_.points[RefLineModelC::kBasePoint2]);
    model_.stakeAlong = getRefLineResult2();
    model_.stakeHeightDifference = getRefLineResult3();
    resetRefLineResults12();
    resetRefLineResult3();
    resetRefLineSlopeValues();
    model_.stakeOffset = offsetValue_;
}

bool RLiStoDefDlgC::acceptTarget(CommandC** command)
{
    // Only along and offset are required; a target without a height is accepted.
    if (!known(alongValue_) || !known(offsetValue_)) {
        replaceCommand(command, new NopCmdC(0));
        return false;
    }
    // The model has to be filled before the command goes out, because the measuring dialog takes
    // its target from there.
    storeToModel();
    auto* next = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kNextValue);
    next->setTarget(this);
    replaceCommand(command, next);
    return true;
}

bool RLiStoDefDlgC::storeTargetPoint()
{
    if (!known(alongValue_) || !known(offsetValue_)) {
        return false;
    }
    // From here on these two hold level values in either entry kind; the entry fields themselves
    // stay as typed.
    double along = alongValue_;
    double heightDifference = heightValue_;
    if (model_.inclinedEntry) {
        setRefLineSlopeAlong(alongValue_);
        setRefLineSlopeOffset(heightValue_);
        convertRefLineFromSlopeByHeightMode(model_.points[RefLineModelC::kBasePoint1],
                                            model_.points[RefLineModelC::kBasePoint2]);
        along = getRefLineResult2();
        heightDifference = getRefLineResult3();
    } else {
        // Level entries are put where the conversion would have left them, so the target
        // calculation below reads result 2 and result 3 the same way in both branches.
        setRefLineResult2(along);
        setRefLineResult3(heightDifference);
    }
    setRefLineResult1(offsetValue_);
    computeRefLineStakeTarget(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2]);
    // The resets clear the line values only; the target's coordinates stay readable and are
    // fetched for the record below.
    resetRefLineResults12();
    resetRefLineResult3();
    resetRefLineSlopeValues();

    FSRefLineTargetPointC record;
    RefLineModelC::stampRecord(record);
    char id[RefLineModelC::kJobNameSize] = {};
    if (!pointId_.toAscii(id, sizeof id)) {
        // An id that cannot be converted is stored as an empty text, not as a partly written one.
        id[0] = '\0';
    }
    record.setPointId(id);
    record.setValue1(getRefLineTargetEast());
    record.setValue2(getRefLineTargetNorth());
    record.setValue3(getRefLineTargetHeight());
    record.setValue4(along);
    record.setValue5(offsetValue_);
    record.setValue9(heightDifference);
    record.setFlag(kDefinitionTargetFlag);
    record.setText2("");
    // Values 6 and 8 and texts 2 and 3 describe segment targets and stay empty for this kind.
    record.setValue6(kNoValue);
    record.setValue7(model_.lineLength);
    record.setText3("");
    record.setValue8(kNoValue);
    // Leaving here keeps the point id unchanged, so the next try uses the same one.
    if (!record.store()) {
        return false;
    }
    incrementPointId(pointId_, false);
    storePointIdSetting(pointId_, 0);
    PseDataSavedDlgC box;
    box.doModal();
    showPage(0);
    return true;
}

void RLiStoDefDlgC::toggleEntryKind()
{
    // Only the meaning of the entries changes: the typed numbers stay and are read under the new
    // kind from now on.
    model_.inclinedEntry = !model_.inclinedEntry;
    setEntryLabels();
}

void RLiStoDefDlgC::handleEscape(CommandC** command)
{
    // ESC goes back one level at a time: from page 1 to page 0, and from there out of the dialog
    // with the back value.
    if (getPageIndex() == 1) {
        showPage(0);
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    auto* back = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kBackValue);
    back->setTarget(this);
    replaceCommand(command, back);
}

void RLiStoDefDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        LiteCodingDlgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The next handler gets the key first. As the command was cleared just before, a null command
    // afterwards means that the key is still unanswered and that ESC or the coding keys may take
    // it.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc) {
        handleEscape(command);
    } else if (*command == nullptr) {
        handleCodingKeys(event, command);
    }
    if (*command != nullptr) {
        // A target that is already set must be kept, because handleUserCommand() tells the
        // reflector height field from the softkeys by it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void RLiStoDefDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    // The reflector height field and the softkeys were given prototype_, a User command with id 0,
    // which this test looks for.
    if ((*command)->getType() == CommandC::User && (*command)->getId() == 0) {
        handleUserCommand(command);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}

void RLiStoDefDlgC::handleUserCommand(CommandC** command)
{
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &reflectorHeightField_) {
        // A new reflector height goes to the system value at once; it does not wait for the target
        // to be accepted or stored.
        teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
        return;
    }
    if (target != &getSoftkeys()) {
        return;
    }
    switch (getSoftkeys().getPressedKey()) {
    case kAcceptKey: acceptTarget(command); return;
    case kStoreKey:
        // The result is not needed here, since the key's command is replaced by an empty one
        // either way.
        storeTargetPoint();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kPage1Key:
        showPage(1);
        replaceCommand(command, new NopCmdC(0));
        return;
    case kEntryKindKey:
        toggleEntryKind();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kEscKey:
    case kBackKey: handleEscape(command); return;
    default: return;
    }
}
