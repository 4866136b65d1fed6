/*
 * Carries out the input cycle that the calculation dialogs share; the constructors bind fields to
 * the work area by pointer and differ mainly in fields, keys and checks. A key passes the focused
 * field first, then the dialog, and a resulting user command reaches onUserCommand, where the
 * target tells a soft key from a confirmed field. calculate checks the inputs, runs the
 * computation and only then replaces the dialog by its result, so a failure leaves the inputs on
 * the screen. The point-taken flag and the point field code are shared through the program and its
 * work area.
 */
#include "programs/cogo/COGOInputDialogs.h"

#include <cmath>

#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGOMeaDlgC.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"

namespace {
constexpr double kNoValue = COGOWorkAreaC::kNoValue;
// Four plane-offset points closer than this in each coordinate are one point (metres).
constexpr double kIdenticalPoints = 0.001;

// Only values below the marker count as given: the marker itself, anything larger and NaN are
// unset, while zero and negative values are set.
bool isSet(double value)
{
    return value < kNoValue;
}

// The points are given by their work-area numbers, and the first one without plan coordinates ends
// the test: {1, 2} with only point 1 complete gives false.
bool planOf(const COGOWorkAreaC& area, std::initializer_list<int> points)
{
    for (const int point : points) {
        if (!area.point(point).hasPlan()) {
            return false;
        }
    }
    return true;
}

// The values a calculation must be given before it runs; heights are never asked for here.
bool requiredValuesSet(const COGOWorkAreaC& area, std::int32_t calculationType)
{
    switch (calculationType) {
    case COGOWorkAreaC::kInverse: return planOf(area, {1, 2});
    // distance2 is required here too, but the dialog's constructor presets it to 0.0, which counts
    // as set, so an untouched offset passes.
    case COGOWorkAreaC::kTraverse:
        return isSet(area.azimuth1) && isSet(area.distance1) && isSet(area.distance2) && planOf(area, {1});
    case COGOWorkAreaC::kBearingBearing:
        return isSet(area.azimuth1) && isSet(area.azimuth2) && planOf(area, {1, 2});
    case COGOWorkAreaC::kBearingDistance:
        return isSet(area.azimuth1) && isSet(area.circleDistance2) && planOf(area, {1, 2});
    case COGOWorkAreaC::kDistanceDistance:
        return isSet(area.circleDistance1) && isSet(area.circleDistance2) && planOf(area, {1, 2});
    case COGOWorkAreaC::kFourPoint:
    case COGOWorkAreaC::kPlaneOffset: return planOf(area, {1, 2, 3, 4});
    case COGOWorkAreaC::kDistanceOffset: return planOf(area, {1, 2, 3});
    // This dialog presets neither distance, unlike the traverse, so both must have been given.
    case COGOWorkAreaC::kSetPoint:
        return isSet(area.distance2) && isSet(area.distance1) && planOf(area, {1, 2});
    case COGOWorkAreaC::kExtension: return planOf(area, {1, 2}) && isSet(area.distance1);
    default: return false;
    }
}

// Runs the calculation; the four-point intersection and the plane offset leave their box to the dialog.
bool runCalculation(COGOApplC& program, std::int32_t calculationType)
{
    switch (calculationType) {
    case COGOWorkAreaC::kInverse: return program.computeInverse();
    case COGOWorkAreaC::kTraverse: return program.computeTraverse();
    case COGOWorkAreaC::kBearingBearing: return program.computeBearingBearing();
    case COGOWorkAreaC::kBearingDistance: return program.computeBearingDistance();
    case COGOWorkAreaC::kDistanceDistance: return program.computeDistanceDistance();
    case COGOWorkAreaC::kDistanceOffset: return program.computeDistanceOffset();
    case COGOWorkAreaC::kSetPoint: return program.computeSetPointByDistanceOffset();
    case COGOWorkAreaC::kExtension: return program.computeExtension();
    case COGOWorkAreaC::kFourPoint:
    case COGOWorkAreaC::kPlaneOffset: {
        const bool found = calculationType == COGOWorkAreaC::kFourPoint ? program.computeFourPoint()
                                                                         : program.computePlaneOffset();
        if (!found) {
            COGOCalDlgC box;
            box.doModal();
        }
        return found;
    }
    default: return false;
    }
}

// The box needs a default constructor; it lives on the stack for its modal run, so nothing is left
// to delete.
template <class Box> void show()
{
    Box box;
    box.doModal();
}
} // namespace

