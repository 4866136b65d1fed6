#pragma once
// The entry of the 3D offset: the next free point id, the reflector height
// and the three offsets (each refused beyond 100 m, when it is confirmed and
// again when the whole entry is), with the mode: the next record only, or
// until changed. Keys: reset the offsets, confirm, the cylinder offset.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class O3dApplC;

class O3dEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 5400;
    enum FieldT : std::int16_t {
        kPointId = 5401,
        kReflectorHeight = 5402,
        kAcross = 5403,
        kAlong = 5404,
        kHeight = 5405,
        kMode = 5406,
        kNextRecordItem = 5411,
        kPermanentItem = 5412,
        kSoftkeys = 5420,
        kResetKey = 5421,
        kConfirmKey = 5422,
        kCylinderKey = 5423,
    };

    explicit O3dEntryDlgC(O3dApplC* application);
    ~O3dEntryDlgC() override { close(); }
    O3dEntryDlgC(const O3dEntryDlgC&) = delete;
    O3dEntryDlgC& operator=(const O3dEntryDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // The dialog's check, then every field's.
    bool isValid() override;
    // The first opening reads the instrument's values.
    void onOpened() override;

    // The value is kept when it is within the limit; otherwise the alarm, the
    // box and the field's last accepted value back. True when kept.
    static bool checkLimit(double& value, double& lastAccepted);

    const UIStringC& getPointId() const { return pointId_; }
    double getAcross() const { return across_; }
    double getAlong() const { return along_; }
    double getHeight() const { return height_; }
    SelectionListAdgC& getModeList() { return modeList_; }

private:
    void onKey(std::uint32_t key, CommandC** command);
    void onSoftkey(std::int16_t key, CommandC** command);
    void confirm(CommandC** command);

    UIStringC pointId_;
    double reflectorHeight_;
    double across_;
    double along_;
    double height_;
    double lastAcross_;
    double lastAlong_;
    double lastHeight_;
    std::uint8_t firstOpening_ = 1;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    DistanceAdgC reflectorHeightField_;
    DistanceAdgC acrossField_;
    DistanceAdgC alongField_;
    DistanceAdgC heightField_;
    SelectionListAdgC modeList_;
    SoftkeysAdgC softkeys_;
};
