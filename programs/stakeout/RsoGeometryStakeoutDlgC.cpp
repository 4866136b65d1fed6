/*
 * Shows the stake-out of a target given by bearing and horizontal distance, as the counterpart of
 * the coordinate dialog on the same record. The received values go into the polar members of the
 * record, apart from the target coordinates, and recompute uses the polar computation that belongs
 * to them. Loading has to come before recompute, or the differences still describe the earlier
 * target.
 */
#include "programs/stakeout/RsoGeometryStakeoutDlgC.h"

#include <cmath>

#include "programs/stakeout/RemoteStakeoutApplC.h"
#include "programs/stakeout/StakeoutCalcC.h"
#include "services/TempEntryIds.h"

// As in the coordinate dialog, the fields point into the program's record, which the base class
// must make reachable before they are initialised.
RsoGeometryStakeoutDlgC::RsoGeometryStakeoutDlgC(RemoteStakeoutApplC* program)
    : RsoStakeoutDlgC(kDialogId, 0, kSoftkeysId, kEndKey, kDistKey, kAllKey,
                      {RemoteStakeoutApplC::kBearingDistance, RemoteStakeoutApplC::kBearingDistanceHeight}, program),
      pointId_(10101, &record().targetId, nullptr),
      reflectorHeight_(10102, &record().reflectorHeight, reflectorConfirm(), HUGE_VAL),
      direction_(10103, &record().directionDifference, nullptr, 0),
      distance_(10104, &record().distanceDifference, nullptr, HUGE_VAL),
      along_(10105, &record().alongOffset, nullptr, HUGE_VAL),
      across_(10106, &record().acrossOffset, nullptr, HUGE_VAL),
      height_(10107, &record().heightDifference, nullptr, HUGE_VAL),
      bearing_(10108, &record().polarBearing, nullptr, 0),
      polarDistance_(10109, &record().polarDistance, nullptr, HUGE_VAL),
      hz_(10110, &record().hz, nullptr, 21),
      v_(10111, &record().v, nullptr, 22),
      slopeLatched_(10112, &record().slopeDistanceAtDistance, nullptr, HUGE_VAL),
      slopeCopy_(10113, &record().slopeDistanceCopy, nullptr, HUGE_VAL),
      slope_(10114, &record().slopeDistance, nullptr, HUGE_VAL),
      horizontal_(10115, &record().horizontalDistance, nullptr, HUGE_VAL),
      measuredEast_(10116, &record().measuredEast, nullptr, HUGE_VAL),
      measuredNorth_(10117, &record().measuredNorth, nullptr, HUGE_VAL),
      measuredHeight_(10118, &record().measuredHeight, nullptr, HUGE_VAL),
      stationEast_(10119, &record().stationEast, nullptr, HUGE_VAL),
      stationNorth_(10120, &record().stationNorth, nullptr, HUGE_VAL),
      stationHeight_(10121, &record().stationHeight, nullptr, HUGE_VAL),
      instrumentHeight_(10122, &record().instrumentHeight, nullptr, HUGE_VAL),
      ppm_(10123, &record().atmosphericPpm, nullptr),
      prismConstant_(10124, &record().prismConstant, nullptr, HUGE_VAL),
      reflector_(10125, &record().reflectorText, nullptr)
{
}

// Every field declared in the class takes part; one left out of this chain could be invalid
// without the dialog noticing.
bool RsoGeometryStakeoutDlgC::fieldsValid()
{
    return pointId_.isValid() && reflectorHeight_.isValid() && direction_.isValid() && distance_.isValid() &&
           along_.isValid() && across_.isValid() && height_.isValid() && bearing_.isValid() &&
           polarDistance_.isValid() && hz_.isValid() && v_.isValid() && slopeLatched_.isValid() &&
           slopeCopy_.isValid() && slope_.isValid() && horizontal_.isValid() && measuredEast_.isValid() &&
           measuredNorth_.isValid() && measuredHeight_.isValid() && stationEast_.isValid() &&
           stationNorth_.isValid() && stationHeight_.isValid() && instrumentHeight_.isValid() && ppm_.isValid() &&
           prismConstant_.isValid() && reflector_.isValid();
}

void RsoGeometryStakeoutDlgC::loadPosition()
{
    const double bearing = readTempValue(tempEntry::remoteBearing);
    const double distance = readTempValue(tempEntry::remoteHorizontalDistance);
    // A bearing is taken only with its distance.
    const bool pair = bearing != HUGE_VAL && distance != HUGE_VAL;
    // A distance of 25 without a bearing stores HUGE_VAL in both members, so the new distance is
    // never combined with the bearing of an earlier target.
    record().polarBearing = pair ? bearing : HUGE_VAL;
    record().polarDistance = pair ? distance : HUGE_VAL;
}

// Reads the same temporary entry as the coordinate dialog but stores it in polarHeight. No field
// here shows that member itself.
void RsoGeometryStakeoutDlgC::loadHeight() { record().polarHeight = readTempValue(tempEntry::remoteTargetHeight); }

// Removes only the height; bearing and distance remain for a stake-out in plan.
void RsoGeometryStakeoutDlgC::clearHeight() { record().polarHeight = HUGE_VAL; }

void RsoGeometryStakeoutDlgC::recompute()
{
    // The polar variant is needed here, because loadPosition and loadHeight fill the polar members
    // and leave the target coordinates untouched.
    record().refreshAllAndComputePolar();
    record().reflectorHeight = finiteOrNone(record().reflectorHeight);
}
