#include "datamgr/DamEvd3XDlgC.h"

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"
#include "shell/EventC.h"
#include "shell/UiKeys.h"

namespace {
// Return to the bottom application.
constexpr std::uint32_t kToBottomApplication = 4;
// The programs whose records may be deleted here: the basic survey and its measuring dialog.
constexpr std::uint8_t kDeletablePrograms[] = {program_id::kNone, program_id::kBasicSurvey};
} // namespace

DamEvd3XDlgC::DamEvd3XDlgC(std::int16_t dialogId, DamApplC* application, std::int16_t key1, std::int16_t key2,
                           std::int16_t key3)
    : UserDialogAdgC(dialogId, 0), softkeys_(static_cast<std::int16_t>(dialogId + kBar)),
      recordField_(static_cast<std::int16_t>(dialogId + kRecordNumberField)),
      programField_(static_cast<std::int16_t>(dialogId + kProgramField), &program_, nullptr),
      jobField_(static_cast<std::int16_t>(dialogId + kJobField), &job_, nullptr),
      dateField_(static_cast<std::int16_t>(dialogId + kDateField), &stamp_, nullptr),
      timeField_(static_cast<std::int16_t>(dialogId + kTimeField), &stamp_, nullptr), application_(application)
{
    softkeys_.addKey(static_cast<std::int16_t>(dialogId + kSearchKey), &prototype_);
    softkeys_.addKey(static_cast<std::int16_t>(dialogId + kLeaveKey), &prototype_);
    for (std::int16_t key : {key1, key2, key3}) {
        if (key != kNoKey) {
            softkeys_.addKey(key, &prototype_);
        }
    }
    recordField_.addItem(&recordNumber_, nullptr);
    recordField_.selectInitial(0);
    programField_.setAlignment(StringAdgC::kAsEntered);
    jobField_.setAlignment(StringAdgC::kAsEntered);
    programField_.setReadOnly(true);
    jobField_.setReadOnly(true);
    dateField_.setReadOnly(true);
    timeField_.setReadOnly(true);
}

void DamEvd3XDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (*command != nullptr && (*command)->getTarget() == &recordField_ &&
            (code == ui_keys::kLeft || code == ui_keys::kRight)) {
            application_->stepToViewableRecord(command, code == ui_keys::kLeft);
        }
    });
}

void DamEvd3XDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::User) {
        handleSoftkey(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DamEvd3XDlgC::handleSoftkey(CommandC** command)
{
    if (!isOwnBar(**command)) {
        return;
    }
    const int key = softkeys_.getPressedKey() - getId();
    if (key == kSearchKey) {
        dam::replaceTopDialog(command, new DamEvd31DlgC(application_));
    } else if (key == kLeaveKey) {
        dam::replaceByApplicationRequest(command, kToBottomApplication);
    }
}

bool DamEvd3XDlgC::isValid()
{
    return UserDialogAdgC::isValid() && programField_.isValid() && jobField_.isValid() && recordField_.isValid() &&
           dateField_.isValid() && timeField_.isValid() && softkeys_.isValid() && getKind() == 3;
}

void DamEvd3XDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    FSUserIteratorC& cursor = application_->getRecordCursor();
    const FSRecordKeyT key = cursor.getKey();
    FSFieldbookItemC record(FSItemC::getItemTypeOfKey(key));
    if (!key.isValid() || !record.load(key)) {
        recordNumber_ = UIStringC();
        program_ = UIStringC();
        job_ = UIStringC();
        stamp_ = DateTimeC();
        return;
    }
    recordNumber_.format("%d", static_cast<int>(cursor.getPosition()));
    getRecordApplicationText(record, program_);
    job_.format("%s", record.getJobName());
    stamp_ = record.getDateTime();
    showRecord(cursor.getKey());
}

void DamEvd3XDlgC::deleteRecordAndMoveOn(CommandC** command, const FSFieldbookItemC& record, const FSRecordKeyT& key)
{
    bool deletable = false;
    for (std::uint8_t program : kDeletablePrograms) {
        deletable = deletable || record.getApplicationId() == program;
    }
    bool moveOn = true;
    if (deletable && FSStorageManagerC::getInstance()->deleteRecord(key, record.getItemType())) {
        DamDataDeletedDlgC deleted;
        deleted.doModal();
        moveOn = application_->rebuildCursorAfterDelete();
    } else {
        DamDataNotDeletedDlgC kept;
        kept.doModal();
    }
    if (moveOn && application_->stepToViewableRecord(command, false)) {
        return;
    }
    dam::replaceTopDialog(command, new DamEvd31DlgC(application_));
}
