#pragma once
// A choice field of up to twenty items (a text or a language text id, each
// with an optional command); left and right cycle through the items and issue
// the chosen item's command at once, ENTER confirms, ESC goes back to the
// item the field was opened or last confirmed with. Also the line of a
// numbered menu, whose number its widget draws.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafAdgC.h"

class SelectionListAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 11;
    static constexpr std::uint16_t kCapacity = 20;
    static constexpr std::uint16_t kNone = 0xFFFF;
    static constexpr std::int16_t kNoTextId = -1;

    explicit SelectionListAdgC(std::int16_t id);
    ~SelectionListAdgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;

    // The item goes into the first free place; nothing when all are used.
    // Texts and commands stay the caller's.
    void addItem(const UIStringC* text, CommandC* command);
    void addItemById(std::int16_t textId, CommandC* command);
    void setItem(int index, const UIStringC* text, CommandC* command);
    void setItemById(int index, std::int16_t textId, CommandC* command);
    // A null text (or id -1) removes the item.
    void setItemText(int index, const UIStringC* text);
    void setItemTextId(int index, std::int16_t textId);
    void setItemCommand(int index, CommandC* command);
    void removeItem(int index);

    void select(int index);
    void selectInitial(int index);
    std::uint16_t getSelectedIndex() const { return selected_; }
    std::uint16_t getInitialIndex() const { return initial_; }
    const UIStringC* getSelectedText() const;
    std::int16_t getSelectedTextId() const;

    std::uint16_t getItemCount() const;
    std::uint16_t getCapacity() const { return kCapacity; }
    // The next (previous) defined item after (before) the selected one; kNone when none or nothing is selected.
    std::uint16_t findNextItem() const;
    std::uint16_t findPreviousItem() const;
    std::uint16_t findFirstItem() const;
    std::uint16_t findLastItem() const;
    std::int16_t getItemTextId(int index) const;
    const UIStringC* getItemText(int index) const;
    CommandC* getItemCommand(int index) const;
    bool isItemDefined(int index) const;

private:
    struct ItemT {
        const UIStringC* text = nullptr;
        std::int16_t textId = kNoTextId;
        CommandC* command = nullptr;
    };

    static bool isIndex(int index) { return index >= 0 && index < kCapacity; }
    std::uint16_t findFreePlace() const;
    void copySelectedText();
    // The list's own answer to a key that no handler further down claimed.
    void onKey(std::uint32_t key, CommandC** command);
    void cycleTo(std::uint16_t index, CommandC** command);
    void issueSelectedCommand(CommandC** command);

    ItemT items_[kCapacity];
    UIStringC selectedText_;
    std::uint16_t selected_ = kNone;
    std::uint16_t initial_ = kNone;
};

class AutoNumTextAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 51;

    AutoNumTextAdgC(std::int16_t id, CommandC* command);
    ~AutoNumTextAdgC() override;

    // False when the language has no such text (the text is then left as it was).
    bool setText(std::int16_t textId);
    // Nothing for null.
    void setText(const UIStringC* text);
    const UIStringC& getText() const { return text_; }
    using LeafAdgC::getText;
    bool refresh();

private:
    UIStringC text_;
};