// The type goes into the shared work area at construction, not at opening, so merely creating an
// input dialog already changes the current calculation.
COGOSetDlgC::COGOSetDlgC(std::int16_t dialogId, std::int32_t calculationType, COGOApplC& program,
                         std::int16_t barId)
    : UserDialogAdgC(dialogId, 0), program_(program), area_(program.getWorkArea()),
      calculationType_(calculationType), softkeys_(barId)
{
    area_.calculationType = calculationType;
}

// Closes while fields_ and softkeys_ still exist. A derived class with adapters of its own must
// also close in its own destructor, because its members are gone before this one runs.
COGOSetDlgC::~COGOSetDlgC()
{
    close();
}

// fields_ owns the adapter and pointFields_ keeps a plain pointer, which stays valid when the
// vectors grow because each adapter has its own allocation. The codes run from 1 to 24 over the
// ten dialogs without a repeat, so a code alone names dialog and point: 5 is point 2 of the
// bearing-bearing dialog.
void COGOSetDlgC::addPointField(std::int16_t id, int point, std::int32_t code, std::int16_t advanceTo)
{
    fields_.push_back(std::make_unique<PointNoAdgC>(id, &area_.pointId(point), &confirm_));
    pointFields_.push_back({fields_.back().get(), point, code, advanceTo});
}

// The field keeps working on the caller's double, so value must outlive the dialog; the
// constructors pass members of the work area.
void COGOSetDlgC::addAngleField(std::int16_t id, double* value, bool confirms)
{
    fields_.push_back(std::make_unique<AngleAdgC>(id, value, confirms ? &confirm_ : nullptr, 0));
}

void COGOSetDlgC::addDistanceField(std::int16_t id, double* value, bool confirms)
{
    fields_.push_back(std::make_unique<DistanceAdgC>(id, value, confirms ? &confirm_ : nullptr, kNoValue));
}

// Each constructor must call this, since keys_ has no initial ids and onSoftKey compares the
// pressed key with them.
void COGOSetDlgC::addKeys(const KeysT& keys)
{
    keys_ = keys;
    for (const std::int16_t key : {keys.measure, keys.search, keys.list, keys.coordinates}) {
        softkeys_.addKey(key, &confirm_);
    }
    // The further keys do nothing; they are added so that the bar knows them.
    for (const std::int16_t key : keys.further) {
        softkeys_.addKey(key, &confirm_);
    }
    softkeys_.addKey(keys.calculate, &confirm_);
}

bool COGOSetDlgC::isValid()
{
    if (!UserDialogAdgC::isValid()) {
        return false;
    }
    for (const auto& field : fields_) {
        if (!field->isValid()) {
            return false;
        }
    }
    return softkeys_.isValid();
}

void COGOSetDlgC::onOpened()
{
    if (const DialogAdgC* top = program_.topDialog()) {
        program_.setCurrentDialogId(top->getId());
    }
    // The flag is only read here; ESC and calculate clear it.
    if (program_.isPointTaken()) {
        for (const PointFieldT& pointField : pointFields_) {
            if (cogo::hasFocus(*this, *pointField.field)) {
                if (pointField.advanceTo != 0) {
                    focusFieldById(pointField.advanceTo);
                }
                // Stops after one step, because the field just focused may be the next in the
                // loop. Without this the four-point dialog would run on from 11191 through 11192
                // and 11193 to 11194 after a single point.
                break;
            }
        }
    }
    UserDialogAdgC::onOpened();
}

void COGOSetDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command, [&](std::uint32_t code) { handleKey(code, command); },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

void COGOSetDlgC::handleKey(std::uint32_t code, CommandC** command)
{
    // A filled slot means that the focused field has already answered ESC, and then the dialog
    // stays.
    if (*command == nullptr && code == ui_keys::kEsc) {
        // If the flag stayed set, the next input dialog to open would move its focus on although
        // no point was taken there.
        program_.setPointTaken(false);
        cogo::replaceDialogBy(command, program_.newChoiceDialog(calculationType_));
    }
}

void COGOSetDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onUserCommand(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

// Callers also rely on the side effect: the code of the focused field goes into the work area.
// When an angle, a distance or the list has the focus, the code stays as it was.
const COGOSetDlgC::PointFieldT* COGOSetDlgC::focusedPointField()
{
    for (const PointFieldT& pointField : pointFields_) {
        if (cogo::hasFocus(*this, *pointField.field)) {
            area_.pointFieldCode = pointField.code;
            return &pointField;
        }
    }
    return nullptr;
}

// Works on the work-area value itself, so clearing it makes requiredValuesSet fail until a new
// distance is given. For example, -5 shows the box and becomes kNoValue, while 0 is accepted.
bool COGOSetDlgC::refuseNegative(double& distance)
{
    if (!(distance < 0.0)) {
        return false;
    }
    show<CheckInputDlgC>();
    distance = kNoValue;
    return true;
}

void COGOSetDlgC::onUserCommand(CommandC** command)
{
    // Called for its side effect alone, so that the point field code is current before a branch
    // below acts.
    focusedPointField();
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        onSoftKey(softkeys_.getPressedKey(), command);
        return;
    }
    // Point fields are recognised by the address of their adapter and so need no case in the
    // switch below.
    for (const PointFieldT& pointField : pointFields_) {
        if (target == pointField.field) {
            // A typed id leaves the point incomplete until it is searched or measured.
            area_.point(pointField.point).east = kNoValue;
            cogo::consumeKey(command);
            return;
        }
    }
    // The target is known only as an event handler. If it is null or no adapter, the cast gives
    // null and the id 0 leads to the default.
    const auto* adapter = dynamic_cast<const AdgetC*>(target);
    switch (adapter != nullptr ? adapter->getId() : 0) {
    // Besides clearing a negative distance, the traverse puts the focus back on the field so that
    // it can be typed again.
    case TraSetDlgC::kDistanceField:
        if (refuseNegative(area_.distance1)) {
            focusFieldById(TraSetDlgC::kDistanceField);
        }
        break;
    // 11149 belongs to the bearing-distance dialog, 11178 and 11179 to the distance-distance
    // dialog. The ids do not repeat within the family, so one switch can serve it.
    case 11149: refuseNegative(area_.circleDistance2); break;
    case 11178: refuseNegative(area_.circleDistance1); break;
    case 11179: refuseNegative(area_.circleDistance2); break;
    case ExtenSetDlgC::kBaseList: onListConfirmed(command); break;
    default: break;
    }
    // A handler may have answered already, as the extension's list does with its result dialog.
    // Only a user command still in the slot becomes a no-operation, so that answer is kept.
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        cogo::consumeKey(command);
    }
}

void COGOSetDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    const PointFieldT* focused = focusedPointField();
    if (key == keys_.measure) {
        measure(command);
    } else if (key == keys_.search || key == keys_.list || key == keys_.coordinates) {
        // These three keys fill one particular point, so without a focused point field there is
        // nothing to fill and the box says so.
        if (focused == nullptr) {
            show<PosFocusDlgC>();
            cogo::consumeKey(command);
        } else if (key == keys_.search) {
            program_.searchPoint(command);
        } else if (key == keys_.list) {
            program_.listPoints(command);
        } else {
            program_.searchPointWithEntry(command);
        }
    } else if (key == keys_.calculate) {
        calculate(command);
    } else {
        // The further keys end here.
        cogo::consumeKey(command);
    }
}

