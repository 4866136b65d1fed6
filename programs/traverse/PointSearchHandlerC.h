#pragma once
// The point input of the traverse dialogs that define a point by its id: the
// id as typed, resolved in the job at once when it names exactly one point,
// otherwise handed to the point-search program, whose result the dialog
// takes when it is opened again.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"

class PointSearchHandlerC {
public:
    // The point-search modes of the two kinds of search: every point, or the known points first.
    static constexpr int kAllPointsMode = 1;
    static constexpr int kFixedPointsMode = 0;

    PointSearchHandlerC() = default;
    virtual ~PointSearchHandlerC() = default;
    PointSearchHandlerC(const PointSearchHandlerC&) = delete;
    PointSearchHandlerC& operator=(const PointSearchHandlerC&) = delete;

    // Each makes the slot's command a call of the point search.
    virtual void searchAll(CommandC** command);
    virtual void searchById(CommandC** command);
    virtual void searchFixedById(CommandC** command);
    // The typed id: a single point of the job is taken at once, otherwise the search by id starts.
    virtual void findPoint(CommandC** command);
    // The search's result; true when it gave a point with East and North.
    virtual bool takeResult(UIStringC& pointId, double& east, double& north, double& height);
    virtual void setPoint(const UIStringC& pointId, double north, double east, double height)
    {
        (void)pointId;
        (void)north;
        (void)east;
        (void)height;
    }

    bool isSearchPending() const { return searchPending_ != 0; }
    void clearSearchPending() { searchPending_ = 0; }
    UIStringC& getHandlerPointId() { return pointId_; }

    // The points of the current job with the id, at most two: stations, measurements with a distance
    // (not of the orientation and set-up programs) and fixed points; the key of a single one.
    static int countPoints(const UIStringC& pointId, FSRecordKeyT& single);

private:
    void search(CommandC** command, const UIStringC& pointId, int mode);

    PointSearchRequestC request_;
    std::uint8_t searchPending_ = 0;
    UIStringC pointId_;
};
