#pragma once
// Entry of a new fixed point: point id, East, North, Height and code, and on
// instruments with the extended point kinds the description and second height
// of an extended fixed point. Storing asks before it overwrites a fixed point
// of the same id and ends the point search with the new point as its result.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PtSrchCoordEntryDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8315;
    static constexpr std::int16_t kBarId = 8326;
    static constexpr std::int16_t kStoreKey = 8327;
    static constexpr std::int16_t kBackKey = 8328;

    explicit PtSrchCoordEntryDlgC(PtSrchC* owner);
    ~PtSrchCoordEntryDlgC() override;

    // The values as typed, for the program's tests and the store.
    void setValues(const UIStringC& pointId, double east, double north, double height, const UIStringC& code);
    void setUgtValues(const UIStringC& description, double secondHeight);
    const UIStringC& getJobText() const { return jobText_; }
    const UIStringC& getPointIdText() const { return pointId_; }
    double getHeight() const { return height_; }

protected:
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    void store(CommandC** command);

    UIStringC jobText_;
    UIStringC pointId_;
    double east_;
    double north_;
    double height_;
    UIStringC code_;
    UIStringC description_;
    double secondHeight_;
    UIStringC labels_[2];
    StringAdgC jobField_{8316, &jobText_, nullptr};
    PointNoAdgC pointIdField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    StringAdgC codeField_;
    PointNoAdgC descriptionField_{8322, &description_, nullptr};
    DistanceAdgC secondHeightField_;
    StringAdgC labelFields_[2];
    SoftkeysAdgC softkeys_{kBarId};
    std::int32_t& resultKind_;
    FSRecordKeyT& foundKey_;
};