// The derived class chooses the test through measureTest. A case that pushes the measuring dialog
// returns at once; one that refuses breaks to the consumeKey at the end, which would otherwise
// overwrite the push.
void COGOSetDlgC::measure(CommandC** command)
{
    const PointFieldT* focused = focusedPointField();
    // False both without a focused point field and with an empty id. kFocusAndId therefore shows
    // one box for both, while kFocusFirst tests the focus separately and shows a different box for
    // each.
    const bool idGiven = focused != nullptr && !area_.pointId(focused->point).isEmpty();
    switch (measureTest()) {
    case kSinglePoint:
        if (area_.pointId(1).isEmpty()) {
            show<CheckPtDlgC>();
            break;
        }
        // The focus may be on the azimuth or a distance, where focusedPointField leaves an older
        // code standing. The code of the only point field is therefore set outright, 3 in the
        // traverse.
        area_.pointFieldCode = pointFields_.front().code;
        cogo::pushDialogBy(command, new COGOMeaDlgC(program_));
        return;
    case kFocusAndId:
        if (!idGiven) {
            show<CheckPtDlgC>();
            break;
        }
        cogo::pushDialogBy(command, new COGOMeaDlgC(program_));
        return;
    case kFocusFirst:
        if (focused == nullptr) {
            show<PosFocusDlgC>();
        } else if (!idGiven) {
            show<CheckPtDlgC>();
        } else {
            cogo::pushDialogBy(command, new COGOMeaDlgC(program_));
            return;
        }
        break;
    }
    cogo::consumeKey(command);
}

void COGOSetDlgC::calculate(CommandC** command)
{
    program_.setPointTaken(false);
    // The slot is answered first, so each early return below leaves a no-operation and an open
    // dialog. Only the last statement replaces it by the result dialog.
    cogo::consumeKey(command);
    // Must come before the completeness test because it can change the inputs: the
    // bearing-distance dialog clears a negative distance, and the extension stores the chosen base
    // point.
    if (!checkBeforeCalculating()) {
        return;
    }
    if (!requiredValuesSet(area_, calculationType_)) {
        show<CheckValueDlgC>();
        return;
    }
    if (calculationType_ == COGOWorkAreaC::kPlaneOffset) {
        // Four points that agree within a millimetre in every coordinate are one point.
        const auto differs = [&](int a, int b) {
            const COGOPointT& p = area_.point(a);
            const COGOPointT& q = area_.point(b);
            // Written as not less than, so a NaN coordinate counts as a difference. East values of
            // 10.0000 and 10.0004 agree; 10.0000 and 10.0020 differ, and one such coordinate is
            // enough to tell two points apart.
            return !(std::fabs(p.east - q.east) < kIdenticalPoints) ||
                   !(std::fabs(p.north - q.north) < kIdenticalPoints) ||
                   !(std::fabs(p.height - q.height) < kIdenticalPoints);
        };
        if (!differs(1, 2) && !differs(1, 3) && !differs(1, 4) && !differs(2, 3) && !differs(3, 4)) {
            show<RepMsgPointIdenticalDlgC>();
            return;
        }
    }
    // After a failed computation the dialog stays open with its values, ready to be corrected.
    if (!runCalculation(program_, calculationType_)) {
        return;
    }
    const int titleId = COGOApplC::titleTextId(calculationType_);
    // A type without a title text gives 0, and the title already in the work area stays.
    if (titleId != 0) {
        area_.resultTitle = UIStringC(titleId);
    }
    cogo::replaceDialogBy(command, program_.newResultDialog(calculationType_));
}

InvSetDlgC::InvSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kInverse, program, 11040)
{
    addPointField(11036, 1, 1, 11037);
    addPointField(11037, 2, 2, 0);
    // The angle and the distance are not required values; calculate asks only for the plan
    // coordinates of points 1 and 2.
    addAngleField(11038, &area_.inverseAngle, false);
    addDistanceField(11039, &area_.distance1, true);
    // 11045 has no settled action and does nothing; 11046 neither.
    addKeys({11041, 11042, 11043, 11044, {11045, 11046}, 11047});
}

