#pragma once
// What the measuring and result dialogs of the offset program share: their
// fields by id over values of their own, the target height and the 3D-offset
// status kept aside while they are open, the point id from the setting, the
// keys (ESC, the user keys, FNC), the station of the instrument, and the
// recording of a result point.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/OffsetDataC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class ChineseOffsetMeasureApplC;
class PointNoAdgC;
class StringAdgC;

class OffsetDialogC : public UserDialogAdgC {
public:
    // How the user keys of a dialog run their functions.
    enum UserKeysT { kNoUserKeys, kSharedUserKeys, kOwnUserKeys };
    struct TraitsT {
        // System value 87 and status 168 set aside (and 0) from opening to closing.
        bool keepsTargetHeight;
        // The point id from the setting (system text 11) on opening; an id typed and not yet used stays
        // over a box or a called program unless the setting moved on meanwhile.
        bool pointIdFromSetting;
        // The program number the FNC key opens its menu with; 0: the key does nothing here.
        int fncProgram;
        UserKeysT userKeys;
        // ESC halts the EDM before the program asks whether to end.
        bool escHaltsEdm;
    };
    // What became of a result point.
    enum RecordT { kRecordFailed, kRecorded, kNotStored };
    static constexpr int kProgramNumber = program_id::kOffsetMeasurement;

    ~OffsetDialogC() override;
    OffsetDialogC(const OffsetDialogC&) = delete;
    OffsetDialogC& operator=(const OffsetDialogC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    // The value behind a field; no value for a field the dialog does not have.
    double shown(std::int16_t field) const;
    const UIStringC& getPointId() const { return pointId_; }

protected:
    OffsetDialogC(std::int16_t dialogId, ChineseOffsetMeasureApplC* application, const TraitsT& traits);

    virtual void onSoftkey(std::int16_t key, CommandC** command) = 0;
    // Each angle update of the running measurement.
    virtual void onAngles() {}
    // After a user key ran a function of the dialog's own list.
    virtual void afterUserFunction(int /*function*/) {}
    // Once, when the dialog opens for the first time (not again over a box or a called program).
    virtual void onFirstOpening() {}
    // A key the focused field left without a command, before the shared keys.
    virtual void onOwnKey(std::uint32_t /*key*/, CommandC** /*command*/) {}

    double& value(std::int16_t field) { return values_[field]; }
    LeafAdgC* field(std::int16_t id) const;
    PointNoAdgC& addPointId(std::int16_t id, CommandC* confirm = nullptr);
    void addAngle(std::int16_t id, std::uint16_t valueId, CommandC* confirm = nullptr);
    void addAngleDifference(std::int16_t id);
    void addDistance(std::int16_t id, CommandC* confirm = nullptr);
    void addCoordinate(std::int16_t id);
    StringAdgC& addString(std::int16_t id, UIStringC* text);
    void addSoftkeys(std::int16_t id, std::initializer_list<std::int16_t> keys);
    // Fields that are not listed stay read-only; these take entries.
    void makeEditable(std::initializer_list<std::int16_t> ids);

    // Hz and V of the running measurement into the two fields.
    void readAngles(std::int16_t hzField, std::int16_t vField);
    // Text 279 or 280 by the Hz counting direction; empty for a direction neither.
    static UIStringC hzCaption();
    // The instrument's station with its instrument height; a station without height keeps none.
    static ChineseOSTCoordPointC readStation();
    // An offset point of the job with the dialog's id (which moves on once it is stored). With
    // recordTargetChecked, records going to the interface store nothing and show the notice.
    RecordT recordResultPoint(double east, double north, double height, int applicationId, const UIStringC* code,
                              bool recordTargetChecked);
    // The notice of a result point: recorded, or not recorded; true unless the record failed.
    static bool reportRecord(RecordT recorded);
    // A distance is held and the result's East and North are shown.
    bool hasHeldResult() const;
    // The instrument's current measurement with the point id (counted up) and the id setting.
    bool recordCurrentMeasurement(UIStringC& pointId, bool withDistance);
    // The id becomes the setting (system text 11).
    void storeIdSetting(const UIStringC& pointId);

    ChineseOffsetMeasureApplC* application_;
    UIStringC pointId_;
    UserDlgCmdC prototype_{0, 0xFFFFFFFFu};
    SoftkeysAdgC* softkeys_ = nullptr;
    // The fields of the result's North and East, where the dialog has them.
    std::int16_t northField_ = 0;
    std::int16_t eastField_ = 0;

private:
    void onKey(std::uint32_t key, CommandC** command);
    void runOwnUserKey(std::uint32_t key, CommandC** command);

    TraitsT traits_;
    double savedTargetHeight_ = HUGE_VAL;
    short savedOffsetActive_ = 0;
    bool kept_ = false;
    bool firstOpening_ = true;
    // The setting as the dialog last took or wrote it.
    UIStringC settingSeen_;
    std::map<std::int16_t, double> values_;
    std::vector<std::unique_ptr<LeafAdgC>> fields_;
};

// The notices of the offset program; each closes by itself after 800 ms.

// The offset values to be entered are missing.
class OCNInsertInfoC : public SurveyBoxT<31584, kNone, kNone, kNone, false, 800> {};
// A result could not be recorded.
class OCNErrInfoC : public SurveyBoxT<31585, kNone, kNone, kNone, false, 800> {};
// A result was recorded.
class OCNRecResultC : public SurveyBoxT<31586, kNone, kNone, kNone, false, 800> {};
// A point without position, or the telescope not on the cylinder's centre.
class OCNNotPosC : public SurveyBoxT<31587, kNone, kNone, kNone, false, 800> {};
// A plane point coincides with an earlier one.
class OCNIdenticalPointC : public SurveyBoxT<31751, kNone, kNone, kNone, false, 800> {};
// The three plane points define a plane.
class OCNPlaneDefinedC : public SurveyBoxT<31752, kNone, kNone, kNone, false, 800> {};
// The three plane points lie on one line.
class OCNPlaneNotDefinedC : public SurveyBoxT<31753, kNone, kNone, kNone, false, 800> {};
