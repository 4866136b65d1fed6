#pragma once
// Stand-in for the dialog adapters until the UI toolkit builds them: a dialog opens an empty widget.
#include <cstdint>
#include <memory>

#include "shell/EventHandlerC.h"

class DialogAdgC : public EventHandlerC {
public:
    DialogAdgC(std::int16_t id, std::int16_t pageIndex);
    ~DialogAdgC() override;

    std::int16_t getId() const { return id_; }
    EventHandlerC* getWidget() const { return widget_; }
    void setWidget(EventHandlerC* widget) { widget_ = widget; }
    std::int16_t getPageIndex() const { return pageIndex_; }

    virtual bool isValid();
    // 1 when the widget tree was built.
    virtual int open();
    virtual void close();
    virtual void onOpened() {}
    virtual void onClosing() {}
    // True only for message boxes.
    virtual bool isModalResultPending() { return false; }

private:
    std::int16_t id_;
    std::int16_t pageIndex_;
    EventHandlerC* widget_ = nullptr;
    std::unique_ptr<EventHandlerC> emptyWidget_;
};

class UserDialogAdgC : public DialogAdgC {
public:
    UserDialogAdgC(std::int16_t id, std::int16_t pageIndex) : DialogAdgC(id, pageIndex) {}
};
