/*
 * Leads through the definition of a reference arc in three dialogs: choosing the method, entering
 * a radius and showing the finished arc. They share the model: the choice empties the points and
 * sets arcMethod, the radius dialog derives the centre from the start and end points, and the
 * result dialog reads arcMethod to know which points to show. Moves to the next step go through
 * the program's gotoStepAndConsume. The arc result is stored on the first user command in the last
 * dialog, and arcResultPending keeps it from being stored twice.
 */
#include "programs/stakeout/RefArcDefinitionDlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineModelC.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
// A radius this much below half the chord still reaches both points.
constexpr double kChordToleranceM = 1e-5;

// At most 16 characters as 8-bit text; empty for text that is no 8-bit text.
void toRecordText(const UIStringC& text, char (&out)[RefLineModelC::kJobNameSize])
{
    UIStringC cut = text;
    if (cut.getLength() > 16) {
        cut.extract(0, 16);
    }
    if (!cut.toAscii(out, sizeof out)) {
        out[0] = '\0';
    }
}

} // namespace

ArcChoiceDlg::ArcChoiceDlg(RefLineApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      model_(RefLineModelC::getInstance()),
      program_(program),
      centreLine_(kCentreLine, &prototype_),
      radiusLine_(kRadiusLine, &prototype_),
      threePointLine_(kThreePointLine, &prototype_)
{
    for (std::int16_t key : {kCentreKey, kRadiusKey, kThreePointKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    // A new arc never reuses an old point.
    for (RLICoordPointC& point : model_.points) {
        point.refresh();
    }
    resetDistance();
}

bool ArcChoiceDlg::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && centreLine_.isValid() && radiusLine_.isValid() &&
           threePointLine_.isValid();
}

// The key handler is empty because the dialog acts on no hard key itself.
void ArcChoiceDlg::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void ArcChoiceDlg::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    // Each method can be chosen by its softkey or by its line in the list. Both are mapped to the
    // same key number, and 0, for a command from elsewhere, falls through to the default and
    // leaves the command untouched.
    std::int16_t key = 0;
    if (target == &softkeys_) {
        key = softkeys_.getPressedKey();
    } else if (target == &centreLine_) {
        key = kCentreKey;
    } else if (target == &radiusLine_) {
        key = kRadiusKey;
    } else if (target == &threePointLine_) {
        key = kThreePointKey;
    }
    switch (key) {
    case kCentreKey:
        // Both members get the method here, but the result dialog later overwrites builder with
        // kArcBuilder. arcMethod keeps the choice for the steps that still need it. This method
        // starts with the centre point, the other two with the start point.
        model_.builder = model_.arcMethod = RefLineApplC::kCentreMethod;
        program_->gotoStepAndConsume(RefLineApplC::kCentreMethod, RefLineApplC::kArcCentre, command);
        return;
    case kRadiusKey:
        model_.builder = model_.arcMethod = RefLineApplC::kRadiusMethod;
        program_->gotoStepAndConsume(RefLineApplC::kRadiusMethod, RefLineApplC::kArcStartPoint, command);
        return;
    case kThreePointKey:
        model_.builder = model_.arcMethod = RefLineApplC::kThreePointMethod;
        program_->gotoStepAndConsume(RefLineApplC::kThreePointMethod, RefLineApplC::kArcStartPoint, command);
        return;
    default: return;
    }
}

RefArcRadiusDlgC::RefArcRadiusDlgC(RefLineApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      model_(RefLineModelC::getInstance()),
      radius_(kNoValue),
      radiusField_(kRadius, &radius_, &prototype_, kNoValue),
      program_(program)
{
    softkeys_.addKey(kContinueKey, &prototype_);
}

bool RefArcRadiusDlgC::isValid() { return UserDialogAdgC::isValid() && radiusField_.isValid() && softkeys_.isValid(); }

void RefArcRadiusDlgC::onOpened()
{
    // The field starts empty at every opening, so a radius from an earlier arc cannot be confirmed
    // by mistake.
    radius_ = kNoValue;
    UserDialogAdgC::onOpened();
}

void RefArcRadiusDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

// No circle through both points has a radius below half their distance. For points 6 m apart in
// east and 8 m in north the chord is 10 m, so 5 passes and 4.9 does not. The sign is ignored, so
// -5 passes too. kNoValue is infinite and would pass as well, which is why the callers test for it
// separately.
bool RefArcRadiusDlgC::isShorterThanHalfTheChord() const
{
    const RLICoordPointC& start = model_.points[RefLineModelC::kStartPoint];
    const RLICoordPointC& end = model_.points[RefLineModelC::kEndPoint];
    const double chord = std::hypot(end.getEast() - start.getEast(), end.getNorth() - start.getNorth());
    return std::fabs(radius_) < chord / 2.0 - kChordToleranceM;
}

void RefArcRadiusDlgC::refuse()
{
    Err2REFARCDlgC box;
    box.doModal();
    // The focus goes back to the radius so that another value can be entered straight away.
    focusField(&radiusField_);
}

// Runs when the radius field is confirmed and completes the arc in the model. The centre is placed
// first, because the radius is then computed from the points.
void RefArcRadiusDlgC::confirmRadius()
{
    if (radius_ == kNoValue || isShorterThanHalfTheChord()) {
        refuse();
        return;
    }
    RefLineModelC::arcCentreFromChord(model_.points[RefLineModelC::kCentre], model_.points[RefLineModelC::kStartPoint],
                                      model_.points[RefLineModelC::kEndPoint], radius_);
    if (!model_.computeArcRadiusFromPoints()) {
        refuse();
        return;
    }
    // Set only after the arc has been accepted. It keeps the sign as entered, which the result
    // dialog shows again.
    model_.arcSignedRadius = radius_;
}

void RefArcRadiusDlgC::continueToResult(CommandC** command)
{
    // Checked again because the key can be pressed with a radius that confirmRadius refused. The
    // centre and the signed radius are not set here; they come from confirmRadius.
    if (radius_ == kNoValue || isShorterThanHalfTheChord()) {
        refuse();
        return;
    }
    FSRefArcRadius record;
    RefLineModelC::stampRecord(record);
    record.setRadius(radius_);
    // Without the record the step does not change, and the user stays at the radius and can try
    // again.
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        focusField(&radiusField_);
        return;
    }
    model_.step = RefLineApplC::kArcResult;
    program_->gotoStepAndConsume(model_.arcMethod, RefLineApplC::kArcResult, command);
}

void RefArcRadiusDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &radiusField_) {
        confirmRadius();
    } else if (target == &softkeys_ && softkeys_.getPressedKey() == kContinueKey) {
        continueToResult(command);
    }
}

