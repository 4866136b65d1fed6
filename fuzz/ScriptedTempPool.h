#pragma once
// The services of the serial transfer's fuzz targets: a temporary pool in
// memory that refuses what the real one refuses (an id of 2200 or more, a
// text of 18 characters or more), statuses that all read 0, and lines that
// go nowhere. With filled entries, an entry never stored holds a text (even
// ids) or a number in system units (odd ids).
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "shell/TeskServicesC.h"

class ScriptedTempPool : public TeskServicesC {
public:
    explicit ScriptedTempPool(bool filled) : filled_(filled) { TeskServicesC::install(this); }
    ~ScriptedTempPool() override { TeskServicesC::install(nullptr); }

    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char, bool) override
    {
        if (id >= 2200) {
            return 5;
        }
        if (unit == SPL_UNIT_TEXT && text != nullptr && std::strlen(text) >= 18) {
            return 2;
        }
        pool_[id] = EntryT{text != nullptr ? text : "", value, unit};
        return 0;
    }
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        if (id >= 2200) {
            return 5;
        }
        const auto found = pool_.find(id);
        EntryT entry;
        if (found != pool_.end()) {
            entry = found->second;
        } else if (filled_) {
            entry = id % 2 == 0 ? EntryT{"P1", 0.0, SPL_UNIT_TEXT} : EntryT{"", 12.3456, static_cast<SPL_UNIT>(4)};
        }
        std::snprintf(textOut_, sizeof textOut_, "%s", entry.text.c_str());
        text = textOut_;
        display = system = entry.value;
        unit = entry.unit;
        flag = 0;
        return 0;
    }
    short cleanTempPool() override
    {
        pool_.clear();
        return 0;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short convertSystemToUnit(unsigned short, double value, SPL_UNIT, short, double& out) override
    {
        out = value * 1.5;
        return 0;
    }
    short sendRS232Message(const char*) override { return 0; }
    short sendMessage(const char*) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }

private:
    struct EntryT {
        std::string text;
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
    };
    std::map<unsigned short, EntryT> pool_;
    char textOut_[18] = {};
    bool filled_;
};
