#pragma once
// Fixes one point of the traverse by its id with an instrument or target
// height and a text: the start station, the next station, the backsight
// point, a check point, the closing point or the closing azimuth point. The
// id is resolved in the job or through the point search.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "programs/traverse/PointSearchHandlerC.h"
#include "programs/traverse/TraPointC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TraDefinePointDlgC : public CommonBaseDlgC, public PointSearchHandlerC {
public:
    static constexpr std::int16_t kDialogId = 17050;
    enum ModeT : int {
        kStartStation = 0,
        kNextStation = 1,
        kBacksightPoint = 2,
        kCheckPoint = 3,
        kClosingPoint = 4,
        kClosingAzimuthPoint = 5,
    };
    enum FieldT : std::int16_t {
        kHeading = 17051,
        kSecondText = 17052,
        kPointIdField = 17053,
        kHeightLabel = 17054,
        kHeightField = 17055,
        kTextField = 17056,
        kSoftkeys = 17057,
    };
    enum KeyT : std::int16_t {
        kAcceptKey = 17058,
        kSearchByIdKey = 17059,
        kSearchAllKey = 17060,
        kSearchFixedKey = 17061,
        kLevelKey = 17062,
    };
    // The value sent when the point is accepted.
    static constexpr std::uint32_t kAccepted = 3;

    explicit TraDefinePointDlgC(int mode);
    ~TraDefinePointDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}
    void setPoint(const UIStringC& pointId, double north, double east, double height) override;

    int getMode() const { return mode_; }
    const TraPointC& getPoint() const { return point_; }
    double getHeight() const { return height_; }
    void setHeight(double height) { height_ = height; }
    const UIStringC& getText() const { return text_; }
    UIStringC& getPointIdText() { return getHandlerPointId(); }

private:
    void fillAtFirstOpening();
    void accept(CommandC** command);
    bool isPointComplete() const;

    int mode_;
    TraPointC point_;
    UIStringC heading_;
    UIStringC secondText_;
    UIStringC heightLabel_;
    double height_;
    UIStringC text_;
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    StringAdgC headingField_;
    StringAdgC secondTextField_;
    PointNoAdgC pointIdField_;
    StringAdgC heightLabelField_;
    DistanceAdgC heightField_;
    StringAdgC textField_;
    SoftkeysAdgC softkeys_{kSoftkeys};
};
