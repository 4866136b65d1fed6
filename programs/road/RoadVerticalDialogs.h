#pragma once
// The vertical alignment of a road: vertical points entered one after
// another (chainage, height and the length of the parabolic curve placed
// there), and the editor that steps through the stored points by chainage
// and changes one.
#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadDesignDataC.h"
#include "ui/adapters/DistanceAdgC.h"

class J9RodDefVerticalDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22270;
    enum IdT : std::int16_t {
        kChainageField = 22271,
        kHeightField = 22272,
        kCurveLengthField = 22273,
        kBar = 22274,
        kLeaveKey = 22275,
        kStoreKey = 22276,
    };
    explicit J9RodDefVerticalDlgC(J9RoadApplC& program);
    ~J9RodDefVerticalDlgC() override { close(); }
    bool isValid() override;

    // Checked against the job's vertical points as they stand.
    bool isVerticalPointValid();
    double chainage = roaddesign::kNoValue;
    double height = roaddesign::kNoValue;
    double curveLength = roaddesign::kNoValue;

protected:
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    void storeVerticalPoint();

    CoordinateAdgC chainageField_;
    DistanceAdgC heightField_;
    DistanceAdgC curveLengthField_;
};

class J9RodEditVerticalDlgC : public J9RoadDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22320;
    enum IdT : std::int16_t {
        kChainageField = 22321,
        kHeightField = 22322,
        kCurveLengthField = 22323,
        kBar = 22324,
        kEditKey = 22325,
        kFirstKey = 22326,
        kLastKey = 22327,
        kSearchKey = 22328,
        kEndEditKey = 22329,
        kStoreKey = 22330,
    };
    explicit J9RodEditVerticalDlgC(J9RoadApplC& program);
    ~J9RodEditVerticalDlgC() override { close(); }
    bool isValid() override;

    double chainage = roaddesign::kNoValue;
    double height = roaddesign::kNoValue;
    double curveLength = roaddesign::kNoValue;
    bool isEditMode() const { return editMode_; }

protected:
    bool onKey(std::uint32_t keyCode, CommandC** command) override;
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    // 1 when a point was found and shown.
    int showVerticalPoint(double at, int mode);
    void showCurrent();
    void storeEditedVerticalPoint();
    void view();

    CoordinateAdgC chainageField_;
    DistanceAdgC heightField_;
    DistanceAdgC curveLengthField_;
    bool editMode_ = false;
    // Shared by every opening: the next opening shows the point that the search found.
    static bool showFound_;
};
