#pragma once
// The boxes that free station and height transfer share: the face-mismatch
// boxes with their limits, and the station height that could not be computed.
#include <cstdint>
#include <utility>

#include "appsvc/SurveyMessageBoxes.h"
#include "platform/Angles.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/StringAdgC.h"

struct TargetFaceMeasC;

// The two faces of a target disagree: the target's id, the limit and a third
// text in the box's fields; one key closes it with result 1.
class FaceMismatchMsgBoxC : public SurveyMsgBoxC {
public:
    FaceMismatchMsgBoxC(std::int16_t dialogId, const UIStringC& pointId, const UIStringC& limit,
                        const UIStringC& third);
    ~FaceMismatchMsgBoxC() override { close(); }
    // The limit is the box's field text.

private:
    UIStringC pointId_;
    UIStringC third_;
    StringAdgC pointIdField_;
    StringAdgC limitField_;
    StringAdgC thirdField_;
};

template <std::int16_t Dialog>
class FaceMismatchBoxT : public FaceMismatchMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = Dialog;
    FaceMismatchBoxT(const UIStringC& pointId, const UIStringC& limit, const UIStringC& third)
        : FaceMismatchMsgBoxC(Dialog, pointId, limit, third)
    {
    }
};

using FstHzMismatchMsgBoxC = FaceMismatchBoxT<3940>;
using FstVMismatchMsgBoxC = FaceMismatchBoxT<3950>;
using FstSDMismatchMsgBoxC = FaceMismatchBoxT<3960>;
using FstHrMismatchMsgBoxC = FaceMismatchBoxT<3970>;

// The station height could not be computed; closes after 1600 ms.
class FstInvHeightMsgBoxC : public SurveyBoxT<3920, 3921, 3922, kNone, true, 1600> {};

// The limits of the face comparison.
inline constexpr double kFaceHzLimit = angles::kFaceCheckLimit;
inline constexpr double kFaceVLimit = angles::kFaceCheckLimit;
inline constexpr double kFaceSlopeDistanceLimit = 0.2;
inline constexpr double kFaceTargetHeightLimit = 0.0002;

// Compares the face differences with the limits in the order Hz, V, slope
// distance (only when known) and target height; the first one exceeded
// shows its box modally. The box's id, or 0 when all pass.
std::int16_t checkFaceDifferences(const TargetFaceMeasC& difference, const UIStringC& pointId);

// The boxes of the free-station program.
// Several job records carry the typed target id; closes after 800 ms.
class FstMorePointMsgBoxC : public SurveyBoxT<3650, kNone, kNone, kNone, false, 800> {};
// The station id is not usable; closes after 800 ms.
class FstInvDataMsgBoxC : public SurveyBoxT<3885, kNone, kNone, kNone, false, 800> {};
// Whether to leave: 1 leaves.
class FstExitMsgBoxC : public SurveyBoxT<3890, 3891, 3892, 3893, false, 0> {};
// Five targets are in the list already; closes after 800 ms.
class FstMaxPntsMsgBoxC : public SurveyBoxT<3910, 3911, 3912, kNone, true, 800> {};
// Too few observations to compute; two alarm beeps, closes after 800 ms.
class FstMorePntsMsgBoxC : public SurveyBoxT<3980, 3981, 3982, kNone, true, 800> {
public:
    FstMorePntsMsgBoxC();
};
// Position or orientation could not be computed: 1 ends the program.
class FstNoPosMsgBoxC : public SurveyBoxT<3990, 3991, 3992, 3993, true, 0> {};
// The target has no usable id, target height or coordinates; closes after 800 ms.
class FstInvTargetMsgBoxC : public SurveyBoxT<3900, 3901, 3902, kNone, true, 800> {};

// A question about one target of the residuals page, with the target's id in
// the field after the box's own id; the bar and the keys for 1 and 0 follow.
class FstPointMsgBoxC : public SurveyMsgBoxC {
public:
    FstPointMsgBoxC(std::int16_t dialogId, UIStringC pointId, std::uint32_t alignment);
    ~FstPointMsgBoxC() override { close(); }

private:
    StringAdgC pointIdField_;
};

template <std::int16_t Dialog, std::uint32_t Alignment>
class FstPointBoxT : public FstPointMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = Dialog;
    explicit FstPointBoxT(UIStringC pointId) : FstPointMsgBoxC(Dialog, std::move(pointId), Alignment) {}
};

using FstRemeasPtMsgBoxC = FstPointBoxT<3856, StringAdgC::kCentred>;
using FstDeletePtMsgBoxC = FstPointBoxT<3861, StringAdgC::kPadRight>;
using FstDisablePtMsgBoxC = FstPointBoxT<3866, StringAdgC::kCentred>;
using FstEnablePtMsgBoxC = FstPointBoxT<3871, StringAdgC::kCentred>;
