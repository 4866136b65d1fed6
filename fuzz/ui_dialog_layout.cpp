// A dialog layout from a language file: the widget tree is built from the
// bytes with a few adapters registered, drawn, driven with the navigation keys,
// and its memento captured and restored.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskServicesC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/DialogWdgMementoC.h"
#include "ui/widgets/SoftkeysAdgC.h"

namespace {

// Builds a dialog from the input bytes and takes it through drawing, key presses, a soft-key level
// command, memento capture and restore, and writing its layout back. The services here answer
// quietly, and the adapters are built once and shared by all inputs, while the widget and its
// memento belong to a single run. Commands come back through a pointer that the caller must
// delete.
class QuietServices : public TeskServicesC {
public:
    short BeepAlarm() override { return 0; }
    short BeepShort() override { return 0; }
    short BeepNormal() override { return 0; }
    short BeepLong() override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT) override { return false; }
    short WriteDisplay(const char*) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

class TextField : public LeafAdgC {
public:
    explicit TextField(std::int16_t id) : LeafAdgC(6, id, 8) { setUIText(UIStringC("12.345")); }
    const UIStringC* getText(LeafWdgC*) override { return &getUIText(); }
};

// Kept in one static object, so the installed services and the command registered by address stay
// valid from one input to the next.
struct Adapters {
    Adapters()
    {
        TeskServicesC::install(&services);
        softkeys.addKey(1001, &command);
    }
    QuietServices services;
    UserDialogAdgC dialog{100, 0};
    TextField first{101};
    TextField second{102};
    TextField third{103};
    SoftkeysAdgC softkeys{110};
    UserCmdC command{CommandC::User, 1001};
};

void drive(DialogWdgC& widget, std::uint32_t key)
{
    KeyEvtC event(key, 0);
    // Starts as null, so the delete below does nothing when the key produces no command.
    CommandC* command = nullptr;
    widget.handleEvent(&event, &command);
    delete command;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Adapters adapters;
    UIiStreamC in(data, size);
    bool broken = false;
    auto widget = std::make_unique<DialogWdgC>(in, static_cast<std::int16_t>(size % 3), &broken);
    // The result is not used: a layout that fails the check still goes through all the steps
    // below.
    widget->isValid();
    CommandC* command = nullptr;
    Orv12DcC::getInstance()->setRedrawAll();
    widget->draw(Orv12DcC::getInstance(), &command);
    delete command;
    for (std::uint32_t key : {15u, 20u, 19u, 22u, 21u, 31u, 33u, 1u, 3u, 4u, 38u}) {
        drive(*widget, key);
    }
    command = new SKLevelCmdC(4);
    // Passed by address, so the widget can replace or clear the pointer; whatever it holds
    // afterwards is deleted here.
    widget->handleCommand(&command);
    delete command;
    std::unique_ptr<DialogWdgMementoC> memento(widget->captureMemento());
    char text[DialogWdgMementoC::kMaxTextLength] = {};
    memento->writeText(text, sizeof text);
    widget->restoreMemento(memento.get());
    UIoStreamC out;
    widget->writeLayout(out);
    // The widget goes before the queue is cleared, so events posted up to and during its
    // destruction do not reach the next input.
    widget.reset();
    EventQueueC::getInstance().clear();
    return 0;
}
