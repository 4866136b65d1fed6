#include "ui/widgets/StatusIconWidgets.h"

#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/ApplicationC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/InputFocus.h"
#include "shell/display/Orv12DcC.h"
#include "shell/Orv12C.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/editors/EditorIC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/Icons.h"

namespace {

bool readStatusInto(unsigned short id, std::int16_t& state)
{
    short value = 0;
    const bool read = teskGetStatus(id, value) == 0;
    state = value;
    return read;
}

} // namespace

IconStateWdgC::IconStateWdgC(int kind, std::int16_t resetState)
    : LeafWdgC(kind, -1), lastState_(resetState), resetState_(resetState)
{
}

void IconStateWdgC::invalidate()
{
    LeafWdgC::invalidate();
    lastState_ = resetState_;
}

void IconStateWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    std::int16_t state = 0;
    if (context == nullptr || !readState(state) || state == lastState_) {
        return;
    }
    lastState_ = state;
    if (const BitmapC* icon = iconFor(state)) {
        context->drawBitmap(getPosition(), *icon);
    }
}

bool PrismTypeStateWdgC::readState(std::int16_t& state)
{
    readStatusInto(status::reflectorType, state);
    return true;
}

const BitmapC* PrismTypeStateWdgC::iconFor(std::int16_t state) const
{
    switch (state) {
    case 1: return &icons::prismType1;
    case 2: return &icons::prismType2;
    case 3: return &icons::prismType3;
    case 4:
    case 5: return &icons::prismType45;
    case 6: return &icons::prismType6;
    case 7: return &icons::prismType7;
    case 8: return &icons::prismType8;
    default: return &icons::prismTypeOther;
    }
}

std::int16_t DeviceStateWdgC::deriveState(short interfaceStatus, short connection, short link)
{
    switch (interfaceStatus) {
    case 1: return link < 2 ? 1 : 3;
    case 2:
        if (connection == 0 || connection == 1) {
            return 2;
        }
        return connection == 2 ? 12 : 3;
    case 3:
        if (link == 1) {
            return 1;
        }
        return connection == 1 ? 2 : 3;
    default: return 3;
    }
}

bool DeviceStateWdgC::readState(std::int16_t& state)
{
    std::int16_t interfaceStatus = 0;
    std::int16_t connection = 0;
    std::int16_t link = 0;
    readStatusInto(status::activeInterface, interfaceStatus);
    readStatusInto(status::connectionState, connection);
    readStatusInto(status::secondConnectionState, link);
    state = deriveState(interfaceStatus, connection, link);
    return true;
}

const BitmapC* DeviceStateWdgC::iconFor(std::int16_t state) const
{
    switch (state) {
    case 1: return &icons::deviceConnected;
    case 2: return &icons::deviceWaiting;
    case 12: return &icons::deviceWaitingAlt;
    default: return &icons::deviceOff;
    }
}

bool OffsetStateWdgC::readState(std::int16_t& state)
{
    std::int16_t value = 0;
    readStatusInto(status::offsetActive, value);
    state = value == 1 ? 1 : 0;
    return true;
}

const BitmapC* OffsetStateWdgC::iconFor(std::int16_t state) const
{
    return state == 1 ? &icons::offsetMarker : nullptr;
}

const BitmapC* HgtDiffSymbWdgC::iconFor(std::int16_t) const { return &icons::heightDifferenceSymbol; }
const BitmapC* HorDistSymbWdgC::iconFor(std::int16_t) const { return &icons::horizontalDistanceSymbol; }
const BitmapC* SlopeDistSymbWdgC::iconFor(std::int16_t) const { return &icons::slopeDistanceSymbol; }

bool LaserPointerWdgC::readState(std::int16_t& state)
{
    readStatusInto(status::laserPointerOn, state);
    return true;
}

const BitmapC* LaserPointerWdgC::iconFor(std::int16_t state) const
{
    return state == 1 ? &icons::laserPointerOn : &icons::laserPointerOff;
}

bool AngleCountStateWdgC::readState(std::int16_t& state)
{
    return readStatusInto(status::hzCounterClockwise, state);
}

const BitmapC* AngleCountStateWdgC::iconFor(std::int16_t state) const
{
    return state == 1 ? &icons::angleCountLeft : &icons::angleCountRight;
}

bool TelescopeFaceStateWdgC::readState(std::int16_t& state)
{
    return readStatusInto(status::lastMeasurementFace, state);
}

