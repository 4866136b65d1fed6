#include "ui/adapters/DialogAdgC.h"

#include <cstdio>
#include <cstring>

#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/editors/EditorIC.h"
#include "ui/input/InputMethodEditorC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/DialogWdgMementoC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/WidgetFactoryC.h"

namespace {
constexpr std::uint8_t kAllSources = 0xFF;
constexpr std::size_t kIdDigits = 4;
} // namespace

DialogAdgC::DialogAdgC(std::int16_t id, std::int16_t pageIndex) : AdgetC(kDialogKind, id), pageIndex_(pageIndex)
{
    teskDbgLogPrintf("NAVIGATION", "", "\n-> Dialog: %d", getId());
}

DialogAdgC::~DialogAdgC()
{
    close();
    teskDbgLogPrintf("NAVIGATION", "", "<- Dialog: %d\n", getId());
}

bool DialogAdgC::isValid()
{
    if (!AdgetC::isValid() || getKind() != kDialogKind) {
        return false;
    }
    DialogWdgC* widget = getDialogWidget();
    return widget == nullptr || widget->isValid();
}

DialogWdgC* DialogAdgC::getDialogWidget() const { return dynamic_cast<DialogWdgC*>(getWidget()); }

int DialogAdgC::open()
{
    const int built = WidgetFactoryC::getInstance().createDialog(getId(), pageIndex_);
    if (built == 1 && getRestoreOnOpen()) {
        if (DialogWdgC* widget = getDialogWidget()) {
            widget->restoreMemento(savedState_.get());
        }
    }
    return built;
}

void DialogAdgC::close()
{
    savedState_.reset();
    if (DialogWdgC* widget = getDialogWidget()) {
        savedState_.reset(widget->captureMemento());
        delete widget;
    }
    setWidget(nullptr);
    setNextHandler(nullptr);
    if (InputMethodEditorC* method = getFocusedInputMethod()) {
        method->setActive(false);
    }
    if (getCurrentEditor() != nullptr) {
        closeEditor();
        setEventSourceMask(kAllSources);
    }
}

bool DialogAdgC::setRestoreOnOpen(bool restore)
{
    const bool old = restoreOnOpen_ != 0;
    restoreOnOpen_ = restore ? 1 : 0;
    return old;
}

void DialogAdgC::excludeFromFocus(LeafAdgC* field)
{
    if (field == nullptr || field->isExcluded()) {
        return;
    }
    field->setExcluded(true);
    DialogWdgC* widget = getDialogWidget();
    PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    LeafWdgC* fieldWidget = field->getLeafWidget();
    if (page == nullptr || fieldWidget == nullptr || page->getFocusedField() != fieldWidget) {
        return;
    }
    switch (page->getLastKey()) {
    case ui_keys::kUp: page->moveFocus(LeafWdgC::kArrowOrder, -1); break;
    case ui_keys::kDown: page->moveFocus(LeafWdgC::kArrowOrder, 1); break;
    default: page->moveFocus(LeafWdgC::kEnterOrder, 1); break;
    }
}

void DialogAdgC::includeInFocus(LeafAdgC* field)
{
    if (field == nullptr || !field->isExcluded()) {
        return;
    }
    DialogWdgC* widget = getDialogWidget();
    PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    const std::uint32_t lastKey = page != nullptr ? page->getLastKey() : 0;
    auto stepAround = [&](int order, int first) {
        page->moveFocus(order, first);
        field->setExcluded(false);
        page->moveFocus(order, -first);
    };
    if (page == nullptr) {
        field->setExcluded(false);
        return;
    }
    switch (lastKey) {
    case ui_keys::kEnter: stepAround(LeafWdgC::kEnterOrder, -1); break;
    case ui_keys::kUp: stepAround(LeafWdgC::kArrowOrder, 1); break;
    case ui_keys::kDown: stepAround(LeafWdgC::kArrowOrder, -1); break;
    default: field->setExcluded(false); break;
    }
}

bool DialogAdgC::focusField(LeafAdgC* field)
{
    DialogWdgC* widget = getDialogWidget();
    if (widget == nullptr || field == nullptr) {
        return false;
    }
    LeafWdgC* fieldWidget = field->getLeafWidget();
    if (widget->getPageCount() > 0) {
        PageWdgC* page = widget->getCurrentPage();
        if (page != nullptr) {
            if (LeafWdgC* onPage = page->findFieldByAdapterId(field->getId(), nullptr)) {
                fieldWidget = onPage;
            }
        }
    }
    return fieldWidget != nullptr && widget->focusWidget(fieldWidget);
}

bool DialogAdgC::focusFieldById(std::int16_t id)
{
    DialogWdgC* widget = getDialogWidget();
    return widget != nullptr && widget->focusFieldById(id);
}

void DialogAdgC::showPage(std::int16_t index)
{
    if (DialogWdgC* widget = getDialogWidget()) {
        pageIndex_ = index;
        widget->showPage(index);
    }
}

bool DialogAdgC::writeStateText(char* out, std::size_t size) const
{
    std::unique_ptr<DialogWdgMementoC> captured;
    const DialogWdgMementoC* state = savedState_.get();
    if (DialogWdgC* widget = getDialogWidget()) {
        captured.reset(widget->captureMemento());
        state = captured.get();
    }
    if (out == nullptr || state == nullptr || size < kIdDigits + 1) {
        return false;
    }
    char text[kIdDigits + DialogWdgMementoC::kMaxTextLength + 1] = {};
    std::snprintf(text, kIdDigits + 1, "%.4hX", static_cast<unsigned short>(getId()));
    const std::size_t length = state->writeText(text + kIdDigits, DialogWdgMementoC::kMaxTextLength);
    if (length == 0 || kIdDigits + length + 1 > size) {
        return false;
    }
    text[kIdDigits + length] = 0;
    std::memcpy(out, text, kIdDigits + length + 1);
    return true;
}

bool DialogAdgC::readStateText(const char* text)
{
    if (text == nullptr) {
        return false;
    }
    const std::size_t length = strnlen(text, kIdDigits + DialogWdgMementoC::kMaxTextLength + 1);
    char id[kIdDigits + 1] = {};
    std::snprintf(id, sizeof id, "%.4hX", static_cast<unsigned short>(getId()));
    if (length < kIdDigits || std::strncmp(text, id, kIdDigits) != 0) {
        return false;
    }
    auto state = std::make_unique<DialogWdgMementoC>();
    if (!state->readText(text + kIdDigits, length - kIdDigits)) {
        return false;
    }
    savedState_ = std::move(state);
    return true;
}

int openOrShowEmpty(DialogAdgC& dialog)
{
    if (dialog.DialogAdgC::open() == 1) {
        return 1;
    }
    auto* widget = new DialogWdgC();
    widget->setAdapter(&dialog);
    dialog.setWidget(widget);
    return 1;
}
