/*
 * Passes the application library's calls on to the services object; most functions hand their
 * arguments over as they are and return the answer. A few do more. The event wait turns a mask
 * kept here into request words and the answered words into flags. System message codes are
 * range-checked and two of them swapped. Raw key codes are looked up in a table built at compile
 * time, and number keys also depend on a property of the instrument. The angle for display is
 * converted by the unit status first and then rounded by the two resolution statuses.
 */
#include "shell/TeskWrappers.h"

#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "shell/TeskServicesC.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The wrappers fetch the object through this function on every call; none of them keeps the
// reference between calls.
TeskServicesC& services() { return TeskServicesC::get(); }

constexpr short kOk = 0;
// The same number as kWaitWord in another role: this one is a result handed to the caller, while
// kWaitWord is an argument of the event wait. Changing one must not drag the other along.
constexpr short kNothing = 20;
constexpr short kWaitWord = 20;
constexpr short kIgnoreWord = 24;

// Shared by the two mask functions and teskWaitOnEvent. It starts with every source enabled. The
// wait looks at bits 0 to 6, so bit 7 is stored and handed back without any effect.
std::uint8_t eventSourceMask = 0xFF;

} // namespace

short teskWriteDisplay(const char* frame) { return services().WriteDisplay(frame); }
short teskGetHarlTime(char& hour, char& minute, char& second) { return services().GetHarlTime(hour, minute, second); }

short teskBeepShort() { return services().BeepShort(); }
short teskBeepLong() { return services().BeepLong(); }
short teskBeepAlarm() { return services().BeepAlarm(); }
short teskBeepNormal() { return services().BeepNormal(); }

short teskSetEventTimer(long delayMs, bool repeat, char& timerId)
{
    return services().SetEventTimer(delayMs, repeat, timerId);
}
short teskGetEventTimer(char& timerId) { return services().GetEventTimer(timerId); }
short teskResetEventTimer(char timerId) { return services().ResetEventTimer(timerId); }

short teskGetSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system)
{
    return services().getSysValue(id, relation, display, system);
}
short teskSetSysValue(unsigned short id, double value, bool fromDisplay)
{
    return services().setSysValue(id, value, fromDisplay);
}
short teskGetSysAscii(unsigned short id, char* text) { return services().getSysAscii(id, text); }
short teskSetSysAscii(unsigned short id, const char* text) { return services().setSysAscii(id, text); }
short teskGetPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entryId)
{
    return services().getPoolMessage(pool, entryId);
}
// readStatus, toDisplayAngle and the unsigned overload all read through this one. The type of the
// value variable picks the overload, because a short& cannot bind to an unsigned 16-bit variable.
short teskGetStatus(unsigned short id, short& value) { return services().getStatus(id, value); }
std::uint64_t teskGetPoolChangeCount() { return services().getPoolChangeCount(); }
short teskSavePools() { return services().savePools(); }
short teskSetStatus(unsigned short id, short value) { return services().setStatus(id, value); }
// The caller cannot tell a failed read from a status that happens to equal the fallback; where
// that matters, call teskGetStatus and check its result.
short readStatus(unsigned short id, short fallback)
{
    short value = fallback;
    // The fallback is named again here instead of returning value, so a failed call cannot leak
    // anything it may have written there.
    return teskGetStatus(id, value) == 0 ? value : fallback;
}
short teskGetStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable, bool& locked)
{
    return services().getStatusInfo(id, limit, defined, writable, locked);
}
short teskGetTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit, char& flag)
{
    return services().getTempPoolData(id, text, display, system, unit, flag);
}
short teskSetTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag, bool convert)
{
    return services().setTempPoolData(id, text, value, unit, flag, convert);
}
short teskCleanTempPool() { return services().cleanTempPool(); }

short teskMeasDist(KLV_MEASURE_PRG program, bool wait) { return services().measDist(program, wait); }

short teskReceiveRS232Message(char* buffer, unsigned short size)
{
    return services().receiveRS232Message(buffer, size);
}
short teskSendRS232Message(const char* text) { return services().sendRS232Message(text); }
short teskSendMessage(const char* text) { return services().sendMessage(text); }

