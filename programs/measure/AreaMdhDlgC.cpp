/*
 * Puts one height into the area data, as first or second depending on the dialog id, whether it
 * comes from the point search or from a recording; a found point without height is refused and
 * leaves the stored height alone.
 */
#include "programs/measure/AreaMdhDlgC.h"

#include "programs/measure/AreaDataC.h"
#include "programs/measure/MeasureDialogSupport.h"

// Any id other than kFirstHeightId selects the second height.
AreaMdhDlgC::AreaMdhDlgC(std::int16_t dialogId, AreaDataC* data)
    : AreaPointDlgC(dialogId, data), firstHeight_(dialogId == kFirstHeightId ? 1 : 0)
{
}

void AreaMdhDlgC::storeHeight(double height)
{
    takenHeight_ = height;
    if (firstHeight_ != 0) {
        data_->setFirstHeight(height);
    } else {
        data_->setSecondHeight(height);
    }
}

bool AreaMdhDlgC::takeFoundPoint(bool read, double, double, double height)
{
    if (!read || !hasValue(height)) {
        return false;
    }
    heightTaken_ = 1;
    storeHeight(height);
    return true;
}

void AreaMdhDlgC::takeRecordedPoint(CommandC** command)
{
    // A measured point without height is stored as no height; the dialog then stays.
    storeHeight(height_);
    if (!hasValue(height_)) {
        readValues();
        consumeCommand(command);
        return;
    }
    replaceCommand(command, newStepCommand(this, 1));
}
