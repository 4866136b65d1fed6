#pragma once
// Whether the firmware file chosen in the file manager's firmware list goes on
// to the upload: the upload program above the file manager answers, and shows
// its box when it refuses. The system hands its check in when the root is
// built (installFirmwareChoiceCheck, system/FWUploadApplC.h); before that a
// chosen firmware is refused with the alarm beep.
using FirmwareChoiceCheckT = bool (*)();

// Null takes the check away again.
void setFirmwareChoiceCheck(FirmwareChoiceCheckT check);
// Null while none was handed in.
FirmwareChoiceCheckT firmwareChoiceCheck();
