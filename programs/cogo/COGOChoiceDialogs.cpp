/*
 * Runs the COGO menus from which a calculation is picked, all on one base class fed with a table
 * of choices. Each choice's id serves both a button and a softkey; either press arrives as a user
 * command and ends in one lookup, which replaces the menu by the calculation's input dialog and
 * unsets its typed values in the shared work area. ESC replaces the menu by COGODlgC.
 */
#include "programs/cogo/COGOChoiceDialogs.h"

#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/Recording.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/COGODialogSupport.h"
#include "programs/cogo/COGODlgC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/Icons.h"

namespace {
constexpr std::int16_t kNoMenuKey = 0;

// The values a calculation is given anew when it is chosen.
void clearInputsOf(COGOWorkAreaC& area, std::int32_t calculationType)
{
    constexpr double none = COGOWorkAreaC::kNoValue;
    // Distance 1 serves several calculations, so a value left by an earlier one would otherwise
    // stand in the field as if it were input.
    switch (calculationType) {
    case COGOWorkAreaC::kInverse: area.inverseAngle = area.distance1 = none; return;
    // The traverse dialog sets its offset to 0 itself.
    case COGOWorkAreaC::kTraverse: area.azimuth1 = area.distance1 = none; return;
    case COGOWorkAreaC::kBearingBearing: area.azimuth1 = area.azimuth2 = none; return;
    case COGOWorkAreaC::kBearingDistance: area.azimuth1 = area.circleDistance2 = none; return;
    case COGOWorkAreaC::kDistanceDistance: area.circleDistance1 = area.circleDistance2 = none; return;
    case COGOWorkAreaC::kSetPoint: area.distance1 = area.distance2 = none; return;
    // Four-point, distance offset and plane offset end here, as they are computed from points
    // alone.
    default: return;
    }
}
} // namespace

COGOChoiceDlgC::COGOChoiceDlgC(std::int16_t dialogId, std::int16_t barId, COGOApplC& program,
                               std::vector<ChoiceT> choices, std::int16_t menuKey)
    : UserDialogAdgC(dialogId, 0), program_(program), softkeys_(barId), choices_(std::move(choices)), menuKey_(menuKey)
{
    // The loops must read the member choices_, since the parameter has been moved from. Buttons
    // are created in the order of the choices, which onOpened relies on to pair icons by index.
    for (const ChoiceT& choice : choices_) {
        buttons_.push_back(std::make_unique<ButtonAdgC>(choice.id, &choose_));
    }
    resetDistance();
    clearQuickCodePending();
    for (const ChoiceT& choice : choices_) {
        softkeys_.addKey(choice.id, &choose_);
    }
    if (menuKey_ != kNoMenuKey) {
        softkeys_.addKey(menuKey_, &choose_);
    }
}

COGOChoiceDlgC::~COGOChoiceDlgC()
{
    // Closes while softkeys_ and buttons_ still exist; members are destroyed only after this body.
    close();
}

bool COGOChoiceDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid();
}

void COGOChoiceDlgC::onOpened()
{
    for (std::size_t n = 0; n < buttons_.size(); ++n) {
        buttons_[n]->setIcon(choices_[n].icon);
    }
    UserDialogAdgC::onOpened();
}

void COGOChoiceDlgC::handleEvent(EventC* event, CommandC** command)
{
    cogo::routeEvent(
        *this, event, command,
        [&](std::uint32_t code) {
            // A command that is already set stays as it is.
            if (*command != nullptr) {
                return;
            }
            if (code == ui_keys::kEsc) {
                cogo::replaceDialogBy(command, new COGODlgC(program_));
            } else if (cogo::isUserOrMeasuringKey(code)) {
                cogo::refuseKey(command);
            }
        },
        [&] { UserDialogAdgC::handleEvent(event, command); });
}

void COGOChoiceDlgC::handleCommand(CommandC** command)
{
    // Other commands go to the base class. A user command ends in this class: it is either a
    // choice or consumed.
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        choose(softkeys_.getPressedKey(), command);
        return;
    }
    // Buttons share the one command choose_, so the target's address tells which was pressed.
    for (const auto& button : buttons_) {
        if (target == button.get()) {
            choose(button->getId(), command);
            return;
        }
    }
    cogo::consumeKey(command);
}

void COGOChoiceDlgC::choose(std::int16_t choice, CommandC** command)
{
    // The first test keeps an id of 0 from opening COGODlgC in menus that have no menu key.
    if (menuKey_ != kNoMenuKey && choice == menuKey_) {
        cogo::replaceDialogBy(command, new COGODlgC(program_));
        return;
    }
    for (const ChoiceT& entry : choices_) {
        if (entry.id == choice) {
            // The inputs are unset after the new dialog has been constructed, so nothing its
            // constructor put into those fields lasts. This dialog must outlive the
            // replaceDialogBy call, because program_ and entry are still read afterwards.
            cogo::replaceDialogBy(command, program_.newInputDialog(entry.calculationType));
            clearInputsOf(program_.getWorkArea(), entry.calculationType);
            return;
        }
    }
    cogo::consumeKey(command);
}

// The one menu here with a softkey back to COGODlgC, besides ESC.
InvTraDlgC::InvTraDlgC(COGOApplC& program)
    : COGOChoiceDlgC(kDialogId, kSoftkeys, program,
                     {{kInverseKey, COGOWorkAreaC::kInverse, &icons::cogoInverse},
                      {kTraverseKey, COGOWorkAreaC::kTraverse, &icons::cogoTraverse}},
                     kMenuKey)
{
}

// A further choice needs its entry here, support in the program's newInputDialog and, if it takes
// typed values, a case in clearInputsOf.
InterDlgC::InterDlgC(COGOApplC& program)
    : COGOChoiceDlgC(kDialogId, kSoftkeys, program,
                     {{kBearingBearingKey, COGOWorkAreaC::kBearingBearing, &icons::cogoBearingBearing},
                      {kBearingDistanceKey, COGOWorkAreaC::kBearingDistance, &icons::cogoBearingDistance},
                      {kDistanceDistanceKey, COGOWorkAreaC::kDistanceDistance, &icons::cogoDistanceDistance},
                      {kFourPointKey, COGOWorkAreaC::kFourPoint, &icons::cogoFourPoint}},
                     kNoMenuKey)
{
}

// Of these three only the set point has typed values to unset.
OffsetDlgC::OffsetDlgC(COGOApplC& program)
    : COGOChoiceDlgC(kDialogId, kSoftkeys, program,
                     {{kDistanceOffsetKey, COGOWorkAreaC::kDistanceOffset, &icons::cogoDistanceOffset},
                      {kSetPointKey, COGOWorkAreaC::kSetPoint, &icons::cogoSetPoint},
                      {kPlaneOffsetKey, COGOWorkAreaC::kPlaneOffset, &icons::cogoPlaneOffset}},
                     kNoMenuKey)
{
}
