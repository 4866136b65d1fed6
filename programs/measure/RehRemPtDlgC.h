#pragma once
// The dialogs of the remote height share a base: built with the program,
// they read the measured values on opening and on each measurement event,
// handle their keys after the focused field and dispatch their soft keys.
// Those that aim without a reflector set the instrument's reflector height
// to 0 while they are open and give it back when they are covered or left.
// The remote point dialog shows, live, the height of the aimed point above
// the base and its offsets from it, and records the point.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RehApplC;

class RehDialogBaseC : public UserDialogAdgC {
public:
    RehDialogBaseC(std::int16_t dialogId, RehApplC* application, std::int16_t softkeysId, bool withoutReflector);
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    void onOpened() override;
    void onClosing() override;

protected:
    // True when the key was the dialog's.
    virtual bool onKey(std::uint32_t key, CommandC** command) = 0;
    virtual void onSoftkey(std::int16_t key, CommandC** command) = 0;
    // A confirmed field.
    virtual void onField(EventHandlerC*, CommandC**) {}
    virtual void onMeasurementEvent() = 0;
    // The reading of the dialog's values when it opens (after the reflector height step).
    virtual void readOnOpening() = 0;
    // The first opening after a construction or a closing saves the reflector height and sets it to 0.
    virtual void onReflectorHeightSaved() {}
    // ESC asks whether to leave; no consumes the key, yes leaves it to the program.
    void askToLeave(CommandC** command);
    void replaceBy(DialogAdgC* dialog, CommandC** command);

    RehApplC* application_;
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;

private:
    bool withoutReflector_;
    std::uint8_t reflectorStepPending_ = 1;
    double savedReflectorHeight_ = HUGE_VAL;
};

class RehRemPtDlgC : public RehDialogBaseC {
public:
    static constexpr std::int16_t kDialogId = 5270;
    enum FieldT : std::int16_t {
        kReferenceId = 5271,
        kRemoteId = 5272,
        kHorizontal = 5273,
        kHeightDifference = 5274,
        kHeight = 5275,
        kSlope = 5276,
        kHz = 5277,
        kV = 5278,
        kEast = 5279,
        kNorth = 5280,
        kEastOffset = 5281,
        kNorthOffset = 5282,
        kSoftkeys = 5290,
        kNewReferenceKey = 5291,
        kRecordKey = 5292,
        kNewReference2Key = 5293,
        kNewBaseKey = 5294,
    };
    enum ModeT : int { kReflectorOnBase = 0, kBaseByAngles = 1 };

    RehRemPtDlgC(RehApplC* application, int mode);
    ~RehRemPtDlgC() override { close(); }
    RehRemPtDlgC(const RehRemPtDlgC&) = delete;
    RehRemPtDlgC& operator=(const RehRemPtDlgC&) = delete;

    bool isValid() override;
    void computeRemote();
    void recordRemotePoint();
    // The result record, when records go to the job.
    void storeResult(const UIStringC& remoteId);

    int getMode() const { return mode_; }
    double getHeightDifference() const { return heightDifference_; }
    double getNorthOffset() const { return northOffset_; }
    const UIStringC& getRemoteId() const { return remoteId_; }

protected:
    bool onKey(std::uint32_t key, CommandC** command) override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;
    void onMeasurementEvent() override { computeRemote(); }
    void readOnOpening() override;

private:
    int mode_;
    UIStringC referenceId_;
    UIStringC remoteId_;
    double referenceHeight_ = HUGE_VAL;
    double baseHeightDifference_ = HUGE_VAL;
    double heightDifference_ = HUGE_VAL;
    double horizontal_ = HUGE_VAL;
    double slope_ = HUGE_VAL;
    double hz_ = HUGE_VAL;
    double v_ = HUGE_VAL;
    double east_ = HUGE_VAL;
    double north_ = HUGE_VAL;
    double height_ = HUGE_VAL;
    double eastOffset_ = HUGE_VAL;
    double northOffset_ = HUGE_VAL;
    PointNoAdgC referenceIdField_;
    PointNoAdgC remoteIdField_;
    DistanceAdgC heightDifferenceField_;
    DistanceAdgC horizontalField_;
    DistanceAdgC slopeField_;
    AngleAdgC hzField_;
    AngleAdgC vField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    DistanceAdgC eastOffsetField_;
    DistanceAdgC northOffsetField_;
};
