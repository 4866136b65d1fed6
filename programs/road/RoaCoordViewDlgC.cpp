/*
 * Shows the stored data of one point read-only until a key closes the view. The constructor ties
 * the fields to member values and onOpened fills these from the record, provided that the search
 * succeeded and the record still carries the requested id. ESC, ENTER and the close key all end in
 * the same pop command.
 */
#include "programs/road/RoaCoordViewDlgC.h"

#include "appsvc/PointData.h"
#include "programs/road/RoadDialogSupport.h"
#include "shell/EventC.h"

namespace {
constexpr int kPointIdBuffer = 18;
} // namespace

RoaCoordViewDlgC::RoaCoordViewDlgC(const UIStringC& pointId, std::int32_t keyWord, std::int8_t keyType,
                                   bool searchFound) :
    UserDialogAdgC(kDialogId, 0),
    requestedId_(pointId),
    searchFound_(searchFound),
    idField_(kIdField, &shownId_, nullptr),
    codeField_(kCodeField, &code_, nullptr),
    eastField_(kEastField, &east_, nullptr, HUGE_VAL),
    northField_(kNorthField, &north_, nullptr, HUGE_VAL),
    heightField_(kHeightField, &height_, nullptr, HUGE_VAL),
    dateField_(kDateField, &stamp_, nullptr),
    timeField_(kTimeField, &stamp_, nullptr)
{
    key_.word = keyWord;
    key_.type = keyType;
    // The date and time fields share one stamp, so setting stamp_ serves both.
    for (AdgetC* field : std::initializer_list<AdgetC*>{&idField_, &codeField_, &eastField_, &northField_,
                                                        &heightField_, &dateField_, &timeField_}) {
        field->setReadOnly(true);
    }
    softkeys_.addKey(kCloseKey, &close_);
}

bool RoaCoordViewDlgC::isValid()
{
    return UserDialogAdgC::isValid() && idField_.isValid() && codeField_.isValid() && eastField_.isValid() &&
           northField_.isValid() && heightField_.isValid() && dateField_.isValid() && timeField_.isValid() &&
           softkeys_.isValid();
}

void RoaCoordViewDlgC::onOpened()
{
    // The members are emptied before the lookup, so a failed one shows no values from an earlier
    // opening.
    east_ = HUGE_VAL;
    north_ = HUGE_VAL;
    height_ = HUGE_VAL;
    code_ = UIStringC();
    stamp_ = DateTimeC();
    if (searchFound_ && key_.isValid()) {
        char id[kPointIdBuffer] = {};
        char code[kPointIdBuffer] = {};
        double east = HUGE_VAL;
        double north = HUGE_VAL;
        double height = HUGE_VAL;
        std::uint32_t stamp = DateTimeC::kInvalid;
        // A record that can be read is not enough: its id must equal the requested one, or data of
        // a different point would appear under this id. The values are read into locals and reach
        // the shown members only after both tests pass.
        if (getPointDataFromRecord(key_, id, &east, &north, &height, &stamp, code, nullptr, false) == 1 &&
            UIStringC(id) == requestedId_) {
            east_ = east;
            north_ = north;
            height_ = height;
            code_ = UIStringC(code);
            stamp_ = DateTimeC(stamp);
        }
    }
    // The requested id is shown even when no record was found, with the other fields left empty.
    shownId_ = requestedId_;
    UserDialogAdgC::onOpened();
}

void RoaCoordViewDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // Nothing here is edited: ESC and ENTER close the view whatever the field made of them.
        if (key.getKeyCode() == ui_keys::kEsc || key.getKeyCode() == ui_keys::kEnter) {
            // The slot may already hold a command, which has to be deleted before the pop replaces
            // it; deleting null does nothing.
            delete *command;
            auto* pop = new DlgCmdC(0);
            pop->setRequest(nullptr, DlgCmdC::Pop);
            *command = pop;
        }
    });
}

void RoaCoordViewDlgC::handleCommand(CommandC** command)
{
    // An empty slot and every command of another type go to the base; from here on the slot holds
    // a user dialog command.
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The target is compared first, so the pressed key counts only when the command comes from
    // this dialog's own key bar.
    if ((*command)->getTarget() == &softkeys_ && softkeys_.getPressedKey() == kCloseKey) {
        delete *command;
        auto* pop = new DlgCmdC(0);
        pop->setRequest(nullptr, DlgCmdC::Pop);
        *command = pop;
        return;
    }
    // Any other user dialog command ends here and is not passed on to the base.
    consumeKey(command);
}
