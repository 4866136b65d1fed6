#pragma once
// A scripted fake of the services library behind the shell's wrappers:
// pools in maps, queued keys, system messages, pool changes, serial lines and
// timer expiries, and a record of what the shell sent, beeped and logged.
// Members not overridden reach the facade as in the running system.
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "services/SystemUtility/PinProtection.h"
#include "shell/EventSource.h"
#include "shell/TeskServicesC.h"
#include "shell/TeskWrappers.h"

namespace shelltest {

class FakeTeskServices : public TeskServicesC {
public:
    static constexpr short kNotDefined = 5;

    FakeTeskServices()
    {
        TeskServicesC::install(this);
        resetEventSource();
        setEventSourceMask(0xFF);
    }
    ~FakeTeskServices() override
    {
        resetEventSource();
        setEventSourceMask(0xFF);
        TeskServicesC::install(nullptr);
    }

    // Pools.
    std::map<unsigned short, short> statuses;
    std::map<unsigned short, double> sysValues;
    std::map<unsigned short, std::string> sysTexts;
    std::map<unsigned short, int> statusWrites;
    std::map<unsigned short, int> sysTextWrites;
    // The temporary pool: an entry that was never written reads as an empty text.
    struct TempEntry {
        char text[18] = {};
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
    };
    std::map<unsigned short, TempEntry> tempPool;
    int tempPoolCleans = 0;

    // Sources.
    std::deque<unsigned short> keys;
    std::deque<EVENT_TYPE> systemMessages;
    std::deque<std::pair<SPL_POOL_SELECT, unsigned short>> poolMessages;
    std::deque<std::string> serialLines;
    std::deque<char> timerExpiries;
    bool serialCommandPending = false;
    bool measurementPending = false;
    bool serialReceiveFails = false;

    // What the shell did.
    std::vector<std::string> sent;
    std::vector<std::string> log;
    std::vector<std::pair<KLV_MEASURE_PRG, bool>> measDistCalls;
    int normalBeeps = 0;
    int alarmBeeps = 0;
    std::set<char> runningTimers;
    std::vector<char> resetTimers;
    bool refuseTimers = false;
    // The USB stick and the files deleted on it.
    short extMemFolderResult = 0;
    short usbFreeResult = 0;
    unsigned long usbFreeBytes = 8000000;
    std::vector<std::wstring> deletedFiles;
    int harlEventsProcessed = 0;
    std::string systemLanguage = "english";
    bool numericKeypad = true;
    std::vector<bool> applicationStatus;
    int waits = 0;
    // By default the pools count as changed at every look, as the maps above may be written directly.
    bool poolsChangeAtEveryLook = true;
    std::uint64_t poolChangeCount = 0;
    // The saves of the pools asked for, and what each answers.
    int poolSaves = 0;
    short poolSaveResult = 0;

