#pragma once
// The base of every widget: kind, bound adapter, position and colon flag, and
// the common record of the layout stream that every widget starts with.
#include <cstdint>

#include "shell/EventHandlerC.h"
#include "shell/display/PointC.h"

class AdgetC;
class UIiStreamC;
class UIoStreamC;

class WidgetC : public EventHandlerC {
public:
    static constexpr int kInvalidKind = 1;
    static constexpr int kDialogKind = 3;
    static constexpr int kPageKind = 4;

    explicit WidgetC(int kind);
    ~WidgetC() override;

    virtual void setAdapter(AdgetC* adapter);
    // False when the stream ended inside the record.
    virtual bool writeLayout(UIoStreamC& out) const;
    virtual bool isValid() const;
    virtual bool readLayout(UIiStreamC& in);

    int getKind() const { return kind_; }
    AdgetC* getAdapter() const { return adapter_; }
    // The adapter while it is still registered; null once it was destroyed.
    AdgetC* getLiveAdapter() const;
    std::int16_t getAdapterId() const { return adapterId_; }
    void setAdapterId(std::int16_t id) { adapterId_ = id; }
    const PointC& getPosition() const { return position_; }
    void setPosition(std::int32_t x, std::int32_t y) { position_ = PointC(x, y); }
    void setColon(bool colon) { colon_ = colon ? 1 : 0; }

    // The colon column of the top dialog of the top application, when this
    // widget has a colon and that dialog's widget has a column other than 0.
    bool getColonColumn(std::int32_t& column) const;

    // The adapter id that a widget of this kind falls back to when the
    // layout's adapter is not registered.
    static std::int16_t defaultAdapterId(int kind);

protected:
    // Whether the adapter can be this widget's link in the chain; a layout
    // that names another kind of adapter leaves the widget without one.
    virtual bool acceptsAdapter(const AdgetC* adapter) const;
    // The kind code that the record carries (the soft-key bar writes its mode into it).
    virtual int getLayoutKind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }

private:
    int kind_;
    AdgetC* adapter_ = nullptr;
    std::int16_t adapterId_ = 1;
    PointC position_;
    std::uint8_t colon_ = 0;
};

// The widget as the class T when it is one. Only widgets of T's kind are asked
// for their type: a failing dynamic cast walks the whole class tree, and the
// pages look through their fields this way on every build, draw and key.
template <class T>
T* widgetOfKind(WidgetC* widget)
{
    return widget != nullptr && widget->getKind() == T::kKind ? dynamic_cast<T*>(widget) : nullptr;
}
