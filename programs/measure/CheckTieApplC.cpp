/*
 * Computes the tie between the two points in the check-tie slots and shows one dialog for it.
 * start() calls openDialog(), which picks a notice or the data dialog; isValidTie() runs compute()
 * on the way, so the public result members are filled before the data dialog is built on them.
 * Closing a notice ends the program through handleCommand().
 */
#include "programs/measure/CheckTieApplC.h"

#include "appsvc/CheckTieSlots.h"
#include "appsvc/GradeText.h"
#include "platform/Angles.h"
#include "programs/measure/ChtDataDlgC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "shell/TeskWrappers.h"

namespace {

// The test keeps "no value" recognisable: 5 minus an infinite HUGE_VAL would be minus infinity,
// which no longer equals HUGE_VAL, and two missing heights would give NaN.
double difference(double a, double b) { return a == HUGE_VAL || b == HUGE_VAL ? HUGE_VAL : a - b; }
} // namespace

bool CheckTieApplC::compute()
{
    // Everything is reset first, so a computation that stops early leaves no results of an earlier
    // one. The ids are filled before the coordinates are tested and can be present even when the
    // result is false.
    eastDifference = northDifference = heightDifference = bearing = HUGE_VAL;
    horizontalDistance = reducedDistance = slopeDistance = HUGE_VAL;
    laterPointId = earlierPointId = gradeText = UIStringC();
    const CheckTiePointT later = readLatestCheckTiePoint();
    const CheckTiePointT earlier = readEarlierCheckTiePoint();
    if (later.idRead) {
        laterPointId = UIStringC(later.id);
    }
    if (earlier.idRead) {
        earlierPointId = UIStringC(earlier.id);
    }
    if (!later.valuesRead || !earlier.valuesRead) {
        return false;
    }
    // The heights may be missing: then the height difference and what follows from it are no-value.
    if (later.east == HUGE_VAL || later.north == HUGE_VAL || earlier.east == HUGE_VAL || earlier.north == HUGE_VAL) {
        return false;
    }
    eastDifference = later.east - earlier.east;
    northDifference = later.north - earlier.north;
    heightDifference = difference(later.height, earlier.height);
    // With east as the first argument the angle runs clockwise from north, and the added full turn
    // makes it positive. East -1, north 0 gives -1.5708, then about 4.7124, or 270 degrees; east
    // 1, north 0 gives 7.8540, which fmod brings back to 1.5708.
    bearing = std::fmod(std::atan2(eastDifference, northDifference) + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
    // The slots hold grid coordinates: the reduced distance is their plan distance, the horizontal distance the
    // ground distance that the slope and the grade are formed with.
    planDistances(eastDifference, northDifference, horizontalDistance, reducedDistance);
    if (heightDifference != HUGE_VAL) {
        slopeDistance = std::sqrt(horizontalDistance * horizontalDistance + heightDifference * heightDifference);
    }
    formatGradePercent(horizontalDistance, heightDifference, gradeText);
    return true;
}

bool CheckTieApplC::isValidTie()
{
    if (!compute()) {
        return false;
    }
    // A missing value never counts as a difference.
    const auto outside = [](double value, double limit) { return value != HUGE_VAL && std::fabs(value) > limit; };
    if (outside(bearing, 0.00001)) {
        return true;
    }
    // The bearing alone is not enough: a point 2 m due north has bearing 0, but its north
    // difference of 2 exceeds the limit.
    for (const double value :
         {eastDifference, northDifference, heightDifference, horizontalDistance, reducedDistance, slopeDistance}) {
        if (outside(value, 0.0001)) {
            return true;
        }
    }
    // The same position twice: a tie only between two points.
    return !(laterPointId == earlierPointId);
}

void CheckTieApplC::openDialog()
{
    teskMeasAngle();
    DialogAdgC* dialog = nullptr;
    // The caller is checked first, so from any other program nothing is computed.
    if (callerProgram_ != 100 && callerProgram_ != 107) {
        dialog = new ChtNotActiveDlgC();
    } else if (isValidTie()) {
        dialog = new ChtDataDlgC(this);
    } else {
        dialog = new ChtNot2MeasDlgC();
    }
    if (!pushDialog(dialog)) {
        // A dialog that was not pushed still belongs to this method; start() then finds no top
        // dialog and fails.
        delete dialog;
    }
}

bool CheckTieApplC::start()
{
    openDialog();
    if (topDialog() == nullptr) {
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return true;
}

bool CheckTieApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

void CheckTieApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::Dlg) {
        UserApplicationC::handleCommand(command);
        return;
    }
    auto* change = static_cast<DlgCmdC*>(*command);
    const AdgetC* target = AdgetC::castFromHandler(change->getTarget());
    const bool notice = target != nullptr && (target->getId() == ChtNotActiveDlgC::kDialogId ||
                                              target->getId() == ChtNot2MeasDlgC::kDialogId);
    // Only the closing of a notice is turned into the return command; other dialog commands pass
    // on, with this application filled in where none is named.
    if (change->getOperation() == DlgCmdC::Pop && notice) {
        replaceCommand(command, newReturnCommand());
        return;
    }
    if (change->getApplication() == nullptr) {
        change->setApplication(this);
    }
}
