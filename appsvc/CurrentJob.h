#pragma once
// The current job (system text 913) and the output of records to the serial
// interface when that is the recording target (status 76 not 0).
#include "shell/display/DateTimeC.h"

class FSJobC;

// All return 1 on success and 0 on failure unless told otherwise.
int ensureCurrentJobExists();
int createCurrentJob(const char* note0, const char* note1, const DateTimeC& created, bool takePointIdFromJob);
int selectDefaultJob(bool withCorrections);
int ensureValidCurrentJob();
int storeJobOfContentType(FSJobC& job, int contentType);
double getFreeStoragePercent();

enum InterfaceConfirmModeT : int { kConfirmOnce = 0, kConfirmAlways = 1 };

// 0 when the record was output and, where asked, answered; otherwise the failing step's result.
int sendOutputRecord(const char* formatName, int recordNumber, const char* handshake);
int outputMeasurementRecord(const char* pointId);
// 0 to go on, 8 when refused.
int confirmInterfaceOutput(InterfaceConfirmModeT mode);
// 1 when the error box was shown.
int checkRs232Output(InterfaceConfirmModeT mode);
