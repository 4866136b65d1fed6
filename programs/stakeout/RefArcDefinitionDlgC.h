#pragma once
// The dialogs that define a reference arc: the choice of method (centre and
// start point; start point, end point and radius; three points), the radius
// of the start-end-radius method, which is tested against the chord and gives
// the centre, and the result, which shows what defines the arc, stores it once
// and leads on to a new arc, to measuring or to staking out.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RefLineApplC;
class RefLineModelC;

class ArcChoiceDlg : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11710;
    static constexpr std::int16_t kSoftkeys = 11711;
    enum KeyT : std::int16_t { kCentreKey = 11712, kRadiusKey = 11713, kThreePointKey = 11714 };
    enum LineT : std::int16_t { kCentreLine = 11715, kRadiusLine = 11716, kThreePointLine = 11717 };

    explicit ArcChoiceDlg(RefLineApplC* program);
    ~ArcChoiceDlg() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    RefLineModelC& model_;
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeys};
    RefLineApplC* program_;
    AutoNumTextAdgC centreLine_;
    AutoNumTextAdgC radiusLine_;
    AutoNumTextAdgC threePointLine_;
};

class RefArcRadiusDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11930;
    static constexpr std::int16_t kRadius = 11931;
    static constexpr std::int16_t kSoftkeys = 11932;
    static constexpr std::int16_t kContinueKey = 11933;

    explicit RefArcRadiusDlgC(RefLineApplC* program);
    ~RefArcRadiusDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    double getRadius() const { return radius_; }

private:
    // No circle of the radius passes through start and end point.
    bool isShorterThanHalfTheChord() const;
    void refuse();
    void confirmRadius();
    void continueToResult(CommandC** command);

    RefLineModelC& model_;
    double radius_;
    UserCmdC prototype_{CommandC::User, 0};
    DistanceAdgC radiusField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    RefLineApplC* program_;
};

class RefArcResultDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11940;
    static constexpr std::int16_t kFirstText = 11941;
    static constexpr std::int16_t kRadius = 11945;
    static constexpr std::int16_t kSoftkeys = 11946;
    enum KeyT : std::int16_t { kNewArcKey = 11947, kMeasureKey = 11948, kStakeoutKey = 11949 };
    static constexpr int kTextCount = 4;

    explicit RefArcResultDlgC(RefLineApplC* program);
    ~RefArcResultDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override;

    const UIStringC& getText(int index) const { return texts_[index]; }
    double getRadius() const { return radius_; }

private:
    // The arc result record, once per model; false when it could not be stored.
    bool storeResultOnce();

    UIStringC texts_[kTextCount];
    double radius_;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC textFields_[kTextCount];
    DistanceAdgC radiusField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
    RefLineApplC* program_;
    RefLineModelC& model_;
};
