#pragma once
// The dialogs of the offset program's distance and plane methods: the three
// offsets entered, the point measured and moved by them, its result; the
// three points of a plane and the plane's intersection with the sight.
#include <cmath>
#include <cstdint>

#include "programs/measure/OffsetDialogC.h"
#include "ui/adapters/DistanceAdgC.h"

class DistanceOffsetDataC;

// The offsets along the sight, to its right and in height, each within 100 m.
class OCNEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31588;
    enum FieldT : std::int16_t {
        kAcross = 31589,
        kAlong = 31590,
        kHeight = 31591,
        kSoftkeys = 31592,
        kBackKey = 31593,
        kTargetHeightKey = 31594,
        kContinueKey = 31595,
    };
    static constexpr double kLimit = 100.0;

    explicit OCNEntryDlgC(ChineseOffsetMeasureApplC* application);
    ~OCNEntryDlgC() override { close(); }
    OCNEntryDlgC(const OCNEntryDlgC&) = delete;
    OCNEntryDlgC& operator=(const OCNEntryDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    double getAcross() const { return values_[0]; }
    double getAlong() const { return values_[1]; }
    double getHeight() const { return values_[2]; }

private:
    void onCommand(CommandC** command);
    void checkLimit(int index);

    DistanceOffsetDataC* data_;
    bool firstOpening_ = true;
    // Across, along and height, as the fields show them and as last accepted.
    double values_[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double accepted_[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    UserCmdC prototype_{CommandC::User, 0};
    DistanceAdgC across_;
    DistanceAdgC along_;
    DistanceAdgC height_;
    SoftkeysAdgC softkeys_;
};

// The point to be moved, measured; the offsets applied and the measurement recorded with them.
class DistanceOffsetMeasDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kDialogId = 31460;
    enum FieldT : std::int16_t {
        kHzCaption = 31461,
        kHz = 31462,
        kV = 31463,
        kSlope = 31464,
        kSlopeLive = 31465,
        kSlopeCopy = 31466,
        kHorizontal = 31467,
        kHorizontalLive = 31468,
        kHorizontalCopy = 31469,
        kHeightDiff = 31470,
        kHeightDiffLive = 31471,
        kHeightDiffCopy = 31472,
        kSoftkeys = 31473,
        kBackKey = 31474,
        kMeasureKey = 31475,
        kApplyKey = 31476,
        kEdmTargetKey = 31477,
    };

    explicit DistanceOffsetMeasDlgC(ChineseOffsetMeasureApplC* application);

    void onOpened() override;
    bool isRecorded() const { return recorded_; }

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onAngles() override;
    void readLive();
    void readMeasured();
    void apply(CommandC** command);
    void record();

    UIStringC caption_;
    bool measured_ = false;
    bool recorded_ = false;
    ChineseOSTCoordPointC point_;
    ChineseOSTCoordPointC pointCopy_;
};

// The moved point, recorded as a point of the job whatever the recording target.
class DistanceOffsetResDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kDialogId = 31480;
    enum FieldT : std::int16_t {
        kNorth = 31481,
        kEast = 31482,
        kHeight = 31483,
        kSoftkeys = 31484,
        kRecordKey = 31485,
        kPointIdField = 31486,
        kBackKey = 31487,
    };

    explicit DistanceOffsetResDlgC(ChineseOffsetMeasureApplC* application);

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
};

// One of the three points of the plane, by the dialog id.
class PlaneOffsetMeasDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kFirstPointId = 31720;
    static constexpr std::int16_t kSecondPointId = 31721;
    static constexpr std::int16_t kThirdPointId = 31722;
    enum FieldT : std::int16_t {
        kPointIdField = 31723,
        kHz = 31725,
        kV = 31726,
        kSlope = 31727,
        kHorizontal = 31728,
        kEast = 31729,
        kNorth = 31730,
        kHeight = 31731,
        kSoftkeys = 31732,
        kMeasureAndTakeKey = 31733,
        kMeasureKey = 31734,
        kRecordKey = 31735,
        kEdmSettingsKey = 31736,
        kHzCaption = 31737,
        kVerticalPlaneKey = 31754,
    };

    PlaneOffsetMeasDlgC(ChineseOffsetMeasureApplC* application, std::int16_t dialogId);

    void onOpened() override;

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onAngles() override;
    void afterUserFunction(int function) override;
    void readValues();
    int pointIndex() const { return getId() - kFirstPointId; }
    // The point of the fields into the plane; false, with its box, when it is refused.
    bool storePoint();
    // The point taken and its measurement recorded; the step that follows, or -1 to stay.
    int takePoint();
    int afterThirdPoint(bool staysWithoutPlane);
    void recordPoint();

    UIStringC caption_;
};

// Where the sight meets the plane, live, recorded as a point of the job.
class ChinesePlaneOffsetResDlgC : public OffsetDialogC {
public:
    static constexpr std::int16_t kDialogId = 31738;
    enum FieldT : std::int16_t {
        kPointIdField = 31739,
        kHz = 31740,
        kV = 31741,
        kEast = 31742,
        kNorth = 31743,
        kHeight = 31744,
        kDistance = 31745,
        kSoftkeys = 31746,
        kExitKey = 31747,
        kNewPlaneKey = 31748,
        kRecordKey = 31749,
        kHzCaption = 31750,
    };

    explicit ChinesePlaneOffsetResDlgC(ChineseOffsetMeasureApplC* application);

    void onOpened() override;

private:
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onAngles() override;
    void onFirstOpening() override;
    void clearResult();

    UIStringC caption_;
};
