/*
 * Holds the fields of one page, reads and writes them as a layout, draws them and steers keys and
 * focus among them. The page owns its fields, and the focused one is known by its index, its own
 * flag and the handler chain from page to field to adapter; setFocus keeps these in step. A key
 * first runs down that chain, then handleKey adds the page's own navigation, soft keys and number
 * keys, and a resulting command goes to handleCommand.
 */
#include "ui/widgets/PageWdgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/editors/EditorIC.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"
#include "ui/widgets/WidgetFactoryC.h"

namespace {

bool isButton(const LeafWdgC* field) { return field != nullptr && field->getKind() == ButtonWdgC::kKind; }

bool isAnyButton(const LeafWdgC* field)
{
    return field != nullptr && (field->getKind() == ButtonWdgC::kKind || field->getKind() == AutoNumButtonWdgC::kKind);
}

// The number that a number key selects: 1..9 for the digit keys 1 to 9, 10..18 for the two-key codes; 0 for others.
int numberOfKey(std::uint32_t key)
{
    if (key >= 2 && key <= 10) {
        return static_cast<int>(key) - 1;
    }
    if (key >= 37 && key <= 45) {
        return static_cast<int>(key) - 27;
    }
    return 0;
}

void produceNop(CommandC** command)
{
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}

// A clone of the field adapter's command prototype, aimed at the adapter.
void issuePrototype(const LeafWdgC* field, CommandC** command)
{
    // The prototype stays with the adapter for the next selection, hence the clone. With a command
    // already set, or without a leaf adapter or prototype, nothing happens, and selectNumber then
    // falls back on produceNop.
    LeafAdgC* leaf = field->getLeafAdapter();
    if (*command == nullptr && leaf != nullptr && leaf->getCommand() != nullptr) {
        *command = leaf->getCommand()->clone();
        (*command)->setTarget(leaf);
    }
}

void tellAdapter(LeafWdgC* field, bool focus)
{
    AdgetC* adapter = field->getAdapter();
    if (LeafAdgC* leaf = field->getLeafAdapter()) {
        leaf->setWidget(focus, field);
    } else if (adapter != nullptr) {
        adapter->setWidget(field);
    }
}

} // namespace

PageWdgC::PageWdgC() : WidgetC(kPageKind) {}

PageWdgC::PageWdgC(UIiStreamC& in, bool* broken) : WidgetC(kPageKind)
{
    // The broken flag is raised here but not cleared, so the caller sets it to false beforehand.
    // Fields read before a failure stay on the page and can still receive the first focus.
    if (!WidgetC::readLayout(in) || !readFields(in, broken)) {
        if (broken != nullptr) {
            *broken = true;
        }
    }
    giveFirstFocus();
}

PageWdgC::~PageWdgC()
{
    // The link may point at the focused field, so it is cut before the fields are deleted.
    setNextHandler(nullptr);
    for (int index = fieldCount_ - 1; index >= 0; --index) {
        delete fields_[index];
        fields_[index] = nullptr;
    }
    fieldCount_ = 0;
}

bool PageWdgC::readLayout(UIiStreamC& in)
{
    bool broken = false;
    return WidgetC::readLayout(in) && readFields(in, &broken) && !broken;
}

bool PageWdgC::readFields(UIiStreamC& in, bool* broken)
{
    bool fieldBroken = false;
    while (LeafWdgC* field = WidgetFactoryC::getInstance().createField(this, in, &fieldBroken)) {
        // A field that a full page refuses has still been read, so the stream stands at the next
        // one. It is deleted because addField did not take it, and the layout does not count as
        // broken.
        if (!addField(field)) {
            delete field;
        }
    }
    if (fieldBroken && broken != nullptr) {
        *broken = true;
    }
    return !fieldBroken;
}

bool PageWdgC::writeLayout(UIoStreamC& out) const
{
    bool written = WidgetC::writeLayout(out);
    for (int index = 0; index < fieldCount_; ++index) {
        // The write stands left of the && so that the remaining fields are still written after one
        // has failed.
        written = fields_[index]->writeLayout(out) && written;
    }
    return written;
}

bool PageWdgC::isValid() const
{
    if (getKind() != kPageKind || !WidgetC::isValid() || fieldCount_ < 0 || fieldCount_ > kMaxFields) {
        return false;
    }
    int focused = 0;
    for (int index = 0; index < fieldCount_; ++index) {
        if (fields_[index] == nullptr) {
            return false;
        }
        focused += fields_[index]->isFocused() ? 1 : 0;
    }
    return focused <= 1;
}

