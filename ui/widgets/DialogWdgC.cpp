#include "ui/widgets/DialogWdgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/UiKeys.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/AdgetC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/editors/EditorIC.h"
#include "ui/widgets/DialogWdgMementoC.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"
#include "ui/widgets/WidgetFactoryC.h"

namespace {

constexpr std::uint16_t kEnterCharacter = 19;
// Key codes 37 to 45 stand for the two-key numbers 10 to 18.
constexpr std::uint32_t kTwoKeyOffset = 35;
constexpr std::uint32_t kNextPageLevel = 4;

void replaceByNop(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

} // namespace

DialogWdgC::DialogWdgC() : WidgetC(kDialogKind) { Orv12DcC::getInstance()->setRedrawAll(); }

DialogWdgC::DialogWdgC(UIiStreamC& in, std::int16_t pageIndex, bool* broken) : WidgetC(kDialogKind)
{
    currentPage_ = pageIndex;
    Orv12DcC::getInstance()->setRedrawAll();
    bool pagesBroken = false;
    if (!WidgetC::readLayout(in) || !readPages(in, &pagesBroken)) {
        pagesBroken = true;
    }
    if (broken != nullptr && pagesBroken) {
        *broken = true;
    }
    if (AdgetC* adapter = getAdapter()) {
        adapter->setWidget(this);
    }
    if (PageWdgC* page = getCurrentPage()) {
        page->giveFirstFocus();
    }
}

DialogWdgC::~DialogWdgC()
{
    if (AdgetC* adapter = getLiveAdapter()) {
        if (adapter->getNextHandler() == getCurrentPage()) {
            adapter->setNextHandler(nullptr);
        }
    }
    setNextHandler(nullptr);
    for (int index = pageCount_ - 1; index >= 0; --index) {
        delete pages_[index];
        pages_[index] = nullptr;
    }
    pageCount_ = 0;
}

bool DialogWdgC::readLayout(UIiStreamC& in)
{
    bool broken = false;
    return WidgetC::readLayout(in) && readPages(in, &broken) && !broken;
}

bool DialogWdgC::readPages(UIiStreamC& in, bool* broken)
{
    while (PageWdgC* page = WidgetFactoryC::getInstance().createPage(this, in, broken)) {
        if (!addPage(page)) {
            delete page;
        }
        linkCurrentPage();
    }
    return broken == nullptr || !*broken;
}

bool DialogWdgC::writeLayout(UIoStreamC& out) const
{
    bool written = WidgetC::writeLayout(out);
    for (int index = 0; index < pageCount_; ++index) {
        written = pages_[index]->writeLayout(out) && written;
    }
    return written;
}

bool DialogWdgC::acceptsAdapter(const AdgetC* adapter) const
{
    return dynamic_cast<const DialogAdgC*>(adapter) != nullptr;
}

bool DialogWdgC::isValid() const
{
    if (getKind() != kDialogKind || !WidgetC::isValid() || pageCount_ < 0 || pageCount_ > kMaxPages) {
        return false;
    }
    for (int index = 0; index < pageCount_; ++index) {
        if (pages_[index] == nullptr) {
            return false;
        }
    }
    return true;
}

bool DialogWdgC::addPage(PageWdgC* page)
{
    if (page == nullptr || pageCount_ >= kMaxPages) {
        return false;
    }
    pages_[pageCount_++] = page;
    linkCurrentPage();
    return true;
}

PageWdgC* DialogWdgC::getPage(int index) const
{
    return index >= 0 && index < pageCount_ ? pages_[index] : nullptr;
}

PageWdgC* DialogWdgC::getCurrentPage() const { return getPage(currentPage_); }

void DialogWdgC::linkCurrentPage()
{
    EventHandlerC* head = getAdapter() != nullptr ? static_cast<EventHandlerC*>(getAdapter()) : this;
    head->setNextHandler(getCurrentPage());
}

void DialogWdgC::draw(Orv12DcC* context, CommandC** command)
{
    *command = nullptr;
    if (PageWdgC* page = getCurrentPage()) {
        page->draw(context, command);
    }
}

PageWdgC* DialogWdgC::showPage(int index)
{
    PageWdgC* page = getPage(index);
    if (page == nullptr) {
        return nullptr;
    }
    if (PageWdgC* current = getCurrentPage()) {
        current->suspendFocus();
    }
    if (index != currentPage_) {
        Orv12DcC::getInstance()->setRedrawAll();
    }
    currentPage_ = static_cast<std::int16_t>(index);
    linkCurrentPage();
    LeafWdgC* focused = page->getFocusedField();
    if (focused != nullptr && focused->getAdapter() != nullptr && focused->getAdapter()->isExcluded()) {
        page->moveFocus(LeafWdgC::kArrowOrder, 1);
    }
    page->resumeFocus();
    return page;
}

PageWdgC* DialogWdgC::nextPage()
{
    PageWdgC* page = showPage(currentPage_ + 1);
    if (page == nullptr) {
        page = showPage(0);
    }
    Orv12DcC::getInstance()->setRedrawAll();
    return page;
}

PageWdgC* DialogWdgC::previousPage()
{
    PageWdgC* page = showPage(currentPage_ - 1);
    if (page == nullptr) {
        page = showPage(pageCount_ - 1);
    }
    Orv12DcC::getInstance()->setRedrawAll();
    return page;
}

PageWdgC* DialogWdgC::showFirstPage()
{
    PageWdgC* page = showPage(0);
    if (page != nullptr) {
        LeafWdgC* focused = page->getFocusedField();
        if (focused == nullptr || !focused->keepsFocus()) {
            std::int8_t value = PageWdgC::kSearchFirst;
            const int index = page->findNextInOrder(PageWdgC::kForward, LeafWdgC::kEnterOrder, value);
            if (index >= 0) {
                page->setFocus(index);
            }
        }
    }
    return page;
}

bool DialogWdgC::focusWidget(LeafWdgC* field)
{
    if (field == nullptr) {
        return false;
    }
    for (int index = 0; index < pageCount_; ++index) {
        const int fieldIndex = pages_[index]->findField(field);
        if (fieldIndex >= 0) {
            showPage(index);
            pages_[index]->setFocus(fieldIndex);
            return field->isFocused();
        }
    }
    return false;
}

bool DialogWdgC::focusFieldById(std::int16_t adapterId)
{
    PageWdgC* page = getCurrentPage();
    int index = -1;
    if (page == nullptr || page->findFieldByAdapterId(adapterId, &index) == nullptr) {
        return false;
    }
    page->setFocus(index);
    LeafWdgC* focused = page->getFocusedField();
    return focused != nullptr && focused->getAdapter() != nullptr && focused->getAdapter()->getId() == adapterId;
}

DialogWdgMementoC* DialogWdgC::captureMemento() const
{
    auto* memento = new DialogWdgMementoC();
    memento->valid_ = 1;
    memento->pageCount_ = pageCount_;
    memento->currentPage_ = currentPage_;
    for (int index = 0; index < kMaxPages; ++index) {
        PageWdgC* page = getPage(index);
        memento->focusedField_[index] = page != nullptr ? page->getFocusedIndex() : -1;
        SoftkeysWdgC* bar = page != nullptr ? page->getFirstSoftkeyBar() : nullptr;
        memento->softkeyLevel_[index] = bar != nullptr ? bar->getLevel() : 0;
    }
    return memento;
}

void DialogWdgC::restoreMemento(const DialogWdgMementoC* memento)
{
    if (memento == nullptr || !memento->isValid() || memento->pageCount_ != pageCount_) {
        return;
    }
    for (int index = 0; index < pageCount_; ++index) {
        const int saved = memento->focusedField_[index];
        if (saved < 0) {
            continue;
        }
        LeafWdgC* field = pages_[index]->getField(saved);
        if (field == nullptr || field->getOrder(LeafWdgC::kEnterOrder) < 1 ||
            field->getOrder(LeafWdgC::kArrowOrder) < 1) {
            return;
        }
    }
    for (int index = 0; index < pageCount_; ++index) {
        if (memento->focusedField_[index] >= 0) {
            pages_[index]->setFocus(memento->focusedField_[index]);
        }
        if (SoftkeysWdgC* bar = pages_[index]->getFirstSoftkeyBar()) {
            bar->setLevel(memento->softkeyLevel_[index]);
        }
    }
    // Only the page shown keeps its focus mark; the others come back through showPage.
    for (int index = 0; index < pageCount_; ++index) {
        if (index != memento->currentPage_) {
            pages_[index]->suspendFocus();
        }
    }
    showPage(memento->currentPage_);
}

void DialogWdgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        EventHandlerC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    const std::uint32_t code = key->getKeyCode();
    // The digit after a pending 0 completes a two-key number: the page below must see the two-key code,
    // not the bare digit, or a page showing line 1 would pick it for 0+1 in place of line 10. While an
    // editor holds the input the digit is typed as it is.
    if (digitPrefix_ != 0 && code > ui_keys::kDigit0 && code <= ui_keys::kDigit9 && getCurrentEditor() == nullptr) {
        digitPrefix_ = 0;
        KeyEvtC twoKey(code + kTwoKeyOffset, key->getChar());
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(&twoKey, command);
        }
        selectNumber(event, static_cast<int>(code) + 8, code + kTwoKeyOffset, command);
    } else {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        handleKey(event, code, command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void DialogWdgC::handleKey(EventC* event, std::uint32_t code, CommandC** command)
{
    if (code == ui_keys::kUp || code == ui_keys::kDown) {
        PageWdgC* page = getCurrentPage();
        if (*command != nullptr && page != nullptr && page->getFocusedField() == nullptr && pageByArrows_ != 0) {
            const int before = currentPage_;
            if (code == ui_keys::kUp) {
                previousPage();
            } else {
                nextPage();
            }
            if (currentPage_ != before) {
                replaceByNop(command);
            }
        }
    } else if (code >= ui_keys::kDigit0 && code <= ui_keys::kDigit9) {
        handleDigit(event, code, command);
    }
}

void DialogWdgC::handleDigit(EventC* event, std::uint32_t key, CommandC** command)
{
    // A digit that a field took (typed into a value, or the key that opened its editor) is part of that
    // value: it neither starts nor completes a two-key number. Otherwise a 0 typed last into one field
    // would turn the first digit typed into the next field into a two-key code, and that digit is lost.
    if (*command != nullptr) {
        digitPrefix_ = 0;
        return;
    }
    int number = 0;
    std::uint32_t postedKey = key;
    if (digitPrefix_ == 0) {
        if (key == ui_keys::kDigit0) {
            digitPrefix_ = 1;
            return;
        }
        number = static_cast<int>(key) - 1;
    } else {
        digitPrefix_ = 0;
        number = key == ui_keys::kDigit0 ? 0 : static_cast<int>(key) + 8;
        postedKey = key + kTwoKeyOffset;
    }
    selectNumber(event, number, postedKey, command);
}

// With no command yet, shows the first page that holds a numbered field with this number and lets that
// page select it through a posted key: the number's own key for a line, enter for a button.
void DialogWdgC::selectNumber(EventC* event, int number, std::uint32_t postedKey, CommandC** command)
{
    if (*command != nullptr) {
        return;
    }
    const std::uint16_t character = static_cast<KeyEvtC*>(event)->getChar();
    for (int index = 0; index < pageCount_; ++index) {
        PageWdgC* page = pages_[index];
        for (int fieldIndex = 0; fieldIndex < page->getFieldCount(); ++fieldIndex) {
            LeafWdgC* field = page->getField(fieldIndex);
            auto* text = widgetOfKind<AutoNumTextWdgC>(field);
            if (text != nullptr && text->getNumber() == number) {
                showPage(index);
                *command = new NopCmdC(0);
                EventQueueC::getInstance().post(new KeyEvtC(postedKey, character));
                return;
            }
            auto* button = widgetOfKind<AutoNumButtonWdgC>(field);
            if (button != nullptr && button->getNumber() == number) {
                showPage(index);
                page->setFocus(fieldIndex);
                *command = new NopCmdC(0);
                EventQueueC::getInstance().post(new KeyEvtC(ui_keys::kEnter, kEnterCharacter));
                return;
            }
        }
    }
}

void DialogWdgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::SKLevel &&
        static_cast<SKLevelCmdC*>(*command)->getLevel() == kNextPageLevel) {
        const PageWdgC* left = getCurrentPage();
        PageWdgC* shown = nextPage();
        // Every page comes up on the first soft-key level, the first page on coming back
        // too, rather than on whatever level its bar was left at.
        SoftkeysWdgC* bar = shown != nullptr && shown != left ? shown->getFirstSoftkeyBar() : nullptr;
        if (bar != nullptr) {
            bar->setLevel(0);
        }
        Orv12DcC::getInstance()->setRedrawAll();
        replaceByNop(command);
        return;
    }
    WidgetC::handleCommand(command);
}
