#include "ui/widgets/WidgetFactoryC.h"

#include <new>

#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/AdgetC.h"
#include "ui/widgets/BusyStateWdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/FieldValueWidgets.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/LevelWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/PolygonalWdgC.h"
#include "ui/widgets/ProgressBarWdgC.h"
#include "ui/widgets/ReflectorPositionWdgC.h"
#include "ui/widgets/RegistryC.h"
#include "ui/widgets/SelectionListWdgC.h"
#include "ui/widgets/SetOutPositionWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"
#include "ui/widgets/StatusIconWidgets.h"

namespace {

bool openLayout(std::int16_t id, void*& data, unsigned long& length)
{
    data = nullptr;
    length = 0;
    if (id < 0) {
        return false;
    }
    return LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length) != 0 &&
           data != nullptr;
}

template <class WidgetT>
LeafWdgC* make()
{
    return new (std::nothrow) WidgetT();
}

} // namespace

WidgetFactoryC& WidgetFactoryC::getInstance()
{
    static WidgetFactoryC factory(LanguageManagerC::getInstance());
    return factory;
}

WidgetFactoryC::WidgetFactoryC(LanguageManagerC* languageManager) : languageManager_(languageManager) {}

bool WidgetFactoryC::isValid() const
{
    return languageManager_ != nullptr && LanguageResourcesC::getInstance().isValid();
}

int WidgetFactoryC::createDialog(std::int16_t dialogId, std::int16_t pageIndex)
{
    void* data = nullptr;
    unsigned long length = 0;
    if (!openLayout(dialogId, data, length)) {
        return 0;
    }
    UIiStreamC in(data, length);
    if (in.peekUInt16() != WidgetC::kDialogKind || length < 4) {
        return 0;
    }
    // A record that names another id would bind the tree to another dialog.
    std::uint16_t recordId = 0;
    readBE16(static_cast<const std::uint8_t*>(data) + 2, recordId);
    if (static_cast<std::int16_t>(recordId) != dialogId) {
        return 0;
    }
    bool broken = false;
    auto* dialog = new (std::nothrow) DialogWdgC(in, pageIndex, &broken);
    if (dialog == nullptr) {
        return 0;
    }
    if (broken || dialog->getAdapter() == nullptr || dialog->getAdapter() != RegistryC::getInstance().find(dialogId)) {
        // Deleting unbinds it from the adapter again.
        delete dialog;
        return 0;
    }
    return 1;
}

PageWdgC* WidgetFactoryC::createPage(DialogWdgC*, UIiStreamC& in, bool* broken)
{
    if (in.peekUInt16() != WidgetC::kPageKind) {
        return nullptr;
    }
    bool pageBroken = false;
    auto* page = new (std::nothrow) PageWdgC(in, &pageBroken);
    if (page != nullptr && pageBroken) {
        delete page;
        page = nullptr;
        if (broken != nullptr) {
            *broken = true;
        }
    }
    return page;
}

