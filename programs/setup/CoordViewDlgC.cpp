/*
 * Shows one point in read-only fields and turns ESC, ENTER or the close key into a command that
 * pops the view. The base class only binds its fields to values kept elsewhere: the free-station
 * view passes the model's own variables, the height-transfer view passes its own members and fills
 * them in onOpened. These values must stay in place as long as the fields are bound to them.
 */
#include "programs/setup/CoordViewDlgC.h"

#include <cmath>

#include "programs/setup/FreeStationModelC.h"
#include "programs/setup/HeightTransferModelC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

} // namespace

double vectorLength(double a, double b) { return std::sqrt(a * a + b * b); }

CoordViewDlgC::CoordViewDlgC(std::int16_t dialogId, UIStringC* pointId, UIStringC* code, double* east,
                             double* north, double* height, DateTimeC* dateTime)
    : UserDialogAdgC(dialogId, 0),
      closeCommand_(0, kCloseValue),
      pointIdField_(static_cast<std::int16_t>(dialogId + kPointIdOffset), pointId, nullptr),
      codeField_(static_cast<std::int16_t>(dialogId + kCodeOffset), code, nullptr),
      eastField_(static_cast<std::int16_t>(dialogId + kEastOffset), east, nullptr, kNoValue),
      northField_(static_cast<std::int16_t>(dialogId + kNorthOffset), north, nullptr, kNoValue),
      heightField_(static_cast<std::int16_t>(dialogId + kHeightOffset), height, nullptr, kNoValue),
      dateField_(static_cast<std::int16_t>(dialogId + kDateOffset), dateTime, nullptr),
      timeField_(static_cast<std::int16_t>(dialogId + kTimeOffset), dateTime, nullptr),
      softkeys_(static_cast<std::int16_t>(dialogId + kSoftkeysOffset))
{
    LeafAdgC* const fields[] = {&pointIdField_, &codeField_,  &eastField_, &northField_,
                                &heightField_,  &dateField_, &timeField_};
    for (LeafAdgC* field : fields) {
        field->setReadOnly(true);
    }
    softkeys_.addKey(static_cast<std::int16_t>(dialogId + kCloseKeyOffset), &closeCommand_);
}

CoordViewDlgC::~CoordViewDlgC()
{
    // The widgets go before the fields they show.
    close();
}

CommandC* CoordViewDlgC::newPopCommand()
{
    // Each call makes a new command, which passes to the caller.
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    return pop;
}

void CoordViewDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc || key.getKeyCode() == ui_keys::kEnter) {
            replaceCommand(command, newPopCommand());
        }
    });
}

void CoordViewDlgC::handleCommand(CommandC** command)
{
    // A null command and commands of other kinds go to the base class; only UserDlg commands are
    // decided here.
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        // A command of this kind from anywhere else is swallowed.
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // The pressed key decides, not the value the command carries; after any other key the command
    // stays as it is.
    if (softkeys_.getPressedKey() == id(kCloseKeyOffset)) {
        replaceCommand(command, newPopCommand());
        (*command)->setTarget(this);
    }
}

// The code, date and time fields take no part in this test.
bool CoordViewDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && eastField_.isValid() && northField_.isValid() &&
           heightField_.isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

FstCoordViewDlgC::FstCoordViewDlgC(FreeStationModelC& model)
    : CoordViewDlgC(kDialogId, &model.targetId, &model.targetCode, &model.targetPointEast, &model.targetPointNorth,
                    &model.targetPointHeight, &model.timeStamp)
{
}

// The base class gets the addresses of members that are constructed after it, so nothing may be
// read or written through them until this constructor has run.
HgtCoordViewDlgC::HgtCoordViewDlgC(const UIStringC& pointId, HeightTransferModelC* model)
    : CoordViewDlgC(kDialogId, &pointId_, &code_, &east_, &north_, &height_, &dateTime_),
      model_(model),
      requestedId_(pointId),
      east_(kNoValue),
      north_(kNoValue),
      height_(kNoValue)
{
}

void HgtCoordViewDlgC::onOpened()
{
    // Letter case counts: "a1" is not "A1".
    if (model_ != nullptr && model_->targetId == requestedId_) {
        // The model holds one target at a time, so its values are copied only while its id is the
        // requested one. Otherwise the view shows the requested id with everything else empty.
        east_ = model_->targetPointEast;
        north_ = model_->targetPointNorth;
        height_ = model_->targetPointHeight;
        code_ = model_->targetCode;
        dateTime_ = model_->timeStamp;
    } else {
        east_ = north_ = height_ = kNoValue;
        code_ = UIStringC();
        dateTime_ = DateTimeC();
    }
    // The id is shown in both cases, and all values are in place before the base class opens the
    // view.
    pointId_ = requestedId_;
    CoordViewDlgC::onOpened();
}
