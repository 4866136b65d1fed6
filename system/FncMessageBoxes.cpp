/*
 * The box takes its field text from the id its caller passes.
 */
#include "system/FncMessageBoxes.h"

FncNotAvailableDlgC::FncNotAvailableDlgC(std::int16_t nameTextId)
    : SurveyMsgBoxC(kDialogId, kNone, kNone, kNone, false, 1600)
{
    fieldText_ = UIStringC(nameTextId);
    field_.setAlignment(2);
}
