/*
 * Shows what an adjustment run left behind, in two dialogs with read-only value fields. The first
 * copies the closure figures out of the model once, while it is constructed; the second finds the
 * stored points through a cursor and reloads its members at each step. The fields were given the
 * addresses of those members, so filling a member supplies its field. Keys arrive in handleEvent
 * and softkeys in handleCommand, and both change dialogs by putting a replacement into the
 * command. The summary leads to the points or back to the last station, the points lead to the
 * summary or the menu.
 */
#include "programs/traverse/TrvResultDlgs.h"

#include <cstdio>

#include "jobdb/FSTrvAdjustmentRecords.h"
#include "programs/traverse/TrvApplC.h"
#include "programs/traverse/TrvStationDlgs.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

// HUGE_VAL stands for "no value" in these dialogs, so 0.0 counts as a given value.
bool given(double value) { return value != HUGE_VAL; }

} // namespace

UIStringC trvPrecisionText(double length, double misclosure)
{
    if (!given(misclosure) || !given(length)) {
        return UIStringC();
    }
    // An exact zero is caught here because the division below could not take it.
    if (misclosure == 0.0) {
        return UIStringC("--");
    }
    char text[40] = {};
    // A length of 1200 with a misclosure of -0.05 gives "1/24000": fabs drops the sign and the
    // format rounds to a whole number. snprintf would cut a very long ratio to the buffer.
    std::snprintf(text, sizeof text, "1/%.0f", std::fabs(length / misclosure));
    return UIStringC(text);
}

TrvResultDlgC::TrvResultDlgC(TrvApplC* program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    softkeys_.addKey(kPointsKey, &command_);
    stationsField_.setDecimals(0);
    stationsField_.setNegativeAllowed(false);
    stationsField_.setRange(0.0, 999.0);
    LeafAdgC* const fields[] = {&kindField_, &lengthField_, &stationsField_, &northField_, &eastField_,
                                &heightField_, &angleField_, &precisionField_, &heightPrecisionField_};
    for (LeafAdgC* field : fields) {
        field->setReadOnly(true);
    }
    // The figures are copied, so a later run shows up only in a newly built dialog.
    const FSTrvResultC& result = program->getModel().getResult();
    length_ = result.getValue5();
    stations_ = result.getNumber2();
    misclosureNorth_ = result.getValue1();
    misclosureEast_ = result.getValue2();
    misclosureHeight_ = result.getValue3();
    angularMisclosure_ = result.getValue4();
    const int kind = result.getNumber1();
    // Kind 3 takes text 269 + 3 - 1 = 271. A kind outside 1 to 4 leaves the field empty.
    if (kind >= 1 && kind <= 4) {
        kindText_ = UIStringC(kFirstKindText + kind - 1);
    }
    // The horizontal precision needs both components; with one missing the text stays empty. A
    // distance of 0.05 over a length of 1000 reads "1/20000".
    if (given(misclosureNorth_) && given(misclosureEast_)) {
        precisionText_ = trvPrecisionText(
            length_, TrvAdjustModelC::distance(0.0, 0.0, misclosureNorth_, misclosureEast_));
    }
    // No check is needed here, since trvPrecisionText itself returns an empty text for a missing
    // value.
    heightPrecisionText_ = trvPrecisionText(length_, misclosureHeight_);
}

bool TrvResultDlgC::isValid()
{
    return UserDialogAdgC::isValid() && kindField_.isValid() && lengthField_.isValid() && stationsField_.isValid() &&
           northField_.isValid() && eastField_.isValid() && heightField_.isValid() && angleField_.isValid() &&
           precisionField_.isValid() && heightPrecisionField_.isValid() && softkeys_.isValid();
}

void TrvResultDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // A command that is already there wins, so Esc goes back only while the command is still
        // null.
        if (*command != nullptr) {
            return;
        }
        if (key.getKeyCode() == ui_keys::kEsc) {
            replaceTrvDialog(command, new TrvLastStDlgC(program_));
            return;
        }
        handleTrvCommonKey(key.getKeyCode(), true, command);
    });
}

