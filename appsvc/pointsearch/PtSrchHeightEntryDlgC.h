#pragma once
// Entry of the height of a fixed point: East, North and code are taken over
// from an existing fixed point of the id; storing replaces that point (after
// the overwrite question) by a fixed point with the new height.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PtSrchHeightEntryDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8330;
    static constexpr std::int16_t kBarId = 8333;
    static constexpr std::int16_t kStoreKey = 8334;
    static constexpr std::int16_t kBackKey = 8335;

    explicit PtSrchHeightEntryDlgC(PtSrchC* owner);
    ~PtSrchHeightEntryDlgC() override;

    // The first fixed point (or extended fixed point where the instrument has them) of the job with the id.
    static FSRecordKeyT findFixedPointKey(const UIStringC& jobText, const UIStringC& pointId);

    void setValues(const UIStringC& pointId, double height);
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const UIStringC& getCode() const { return code_; }

protected:
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    void load();
    bool store(CommandC** command);

    UIStringC jobText_;
    UIStringC pointId_;
    double east_;
    double north_;
    double height_;
    UIStringC code_;
    PointNoAdgC pointIdField_;
    DistanceAdgC heightField_;
    SoftkeysAdgC softkeys_{kBarId};
    std::int32_t& resultKind_;
    FSRecordKeyT& foundKey_;
};
