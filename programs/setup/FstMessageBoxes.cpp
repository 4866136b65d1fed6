/*
 * Compares the two faces of a target with fixed limits and builds the boxes that report a mismatch
 * or ask about a target. checkFaceDifferences stops at the first limit exceeded, and show puts up
 * the box for it and returns its id, so one value says both that the check failed and why. The
 * boxes derive their field and key ids from their own dialog id.
 */
#include "programs/setup/FstMessageBoxes.h"

#include <cmath>
#include <utility>

#include "programs/setup/TargMeasSetC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
// The box's field ids follow its own: the point id, the limit, the third text; its soft keys, the key.
constexpr std::int16_t kPointIdOffset = 1;
constexpr std::int16_t kLimitOffset = 2;
constexpr std::int16_t kThirdOffset = 3;
constexpr std::int16_t kBarOffset = 4;
constexpr std::int16_t kSoftKeyOffset = 5;

// The addition is done in int, hence the cast back. For dialog 3940 the point id is field 3941,
// the limit 3942, the third text 3943, the bar 3944 and the soft key 3945.
std::int16_t offset(std::int16_t id, std::int16_t by) { return static_cast<std::int16_t>(id + by); }

template <class Box>
std::int16_t show(const UIStringC& pointId, double limit)
{
    UIStringC limitText;
    limitText.format("%f", limit);
    Box box(pointId, limitText, UIStringC());
    box.doModal();
    return Box::kDialogId;
}
} // namespace

FaceMismatchMsgBoxC::FaceMismatchMsgBoxC(std::int16_t dialogId, const UIStringC& pointId, const UIStringC& limit,
                                         const UIStringC& third)
    : SurveyMsgBoxC(dialogId, offset(dialogId, kBarOffset), static_cast<std::uint16_t>(offset(dialogId, kSoftKeyOffset)),
                    kNone, false, 0),
      pointId_(pointId),
      third_(third),
      pointIdField_(offset(dialogId, kPointIdOffset), &pointId_, nullptr),
      limitField_(offset(dialogId, kLimitOffset), &fieldText_, nullptr),
      thirdField_(offset(dialogId, kThirdOffset), &third_, nullptr)
{
    // fieldText_ belongs to the base and cannot be set in the initializer list; limitField_
    // already holds its address.
    fieldText_ = limit;
}

std::int16_t checkFaceDifferences(const TargetFaceMeasC& difference, const UIStringC& pointId)
{
    using field_units::kNoValue;
    // Only the slope distance may be unknown (a target measured without distance); any other unknown difference fails.
    if (std::fabs(difference.hz) > kFaceHzLimit) {
        return show<FstHzMismatchMsgBoxC>(pointId, kFaceHzLimit);
    }
    if (std::fabs(difference.v) > kFaceVLimit) {
        return show<FstVMismatchMsgBoxC>(pointId, kFaceVLimit);
    }
    // The sign does not matter and the limit itself passes: with 0.2 as limit, -0.2 is accepted,
    // while -0.25 shows the box and returns 3960.
    if (difference.slopeDistance != kNoValue && std::fabs(difference.slopeDistance) > kFaceSlopeDistanceLimit) {
        return show<FstSDMismatchMsgBoxC>(pointId, kFaceSlopeDistanceLimit);
    }
    if (std::fabs(difference.targetHeight) > kFaceTargetHeightLimit) {
        return show<FstHrMismatchMsgBoxC>(pointId, kFaceTargetHeightLimit);
    }
    return 0;
}

FstMorePntsMsgBoxC::FstMorePntsMsgBoxC()
{
    // The base sounded the first.
    teskBeepAlarm();
}

// The field takes the id after the box's own, then come the bar and two keys: box 3856 uses 3857
// to 3860, so box ids must lie at least five apart.
FstPointMsgBoxC::FstPointMsgBoxC(std::int16_t dialogId, UIStringC pointId, std::uint32_t alignment)
    : SurveyMsgBoxC(dialogId, offset(dialogId, 2), static_cast<std::uint16_t>(offset(dialogId, 3)),
                    static_cast<std::uint16_t>(offset(dialogId, 4)), false, 0),
      pointIdField_(offset(dialogId, 1), &fieldText_, nullptr)
{
    fieldText_ = std::move(pointId);
    pointIdField_.setAlignment(alignment);
}
