#pragma once
// The one place where the application library reaches the services facade. The
// wrappers call the installed services object; by default it forwards every
// member unchanged to CTeskInterface. A test installs a derived object to stand
// in for the instrument's services.
#include <cstdarg>

#include "services/CTeskInterface.h"

class TeskServicesC {
public:
    virtual ~TeskServicesC() = default;

    // The installed services object (the facade forwarder unless a test installed one).
    static TeskServicesC& get();
    // Installs the object (not owned); null restores the facade forwarder.
    static void install(TeskServicesC* services);

    virtual short WaitOnEvent(long timeoutMs, bool reportAll, short& keys, short& serialStrings, short& queue2,
                              short& poolChanges, short& systemMessages, short& angleFlag, short& timers);
    virtual short GetKey(long timeoutMs, unsigned short& key);
    virtual short GetHarlMsg(EVENT_TYPE& code);
    virtual short getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry);
    virtual short receiveRS232Message(char* buffer, unsigned short size);
    virtual short sendRS232Message(const char* text);
    virtual short sendMessage(const char* text);
    virtual short SetEventTimer(long delayMs, bool periodic, char& timerId);
    virtual short GetEventTimer(char& timerId);
    virtual short ResetEventTimer(char timerId);
    virtual short notifyHarlEventProcessed();

    virtual short getStatus(unsigned short id, short& value);
    virtual short setStatus(unsigned short id, short value);
    virtual short getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable, bool& locked);
    virtual short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system);
    virtual short setSysValue(unsigned short id, double value, bool fromDisplay);
    virtual short getSysAscii(unsigned short id, char* text);
    virtual short setSysAscii(unsigned short id, const char* text);
    virtual short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                                  char& flag);
    virtual short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag,
                                  bool convert);
    virtual short cleanTempPool();

    virtual short measDist(KLV_MEASURE_PRG program, bool wait);

    virtual short WriteDisplay(const char* frame);
    virtual short GetHarlTime(char& hour, char& minute, char& second);
    virtual short BeepShort();
    virtual short BeepNormal();
    virtual short BeepLong();
    virtual short BeepAlarm();
    virtual bool HasProperty(CSV::SensorTypePropertyT property);
    virtual short SetApplicationStatus(bool running);
    virtual short IsAbnormalShutdown(bool& abnormal);
    virtual short IsSystemTimeValid(bool& valid);
    virtual short GetSystemLanguage(char* name);
    virtual short SetSystemLanguage(char* name);

    virtual wchar_t* getRootPath();
    virtual wchar_t* getInternalMemoryPath();
    virtual wchar_t* getRemovableMemoryPath();
    virtual wchar_t* getRamDiskPath();
    virtual wchar_t* getLanguagePath();
    virtual wchar_t* getFormatsFilePath();
    virtual wchar_t* getDatabasePath();
    virtual wchar_t* getApplDataPath();
    virtual short makeDir(const wchar_t* path);
    virtual short copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool flag);
    virtual short deleteFile(const wchar_t* path, bool force);
    virtual short removeDirectory(const wchar_t* path, bool onlyEmpty);
    virtual short fileExist(const wchar_t* folder, const wchar_t* fileName);
    virtual short fileSize(const wchar_t* path, long* sizeBytes);
    virtual short hasExtMemFolder();

    virtual void AsciiToWChar(wchar_t* wide, const char* text, unsigned short size);
    virtual bool WCharToAscii(const wchar_t* text, char* out, unsigned short size);
    virtual short DbgLogPrintf(const char* category, const char* tag, const char* format, va_list args);
};
