#include "ui/widgets/WidgetFactoryC.h"

#include <new>

#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/AdgetC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/RegistryC.h"
#include "ui/widgets/SoftkeysWdgC.h"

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
    case StringWdgC::kKind: return new (std::nothrow) StringWdgC();
    case TextWdgC::kKind: return new (std::nothrow) TextWdgC(TextWdgC::kKind);
    case ButtonWdgC::kKind: return new (std::nothrow) ButtonWdgC(ButtonWdgC::kKind);
    case TitleWdgC::kKind: return new (std::nothrow) TitleWdgC();
    case AutoNumButtonWdgC::kKind: return new (std::nothrow) AutoNumButtonWdgC();
    case AutoNumTextWdgC::kKind: return new (std::nothrow) AutoNumTextWdgC();
    case SoftkeysWdgC::kKind:
    case SoftkeysWdgC::kKind + 1:
    case SoftkeysWdgC::kKind + 2: return new (std::nothrow) SoftkeysWdgC(kind - SoftkeysWdgC::kKind);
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
    if (auto* bar = dynamic_cast<SoftkeysWdgC*>(field)) {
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
