/*
 * Shows the job's newest check-point result in read-only fields and warns when it is out of
 * tolerance. The first opening loads the record into the members whose addresses the fields were
 * given, then loads the tolerances and tests angle, East and North. Without a loaded record the
 * differences stay HUGE_VAL, which the test passes over. The back key sends kBack; ESC and the
 * idle key leave the result without sending a value.
 */
#include "programs/traverse/TraCheckPointResultsDlgC.h"

#include <cmath>

#include "jobdb/FSTraverseRecords.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraToleranceSettingsC.h"
#include "programs/traverse/TraverseJob.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
// HUGE_VAL on either side means there is nothing to compare. The sign is ignored and the limit
// itself still passes: with a tolerance of 0.02, -0.03 exceeds and -0.02 does not.
bool exceeds(double tolerance, double value)
{
    return tolerance != HUGE_VAL && value != HUGE_VAL && tolerance < std::fabs(value);
}
} // namespace

TraCheckPointResultsDlgC::TraCheckPointResultsDlgC()
    : CommonBaseDlgC(kDialogId),
      angle_(HUGE_VAL),
      east_(HUGE_VAL),
      north_(HUGE_VAL),
      height_(HUGE_VAL),
      nameField_(17231, &traverseName_, nullptr),
      stationField_(17232, &stationId_, nullptr),
      checkPointField_(17233, &checkPointId_, nullptr),
      angleField_(17234, &angle_, nullptr, 0),
      eastField_(17235, &east_, nullptr, HUGE_VAL),
      northField_(17236, &north_, nullptr, HUGE_VAL),
      heightField_(17237, &height_, nullptr, HUGE_VAL)
{
    // The fields are of different classes, and a braced list in a range-for needs a single element
    // type, hence the casts to the common base.
    for (LeafEdAdgC* field : {static_cast<LeafEdAdgC*>(&nameField_), static_cast<LeafEdAdgC*>(&stationField_),
                              static_cast<LeafEdAdgC*>(&checkPointField_), static_cast<LeafEdAdgC*>(&angleField_),
                              static_cast<LeafEdAdgC*>(&eastField_), static_cast<LeafEdAdgC*>(&northField_),
                              static_cast<LeafEdAdgC*>(&heightField_)}) {
        field->setReadOnly(true);
    }
    softkeys_.addKey(kIdleKey, &command_);
    softkeys_.addKey(kBackKey, &command_);
}

bool TraCheckPointResultsDlgC::isValid()
{
    return CommonBaseDlgC::isValid() && nameField_.isValid() && stationField_.isValid() &&
           checkPointField_.isValid() && angleField_.isValid() && eastField_.isValid() && northField_.isValid() &&
           heightField_.isValid() && softkeys_.isValid();
}

// One exceeded value is enough. The three differences are plain doubles, so a caller that swaps
// them still compiles; the order is angle, East, North.
bool TraCheckPointResultsDlgC::isOutOfTolerance(const TraToleranceSettingsC& tolerances, double angle, double east,
                                                double north)
{
    return tolerances.isCheckOn() &&
           (exceeds(tolerances.getEastTolerance(), east) || exceeds(tolerances.getNorthTolerance(), north) ||
            exceeds(tolerances.getAngleTolerance(), angle));
}

void TraCheckPointResultsDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    if (!takeFirstOpen()) {
        return;
    }
    FSTraCheckPointResultC record;
    const FSRecordKeyT key = traverse::newestKeyOfType(FSTraCheckPointResultC::kItemType);
    if (key.isValid() && record.load(key)) {
        // The record's order is not the screen's: its first id is the check point, the second the
        // traverse, the third the station.
        checkPointId_ = UIStringC(record.getPointId1());
        traverseName_ = UIStringC(record.getPointId2());
        stationId_ = UIStringC(record.getPointId3());
        angle_ = record.getValue1();
        east_ = record.getValue2();
        north_ = record.getValue3();
        height_ = record.getValue4();
    }
    TraToleranceSettingsC tolerances;
    tolerances.loadFromJob();
    // This also runs when no record was loaded; all three values are then HUGE_VAL and no box
    // appears. Being behind the first-open test, the warning does not come again on a later
    // opening.
    if (isOutOfTolerance(tolerances, angle_, east_, north_)) {
        TraCheckPntTolExceededMsgC box;
        box.doModal();
    }
}

void TraCheckPointResultsDlgC::handleEvent(EventC* event, CommandC** command)
{
    CommonBaseDlgC::handleEvent(event, command);
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    // The base handles the event first, and ESC counts only if the slot is still empty, so a
    // command issued by the base is not lost.
    if (*command == nullptr && key != nullptr && key->getKeyCode() == ui_keys::kEsc) {
        consume(command);
    }
}

void TraCheckPointResultsDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getTarget() != &softkeys_) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    if (softkeys_.getPressedKey() == kBackKey) {
        sendValue(command, kBack);
        return;
    }
    consume(command);
}
