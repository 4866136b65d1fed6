#pragma once
// Builds widget trees from the layout entries of the current language: a
// dialog from its entry, and each page and field by the kind code that its
// record starts with.
#include <cstdint>

class DialogWdgC;
class LanguageManagerC;
class LeafWdgC;
class PageWdgC;
class UIiStreamC;

class WidgetFactoryC {
public:
    static WidgetFactoryC& getInstance();

    explicit WidgetFactoryC(LanguageManagerC* languageManager);
    virtual ~WidgetFactoryC() = default;
    WidgetFactoryC(const WidgetFactoryC&) = delete;
    WidgetFactoryC& operator=(const WidgetFactoryC&) = delete;

    // True when the language manager is there and the language holds all its packages.
    virtual bool isValid() const;

    // 1 when the dialog widget of the id was built (it binds itself to the
    // dialog's adapter), else 0. A layout cut short inside a record builds nothing.
    int createDialog(std::int16_t dialogId, std::int16_t pageIndex);
    // A new page when the next record is one, else null; broken is set when the stream ended inside a record.
    PageWdgC* createPage(DialogWdgC* dialog, UIiStreamC& in, bool* broken = nullptr);
    // A new field widget for the next record's kind, else null.
    LeafWdgC* createField(PageWdgC* page, UIiStreamC& in, bool* broken = nullptr);
    // The field of a one-field layout whose dialog record carries the layout id; null otherwise.
    LeafWdgC* createSingleField(std::int16_t layoutId);

    // A field widget of the kind without a layout; null for a kind without a widget.
    static LeafWdgC* newFieldOfKind(int kind);

private:
    LanguageManagerC* languageManager_;
};
