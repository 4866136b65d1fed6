/*
 * Keeps a fixed table of choices with one selected place and one initial place, the one ESC
 * returns to. Setting, removing and selecting items all keep the two places and the cached
 * selected text in step. A key event goes first to the next handler; only when that yields no
 * command does onKey answer it, by moving the selection and cloning the command of the chosen
 * item. The resulting command then gets a target, if it has none, and is handled here.
 */
#include "ui/adapters/SelectionListAdgC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
// Cycling a choice starts this measurement program of the services library without waiting.
constexpr KLV_MEASURE_PRG kCycleMeasureProgram = 7;

} // namespace

SelectionListAdgC::SelectionListAdgC(std::int16_t id) : LeafAdgC(kKind, id, LeafAdgC::kMaxWidth) {}

SelectionListAdgC::~SelectionListAdgC() = default;

// A command alone does not define an item: a place with neither text nor text id still counts as
// free, and addItem may fill it.
bool SelectionListAdgC::isItemDefined(int index) const
{
    return isIndex(index) && (items_[index].text != nullptr || items_[index].textId != kNoTextId);
}

// A list without items is not valid, since a selection of kNone (65535) lies outside the table.
bool SelectionListAdgC::isValid()
{
    return LeafAdgC::isValid() && getKind() == kKind && isItemDefined(selected_);
}

std::uint16_t SelectionListAdgC::findFreePlace() const
{
    for (std::uint16_t i = 0; i < kCapacity; ++i) {
        if (!isItemDefined(i)) {
            return i;
        }
    }
    return kNone;
}

void SelectionListAdgC::addItem(const UIStringC* text, CommandC* command)
{
    const std::uint16_t place = findFreePlace();
    if (place != kNone) {
        setItem(place, text, command);
    }
}

void SelectionListAdgC::addItemById(std::int16_t textId, CommandC* command)
{
    const std::uint16_t place = findFreePlace();
    if (place != kNone) {
        setItemById(place, textId, command);
    }
}

void SelectionListAdgC::setItem(int index, const UIStringC* text, CommandC* command)
{
    if (!isIndex(index)) {
        return;
    }
    setItemText(index, text);
    // With a null text, setItemText has just removed the item, so the command must be null too or
    // the empty place would carry one.
    items_[index].command = text != nullptr ? command : nullptr;
}

void SelectionListAdgC::setItemById(int index, std::int16_t textId, CommandC* command)
{
    if (!isIndex(index)) {
        return;
    }
    setItemTextId(index, textId);
    items_[index].command = textId != kNoTextId ? command : nullptr;
}

void SelectionListAdgC::setItemText(int index, const UIStringC* text)
{
    if (!isIndex(index)) {
        return;
    }
    if (text == nullptr) {
        removeItem(index);
        return;
    }
    // A place holds either a text or a text id. Setting one resets the other, because
    // copySelectedText looks at the text first and would never reach the id.
    items_[index].text = text;
    items_[index].textId = kNoTextId;
    // The first item set becomes the selection, and below also the initial item: a first item at
    // place 3 makes both 3. The item is stored before this, as select ignores places that are not
    // defined.
    if (selected_ == kNone) {
        select(index);
    } else if (selected_ == index) {
        copySelectedText();
    }
    if (initial_ == kNone) {
        initial_ = selected_;
    }
}

void SelectionListAdgC::setItemTextId(int index, std::int16_t textId)
{
    if (!isIndex(index)) {
        return;
    }
    if (textId == kNoTextId) {
        removeItem(index);
        return;
    }
    // The old text pointer has to go, or it would win over the new id.
    items_[index].text = nullptr;
    items_[index].textId = textId;
    if (selected_ == kNone) {
        select(index);
    } else if (selected_ == index) {
        copySelectedText();
    }
    if (initial_ == kNone) {
        initial_ = selected_;
    }
}

void SelectionListAdgC::setItemCommand(int index, CommandC* command)
{
    if (isIndex(index)) {
        items_[index].command = command;
    }
}

void SelectionListAdgC::removeItem(int index)
{
    if (!isIndex(index)) {
        return;
    }
    items_[index] = ItemT{};
    if (selected_ == index) {
        // The place is already empty here, and the search starts from it, going on first and then
        // back. With items 0, 1 and 2, removing a selected 1 selects 2; removing 2 then selects 0.
        std::uint16_t moved = findNextItem();
        if (moved == kNone) {
            moved = findPreviousItem();
        }
        if (moved != kNone) {
            select(moved);
        } else {
            // The selection stays on the now empty place, which has no text.
            selectedText_ = UIStringC();
        }
    }
    // Done after the selection has moved, so that ESC leads to the item now selected and not to
    // the removed one.
    if (initial_ == index) {
        initial_ = selected_;
    }
}

void SelectionListAdgC::select(int index)
{
    // An index that is out of range or empty leaves the selection alone.
    if (!isItemDefined(index)) {
        return;
    }
    selected_ = static_cast<std::uint16_t>(index);
    copySelectedText();
}

void SelectionListAdgC::selectInitial(int index)
{
    select(index);
    // When select refuses the index, the item selected so far becomes the initial one.
    initial_ = selected_;
}

// Takes a copy of the caller's text, or loads the text of the id; an id that cannot be loaded
// gives an empty text, not the one of the item selected before.
void SelectionListAdgC::copySelectedText()
{
    if (!isItemDefined(selected_)) {
        return;
    }
    const ItemT& item = items_[selected_];
    if (item.text != nullptr) {
        selectedText_ = *item.text;
    } else if (!selectedText_.loadText(item.textId)) {
        selectedText_ = UIStringC();
    }
}

