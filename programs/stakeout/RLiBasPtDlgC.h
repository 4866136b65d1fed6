#pragma once
// The dialogs that take a defining point of a reference line or arc: the two
// base points of a line, and the centre, start, end and middle point of an
// arc. A point is measured and recorded, found in the job by id or in a list,
// or keyed in through the point search's coordinate entry; the first and
// second base point can also be recalled from the last line of the job. The
// dialog leaves its outcome in flags and fields that the program reads after
// each key and when the dialog is entered again; it never writes the model.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

class RLiBasPtDlgC : public LiteCodingDlgC {
public:
    // Field, text and soft-key ids are the dialog id plus these.
    enum OffsetT : std::int16_t {
        kPointIdOffset = 13,
        kHzOffset = 14,
        kVOffset = 15,
        kSlopeAtDistanceOffset = 16,
        kSlopeOffset = 17,
        kSlopeCopyOffset = 18,
        kHorizontalAtDistanceOffset = 19,
        kHorizontalOffset = 20,
        kHorizontalCopyOffset = 21,
        kHeightDiffAtDistanceOffset = 22,
        kHeightDiffOffset = 23,
        kHeightDiffCopyOffset = 24,
        kMeasuredEastOffset = 25,
        kMeasuredNorthOffset = 26,
        kMeasuredHeightOffset = 27,
        kEastAtDistanceOffset = 28,
        kNorthAtDistanceOffset = 29,
        kHeightAtDistanceOffset = 30,
        kEastCopyOffset = 31,
        kNorthCopyOffset = 32,
        kHeightCopyOffset = 33,
        kReflectorHeightOffset = 34,
        // Soft keys.
        kSearchKeyOffset = 40,
        kRecordKeyOffset = 41,
        kDistanceKeyOffset = 42,
        kListKeyOffset = 43,
        kCoordinateEntryKeyOffset = 44,
        kEdmKeyOffset = 45,
        kRecordOnlyKeyOffset = 46,
        kSecondPageKeyOffset = 47,
        kRecallKeyOffset = 48,
    };
    static constexpr std::uint32_t kBackValue = 5;

