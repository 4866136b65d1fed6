#pragma once
// The line of the missing line, computed and stored when the dialog first
// opens: both point ids, bearing, horizontal distance with and without the
// scale corrections, slope distance, height difference and grade. Its keys
// start a new line, go on to the next point, or switch the method.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MlnDataC;

class MlnResultBaseDlgC : public UserDialogAdgC {
public:
    // Field ids are the dialog id plus these.
    enum OffsetT : std::int16_t {
        kStartId = 1,
        kEndId = 2,
        kBearing = 3,
        kHorizontal = 4,
        kScaledHorizontal = 5,
        kSlope = 6,
        kHeightDifference = 7,
        kGrade = 8,
        kSoftkeys = 9,
        kNewLineKey = 10,
    };

    MlnResultBaseDlgC(std::int16_t dialogId, int method, MlnDataC* data);
    ~MlnResultBaseDlgC() override;
    MlnResultBaseDlgC(const MlnResultBaseDlgC&) = delete;
    MlnResultBaseDlgC& operator=(const MlnResultBaseDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // The first opening computes and stores the line.
    void onOpened() override;

protected:
    std::int16_t fieldId(std::int16_t offset) const { return static_cast<std::int16_t>(getId() + offset); }
    // The member's own keys; the dialog that follows, or null for none.
    virtual DialogAdgC* onOwnKey(std::int16_t key) = 0;
    SoftkeysAdgC& softkeys() { return softkeys_; }
    UserCmdC& prototype() { return prototype_; }

    MlnDataC* data_;

private:
    int method_;
    std::uint8_t firstOpening_ = 1;
    UIStringC startId_;
    UIStringC endId_;
    UIStringC gradeText_;
    double bearing_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double scaledHorizontal_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double heightDifference_ = HUGE_VAL;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC startIdField_;
    PointNoAdgC endIdField_;
    AngleAdgC bearingField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC scaledHorizontalField_;
    DistanceAdgC slopeField_;
    DistanceAdgC heightDifferenceField_;
    StringAdgC gradeField_;
    SoftkeysAdgC softkeys_;
};

class MlnPolyResultDlgC : public MlnResultBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 4730;
    static constexpr std::int16_t kNextPointKey = 4741;
    static constexpr std::int16_t kRadialKey = 4742;
    explicit MlnPolyResultDlgC(MlnDataC* data);
    ~MlnPolyResultDlgC() override { close(); }

protected:
    DialogAdgC* onOwnKey(std::int16_t key) override;
};

class MlnRadialResultDlgC : public MlnResultBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 4750;
    static constexpr std::int16_t kNextPointKey = 4761;
    static constexpr std::int16_t kPolygonalKey = 4762;
    explicit MlnRadialResultDlgC(MlnDataC* data);
    ~MlnRadialResultDlgC() override { close(); }

protected:
    DialogAdgC* onOwnKey(std::int16_t key) override;
};
