#include "formats/config/ConfigFile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "appsvc/InstrumentSettings.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The helper's output device that writes to its file.
constexpr VsfPrintfOutputHelperC::OutputDeviceT kFileDevice = 2;
constexpr std::size_t kLineSize = 128;
// The reader's field buffers hold 8 bytes: 7 characters and the terminator.
constexpr std::size_t kMaxFieldChars = 7;
const char* const kTypeTag = "@t:";
const char* const kConfigType = "CONFIG";
const char* const kModelList = "QM21/43/65";
const char* const kSeparator = "//---------------------------------------------";
const char* const kSettingTag = "0:SET";
const char* const kLogCategory = "CONFIG";

bool writeLine(ConfigExportStateT& state, const char* line)
{
    return state.helper != nullptr && state.helper->WriteToFile(line, true);
}

bool isConfigSetting(int id)
{
    for (std::uint16_t setting : kConfigSettingIds) {
        if (setting == id) {
            return true;
        }
    }
    return false;
}

// A field as the reader takes it: a decimal number, 0 when it does not begin
// with a digit or a sign; false when it is too long or outside 16 bits.
bool readField(std::string_view field, std::int16_t& number)
{
    if (field.size() > kMaxFieldChars) {
        return false;
    }
    char buffer[kMaxFieldChars + 1] = {};
    field.copy(buffer, field.size());
    const unsigned char first = static_cast<unsigned char>(buffer[0]);
    if (!std::isdigit(first) && first != '+' && first != '-') {
        number = 0;
        return true;
    }
    const long value = std::strtol(buffer, nullptr, 10);
    if (value < INT16_MIN || value > INT16_MAX) {
        return false;
    }
    number = static_cast<std::int16_t>(value);
    return true;
}

// One setting, "text/id/value": 0 applied or passed over, 1 refused.
int applySetting(std::string_view setting)
{
    const std::size_t first = setting.find('/');
    if (first == std::string_view::npos) {
        return 1;
    }
    const std::size_t second = setting.find('/', first + 1);
    if (second == std::string_view::npos) {
        return 1;
    }
    std::int16_t id = 0;
    std::int16_t value = 0;
    if (!readField(setting.substr(first + 1, second - first - 1), id) ||
        !readField(setting.substr(second + 1), value)) {
        return 1;
    }
    // A file from elsewhere may not reach settings this file does not carry.
    if (!isConfigSetting(id)) {
        teskDbgLogPrintf(kLogCategory, "", "setting %d passed over", id);
        return 0;
    }
    return applyConfigValue(id, value) == 1 ? 0 : 1;
}
} // namespace

const std::uint16_t kConfigSettingIds[kConfigSettingCount] = {
    status::edmMode,          status::userKeyFunction,   status::fncKeyFunction,   status::settingChoice205,
    status::settingChoice308, status::settingChoice120,  status::beeperOn,         status::quadrantBeepOn,
    status::displayContrast,  status::autoPowerOff,      status::recordTarget,     status::codeAfterMeasurement,
    status::settingChoice137, status::outputContent,     status::outputHandshake,  status::guideLightMemory,
    status::angleUnit,        status::distanceUnit,      status::temperatureUnit,  status::pressureUnit,
    status::hzCorrection,     status::hzCounterClockwise, status::verticalDisplay, status::secondCorrection,
    status::compensatorOn,
};

bool openConfigExportFile(ConfigExportStateT& state, const wchar_t* fileName)
{
    state.helper = VsfPrintfOutputHelperC::Instance();
    state.helper->SetOutputDevice(kFileDevice);
    state.helper->SetFileName(fileName);
    if (!state.helper->IsFileOpen()) {
        state.helper->OpenFile();
    }
    return state.helper->IsFileOpen();
}

int writeConfigHeader(ConfigExportStateT& state)
{
    char name[64] = {};
    if (teskGetSysAscii(systemText::instrumentName, name) != 0) {
        name[0] = '\0';
    }
    name[sizeof name - 1] = '\0';
    const DateTimeC today = getInstrumentDateTime();

    char line[kLineSize] = {};
    std::snprintf(line, sizeof line, "%s%s", kTypeTag, kConfigType);
    if (!writeLine(state, line)) {
        return 1;
    }
    std::snprintf(line, sizeof line, "@i:%s", std::strlen(name) < 1 ? kModelList : name);
    if (!writeLine(state, line)) {
        return 1;
    }
    std::snprintf(line, sizeof line, "@d:%02d.%02d.%04d", today.getDay(), today.getMonth(), today.getYear());
    if (!writeLine(state, line)) {
        return 1;
    }
    return writeLine(state, kSeparator) ? 0 : 1;
}

int writeConfigStatusLines(ConfigExportStateT& state)
{
    for (std::uint16_t id : kConfigSettingIds) {
        short value = 0;
        if (teskGetStatus(id, value) != 0) {
            // A value that was never read must not go into the file as if it were the setting.
            teskDbgLogPrintf(kLogCategory, "", "status %u cannot be read", id);
            return 1;
        }
        char line[kLineSize] = {};
        std::snprintf(line, sizeof line, "%s/%d/%d", kSettingTag, id, value);
        if (!writeLine(state, line)) {
            return 1;
        }
    }
    state.helper->CloseFile();
    return 0;
}

void releaseConfigExportHelper() { VsfPrintfOutputHelperC::CleanUp(); }

int parseConfigHeaderLine(const char* text, std::uint16_t& lineCount)
{
    lineCount = 0;
    if (text == nullptr) {
        return 1;
    }
    const char* tag = std::strstr(text, kTypeTag);
    if (tag == nullptr) {
        return 1;
    }
    const char* type = tag + std::strlen(kTypeTag);
    for (std::size_t i = 0; kConfigType[i] != '\0'; ++i) {
        // The text's terminator differs from every letter, so a short tag stops here.
        if (std::toupper(static_cast<unsigned char>(type[i])) != kConfigType[i]) {
            return 1;
        }
    }
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '\n' && lineCount < UINT16_MAX) {
            ++lineCount;
        }
    }
    return 0;
}

int parseConfigFields(const char* line)
{
    if (line == nullptr) {
        return 1;
    }
    std::string_view rest(line);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    std::vector<std::string_view> settings;
    for (std::size_t semicolon = rest.find(';'); semicolon != std::string_view::npos; semicolon = rest.find(';')) {
        settings.push_back(rest.substr(0, semicolon));
        rest.remove_prefix(semicolon + 1);
    }
    settings.push_back(rest);
    // From the last setting on the line to the first; a refused one stops the line.
    for (auto setting = settings.rbegin(); setting != settings.rend(); ++setting) {
        if (applySetting(*setting) != 0) {
            return 1;
        }
    }
    return 0;
}

int applyConfigValue(std::int16_t id, std::int16_t value)
{
    if (!isConfigSetting(id)) {
        return 0;
    }
    return teskSetStatus(static_cast<unsigned short>(id), value) == 0 ? 1 : 0;
}
