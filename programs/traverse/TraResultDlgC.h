#pragma once
// The closure of the traverse measured so far: traverse name, start and end
// point, the number of stations and the length, the precision ratios, the
// linear and angular misclosures and those in East, North and height (these
// three computed minus known), each with its tolerance verdict; the keys lead
// to the adjustment, store the traverse unadjusted, measure further points or
// show the tolerances.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TraToleranceSettingsC;
struct TraverseResultC;

class TraResultDlgC : public CommonBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 17325;
    enum KeyT : std::int16_t { kAdjustKey = 17344, kStoreKey = 17345, kMeasureKey = 17346, kTolerancesKey = 17347 };
    enum ValueT : std::uint32_t { kToAdjustment = 0, kToProcessing = 1, kToPoints = 2, kToTolerances = 3 };
    // The verdicts: within and beyond the tolerance.
    static constexpr int kWithinTextId = 17031;
    static constexpr int kExceededTextId = 17032;
    enum VerdictT : int { kLinear = 0, kAngular, kEast, kNorth, kHeight, kVerdictCount };

    TraResultDlgC();
    ~TraResultDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

    // Which misclosures of the block exceed their tolerance (the flags by VerdictT); false for none.
    static bool exceededTolerances(const TraverseResultC& result, const TraToleranceSettingsC& tolerances,
                                   bool (&exceeded)[kVerdictCount], bool (&tested)[kVerdictCount]);

private:
    void copyIdsIntoResult();

    UIStringC traverseName_;
    UIStringC startId_;
    UIStringC endId_;
    double stationCount_;
    double totalLength_;
    UIStringC heightRatio_;
    UIStringC positionRatio_;
    double linear_;
    double angular_;
    double east_;
    double north_;
    double height_;
    UIStringC verdicts_[kVerdictCount];
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    StringAdgC nameField_;
    PointNoAdgC startField_;
    PointNoAdgC endField_;
    NumericAdgC stationCountField_;
    CoordinateAdgC lengthField_;
    StringAdgC heightRatioField_;
    StringAdgC positionRatioField_;
    DistanceAdgC linearField_;
    AngleDifferenceAdgC angularField_;
    DistanceAdgC eastField_;
    DistanceAdgC northField_;
    DistanceAdgC heightField_;
    StringAdgC linearVerdictField_;
    StringAdgC angularVerdictField_;
    StringAdgC eastVerdictField_;
    StringAdgC northVerdictField_;
    StringAdgC heightVerdictField_;
    SoftkeysAdgC softkeys_{17343};
};
