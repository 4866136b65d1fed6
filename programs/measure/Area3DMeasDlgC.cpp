/*
 * Collects three points for the reference plane, from a search or a recording, and hands them to
 * the plane held in the area data, whose third counted point makes it compute itself.
 */
#include "programs/measure/Area3DMeasDlgC.h"

#include <cstdio>

#include "programs/measure/AreaDataC.h"
#include "programs/measure/MeasureDialogSupport.h"

Area3DMeasDlgC::Area3DMeasDlgC(AreaDataC* data)
    : AreaPointDlgC(kDialogId, data), counterField_(kCounter, &counterText_, nullptr)
{
    counterField_.setReadOnly(true);
}

bool Area3DMeasDlgC::hasOwnPoint() const { return hasValue(north_) && hasValue(east_) && hasValue(height_); }

void Area3DMeasDlgC::updateCounter()
{
    char text[8] = {};
    // The number is that of the next point: with none held the text is 1/3.
    std::snprintf(text, sizeof text, "%d/3", data_->getPlane().getPointCount() + 1);
    counterText_ = UIStringC(text);
}

bool Area3DMeasDlgC::takeFoundPoint(bool read, double east, double north, double height)
{
    // The values are stored even when the read failed, since hasOwnPoint tests these members.
    east_ = east;
    north_ = north;
    height_ = height;
    if (!read || !hasOwnPoint()) {
        return false;
    }
    data_->getPlane().addPoint(east, north, height);
    return true;
}

void Area3DMeasDlgC::takeRecordedPoint(CommandC** command)
{
    if (!hasOwnPoint()) {
        readValues();
        consumeCommand(command);
        return;
    }
    data_->getPlane().addPoint(east_, north_, height_);
    updateCounter();
    // Step 1 goes out after each accepted point; AreaC changes the dialog once three are held.
    replaceCommand(command, newStepCommand(this, 1));
}
