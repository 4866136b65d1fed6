#pragma once
// The base of every adapter: the state behind one dialog or one field, kept in
// the adapter registry under its id for the widgets that a layout binds to it.
#include <cstdint>

#include "shell/EventHandlerC.h"
#include "shell/display/PointC.h"

class WidgetC;

class AdgetC : public EventHandlerC {
public:
    static constexpr std::uint32_t kInvalidKind = 1;
    static constexpr std::uint32_t kDialogKind = 3;
    // The id a failed registration leaves; never found in the registry.
    static constexpr std::int16_t kUnregisteredId = 1;
    // "No id": never registered, and not a failure.
    static constexpr std::int16_t kNoId = 2;

    AdgetC(std::uint32_t kind, std::int16_t id);
    ~AdgetC() override;

    virtual std::uint32_t getKind() const { return kind_; }
    virtual bool isValid();

    std::int16_t getId() const { return id_; }
    // The widget is held as a chain handler: the application links to the top
    // dialog's widget without knowing the widget classes.
    EventHandlerC* getWidget() const { return widget_; }
    void setWidget(EventHandlerC* widget)
    {
        widget_ = widget;
        ++widgetChanges_;
    }
    // The widget as a widget of the tree, null when there is none or it is another handler.
    WidgetC* getBoundWidget() const;

    bool isExcluded() const { return excluded_ != 0; }
    void setExcluded(bool excluded) { excluded_ = excluded ? 1 : 0; }
    bool isReadOnly() const { return readOnly_ != 0; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly ? 1 : 0; }

    const PointC& getPositionCache() const { return positionCache_; }
    void setPositionCache(const PointC& position) { positionCache_ = position; }

    // The handler as an adapter; null for null or another kind of handler.
    static AdgetC* castFromHandler(EventHandlerC* handler);

protected:
    // Grows with every widget set: a cast of the widget holds while it is the same.
    std::uint32_t getWidgetChanges() const { return widgetChanges_; }

private:
    std::uint32_t kind_;
    std::int16_t id_;
    EventHandlerC* widget_ = nullptr;
    std::uint32_t widgetChanges_ = 0;
    std::uint8_t excluded_ = 0;
    std::uint8_t readOnly_ = 0;
    PointC positionCache_{-1, -1};
};
