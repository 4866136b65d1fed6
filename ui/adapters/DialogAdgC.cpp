// Stand-in for the dialog adapters; see the header.
#include "ui/adapters/DialogAdgC.h"

#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"

namespace {

// Draws the dialog as an empty screen.
class EmptyWidgetC : public EventHandlerC {
public:
    void draw(Orv12DcC* context, CommandC** command) override
    {
        if (context != nullptr) {
            context->clear();
        }
        *command = nullptr;
    }
};

} // namespace

DialogAdgC::DialogAdgC(std::int16_t id, std::int16_t pageIndex) : id_(id), pageIndex_(pageIndex)
{
    teskDbgLogPrintf("NAVIGATION", "", "\n-> Dialog: %d", id_);
}

DialogAdgC::~DialogAdgC()
{
    close();
    teskDbgLogPrintf("NAVIGATION", "", "<- Dialog: %d\n", id_);
}

bool DialogAdgC::isValid() { return true; }

int DialogAdgC::open()
{
    emptyWidget_ = std::make_unique<EmptyWidgetC>();
    setWidget(emptyWidget_.get());
    setNextHandler(emptyWidget_.get());
    return 1;
}

void DialogAdgC::close()
{
    setNextHandler(nullptr);
    setWidget(nullptr);
    emptyWidget_.reset();
}