void TrvResultDlgC::handleCommand(CommandC** command)
{
    // Just the commands of this dialog's own softkey bar are handled here; others go to the base
    // class.
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_) {
        if (softkeys_.getPressedKey() == kPointsKey) {
            replaceTrvDialog(command, new TrvAdjustmentDlgC(program_));
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

TrvAdjustmentDlgC::TrvAdjustmentDlgC(TrvApplC* program)
    : UserDialogAdgC(kDialogId, 0), program_(program), model_(program->getModel())
{
    softkeys_.addKey(kResultsKey, &command_);
    softkeys_.addKey(kMenuKey, &command_);
    // The list has a single item whose text is exchanged at each step. The cursor does the
    // stepping, not the list.
    pointField_.addItem(&pointId_, nullptr);
    pointField_.selectInitial(0);
    LeafAdgC* const fields[] = {&numberField_,          &northField_,           &eastField_,
                                &heightField_,          &correctionNorthField_, &correctionEastField_,
                                &correctionHeightField_, &angleField_};
    for (LeafAdgC* field : fields) {
        field->setReadOnly(true);
    }
    cursor_.setWrapAround(false);
}

bool TrvAdjustmentDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointField_.isValid() && numberField_.isValid() && northField_.isValid() &&
           eastField_.isValid() && heightField_.isValid() && correctionNorthField_.isValid() &&
           correctionEastField_.isValid() && correctionHeightField_.isValid() && angleField_.isValid() &&
           softkeys_.isValid();
}

void TrvAdjustmentDlgC::onOpened()
{
    char job[17] = {};
    model_.getJobText(job);
    // Job, flag filter and item type narrow the cursor and so are set before first() looks for an
    // entry.
    cursor_.queryBuilder().setJobName(job);
    cursor_.setFlagFilter(1);
    cursor_.addItemType(FSTrvAdjustmentC::kItemType);
    // With no stored point the values stay at HUGE_VAL and the texts stay empty.
    if (cursor_.first(false)) {
        showCurrent();
    }
    UserDialogAdgC::onOpened();
}

void TrvAdjustmentDlgC::showCurrent()
{
    // Position 0 means the cursor stands on no entry, so there is no key to load.
    if (cursor_.getNumOfEntries() <= 0 || cursor_.getPosition() == 0) {
        return;
    }
    FSTrvAdjustmentC point;
    const FSRecordKeyT key = cursor_.getKey();
    // A key of another type, or a record that does not load, leaves the fields as they were.
    if (!key.isValid() || key.type != FSTrvAdjustmentC::kItemType || !point.load(key)) {
        return;
    }
    pointId_ = UIStringC(point.getText1());
    pointField_.setItemText(0, &pointId_);
    const int number = point.getNumber();
    // Numbers 1 to 3 map to texts 266 to 268, so a side shot, 3, takes 268.
    if (number >= 1 && number <= 3) {
        numberText_ = UIStringC(kFirstNumberText + number - 1);
    }
    // The record's fourth value, the angle correction, moves to the end: index 3 holds getValue5
    // and index 6 holds getValue4. This order must match the addresses given to the fields in the
    // header.
    const double values[7] = {point.getValue1(), point.getValue2(), point.getValue3(), point.getValue5(),
                              point.getValue6(), point.getValue7(), point.getValue4()};
    for (int i = 0; i < 7; ++i) {
        values_[i] = values[i];
    }
}

void TrvAdjustmentDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            replaceTrvDialog(command, new TrvResultDlgC(program_));
            return;
        }
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr && pointField_.hasFocus()) {
            const bool forward = code == ui_keys::kRight;
            // The end is tested before moving, so the cursor never leaves the list and the last
            // point stays shown.
            const bool atEnd = cursor_.getNumOfEntries() <= 0 || cursor_.getPosition() == 0 ||
                               (forward ? cursor_.isLast() : cursor_.isFirst());
            if (!atEnd) {
                if (forward) {
                    cursor_.next();
                } else {
                    cursor_.prev();
                }
                showCurrent();
            }
            // With the point field focused an arrow ends here even when nothing moved; it does not
            // reach the common keys.
            return;
        }
        handleTrvCommonKey(code, false, command);
    });
}

void TrvAdjustmentDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_) {
        const std::int16_t key = softkeys_.getPressedKey();
        if (key == kResultsKey) {
            replaceTrvDialog(command, new TrvResultDlgC(program_));
        } else if (key == kMenuKey) {
            replaceTrvDialog(command, new TrvMenuDlgC(program_));
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
