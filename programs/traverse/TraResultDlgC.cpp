/*
 * Fills the closure screen once from the traverse model and turns its softkeys into values for the
 * calling flow. The fields are bound to the dialog's own members, so onOpened() computes the
 * closure, copies the results into those members and judges them against the job's tolerances.
 * handleCommand() then writes the shown ids back into the model's shared result block before that
 * block is stored or the adjustment is entered. HUGE_VAL marks a missing number throughout.
 */
#include "programs/traverse/TraResultDlgC.h"

#include <cmath>

#include "appsvc/SurveyMessageBoxes.h"
#include "programs/traverse/TraConfigSettingsC.h"
#include "programs/traverse/TraToleranceSettingsC.h"
#include "programs/traverse/TraverseModelC.h"
#include "services/SystemTextIds.h"
#include "programs/traverse/TraverseJob.h"

namespace {

constexpr double kMaxStations = 9999.0;

// The comparison is exact and matches positive infinity alone. Negating a missing value would give
// minus infinity, which passes as set, so negated() tests before it changes the sign.
bool isSet(double value) { return value != HUGE_VAL; }

// Computed minus known, as the result screen and the stored record carry them.
double negated(double value) { return isSet(value) ? -value : value; }

// The ratio is passed as its denominator: 12500 becomes 1/12500.0000. A missing ratio gives an
// empty text rather than a printed infinity.
void formatRatio(double ratio, UIStringC& text)
{
    if (isSet(ratio)) {
        text.format("1/%.4f", ratio);
    } else {
        text = UIStringC();
    }
}

} // namespace

// Each field receives the address of the member it shows, so later code assigns the members and
// not the fields. The numbers start as HUGE_VAL and stay so when no closure can be computed.
TraResultDlgC::TraResultDlgC()
    : CommonBaseDlgC(kDialogId),
      stationCount_(HUGE_VAL),
      totalLength_(HUGE_VAL),
      linear_(HUGE_VAL),
      angular_(HUGE_VAL),
      east_(HUGE_VAL),
      north_(HUGE_VAL),
      height_(HUGE_VAL),
      nameField_(17326, &traverseName_, nullptr),
      startField_(17327, &startId_, nullptr),
      endField_(17328, &endId_, nullptr),
      stationCountField_(17329, &stationCount_, nullptr),
      lengthField_(17330, &totalLength_, nullptr, HUGE_VAL),
      heightRatioField_(17331, &heightRatio_, nullptr),
      positionRatioField_(17332, &positionRatio_, nullptr),
      linearField_(17333, &linear_, nullptr, HUGE_VAL),
      angularField_(17334, &angular_, nullptr, 0),
      eastField_(17335, &east_, nullptr, HUGE_VAL),
      northField_(17336, &north_, nullptr, HUGE_VAL),
      heightField_(17337, &height_, nullptr, HUGE_VAL),
      linearVerdictField_(17338, &verdicts_[kLinear], nullptr),
      angularVerdictField_(17339, &verdicts_[kAngular], nullptr),
      eastVerdictField_(17340, &verdicts_[kEast], nullptr),
      northVerdictField_(17341, &verdicts_[kNorth], nullptr),
      heightVerdictField_(17342, &verdicts_[kHeight], nullptr)
{
    stationCountField_.setDecimals(0);
    stationCountField_.setRange(1.0, kMaxStations);
    // A verdict that is not tested later keeps this blank, which tells it apart from both the
    // within and the exceeded text.
    for (UIStringC& verdict : verdicts_) {
        verdict = UIStringC(" ");
    }
    // The adapters have different types, so each is cast to the common base to be set read-only in
    // one loop. A field added to the dialog has to be entered here and in isValid() as well.
    for (LeafEdAdgC* field :
         {static_cast<LeafEdAdgC*>(&nameField_), static_cast<LeafEdAdgC*>(&startField_),
          static_cast<LeafEdAdgC*>(&endField_), static_cast<LeafEdAdgC*>(&stationCountField_),
          static_cast<LeafEdAdgC*>(&lengthField_), static_cast<LeafEdAdgC*>(&heightRatioField_),
          static_cast<LeafEdAdgC*>(&positionRatioField_), static_cast<LeafEdAdgC*>(&linearField_),
          static_cast<LeafEdAdgC*>(&angularField_), static_cast<LeafEdAdgC*>(&eastField_),
          static_cast<LeafEdAdgC*>(&northField_), static_cast<LeafEdAdgC*>(&heightField_),
          static_cast<LeafEdAdgC*>(&linearVerdictField_), static_cast<LeafEdAdgC*>(&angularVerdictField_),
          static_cast<LeafEdAdgC*>(&eastVerdictField_), static_cast<LeafEdAdgC*>(&northVerdictField_),
          static_cast<LeafEdAdgC*>(&heightVerdictField_)}) {
        field->setReadOnly(true);
    }
    // The four keys share one command object, so handleCommand() tells them apart by the pressed
    // key and not by the command.
    for (const std::int16_t key : {kAdjustKey, kStoreKey, kMeasureKey, kTolerancesKey}) {
        softkeys_.addKey(key, &command_);
    }
}

