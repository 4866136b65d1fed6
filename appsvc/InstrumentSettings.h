#pragma once
// Shared small services: EDM mode and reflector texts and tests, the reflector
// type and prism constant kept in line with the EDM mode, the instrument's date
// and time, usage counters, station coordinates kept for the instrument, and
// a few text and angle helpers.
#include <cstdint>

#include "platform/SightReduction.h"
#include "services/SPLMgr/SPLTypes.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

class FSFieldbookItemC;

// EDM mode and reflector; -1 stands for the current mode or type.
bool isReflectorlessMode(int mode);
bool isTrackingEdmMode();
bool isReflectorlessEdmAvailable();
void getEdmModeText(UIStringC& text, int mode);
void getEdmTargetText(UIStringC& text, int mode);
void getReflectorTypeText(UIStringC& text, int type);
bool getPrismConstants(double& prismM, double& reflectorlessM, int type);
bool setPrismConstant(double prismM, double reflectorlessM, int type);
void matchReflectorTypeToEdmMode(int unused = 0);
void applyPrismConstant(bool reflectorless);
// After a change of the EDM mode; with clearTargetHeight a reflectorless mode sets the target height to 0.
void applyEdmModeChange(int clearTargetHeight);

// Date and time.
DateTimeC getInstrumentDateTime();
void setInstrumentDateTime(const DateTimeC& dateTime);
// "DDMMYYYY" into a buffer of at least 9 bytes.
void formatDateDDMMYYYY(std::uint32_t stamp, char* text, std::size_t size);
// 0 on success, 4 when the text is missing, shorter than 8 or longer than 24 characters.
int parseDateText(DateTimeC& dateTime, const char* text);

// Counters and pools.
void incrementSysCounter(unsigned short id);
void countApplicationUse(int applicationId);
// Reads up to 10 times until the read succeeds: value in system units, second in display units.
short getSysValueWithRetry(unsigned short id, VALUE_RELATION relation, double& value, double& second);
bool isStatusFixed(unsigned short id);
void resetSetoutOutputMode();
int waitWithoutEvents(long milliseconds);

// The corrections a sight taken now is reduced with: the refraction coefficient, the earth radius and
// the grid scale of the sea-level and projection ppm; a value that cannot be read counts as its default
// (no refraction, the standard radius, no ppm).
sight_reduction::SightCorrectionsT presentSightCorrections();

// The station coordinates kept for the instrument (temporary entries 423 to 425);
// the no-value double for an entry that is missing.
void getStationCoordinates(double& east, double& north, double& height);
void setStationCoordinates(double east, double north, double height);

// Texts and helpers.
int getApplicationIdOfDialog(int dialogId);
void getApplicationNameText(const FSFieldbookItemC& record, UIStringC& text);
// The name in the program list of the program that recorded the record (its first application byte);
// empty for a program that the list does not hold.
void getRecordApplicationText(const FSFieldbookItemC& record, UIStringC& text);
void getPointClassText(UIStringC& text, int pointClass);
bool matchesWildcardText(const char* text, const char* pattern);
bool isAngleDifferenceWithin(double a, double b, double tolerance, double& difference);

// Forgets the last counted application (tests start each run afresh).
void resetApplicationUseCount();