// The base's handleKey is private and knows only ESC, so ESC is repeated here beside the refused
// keys. Both apply only while the focused field has left the slot empty.
void InvSetDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // The user keys and FNC do nothing in the inverse.
            if (*command == nullptr && cogo::isUserOrMeasuringKey(code)) {
                cogo::refuseKey(command);
                return;
            }
            if (*command == nullptr && code == ui_keys::kEsc) {
                program_.setPointTaken(false);
                cogo::replaceDialogBy(command, program_.newChoiceDialog(COGOWorkAreaC::kInverse));
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

TraSetDlgC::TraSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kTraverse, program, 11120)
{
    // The only point field of this dialog, which is why measureTest answers kSinglePoint and
    // measure may take the front entry whatever has the focus.
    addPointField(11116, 1, 3, 11117);
    addAngleField(11117, &area_.azimuth1, true);
    addDistanceField(kDistanceField, &area_.distance1, true);
    addDistanceField(11119, &area_.distance2, true);
    // The traverse runs without an offset unless one is typed.
    area_.distance2 = 0.0;
    addKeys({11121, 11122, 11123, 11124, {11125, 11126}, 11127});
}

BBSetDlgC::BBSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kBearingBearing, program, 11135)
{
    // Each point is followed by its own azimuth: once taken, point 1 hands the focus to 11132 and
    // point 2 to 11134.
    addPointField(11131, 1, 4, 11132);
    addAngleField(11132, &area_.azimuth1, true);
    addPointField(11133, 2, 5, 11134);
    addAngleField(11134, &area_.azimuth2, true);
    addKeys({11136, 11137, 11138, 11139, {11140}, 11141});
}

BDSetDlgC::BDSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kBearingDistance, program, 11150)
{
    // The ids do not follow the order of entry: 11146 and 11147 are the points, so point 1 jumps
    // over 11147 to its azimuth 11148, and point 2 goes to its distance 11149.
    addPointField(11146, 1, 6, 11148);
    addAngleField(11148, &area_.azimuth1, false);
    addPointField(11147, 2, 7, 11149);
    addDistanceField(11149, &area_.circleDistance2, true);
    addKeys({11151, 11152, 11153, 11154, {}, 11156});
}

// Repeats the test made when 11149 is confirmed, for a negative value still there when calculate
// is pressed. Returning false ends calculate before its missing-value test, so the cleared
// distance does not bring up a second box. refuseNegative is private to the base and reached
// through its friend declaration.
bool BDSetDlgC::checkBeforeCalculating()
{
    return !refuseNegative(area_.circleDistance2);
}

DDSetDlgC::DDSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kDistanceDistance, program, 11181)
{
    // Each point is followed by its own circle distance, circleDistance1 in 11178 and
    // circleDistance2 in 11179. onUserCommand tests these two ids for negative values, so changing
    // an id here means changing it there.
    addPointField(11176, 1, 8, 11178);
    addDistanceField(11178, &area_.circleDistance1, true);
    addPointField(11177, 2, 9, 11179);
    addDistanceField(11179, &area_.circleDistance2, true);
    addKeys({11182, 11183, 11184, 11185, {11186}, 11187});
}

FPSetDlgC::FPSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kFourPoint, program, 11195)
{
    // Points taken in turn lead the focus from 11191 to 11194, where the 0 ends the chain.
    addPointField(11191, 1, 10, 11192);
    addPointField(11192, 2, 11, 11193);
    addPointField(11193, 3, 12, 11194);
    addPointField(11194, 4, 13, 0);
    addKeys({11196, 11197, 11198, 11199, {11200}, 11201});
}

DOSetDlgC::DOSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kDistanceOffset, program, 11209)
{
    // The input is three points and no number, so only their plan coordinates are checked before
    // calculating.
    addPointField(11206, 1, 14, 11207);
    addPointField(11207, 2, 15, 11208);
    addPointField(11208, 3, 16, 0);
    addKeys({11210, 11211, 11212, 11213, {11214}, 11215});
}

