/*
 * Shows the stake-out of a target given by coordinates, with every field bound directly to a
 * member of the program's stake-out record. The load methods copy received values from the
 * temporary entries into that record, and recompute then derives the differences from them.
 * HUGE_VAL stands for "no value" throughout, so a missing part of the target is stored as such and
 * not as zero.
 */
#include "programs/stakeout/RsoCoordinateStakeoutDlgC.h"

#include <cmath>

#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "programs/stakeout/StakeoutCalcC.h"
#include "services/TempEntryIds.h"

// The fields take addresses inside record() while they are being initialised. This works because
// the base class, which receives the program, is constructed before the members. The record must
// outlive the dialog; it does, being a member of the program that deletes the dialog.
RsoCoordinateStakeoutDlgC::RsoCoordinateStakeoutDlgC(RemoteStakeoutApplC* program)
    : RsoStakeoutDlgC(kDialogId, static_cast<std::uint16_t>(kDialogId), kSoftkeysId, kEndKey, kDistKey, kAllKey,
                      {RemoteStakeoutApplC::kEastNorth, RemoteStakeoutApplC::kEastNorthHeight}, program),
      pointId_(10051, &record().targetId, nullptr),
      reflectorHeight_(10052, &record().reflectorHeight, reflectorConfirm(), HUGE_VAL),
      direction_(10053, &record().directionDifference, nullptr, 0),
      distance_(10054, &record().distanceDifference, nullptr, HUGE_VAL),
      along_(10055, &record().alongOffset, nullptr, HUGE_VAL),
      across_(10056, &record().acrossOffset, nullptr, HUGE_VAL),
      east_(10057, &record().eastDifference, nullptr, HUGE_VAL),
      north_(10058, &record().northDifference, nullptr, HUGE_VAL),
      height_(10059, &record().heightDifference, nullptr, HUGE_VAL),
      hz_(10060, &record().hz, nullptr, 21),
      v_(10061, &record().v, nullptr, 22),
      slopeLatched_(10062, &record().slopeDistanceAtDistance, nullptr, HUGE_VAL),
      slopeCopy_(10063, &record().slopeDistanceCopy, nullptr, HUGE_VAL),
      slope_(10064, &record().slopeDistance, nullptr, HUGE_VAL),
      heightLatched_(10065, &record().measuredHeightDifferenceAtDistance, nullptr, HUGE_VAL),
      azimuth_(10066, &record().targetAzimuth, nullptr, 0),
      targetDistance_(10067, &record().targetDistanceFromCoordinates, nullptr, HUGE_VAL),
      measuredEast_(10068, &record().measuredEast, nullptr, HUGE_VAL),
      measuredNorth_(10069, &record().measuredNorth, nullptr, HUGE_VAL),
      measuredHeight_(10070, &record().measuredHeight, nullptr, HUGE_VAL),
      stationEast_(10071, &record().stationEast, nullptr, HUGE_VAL),
      stationNorth_(10072, &record().stationNorth, nullptr, HUGE_VAL),
      stationHeight_(10073, &record().stationHeight, nullptr, HUGE_VAL),
      instrumentHeight_(10074, &record().instrumentHeight, nullptr, HUGE_VAL),
      targetEast_(10078, &record().targetEast, nullptr, HUGE_VAL),
      targetNorth_(10079, &record().targetNorth, nullptr, HUGE_VAL),
      targetHeight_(10080, &record().targetHeight, nullptr, HUGE_VAL),
      ppm_(10075, &record().atmosphericPpm, nullptr),
      prismConstant_(10076, &record().prismConstant, nullptr, HUGE_VAL),
      reflector_(10077, &record().reflectorText, nullptr)
{
}

// Stops at the first field that is not valid. A field added to the dialog has to be added here
// too, or its state goes unchecked.
bool RsoCoordinateStakeoutDlgC::fieldsValid()
{
    return pointId_.isValid() && reflectorHeight_.isValid() && direction_.isValid() && distance_.isValid() &&
           along_.isValid() && across_.isValid() && east_.isValid() && north_.isValid() && height_.isValid() &&
           hz_.isValid() && v_.isValid() && slopeLatched_.isValid() && slopeCopy_.isValid() && slope_.isValid() &&
           heightLatched_.isValid() && azimuth_.isValid() && targetDistance_.isValid() &&
           measuredEast_.isValid() && measuredNorth_.isValid() && measuredHeight_.isValid() &&
           stationEast_.isValid() && stationNorth_.isValid() && stationHeight_.isValid() &&
           instrumentHeight_.isValid() && targetEast_.isValid() && targetNorth_.isValid() &&
           targetHeight_.isValid() && ppm_.isValid() && prismConstant_.isValid() && reflector_.isValid();
}

void RsoCoordinateStakeoutDlgC::loadPosition()
{
    const double east = readTempValue(tempEntry::remoteTargetEast);
    const double north = readTempValue(tempEntry::remoteTargetNorth);
    // A position is taken only as a pair.
    const bool pair = east != HUGE_VAL && north != HUGE_VAL;
    // Both members are written in either case, so an incomplete position also removes the previous
    // target: east 100 with no north leaves both at HUGE_VAL.
    record().targetEast = pair ? east : HUGE_VAL;
    record().targetNorth = pair ? north : HUGE_VAL;
}

// Independent of the position: a missing height is stored as none and leaves East and North alone.
void RsoCoordinateStakeoutDlgC::loadHeight() { record().targetHeight = readTempValue(tempEntry::remoteTargetHeight); }

// Keeps the height of an earlier target from being used with a new position.
void RsoCoordinateStakeoutDlgC::clearHeight() { record().targetHeight = HUGE_VAL; }

void RsoCoordinateStakeoutDlgC::recompute()
{
    record().refreshAllAndCompute();
    // Comes after the computation so that the reflector height field, bound to this same member,
    // shows the adjusted value.
    record().reflectorHeight = finiteOrNone(record().reflectorHeight);
}
