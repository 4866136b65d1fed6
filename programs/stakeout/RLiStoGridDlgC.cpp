/*
 * Moves a stake-out target from node to node of a grid along the reference line. The grid
 * functions keep the position; the constructor reads it, and a step changes its along or across
 * part according to the list the command came from. chainage_ and offset_ hold the values last
 * obtained, from which the list texts, the target and its record are made.
 */
#include "programs/stakeout/RLiStoGridDlgC.h"

#include <cmath>
#include <cstdio>

#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"

namespace {

constexpr double kNoValue = HUGE_VAL;

UIStringC lengthText(double value)
{
    if (value == kNoValue) {
        return UIStringC("----.---");
    }
    char text[48] = {};
    std::snprintf(text, sizeof text, "%.3f", value);
    return UIStringC(text);
}

} // namespace

RLiStoGridDlgC::RLiStoGridDlgC() : RLiStoLinePointDlgC(kDialogId)
{
    chainage_ = getRefGridAlong(model_.gridStartChainage, model_.gridChainageIncrement);
    offset_ = getRefGridAcross(model_.gridOffsetIncrement);
    renewTexts();
    // An unknown offset counts as 0 for the target, which then lies on the line, while the list
    // still shows dashes.
    setTarget(offset_ != kNoValue ? offset_ : 0.0, chainage_);
}

double RLiStoGridDlgC::targetChainage() const
{
    // Without a start chainage the node has no place along the line, whatever chainage_ holds, so
    // no along difference is formed.
    return model_.gridStartChainage != kNoValue ? chainage_ : kNoValue;
}

void RLiStoGridDlgC::renewTexts()
{
    firstText_ = lengthText(chainage_);
    secondText_ = lengthText(offset_);
}

void RLiStoGridDlgC::stepPoint(bool forward, const CommandC* command)
{
    if (isFromList(command)) {
        if (isFromFirstList(command)) {
            const double chainage =
                stepRefGridAlong(model_.gridStartChainage, model_.gridChainageIncrement, forward);
            // A step that yields no value leaves the node where it was.
            if (chainage != kNoValue) {
                chainage_ = chainage;
            }
        } else {
            const double offset = stepRefGridAcross(model_.gridOffsetIncrement, forward);
            if (offset != kNoValue) {
                offset_ = offset;
            }
        }
    }
    // Any step key, in whatever field, sets the target anew.
    renewTexts();
    defineRefLine(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2],
                  model_.station, model_.rotation, model_.shiftAlong, model_.shiftAcross, model_.heightShift);
    // setTarget() would pass on both values unchecked; here a coordinate without a value is left
    // out of the results.
    if (chainage_ != kNoValue) {
        setRefLineResult2(chainage_);
    }
    if (offset_ != kNoValue) {
        setRefLineResult1(offset_);
    }
    setRefLineResult3(0.0);
    computeRefLineStakeTarget(model_.points[RefLineModelC::kBasePoint1], model_.points[RefLineModelC::kBasePoint2]);
    resetRefLineResults12();
    resetRefLineResult3();
    markTargetChanged();
    updateDifferences();
}

bool RLiStoGridDlgC::fillTarget(FSRefLineTargetPointC& record)
{
    char label[kRefLineLabelSize] = {};
    // A label that cannot be formed ends the recording before the record gets any values.
    if (!formatRefGridLabel(chainage_, offset_, label)) {
        return false;
    }
    record.setPointId(label);
    record.setValue4(chainage_);
    record.setValue5(offset_);
    record.setValue9(0.0);
    record.setFlag(kTargetFlag);
    record.setText2("");
    record.setValue6(kNoValue);
    record.setValue7(model_.lineLength);
    record.setText3("");
    record.setValue8(kNoValue);
    return true;
}