bool teskHasProperty(int property) { return services().HasProperty(property); }
short teskIsAbnormalShutdown(bool& abnormal) { return services().IsAbnormalShutdown(abnormal); }
short teskIsSystemTimeValid(bool& valid) { return services().IsSystemTimeValid(valid); }
short teskGetSystemLanguage(char* name) { return services().GetSystemLanguage(name); }
short teskSetSystemLanguage(char* name) { return services().SetSystemLanguage(name); }
// Only the answer 1 counts as valid; any other number from the services becomes false.
bool teskIsValidPuk(char* puk) { return services().isValidPUK(puk) == 1; }
void teskNoteAccessLocked() { services().NoteAccessLocked(); }
void teskNoteAccessUnlocked() { services().NoteAccessUnlocked(); }
short teskProtectPinCode(unsigned long pin, double& stored) { return services().protectPinCode(pin, stored); }
short teskMatchPinCode(double stored, unsigned long pin) { return services().matchPinCode(stored, pin); }
short teskSetApplicationStatus(bool running) { return services().SetApplicationStatus(running); }

// This and the path functions below return the services' own strings, so a caller must not free
// them.
wchar_t* teskGetRootPath() { return services().getRootPath(); }
wchar_t* teskGetInternalMemoryPath() { return services().getInternalMemoryPath(); }
wchar_t* teskGetRemovableMemoryPath() { return services().getRemovableMemoryPath(); }
wchar_t* teskGetRamDiskPath() { return services().getRamDiskPath(); }
wchar_t* teskGetLanguagePath() { return services().getLanguagePath(); }
wchar_t* teskGetFormatsFilePath() { return services().getFormatsFilePath(); }
wchar_t* teskGetDatabasePath() { return services().getDatabasePath(); }
wchar_t* teskGetApplDataPath() { return services().getApplDataPath(); }
short teskMakeDir(const wchar_t* path) { return services().makeDir(path); }
short teskCopyFile(const wchar_t* from, const wchar_t* to, bool failIfExists)
{
    // The services member takes a fourth argument that callers of the wrapper cannot choose; it is
    // fixed to false.
    return services().copyFile(from, to, failIfExists, false);
}
short teskDeleteFile(const wchar_t* path, bool force) { return services().deleteFile(path, force); }
short teskRenameFile(const wchar_t* from, const wchar_t* to, bool replace)
{
    return services().renameFile(from, to, replace);
}
short teskExportConfig(char* path) { return services().exportConfig(path); }
short teskExportCaldata(char* path) { return services().exportCaldata(path); }
short teskImportConfig(const char* path) { return services().importConfig(path); }
short teskCheckConfig(const char* path) { return services().checkConfig(path); }
short teskImportCaldata(const char* path) { return services().importCaldata(path); }
short teskCheckCaldata(const char* path) { return services().checkCaldata(path); }
short teskRemoveDirectory(const wchar_t* path, bool onlyEmpty) { return services().removeDirectory(path, onlyEmpty); }
short teskFileExist(const wchar_t* folder, const wchar_t* fileName) { return services().fileExist(folder, fileName); }
short teskHasExtMemFolder() { return services().hasExtMemFolder(); }
short teskFileSize(const wchar_t* path, long* sizeBytes) { return services().fileSize(path, sizeBytes); }

// Chosen over the overload above when the caller passes a 32-bit variable instead of a pointer to
// long. A size of 0 can mean an empty file or a failed call, and the returned status tells them
// apart.
short teskFileSize(const wchar_t* path, std::uint32_t& sizeBytes)
{
    long size = 0;
    const short result = services().fileSize(path, &size);
    // Negative sizes become 0 too, as the cast would otherwise turn -1 into 4294967295.
    sizeBytes = result == kOk && size > 0 ? static_cast<std::uint32_t>(size) : 0;
    return result;
}

void teskAsciiToWChar(wchar_t* wide, const char* text, unsigned short size)
{
    services().AsciiToWChar(wide, text, size);
}
bool teskWCharToAscii(const wchar_t* text, char* out, unsigned short size)
{
    return services().WCharToAscii(text, out, size);
}

short teskDbgLogPrintf(const char* category, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The arguments travel on as one va_list, since a variadic call cannot be forwarded directly.
    // The result is held in a variable because va_end has to run before the function returns.
    const short result = services().DbgLogPrintf(category, tag, format, args);
    va_end(args);
    return result;
}

