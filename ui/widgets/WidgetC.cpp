#include "ui/widgets/WidgetC.h"

#include "shell/ApplicationC.h"
#include "shell/resources/UIStreams.h"
#include "shell/Orv12C.h"
#include "ui/adapters/AdgetC.h"
#include "ui/adapters/DefaultLeafAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/RegistryC.h"

WidgetC::WidgetC(int kind) : kind_(kind) {}

WidgetC::~WidgetC()
{
    if (AdgetC* adapter = getLiveAdapter(); adapter != nullptr && adapter->getWidget() == this) {
        adapter->setWidget(nullptr);
    }
}

AdgetC* WidgetC::getLiveAdapter() const
{
    // A dialog's member adapters are gone before its widget tree is deleted;
    // an adapter still in the registry under the widget's id is alive.
    if (adapter_ == nullptr || RegistryC::getInstance().find(adapterId_) != adapter_) {
        return nullptr;
    }
    return adapter_;
}

void WidgetC::setAdapter(AdgetC* adapter)
{
    adapter_ = adapter;
    if (adapter != nullptr) {
        adapterId_ = adapter->getId();
        setNextHandler(adapter);
    }
}

bool WidgetC::acceptsAdapter(const AdgetC* adapter) const
{
    // A dialog adapter in a page's place would close the chain into a ring.
    return dynamic_cast<const DialogAdgC*>(adapter) == nullptr;
}

bool WidgetC::isValid() const { return kind_ != kInvalidKind && position_.x >= 0 && position_.y >= 0; }

std::int16_t WidgetC::defaultAdapterId(int kind)
{
    switch (kind) {
    case 6: return 10;
    case 7: return 16;
    case 8: return 15;
    case 10:
    case 37: return 8;
    case 11: return 9;
    case 12: return 4;
    case 13: return 5;
    case 14: return 6;
    case 15: return 12;
    case 16: return 7;
    case 30: return 11;
    case 32: return 13;
    case 35: return 17;
    case 36: return 18;
    case 42: return 19;
    case 48: return 20;
    case 49: return 21;
    case 51: return 22;
    case 52: return 23;
    case 53: return 24;
    case 54: return 25;
    case 55: return 28;
    case 57: return 29;
    default: return 3;
    }
}

bool WidgetC::readLayout(UIiStreamC& in)
{
    std::uint16_t kind = 0;
    std::uint16_t id = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    if (!in.readUInt16(kind) || !in.readUInt16(id)) {
        return false;
    }
    auto adapterId = static_cast<std::int16_t>(id);
    AdgetC* adapter = nullptr;
    if (adapterId != AdgetC::kNoId) {
        RegistryC& registry = RegistryC::getInstance();
        adapter = registry.find(adapterId);
        if (adapter == nullptr) {
            adapterId = defaultAdapterId(kind_);
            adapter = registry.find(adapterId);
            if (adapter == nullptr || adapterId == DefaultLeafAdgC::kDefaultId) {
                adapterId = DefaultLeafAdgC::kDefaultId;
                adapter = registry.find(adapterId);
                if (auto* defaultLeaf = dynamic_cast<DefaultLeafAdgC*>(adapter)) {
                    defaultLeaf->setKind(static_cast<std::uint32_t>(kind_));
                }
            }
        }
    }
    if (adapter != nullptr && !acceptsAdapter(adapter)) {
        adapter = nullptr;
    }
    setAdapter(adapter);
    adapterId_ = adapterId;
    if (!in.readUInt16(x) || !in.readUInt16(y)) {
        return false;
    }
    position_ = PointC(x, y);
    // A colon byte of 0xFF reads as -1, the same "no colon" as any value but 1.
    const int colon = in.getByte();
    if (in.getState() == 0) {
        return false;
    }
    colon_ = colon == 1 ? 1 : 0;
    return true;
}

bool WidgetC::writeLayout(UIoStreamC& out) const
{
    out.writeUInt16(static_cast<std::uint16_t>(getLayoutKind()));
    out.writeUInt16(static_cast<std::uint16_t>(adapterId_));
    out.writeUInt16(static_cast<std::uint16_t>(position_.x));
    out.writeUInt16(static_cast<std::uint16_t>(position_.y));
    out.writeByte(colon_);
    return static_cast<bool>(out);
}

bool WidgetC::getColonColumn(std::int32_t& column) const
{
    if (colon_ == 0) {
        return false;
    }
    ApplicationC* application = Orv12C::getRoot()->topApplication();
    DialogAdgC* dialog = application != nullptr ? application->topDialog() : nullptr;
    WidgetC* widget = dialog != nullptr ? dialog->getBoundWidget() : nullptr;
    if (widget == nullptr || widget->getPosition().x == 0) {
        return false;
    }
    column = widget->getPosition().x;
    return true;
}
