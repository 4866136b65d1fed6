/*
 * Draws a progress bar at once each time its position is set, outside the normal drawing of a
 * dialog, and hands a polygon's points to a widget. The bar uses the widget it was given or builds
 * one on first need, and it owns only the one it built.
 */
#include "ui/adapters/ProgressBarAdgC.h"

#include "shell/CommandC.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/RegistryC.h"
#include "ui/widgets/WidgetFactoryC.h"

ProgressBarAdgC::ProgressBarAdgC(std::int16_t id, std::uint32_t position, std::uint32_t end)
    : LeafAdgC(kKind, id, LeafAdgC::kMaxWidth), position_(position), end_(end)
{
}

ProgressBarAdgC::~ProgressBarAdgC()
{
    // A page deletes the widgets of its layout; only the bar's own widget goes here.
    if (ownWidget_ != nullptr && getWidget() == ownWidget_.get()) {
        // Detached before the delete, so that the base destructors do not find a pointer to a
        // widget that is gone.
        AdgetC::setWidget(nullptr);
    }
    ownWidget_.reset();
}

bool ProgressBarAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind; }

void ProgressBarAdgC::setPosition(std::uint32_t position)
{
    position_ = position;
    if (getWidget() == nullptr) {
        ownWidget_.reset(WidgetFactoryC::getInstance().createSingleField(getId()));
        AdgetC::setWidget(ownWidget_.get());
    }
    if (getWidget() != nullptr) {
        Orv12DcC* context = Orv12DcC::getInstance();
        // Drawing may hand back a command; nobody here carries it out, so it is deleted, which
        // does nothing for null.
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

PolygonalAdgC::~PolygonalAdgC() = default;

bool PolygonalAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind; }
