#pragma once
// The dialogs of the construction program, one per state: the start menu,
// measuring and typing the two base points, the plausibility check of the
// base length, the layout of design points, the as-built check and the line
// shift. Each binds its fields to the construction data and changes the state
// through it; the program then replaces the dialog by the new state's.
#include <cmath>
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/ReflectorPositionAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CnsDataC;
class ConstructionApplC;

// What the construction dialogs share: the bar, the prototype command of keys
// and confirming fields, the data, and the routing of keys and measurements.
class CnsDialogC : public UserDialogAdgC {
public:
    CnsDialogC(std::int16_t dialogId, ConstructionApplC* application, std::int16_t barId);
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

protected:
    // The dialog's own keys, after the focused field; only called when no command resulted unless alwaysOwnKeys.
    virtual void onKey(std::uint32_t, CommandC**) {}
    virtual void onMeasurement() {}
    virtual void onSoftkey(std::int16_t key, CommandC** command) = 0;
    virtual void onField(EventHandlerC* field, CommandC** command);
    void addKeys(std::int16_t first, std::int16_t last);
    // The data's state becomes the given one and the program shows its dialog.
    void nextState(std::int32_t state, CommandC** command);
    void stay(CommandC** command);
    void requestSubApplication(std::int32_t request, CommandC** command);
    // False, with the alarm beep and the invalid-id notice, for an empty id or one with "*" or "?".
    bool checkId(bool valid);
    // The target height confirmed: into value 87; a refused value empties the field.
    void storeTargetHeight();
    // The station and the line system from the two base points, then the layout; false when the station cannot
    // be computed and the surveyor asked to measure the base line again (true when the box was left with ESC).
    bool setUpLine(CommandC** command);

    ConstructionApplC* application_;
    CnsDataC* data_;
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;
    bool alwaysOwnKeys_ = false;
};

class CnsStartDlgC : public CnsDialogC {
public:
    static constexpr std::int16_t kDialogId = 9500;
    enum KeyT : std::int16_t { kJobKey = 9502, kEdmKey = 9503, kNewLineKey = 9504, kStoredLineKey = 9505 };
    explicit CnsStartDlgC(ConstructionApplC* application);
    ~CnsStartDlgC() override { close(); }

protected:
    void onSoftkey(std::int16_t key, CommandC** command) override;
};

// Measuring the start or the end point of the base line.
class CnsMeasPntDlgC : public CnsDialogC {
public:
    bool isValid() override;
    void onOpened() override;

protected:
    struct IdsT {
        std::int16_t dialog, id, targetHeight, hd, dh, bar, edm, all, distance, record, enter, page1, page0;
    };
    CnsMeasPntDlgC(ConstructionApplC* application, const IdsT& ids, bool endPoint);
    void onKey(std::uint32_t key, CommandC** command) override;
    void onMeasurement() override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;

private:
    void measure();
    void takeMeasurement();
    bool idValid() const;
    // Records the point; on success the state moves on.
    void recordAndGoOn(CommandC** command);
    void finishBaseLine(CommandC** command);

    IdsT ids_;
    bool endPoint_;
    bool distanceMeasured_ = false;
    UIStringC& pointId_;
    double& hd_;
    double& dh_;
    PointNoAdgC idField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC hdField_;
    DistanceAdgC dhField_;
};

class CnsMeasStartPntDlgC : public CnsMeasPntDlgC {
public:
    static constexpr std::int16_t kDialogId = 9520;
    explicit CnsMeasStartPntDlgC(ConstructionApplC* application);
    ~CnsMeasStartPntDlgC() override { close(); }
};

class CnsMeasEndPntDlgC : public CnsMeasPntDlgC {
public:
    static constexpr std::int16_t kDialogId = 9540;
    explicit CnsMeasEndPntDlgC(ConstructionApplC* application);
    ~CnsMeasEndPntDlgC() override { close(); }
};

// Typing the coordinates of the start or the end point, or taking them from the job.
class CnsEnterPntDlgC : public CnsDialogC {
public:
    bool isValid() override;
    void onOpened() override;

protected:
    struct IdsT {
        std::int16_t dialog, id, east, north, height, bar, search, list, accept;
    };
    CnsEnterPntDlgC(ConstructionApplC* application, const IdsT& ids, bool endPoint);
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;

private:
    void startSearch(const UIStringC& pattern, CommandC** command);

    IdsT ids_;
    bool endPoint_;
    bool searchPending_ = false;
    UIStringC& pointId_;
    double& east_;
    double& north_;
    double& height_;
    PointNoAdgC idField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
};

class CnsEnterStartPntEnhC : public CnsEnterPntDlgC {
public:
    static constexpr std::int16_t kDialogId = 9560;
    explicit CnsEnterStartPntEnhC(ConstructionApplC* application);
    ~CnsEnterStartPntEnhC() override { close(); }
};

