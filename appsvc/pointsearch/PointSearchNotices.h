#pragma once
// The notices of the point search: three message boxes shown modally, and the
// two dialogs for an empty database and for a job without points.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// No usable point found; closes after 800 ms.
class PseNoPntFndInfoDlgC : public SurveyBoxT<8295, kNone, kNone, kNone, true, 800> {};
// Data saved; closes after 800 ms.
class PseDataSavedDlgC : public SurveyBoxT<8390, kNone, kNone, kNone, false, 800> {};
// A fixed point of that id exists already; waits for its key.
class PsePointExistsAlreadyDlgC : public SurveyBoxT<8380, 8381, 8382, kNone, true, 0> {};

// No job in the database: its key or ENT ends the point search.
class PseDataBaseEmtpyDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8387;
    static constexpr std::int16_t kBarId = 8388;
    static constexpr std::int16_t kBackKey = 8389;

    explicit PseDataBaseEmtpyDlgC(PtSrchC* owner);
    ~PseDataBaseEmtpyDlgC() override;

protected:
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    SoftkeysAdgC softkeys_{kBarId};
};

// No point in the shown job: names the job and offers the job choice.
class PseNoPntFndDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8383;
    static constexpr std::int16_t kBarId = 8385;
    static constexpr std::int16_t kJobKey = 8386;

    explicit PseNoPntFndDlgC(PtSrchC* owner);
    ~PseNoPntFndDlgC() override;

    void onOpened() override;
    const UIStringC& getJobText() const { return jobText_; }

protected:
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    UIStringC jobText_;
    StringAdgC jobField_{8384, &jobText_, nullptr};
    SoftkeysAdgC softkeys_{kBarId};
};