LeafWdgC* WidgetFactoryC::newFieldOfKind(int kind)
{
    switch (kind) {
    case StringWdgC::kKind: return make<StringWdgC>();
    case TimeWdgC::kKind: return make<TimeWdgC>();
    case DateWdgC::kKind: return make<DateWdgC>();
    case TextWdgC::kKind: return new (std::nothrow) TextWdgC(TextWdgC::kKind);
    case ButtonWdgC::kKind: return new (std::nothrow) ButtonWdgC(ButtonWdgC::kKind);
    case SelectionListWdgC::kKind: return make<SelectionListWdgC>();
    case AngleWdgC::kKind: return make<AngleWdgC>();
    case AngleDifferenceWdgC::kKind: return make<AngleDifferenceWdgC>();
    case DistanceWdgC::kKind: return make<DistanceWdgC>();
    case CoordinateWdgC::kKind: return make<CoordinateWdgC>();
    case PointNoWdgC::kKind: return make<PointNoWdgC>();
    case LevelWdgC::kKind: return make<LevelWdgC>();
    case EdmStateWdgC::kKind: return make<EdmStateWdgC>();
    case CharInputStateWdgC::kKind: return make<CharInputStateWdgC>();
    case TelescopeFaceStateWdgC::kKind: return make<TelescopeFaceStateWdgC>();
    case BatteryStateWdgC::kKind: return make<BatteryStateWdgC>();
    case MorePgStateWdgC::kKind: return make<MorePgStateWdgC>();
    case ProgressBarWdgC::kKind: return make<ProgressBarWdgC>();
    case AngleCountStateWdgC::kKind: return make<AngleCountStateWdgC>();
    case NumericWdgC::kKind: return make<NumericWdgC>();
    case BusyStateWdgC::kKind: return make<BusyStateWdgC>();
    case TitleWdgC::kKind: return make<TitleWdgC>();
    case LengthDifferenceWdgC::kKind: return make<LengthDifferenceWdgC>();
    case HeightParameterWdgC::kKind: return make<HeightParameterWdgC>();
    case AutoNumButtonWdgC::kKind: return make<AutoNumButtonWdgC>();
    case CompensatorStateWdgC::kKind: return make<CompensatorStateWdgC>();
    case VAngleStateWdgC::kKind: return make<VAngleStateWdgC>();
    case LaserPointerWdgC::kKind: return make<LaserPointerWdgC>();
    case SoftkeysWdgC::kKind:
    case SoftkeysWdgC::kKind + 1:
    case SoftkeysWdgC::kKind + 2: return new (std::nothrow) SoftkeysWdgC(kind - SoftkeysWdgC::kKind);
    case SlopeDistSymbWdgC::kKind: return make<SlopeDistSymbWdgC>();
    case HorDistSymbWdgC::kKind: return make<HorDistSymbWdgC>();
    case HgtDiffSymbWdgC::kKind: return make<HgtDiffSymbWdgC>();
    case SetOutPositionWdgC::kKind: return make<SetOutPositionWdgC>();
    case ReflectorPositionWdgC::kKind: return make<ReflectorPositionWdgC>();
    case OffsetStateWdgC::kKind: return make<OffsetStateWdgC>();
    case AutoNumTextWdgC::kKind: return make<AutoNumTextWdgC>();
    case PolygonalWdgC::kKind: return make<PolygonalWdgC>();
    case PercentWdgC::kKind: return make<PercentWdgC>();
    case DeviceStateWdgC::kKind: return make<DeviceStateWdgC>();
    case PrismTypeStateWdgC::kKind: return make<PrismTypeStateWdgC>();
    case PPMStateWdgC::kKind: return make<PPMStateWdgC>();
    case AngleSumWdgC::kKind: return make<AngleSumWdgC>();
    case PlumWdgC::kKind: return make<PlumWdgC>();
    default: return nullptr;
    }
}

LeafWdgC* WidgetFactoryC::createField(PageWdgC*, UIiStreamC& in, bool* broken)
{
    const int kind = in.peekUInt16();
    if (kind < 0) {
        return nullptr;
    }
    LeafWdgC* field = newFieldOfKind(kind);
    if (field == nullptr) {
        return nullptr;
    }
    if (!field->readLayout(in)) {
        delete field;
        if (broken != nullptr) {
            *broken = true;
        }
        return nullptr;
    }
    if (auto* bar = widgetOfKind<SoftkeysWdgC>(field)) {
        bar->finishRead();
    }
    return field;
}

LeafWdgC* WidgetFactoryC::createSingleField(std::int16_t layoutId)
{
    void* data = nullptr;
    unsigned long length = 0;
    if (!openLayout(layoutId, data, length)) {
        return nullptr;
    }
    UIiStreamC in(data, length);
    const std::size_t recordBytes = 9;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (length < 2 * recordBytes) {
        return nullptr;
    }
    std::uint16_t dialogKind = 0;
    std::uint16_t dialogId = 0;
    std::uint16_t pageKind = 0;
    std::uint16_t pageId = 0;
    readBE16(bytes, dialogKind);
    readBE16(bytes + 2, dialogId);
    readBE16(bytes + recordBytes, pageKind);
    readBE16(bytes + recordBytes + 2, pageId);
    if (dialogKind != WidgetC::kDialogKind || static_cast<std::int16_t>(dialogId) != layoutId ||
        pageKind != WidgetC::kPageKind || static_cast<std::int16_t>(pageId) != AdgetC::kNoId) {
        return nullptr;
    }
    in.buffer().skip(2 * recordBytes);
    return createField(nullptr, in);
}
