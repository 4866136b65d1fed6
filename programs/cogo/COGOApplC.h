#pragma once
// The coordinate-geometry program: inverse, traverse, four intersections,
// distance offset, set point by distance and offset, extension and plane
// offset on points of the job, typed or measured; the inputs and results
// recorded in the job and the computed points staked out. The program owns
// the work area that every COGO dialog binds its fields to, runs the begin
// panel and the calculation menu, answers ESC and FNC for the dialogs below
// it, and keeps its top dialog while the point search or the EDM settings run
// over it.
#include <cstdint>
#include <memory>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ProgramIds.h"
#include "programs/cogo/COGOWorkAreaC.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;

class COGOApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kNameTextId = 2511;
    static constexpr std::uint8_t kProgramId = program_id::kCogo;
    static constexpr int kTitleTextId = 91;
    // The begin panel's layout.
    static constexpr std::int16_t kBeginPanelLayout = 2413;
    // The search kind of the job's points a calculation takes: measurements and fixed points.
    static constexpr int kSearchKind = 2;

    COGOApplC();
    ~COGOApplC() override;
    COGOApplC(const COGOApplC&) = delete;
    COGOApplC& operator=(const COGOApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    // First start: the begin panel; later starts take a pending search's result, then show the kept dialog.
    bool start() override;
    // The FNC menu goes; the top dialog is kept for the next start.
    bool stop() override;
    bool resume() override;
    bool hasDialog() const { return topDialog() != nullptr; }

    // The work area as after construction, with four successive free point ids.
    void reset();
    COGOWorkAreaC& getWorkArea() { return area_; }
    const COGOWorkAreaC& getWorkArea() const { return area_; }
    std::int32_t getPointFieldCode() const { return area_.pointFieldCode; }
    UIStringC getResultTitle() const { return area_.resultTitle; }
    void setCurrentDialogId(std::int32_t id) { area_.currentDialogId = id; }
    void setPointTaken(bool taken) { area_.pointTaken = taken ? 1 : 0; }
    bool isPointTaken() const { return area_.pointTaken != 0; }
    DialogAdgC* getKeptDialog() const { return keptDialog_.get(); }
    bool isSearchPending() const { return searchPending_ != 0; }

    // The calculations; all but the four-point and the plane offset show
    // their failure box themselves.
    bool computeInverse();
    bool computeTraverse();
    bool computeBearingBearing();
    bool computeBearingDistance();
    bool computeDistanceDistance();
    bool computeFourPoint();
    bool computeDistanceOffset();
    bool computeSetPointByDistanceOffset();
    bool computeExtension();
    bool computePlaneOffset();

    // The dialogs of a calculation type: its input dialog, its result dialog
    // (with the calculation's title, when it has one) and the choice dialog it was chosen from.
    DialogAdgC* newInputDialog(std::int32_t calculationType);
    DialogAdgC* newResultDialog(std::int32_t calculationType);
    DialogAdgC* newChoiceDialog(std::int32_t calculationType);
    // The language text of the calculation's result title; 0 for none.
    static int titleTextId(std::int32_t calculationType);

    // Recording: each answers true when the record was stored or nothing had
    // to be stored (records go to the interface), false when storing failed
    // or the surveyor declined to overwrite.
    bool recordTraverseEntry();
    bool recordBBEntry();
    bool recordBDEntry();
    bool recordDDEntry();
    bool recordFPEntry();
    bool recordDOEntry();
    bool recordSPDOEntry();
    bool recordExtensionEntry();
    bool recordPlaneOffsetEntry();
    bool recordInverseResult();
    bool recordPointResult();
    bool recordTwoPointResult();
    bool recordDistanceOffsetResult();
    bool recordPlaneOffsetResult();
    // The entry record of the current calculation, then its result; false for the inverse.
    bool recordCalculation();
    // Whether the current job holds an unflagged fixed point with exactly that id, and its key.
    bool findJobPoint(FSRecordKeyT& key, const UIStringC& pointId) const;

    // The point search for the point of the point field code: the typed id,
    // every point ("*"), or the typed id with the coordinate entry offered.
    void searchPoint(CommandC** command) { startPointSearch(command, false, false); }
    void listPoints(CommandC** command) { startPointSearch(command, false, true); }
    void searchPointWithEntry(CommandC** command) { startPointSearch(command, true, false); }
    void startPointSearch(CommandC** command, bool withEntry, bool listAll);
    // The found point into the work area; false when nothing usable was found.
    bool takeSearchedPoint();
    // Two picked points that are identical are both cleared, with a box.
    void checkIdenticalPoints();
    // The work-area point (1 to 4) that a point field code fills; 0 for a code outside 1 to 24.
    static int pointOfFieldCode(std::int32_t code);
    // Stores the coordinates in point 1 to 4; another number stores nothing.
    void setPoint2D(int point, double east, double north);
    void setPoint3D(int point, double east, double north, double height);
    // The measured point (system values 81 to 83) into the calculation's point.
    void takeMeasuredInversePoint(int point);
    void takeMeasuredTraversePoint(int point);
    void takeMeasuredBBPoint(int point);
    void takeMeasuredBDPoint(int point);
    void takeMeasuredDDPoint(int point);
    void takeMeasuredFPPoint(int point);
    void takeMeasuredDOPoint(int point);
    void takeMeasuredSPDOPoint(int point);
    void takeMeasuredExtensionPoint(int point);
    bool takeMeasuredPlaneOffsetPoint(int point);
    // True when all three are set; otherwise they are cleared and the box shown.
    bool checkPoint3D(double& east, double& north, double& height);

private:
    DialogAdgC* newBeginPanel();
    void handleKey(EventC* event, CommandC** command);
    void startFromBeginPanel(CommandC** command);
    void takeMeasuredPoint(int point, int firstPoint, int lastPoint, bool withHeight);
    // Stores the computed points under their ids with the result record, in one transaction.
    bool recordPointsWithResult(int count, const UIStringC* ids, const COGOPointT* points, const UIStringC& code,
                                class FSFieldbookItemC& result);

    COGOWorkAreaC area_;
    UIStringC beginPanelTitle_;
    UserCmdC startCommand_{CommandC::User, 0};
    std::unique_ptr<DialogAdgC> keptDialog_;
    PointSearchRequestC pointSearch_;
    std::uint8_t started_ = 0;
    std::uint8_t searchPending_ = 0;
};
