#include "programs/stakeout/StoCoordViewDlgC.h"

#include <cmath>

#include "programs/stakeout/StakeOutApplC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

StoCoordViewDlgC::StoCoordViewDlgC(StakeOutApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      record_(program->getStakeoutRecord()),
      pointIdField_(4401, &record_.targetId, nullptr),
      sourceField_(4402, &record_.targetSource, nullptr),
      eastField_(4403, &record_.targetEast, nullptr, HUGE_VAL),
      northField_(4404, &record_.targetNorth, nullptr, HUGE_VAL),
      heightField_(4405, &record_.targetHeight, nullptr, HUGE_VAL),
      dateField_(4406, &record_.targetTime, nullptr),
      timeField_(4407, &record_.targetTime, nullptr)
{
    // Nothing here writes into the record.
    for (AdgetC* field : std::initializer_list<AdgetC*>{&pointIdField_, &sourceField_, &eastField_, &northField_,
                                                        &heightField_, &dateField_, &timeField_}) {
        field->setReadOnly(true);
    }
    softkeys_.addKey(kBackKey, &command_);
}

bool StoCoordViewDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && sourceField_.isValid() && eastField_.isValid() &&
           northField_.isValid() && heightField_.isValid() && dateField_.isValid() && timeField_.isValid() &&
           softkeys_.isValid();
}

void StoCoordViewDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc || key.getKeyCode() == ui_keys::kEnter) {
            delete *command;
            auto* back = new StoCmdC(command_);
            back->result = 1;
            *command = back;
        }
    });
}

void StoCoordViewDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != StoCmdC::kTargetView) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    auto* issued = static_cast<StoCmdC*>(*command);
    if (issued->getTarget() == &softkeys_) {
        if (softkeys_.getPressedKey() == kBackKey) {
            result_ = 1;
        }
        issued->result = result_;
        issued->setTarget(this);
        return;
    }
    if (issued->getTarget() == this) {
        result_ = issued->result;
        return;
    }
    delete *command;
    *command = new NopCmdC(0);
}