    short WaitOnEvent(long, bool, short& keysWord, short& serialWord, short& commandWord, short& poolWord,
                      short& messageWord, short& angleWord, short& timerWord) override
    {
        ++waits;
        bool any = false;
        auto report = [&any](short& word, bool pending) {
            if (word == 20) {
                word = pending ? 0 : 20;
                any = any || pending;
            }
        };
        report(keysWord, !keys.empty());
        report(serialWord, !serialLines.empty());
        report(commandWord, serialCommandPending);
        report(poolWord, !poolMessages.empty());
        report(messageWord, !systemMessages.empty());
        report(angleWord, measurementPending);
        report(timerWord, !timerExpiries.empty());
        return any ? 0 : 20;
    }
    short savePools() override
    {
        ++poolSaves;
        return poolSaveResult;
    }
    std::uint64_t getPoolChangeCount() override
    {
        return poolsChangeAtEveryLook ? ++poolChangeCount : poolChangeCount;
    }
    short GetKey(long, unsigned short& key) override
    {
        if (keys.empty()) {
            key = 0;
            return 6;
        }
        key = keys.front();
        keys.pop_front();
        return 0;
    }
    short GetHarlMsg(EVENT_TYPE& code) override
    {
        if (systemMessages.empty()) {
            return 20;
        }
        code = systemMessages.front();
        systemMessages.pop_front();
        return 0;
    }
    short getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry) override
    {
        if (poolMessages.empty()) {
            return 20;
        }
        pool = poolMessages.front().first;
        entry = poolMessages.front().second;
        poolMessages.pop_front();
        return 0;
    }
    short receiveRS232Message(char* buffer, unsigned short size) override
    {
        if (serialReceiveFails || serialLines.empty()) {
            if (!serialLines.empty()) {
                serialLines.pop_front();
            }
            return 20;
        }
        std::snprintf(buffer, size, "%s", serialLines.front().c_str());
        serialLines.pop_front();
        return 0;
    }
    short sendRS232Message(const char* text) override
    {
        sent.emplace_back(text);
        return 0;
    }
    short sendMessage(const char* text) override
    {
        sent.emplace_back(text);
        return 0;
    }
    // The PUK that the scripted instrument knows; none when empty.
    std::string puk;
    short isValidPUK(char* text) override { return !puk.empty() && text != nullptr && puk == text ? 1 : 0; }
    // What the application last told the services of the access lock.
    bool accessLocked = false;
    void NoteAccessLocked() override { accessLocked = true; }
    void NoteAccessUnlocked() override { accessLocked = false; }
    // The PINs' protected form of the services, salted with the scripted serial number (system value 12).
    short protectPinCode(unsigned long pin, double& stored) override
    {
        if (pin > pin_protection::kLargestPin) {
            return kNotDefined;
        }
        stored = pin_protection::protect(pin, serialNumber());
        return 0;
    }
    short matchPinCode(double stored, unsigned long pin) override
    {
        return pin_protection::match(stored, pin, serialNumber());
    }
    double serialNumber() const
    {
        const auto found = sysValues.find(12);
        return found != sysValues.end() ? found->second : 0.0;
    }
    short SetEventTimer(long delayMs, bool, char& timerId) override
    {
        timerId = 0;
        if (refuseTimers || delayMs < 1) {
            return 20;
        }
        for (char id = 1; id <= 10; ++id) {
            if (runningTimers.insert(id).second) {
                timerId = id;
                return 0;
            }
        }
        return 20;
    }
    short GetEventTimer(char& timerId) override
    {
        if (timerExpiries.empty()) {
            return 20;
        }
        timerId = timerExpiries.front();
        timerExpiries.pop_front();
        return 0;
    }
    short ResetEventTimer(char timerId) override
    {
        resetTimers.push_back(timerId);
        return runningTimers.erase(timerId) == 1 ? 0 : 5;
    }

