#pragma once
// The services wrappers: every facade member the application library uses is
// reached through exactly one of these functions, which hands its arguments to
// the installed services object (TeskServicesC) and returns the member's status
// (0 success, other values the services library's failure codes). A few add
// behaviour of their own: the event-source mask, the remapped system messages,
// the key map, the soft-key long-press filter and the angle for display.
#include <cstdint>
#include <vector>

#include "services/CMNEventTypes.h"
#include "services/KLVMgr/KLVTypes.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemUtility/FwVersionT.h"
#include "shell/UiKeys.h"

// The upload file headers, passed by reference only.
namespace LDR {
struct CommonPhyHdrT;
struct LogObjHdrT;
} // namespace LDR

// Display and clock.
short teskWriteDisplay(const char* frame);
short teskGetHarlTime(char& hour, char& minute, char& second);

// Beeps.
short teskBeepShort();
short teskBeepLong();
short teskBeepAlarm();
short teskBeepNormal();

// Event timers.
short teskSetEventTimer(long delayMs, bool repeat, char& timerId);
short teskGetEventTimer(char& timerId);
short teskResetEventTimer(char timerId);

// Pools.
short teskGetSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system);
short teskSetSysValue(unsigned short id, double value, bool fromDisplay);
short teskGetSysAscii(unsigned short id, char* text);
short teskSetSysAscii(unsigned short id, const char* text);
short teskGetPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entryId);
short teskGetStatus(unsigned short id, short& value);
std::uint64_t teskGetPoolChangeCount();
// 0 when the changed statuses and system values are on the flash, 26 when a write failed.
short teskSavePools();
// The status, or the fallback when it cannot be read.
short readStatus(unsigned short id, short fallback);
short teskSetStatus(unsigned short id, short value);
short teskGetStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable, bool& locked);
short teskGetTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit, char& flag);
short teskSetTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag, bool convert);
short teskCleanTempPool();

// Measurement.
short teskMeasDist(KLV_MEASURE_PRG program, bool wait);

short teskGetDeviceError(KLV_SENSOR_DEVICE device, unsigned short& code);
short teskWaitOnDist(long timeoutMs);
short teskMeasAngle();
short teskMeasIncl(KLV_INCLINE_MODE mode, double& a, double& b);
short teskOffsetDist(bool set, double a, double b, double c);

// Calibration sets.
short teskSavePointSets(bool firstFace, short set, long& waitMs);
short teskGetPointSets(bool firstFace, short set, double& hz, double& v);
short teskHzCollimationSets(bool store, double& a, double& b);
short teskTiltAxisSets(bool store, double& a, double& b);
short teskVerticalIndexSets(bool store, double& a, double& b);
short teskInclineIndexSets(bool store, double& a, double& b);

// Conversions and corrections.
short teskConvertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out);
short teskConvertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out);
short teskConvertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out);
short teskConvertUnitToSystem(double value, SPL_UNIT unit, short source, double& out);
short teskConvertHgt2Press(double heightM, double& pressureHpa);
short teskConvertPress2Hgt(double pressureHpa, double& heightM);
short teskConvertDryRel2Wet(double a, double b, double c, double& out);
short teskConvertWetDry2Rel(double a, double b, double c, double& out);
short teskAtmCorr(bool store, double pressureHpa, double temperatureC, double third, double& ppm);
short teskGeomReduction(bool store, double a, double b, double& out);
short teskGeomProjection(bool store, double a, double b, double c, double& out);
short teskRefractiveCorr(bool store, double a, double b, unsigned short n, double& out);

// Serial-format words and print output.
short teskVSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value, SPL_UNIT& unit);
short teskScanPrintFormat(char* wordTemplate, unsigned short unused, char* output);
short teskPrintFormat(char* text);
short teskPrintDefinedFormat(char* text);

// Serial lines.
short teskReceiveRS232Message(char* buffer, unsigned short size);
short teskSendRS232Message(const char* text);
short teskSendMessage(const char* text);

// Instrument.
bool teskHasProperty(int property);
short teskIsAbnormalShutdown(bool& abnormal);
short teskIsSystemTimeValid(bool& valid);
short teskGetSystemLanguage(char* name);
short teskSetSystemLanguage(char* name);
// True when the services know the text as this instrument's PUK.
bool teskIsValidPuk(char* puk);
// Tell the services that a lock dialog opened, so that they refuse every remote
// line but the lock's own, and that one was left with the lock opened.
void teskNoteAccessLocked();
void teskNoteAccessUnlocked();
// The form in which the locks store a PIN on this instrument (0, or 5 for a PIN
// above 999999), and whether a stored value is that of a PIN (a pin_code answer).
short teskProtectPinCode(unsigned long pin, double& stored);
short teskMatchPinCode(double stored, unsigned long pin);
short teskSetApplicationStatus(bool running);
short teskGetFwVersion(FwVersionT& version);
short teskGetFirstBootVersion(FwVersionT& version);
short teskSignalRestart();
short teskSetExpInternal(int mode);