const UIStringC* SelectionListAdgC::getSelectedText() const
{
    // A text item answers with the caller's own string, so a later change to it shows without a
    // new selection. For an id the answer is the cached copy, which the next selection overwrites.
    if (isIndex(selected_) && items_[selected_].text != nullptr) {
        return items_[selected_].text;
    }
    return &selectedText_;
}

std::int16_t SelectionListAdgC::getSelectedTextId() const
{
    return isIndex(selected_) ? items_[selected_].textId : kNoTextId;
}

std::uint16_t SelectionListAdgC::getItemCount() const
{
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < kCapacity; ++i) {
        count += isItemDefined(i) ? 1 : 0;
    }
    return count;
}

std::uint16_t SelectionListAdgC::findNextItem() const
{
    if (!isIndex(selected_)) {
        return kNone;
    }
    // Stops at the end of the table; going round to the other end is left to onKey.
    for (int i = selected_ + 1; i < kCapacity; ++i) {
        if (isItemDefined(i)) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return kNone;
}

std::uint16_t SelectionListAdgC::findPreviousItem() const
{
    if (!isIndex(selected_)) {
        return kNone;
    }
    // The counter is a signed int because an unsigned one would never fall below 0 and the loop
    // would not end.
    for (int i = selected_ - 1; i >= 0; --i) {
        if (isItemDefined(i)) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return kNone;
}

std::uint16_t SelectionListAdgC::findFirstItem() const
{
    for (std::uint16_t i = 0; i < kCapacity; ++i) {
        if (isItemDefined(i)) {
            return i;
        }
    }
    return kNone;
}

std::uint16_t SelectionListAdgC::findLastItem() const
{
    for (int i = kCapacity - 1; i >= 0; --i) {
        if (isItemDefined(i)) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return kNone;
}

std::int16_t SelectionListAdgC::getItemTextId(int index) const
{
    return isIndex(index) ? items_[index].textId : kNoTextId;
}

const UIStringC* SelectionListAdgC::getItemText(int index) const
{
    return isIndex(index) ? items_[index].text : nullptr;
}

CommandC* SelectionListAdgC::getItemCommand(int index) const
{
    return isIndex(index) ? items_[index].command : nullptr;
}

void SelectionListAdgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = event != nullptr ? KeyEvtC::fromEvent(event) : nullptr;
    if (key == nullptr) {
        LeafAdgC::handleEvent(event, command);
        return;
    }
    // The handler further on has the first say. The list acts on the key only while the command is
    // still null, so the caller must pass in a null command for the list to see the key.
    if (getNextHandler() != nullptr) {
        getNextHandler()->handleEvent(event, command);
    }
    if (*command == nullptr) {
        onKey(key->getKeyCode(), command);
    }
    if (*command != nullptr) {
        // A target set by another handler is kept.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void SelectionListAdgC::issueSelectedCommand(CommandC** command)
{
    // The item keeps its command as a prototype and gives out a clone, so the same item can issue
    // it again.
    CommandC* prototype = getItemCommand(selected_);
    *command = prototype != nullptr ? prototype->clone() : nullptr;
}

void SelectionListAdgC::cycleTo(std::uint16_t index, CommandC** command)
{
    // The selection has to move first, since issueSelectedCommand reads the command of the
    // selected place.
    select(index);
    teskMeasDist(kCycleMeasureProgram, false);
    issueSelectedCommand(command);
    // An item without a command still yields one that does nothing, so the key counts as answered
    // and handleEvent goes on to handleCommand.
    if (*command == nullptr) {
        *command = new NopCmdC();
    }
    // The item reached by cycling counts as confirmed: a following ESC stays on it, and ENTER does
    // not issue its command a second time.
    initial_ = selected_;
}

void SelectionListAdgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kEsc:
        select(initial_);
        break;
    case ui_keys::kEnter:
    case ui_keys::kUp:
    case ui_keys::kDown:
        // The two differ after a call of select from outside, for example with initial 0 and
        // selected 2; the command of item 2 is then issued once.
        if (selected_ != initial_) {
            issueSelectedCommand(command);
            initial_ = selected_;
        }
        break;
    case ui_keys::kLeft: {
        // Without items both searches would give kNone, and cycleTo would have nothing to select.
        if (getItemCount() == 0) {
            break;
        }
        const std::uint16_t previous = findPreviousItem();
        // Goes round at the front: with items 0, 1 and 2 and 0 selected, left leads to 2. A single
        // item leads back to itself and issues its command again.
        cycleTo(previous != kNone ? previous : findLastItem(), command);
        break;
    }
    case ui_keys::kRight: {
        if (getItemCount() == 0) {
            break;
        }
        const std::uint16_t next = findNextItem();
        cycleTo(next != kNone ? next : findFirstItem(), command);
        break;
    }
    default:
        break;
    }
}

AutoNumTextAdgC::AutoNumTextAdgC(std::int16_t id, CommandC* command) : LeafAdgC(kKind, id, LeafAdgC::kMaxWidth)
{
    setCommand(command);
}

AutoNumTextAdgC::~AutoNumTextAdgC() = default;

bool AutoNumTextAdgC::setText(std::int16_t textId)
{
    UIStringC loaded;
    if (!loaded.loadText(textId)) {
        return false;
    }
    text_ = loaded;
    return true;
}

void AutoNumTextAdgC::setText(const UIStringC* text)
{
    if (text != nullptr) {
        text_ = *text;
    }
}

// Reloads and redraws nothing itself; the answer is only whether the line is valid and of its
// kind.
bool AutoNumTextAdgC::refresh() { return LeafAdgC::isValid() && getKind() == kKind; }