    short getStatus(unsigned short id, short& value) override
    {
        const auto found = statuses.find(id);
        if (found == statuses.end()) {
            return kNotDefined;
        }
        value = found->second;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        statuses[id] = value;
        ++statusWrites[id];
        return 0;
    }
    short getSysValue(unsigned short id, VALUE_RELATION, double& display, double& system) override
    {
        const auto found = sysValues.find(id);
        if (found == sysValues.end()) {
            return kNotDefined;
        }
        display = system = found->second;
        return 0;
    }
    short setSysValue(unsigned short id, double value, bool) override
    {
        sysValues[id] = value;
        return 0;
    }
    short getSysAscii(unsigned short id, char* text) override
    {
        const auto found = sysTexts.find(id);
        if (found == sysTexts.end()) {
            return kNotDefined;
        }
        std::snprintf(text, 18, "%s", found->second.c_str());
        return 0;
    }
    short setSysAscii(unsigned short id, const char* text) override
    {
        sysTexts[id] = text;
        ++sysTextWrites[id];
        return 0;
    }

    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        if (id >= 2200) {
            return 5;
        }
        TempEntry& entry = tempPool[id];
        text = entry.text;
        display = system = entry.value;
        unit = entry.unit;
        flag = entry.flag;
        return 0;
    }
    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag,
                          bool) override
    {
        if (id >= 2200) {
            return 5;
        }
        if (unit == SPL_UNIT_TEXT && text != nullptr && std::strlen(text) >= 18) {
            return 2;
        }
        TempEntry& entry = tempPool[id];
        std::snprintf(entry.text, sizeof entry.text, "%s", text != nullptr ? text : "");
        entry.value = value;
        entry.unit = unit;
        entry.flag = flag;
        return 0;
    }
    short cleanTempPool() override
    {
        tempPool.clear();
        ++tempPoolCleans;
        return 0;
    }
    // Serial-format words as the services read them ("NNxxxU+digits"), but a
    // word that cannot be read is reported (2) instead of answered with 0.
    short VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                          SPL_UNIT& unit) override
    {
        unit = SPL_UNIT_TEXT;
        text[0] = '\0';
        const std::size_t length = strnlen(word, 64);
        if (length < 7 || word[0] < '0' || word[0] > '9' || word[1] < '0' || word[1] > '9') {
            return 2;
        }
        wordNumber = static_cast<unsigned short>((word[0] - '0') * 10 + (word[1] - '0'));
        if (wordNumber == 11) {
            std::snprintf(text, 17, "%s", word + 7);
            value = 0.0;
            return 0;
        }
        std::snprintf(text, 18, "%s", word + 6);
        double factor = 0.0;
        switch (word[5]) {
        case '0': factor = 0.001; break;
        case '1': factor = 0.0003048; break;
        case '8': factor = 0.00001; break;
        default: return 2;
        }
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        if (end == text || *end != '\0') {
            return 2;
        }
        value = number * factor;
        return 0;
    }
    // Feet to metres for distances, gon to radians for angles; other units fail.
    short convertUnitToSystem(double value, SPL_UNIT unit, short source, double& out) override
    {
        if ((unit == SPL_UNIT_DISTANCE || unit == SPL_UNIT_DISTANCE_2) && (source == 0 || source == 1)) {
            out = source == 1 ? value * 0.3048 : value;
            return 0;
        }
        if (unit == SPL_UNIT_ANGLE && source == 0) {
            out = value * 3.14159265358979 / 200.0;
            return 0;
        }
        out = HUGE_VAL;
        return 1;
    }

    short hasExtMemFolder() override { return extMemFolderResult; }
    short GetFreeUsbStickStorage(unsigned long& bytes) override
    {
        bytes = usbFreeResult == 0 ? usbFreeBytes : 0;
        return usbFreeResult;
    }
    wchar_t* getRemovableMemoryPath() override
    {
        static wchar_t path[] = L"\\USB";
        return path;
    }
    short deleteFile(const wchar_t* path, bool) override
    {
        deletedFiles.emplace_back(path);
        return 0;
    }
    short notifyHarlEventProcessed() override
    {
        ++harlEventsProcessed;
        return 0;
    }
    short GetSystemLanguage(char* name) override
    {
        std::snprintf(name, 33, "%s", systemLanguage.c_str());
        return 0;
    }

    short measDist(KLV_MEASURE_PRG program, bool wait) override
    {
        measDistCalls.emplace_back(program, wait);
        return 0;
    }
    short BeepNormal() override
    {
        ++normalBeeps;
        return 0;
    }
    short BeepAlarm() override
    {
        ++alarmBeeps;
        return 0;
    }
    short WriteDisplay(const char*) override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT property) override { return property == 0 && numericKeypad; }
    short SetApplicationStatus(bool running) override
    {
        applicationStatus.push_back(running);
        return 0;
    }
    short DbgLogPrintf(const char* category, const char* tag, const char* format, va_list args) override
    {
        char line[512];
        std::vsnprintf(line, sizeof line, format, args);
        log.push_back(std::string(category) + "|" + tag + "|" + line);
        return 0;
    }

    bool logged(const std::string& line) const
    {
        for (const auto& entry : log) {
            if (entry == line) {
                return true;
            }
        }
        return false;
    }
};

} // namespace shelltest