// Files and paths; the paths are wide strings owned by the services library.
wchar_t* teskGetRootPath();
wchar_t* teskGetInternalMemoryPath();
wchar_t* teskGetRemovableMemoryPath();
wchar_t* teskGetRamDiskPath();
wchar_t* teskGetLanguagePath();
wchar_t* teskGetFormatsFilePath();
wchar_t* teskGetDatabasePath();
wchar_t* teskGetApplDataPath();
short teskMakeDir(const wchar_t* path);
short teskCopyFile(const wchar_t* from, const wchar_t* to, bool failIfExists);
// 0 when renamed; with replace an existing file of the new name is replaced. A folder is renamed only to a
// name that nothing has.
short teskRenameFile(const wchar_t* from, const wchar_t* to, bool replace);
// The instrument parameters (the system pool) and the calibration sets, each into a file of the services'
// own format; 0 when written.
short teskExportConfig(char* path);
short teskExportCaldata(char* path);
// A backup's parameter file (ExportConfig) or calibration file (ExportCaldata), checked whole and taken;
// the check alone. 0 taken or fit, 26 unreadable or damaged, 27 another kind of file.
short teskImportConfig(const char* path);
short teskCheckConfig(const char* path);
short teskImportCaldata(const char* path);
short teskCheckCaldata(const char* path);
// 0 when deleted; with force a read-only file is made writable first.
short teskDeleteFile(const wchar_t* path, bool force);
short teskRemoveDirectory(const wchar_t* path, bool onlyEmpty);
// 0 when the file exists in the folder, 26 when it does not, 2 for a missing folder or a bad path.
short teskFileExist(const wchar_t* folder, const wchar_t* fileName);
short teskHasExtMemFolder();
short teskFileSize(const wchar_t* path, long* sizeBytes);
short teskGetFreeUsbStickStorage(unsigned long& bytes);
short teskGetHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical);
short teskUploadFromFile(const char* path, CMN::DeviceType device, bool flag);
// The same with the size as 32 bits (0 when the file cannot be read).
short teskFileSize(const wchar_t* path, std::uint32_t& sizeBytes);

// Texts; at most size characters including the terminator are written.
void teskAsciiToWChar(wchar_t* wide, const char* text, unsigned short size);
bool teskWCharToAscii(const wchar_t* text, char* out, unsigned short size);

wchar_t* teskModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension);

// A line of the debug log with category and tag; always 0.
short teskDbgLogPrintf(const char* category, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Members that the services library answers with a constant: no call is made.
// The display text and clear members used while a language package is loaded.
inline short teskWriteDisplay(long, long, const char*) { return 0; }
inline short teskClearDisplay() { return 0; }
// The line parser of serial lines in remote mode accepts every line.
inline short teskMainParser(char*) { return 0; }
inline short teskFormatUsbStick(bool) { return 0; }
// The versions of two further components, which the services do not report.
inline short teskGetAuxVersion1(short&, short&, short&) { return 0; }
inline short teskGetAuxVersion2(short&, short&, short&) { return 0; }
// Every upload asks for a restart.
inline bool teskIsRestartRequired() { return true; }
inline short teskIsVeskoStickAttached(bool& attached)
{
    attached = true;
    return 0;
}
inline short teskIsNoneVeskoStickAttached(bool& attached)
{
    attached = false;
    return 0;
}

// The event-source mask: bit i enables source i of the event wait (0 keys,
// 1 serial lines, 2 serial command, 3 pool changes, 4 system messages,
// 5 measurement finished, 6 event timers). Both return 0.
short getEventSourceMask(std::uint8_t& mask);
short setEventSourceMask(std::uint8_t mask);

// Waits on the sources the mask allows; each flag becomes true when its source
// has something pending. 0 when something was signalled, else non-zero.
short teskWaitOnEvent(long timeoutMs, bool& keys, bool& serialLine, bool& serialCommand, bool& poolChange,
                      bool& systemMessage, bool& measurement, bool& timer);

// The next system message; the services' codes 8 and 9 reach the user interface
// swapped, and a code outside 1 to 28 gives code 0 and result 20.
short teskGetHarlMsg(std::uint32_t& code);
short teskNotifyHarlEventProcessed();

// 0 for ESC and the four soft keys (UI keys 14 and 31 to 34), else 2.
short teskSwitchKeyLongPressed(bool on, unsigned short uiKey);

// Raw key code of the services library to UI key code and character (0xFFFF
// for a key without one); an unknown code gives UI code 35 (no key) and leaves
// the character as it was.
void mapRawKey(std::uint16_t rawCode, std::uint32_t& uiKey, std::uint16_t& character);

// The angle in radians in the display unit and resolution of the angle settings.
// 0; 1 when the resolution cannot be read; 3 for an unknown unit or a value too large.
short toDisplayAngle(double angleRad, double& result);
