#include "ui/widgets/BusyStateAdgC.h"

#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyAnimation.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/RegistryC.h"
#include "ui/widgets/WidgetFactoryC.h"

BusyStateAdgC::BusyStateAdgC(std::int16_t id) : LeafAdgC(kKind, id, kFieldWidth) {}

BusyStateAdgC::~BusyStateAdgC()
{
    if (busyState_ == kAnimating && started_) {
        stop(getBusyAnimation());
    }
    if (ownWidget_ && getWidget() == ownWidget_.get()) {
        setWidget(static_cast<EventHandlerC*>(nullptr));
    }
    ownWidget_.reset();
}

void BusyStateAdgC::start()
{
    busyState_ = kAnimating;
    if (getWidget() == nullptr) {
        ownWidget_.reset(WidgetFactoryC::getInstance().createSingleField(getId()));
        if (ownWidget_ && getWidget() == nullptr) {
            setWidget(static_cast<EventHandlerC*>(ownWidget_.get()));
        }
    }
    auto* widget = dynamic_cast<LeafWdgC*>(getWidget());
    if (widget != nullptr) {
        ::start(getBusyAnimation(), BusyAnimationStateC::kShowKind);
        started_ = true;
        CommandC* command = nullptr;
        Orv12DcC* context = Orv12DcC::getInstance();
        widget->draw(context, &command);
        context->flush();
    }
    RegistryC::getInstance().removeAdapter(this);
}