short teskGetDeviceError(KLV_SENSOR_DEVICE device, unsigned short& code)
{
    return services().getDeviceError(device, code);
}
short teskWaitOnDist(long timeoutMs) { return services().waitOnDist(timeoutMs); }
short teskMeasAngle() { return services().measAngle(); }
short teskMeasIncl(KLV_INCLINE_MODE mode, double& a, double& b) { return services().measIncl(mode, a, b); }
short teskOffsetDist(bool set, double a, double b, double c) { return services().offsetDist(set, a, b, c); }
short teskSavePointSets(bool firstFace, short set, long& waitMs)
{
    return services().savePointSets(firstFace, set, waitMs);
}
short teskGetPointSets(bool firstFace, short set, double& hz, double& v)
{
    return services().getPointSets(firstFace, set, hz, v);
}
short teskHzCollimationSets(bool store, double& a, double& b) { return services().hzCollimationSets(store, a, b); }
short teskTiltAxisSets(bool store, double& a, double& b) { return services().tiltAxisSets(store, a, b); }
short teskVerticalIndexSets(bool store, double& a, double& b) { return services().verticalIndexSets(store, a, b); }
short teskInclineIndexSets(bool store, double& a, double& b) { return services().inclineIndexSets(store, a, b); }
short teskConvertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out)
{
    return services().convertMmiToSystem(id, value, unit, out);
}
short teskConvertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out)
{
    return services().convertSystemToMmi(id, value, unit, out);
}
short teskConvertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out)
{
    return services().convertSystemToUnit(id, value, unit, target, out);
}
short teskConvertUnitToSystem(double value, SPL_UNIT unit, short source, double& out)
{
    return services().convertUnitToSystem(value, unit, source, out);
}
short teskConvertHgt2Press(double heightM, double& pressureHpa)
{
    return services().convertHgt2Press(heightM, pressureHpa);
}
short teskConvertPress2Hgt(double pressureHpa, double& heightM)
{
    return services().convertPress2Hgt(pressureHpa, heightM);
}
short teskConvertDryRel2Wet(double a, double b, double c, double& out)
{
    return services().convertDryRel2Wet(a, b, c, out);
}
short teskConvertWetDry2Rel(double a, double b, double c, double& out)
{
    return services().convertWetDry2Rel(a, b, c, out);
}
short teskAtmCorr(bool store, double pressureHpa, double temperatureC, double third, double& ppm)
{
    return services().atmCorr(store, pressureHpa, temperatureC, third, ppm);
}
short teskGeomReduction(bool store, double a, double b, double& out)
{
    return services().geomReduction(store, a, b, out);
}
short teskGeomProjection(bool store, double a, double b, double c, double& out)
{
    return services().geomProjection(store, a, b, c, out);
}
short teskRefractiveCorr(bool store, double a, double b, unsigned short n, double& out)
{
    return services().refractiveCorr(store, a, b, n, out);
}
short teskVSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value, SPL_UNIT& unit)
{
    return services().VSFWordToSystem(word, wordNumber, text, value, unit);
}
short teskScanPrintFormat(char* wordTemplate, unsigned short unused, char* output)
{
    return services().scanPrintFormat(wordTemplate, unused, output);
}
short teskPrintFormat(char* text) { return services().printFormat(text); }
short teskPrintDefinedFormat(char* text) { return services().printDefinedFormat(text); }
short teskGetFwVersion(FwVersionT& version) { return services().GetFwVersion(version); }
short teskGetFirstBootVersion(FwVersionT& version) { return services().GetFirstBootVersion(version); }
short teskSignalRestart() { return services().SignalRestart(); }
short teskSetExpInternal(int mode) { return services().SetExpInternal(mode); }
short teskGetFreeUsbStickStorage(unsigned long& bytes) { return services().GetFreeUsbStickStorage(bytes); }
short teskGetHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical)
{
    return services().getHeaderData(path, header, physical);
}
short teskUploadFromFile(const char* path, CMN::DeviceType device, bool flag)
{
    return services().uploadFromFile(path, device, flag);
}
wchar_t* teskModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension)
{
    return services().ModifyStringLen(text, maxLength, keepExtension);
}

short getEventSourceMask(std::uint8_t& mask)
{
    mask = eventSourceMask;
    return kOk;
}

short setEventSourceMask(std::uint8_t mask)
{
    eventSourceMask = mask;
    return kOk;
}

