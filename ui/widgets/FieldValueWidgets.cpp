#include "ui/widgets/FieldValueWidgets.h"

#include "shell/resources/UIStreams.h"
#include "ui/adapters/AdgetC.h"

bool ValueWdgC::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in)) {
        return false;
    }
    if (AdgetC* adapter = getAdapter()) {
        adapter->setWidget(static_cast<EventHandlerC*>(this));
    }
    invalidate();
    return true;
}

bool WidthValueWdgC::readLayout(UIiStreamC& in)
{
    if (!ValueWdgC::readLayout(in)) {
        return false;
    }
    std::uint16_t width = 0;
    if (!in.readUInt16(width)) {
        return false;
    }
    setWidth(static_cast<std::int16_t>(width));
    return true;
}

bool WidthValueWdgC::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    out.writeUInt16(static_cast<std::uint16_t>(getWidth()));
    return static_cast<bool>(out);
}

bool AngleBaseWdgC::readLayout(UIiStreamC& in)
{
    const int kind = in.peekUInt16();
    if (kind >= 0) {
        setKind(kind);
    }
    return ValueWdgC::readLayout(in);
}

bool PointNoWdgC::readLayout(UIiStreamC& in)
{
    if (!ValueWdgC::readLayout(in)) {
        return false;
    }
    setWidth(kWidth);
    return true;
}
