#include "ui/widgets/BusyStateWdgC.h"

#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/Icons.h"

BusyStateWdgC::BusyStateWdgC() : LeafWdgC(kKind, -1) {}

BusyStateWdgC::~BusyStateWdgC()
{
    Orv12DcC::getInstance()->setRedrawAll();
}

bool BusyStateWdgC::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in)) {
        return false;
    }
    if (AdgetC* adapter = getAdapter()) {
        adapter->setWidget(this);
    }
    return true;
}

void BusyStateWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    const auto* adapter = dynamic_cast<BusyStateAdgC*>(getAdapter());
    if (context == nullptr || adapter == nullptr) {
        return;
    }
    switch (adapter->getBusyState()) {
    case BusyStateAdgC::kWaiting:
    case BusyStateAdgC::kAnimating:
        break;
    case BusyStateAdgC::kLargeIcon:
        context->drawBitmap(getPosition(), icons::busyLarge);
        break;
    default:
        context->drawBitmap(getPosition(), icons::busySmall);
        break;
    }
}
