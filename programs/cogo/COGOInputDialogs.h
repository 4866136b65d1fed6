#pragma once
// The ten COGO input dialogs, one family: point-id fields, azimuth and
// distance fields bound to the program's work area, and the soft keys that
// measure a point, search it in the job (by the typed id, over every point,
// or with its coordinates typed) and calculate. A successful calculation
// replaces the dialog by its result; ESC goes back to the choice dialog (the
// extension: to the menu). The dialogs keep nothing of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class COGOApplC;
class COGOWorkAreaC;

class COGOSetDlgC : public UserDialogAdgC {
public:
    // How the measure key checks that it knows which point to measure.
    enum MeasureTestT { kFocusFirst, kFocusAndId, kSinglePoint };

    struct KeysT {
        std::int16_t measure;
        std::int16_t search;
        std::int16_t list;
        std::int16_t coordinates;
        std::vector<std::int16_t> further;
        std::int16_t calculate;
    };

    ~COGOSetDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Reports itself as the current dialog; after a point was taken the focus moves on from its field.
    void onOpened() override;

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    COGOSetDlgC(std::int16_t dialogId, std::int32_t calculationType, COGOApplC& program, std::int16_t barId);

    // Fields in construction order; a point field fills work-area point
    // `point` under its code and hands the focus to `advanceTo` (0: nowhere)
    // once a point was taken.
    void addPointField(std::int16_t id, int point, std::int32_t code, std::int16_t advanceTo);
    void addAngleField(std::int16_t id, double* value, bool confirms);
    void addDistanceField(std::int16_t id, double* value, bool confirms);
    void addKeys(const KeysT& keys);

    COGOApplC& program_;
    COGOWorkAreaC& area_;
    UserCmdC confirm_{CommandC::User, 0};
    std::vector<std::unique_ptr<LeafAdgC>> fields_;

private:
    struct PointFieldT {
        LeafAdgC* field;
        int point;
        std::int32_t code;
        std::int16_t advanceTo;
    };

    void handleKey(std::uint32_t code, CommandC** command);
    void onUserCommand(CommandC** command);
    void onSoftKey(std::int16_t key, CommandC** command);
    void measure(CommandC** command);
    void calculate(CommandC** command);
    // The focused point field, or null; it also sets the point field code.
    const PointFieldT* focusedPointField();
    // A distance that must not be negative: refused with the box and cleared.
    bool refuseNegative(double& distance);
    virtual bool checkBeforeCalculating() { return true; }
    virtual MeasureTestT measureTest() const { return kFocusFirst; }
    virtual void onListConfirmed(CommandC**) {}

    std::int32_t calculationType_;
    SoftkeysAdgC softkeys_;
    std::vector<PointFieldT> pointFields_;
    KeysT keys_;

    friend class BDSetDlgC;
};

class InvSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11035;
    explicit InvSetDlgC(COGOApplC& program);
    void handleEvent(EventC* event, CommandC** command) override;

private:
    MeasureTestT measureTest() const override { return kFocusAndId; }
};

class TraSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11115;
    static constexpr std::int16_t kDistanceField = 11118;
    explicit TraSetDlgC(COGOApplC& program);

private:
    MeasureTestT measureTest() const override { return kSinglePoint; }
};

class BBSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11130;
    explicit BBSetDlgC(COGOApplC& program);
};

class BDSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11145;
    explicit BDSetDlgC(COGOApplC& program);

private:
    bool checkBeforeCalculating() override;
};

class DDSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11175;
    explicit DDSetDlgC(COGOApplC& program);
};

class FPSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11190;
    explicit FPSetDlgC(COGOApplC& program);

private:
    MeasureTestT measureTest() const override { return kFocusAndId; }
};

class DOSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11205;
    explicit DOSetDlgC(COGOApplC& program);

private:
    MeasureTestT measureTest() const override { return kFocusAndId; }
};

class SPDOSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11315;
    explicit SPDOSetDlgC(COGOApplC& program);
};

class ExtenSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11330;
    static constexpr std::int16_t kBaseList = 11333;
    explicit ExtenSetDlgC(COGOApplC& program);
    ~ExtenSetDlgC() override;
    void handleEvent(EventC* event, CommandC** command) override;

private:
    bool checkBeforeCalculating() override;
    void onListConfirmed(CommandC** command) override;

    SelectionListAdgC baseList_{kBaseList};
};

class PlaneOffsetSetDlgC : public COGOSetDlgC {
public:
    static constexpr std::int16_t kDialogId = 11390;
    explicit PlaneOffsetSetDlgC(COGOApplC& program);

private:
    MeasureTestT measureTest() const override { return kFocusAndId; }
};
