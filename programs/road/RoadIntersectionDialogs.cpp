/*
 * Runs the screens on which the start point and the intersection points of a road are entered and
 * edited. Fields are bound to member variables, and a soft key has these checked, brought into the
 * record's order of values and stored, or refused with a message box. The two entry dialogs add
 * records and report to the program how to go on; the editing dialog browses through the shared
 * road data and replaces the current record. Storage order matters throughout: the first record is
 * the start point, and a point's neighbours in that order decide whether its position is accepted.
 */
#include "programs/road/RoadIntersectionDialogs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "appsvc/RecordSavers.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadElementDialogs.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMessageBoxes.h"
#include "shell/TeskWrappers.h"

using namespace roaddesign;

namespace {
void refuse()
{
    RodInvalidMsgBoxC box;
    box.doModal();
}

// Chainage 0 is allowed; kChainageLimit itself is not.
bool isChainageValid(double chainage) { return isSet(chainage) && chainage >= 0.0 && chainage < kChainageLimit; }

// A clothoid of parameter A joining a curve of radius R has the length A^2 / R; A = 0 is no spiral.
double spiralLength(double parameter, double radius)
{
    // A parameter of 100 and a radius of 200 give 10000 / 200 = 50, and a radius of -200 gives the
    // same. The radius must not be 0 when there is a parameter, which the callers check
    // beforehand.
    return parameter == 0.0 ? 0.0 : parameter * parameter / std::fabs(radius);
}

// Closer than this in plan, an intersection point and its neighbour give a tangent without a direction.
constexpr double kShortestTangentM = 0.01;

// Value 1 of the record is east and value 2 is north. Offsets of 0.006 in both directions are
// about 0.0085 apart and count as the same point. A record that does not load counts as no match.
bool onStoredPoint(const FSRecordKeyT& key, double east, double north)
{
    FSRoadCrossDefC record;
    return record.load(key) && std::hypot(record.getValue(1) - east, record.getValue(2) - north) < kShortestTangentM;
}

// The point lies on a neighbour of its record in storage order; a point not stored yet follows the last record.
bool onNeighbour(const FSRecordKeyT& own, double east, double north)
{
    const std::vector<FSRecordKeyT> keys = RoadDesignDataC::jobKeys(FSRoadCrossDefC::kItemType);
    const auto at = std::find(keys.begin(), keys.end(), own);
    if (at == keys.end()) {
        return !keys.empty() && onStoredPoint(keys.back(), east, north);
    }
    // The tests for both ends of the list come before the steps to either side, which would
    // otherwise leave it. The record itself is not compared, so a point can be stored again
    // without having moved.
    return (at != keys.begin() && onStoredPoint(*(at - 1), east, north)) ||
           (at + 1 != keys.end() && onStoredPoint(*(at + 1), east, north));
}

UIStringC roadJob(RoadDesignDataC& data)
{
    // The current job stands in for as long as the road data names none.
    return data.roadJobName.isEmpty() ? RoadDesignDataC::currentJobName() : data.roadJobName;
}
} // namespace

J9RodLevelCrossStartPDlgC::J9RodLevelCrossStartPDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    eastField_(kEastField, &east, nullptr, kNoValue),
    northField_(kNorthField, &north, nullptr, kNoValue),
    chainageField_(kChainageField, &chainage, nullptr, kNoValue)
{
    addKeys({kLeaveKey, kStoreKey});
}

bool J9RodLevelCrossStartPDlgC::isValid()
{
    // Joins the validity of the dialog and its field objects; the numbers entered are judged
    // separately by isCrossStartValid.
    return J9RoadDlgBaseC::isValid() && eastField_.isValid() && northField_.isValid() && chainageField_.isValid();
}

bool J9RodLevelCrossStartPDlgC::isCrossStartValid() const
{
    return isChainageValid(chainage) && isSet(east) && isSet(north);
}

void J9RodLevelCrossStartPDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kLeaveKey) {
        report(command, J9RoadApplC::kBack);
        return;
    }
    if (key != kStoreKey) {
        return;
    }
    if (!isCrossStartValid()) {
        refuse();
        return;
    }
    // North, East, radius, the two further values, A1, A2 and the two spiral lengths.
    const double values[9] = {north, east, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // A start point has only a position and a chainage, so its radius, parameters and spiral
    // lengths are stored as 0.
    FSRecordKeyT stored;
    saveRoadCrossDefRecord(stored, RoadDesignDataC::chainageTextOf(chainage), roadJob(data_), values, 0);
    // The program moves on only when the record was saved. Otherwise the dialog stays, with the
    // entries still in its fields.
    if (stored.isValid()) {
        report(command, J9RoadApplC::kContinue);
    }
}

