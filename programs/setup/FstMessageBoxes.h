#pragma once
// The boxes that free station and height transfer share: the face-mismatch
// boxes with their limits, and the station height that could not be computed.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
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
    const UIStringC& getPointIdText() const { return pointId_; }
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
inline constexpr double kFaceHzLimit = 0.01570796;
inline constexpr double kFaceVLimit = 0.01570796;
inline constexpr double kFaceSlopeDistanceLimit = 0.2;
inline constexpr double kFaceTargetHeightLimit = 0.0002;

// Compares the face differences with the limits in the order Hz, V, slope
// distance (only when known) and target height; the first one exceeded
// shows its box modally. The box's id, or 0 when all pass.
std::int16_t checkFaceDifferences(const TargetFaceMeasC& difference, const UIStringC& pointId);
