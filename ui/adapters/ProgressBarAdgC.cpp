#include "ui/adapters/ProgressBarAdgC.h"

#include "shell/CommandC.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/RegistryC.h"
#include "ui/widgets/WidgetFactoryC.h"

namespace {

// Both adapters own their widget; it goes before the base destructor so that it
// never outlives the adapter it points to.
void deleteOwnedWidget(LeafAdgC& adapter)
{
    EventHandlerC* widget = adapter.getWidget();
    adapter.AdgetC::setWidget(nullptr);
    delete widget;
}

} // namespace

ProgressBarAdgC::ProgressBarAdgC(std::int16_t id, std::uint32_t position, std::uint32_t end)
    : LeafAdgC(kKind, id, LeafAdgC::kMaxWidth), position_(position), end_(end)
{
}

ProgressBarAdgC::~ProgressBarAdgC() { deleteOwnedWidget(*this); }

bool ProgressBarAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind; }

void ProgressBarAdgC::setPosition(std::uint32_t position)
{
    position_ = position;
    if (getWidget() == nullptr) {
        if (LeafWdgC* widget = WidgetFactoryC::getInstance().createSingleField(getId())) {
            AdgetC::setWidget(widget);
        }
    }
    if (getWidget() != nullptr) {
        Orv12DcC* context = Orv12DcC::getInstance();
        CommandC* command = nullptr;
        getWidget()->draw(context, &command);
        delete command;
        context->flush();
    }
    // The bar is drawn only by these calls, never found by a layout again.
    RegistryC::getInstance().removeAdapter(this);
}

PolygonalAdgC::PolygonalAdgC(std::int16_t id, const void* polygon, std::uint32_t pointCount)
    : LeafAdgC(kKind, id, LeafAdgC::kMaxWidth), polygon_(polygon), pointCount_(pointCount)
{
}

PolygonalAdgC::~PolygonalAdgC() { deleteOwnedWidget(*this); }

bool PolygonalAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind; }
