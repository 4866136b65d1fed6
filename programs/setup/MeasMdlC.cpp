/*
 * Holds the code of the one shared measurement model: reset puts the fields in their empty state
 * and marks them changed, and notify hands that mark to the attached subscribers one by one and
 * then lowers it.
 */
#include "programs/setup/MeasMdlC.h"

#include "ui/adapters/FieldUnits.h"

namespace {
// Built when the library loads; its constructor touches no service.
MeasMdlC processModel;
} // namespace

MeasMdlC& MeasMdlC::getInstance() { return processModel; }

MeasMdlC::MeasMdlC() { reset(); }

void MeasMdlC::notify()
{
    // Taken once before the loop, so that the subscribers get the same value even if one of them
    // writes the flag in its update.
    const std::uint8_t changedBefore = changed;
    SubscriberIC* cursor = nullptr;
    while (subscribers_.next(cursor)) {
        cursor->update(changedBefore);
    }
    // A mark raised during the loop is lowered here too.
    changed = 0;
}

bool MeasMdlC::attach(SubscriberIC* subscriber)
{
    if (subscriber == nullptr) {
        return false;
    }
    return subscribers_.add(subscriber);
}

bool MeasMdlC::detach(SubscriberIC* subscriber) { return subscribers_.remove(subscriber); }

bool MeasMdlC::check() { return subscribers_.isValid() && subscribers_.count() <= kMaxSubscribers; }

void MeasMdlC::reset()
{
    using field_units::kNoValue;
    changed = 1;
    hzCurrent = hzLatched = hzHeld = kNoValue;
    vCurrent = vLatched = vHeld = kNoValue;
    slopeDistCurrent = slopeDistLatched = slopeDistHeld = kNoValue;
    horizDistLatched = horizDistHeld = kNoValue;
    heightDiffCurrent = heightDiffLatched = heightDiffHeld = kNoValue;
    targetHeight = kNoValue;
    prismConstant = kNoValue;
    anglesValid = distanceValid = hzRight = hzCorrection = compensator = 0;
    collimation = compensatorRecorded = standingAxis = 0;
    edmMode = 0;
    prismType = 0;
}
