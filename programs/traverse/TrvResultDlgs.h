/*
 * Declares two dialogs whose members are the storage behind their fields: a field is constructed
 * with the address of a text or number and shows what stands there. HUGE_VAL as the starting
 * number means that nothing is known yet. The summary fills its members in the constructor and
 * leaves them alone, while the points dialog fills them on opening and again at each step. Both
 * keep a pointer to the program, which they hand on to the dialog that replaces them.
 */
#pragma once
// What an adjustment run gives: the closure summary with its misclosures and
// precisions, and the adjusted points the run stored, stepped one by one.
#include <cmath>
#include <cstdint>

#include "jobdb/FSItemIteratorC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// Forward declarations are enough, as this header uses the two classes just through pointers and
// references.
class TrvApplC;
class TrvAdjustModelC;

// The precision "1/..." of a length over a misclosure: empty without a
// misclosure, "--" for none at all.
UIStringC trvPrecisionText(double length, double misclosure);

// A snapshot of one result: it keeps no link to the model after construction, and going back or on
// builds a new dialog.
class TrvResultDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31022;
    static constexpr std::int16_t kBarId = 31032;
    static constexpr std::int16_t kPointsKey = 31033;
    // The closure kinds' texts: kind 1 to 4.
    static constexpr std::int16_t kFirstKindText = 269;

    explicit TrvResultDlgC(TrvApplC* program);
    // close() is called here because the fields and their values still exist while this body runs;
    // by the time the base destructor runs they are gone.
    ~TrvResultDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    const UIStringC& getKindText() const { return kindText_; }
    const UIStringC& getPrecisionText() const { return precisionText_; }
    const UIStringC& getHeightPrecisionText() const { return heightPrecisionText_; }

private:
    TrvApplC* program_;
    // The softkeys are registered with this command. Its type User is what handleCommand tests
    // for, together with the bar as target.
    UserCmdC command_{CommandC::User, 0};
    UIStringC kindText_;
    UIStringC precisionText_;
    UIStringC heightPrecisionText_;
    double length_ = HUGE_VAL;
    double stations_ = HUGE_VAL;
    double misclosureNorth_ = HUGE_VAL;
    double misclosureEast_ = HUGE_VAL;
    double misclosureHeight_ = HUGE_VAL;
    double angularMisclosure_ = HUGE_VAL;
    // The fields are declared after the values they point to, so they are constructed later and
    // destroyed earlier. Keep that order when adding one.
    StringAdgC kindField_{31023, &kindText_, nullptr};
    DistanceAdgC lengthField_{31024, &length_, nullptr, HUGE_VAL};
    NumericAdgC stationsField_{31025, &stations_, nullptr};
    DistanceAdgC northField_{31026, &misclosureNorth_, nullptr, HUGE_VAL};
    DistanceAdgC eastField_{31027, &misclosureEast_, nullptr, HUGE_VAL};
    DistanceAdgC heightField_{31028, &misclosureHeight_, nullptr, HUGE_VAL};
    AngleDifferenceAdgC angleField_{31029, &angularMisclosure_, nullptr, 0};
    StringAdgC precisionField_{31030, &precisionText_, nullptr};
    StringAdgC heightPrecisionField_{31031, &heightPrecisionText_, nullptr};
    SoftkeysAdgC softkeys_{kBarId};
};

// Keeps a cursor over the stored points for as long as it is open, and shows the record under it.
class TrvAdjustmentDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31034;
    static constexpr std::int16_t kBarId = 31044;
    static constexpr std::int16_t kResultsKey = 31045;
    static constexpr std::int16_t kMenuKey = 31046;
    // The point numbers' texts: known point, traverse point, side shot.
    static constexpr std::int16_t kFirstNumberText = 266;

    explicit TrvAdjustmentDlgC(TrvApplC* program);
    ~TrvAdjustmentDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const UIStringC& getPointId() const { return pointId_; }
    const UIStringC& getNumberText() const { return numberText_; }
    // North, East, Height, the corrections North, East, Height, the angle correction.
    double getValue(int index) const { return values_[index]; }

private:
    // Loads the record under the cursor into the members; called after the cursor has been placed
    // or moved.
    void showCurrent();

    TrvApplC* program_;
    // Belongs to the program, so the program must outlive the dialog.
    TrvAdjustModelC& model_;
    UserCmdC command_{CommandC::User, 0};
    FSItemIteratorC cursor_;
    UIStringC pointId_;
    UIStringC numberText_;
    // The index is shared by three places: the fields below, the copy loop in showCurrent and
    // getValue, which expects 0 to 6.
    double values_[7] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL, HUGE_VAL};
    SelectionListAdgC pointField_{31035};
    StringAdgC numberField_{31036, &numberText_, nullptr};
    DistanceAdgC northField_{31037, &values_[0], nullptr, HUGE_VAL};
    DistanceAdgC eastField_{31038, &values_[1], nullptr, HUGE_VAL};
    DistanceAdgC heightField_{31039, &values_[2], nullptr, HUGE_VAL};
    DistanceAdgC correctionNorthField_{31040, &values_[3], nullptr, HUGE_VAL};
    DistanceAdgC correctionEastField_{31041, &values_[4], nullptr, HUGE_VAL};
    DistanceAdgC correctionHeightField_{31042, &values_[5], nullptr, HUGE_VAL};
    AngleDifferenceAdgC angleField_{31043, &values_[6], nullptr, 0};
    SoftkeysAdgC softkeys_{kBarId};
};