    RLiBasPtDlgC(std::int16_t dialogId, std::int16_t layoutId);
    ~RLiBasPtDlgC() override;
    RLiBasPtDlgC(const RLiBasPtDlgC&) = delete;
    RLiBasPtDlgC& operator=(const RLiBasPtDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void onOpened() override;
    void onClosing() override {}

    // The member's marker in the model while its point search is away; 0 for none.
    virtual std::int16_t getSearchMarker() const = 0;
    // Recalls a base point from the job; the members without one do nothing.
    virtual bool canRecall() const { return false; }
    virtual int recallIndex() const { return 0; }

    void readCurrentValues();
    void readDistanceValues(bool refreshCopies);
    void measureOnly();
    void recordPoint();
    void measureAndRecord();
    void recallBasePoint(int index);

    std::int16_t getDialogId() const { return dialogId_; }
    PointSearchRequestC& getPointSearch() { return pointSearch_; }
    UIStringC& getPointId() { return pointId_; }
    double getMeasuredEast() const { return measuredEast_; }
    double getMeasuredNorth() const { return measuredNorth_; }
    double getMeasuredHeight() const { return measuredHeight_; }
    double getHz() const { return hz_; }
    bool isRecorded() const { return recorded_; }
    bool isSearchStarted() const { return searchStarted_; }
    void clearSearchStarted() { searchStarted_ = false; }
    bool isRecalledFromJob() const { return recalledFromJob_; }
    void clearRecalledFromJob() { recalledFromJob_ = false; }

protected:
    std::int16_t fieldId(std::int16_t offset) const { return static_cast<std::int16_t>(dialogId_ + offset); }

private:
    // True when the key was the dialog's.
    bool handleKey(std::uint32_t key, CommandC** command);
    void handleEscape(CommandC** command);
    void handleUserCommand(CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    // A point search for the pattern; with coordinate entry the keyed-in point's dialog opens first.
    void startPointSearch(const UIStringC& pattern, bool coordinateEntry, CommandC** command);

    PointSearchRequestC pointSearch_;
    UIStringC pointId_;
    double measuredEast_;
    double measuredNorth_;
    double measuredHeight_;
    double hz_;
    double v_;
    double slopeDistanceAtDistance_;
    double slopeDistance_;
    double slopeDistanceCopy_;
    double horizontalDistanceAtDistance_;
    double horizontalDistance_;
    double horizontalDistanceCopy_;
    double heightDifferenceAtDistance_;
    double heightDifference_;
    double heightDifferenceCopy_;
    double eastAtDistance_;
    double northAtDistance_;
    double heightAtDistance_;
    double eastCopy_;
    double northCopy_;
    double heightCopy_;
    double reflectorHeight_;
    std::int16_t savedPage_ = 0;
    std::int16_t dialogId_;
    bool distanceMeasured_ = false;
    bool recorded_ = false;
    bool searchStarted_ = false;
    bool recalledFromJob_ = false;
    UserCmdC prototype_{CommandC::User, 0};

    PointNoAdgC pointIdField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    DistanceAdgC slopeAtDistanceField_;
    DistanceAdgC slopeField_;
    DistanceAdgC slopeCopyField_;
    DistanceAdgC horizontalAtDistanceField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC horizontalCopyField_;
    DistanceAdgC heightDiffAtDistanceField_;
    DistanceAdgC heightDiffField_;
    DistanceAdgC heightDiffCopyField_;
    CoordinateAdgC measuredEastField_;
    CoordinateAdgC measuredNorthField_;
    CoordinateAdgC measuredHeightField_;
    CoordinateAdgC eastAtDistanceField_;
    CoordinateAdgC northAtDistanceField_;
    CoordinateAdgC heightAtDistanceField_;
    CoordinateAdgC eastCopyField_;
    CoordinateAdgC northCopyField_;
    CoordinateAdgC heightCopyField_;
    DistanceAdgC reflectorHeightField_;
};

class RLiBasPt1DlgC : public RLiBasPtDlgC {
public:
    static constexpr std::int16_t kDialogId = 5500;
    RLiBasPt1DlgC() : RLiBasPtDlgC(kDialogId, kDialogId) {}
    ~RLiBasPt1DlgC() override { close(); }
    std::int16_t getSearchMarker() const override { return 1; }
    bool canRecall() const override { return true; }
    int recallIndex() const override { return 0; }
};

// Shows the first base point's id as it stood when the dialog was built.
class RLiBasPt2DlgC : public RLiBasPtDlgC {
public:
    static constexpr std::int16_t kDialogId = 5560;
    static constexpr std::int16_t kFirstBasePointField = 5595;
    RLiBasPt2DlgC();
    ~RLiBasPt2DlgC() override { close(); }
    std::int16_t getSearchMarker() const override { return 2; }
    bool canRecall() const override { return true; }
    int recallIndex() const override { return 1; }
    bool refresh() override { return RLiBasPtDlgC::refresh() && firstBasePointField_.isValid(); }
    const UIStringC& getFirstBasePointId() const { return firstBasePointId_; }

private:
    UIStringC firstBasePointId_;
    PointNoAdgC firstBasePointField_;
};

class RLiStartPtDlgC : public RLiBasPtDlgC {
public:
    static constexpr std::int16_t kDialogId = 11770;
    RLiStartPtDlgC() : RLiBasPtDlgC(kDialogId, kDialogId) {}
    ~RLiStartPtDlgC() override { close(); }
    std::int16_t getSearchMarker() const override { return 3; }
};

class RLiEndPTDlgC : public RLiBasPtDlgC {
public:
    static constexpr std::int16_t kDialogId = 11820;
    RLiEndPTDlgC() : RLiBasPtDlgC(kDialogId, kDialogId) {}
    ~RLiEndPTDlgC() override { close(); }
    std::int16_t getSearchMarker() const override { return 4; }
};

class RarcCntPTDlgC : public RLiBasPtDlgC {
public:
    static constexpr std::int16_t kDialogId = 11720;
    RarcCntPTDlgC() : RLiBasPtDlgC(kDialogId, kDialogId) {}
    ~RarcCntPTDlgC() override { close(); }
    std::int16_t getSearchMarker() const override { return 5; }
};

class RLiMidPtDlgC : public RLiBasPtDlgC {
public:
    static constexpr std::int16_t kDialogId = 11870;
    RLiMidPtDlgC() : RLiBasPtDlgC(kDialogId, kDialogId) {}
    ~RLiMidPtDlgC() override { close(); }
    std::int16_t getSearchMarker() const override { return 6; }
};
