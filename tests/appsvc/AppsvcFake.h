#pragma once
// The shell's scripted services with the unit conversions the survey services
// ask for: distances by the distance unit (status 41) both ways, temperatures to
// Fahrenheit, pressures to mmHg, inHg or mbar by status 43.
#include <cmath>
#include <string>
#include <vector>

#include "appsvc/SurveyMessageBoxes.h"
#include "shell/FakeTeskServices.h"

namespace appsvctest {

class AppsvcFake : public shelltest::FakeTeskServices {
public:
    static constexpr double kUsFeetPerMetre = 3937.0 / 1200.0;
    static constexpr double kFeetPerMetre = 1.0 / 0.3048;

    short statusOr(unsigned short id, short fallback) const
    {
        const auto found = statuses.find(id);
        return found == statuses.end() ? fallback : found->second;
    }

    static double feetFactor(short unit)
    {
        switch (unit) {
        case 1:
        case 3: return kUsFeetPerMetre;
        case 2:
        case 4: return kFeetPerMetre;
        default: return 1.0;
        }
    }

    // The temporary pool answers 5 for entries never written (the shell's fake creates them).
    std::set<unsigned short> writtenTemp;
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        if (writtenTemp.count(id) == 0) {
            return 5;
        }
        return FakeTeskServices::getTempPoolData(id, text, display, system, unit, flag);
    }
    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag,
                          bool convert) override
    {
        const short result = FakeTeskServices::setTempPoolData(id, text, value, unit, flag, convert);
        if (result == 0) {
            writtenTemp.insert(id);
        }
        return result;
    }
    short cleanTempPool() override
    {
        writtenTemp.clear();
        return FakeTeskServices::cleanTempPool();
    }

    char hour = 10, minute = 20, second = 30;
    short GetHarlTime(char& h, char& m, char& s) override
    {
        h = hour;
        m = minute;
        s = second;
        return 0;
    }
    int longBeeps = 0;
    short BeepLong() override
    {
        ++longBeeps;
        return 0;
    }
    std::set<int> properties;
    bool HasProperty(CSV::SensorTypePropertyT property) override { return properties.count(property) != 0; }

    // Interface output: the defined formats asked for, and the data lines ("*...") sent on
    // the serial line, each answered with printResult; other serial messages go to sent.
    short definedFormatResult = 1;
    short printResult = 0;
    std::vector<std::string> definedFormats;
    std::vector<std::string> printed;
    short sendRS232Message(const char* text) override
    {
        if (text != nullptr && text[0] == '*') {
            printed.emplace_back(text);
            return printResult;
        }
        return FakeTeskServices::sendRS232Message(text);
    }
    short printDefinedFormat(char* text) override
    {
        definedFormats.emplace_back(text);
        return definedFormatResult;
    }
    short printFormat(char* text) override
    {
        printed.emplace_back(text);
        return printResult;
    }
    short convertPress2Hgt(double, double& heightM) override
    {
        heightM = 123.0;
        return 0;
    }
    short convertWetDry2Rel(double, double, double, double& out) override
    {
        out = 60.0;
        return 0;
    }

    // The distance meter: the start's result, the wait's result and the EDM's own error code.
    short measureStartResult = 0;
    short waitResult = 0;
    short deviceErrorResult = 0;
    unsigned short deviceErrorCode = 0;
    short waitOnDist(long) override { return waitResult; }
    short getDeviceError(KLV_SENSOR_DEVICE, unsigned short& code) override
    {
        code = deviceErrorCode;
        return deviceErrorResult;
    }
    short measDist(KLV_MEASURE_PRG program, bool wait) override
    {
        measDistCalls.emplace_back(program, wait);
        if (program == 3) {
            statuses[168] = 0;
            statuses[167] = 0;
            statuses[160] = 0;
        }
        return program == 14 ? measureStartResult : 0;
    }
    // System values whose read reports a measurement code instead of the value.
    std::map<unsigned short, short> sysValueCodes;
    // Values latched with the last distance (relation 23) where they differ from the current ones.
    std::map<unsigned short, double> latchedValues;
    short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system) override
    {
        const auto code = sysValueCodes.find(id);
        if (code != sysValueCodes.end()) {
            display = system = 1.0;
            return code->second;
        }
        const auto latched = latchedValues.find(id);
        if (relation == kRelationLastDistance && latched != latchedValues.end()) {
            display = system = latched->second;
            return 0;
        }
        return FakeTeskServices::getSysValue(id, relation, display, system);
    }
    double tempValue(unsigned short id)
    {
        return writtenTemp.count(id) != 0 ? tempPool[id].value : HUGE_VAL;
    }

    std::vector<unsigned short> mmiIds;
    bool conversionFails = false;

    short convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out) override
    {
        mmiIds.push_back(id);
        if (conversionFails) {
            return 1;
        }
        switch (unit) {
        case SPL_UNIT_DISTANCE: out = value * feetFactor(statusOr(41, 0)); return 0;
        case SPL_UNIT_TEMPERATURE: out = statusOr(42, 0) == 1 ? value * 1.8 + 32.0 : value; return 0;
        case SPL_UNIT_PRESSURE:
            switch (statusOr(43, 0)) {
            case 1: out = value * 0.750062; return 0;
            case 4: out = value * 0.0295300; return 0;
            default: out = value; return 0;
            }
        default: out = value; return 0;
        }
    }
    // Distances typed into a field come back to metres; other units as the shell's fake converts them.
    short convertMmiToSystem(unsigned short id, double value, SPL_UNIT unit, double& out) override
    {
        if (conversionFails) {
            return 1;
        }
        if (unit == SPL_UNIT_DISTANCE) {
            out = value / feetFactor(statusOr(41, 0));
            return 0;
        }
        return FakeTeskServices::convertMmiToSystem(id, value, unit, out);
    }
    short convertSystemToUnit(unsigned short, double value, SPL_UNIT unit, short target, double& out) override
    {
        if (unit != SPL_UNIT_DISTANCE_2 || target < 0 || target > 4) {
            return 1;
        }
        out = value * feetFactor(target);
        return 0;
    }
};

// Records every box shown and answers it from a script (0 when the script is empty).
class BoxRecorder {
public:
    BoxRecorder()
    {
        previous_ = setSurveyBoxPresenter([this](const SurveyMsgBoxC& box) {
            shown.push_back(box.getDialogId());
            texts.push_back(box.getFieldText());
            if (answers.empty()) {
                return 0;
            }
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~BoxRecorder() { setSurveyBoxPresenter(previous_); }
    int count(int dialogId) const
    {
        int n = 0;
        for (int id : shown) {
            n += id == dialogId ? 1 : 0;
        }
        return n;
    }

    std::vector<int> shown;
    std::vector<UIStringC> texts;
    std::vector<int> answers;

private:
    SurveyBoxPresenterT previous_;
};

} // namespace appsvctest
