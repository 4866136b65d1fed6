/*
 * Shows the station the instrument holds and lets the surveyor correct the instrument height
 * before measuring. onOpened fills the members from system values, the widgets show and edit those
 * members in place, and handleCommand acts on the keys. Only OK writes back to the instrument;
 * until then a changed height lives in this dialog alone.
 */
#include "programs/setup/HgtStationDlgC.h"

#include "appsvc/SurveyMessageBoxes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;

double readMeasured(unsigned short id)
{
    // Both start as no-value, so a call that writes nothing still yields no-value.
    double display = kNoValue;
    double value = kNoValue;
    readMeasurementValue(id, kRelationCurrent, display, value);
    return value;
}

} // namespace

HgtStationDlgC::HgtStationDlgC()
    : UserDialogAdgC(kDialogId, 0),
      instrumentHeight_(kNoValue),
      east_(kNoValue),
      north_(kNoValue),
      height_(kNoValue),
      stationIdField_(kStationId, &stationId_, nullptr),
      instrumentHeightField_(kInstrumentHeight, &instrumentHeight_, &sharedCommand_, kNoValue),
      eastField_(kEast, &east_, nullptr, kNoValue),
      northField_(kNorth, &north_, nullptr, kNoValue),
      heightField_(kHeight, &height_, nullptr, kNoValue),
      softkeys_(kSoftkeys)
{
    // Only the instrument height is the surveyor's to change here.
    for (LeafAdgC* shown : {static_cast<LeafAdgC*>(&stationIdField_), static_cast<LeafAdgC*>(&eastField_),
                            static_cast<LeafAdgC*>(&northField_), static_cast<LeafAdgC*>(&heightField_)}) {
        shown->setReadOnly(true);
    }
    softkeys_.addKey(kOkKey, &sharedCommand_);
    softkeys_.addKey(kBackKey, &sharedCommand_);
}

HgtStationDlgC::~HgtStationDlgC()
{
    // The widgets go before the fields they show.
    close();
}

void HgtStationDlgC::onOpened()
{
    instrumentHeight_ = readMeasured(systemValue::instrumentHeight);
    east_ = readMeasured(systemValue::stationEast);
    north_ = readMeasured(systemValue::stationNorth);
    height_ = readMeasured(systemValue::stationHeight);
    char text[64] = {};
    // When the read fails the id is shown empty; the zero forced into the last byte keeps the
    // buffer terminated at its full length.
    if (teskGetSysAscii(systemText::stationPointId, text) != 0) {
        text[0] = '\0';
    }
    text[sizeof text - 1] = '\0';
    stationId_ = UIStringC(text);
    // The base opens last, once the members its widgets point at hold fresh values.
    UserDialogAdgC::onOpened();
}

void HgtStationDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &instrumentHeightField_) {
        // The height stays in the dialog until OK.
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // A user command from any other source is left in place unchanged.
    if (target != &softkeys_) {
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    if (key != kOkKey && key != kBackKey) {
        return;
    }
    // Back skips this write, so the instrument keeps its old height; both keys then share the pop
    // below.
    if (key == kOkKey) {
        teskSetSysValue(systemValue::instrumentHeight, instrumentHeight_, false);
    }
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

bool HgtStationDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}