RefArcResultDlgC::RefArcResultDlgC(RefLineApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      radius_(kNoValue),
      textFields_{{kFirstText, &texts_[0], nullptr},
                  {kFirstText + 1, &texts_[1], nullptr},
                  {kFirstText + 2, &texts_[2], nullptr},
                  {kFirstText + 3, &texts_[3], nullptr}},
      radiusField_(kRadius, &radius_, nullptr, kNoValue),
      program_(program),
      model_(RefLineModelC::getInstance())
{
    for (std::int16_t key : {kNewArcKey, kMeasureKey, kStakeoutKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    // The result is for reading only; a changed radius would no longer fit the points in the
    // model.
    radiusField_.setReadOnly(true);
    resetDistance();
}

bool RefArcResultDlgC::isValid()
{
    for (PointNoAdgC& field : textFields_) {
        if (!field.isValid()) {
            return false;
        }
    }
    return UserDialogAdgC::isValid() && radiusField_.isValid() && softkeys_.isValid();
}

void RefArcResultDlgC::onOpened()
{
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    radius_ = kNoValue;
    // The methods fill different texts, so the ones not used must not show ids from an earlier
    // opening.
    for (UIStringC& text : texts_) {
        text = UIStringC();
    }
    const auto idOf = [this](int slot, UIStringC& text) { text.format("%s", model_.points[slot].getPointId()); };
    // The places are fixed: 0 for the centre, 1 for the start, 2 for the end and 3 for the middle
    // point. An unknown method leaves the texts and the radius empty.
    switch (model_.arcMethod) {
    case RefLineApplC::kCentreMethod:
        idOf(RefLineModelC::kCentre, texts_[0]);
        idOf(RefLineModelC::kStartPoint, texts_[1]);
        radius_ = model_.arcRadius;
        break;
    case RefLineApplC::kRadiusMethod:
        idOf(RefLineModelC::kStartPoint, texts_[1]);
        idOf(RefLineModelC::kEndPoint, texts_[2]);
        // An entered radius of -25 is shown as -25, while for 25 the radius computed from the
        // points is shown.
        radius_ = model_.arcSignedRadius < 0.0 ? model_.arcSignedRadius : model_.arcRadius;
        break;
    case RefLineApplC::kThreePointMethod:
        idOf(RefLineModelC::kStartPoint, texts_[1]);
        idOf(RefLineModelC::kEndPoint, texts_[2]);
        idOf(RefLineModelC::kMiddlePoint, texts_[3]);
        radius_ = model_.arcRadius;
        break;
    default: break;
    }
    for (PointNoAdgC& field : textFields_) {
        field.setReadOnly(true);
    }
    UserDialogAdgC::onOpened();
}

void RefArcResultDlgC::onClosing()
{
    // The pending state ends with the dialog: a result not stored by then is not stored at a later
    // opening.
    model_.arcResultPending = false;
    UserDialogAdgC::onClosing();
}

// True when the result is stored or nothing was pending, false when the store failed and the user
// has been told.
bool RefArcResultDlgC::storeResultOnce()
{
    if (!model_.arcResultPending) {
        return true;
    }
    FSRefArcResult record;
    RefLineModelC::stampRecord(record);
    char text[RefLineModelC::kJobNameSize] = {};
    // Stored in the order centre, start, middle, end.
    const int order[kTextCount] = {0, 1, 3, 2};
    // The texts are kept with the end before the middle, so i = 2 takes texts_[3] and i = 3 takes
    // texts_[2]. Points that the method does not use go in as empty texts.
    for (int i = 0; i < kTextCount; ++i) {
        toRecordText(texts_[order[i]], text);
        switch (i) {
        case 0: record.setText1(text); break;
        case 1: record.setText2(text); break;
        case 2: record.setText3(text); break;
        default: record.setText4(text); break;
        }
    }
    // This is the radius as shown, with a negative sign if it has one.
    record.setValue(radius_);
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // Cleared only after a successful store, so further commands in this dialog add no second
    // record.
    model_.arcResultPending = false;
    return true;
}

void RefArcResultDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void RefArcResultDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The store comes before the command is looked at, so no softkey can leave for the next step
    // while the result is unsaved. On failure the command is swapped for one that does nothing.
    if (!storeResultOnce()) {
        // The pending record stays for another try.
        delete *command;
        *command = new NopCmdC(0);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    model_.arcResultPending = false;
    switch (softkeys_.getPressedKey()) {
    case kNewArcKey:
        program_->gotoStepAndConsume(RefLineApplC::kLineBuilder, RefLineApplC::kArcMethodChoice, command);
        return;
    case kMeasureKey:
        // From here on the arc counts as built. arcMethod is left alone, so the result dialog can
        // still tell how the arc was defined.
        model_.builder = RefLineApplC::kArcBuilder;
        program_->gotoStepAndConsume(RefLineApplC::kArcBuilder, RefLineApplC::kArcMeasuring, command);
        return;
    case kStakeoutKey:
        model_.builder = RefLineApplC::kArcBuilder;
        program_->gotoStepAndConsume(RefLineApplC::kArcBuilder, RefLineApplC::kArcStakeChoice, command);
        return;
    default: return;
    }
}
