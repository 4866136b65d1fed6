#pragma once
// One page of a dialog: up to 30 field widgets, the focused one and the key
// navigation between them.
#include <cstdint>

#include "ui/widgets/WidgetC.h"

class LeafWdgC;
class SoftkeysWdgC;

class PageWdgC : public WidgetC {
public:
    static constexpr int kMaxFields = 30;
    enum DirectionT { kBackward = 0, kForward = 1 };
    // Start values of the order search that select the first or the last field of an order.
    static constexpr std::int8_t kSearchFirst = -128;
    static constexpr std::int8_t kSearchLast = 127;

    PageWdgC();
    // Reads the page record and its fields, then gives the first focus.
    // broken is set when the stream ended inside a record.
    PageWdgC(UIiStreamC& in, bool* broken);
    ~PageWdgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void draw(Orv12DcC* context, CommandC** command) override;
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    bool isValid() const override;

    // False for null or when the page is full.
    bool addField(LeafWdgC* field);
    LeafWdgC* getField(int index) const;
    int getFieldCount() const { return fieldCount_; }
    LeafWdgC* getFocusedField() const;
    std::int16_t getFocusedIndex() const { return focusedIndex_; }
    std::uint32_t getLastKey() const { return lastKey_; }
    int findField(const LeafWdgC* field) const;
    LeafWdgC* findFieldByAdapterId(std::int16_t id, int* index) const;
    // The first soft-key bar of the page, or null.
    SoftkeysWdgC* getFirstSoftkeyBar() const;

    void setFocus(int index);
    // Moves along the order; the field focused afterwards (or the one before when nothing moved).
    LeafWdgC* moveFocus(int order, int steps);
    // The next field of the order from the order value, which becomes that field's value (-1 when none).
    int findNextInOrder(int direction, int order, std::int8_t& orderValue) const;
    // The first focus of a page just built.
    void giveFirstFocus();
    // Invalidates the focused field and takes or gives back its focus mark without changing the focused index.
    void suspendFocus();
    void resumeFocus();
    bool isFieldSelectable(int index, int order) const;

private:
    bool readFields(UIiStreamC& in, bool* broken);
    void handleKey(EventC* event, std::uint32_t key, CommandC** command);
    void moveOverButtons(int steps);
    void moveBetweenButtons(int steps);
    void offerSoftKey(EventC* event, CommandC** command);
    void selectNumber(int number, CommandC** command);
    void focusAndLink(int index);

    LeafWdgC* fields_[kMaxFields] = {};
    std::int16_t focusedIndex_ = -1;
    std::int16_t fieldCount_ = 0;
    std::uint32_t lastKey_ = 0;
};
