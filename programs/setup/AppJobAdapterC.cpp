/*
 * Starts a job as number 0 with empty texts; isSet checks all three texts.
 */
#include "programs/setup/AppJobAdapterC.h"

AppJobAdapterC::AppJobAdapterC() : number_(0), name_(), text2_(), text3_() {}

bool AppJobAdapterC::isSet() const
{
    return JobIC::isSet() && holdsSetupText(name_) && holdsSetupText(text2_) && holdsSetupText(text3_);
}
