#pragma once
// Dialogs and applications that record what the chain did to them, and widgets
// that answer events with a scripted command.
#include <functional>
#include <string>
#include <vector>

#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "ui/adapters/DialogAdgC.h"

namespace shelltest {

// Every dialog and application appends "<name> <what>" here.
inline std::vector<std::string>& journal()
{
    static std::vector<std::string> entries;
    return entries;
}

inline bool journalHas(const std::string& entry)
{
    for (const auto& line : journal()) {
        if (line == entry) {
            return true;
        }
    }
    return false;
}

// A widget whose answer to an event (and to drawing) is scripted.
class ScriptedWidget : public EventHandlerC {
public:
    std::function<CommandC*(EventC*)> onEvent;
    std::function<CommandC*()> onDraw;
    int draws = 0;

    void handleEvent(EventC* event, CommandC** command) override
    {
        *command = onEvent ? onEvent(event) : nullptr;
    }
    void draw(Orv12DcC*, CommandC** command) override
    {
        ++draws;
        *command = onDraw ? onDraw() : nullptr;
    }
};

class TestDialog : public DialogAdgC {
public:
    TestDialog(std::string name, std::int16_t id = 100, bool box = false)
        : DialogAdgC(id, 0), name_(std::move(name)), box_(box)
    {
    }
    ~TestDialog() override { journal().push_back(name_ + " deleted"); }

    bool failOpen = false;
    ScriptedWidget widget;

    int open() override
    {
        journal().push_back(name_ + " open");
        if (failOpen) {
            return 0;
        }
        open_ = true;
        setWidget(&widget);
        setNextHandler(&widget);
        return 1;
    }
    void close() override
    {
        journal().push_back(name_ + " close");
        open_ = false;
        setWidget(nullptr);
        setNextHandler(nullptr);
    }
    void onOpened() override { journal().push_back(name_ + " onOpened"); }
    void onClosing() override { journal().push_back(name_ + " onClosing"); }
    bool isModalResultPending() override { return box_; }
    bool isOpen() const { return open_; }

private:
    std::string name_;
    bool box_;
    bool open_ = false;
};

class TestApplication : public UserApplicationC {
public:
    explicit TestApplication(std::string name, bool starts = true) : name_(std::move(name)), starts_(starts) {}
    ~TestApplication() override { journal().push_back(name_ + " deleted"); }

    bool start() override
    {
        journal().push_back(name_ + " start");
        return starts_;
    }
    bool stop() override
    {
        journal().push_back(name_ + " stop");
        return UserApplicationC::stop();
    }

private:
    std::string name_;
    bool starts_;
};

} // namespace shelltest
