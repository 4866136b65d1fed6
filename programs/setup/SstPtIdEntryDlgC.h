#pragma once
// The station point step of set station: the surveyor names the station
// point, which the OK key looks up in the current job (fixed points,
// stations, measurements) or the other keys find with the point search. Every
// soft key carries the dialog's pop command; the program reads the result
// code when that command reaches it: 1, 2, 3 a point search was started (the
// program takes the point from the search when it is active again), 4 the
// result holds the station point, 0 nothing to take.
#include <cstdint>

#include "programs/setup/SST_CoordPointC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PointSearchRequestC;

// The newest unflagged record of the item type with exactly this id in the
// current job (fixed points also of the second family on instruments that
// have them); count receives the number of records the cursor matched.
bool findPointInJob(int itemType, const char* pointId, SST_CoordPointC& point, int& count);
// The id among the job's fixed points, stations and measurements: 0 not
// found; 1 found once (a fixed point before a station before a measurement),
// the point then filled; 2 stored more than once or as more than one kind.
int lookUpPointInJob(const char* pointId, SST_CoordPointC& point);

class SstPtIdEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3000;
    enum FieldT : std::int16_t {
        kPointId = 3001,
        kSoftkeys = 3002,
        kSearchKey = 3003,
        kListKey = 3004,
        kNewPointKey = 3005,
        kOkKey = 3006,
    };
    enum ResultT : std::uint32_t {
        kNothing = 0,
        kNewPointSearch = 1,
        kIdSearch = 2,
        kListSearch = 3,
        kStationPoint = 4,
    };
    // The prompt of the point search when the id is found more than once.
    static constexpr std::int16_t kSeveralPointsPrompt = 8300;

    // The request is the program's and stays with it.
    SstPtIdEntryDlgC(std::uint8_t programId, PointSearchRequestC* pointSearch);
    ~SstPtIdEntryDlgC() override;
    SstPtIdEntryDlgC(const SstPtIdEntryDlgC&) = delete;
    SstPtIdEntryDlgC& operator=(const SstPtIdEntryDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    void handleSoftkey(CommandC** command);
    void startPointSearch(CommandC** command, std::uint8_t option, bool allPoints);
    void startPointList(CommandC** command, std::int16_t promptTextId);
    void acceptPointId(CommandC** command);

    UIStringC& getPointId() { return pointId_; }
    void setPointId(const UIStringC& pointId) { pointId_ = pointId; }
    const SST_CoordPointC& getResult() const { return result_; }
    std::uint32_t getResultCode() const { return resultCode_; }
    std::uint8_t getProgramId() const { return programId_; }

private:
    void replaceByPopCommand(CommandC** command);

    UIStringC pointId_;
    std::uint8_t programId_;
    PointSearchRequestC* pointSearch_;
    SST_CoordPointC result_;
    std::uint32_t resultCode_ = kNothing;
    std::uint8_t opening_ = 0;
    DlgCmdC popCommand_;
    PointNoAdgC pointIdField_;
    SoftkeysAdgC softkeys_;
};
