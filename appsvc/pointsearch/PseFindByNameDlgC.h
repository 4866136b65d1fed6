#pragma once
// Find by name: the surveyor types or corrects the point id or pattern, then
// lists the matches or leaves the point search.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PseFindByNameDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8290;
    static constexpr std::int16_t kBarId = 8292;
    static constexpr std::int16_t kBackKey = 8293;
    static constexpr std::int16_t kListKey = 8294;
    // The value that asks the application for the result list.
    static constexpr std::uint32_t kListValue = 3;

    explicit PseFindByNameDlgC(PtSrchC* owner);
    ~PseFindByNameDlgC() override;

    void setPointIdText(const UIStringC& text) { pointId_ = text; }

protected:
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    UIStringC pointId_;
    // The pattern may be as long as the ids a record holds.
    PointNoAdgC pointIdField_{8291, &pointId_, nullptr, PointNoAdgC::kLongestId};
    SoftkeysAdgC softkeys_{kBarId};
};
