/*
 * Declares the three dialogs that lead to a base for the remote height: two that measure a
 * reference point and one that aims at the base point with angles. The remote point dialog comes
 * back to them by its soft keys: in its reflector mode to the first, otherwise to the second, and
 * to the base dialog for a new base alone. All of them take the program object and rely on the
 * shared base class for opening, closing and dispatch, so each supplies the hooks for keys, soft
 * keys, measurement events and the first reading.
 */
#pragma once
// The remote height's base: the reference point measured with its reflector
// (the base is the ground under the reflector), or measured without
// reflector height, after which the base point is aimed at with angles only.
#include <cmath>
#include <cstdint>

#include "programs/measure/RehRemPtDlgC.h"

class RehRefPtDlg1C : public RehDialogBaseC {
public:
    // The ids of this dialog end at 5219 and the next dialog starts at 5220, so a further field or
    // key has to take a number from the gaps, such as 5207 to 5209.
    static constexpr std::int16_t kDialogId = 5200;
    enum FieldT : std::int16_t {
        kReferenceId = 5201,
        kReflectorHeight = 5202,
        kHorizontal = 5203,
        kSlope = 5204,
        kHz = 5205,
        kV = 5206,
        kSoftkeys = 5210,
        kWithoutReflectorKey = 5211,
        kEdmKey = 5212,
        kMeasureKey = 5213,
        kRecordKey = 5214,
        kRecord2Key = 5215,
        kPage1Key = 5216,
        kWithoutReflector2Key = 5217,
        kPage0Key = 5218,
        kPage2Key = 5219,
    };

    // The page shown when it opens.
    RehRefPtDlg1C(RehApplC* application, int page);
    // Closing is done here and not left to a base destructor: after this body the fields are
    // destroyed and virtual calls no longer reach this class's onClosing().
    ~RehRefPtDlg1C() override { close(); }
    RehRefPtDlg1C(const RehRefPtDlg1C&) = delete;
    RehRefPtDlg1C& operator=(const RehRefPtDlg1C&) = delete;

    bool isValid() override;
    // Has to pass on to RehDialogBaseC::onClosing(), which gives back the reflector height for a
    // dialog built to work without reflector.
    void onClosing() override;
    // True when the reference was recorded.
    bool recordReference(bool measureFirst);

protected:
    bool onKey(std::uint32_t key, CommandC** command) override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;
    void onMeasurementEvent() override;
    void readOnOpening() override;

private:
    void readDistances();

    // The remote point dialog passes 1 or 2 here, depending on which of its two new reference keys
    // was pressed.
    int page_;
    UIStringC referenceId_;
    UIStringC nextPointId_;
    // HUGE_VAL stands for "no value" in these members, so that 0.0 remains a real reading.
    double reflectorHeight_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    // The fields come after the values on purpose: members are built in the order of declaration
    // and destroyed in reverse, so a field bound to a value never outlives it.
    PointNoAdgC referenceIdField_;
    DistanceAdgC reflectorHeightField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC slopeField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
};

class RehRefPtDlg2C : public RehDialogBaseC {
public:
    static constexpr std::int16_t kDialogId = 5220;
    enum FieldT : std::int16_t {
        kReferenceId = 5221,
        kHorizontal = 5222,
        kSlope = 5223,
        kHz = 5224,
        kV = 5225,
        kHeight = 5226,
        kEast = 5227,
        kNorth = 5228,
        kSoftkeys = 5230,
        kWithReflectorKey = 5231,
        kEdmKey = 5232,
        kMeasureKey = 5233,
        kRecordKey = 5234,
        kRecord2Key = 5235,
    };

    explicit RehRefPtDlg2C(RehApplC* application);
    ~RehRefPtDlg2C() override { close(); }
    RehRefPtDlg2C(const RehRefPtDlg2C&) = delete;
    RehRefPtDlg2C& operator=(const RehRefPtDlg2C&) = delete;

    bool isValid() override;
    void onClosing() override;
    bool recordReference(bool measureFirst);

protected:
    bool onKey(std::uint32_t key, CommandC** command) override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;
    void onMeasurementEvent() override;
    // When the reflector height step is due, the base class runs it and onReflectorHeightSaved()
    // before this reading, so what is read here belongs to a target height of 0.
    void readOnOpening() override;
    // The distance to a reference with reflector goes when the height is saved.
    void onReflectorHeightSaved() override;

private:
    void readAll();

    UIStringC referenceId_;
    UIStringC nextPointId_;
    double horizontal_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    PointNoAdgC referenceIdField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC slopeField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
};

class RehBasePtDlgC : public RehDialogBaseC {
public:
    static constexpr std::int16_t kDialogId = 5240;
    enum FieldT : std::int16_t {
        kReferenceId = 5241,
        kV = 5242,
        kHorizontal = 5243,
        kDifference = 5244,
        kSlope = 5245,
        kHz = 5246,
        kHeight = 5247,
        kEast = 5248,
        kNorth = 5249,
        kSoftkeys = 5260,
        kBackKey = 5261,
        kTakeBaseKey = 5262,
    };

    explicit RehBasePtDlgC(RehApplC* application);
    ~RehBasePtDlgC() override { close(); }
    RehBasePtDlgC(const RehBasePtDlgC&) = delete;
    RehBasePtDlgC& operator=(const RehBasePtDlgC&) = delete;

    bool isValid() override;
    void computeBase();
    // The base for the program, and the reference's measurement given the height of its aim above the base.
    void takeBase();
    // HUGE_VAL until a difference has been worked out, so callers must test for a value before
    // calculating with it.
    double getDifference() const { return difference_; }

protected:
    bool onKey(std::uint32_t key, CommandC** command) override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    // The base is worked out anew on each measurement event, so computeBase() must bear being
    // called repeatedly while the dialog is open.
    void onMeasurementEvent() override { computeBase(); }
    void readOnOpening() override;

private:
    UIStringC referenceId_;
    double referenceHeight_ = HUGE_VAL;
    double baseHeightDifference_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double difference_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    PointNoAdgC referenceIdField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC differenceField_;
    DistanceAdgC slopeField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    CoordinateAdgC heightField_;
};
