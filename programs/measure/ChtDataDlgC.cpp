/*
 * Shows the results of a check tie without holding any of them: the fields are built on the
 * addresses of the application's members. All of these fields are read-only, so the dialog offers
 * nothing but paging and one softkey. That key's command is exchanged for a return command, while
 * other commands go on to the base class.
 */
#include "programs/measure/ChtDataDlgC.h"

#include "programs/measure/CheckTieApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "ui/widgets/DialogWdgC.h"

// The application is dereferenced in the initialisers and not kept, so it must be a valid object
// at construction.
ChtDataDlgC::ChtDataDlgC(CheckTieApplC* application)
    : UserDialogAdgC(kDialogId, 0),
      bearingField_(kBearing, &application->bearing, nullptr, 0),
      horizontalField_(kHorizontalDistance, &application->horizontalDistance, nullptr, HUGE_VAL),
      reducedField_(kReducedDistance, &application->reducedDistance, nullptr, HUGE_VAL),
      slopeField_(kSlopeDistance, &application->slopeDistance, nullptr, HUGE_VAL),
      eastField_(kEastDifference, &application->eastDifference, nullptr, HUGE_VAL),
      northField_(kNorthDifference, &application->northDifference, nullptr, HUGE_VAL),
      heightField_(kHeightDifference, &application->heightDifference, nullptr, HUGE_VAL),
      laterField_(kLaterPoint, &application->laterPointId, nullptr),
      earlierField_(kEarlierPoint, &application->earlierPointId, nullptr),
      gradeField_(kGrade, &application->gradeText, nullptr),
      softkeys_(kSoftkeys)
{
    // Base class pointers let five field types share one loop. A field added to the class has to
    // be entered here and in isValid().
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&bearingField_, &horizontalField_, &reducedField_,
                                                            &slopeField_, &eastField_, &northField_, &heightField_,
                                                            &laterField_, &earlierField_, &gradeField_}) {
        field->setReadOnly(true);
    }
    softkeys_.addKey(kEndKey, &prototype_);
}

bool ChtDataDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&bearingField_, &horizontalField_, &reducedField_,
                                                            &slopeField_, &eastField_, &northField_, &heightField_,
                                                            &laterField_, &earlierField_, &gradeField_, &softkeys_}) {
        // The field is asked before the earlier result is looked at; the other way round, && would
        // skip the remaining fields after the first failure.
        valid = field->isValid() && valid;
    }
    return valid;
}

void ChtDataDlgC::onOpened()
{
    // The values fill two pages, the line's and the reduced distance with the coordinate differences; no field
    // takes the arrows.
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    UserDialogAdgC::onOpened();
}

void ChtDataDlgC::handleCommand(CommandC** command)
{
    // The target alone identifies the key, as the bar has just one. The type matches the one
    // prototype_ is built with.
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_) {
        replaceCommand(command, newReturnCommand());
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
