#include "ui/adapters/AdgetC.h"

#include "ui/widgets/RegistryC.h"
#include "ui/widgets/WidgetC.h"

AdgetC::AdgetC(std::uint32_t kind, std::int16_t id) : kind_(kind), id_(id)
{
    if (id_ != kNoId && RegistryC::getInstance().add(this, id_) != 1) {
        id_ = kUnregisteredId;
    }
}

AdgetC::~AdgetC() { RegistryC::getInstance().removeAdapter(this); }

WidgetC* AdgetC::getBoundWidget() const { return dynamic_cast<WidgetC*>(widget_); }

bool AdgetC::isValid()
{
    if (kind_ == kInvalidKind) {
        return false;
    }
    if (id_ != kNoId && RegistryC::getInstance().find(id_) != this) {
        return false;
    }
    if (widget_ == nullptr) {
        return true;
    }
    WidgetC* widget = getBoundWidget();
    return widget == nullptr || widget->isValid();
}

AdgetC* AdgetC::castFromHandler(EventHandlerC* handler) { return dynamic_cast<AdgetC*>(handler); }
