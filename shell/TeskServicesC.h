#pragma once
// The one place where the application library reaches the services facade. The
// wrappers call the installed services object; by default it forwards every
// member unchanged to CTeskInterface. A test installs a derived object to stand
// in for the instrument's services.
#include <cstdarg>
#include <vector>

#include "services/CTeskInterface.h"

class TeskServicesC {
public:
    virtual ~TeskServicesC() = default;

    // The installed services object (the facade forwarder unless a test installed one). Inline:
    // every wrapper call comes through here.
    static TeskServicesC& get() { return *current_; }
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
    virtual std::uint64_t getPoolChangeCount();
    virtual short savePools();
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
    virtual short isValidPUK(char* puk);
    virtual void NoteAccessLocked();
    virtual void NoteAccessUnlocked();
    virtual short protectPinCode(unsigned long pin, double& stored);
    virtual short matchPinCode(double stored, unsigned long pin);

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
    virtual short renameFile(const wchar_t* from, const wchar_t* to, bool replace);
    virtual short exportConfig(char* path);
    virtual short exportCaldata(char* path);
    virtual short importConfig(const char* path);
    virtual short checkConfig(const char* path);
    virtual short importCaldata(const char* path);
    virtual short checkCaldata(const char* path);
    virtual short removeDirectory(const wchar_t* path, bool onlyEmpty);
    virtual short fileExist(const wchar_t* folder, const wchar_t* fileName);
    virtual short fileSize(const wchar_t* path, long* sizeBytes);
    virtual short hasExtMemFolder();

    // Measurement, calibration sets, conversions and corrections.
    virtual short getDeviceError(KLV_SENSOR_DEVICE device, unsigned short& code);
    virtual short waitOnDist(long timeoutMs);
    virtual short measAngle();
    virtual short measIncl(KLV_INCLINE_MODE mode, double& a, double& b);
    virtual short offsetDist(bool set, double a, double b, double c);
    virtual short savePointSets(bool firstFace, short set, long& waitMs);
    virtual short getPointSets(bool firstFace, short set, double& hz, double& v);
    virtual short hzCollimationSets(bool store, double& a, double& b);
    virtual short tiltAxisSets(bool store, double& a, double& b);
    virtual short verticalIndexSets(bool store, double& a, double& b);
    virtual short inclineIndexSets(bool store, double& a, double& b);
    virtual short convertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out);
    virtual short convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out);
    virtual short convertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out);
    virtual short convertUnitToSystem(double value, SPL_UNIT unit, short source, double& out);
    virtual short convertHgt2Press(double heightM, double& pressureHpa);
    virtual short convertPress2Hgt(double pressureHpa, double& heightM);
    virtual short convertDryRel2Wet(double a, double b, double c, double& out);
    virtual short convertWetDry2Rel(double a, double b, double c, double& out);
    virtual short atmCorr(bool store, double pressureHpa, double temperatureC, double third, double& ppm);
    virtual short geomReduction(bool store, double a, double b, double& out);
    virtual short geomProjection(bool store, double a, double b, double c, double& out);
    virtual short refractiveCorr(bool store, double a, double b, unsigned short n, double& out);
    // Serial-format words and print output.
    virtual short VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                                  SPL_UNIT& unit);
    virtual short scanPrintFormat(char* wordTemplate, unsigned short unused, char* output);
    virtual short printFormat(char* text);
    virtual short printDefinedFormat(char* text);
    // Versions, restart, files and the loader.
    virtual short GetFwVersion(FwVersionT& version);
    virtual short GetFirstBootVersion(FwVersionT& version);
    virtual short SignalRestart();
    virtual short SetExpInternal(int mode);
    virtual short GetFreeUsbStickStorage(unsigned long& bytes);
    virtual short getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical);
    virtual short uploadFromFile(const char* path, CMN::DeviceType device, bool flag);
    virtual wchar_t* ModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension);

    virtual void AsciiToWChar(wchar_t* wide, const char* text, unsigned short size);
    virtual bool WCharToAscii(const wchar_t* text, char* out, unsigned short size);
    virtual short DbgLogPrintf(const char* category, const char* tag, const char* format, va_list args);

private:
    // Never null: the facade forwarder while nothing is installed.
    static TeskServicesC* current_;
};