bool TraResultDlgC::isValid()
{
    return CommonBaseDlgC::isValid() && nameField_.isValid() && startField_.isValid() && endField_.isValid() &&
           stationCountField_.isValid() && lengthField_.isValid() && heightRatioField_.isValid() &&
           positionRatioField_.isValid() && linearField_.isValid() && angularField_.isValid() &&
           eastField_.isValid() && northField_.isValid() && heightField_.isValid() &&
           linearVerdictField_.isValid() && angularVerdictField_.isValid() && eastVerdictField_.isValid() &&
           northVerdictField_.isValid() && heightVerdictField_.isValid() && softkeys_.isValid();
}

// Fills both flag arrays completely on every call, so callers need not clear them. A value counts
// as tested when the check is on and both it and its limit are set; an untested one is reported as
// not exceeded.
bool TraResultDlgC::exceededTolerances(const TraverseResultC& result, const TraToleranceSettingsC& tolerances,
                                       bool (&exceeded)[kVerdictCount], bool (&tested)[kVerdictCount])
{
    // The order of this array and of the limits below must follow VerdictT, because the loop pairs
    // them by index and the callers read the flags by the same numbers.
    const double values[kVerdictCount] = {result.linearMisclosure, result.angularMisclosure, result.misclosureEast,
                                          result.misclosureNorth, result.heightMisclosure};
    const double limits[kVerdictCount] = {tolerances.getLinearTolerance(), tolerances.getAngleTolerance(),
                                          tolerances.getEastTolerance(), tolerances.getNorthTolerance(),
                                          tolerances.getHeightTolerance()};
    bool any = false;
    for (int i = 0; i < kVerdictCount; ++i) {
        tested[i] = tolerances.isCheckOn() && isSet(values[i]) && isSet(limits[i]);
        // The sign is ignored and the limit itself still passes: with a limit of 0.02, a
        // misclosure of -0.02 is within and -0.03 is exceeded. The result block holds East, North
        // and height with the opposite sign to the screen, which makes no difference here.
        exceeded[i] = tested[i] && limits[i] < std::fabs(values[i]);
        any = any || exceeded[i];
    }
    return any;
}

void TraResultDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    // The closure is computed and the warning shown at the first opening alone; a later call ends
    // here and leaves the members as they were.
    if (!takeFirstOpen()) {
        return;
    }
    TraConfigSettingsC configuration;
    configuration.loadFromJob();
    traverseName_ = configuration.getTraverseName();
    TraverseModelC& model = TraverseModelC::getInstance();
    // This is a reference into the model, so the values that computeClosure() writes are visible
    // through it afterwards.
    TraverseResultC& result = model.getResult();
    if (model.computeClosure()) {
        stationCount_ = static_cast<double>(result.stationCount);
        totalLength_ = result.totalLength;
        formatRatio(result.heightPrecisionRatio, heightRatio_);
        formatRatio(result.positionPrecisionRatio, positionRatio_);
        linear_ = result.linearMisclosure;
        angular_ = result.angularMisclosure;
        // These three change sign for display alone; the result block keeps its own sign. The
        // linear and angular misclosures are shown as they come.
        east_ = negated(result.misclosureEast);
        north_ = negated(result.misclosureNorth);
        height_ = negated(result.heightMisclosure);
    }
    TraToleranceSettingsC tolerances;
    tolerances.loadFromJob();
    bool exceeded[kVerdictCount] = {};
    bool tested[kVerdictCount] = {};
    const bool anyExceeded = exceededTolerances(result, tolerances, exceeded, tested);
    for (int i = 0; i < kVerdictCount; ++i) {
        if (tested[i]) {
            verdicts_[i] = UIStringC(exceeded[i] ? kExceededTextId : kWithinTextId);
        }
    }
    // With the check switched off there are no verdicts, and the key that leads to the tolerances
    // is put in state 2.
    if (!tolerances.isCheckOn()) {
        softkeys_.setKeyState(kTolerancesKey, 2);
    }
    if (const TraPointC* start = model.getPoint(TraverseModelC::kStartPoint)) {
        startId_ = start->getPointId();
    }
    // A traverse without a defined closing point ends at the current station, so the end id then
    // comes from the system text of the station.
    const TraPointC* closing = model.getPoint(TraverseModelC::kClosingPoint);
    endId_ = closing != nullptr && closing->isDefined() ? closing->getPointId()
                                                        : traverse::readSystemText(systemText::stationPointId);
    // One adjustable part is enough: a traverse whose heights alone can be adjusted still gets the
    // adjust key.
    const bool adjustable = result.coordinatesAdjustable != 0 || result.heightsAdjustable != 0;
    softkeys_.setKeyState(kAdjustKey, adjustable ? 0 : 2);
    // The box is modal and comes last, when the values, verdicts and key states are already set.
    if (anyExceeded) {
        ErrToleranceExceededMsgC box(true);
        box.doModal();
    }
}

// The stored result and the adjustment work on the model's block, while the ids and the name were
// gathered in this dialog. Both key branches therefore call this before they go on.
void TraResultDlgC::copyIdsIntoResult()
{
    TraverseResultC& result = TraverseModelC::getInstance().getResult();
    result.startPointId = startId_;
    result.endPointId = endId_;
    result.traverseName = traverseName_;
}

// The pointer passed in must not be null, though the command it points to may be. Commands that do
// not come from this dialog's softkeys go to the base class.
void TraResultDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getTarget() != &softkeys_) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    TraverseModelC& model = TraverseModelC::getInstance();
    switch (softkeys_.getPressedKey()) {
    case kAdjustKey: {
        copyIdsIntoResult();
        // The tolerances are read from the job again, so a change made since the dialog opened
        // counts.
        TraToleranceSettingsC tolerances;
        tolerances.loadFromJob();
        bool exceeded[kVerdictCount] = {};
        bool tested[kVerdictCount] = {};
        // The box informs and does not block: the adjustment is entered whether or not a tolerance
        // is exceeded.
        if (exceededTolerances(model.getResult(), tolerances, exceeded, tested)) {
            ErrToleranceExceededMsgC box(false);
            box.doModal();
        }
        sendValue(command, kToAdjustment);
        return;
    }
    case kStoreKey:
        copyIdsIntoResult();
        // A failed store shows a box, but the steps below still run and the dialog still leads on
        // to the processing.
        if (!model.storeResult()) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
        // The choices and flags are reset after storeResult(), which therefore still sees the
        // values the traverse was closed with. Moving them up would change what it works from.
        model.setMethod(TraverseModelC::kHelmert2D);
        model.setHeightDistribution(TraverseModelC::kNoDistribution);
        model.setScaleChoice(TraverseModelC::kKeepDistances);
        model.getResult().coordinatesAdjustable = 0;
        model.getResult().heightsAdjustable = 0;
        sendValue(command, kToProcessing);
        return;
    case kMeasureKey: sendValue(command, kToPoints); return;
    case kTolerancesKey: sendValue(command, kToTolerances); return;
    default: consume(command); return;
    }
}