class CnsEnterEndPntEnhC : public CnsEnterPntDlgC {
public:
    static constexpr std::int16_t kDialogId = 9580;
    explicit CnsEnterEndPntEnhC(ConstructionApplC* application);
    ~CnsEnterEndPntEnhC() override { close(); }
};

class CnsPlausibilityCheckDlgC : public CnsDialogC {
public:
    static constexpr std::int16_t kDialogId = 9600;
    enum KeyT : std::int16_t { kMeasureAgainKey = 9605, kAcceptKey = 9606 };
    explicit CnsPlausibilityCheckDlgC(ConstructionApplC* application);
    ~CnsPlausibilityCheckDlgC() override { close(); }
    bool isValid() override;
    void onOpened() override;

protected:
    void onSoftkey(std::int16_t key, CommandC** command) override;

private:
    void measureAgain(CommandC** command);

    DistanceAdgC givenField_;
    DistanceAdgC measuredField_;
    DistanceAdgC differenceField_;
};

class CnsLayoutDlgC : public CnsDialogC {
public:
    static constexpr std::int16_t kDialogId = 9620;
    enum FieldT : std::int16_t {
        kLayoutId = 9621,
        kTargetHeight = 9622,
        kAlong = 9623,
        kOffset = 9624,
        kHeight = 9625,
        kLongitudinal = 9637,
        kHeightDifference = 9638,
        kTurnAngle = 9636,
        kLateral = 9639,
    };
    enum KeyT : std::int16_t {
        kPage1Key = 9626,
        kAsBuiltKey = 9628,
        kAllKey = 9629,
        kDistanceKey = 9630,
        kRecordKey = 9631,
        kShiftKey = 9632,
        kEdmKey = 9633,
        kPage2Key = 9634,
        kPage1bKey = 9635,
    };
    explicit CnsLayoutDlgC(ConstructionApplC* application);
    ~CnsLayoutDlgC() override { close(); }
    bool isValid() override;
    void onOpened() override;

protected:
    void onKey(std::uint32_t key, CommandC** command) override;
    void onMeasurement() override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;

private:
    void measure();
    void measureAndRecord();
    void record();
    void confirmKey(CommandC** command);
    void startPointSearch(const UIStringC& pattern, CommandC** command);
    int mode() const { return distanceMeasured_ ? 0 : 1; }

    bool distanceMeasured_ = false;
    bool searchPending_ = false;
    UIStringC idCopy_;
    double alongCopy_ = HUGE_VAL;
    double offsetCopy_ = HUGE_VAL;
    double heightCopy_ = HUGE_VAL;
    PointNoAdgC idField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC alongField_;
    DistanceAdgC offsetField_;
    DistanceAdgC heightField_;
    DistanceAdgC longitudinalField_;
    DistanceAdgC heightDifferenceField_;
    AngleDifferenceAdgC turnAngleField_;
    DistanceAdgC lateralField_;
};

class CnsAsBuiltCheckDlgC : public CnsDialogC {
public:
    static constexpr std::int16_t kDialogId = 9640;
    enum KeyT : std::int16_t {
        kLayoutKey = 9648,
        kAllKey = 9649,
        kDistanceKey = 9650,
        kRecordKey = 9651,
        kShiftKey = 9652,
        kEdmKey = 9653,
        kPage1Key = 9654,
        kPage0Key = 9655,
    };
    explicit CnsAsBuiltCheckDlgC(ConstructionApplC* application);
    ~CnsAsBuiltCheckDlgC() override { close(); }
    bool isValid() override;
    void onOpened() override;

protected:
    void onKey(std::uint32_t key, CommandC** command) override;
    void onSoftkey(std::int16_t key, CommandC** command) override;
    void onField(EventHandlerC* field, CommandC** command) override;
    void onMeasurement() override;

private:
    void measure();
    void record();

    bool distanceMeasured_ = false;
    PointNoAdgC idField_;
    DistanceAdgC targetHeightField_;
    DistanceAdgC alongField_;
    DistanceAdgC offsetField_;
    DistanceAdgC heightField_;
    std::unique_ptr<ReflectorPositionAdgC> plan_;
};

class CnsShiftLineDlgC : public CnsDialogC {
public:
    static constexpr std::int16_t kDialogId = 9660;
    enum KeyT : std::int16_t { kZeroKey = 9665, kNegateKey = 9666, kApplyKey = 9667 };
    explicit CnsShiftLineDlgC(ConstructionApplC* application);
    ~CnsShiftLineDlgC() override { close(); }
    bool isValid() override;

protected:
    void onSoftkey(std::int16_t key, CommandC** command) override;

private:
    DistanceAdgC offsetField_;
    DistanceAdgC alongField_;
    DistanceAdgC heightField_;
};
