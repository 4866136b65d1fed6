#pragma once
// The job choice of the point search: the job to search (or all jobs, placed
// between the last job and the first), the id to search for, and the soft
// keys search, new point, store the id as a fixed point without coordinates,
// and back. The job shown last becomes the search job of the settings.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "jobdb/FSJobIteratorC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PseJobSelDlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8370;
    static constexpr std::int16_t kJobFieldId = 8371;
    static constexpr std::int16_t kPointIdFieldId = 8372;
    static constexpr std::int16_t kBarId = 8373;
    static constexpr std::int16_t kSearchKey = 8374;
    static constexpr std::int16_t kNewPointKey = 8375;
    static constexpr std::int16_t kStoreKey = 8376;
    static constexpr std::int16_t kBackKey = 8377;

    explicit PseJobSelDlgC(PtSrchC* owner);
    ~PseJobSelDlgC() override;

    void onOpened() override;
    void onClosing() override;

    const UIStringC& getJobText() const { return jobText_; }
    bool isAllJobs() const { return allJobs_ != 0; }
    void setPointIdText(const UIStringC& text) { pointId_ = text; }

protected:
    void onKey(std::uint32_t keyCode, CommandC** command) override;
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    void stepJob(std::uint32_t keyCode);
    void takeJobUnderCursor();
    void setAllJobs(bool on);
    void storeWithoutCoordinates(CommandC** command);
    // The job text and the point id into the application.
    void handOver();

    SelectionListAdgC jobField_{kJobFieldId};
    PointNoAdgC pointIdField_;
    SoftkeysAdgC softkeys_{kBarId};
    UIStringC jobText_;
    UIStringC pointId_;
    FSJobIteratorC jobs_;
    std::uint8_t allJobs_ = 0;
    UIStringC allJobsText_;
};
