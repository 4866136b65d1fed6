#pragma once
// The road stake-out program: the surveyor defines one element on the spot
// (a line, a curve or a spiral between a measured or found start and end
// point), then measures points against it by chainage and offset or stakes
// points at regular chainages along it. The program holds the stake-out
// values and the point search for its dialogs, which replace one another;
// it decides the next dialog only at the begin panel and after a search.
#include <cstdint>
#include <memory>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "programs/road/RoadStoDataC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class RoadApplC : public UserApplicationC {
public:
    static constexpr std::uint8_t kProgramId = RoadStoDataC::kProgramId;
    static constexpr int kTitleTextId = 95;
    // The search kind of the job's points that may define an element: measurements and fixed points.
    static constexpr int kSearchKind = 2;
    static constexpr std::int32_t kNoMeasuringDialog = 65535;

    RoadApplC();
    ~RoadApplC() override;
    RoadApplC(const RoadApplC&) = delete;
    RoadApplC& operator=(const RoadApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // First start: the begin panel; later starts take a pending search's result, then show the kept dialog.
    bool start() override;
    // The FNC menu goes; the top dialog is kept for the next start.
    bool stop() override;
    bool resume() override;

    RoadStoDataC& getData() { return data_; }
    PointSearchRequestC& getPointSearch() { return pointSearch_; }
    bool isSearchPending() const { return searchPending_ != 0; }

    // The point search for the id of the point being obtained (start, end or
    // current by pointRole), with the coordinate entry offered (option 1) or
    // not, or over all points ("*"): the command becomes the call of the search.
    void searchPoint(CommandC** command) { startPointSearch(command, 0, false); }
    void searchPointWithOption(CommandC** command) { startPointSearch(command, 1, false); }
    void searchAllPoints(CommandC** command) { startPointSearch(command, 0, true); }

    // Stores the point of the role; for the current point being obtained its
    // chainage follows, with the range question when it lies outside the
    // element. 1 when stored, 0 for another role.
    int setPointCoordinates(int role, double east, double north, double height);
    // After a search: the found point for the role being obtained, and the dialog that follows it.
    void takePointSearchResult();

    // Written by the measuring dialogs when they open.
    void setLastMeasuringDialog(std::int32_t dialogId) { lastMeasuringDialogId_ = dialogId; }
    std::int32_t measuringFlag = 1;

private:
    void startPointSearch(CommandC** command, std::uint8_t option, bool allPoints);
    void startFromBeginPanel(CommandC** command);
    DialogAdgC* newBeginPanel();
    // The kept dialog gives way to the one given.
    void replaceSavedDialog(DialogAdgC* dialog);

    PointSearchRequestC pointSearch_;
    std::int32_t lastMeasuringDialogId_ = kNoMeasuringDialog;
    UIStringC title_;
    UserCmdC startCommand_{CommandC::User, 0};
    std::unique_ptr<DialogAdgC> savedDialog_;
    std::uint8_t started_ = 0;
    RoadStoDataC data_;
    std::uint8_t searchPending_ = 0;
};

// The steps that the program and its measuring dialogs share:
// The current point's station; a refused element is reported.
bool computeStationAndReport(RoadStoDataC& data);
// After the end point: the element's check with its box, and the dialog that
// follows (the start point again, or the element's entry); null for another
// element type.
DialogAdgC* dialogAfterEndPoint(RoadApplC& program);
// A current point outside the element: the range question to show, or its
// chainage dropped unless it is to be kept; null when nothing is to be shown.
DialogAdgC* checkCurrentPointRange(RoadApplC& program);
