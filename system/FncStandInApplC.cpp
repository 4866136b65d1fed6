/*
 * The start waits on the modal notice, then reports failure without calling the base.
 */
#include "system/FncStandInApplC.h"

#include "system/FncMessageBoxes.h"

bool FncStandInApplC::start()
{
    showNotAvailableNotice(nameTextId_);
    return false;
}

void showNotAvailableNotice(std::int16_t nameTextId)
{
    FncNotAvailableDlgC box(nameTextId);
    box.doModal();
}
