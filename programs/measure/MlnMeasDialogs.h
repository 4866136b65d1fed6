#pragma once
// The four measuring dialogs of the missing line, which take the start or
// the end point of a line: measured (ALL), from the distance held, or found
// in the job by the point search. They share one base with the fields, the
// soft keys and every action that does not depend on the method or on which
// end is taken.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MlnDataC;

class MlnMeasBaseDlgC : public UserDialogAdgC {
public:
    // Field and soft-key ids are the dialog id plus these.
    enum OffsetT : std::int16_t {
        kStartId = 1,
        kEndId = 2,
        kTargetHeight = 3,
        kHorizontalAtDistance = 4,
        kSlopeAtDistance = 5,
        kHeightDifferenceAtDistance = 6,
        kHorizontal = 7,
        kSlope = 8,
        kHeightDifference = 9,
        kV = 10,
        kHz = 11,
        kSoftkeys = 12,
        kMeasureKey = 13,
        kTakeHeldKey = 14,
        kBackKey = 15,
        kSearchKey = 16,
        kSearchOptionKey = 17,
        kSearchAllKey = 18,
        kEdmKey = 19,
        kTakeHeldKey2 = 20,
        kTargetHeightKey = 21,
        kSecondPageKey = 22,
    };

    MlnMeasBaseDlgC(std::int16_t dialogId, MlnDataC* data);
    ~MlnMeasBaseDlgC() override;
    MlnMeasBaseDlgC(const MlnMeasBaseDlgC&) = delete;
    MlnMeasBaseDlgC& operator=(const MlnMeasBaseDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    void readHeldValues();
    void readValues();
    const UIStringC& getStartId() const { return startId_; }
    const UIStringC& getEndId() const { return endId_; }
    double getValue(std::int16_t offset) const;

protected:
    std::int16_t fieldId(std::int16_t offset) const { return static_cast<std::int16_t>(getId() + offset); }
    // Which end the dialog takes, and the dialogs that follow.
    virtual bool takesStart() const = 0;
    virtual DialogAdgC* newNextDialog() = 0;
    virtual DialogAdgC* newBackDialog() = 0;
    // The first opening's point ids.
    virtual void onFirstOpening() = 0;

    MlnDataC* data_;
    UIStringC startId_;
    UIStringC endId_;

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t offset, CommandC** command);
    void measure(CommandC** command);
    // The measured point, from a new distance (ALL) or the one held.
    void takePoint(bool measureFirst, CommandC** command);
    void startPointSearch(std::int16_t keyOffset, CommandC** command);

    std::uint8_t firstOpening_ = 1;
    double values_[kHz - kTargetHeight + 1];
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC startIdField_;
    PointNoAdgC endIdField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC horizontalAtDistanceField_;
    DistanceAdgC slopeAtDistanceField_;
    DistanceAdgC heightDifferenceAtDistanceField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC slopeField_;
    DistanceAdgC heightDifferenceField_;
    AngleAdgC vField_;
    AngleAdgC hzField_;
    SoftkeysAdgC softkeys_;
};

class MlnMeasPolygonal1DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 4610;
    explicit MlnMeasPolygonal1DlgC(MlnDataC* data);
    ~MlnMeasPolygonal1DlgC() override { close(); }

protected:
    bool takesStart() const override { return true; }
    DialogAdgC* newNextDialog() override;
    DialogAdgC* newBackDialog() override;
    void onFirstOpening() override;
};

class MlnMeasPolygonal2DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 4640;
    explicit MlnMeasPolygonal2DlgC(MlnDataC* data) : MlnMeasBaseDlgC(kDialogId, data) {}
    ~MlnMeasPolygonal2DlgC() override { close(); }

protected:
    bool takesStart() const override { return false; }
    DialogAdgC* newNextDialog() override;
    DialogAdgC* newBackDialog() override;
    void onFirstOpening() override;
};

class MlnMeasRadial1DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 4670;
    explicit MlnMeasRadial1DlgC(MlnDataC* data);
    ~MlnMeasRadial1DlgC() override { close(); }

protected:
    bool takesStart() const override { return true; }
    DialogAdgC* newNextDialog() override;
    DialogAdgC* newBackDialog() override;
    void onFirstOpening() override;
};

class MlnMeasRadial2DlgC : public MlnMeasBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 4700;
    explicit MlnMeasRadial2DlgC(MlnDataC* data) : MlnMeasBaseDlgC(kDialogId, data) {}
    ~MlnMeasRadial2DlgC() override { close(); }

protected:
    bool takesStart() const override { return false; }
    DialogAdgC* newNextDialog() override;
    DialogAdgC* newBackDialog() override;
    void onFirstOpening() override;
};
