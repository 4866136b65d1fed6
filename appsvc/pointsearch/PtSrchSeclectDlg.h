#pragma once
// The method selection of the point search: list all points oldest first,
// list all points newest first, or find by name; by numbered line or soft key.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PtSrchSeclectDlg : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8391;
    static constexpr std::int16_t kBarId = 8395;
    // Values of the user dialog command that the application switches on.
    enum ChoiceT : std::uint32_t { kNewestFirst = 1, kByName = 3, kOldestFirst = 4 };

    explicit PtSrchSeclectDlg(PtSrchC* owner);
    ~PtSrchSeclectDlg() override;

protected:
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    SoftkeysAdgC softkeys_{kBarId};
    AutoNumTextAdgC oldestFirst_;
    AutoNumTextAdgC newestFirst_;
    AutoNumTextAdgC byName_;
};