// The mask is read once at the start, so a later setEventSourceMask takes effect with the next
// wait.
short teskWaitOnEvent(long timeoutMs, bool& keys, bool& serialLine, bool& serialCommand, bool& poolChange,
                      bool& systemMessage, bool& measurement, bool& timer)
{
    // Used in both directions: each word holds a request before the call and is compared with 0
    // after it. Neither request word is 0, so a 0 found afterwards was written by the call. With
    // mask 0x05 the words start as 20, 24, 20, 24, 24, 24, 24.
    short words[7];
    for (int source = 0; source < 7; ++source) {
        words[source] = (eventSourceMask >> source) & 1u ? kWaitWord : kIgnoreWord;
    }
    const short result =
        services().WaitOnEvent(timeoutMs, false, words[0], words[1], words[2], words[3], words[4], words[5], words[6]);
    // The order follows the mask bits, so one index means the same source here, in words and in
    // the call's arguments. Reordering just one of them would report the wrong source.
    bool* flags[7] = {&keys, &serialLine, &serialCommand, &poolChange, &systemMessage, &measurement, &timer};
    // Runs whatever the result was, so every flag is overwritten and none keeps its value from an
    // earlier wait.
    for (int source = 0; source < 7; ++source) {
        *flags[source] = words[source] == 0;
    }
    return result;
}

short teskGetHarlMsg(std::uint32_t& code)
{
    // Cleared before the call, so the caller finds 0 on both early returns and never an old code.
    code = 0;
    EVENT_TYPE received = 0;
    const short result = services().GetHarlMsg(received);
    if (result != kOk) {
        return result;
    }
    // A received 28 still passes; 29 ends here with result 20, although the services call itself
    // succeeded.
    if (received < 1 || received > 28) {
        return kNothing;
    }
    // The services library numbers the overflow and service messages the other way round.
    code = received == 8 ? 9 : received == 9 ? 8 : received;
    return kOk;
}

short teskNotifyHarlEventProcessed() { return services().notifyHarlEventProcessed(); }

// The first argument is ignored. The range test relies on the four soft keys having consecutive UI
// codes.
short teskSwitchKeyLongPressed(bool, unsigned short uiKey)
{
    return uiKey == ui_keys::kEsc || (uiKey >= ui_keys::kSoftKey1 && uiKey <= ui_keys::kSoftKey4) ? kOk : 2;
}

namespace {

struct KeyMapEntry {
    std::uint16_t uiKey;
    std::uint16_t character;
};

constexpr std::uint16_t kNone = ui_keys::kNoCharacter;

// One row of the sparse source list, from which KeyMap builds its directly indexed table.
struct RawKey {
    std::uint16_t rawCode;
    KeyMapEntry entry;
};

// Raw codes may have gaps, such as 13 to 17, and two of them may share a UI key: 35 and 49 both
// give 50. The map therefore cannot be reversed without a choice.
constexpr RawKey kRawKeys[] = {
    {1, {5, u'4'}},    {2, {32, kNone}}, {3, {22, kNone}},  {4, {1, u'0'}},    {5, {19, kNone}},  {6, {47, kNone}},
    {7, {48, kNone}},  {8, {31, kNone}}, {9, {21, kNone}},  {10, {20, kNone}}, {11, {46, kNone}}, {12, {8, u'7'}},
    {18, {27, kNone}}, {19, {9, u'8'}},  {20, {34, kNone}}, {21, {6, u'5'}},   {22, {3, u'2'}},   {23, {14, kNone}},
    {24, {12, u'.'}},  {25, {15, 13}},   {26, {11, u'-'}},  {27, {4, u'3'}},   {28, {7, u'6'}},   {29, {10, u'9'}},
    {32, {49, kNone}}, {33, {2, u'1'}},  {34, {33, kNone}}, {35, {50, kNone}}, {49, {50, kNone}}, {96, {51, kNone}},
    {97, {52, kNone}},
};

// Must be at least the largest raw code in kRawKeys. A row beyond it would write outside the array
// while the constant is being built, which the compiler rejects.
constexpr std::uint16_t kHighestRawCode = 97;

// Indexed by raw code; uiKey 0 marks a raw code the keypad does not send.
struct KeyMap {
    // One more than the highest code, so that index 97 exists. The zero initialisation is what
    // marks the gaps, since the constructor fills only the listed codes.
    KeyMapEntry entries[kHighestRawCode + 1] = {};
    constexpr KeyMap()
    {
        // If a raw code were listed twice, the later row would win silently.
        for (const RawKey& key : kRawKeys) {
            entries[key.rawCode] = key.entry;
        }
    }
};

constexpr KeyMap kKeyMap;

// The digits, "." and "-": keys that only an instrument with a numeric keypad has.
bool isNumberKey(const KeyMapEntry& entry) { return entry.character != kNone && entry.character != 13; }

constexpr int kNumericKeypadProperty = 0;

} // namespace