SPDOSetDlgC::SPDOSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kSetPoint, program, 11320)
{
    // After point 2 the focus goes to 11318, the first distance. onUserCommand has no case for
    // 11318 or 11319, so a negative distance is accepted in both.
    addPointField(11316, 1, 17, 11317);
    addPointField(11317, 2, 18, 11318);
    addDistanceField(11318, &area_.distance1, true);
    addDistanceField(11319, &area_.distance2, true);
    addKeys({11321, 11322, 11323, 11324, {11325}, 11326});
}

ExtenSetDlgC::ExtenSetDlgC(COGOApplC& program) : COGOSetDlgC(kDialogId, COGOWorkAreaC::kExtension, program, 11335)
{
    addPointField(11331, 1, 19, 11332);
    // Point 2 hands the focus to the list and not to the length, so the base point is chosen next.
    addPointField(11332, 2, 20, kBaseList);
    addDistanceField(11334, &area_.distance1, true);
    // The items are the work area's ids themselves, so the list always shows the current ones.
    baseList_.addItem(&area_.pointId(1), &confirm_);
    // The order of the items matters: the initial selection below counts from 0, so 1 means this
    // second item.
    baseList_.addItem(&area_.pointId(2), &confirm_);
    // The extension runs from point 2 unless the surveyor chooses point 1.
    baseList_.selectInitial(1);
    addKeys({11336, 11337, 11338, 11339, {11340}, 11341});
}

// baseList_ is destroyed before the base destructor runs, so the dialog must be closed here, while
// the list still exists.
ExtenSetDlgC::~ExtenSetDlgC()
{
    close();
}

void ExtenSetDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // ESC leaves to the menu even when the focused field has answered it.
            if (code == ui_keys::kEsc) {
                program_.setPointTaken(false);
                cogo::replaceDialogBy(command, program_.newChoiceDialog(COGOWorkAreaC::kExtension));
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

// Stores the text of the selected item, not its position; without a selection the earlier base id
// stays. It never refuses, and onListConfirmed calls it just for this copy.
bool ExtenSetDlgC::checkBeforeCalculating()
{
    if (const UIStringC* selected = baseList_.getSelectedText()) {
        area_.extensionBaseId = *selected;
    }
    return true;
}

void ExtenSetDlgC::onListConfirmed(CommandC** command)
{
    checkBeforeCalculating();
    // Only the base point and the length are needed; a missing value shows nothing.
    int base = 0;
    // The ids are compared as text and point 1 comes first, so it is the base when both points
    // carry the same id.
    if (area_.extensionBaseId == area_.pointId(1)) {
        base = 1;
    } else if (area_.extensionBaseId == area_.pointId(2)) {
        base = 2;
    }
    // The order of the tests matters: point is asked only for a base that was found, and
    // computeExtension runs only once the base has plan coordinates and the length is set.
    if (base == 0 || !area_.point(base).hasPlan() || !isSet(area_.distance1) || !program_.computeExtension()) {
        cogo::consumeKey(command);
        return;
    }
    area_.resultTitle = UIStringC(COGOApplC::titleTextId(COGOWorkAreaC::kExtension));
    cogo::replaceDialogBy(command, program_.newResultDialog(COGOWorkAreaC::kExtension));
}

PlaneOffsetSetDlgC::PlaneOffsetSetDlgC(COGOApplC& program)
    : COGOSetDlgC(kDialogId, COGOWorkAreaC::kPlaneOffset, program, 11395)
{
    // Four points in a chain as in the four-point dialog, but for this type calculate also turns
    // away points that coincide before it computes.
    addPointField(11391, 1, 21, 11392);
    addPointField(11392, 2, 22, 11393);
    addPointField(11393, 3, 23, 11394);
    addPointField(11394, 4, 24, 0);
    addKeys({11396, 11397, 11398, 11399, {11400}, 11401});
}
