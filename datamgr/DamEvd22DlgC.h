#pragma once
// The new-fixed-point dialog: the job (stepped with the arrows), the point id,
// East, North, Height and code, and on instruments with the extended points a
// description and a second height. Saving stores a plain or an extended point
// in the job, after asking before an existing point of the id is replaced;
// typing the id of a stored point offers to edit that point instead.
#include <cstdint>

#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;
class FSFixedPointC;
class FSUgtFixedPointC;

class DamEvd22DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7160;
    static constexpr std::int16_t kJobFieldId = 7161;
    static constexpr std::int16_t kPointIdFieldId = 7162;
    static constexpr std::int16_t kBarId = 7167;
    static constexpr std::int16_t kSaveKey = 7168;
    static constexpr std::int16_t kBackKey = 7169;
    static constexpr std::int16_t kLeaveKey = 7170;

    // The job text names the job to start in (it is looked up at the first opening).
    DamEvd22DlgC(DamApplC* application, UIStringC jobText);
    ~DamEvd22DlgC() override { close(); }
    DamEvd22DlgC(const DamEvd22DlgC&) = delete;
    DamEvd22DlgC& operator=(const DamEvd22DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Focuses the point id; fills the form when it is (again) to start afresh.
    void onOpened() override;

    bool hasChanges() const;
    const UIStringC& getJobText() const { return jobText_; }
    const UIStringC& getPointId() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const UIStringC& getCode() const { return code_; }
    const UIStringC& getDescription() const { return description_; }
    double getUgtHeight() const { return ugtHeight_; }

private:
    // The values that count as unchanged.
    struct SnapshotT {
        UIStringC pointId;
        double east;
        double north;
        double height;
        UIStringC code;
        UIStringC description;
        double ugtHeight;
    };

    void initialise();
    void takeSnapshot();
    void stepJob(bool backwards);
    void showSameIdPointOfJob();
    void showFixedPointValues(const FSFixedPointC& point);
    bool findSameIdFixedPoint(FSFixedPointC& point);
    bool findSameIdUgtFixedPoint(FSUgtFixedPointC& point);
    bool findStoredPointKey(FSRecordKeyT& key);
    void offerStoredPoint(CommandC** command);
    // Back to the viewer (or out of the data manager), asking first when something was typed.
    void leave(CommandC** command, bool toBottomApplication);
    void returnToViewer(CommandC** command, const UIStringC& jobText);
    bool validateAndStore();
    void storeNewFixedPoint();
    void storeNewUgtFixedPoint();
    // Replaces the stored point (when there is one) by the saved one in one transaction; the new key.
    FSRecordKeyT replaceAndSave(FSFixedPointC* stored, bool extended);

    UIStringC jobText_;
    UIStringC pointId_;
    double east_;
    double north_;
    double height_;
    UIStringC code_;
    UIStringC description_;
    double ugtHeight_;
    UIStringC ugtLabel1_;
    UIStringC ugtLabel2_;
    SnapshotT snapshot_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC jobField_{kJobFieldId};
    PointNoAdgC pointIdField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    StringAdgC codeField_;
    SoftkeysAdgC softkeys_{kBarId};
    PointNoAdgC descriptionField_;
    DistanceAdgC ugtHeightField_;
    StringAdgC ugtLabel1Field_;
    StringAdgC ugtLabel2Field_;
    FSJobIteratorC jobCursor_;
    DamApplC* application_;
    std::uint8_t initialised_ = 0;
};
