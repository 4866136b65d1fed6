#include "datamgr/JseJobEntryDlgC.h"

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamNewJob.h"
#include "datamgr/JseApplC.h"
#include "datamgr/JseBoxes.h"
#include "datamgr/JseJobSrchDlgC.h"
#include "instrument/ServiceCommands.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

JseJobEntryDlgC::JseJobEntryDlgC(JseApplC* application)
    : UserDialogAdgC(kDialogId, 0), nameField_(kNameFieldId, &name_, nullptr), operatorField_(2922, &operator_, nullptr),
      dateField_(2923, &created_, nullptr), timeField_(2924, &created_, nullptr), note1Field_(2925, &note1_, nullptr),
      note2Field_(2926, &note2_, nullptr), application_(application)
{
    nameField_.addOptions(dam::kJobNameOptions);
    for (StringAdgC* field : {&operatorField_, &note1Field_, &note2Field_}) {
        field->addOptions(dam::kJobTextOptions);
    }
    dateField_.setReadOnly(true);
    timeField_.setReadOnly(true);
    for (std::int16_t key : {kStoreKey, kBackKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool JseJobEntryDlgC::isValid()
{
    return UserDialogAdgC::isValid() && nameField_.isValid() && operatorField_.isValid() && dateField_.isValid() &&
           timeField_.isValid() && note1Field_.isValid() && note2Field_.isValid() && softkeys_.isValid();
}

void JseJobEntryDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    name_ = UIStringC();
    operator_ = UIStringC();
    created_ = getInstrumentDateTime();
    clock_.restart(kClockMs);
}

void JseJobEntryDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        const KeyEvtC* key = KeyEvtC::fromEvent(event);
        if (key != nullptr && key->getKeyCode() == ui_keys::kEsc) {
            backToSearch(command);
        } else if (service_commands::isExpiryOf(event, clock_)) {
            created_ = getInstrumentDateTime();
            *command = new NopCmdC(0);
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void JseJobEntryDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        DialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kStoreKey: storeJob(command); break;
    case kBackKey: backToSearch(command); break;
    default: break;
    }
}

void JseJobEntryDlgC::backToSearch(CommandC** command)
{
    dam::replaceTopDialog(command, new JseJobSrchDlgC(application_));
}

void JseJobEntryDlgC::storeJob(CommandC** command)
{
    dam::NewJobT job;
    const bool converted = dam::toStoredText(name_, job.name);
    dam::toStoredText(operator_, job.operatorName);
    dam::toStoredText(note1_, job.notes[0]);
    dam::toStoredText(note2_, job.notes[1]);
    if (converted && dam::jobNameExists(job.name)) {
        JseJobExistDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    if (!converted || dam::isRefusedJobName(job.name)) {
        JseInvJobNameDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    if (readStatus(status::recordTarget, 0) != 0) {
        checkRs232Output(kConfirmOnce);
        dam::replaceByApplicationRequest(command, ApplCmdC::Return);
        return;
    }
    job.created = getInstrumentDateTime();
    if (!dam::storeCurrentJob(job, application_->getCallerProgram())) {
        dam::replaceByNop(command);
        return;
    }
    JseSetMesDlgC notice;
    showOnceSaved(notice);
    dam::replaceByApplicationRequest(command, ApplCmdC::Return);
}
