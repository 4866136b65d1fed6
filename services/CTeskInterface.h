#pragma once
// Stand-in for the services facade until the services library builds it: only
// the members the application library already calls, answered directly.
#include <cstdarg>
#include <cstdint>
#include <cwchar>

#include "services/SPLMgr/SPLTypes.h"
#include "services/TSEventC.h"

// Which distance measurement measDist starts (0 stops a running one).
using KLV_MEASURE_PRG = std::uint32_t;
namespace CSV {
// A sensor property of the instrument (0: it has a numeric keypad).
using SensorTypePropertyT = int;
}

class CTeskInterface {
public:
    static CTeskInterface* GetInstance();
    static void DestroyInstance();

    // Fixed folders of the instrument; the strings belong to the library.
    wchar_t* getRootPath();
    wchar_t* getInternalMemoryPath();
    wchar_t* getRemovableMemoryPath();
    wchar_t* getRamDiskPath();
    wchar_t* getWorkingPath();
    wchar_t* getSystemPath();
    wchar_t* getLanguagePath();
    wchar_t* getFormatsFilePath();
    wchar_t* getDatabasePath();
    wchar_t* getApplDataPath();

    // The display and language members the shell calls (stand-ins until the
    // system utility backs them). The frame is the 1920-byte page image.
    short WriteDisplay(const char* frame);
    short WriteDisplay(long column, long line, const char* text); // does nothing: 0
    short ClearDisplay();                                           // does nothing: 0
    // The name of the remembered language file; the buffer holds 261 characters.
    short GetSystemLanguage(char* name);
    short SetSystemLanguage(char* name);
    short deleteFile(const wchar_t* path, bool force);
    void AsciiToWChar(wchar_t* wide, const char* text, unsigned short size);

    // Category and printf-style format to the debug output; always 0.
    short DbgLogPrintf(const char* category, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // Members the application shell calls, each forwarded to its service manager.
    short WaitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                      short& poolChanges, short& systemMessages, short& angleFlag, short& timers);
    short GetKey(long timeoutMs, unsigned short& key);
    short GetHarlMsg(EVENT_TYPE& code);
    short getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry);
    short receiveRS232Message(char* buffer, unsigned short size);
    short sendRS232Message(const char* const text);
    short sendMessage(const char* const text);
    short SetEventTimer(long delayMs, bool periodic, char& timerId);
    short GetEventTimer(char& timerId);
    short ResetEventTimer(char timerId);
    short getStatus(unsigned short id, short& value);
    short setStatus(unsigned short id, short value);
    short getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable, bool& locked);
    short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system);
    short setSysValue(unsigned short id, double value, bool fromDisplay);
    short getSysAscii(unsigned short id, char* text);
    short setSysAscii(unsigned short id, const char* text);
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit, char& flag);
    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag, bool convert);
    short cleanTempPool();
    short measDist(KLV_MEASURE_PRG program, bool wait); // stand-in until the measurement manager: 0
    short GetHarlTime(char& hour, char& minute, char& second);
    short BeepShort();
    short BeepNormal();
    short BeepLong();
    short BeepAlarm();
    bool HasProperty(CSV::SensorTypePropertyT property);
    static short SetApplicationStatus(bool running); // stand-in until the system manager: 0
    short IsAbnormalShutdown(bool& abnormal);
    short IsSystemTimeValid(bool& valid);
    short makeDir(const wchar_t* path);
    short copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool flag);
    short removeDirectory(const wchar_t* path, bool onlyEmpty);
    short fileExist(const wchar_t* folder, const wchar_t* fileName);
    short fileSize(const wchar_t* path, long* sizeBytes);
    short hasExtMemFolder();
    bool WCharToAscii(const wchar_t* text, char* out, unsigned short size);
    short DbgLogPrintf(const char* category, const char* tag, const char* format, va_list args);

    virtual short notifyHarlEventProcessed() { return 0; }

    static CTeskInterface* s_poTesk;

private:
    CTeskInterface() = default;
    virtual ~CTeskInterface() = default;
};