// Both rejecting paths leave character as it was, so callers should test uiKey before using it.
// Raw code 1 gives UI key 5 and '4' with the numeric keypad property, but no key without it.
void mapRawKey(std::uint16_t rawCode, std::uint32_t& uiKey, std::uint16_t& character)
{
    // The range test has to come first, because it guards the array access to its right.
    if (rawCode > kHighestRawCode || kKeyMap.entries[rawCode].uiKey == 0) {
        uiKey = ui_keys::kNoKey;
        return;
    }
    const KeyMapEntry& entry = kKeyMap.entries[rawCode];
    // The services are asked only for number keys. Raw code 25 carries character 13, which
    // isNumberKey excludes, so it works on every instrument.
    if (isNumberKey(entry) && !teskHasProperty(kNumericKeypadProperty)) {
        uiKey = ui_keys::kNoKey;
        return;
    }
    uiKey = entry.uiKey;
    character = entry.character;
}

namespace {

// Rounds the value as the display shows it: the printed text read back.
double roundForDisplay(double value, short decimals, short step)
{
    // Stays -1 for combinations with no rounding rule, such as step 1 with 4 decimals; the value
    // is then returned unchanged.
    int places = -1;
    if (step == 5) {
        // With step 5, any decimals setting other than 2 is treated as 4.
        places = decimals == 2 ? 2 : 4;
    } else if (step == 1 && (decimals == 3 || decimals == 1)) {
        places = decimals;
    }
    if (places < 0) {
        return value;
    }
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*f", places, value);
    // A length of 64 or more means the text was cut off, and reading it back would give a wrong
    // number. A very large value therefore stays unrounded.
    if (length <= 0 || length >= static_cast<int>(sizeof text)) {
        return value;
    }
    if (step == 5) {
        char& last = text[length - 1];
        last = last <= '5' ? '0' : '5';
    }
    // Printing and reading back both follow the C locale in force, so they agree on the decimal
    // point.
    return std::strtod(text, nullptr);
}

} // namespace

short toDisplayAngle(double angleRad, double& result)
{
    short unit = 0;
    teskGetStatus(status::angleUnit, unit);
    // The first three cases scale so that half a circle becomes 200, 180 or 3200. An unknown unit
    // returns before result is written.
    switch (unit) {
    case 0: result = angleRad * 200.0 / angles::kPi; break;
    case 1: result = angleRad * 180.0 / angles::kPi; break;
    case 3: result = angleRad * 3200.0 / angles::kPi; break;
    case 2: {
        // Rounding to whole seconds comes before the split, so that a carry reaches minutes and
        // degrees: 29.99999 degrees becomes 108000 seconds and shows as 30.0000, not 29.5960. The
        // absolute value keeps floor from moving negative angles away from zero; the sign returns
        // at the end.
        const double seconds = std::floor(std::fabs(angleRad) * 648000.0 / angles::kPi + 0.5);
        const double degrees = std::floor(seconds / 3600.0);
        const double minutes = std::floor((seconds - degrees * 3600.0) / 60.0);
        const double rest = seconds - degrees * 3600.0 - minutes * 60.0;
        // Packs degrees, minutes and seconds into one decimal number. For 45296 seconds the parts
        // are 12, 34 and 56, giving 12.3456. This is a display form, not decimal degrees, so it
        // must not be used for arithmetic.
        const double packed = degrees + minutes / 100.0 + rest / 10000.0;
        result = angleRad < 0 ? -packed : packed;
        break;
    }
    default: return 3;
    }
    short decimals = 0;
    short step = 0;
    // When this fails, result already holds the converted but unrounded angle, so callers must go
    // by the return value.
    if (teskGetStatus(status::angleDecimals, decimals) != kOk || teskGetStatus(status::angleStep, step) != kOk) {
        teskDbgLogPrintf("", "", "Fail! Get STA_50/55 fail.\n");
        return 1;
    }
    // Rounding follows the conversion because the resolution counts digits of the display unit,
    // not of radians.
    result = roundForDisplay(result, decimals, step);
    return result > 99999999.9999 ? 3 : kOk;
}