J9RodLevelCrossDlgC::J9RodLevelCrossDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    eastField_(kEastField, &east, nullptr, kNoValue),
    northField_(kNorthField, &north, nullptr, kNoValue),
    radiusField_(kRadiusField, &radius, nullptr, kNoValue),
    entryParameterField_(kEntryParameterField, &entryParameter, nullptr, kNoValue),
    exitParameterField_(kExitParameterField, &exitParameter, nullptr, kNoValue),
    spacingField_(kSpacingField, &spacing, nullptr, kNoValue)
{
    addKeys({kLeaveKey, kFinishKey, kNextKey, kSpacingPageKey, kPointPageKey, kSpiralPageKey, kStoreSpacingKey});
}

bool J9RodLevelCrossDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && eastField_.isValid() && northField_.isValid() && radiusField_.isValid() &&
           entryParameterField_.isValid() && exitParameterField_.isValid() && spacingField_.isValid();
}

bool J9RodLevelCrossDlgC::isIntersectionValid() const
{
    // A negative radius is accepted but 0 is not, as the spiral lengths are divided by it; a
    // parameter of 0 means no spiral. The neighbour test stands last, so it runs only on
    // coordinates that are set. The empty key makes it compare with the last stored point.
    return isSet(east) && isSet(north) && isSet(radius) && radius != 0.0 && isSet(entryParameter) &&
           entryParameter >= 0.0 && isSet(exitParameter) && exitParameter >= 0.0 &&
           !onNeighbour(FSRecordKeyT(), east, north);
}

// withBox decides whether a refused entry is reported. The next key passes true; the finish key
// passes false, so that finishing with empty fields raises no message.
void J9RodLevelCrossDlgC::storeIntersection(bool withBox)
{
    if (isIntersectionValid()) {
        const double values[9] = {north,          east,          radius,
                                  0.0,            0.0,           entryParameter,
                                  exitParameter,  spiralLength(entryParameter, radius),
                                  spiralLength(exitParameter, radius)};
        FSRecordKeyT key;
        // The text is a fixed zero because the layout reads a chainage from the first point only
        // and works out the rest from the lengths.
        saveRoadCrossDefRecord(key, UIStringC("0.000"), roadJob(data_), values, 0);
    } else if (withBox) {
        refuse();
    }
    // Cleared after a refusal as well as after storing, so the next point starts from empty fields
    // either way.
    east = north = radius = entryParameter = exitParameter = kNoValue;
}

void J9RodLevelCrossDlgC::storeCrossPileSpacing()
{
    if (isSet(spacing) && spacing > 0.0) {
        // Only a result of 1 brings the message of success, but the page is turned whatever the
        // result. A refused spacing leaves the page as it is.
        if (storeJobPileSpacing(roadJob(data_), spacing) == 1) {
            J9RoadMsgSaveSuccessfulBoxC box;
            box.doModal();
        }
        turnTo(1);
    } else {
        refuse();
    }
    spacing = kNoValue;
}

void J9RodLevelCrossDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kLeaveKey: report(command, J9RoadApplC::kBack); return;
    case kNextKey:
        storeIntersection(true);
        turnTo(0);
        return;
    // Stores a valid last entry and moves on in either case; an incomplete one is dropped without
    // a message.
    case kFinishKey:
        storeIntersection(false);
        report(command, J9RoadApplC::kContinue);
        return;
    case kStoreSpacingKey: storeCrossPileSpacing(); return;
    case kPointPageKey: turnTo(0); return;
    case kSpiralPageKey: turnTo(1); return;
    case kSpacingPageKey: turnTo(2); return;
    default: return;
    }
}

J9RodLevelCrossEditDlgC::J9RodLevelCrossEditDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    eastField_(kEastField, &east, nullptr, kNoValue),
    northField_(kNorthField, &north, nullptr, kNoValue),
    chainageField_(kChainageField, &chainage, nullptr, kNoValue),
    radiusField_(kRadiusField, &radius, nullptr, kNoValue),
    entryParameterField_(kEntryParameterField, &entryParameter, nullptr, kNoValue),
    exitParameterField_(kExitParameterField, &exitParameter, nullptr, kNoValue)
{
    addKeys({kEditKey, kFirstKey, kLastKey, kEndEditKey, kStoreKey});
    // Comes last because it fills the members the fields are bound to and turns to the page that
    // fits the first record.
    browseCrossRecord(RoadDesignDataC::kFirst);
}

bool J9RodLevelCrossEditDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && eastField_.isValid() && northField_.isValid() && chainageField_.isValid() &&
           radiusField_.isValid() && entryParameterField_.isValid() && exitParameterField_.isValid();
}

