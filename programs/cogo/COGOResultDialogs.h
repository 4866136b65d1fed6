#pragma once
// The COGO result dialogs, one for each calculation: the computed values
// straight from the work area, the id of the computed point, and a plan of
// the points on the second page. Record stores the entry and the result and
// starts the next calculation of the kind; stake out asks whether to record
// first; end (and ESC) asks how to go on. The bearing-distance and
// distance-distance results show one of their two solutions at a time.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "programs/cogo/COGOWorkAreaC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/ReflectorPositionAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class COGOApplC;

class COGOResultDlgC : public UserDialogAdgC {
public:
    struct KeysT {
        std::int16_t record;
        std::int16_t stakeOut; // 0: none
        std::int16_t end;      // 0: none
        std::int16_t idle;     // a key without a function; 0: none
    };

    ~COGOResultDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    const UIStringC& getTitle() const { return title_; }

protected:
    COGOResultDlgC(std::int16_t dialogId, std::int32_t calculationType, COGOApplC& program, std::int16_t barId,
                   const UIStringC* title);

    void addPointIdField(std::int16_t id, UIStringC* value, bool confirms);
    void addCoordinateField(std::int16_t id, double* value);
    void addDistanceField(std::int16_t id, double* value);
    void addAngleField(std::int16_t id, double* value);
    void addTextField(std::int16_t id, UIStringC* value, std::uint32_t alignment);
    void addTitleField(std::int16_t id) { addTextField(id, &title_, kCentred); }
    // The plan field after the value fields, then the keys; the plan is filled now unless it follows every opening.
    void finish(std::int16_t planId, const KeysT& keys, bool planOnEveryOpening);

    // The plan: fixed positions, the computed point as the first track entry
    // and the marked positions with the lines between them.
    virtual void fillPlan();
    // A position of the plan: North first, then East.
    virtual CoordPairT pairOf(const COGOPointT& point) const { return {point.north, point.east}; }
    void fillPlanWith(const std::vector<const COGOPointT*>& fixed, const COGOPointT* tracked,
                      const std::vector<std::pair<const COGOPointT*, std::uint32_t>>& marked);
    // Record or stake out need an id: empty, or one that cannot be a point id, is refused with a box.
    bool checkResultId(const UIStringC& id) const;
    virtual bool hasResultIds() const;
    virtual void onUserCommand(CommandC** command);
    void record(CommandC** command);

    static constexpr std::uint32_t kCentred = 2;
    static constexpr std::uint32_t kPadded = 1;

    COGOApplC& program_;
    COGOWorkAreaC& area_;
    std::int32_t calculationType_;
    UserCmdC confirm_{CommandC::User, 0};
    UIStringC title_;
    std::vector<std::unique_ptr<LeafAdgC>> fields_;
    std::unique_ptr<ReflectorPositionAdgC> plan_;
    SoftkeysAdgC softkeys_;
    KeysT keys_{};

private:
    // The plan's own live position, never set.
    double live_[4] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    std::uint8_t planOnEveryOpening_ = 0;
};

class InvResDlgC : public COGOResultDlgC {
public:
    static constexpr std::int16_t kDialogId = 11069;
    explicit InvResDlgC(COGOApplC& program);

private:
    void onUserCommand(CommandC** command) override;
};

// The point results share one dialog and tell themselves apart by the title.
class COGOPointResultDlgC : public COGOResultDlgC {
public:
    static constexpr std::int16_t kDialogId = 11085;
    static constexpr std::int16_t kPointIdField = 11087;

protected:
    // The title field first (four points) or last (the others).
    COGOPointResultDlgC(std::int32_t calculationType, COGOApplC& program, const UIStringC& title, int point,
                        bool titleFirst, bool idConfirms, bool planOnEveryOpening);
};

class TraResDlgC : public COGOPointResultDlgC {
public:
    TraResDlgC(COGOApplC& program, const UIStringC& title);
};

class BBResDlgC : public COGOPointResultDlgC {
public:
    BBResDlgC(COGOApplC& program, const UIStringC& title);
};

class FPResDlgC : public COGOPointResultDlgC {
public:
    FPResDlgC(COGOApplC& program, const UIStringC& title);
};

class SPDOResDlgC : public COGOPointResultDlgC {
public:
    SPDOResDlgC(COGOApplC& program, const UIStringC& title);
};

class ExtenResDlgC : public COGOPointResultDlgC {
public:
    ExtenResDlgC(COGOApplC& program, const UIStringC& title);
};

class DOResDlgC : public COGOResultDlgC {
public:
    static constexpr std::int16_t kDialogId = 11300;
    explicit DOResDlgC(COGOApplC& program);
};

class PlaneOffsetResDlgC : public COGOResultDlgC {
public:
    static constexpr std::int16_t kDialogId = 11405;
    explicit PlaneOffsetResDlgC(COGOApplC& program);

private:
    // The pair of coordinates in which the plane shows best, by its axis.
    CoordPairT pairOf(const COGOPointT& point) const override;
};

// The bearing-distance and distance-distance results: one solution shown at
// a time in the dialog's own fields, each with its own id.
class COGOTwoSolutionDlgC : public COGOResultDlgC {
public:
    static constexpr std::int16_t kDialogId = 11160;
    static constexpr std::int16_t kPointIdField = 11163;
    static constexpr std::int16_t kSwitchKey = 11169;

    void onOpened() override;
    bool isFirstShown() const { return firstShown_ != 0; }
    const UIStringC& getShownId() const { return shownId_; }

protected:
    COGOTwoSolutionDlgC(std::int32_t calculationType, COGOApplC& program, const UIStringC& title, bool titleFirst);

private:
    void showSolution();
    void fillPlan() override;
    bool hasResultIds() const override;
    void onUserCommand(CommandC** command) override;

    LeafAdgC* idField_ = nullptr;
    UIStringC shownId_;
    double shownEast_ = HUGE_VAL;
    double shownNorth_ = HUGE_VAL;
    UIStringC solutionLabel_;
    std::uint8_t firstShown_ = 1;
};

class BDResDlgC : public COGOTwoSolutionDlgC {
public:
    BDResDlgC(COGOApplC& program, const UIStringC& title);
};

class DDResDlgC : public COGOTwoSolutionDlgC {
public:
    DDResDlgC(COGOApplC& program, const UIStringC& title);
};