// On true the page owns the field and deletes it in its destructor; on false it stays with the
// caller.
bool PageWdgC::addField(LeafWdgC* field)
{
    if (field == nullptr || fieldCount_ >= kMaxFields) {
        return false;
    }
    fields_[fieldCount_++] = field;
    return true;
}

LeafWdgC* PageWdgC::getField(int index) const
{
    return index >= 0 && index < fieldCount_ ? fields_[index] : nullptr;
}

LeafWdgC* PageWdgC::getFocusedField() const { return getField(focusedIndex_); }

int PageWdgC::findField(const LeafWdgC* field) const
{
    for (int index = 0; index < fieldCount_; ++index) {
        if (fields_[index] == field && field != nullptr) {
            return index;
        }
    }
    return -1;
}

LeafWdgC* PageWdgC::findFieldByAdapterId(std::int16_t id, int* index) const
{
    for (int n = 0; n < fieldCount_; ++n) {
        AdgetC* adapter = fields_[n]->getAdapter();
        if (adapter != nullptr && adapter->getId() == id) {
            if (index != nullptr) {
                *index = n;
            }
            return fields_[n];
        }
    }
    return nullptr;
}

SoftkeysWdgC* PageWdgC::getFirstSoftkeyBar() const
{
    for (int index = 0; index < fieldCount_; ++index) {
        if (auto* bar = widgetOfKind<SoftkeysWdgC>(fields_[index])) {
            return bar;
        }
    }
    return nullptr;
}

bool PageWdgC::isFieldSelectable(int index, int order) const
{
    LeafWdgC* field = getField(index);
    // Orders 0 and -1 keep a field out of the search. A field without an adapter passes on its
    // order alone.
    if (field == nullptr || field->getOrder(order) < 1) {
        return false;
    }
    AdgetC* adapter = field->getAdapter();
    if (adapter != nullptr && adapter->isExcluded()) {
        return false;
    }
    const LeafAdgC* leaf = field->getLeafAdapter();
    return leaf == nullptr || leaf->getDisplayState() == LeafAdgC::kNormal;
}

int PageWdgC::findNextInOrder(int direction, int order, std::int8_t& orderValue) const
{
    int found = -1;
    int best = 0;
    // Take fields with orders 3, 1, 2 and an orderValue of 1, going forward: 3 is taken first,
    // then 2 beats it, so index 2 and orderValue 2 come back. Equal orders go to the lower index,
    // and a field sharing the starting order is passed over.
    for (int index = 0; index < fieldCount_; ++index) {
        if (!isFieldSelectable(index, order)) {
            continue;
        }
        const int value = fields_[index]->getOrder(order);
        const bool candidate = direction == kForward ? value > orderValue : value < orderValue;
        const bool better = found < 0 || (direction == kForward ? value < best : value > best);
        if (candidate && better) {
            found = index;
            best = value;
        }
    }
    orderValue = static_cast<std::int8_t>(found < 0 ? -1 : best);
    return found;
}

void PageWdgC::setFocus(int index)
{
    // The old field is released before the new index is stored, because getFocusedField depends on
    // that index. Invalidating it makes the next draw repaint it without the focus look. An index
    // of -1 leaves the page without focus.
    if (LeafWdgC* current = getFocusedField()) {
        current->invalidate();
        current->setFocused(false);
        current->setNextHandler(current->getAdapter());
        tellAdapter(current, false);
        setNextHandler(nullptr);
    }
    focusedIndex_ = static_cast<std::int16_t>(index);
    if (index >= 0 && getField(index) != nullptr) {
        focusAndLink(index);
    }
}

void PageWdgC::focusAndLink(int index)
{
    LeafWdgC* field = fields_[index];
    field->invalidate();
    field->setFocused(true);
    field->setNextHandler(field->getAdapter());
    tellAdapter(field, true);
    setNextHandler(field);
}

// The index and the handler links stay, which lets resumeFocus give the focus back to the same
// field.
void PageWdgC::suspendFocus()
{
    if (LeafWdgC* field = getFocusedField()) {
        field->invalidate();
        field->setFocused(false);
        tellAdapter(field, false);
    }
}

void PageWdgC::resumeFocus()
{
    if (focusedIndex_ >= 0 && getField(focusedIndex_) != nullptr) {
        focusAndLink(focusedIndex_);
    }
}