std::int16_t J9RodLevelCrossEditDlgC::viewingPage() const { return atStart_ ? kShowStart : kShowPoint; }

void J9RodLevelCrossEditDlgC::browseCrossRecord(int mode)
{
    // A result of 0 means that there is no record to show, so the fields and the page stay as they
    // are.
    if (data_.browseIntersection(mode) == 0) {
        return;
    }
    const FSRoadCrossDefC& record = data_.currentIntersection;
    east = record.getValue(1);
    north = record.getValue(2);
    radius = record.getValue(3);
    // The parameters are in values 8 and 9. The spiral lengths in 6 and 7 are not shown, as they
    // are worked out anew when the point is stored.
    entryParameter = record.getValue(8);
    exitParameter = record.getValue(9);
    chainage = RoadDesignDataC::chainageOfText(record.getText1());
    // The first record of the job is the start point, whatever its coordinates.
    const std::vector<FSRecordKeyT> keys = RoadDesignDataC::jobKeys(FSRoadCrossDefC::kItemType);
    atStart_ = !keys.empty() && keys.front() == data_.currentKey;
    turnTo(viewingPage());
}

// Chainage and position are checked on both editing pages, radius and parameters only on the page
// for an ordinary point. The current key lets the neighbour test look at both sides of the record.
bool J9RodLevelCrossEditDlgC::isCrossEditValid() const
{
    if (!isChainageValid(chainage) || !isSet(east) || !isSet(north) || onNeighbour(data_.currentKey, east, north)) {
        return false;
    }
    if (getPage() == kEditPoint) {
        return isSet(entryParameter) && entryParameter >= 0.0 && isSet(exitParameter) && exitParameter >= 0.0 &&
               isSet(radius) && radius != 0.0;
    }
    return true;
}

void J9RodLevelCrossEditDlgC::replaceCrossRecord()
{
    if (!isCrossEditValid()) {
        refuse();
        return;
    }
    FSRoadCrossDefC record;
    // The record is loaded afresh and only the edited values are set, so the others, such as 4 and
    // 5, keep what is stored.
    if (data_.currentKey.isValid() && record.load(data_.currentKey)) {
        // The page decides what is written: the start point gets its chainage and position,
        // another point its position, radius and parameters, with its chainage text left alone.
        if (getPage() == kEditStart) {
            record.setText1(RoadDesignDataC::narrowChainage(chainage).c_str());
            record.setValue1(east);
            record.setValue2(north);
        } else {
            record.setValue1(east);
            record.setValue2(north);
            record.setValue3(radius);
            record.setValue8(entryParameter);
            record.setValue9(exitParameter);
            // Both lengths depend on the radius as well as on the parameter, so a change of radius
            // alone has to renew them; the layout reads the lengths, not the parameters.
            record.setValue6(spiralLength(entryParameter, radius));
            record.setValue7(spiralLength(exitParameter, radius));
        }
        // The copy in memory follows only when the stored record was replaced, so the two do not
        // drift apart.
        if (record.replace()) {
            data_.currentIntersection = record;
        }
    }
    turnTo(viewingPage());
}

bool J9RodLevelCrossEditDlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    // The arrow keys browse only on the viewing pages. While editing they go on to the base class,
    // since browsing would overwrite the entries not yet stored.
    const bool viewing = getPage() == kShowStart || getPage() == kShowPoint;
    if (viewing && (keyCode == ui_keys::kUp || keyCode == ui_keys::kDown)) {
        browseCrossRecord(keyCode == ui_keys::kUp ? RoadDesignDataC::kPrevious : RoadDesignDataC::kNext);
        consumeKey(command);
        return true;
    }
    return J9RoadDlgBaseC::onKey(keyCode, command);
}

void J9RodLevelCrossEditDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    (void)command;
    switch (key) {
    case kFirstKey: browseCrossRecord(RoadDesignDataC::kFirst); return;
    case kLastKey: browseCrossRecord(RoadDesignDataC::kLast); return;
    case kEditKey:
        // Editing opens from a viewing page only, and the page shown tells whether the start point
        // or an ordinary point is edited.
        if (getPage() == kShowStart || getPage() == kShowPoint) {
            turnTo(getPage() == kShowStart ? kEditStart : kEditPoint);
        }
        return;
    // Goes back to the viewing page without storing anything.
    case kEndEditKey: turnTo(viewingPage()); return;
    case kStoreKey:
        // Storing has an effect only on the two editing pages, which replaceCrossRecord relies on
        // when it treats a page other than kEditStart as that of an ordinary point.
        if (getPage() == kEditStart || getPage() == kEditPoint) {
            replaceCrossRecord();
        }
        return;
    default: return;
    }
}
