/*
 * Makes the division points of the reference line the stake-out target one after another. The
 * segment number leads: the chainage is computed from it, and the list texts and the target follow
 * from both, so a change of the number must be followed by these steps in that order. The model
 * supplies the mode, the lengths and the count.
 */
#include "programs/stakeout/RLiStoLSegDlgC.h"

#include <cmath>
#include <cstdio>

#include "jobdb/FSRefLineRecords.h"
#include "programs/stakeout/RefLineModelC.h"

namespace {

constexpr double kNoValue = HUGE_VAL;
constexpr int kModeTextIds[4] = {201, 202, 203, 288};

UIStringC formatted(const char* format, double value)
{
    char text[48] = {};
    std::snprintf(text, sizeof text, format, value);
    return UIStringC(text);
}

} // namespace

RLiStoLSegDlgC::RLiStoLSegDlgC() : RLiStoLinePointDlgC(kDialogId), segment_(kNoValue), chainage_(kNoValue)
{
    segment_ = model_.currentSegment;
    computeSegmentChainage();
    renewTexts();
    setTarget(0.0, chainage_);
}

void RLiStoLSegDlgC::computeSegmentChainage()
{
    // The present chainage is also an input, so the constructor must give it a value before the
    // first call.
    chainage_ = refLineSegmentChainage(model_.segmentMode, segment_, model_.lineLength, model_.segmentLength,
                                       model_.segmentCount, chainage_);
}

void RLiStoLSegDlgC::renewTexts()
{
    firstText_ = formatted("%.0f", segment_);
    secondText_ = chainage_ != kNoValue ? formatted("%.3f", chainage_) : UIStringC("----.---");
}

void RLiStoLSegDlgC::stepPoint(bool forward, const CommandC* command)
{
    const double n = model_.segmentCount;
    // Written as a negated comparison so that a count that is not a number is refused as well.
    if (!isFromList(command) || n == kNoValue || !(n >= 1.0)) {
        return;
    }
    if (forward) {
        segment_ += 1.0;
        // With n = 4, a step forward from 4 gives 5 and wraps to 1; a step back from 1 gives 0 and
        // wraps to 4.
        if (segment_ > n) {
            segment_ = 1.0;
        }
    } else {
        segment_ -= 1.0;
        // The tolerance lets a tiny remainder from the subtraction count as zero.
        if (segment_ <= 1e-5) {
            segment_ = n;
        }
    }
    computeSegmentChainage();
    renewTexts();
    setTarget(0.0, chainage_);
    markTargetChanged();
    updateDifferences();
}

bool RLiStoLSegDlgC::fillTarget(FSRefLineTargetPointC& record)
{
    char label[kRefLineLabelSize] = {};
    if (!formatRefLineSegmentLabel(segment_, chainage_, label)) {
        return false;
    }
    char segmentText[kRefLineLabelSize] = {};
    std::snprintf(segmentText, sizeof segmentText, "%.0f", segment_);
    char modeText[RefLineModelC::kJobNameSize] = {};
    // A mode outside 0 to 3 falls back to the first text, which keeps the index inside the table.
    const int mode = model_.segmentMode >= 0 && model_.segmentMode <= 3 ? model_.segmentMode : 0;
    if (!UIStringC(kModeTextIds[mode]).toAscii(modeText, sizeof modeText)) {
        modeText[0] = '\0';
    }
    // The stored text is cut to 16 characters, so the buffer needs room for at least 17.
    modeText[16] = '\0';
    record.setPointId(label);
    record.setValue4(kNoValue);
    record.setValue5(kNoValue);
    record.setValue9(kNoValue);
    record.setFlag(kTargetFlag);
    record.setText2(segmentText);
    record.setValue6(chainage_);
    record.setValue7(model_.lineLength);
    record.setValue8(model_.segmentLength);
    record.setText3(modeText);
    return true;
}