LeafWdgC* PageWdgC::moveFocus(int order, int steps)
{
    LeafWdgC* current = getFocusedField();
    if (order == LeafWdgC::kEnterOrder && current != nullptr && current->keepsFocus()) {
        return current;
    }
    const int direction = steps >= 0 ? kForward : kBackward;
    const std::int8_t restart = direction == kForward ? kSearchFirst : kSearchLast;
    // A current field outside this order has a value such as -1: forward then finds the lowest
    // order, backward finds nothing and wraps.
    std::int8_t value = current != nullptr ? static_cast<std::int8_t>(current->getOrder(order)) : restart;
    int index = -1;
    for (int step = 0; step < (steps < 0 ? -steps : steps); ++step) {
        index = findNextInOrder(direction, order, value);
        if (index < 0) {
            break;
        }
    }
    // Past the end the search wraps once and drops the steps left over: with orders 1, 2, 3, two
    // steps forward from 2 reach 3, find nothing more and land on 1.
    if (index < 0) {
        value = restart;
        index = findNextInOrder(direction, order, value);
    }
    if (index < 0) {
        return current;
    }
    setFocus(index);
    return fields_[index];
}

void PageWdgC::giveFirstFocus()
{
    LeafWdgC* current = getFocusedField();
    if (current != nullptr && current->keepsFocus()) {
        return;
    }
    std::int8_t value = kSearchFirst;
    const int index = findNextInOrder(kForward, LeafWdgC::kEnterOrder, value);
    if (index >= 0) {
        setFocus(index);
    }
}

void PageWdgC::draw(Orv12DcC* context, CommandC** command)
{
    *command = nullptr;
    if (context == nullptr) {
        return;
    }
    if (context->isRedrawAll() != 0) {
        // The flag is cleared before the fields draw, so one that sets it again, like the level,
        // gets another full redraw next time. Clearing the display removes unchanged texts too,
        // hence the invalidation.
        context->clearRedrawAll();
        context->clear();
        for (int index = 0; index < fieldCount_; ++index) {
            fields_[index]->invalidate();
        }
    }
    // The first command produced is passed on to the caller; later ones are deleted here.
    auto drawField = [&](LeafWdgC* field) {
        CommandC* produced = nullptr;
        field->draw(context, &produced);
        if (*command == nullptr) {
            *command = produced;
        } else {
            delete produced;
        }
    };
    // The fields on the title's line stand on its dark bar: they are drawn right
    // after it, and again whenever it painted the bar anew over them.
    TitleWdgC* title = nullptr;
    for (int index = 0; index < fieldCount_ && title == nullptr; ++index) {
        if (fields_[index]->getKind() == TitleWdgC::kKind) {
            title = static_cast<TitleWdgC*>(fields_[index]);
        }
    }
    bool onBar = false;
    for (int index = 0; index < fieldCount_; ++index) {
        LeafWdgC* field = fields_[index];
        field->setOnTitleBar(title != nullptr && field != title && field->getPosition().y == title->getPosition().y);
        onBar = onBar || field->isOnTitleBar();
    }
    for (int index = 0; index < fieldCount_; ++index) {
        LeafWdgC* field = fields_[index];
        if (index == focusedIndex_ || field->isOnTitleBar()) {
            continue;
        }
        drawField(field);
        if (field != title || !onBar) {
            continue;
        }
        for (int other = 0; other < fieldCount_; ++other) {
            LeafWdgC* onTitle = fields_[other];
            if (!onTitle->isOnTitleBar()) {
                continue;
            }
            // The new bar covered these texts, while their caches still count them as shown. The
            // focused one is invalidated here as well but drawn at the end.
            if (title->paintedOnLastDraw()) {
                onTitle->invalidate();
            }
            if (other != focusedIndex_) {
                drawField(onTitle);
            }
        }
    }
    if (LeafWdgC* focused = getFocusedField()) {
        drawField(focused);
    }
    // Comes after the focused field, which may stand on the bar too; otherwise its drawing could
    // make the next title draw paint the bar again.
    if (onBar) {
        title->keepShown(*context);
    }
}

void PageWdgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        EventHandlerC::handleEvent(event, command);
        return;
    }
    lastKey_ = key->getKeyCode();
    *command = nullptr;
    // The focused field and its adapter get the key first, so that handleKey can tell from the
    // command whether they answered it.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleKey(event, key->getKeyCode(), command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void PageWdgC::handleKey(EventC* event, std::uint32_t key, CommandC** command)
{
    if (key == ui_keys::kEnter) {
        // Tested after the chain has had the key: an editor still open then keeps the focus in
        // place. Enter moves on even when the chain has already produced a command, while the keys
        // below stop at one.
        if (getCurrentEditor() == nullptr) {
            moveFocus(LeafWdgC::kEnterOrder, 1);
        }
        produceNop(command);
        return;
    }
    if (*command != nullptr) {
        return;
    }
    switch (key) {
    case ui_keys::kUp:
    case ui_keys::kDown: {
        const int steps = key == ui_keys::kUp ? -1 : 1;
        // isButton leaves out the numbered buttons, so up and down jump over plain buttons but
        // stop at numbered ones, whereas left and right move among both kinds.
        if (isButton(getFocusedField())) {
            moveOverButtons(steps);
        } else {
            moveFocus(LeafWdgC::kArrowOrder, steps);
        }
        produceNop(command);
        return;
    }
    case ui_keys::kLeft:
    case ui_keys::kRight:
        if (isAnyButton(getFocusedField())) {
            moveBetweenButtons(key == ui_keys::kLeft ? -1 : 1);
        }
        produceNop(command);
        return;
    default:
        break;
    }
    if (key >= ui_keys::kSoftKey1 && key <= ui_keys::kSoftKey4) {
        offerSoftKey(event, command);
        return;
    }
    if (const int number = numberOfKey(key); number != 0) {
        selectNumber(number, command);
    }
}

// If the moves reach nothing but plain buttons, the focus returns to the start and takes one
// ordinary step: down from A among buttons A, B, C runs B, C, A and ends on B.
void PageWdgC::moveOverButtons(int steps)
{
    const int start = focusedIndex_;
    for (int tries = 0; tries < fieldCount_; ++tries) {
        moveFocus(LeafWdgC::kArrowOrder, steps);
        if (!isButton(getFocusedField())) {
            return;
        }
    }
    setFocus(start);
    moveFocus(LeafWdgC::kArrowOrder, steps);
}

void PageWdgC::moveBetweenButtons(int steps)
{
    for (int tries = 0; tries < fieldCount_; ++tries) {
        moveFocus(LeafWdgC::kArrowOrder, steps);
        if (isAnyButton(getFocusedField())) {
            return;
        }
    }
}

void PageWdgC::offerSoftKey(EventC* event, CommandC** command)
{
    for (int index = 0; index < fieldCount_ && *command == nullptr; ++index) {
        auto* bar = widgetOfKind<SoftkeysWdgC>(fields_[index]);
        if (bar == nullptr || !bar->appliesToInstrument() || bar->getAdapter() == nullptr) {
            continue;
        }
        bar->getAdapter()->setWidget(bar);
        bar->handleEvent(event, command);
        if (*command != nullptr && (*command)->getType() == CommandC::Ed) {
            LeafWdgC* focused = getFocusedField();
            // An edit command has to act on the focused field's adapter. Without such an adapter a
            // no-op takes its place, which still counts as an answer and ends the loop.
            if (focused == nullptr || focused->getAdapter() == nullptr) {
                delete *command;
                *command = new NopCmdC(0);
            } else {
                auto* edit = static_cast<EdCmdC*>(*command);
                edit->setTarget(focused->getAdapter());
                if (auto* editable = dynamic_cast<LeafEdAdgC*>(focused->getAdapter())) {
                    edit->setFieldAdapter(editable);
                }
            }
        }
    }
}

void PageWdgC::selectNumber(int number, CommandC** command)
{
    for (int index = 0; index < fieldCount_; ++index) {
        auto* text = widgetOfKind<AutoNumTextWdgC>(fields_[index]);
        if (text != nullptr && text->getNumber() == number) {
            issuePrototype(text, command);
            produceNop(command);
            // The focus moves on from the field that has it, not from the chosen text.
            moveFocus(LeafWdgC::kEnterOrder, 1);
            return;
        }
    }
    // Reached when no text has the number, so a text wins over a button with the same one. The
    // button itself takes the focus, before its command is issued.
    for (int index = 0; index < fieldCount_; ++index) {
        auto* button = widgetOfKind<AutoNumButtonWdgC>(fields_[index]);
        if (button != nullptr && button->getNumber() == number) {
            setFocus(index);
            issuePrototype(button, command);
            produceNop(command);
            return;
        }
    }
}
