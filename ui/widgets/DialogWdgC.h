#pragma once
// The widget tree of one dialog: up to 8 pages, the page shown, the dialog's
// key rules (page turning, number selection) and the memento of its state.
#include <cstdint>

#include "ui/widgets/WidgetC.h"

class DialogWdgMementoC;
class LeafWdgC;
class PageWdgC;

class DialogWdgC : public WidgetC {
public:
    static constexpr int kMaxPages = 8;

    DialogWdgC();
    // Builds the tree from the layout with the given page shown first; broken
    // is set when the stream ended inside a record.
    DialogWdgC(UIiStreamC& in, std::int16_t pageIndex, bool* broken = nullptr);
    ~DialogWdgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void draw(Orv12DcC* context, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    bool isValid() const override;

    bool addPage(PageWdgC* page);
    int getPageCount() const { return pageCount_; }
    std::int16_t getPageIndex() const { return currentPage_; }
    PageWdgC* getCurrentPage() const;
    PageWdgC* getPage(int index) const;

    PageWdgC* showPage(int index);
    PageWdgC* nextPage();
    PageWdgC* previousPage();
    PageWdgC* showFirstPage();
    bool focusWidget(LeafWdgC* field);
    bool focusFieldById(std::int16_t adapterId);

    // A new memento of the page shown, the focused fields and the soft-key levels; the caller owns it.
    DialogWdgMementoC* captureMemento() const;
    void restoreMemento(const DialogWdgMementoC* memento);

    void setPageByArrows(bool on) { pageByArrows_ = on ? 1 : 0; }
    bool isDigitPrefixPending() const { return digitPrefix_ != 0; }

protected:
    bool acceptsAdapter(const AdgetC* adapter) const override;

private:
    bool readPages(UIiStreamC& in, bool* broken);
    void linkCurrentPage();
    void handleKey(EventC* event, std::uint32_t code, CommandC** command);
    void handleDigit(EventC* event, std::uint32_t key, CommandC** command);
    void selectNumber(EventC* event, int number, std::uint32_t postedKey, CommandC** command);

    PageWdgC* pages_[kMaxPages] = {};
    std::int16_t currentPage_ = -1;
    std::int16_t pageCount_ = 0;
    std::uint8_t digitPrefix_ = 0;
    std::uint8_t pageByArrows_ = 0;
};
