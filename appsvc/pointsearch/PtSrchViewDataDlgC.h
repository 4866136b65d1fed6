#pragma once
// The data of a listed point, shown read-only on layout 8340, or 8355 for an
// extended fixed point with its description and second height; ESC, ENT, F4
// or its soft key return to the result list.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PtSrchViewDataDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kPointLayout = 8340;
    static constexpr std::int16_t kUgtFixedPointLayout = 8355;

    PtSrchViewDataDlgC(std::int16_t layoutId, PtSrchC* owner);
    ~PtSrchViewDataDlgC() override;

    std::int16_t getLayoutId() const { return layoutId_; }
    const UIStringC& getJobText() const { return jobText_; }
    const UIStringC& getPointIdText() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const UIStringC& getCode() const { return code_; }
    const UIStringC& getKindLabel() const { return kindLabel_; }
    const DateTimeC& getDateTime() const { return dateTime_; }
    const UIStringC& getDescription() const { return description_; }
    double getSecondHeight() const { return secondHeight_; }

protected:
    void onKey(std::uint32_t keyCode, CommandC** command) override;
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    void fill();

    UIStringC jobText_;
    UIStringC pointId_;
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    UIStringC code_;
    UIStringC secondText_;
    UIStringC kindLabel_;
    DateTimeC dateTime_;
    UIStringC description_;
    double secondHeight_;
    std::int16_t layoutId_;
    StringAdgC jobField_;
    PointNoAdgC pointIdField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    StringAdgC codeField_;
    StringAdgC secondTextField_;
    StringAdgC kindField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    PointNoAdgC descriptionField_;
    DistanceAdgC secondHeightField_;
    SoftkeysAdgC softkeys_;
};
