#pragma once
// Stand-in for the free-station tolerance dialog until it is built: dialog 3500 over the model it was
// given; ESC pops it.
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "ui/adapters/DialogAdgC.h"

class FreeStationModelC;

class FstSetToleranceDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3500;
    static constexpr std::uint32_t kKeyEsc = 14;

    explicit FstSetToleranceDlgC(FreeStationModelC* model) : UserDialogAdgC(kDialogId, 0), model_(model) {}
    FreeStationModelC* getModel() const { return model_; }
    int open() override { return openOrShowEmpty(*this); }

    void handleEvent(EventC* event, CommandC** command) override
    {
        UserDialogAdgC::handleEvent(event, command);
        KeyEvtC* key = KeyEvtC::fromEvent(event);
        if (*command == nullptr && key != nullptr && key->getKeyCode() == kKeyEsc) {
            auto* pop = new DlgCmdC(kDialogId);
            pop->setRequest(nullptr, DlgCmdC::Pop);
            pop->setTarget(this);
            *command = pop;
        }
    }

private:
    FreeStationModelC* model_;
};