const BitmapC* TelescopeFaceStateWdgC::iconFor(std::int16_t state) const
{
    switch (state) {
    case 0: return &icons::faceOne;
    case 1: return &icons::faceTwo;
    default: return nullptr;
    }
}

bool VAngleStateWdgC::readState(std::int16_t& state)
{
    readStatusInto(status::verticalDisplay, state);
    return true;
}

const BitmapC* VAngleStateWdgC::iconFor(std::int16_t state) const
{
    switch (state) {
    case 0: return &icons::verticalZenith;
    case 1: return &icons::verticalHorizon;
    default: return &icons::verticalPercent;
    }
}

bool CompensatorStateWdgC::readState(std::int16_t& state)
{
    readStatusInto(status::compensatorOn, state);
    return true;
}

const BitmapC* CompensatorStateWdgC::iconFor(std::int16_t state) const
{
    return state == 0 ? &icons::compensatorOff : &icons::compensatorOn;
}

bool EdmStateWdgC::readState(std::int16_t& state)
{
    readStatusInto(status::edmMode, state);
    return true;
}

const BitmapC* EdmStateWdgC::iconFor(std::int16_t state) const
{
    if ((state >= 0 && state <= 5) || state == 8) {
        return &icons::edmReflector;
    }
    if (state == 10) {
        return &icons::edmTracking;
    }
    // Modes below 0 are not EDM modes; they keep the icon of the mode before.
    return state >= 6 ? &icons::edmNoReflector : nullptr;
}

std::int16_t BatteryStateWdgC::batteryIndex(short status)
{
    return static_cast<std::int16_t>((static_cast<float>(status) + 2.0f) * 0.4f);
}

bool BatteryStateWdgC::readState(std::int16_t& state)
{
    std::int16_t value = 0;
    readStatusInto(status::batteryLevel, value);
    state = batteryIndex(value);
    return true;
}

const BitmapC* BatteryStateWdgC::iconFor(std::int16_t state) const
{
    switch (state) {
    case 1: return &icons::battery1;
    case 2: return &icons::battery2;
    case 3: return &icons::battery3;
    case 4: return &icons::battery4;
    default: return &icons::batteryEmpty;
    }
}

void CharInputStateWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    if (context == nullptr || !teskHasProperty(0) || getInputFocus() == nullptr) {
        return;
    }
    const EditorIC* editor = getCurrentEditor();
    if (editor == nullptr) {
        return;
    }
    const BitmapC* icon = nullptr;
    switch (editor->getInputClass()) {
    case 1: icon = &icons::inputNumeric; break;
    case 2: icon = &icons::inputLetters; break;
    case 3: icon = &icons::inputOther; break;
    default: break;
    }
    if (icon != nullptr) {
        const int oldMode = context->setDrawMode(DisplayContextC::kModeInverted);
        context->drawBitmap(getPosition(), *icon);
        context->setDrawMode(oldMode);
    }
}

void MorePgStateWdgC::drawArrows(Orv12DcC* context, const PointC& position, int pageIndex, int pageCount)
{
    if (pageIndex > 0) {
        context->drawBitmap(position, icons::morePagesUp);
    }
    if (pageIndex < pageCount - 1) {
        context->drawBitmap(PointC(position.x, position.y + 11), icons::morePagesDown);
    }
}

void MorePgStateWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    ApplicationC* application = Orv12C::getRoot()->topApplication();
    DialogAdgC* dialog = application != nullptr ? application->topDialog() : nullptr;
    DialogWdgC* widget = dialog != nullptr ? dialog->getDialogWidget() : nullptr;
    if (context == nullptr || widget == nullptr) {
        return;
    }
    drawArrows(context, getPosition(), widget->getPageIndex(), widget->getPageCount());
}

void PPMStateWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    double display = 0.0;
    double system = 0.0;
    teskGetSysValue(systemValue::atmosphericPpm, static_cast<VALUE_RELATION>(22), display, system);
    text_.format("PPM:%01.0f", system);
    double otherDisplay = 0.0;
    double otherSystem = 0.0;
    if (context != nullptr &&
        teskGetSysValue(systemValue::individualPpm, static_cast<VALUE_RELATION>(22), otherDisplay, otherSystem) == 0) {
        PointC cell;
        context->getMinCellSize(cell, text_.getText());
        context->drawText(getPosition(), text_.getText(), cell);
    }
}
