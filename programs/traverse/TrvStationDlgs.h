#pragma once
// The entry dialogs of the traverse adjustment: the job, the first station
// and its backsight point, then the last station and the closing point, each
// pair with the azimuth between the two fixed points. The station and point
// fields propose what the job's averaged sets-of-angles results hold and step
// through them; confirming the last station runs the adjustment.
#include <cmath>
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSSoaIterators.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TrvApplC;
class TrvAdjustModelC;

// What the two entry dialogs share: a station field and a point field over
// the job's averaged results, the azimuth between their fixed points, the
// point search started from either field, and the keys.
class TrvStationDlgBaseC : public UserDialogAdgC {
public:
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;

    const UIStringC& getStationText() const { return stationText_; }
    const UIStringC& getPointText() const { return pointText_; }
    double getAzimuth() const { return azimuth_; }
    void setEntry(const UIStringC& station, const UIStringC& point)
    {
        stationText_ = station;
        pointText_ = point;
        computeAzimuth();
    }

protected:
    TrvStationDlgBaseC(std::int16_t dialogId, TrvApplC* program, std::int16_t stationFieldId,
                       std::int16_t pointFieldId, std::int16_t azimuthFieldId, std::int16_t barId,
                       std::int16_t searchKey, std::int16_t confirmKey);

    bool fieldsValid();
    // The azimuth from the station's fixed point to the point's; no value unless both are fixed points.
    void computeAzimuth();
    // Both cursors over the job's averaged results, on the first or the last one, and the fields from it.
    void propose(bool fromLast);
    // The point chosen in a search started from this dialog, into the field that started it.
    void takeSearchResult();
    void showTexts();
    void stepStation(bool forward);
    void stepPoint(bool forward);
    // The job field's stepping, where the dialog has one.
    virtual void stepJob(bool) {}
    virtual void onSearchKey() {}
    virtual bool onJobKey(std::uint32_t) { return false; }
    virtual DialogAdgC* createPrevious() = 0;
    virtual void confirm(CommandC** command) = 0;
    // The first-station field does not step while it is empty.
    virtual bool stepsWhenEmpty() const = 0;
    virtual LeafAdgC* jobField() { return nullptr; }

    TrvApplC* program_;
    TrvAdjustModelC& model_;
    UserCmdC command_{CommandC::User, 0};
    UIStringC jobText_;
    UIStringC stationText_;
    UIStringC pointText_;
    double azimuth_ = HUGE_VAL;
    SelectionListAdgC stationField_;
    SelectionListAdgC pointField_;
    AngleAdgC azimuthField_;
    SoftkeysAdgC softkeys_;
    FSSoaResultIteratorC stationCursor_;
    FSSoaResultIteratorC pointCursor_;
    PointSearchRequestC pointSearch_;
    std::uint8_t searchStarted_ = 0;
    // The field that started the last search: 1 the station, 2 the point.
    std::uint8_t searchField_ = 0;

private:
    std::int16_t searchKey_;
    std::int16_t confirmKey_;
};

class TrvFirstStDlgC : public TrvStationDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 31006;
    static constexpr std::int16_t kJobField = 31007;
    static constexpr std::int16_t kStationField = 31008;
    static constexpr std::int16_t kBacksightField = 31009;
    static constexpr std::int16_t kAzimuthField = 31010;
    static constexpr std::int16_t kBarId = 31011;
    static constexpr std::int16_t kSearchKey = 31012;
    static constexpr std::int16_t kConfirmKey = 31013;

    explicit TrvFirstStDlgC(TrvApplC* program);
    ~TrvFirstStDlgC() override { close(); }

    bool isValid() override;
    void onOpened() override;
    const UIStringC& getJobText() const { return jobText_; }

protected:
    void stepJob(bool forward) override;
    DialogAdgC* createPrevious() override;
    void confirm(CommandC** command) override;
    bool stepsWhenEmpty() const override { return false; }
    LeafAdgC* jobField() override { return &jobField_; }

private:
    void takeJob(const char* name);

    SelectionListAdgC jobField_{kJobField};
    FSJobIteratorC jobs_;
};

class TrvLastStDlgC : public TrvStationDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 31014;
    static constexpr std::int16_t kJobField = 31015;
    static constexpr std::int16_t kStationField = 31016;
    static constexpr std::int16_t kClosingField = 31017;
    static constexpr std::int16_t kAzimuthField = 31018;
    static constexpr std::int16_t kBarId = 31019;
    static constexpr std::int16_t kSearchKey = 31020;
    static constexpr std::int16_t kConfirmKey = 31021;

    explicit TrvLastStDlgC(TrvApplC* program);
    ~TrvLastStDlgC() override { close(); }

    bool isValid() override;
    void onOpened() override;

protected:
    DialogAdgC* createPrevious() override;
    void confirm(CommandC** command) override;
    bool stepsWhenEmpty() const override { return true; }
    // The azimuth is computed again whatever the search key finds.
    void onSearchKey() override { computeAzimuth(); }

private:
    StringAdgC jobField_{kJobField, &jobText_, nullptr};
};
