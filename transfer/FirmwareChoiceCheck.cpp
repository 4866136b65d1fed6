#include "transfer/FirmwareChoiceCheck.h"

namespace {

FirmwareChoiceCheckT installed = nullptr;

} // namespace

void setFirmwareChoiceCheck(FirmwareChoiceCheckT check) { installed = check; }

FirmwareChoiceCheckT firmwareChoiceCheck() { return installed; }
