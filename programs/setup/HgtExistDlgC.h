#pragma once
// The instrument holds a station height already: the surveyor sets the new
// height, the mean of both, or keeps the old one and leaves; back returns to
// the result.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class HeightTransferModelC;

class HgtExistDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 5180;
    enum FieldT : std::int16_t {
        kStationId = 5181,
        kExistingHeight = 5182,
        kNewHeight = 5183,
        kDifference = 5184,
        kSoftkeys = 5185,
        kSetNewKey = 5186,
        kLeaveKey = 5187,
        kSetMeanKey = 5188,
        kKeepOldKey = 5189,
        kBackKey = 5190,
    };

    // The model of the height-transfer program on top.
    HgtExistDlgC();
    ~HgtExistDlgC() override;
    HgtExistDlgC(const HgtExistDlgC&) = delete;
    HgtExistDlgC& operator=(const HgtExistDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    double getDifference() const { return difference_; }

private:
    void onKey(std::int16_t key, CommandC** command);

    HeightTransferModelC* model_;
    UIStringC stationId_;
    double existingHeight_;
    double newHeight_;
    double difference_;
    UserCmdC sharedCommand_{CommandC::User, 0};
    PointNoAdgC stationIdField_;
    DistanceAdgC existingHeightField_;
    DistanceAdgC newHeightField_;
    DistanceAdgC differenceField_;
    SoftkeysAdgC softkeys_;
};
