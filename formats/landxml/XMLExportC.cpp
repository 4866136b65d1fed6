#include "formats/landxml/XMLExportC.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "formats/FixedPointRecord.h"
#include "formats/landxml/Windows1252.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSStationRecords.h"
#include "platform/FileSystem.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "shell/display/DateTimeC.h"

namespace {

constexpr char kNamespace[] = "http://www.landxml.org/schema/LandXML-1.1";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaFile[] = "http://www.landxml.org/schema/LandXML-1.1/LandXML-1.1.xsd";
constexpr char kMaker[] = "Vesko Terrafold AG";
constexpr char kMakerUrl[] = "http://www.veskoterrafold.com";
constexpr char kMakerEmail[] = "support@veskoterrafold.com";
constexpr std::size_t kChunkBytes = 4096;

// The unit words are read and restored in a row.
static_assert(status::temperatureUnit == status::angleUnit + 2 && status::pressureUnit == status::angleUnit + 3,
              "unit words in a row");

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...)
{
    char text[160];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof(text), pattern, args);
    va_end(args);
    return text;
}

std::string stampText(const DateTimeC& stamp)
{
    return format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", stamp.getYear(), stamp.getMonth(), stamp.getDay(),
                  stamp.getHour(), stamp.getMinute(), stamp.getSecond());
}

short readStatus(unsigned short id)
{
    short value = 0;
    teskGetStatus(id, value);
    return value;
}

bool isSet(double value) { return value != HUGE_VAL; }

}  // namespace

XMLExportC::XMLExportC(const wchar_t* jobName, bool pointsOnly) : pointsOnly_(pointsOnly)
{
    char name[128] = {};
    if (jobName != nullptr) {
        teskWCharToAscii(jobName, name, sizeof(name));
    }
    jobName_ = name;
    fixedPoints_.setWrapAround(false);
    if (pointsOnly_) {
        if (fixedPoints_.firstOfJob(jobName_.c_str()) && fixedPoints_.getKey().isValid()) {
            total_ = static_cast<std::uint16_t>(fixedPoints_.getCount());
        } else {
            fixedPointsDone_ = true;
        }
    } else {
        fixedPointsDone_ = true;
        stations_.setWrapAround(false);
        stations_.addItemType(FSStationC::kItemType);
        stations_.setSortOrder(FSItemIteratorC::kByRecordId, true);
        stationsDone_ = !(stations_.firstInJob(jobName_.c_str(), false) && stations_.getKey().isValid());
    }
    savedDisplay_[0] = readStatus(status::distanceDecimals);
    savedDisplay_[1] = readStatus(status::angleDecimals);
    savedDisplay_[2] = readStatus(status::verticalDisplay);
    teskSetStatus(status::distanceDecimals, 6);
    teskSetStatus(status::angleDecimals, 6);
    teskSetStatus(status::verticalDisplay, 0);
}

XMLExportC::~XMLExportC()
{
    teskSetStatus(status::distanceDecimals, savedDisplay_[0]);
    teskSetStatus(status::angleDecimals, savedDisplay_[1]);
    teskSetStatus(status::verticalDisplay, savedDisplay_[2]);
    if (unitsSaved_) {
        for (int i = 0; i < 4; ++i) {
            teskSetStatus(static_cast<unsigned short>(status::angleUnit + i), savedUnits_[i]);
        }
    }
}

int XMLExportC::exportNextStep(std::string& buffer, std::int32_t& state)
{
    switch (state) {
    case 0:
        writeDocumentStart(buffer);
        state = 1;
        break;
    case 1:
        writeUnits(buffer);
        state = 2;
        break;
    case 2:
        writeApplication(buffer);
        writeElement(buffer, "CgPoints", nullptr, nullptr, false);
        state = 3;
        break;
    case 3:
        if ((pointsOnly_ ? writeNextFixedPoint(buffer) : writeNextStation(buffer)) == kDocumentDone) {
            closeElement(buffer, "CgPoints");
            state = pointsOnly_ ? 17 : 4;
        }
        break;
    case 4:
        writeWholeJobFrame(buffer);
        state = 17;
        break;
    default:
        state = 17;
        break;
    }
    if (state == 17) {
        closeAll(buffer);
        return kDocumentDone;
    }
    return 0;
}

void XMLExportC::writeDocumentStart(std::string& buffer)
{
    buffer += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    const DateTimeC now = getInstrumentDateTime();
    const AttributeListT attributes = {
        {"xmlns", kNamespace},
        {"xmlns:xsi", kSchemaInstance},
        {"xsi:schemaLocation", std::string(kNamespace) + " " + kSchemaFile},
        {"version", "1.1"},
        {"date", format("%.4d-%.2d-%.2d", now.getYear(), now.getMonth(), now.getDay())},
        {"time", format("%.2d:%.2d:%.2d", now.getHour(), now.getMinute(), now.getSecond())},
        {"readOnly", "false"},
        {"language", "English"},
    };
    writeElement(buffer, "LandXML", &attributes, nullptr, false);
}

void XMLExportC::writeUnits(std::string& buffer)
{
    for (int i = 0; i < 4; ++i) {
        savedUnits_[i] = readStatus(static_cast<unsigned short>(status::angleUnit + i));
    }
    unitsSaved_ = true;
    short angle = savedUnits_[0], distance = savedUnits_[1], temperature = savedUnits_[2],
          pressure = savedUnits_[3];
    writeElement(buffer, "Units", nullptr, nullptr, false);
    if (distance == 0) {
        temperature = 0;
        if (pressure == 4) {
            pressure = 0;
        }
    } else {
        if (distance == 7) {
            distance = 2;
        }
        temperature = 1;
        pressure = 4;
    }
    if (angle == 3) {
        angle = 1;
    }
    teskSetStatus(status::angleUnit, angle);
    teskSetStatus(status::distanceUnit, distance);
    teskSetStatus(status::temperatureUnit, temperature);
    teskSetStatus(status::pressureUnit, pressure);

    AttributeListT attributes;
    static const char* const kLinear[3][3] = {{"meter", "squareMeter", "cubicMeter"},
                                              {"USSurveyFoot", "squareFoot", "cubicFeet"},
                                              {"foot", "squareFoot", "cubicFeet"}};
    if (distance >= 0 && distance <= 2) {
        attributes.push_back({"linearUnit", kLinear[distance][0]});
        attributes.push_back({"areaUnit", kLinear[distance][1]});
        attributes.push_back({"volumeUnit", kLinear[distance][2]});
    }
    attributes.push_back(
        {"angularUnit", angle == 1 ? "decimal degrees" : angle == 2 ? "decimal dd.mm.ss" : "grads"});
    attributes.push_back({"temperatureUnit", temperature == 1 ? "fahrenheit" : "celsius"});
    attributes.push_back({"pressureUnit", pressure == 1   ? "mmHG"
                                          : pressure == 2 ? "milliBars"
                                          : pressure == 4 ? "inchHG"
                                                          : "HPA"});
    writeElement(buffer, distance == 0 ? "Metric" : "Imperial", &attributes, nullptr, true);
    closeElement(buffer, "Units");
}

void XMLExportC::writeApplication(std::string& buffer)
{
    FwVersionT version{};
    const std::string versionText =
        teskGetFwVersion(version) == 0 ? format("%d.%.2d", version.words[0], version.words[1]) : "";
    const AttributeListT application = {
        {"name", "LandXML Export"},
        {"manufacturer", kMaker},
        {"version", versionText},
        {"manufacturerURL", kMakerUrl},
    };
    writeElement(buffer, "Application", &application, nullptr, false);
    AttributeListT author = {{"createdByEmail", kMakerEmail}, {"company", kMaker}, {"companyURL", kMakerUrl}};
    const DateTimeC now = getInstrumentDateTime();
    if (now.isValid()) {
        author.push_back({"timeStamp", stampText(now)});
    }
    writeElement(buffer, "Author", &author, nullptr, true);
    closeElement(buffer, "Application");
}

std::string XMLExportC::number(int id, double value, std::uint32_t unit) const
{
    double shown = value;
    if (unit == SPL_UNIT_DISTANCE && readStatus(status::distanceUnit) == 1) {
        // US survey feet: 3937/1200 to the metre, exactly.
        return format("%.6f", value * 3937.0 / 1200.0);
    }
    if (teskConvertSystemToMmi(static_cast<unsigned short>(id), value, static_cast<SPL_UNIT>(unit), shown) != 0) {
        shown = value;
    }
    return format("%.6f", shown);
}

int XMLExportC::writeNextFixedPoint(std::string& buffer)
{
    if (fixedPointsDone_) {
        return kDocumentDone;
    }
    const FSRecordKeyT key = fixedPoints_.getKey();
    FixedPointRecordT record;
    if (record.load(key)) {
        const FSFixedPointC* point = record.loaded;
        std::string name;
        registerPointName(point->getPointId(), key.word, true, name);
        AttributeListT attributes = {{"name", name}, {"oID", point->getPointId()}};
        if (point->getCode()[0] != '\0') {
            attributes.push_back({"desc", point->getCode()});
        }
        attributes.push_back({"role", "control point"});
        const TextListT texts = coordinateTexts(point->getNorth(), point->getEast(), point->getHeight());
        if (!texts.empty()) {
            writeElement(buffer, "CgPoint", &attributes, &texts, true);
        }
    }
    // Passed on also when it did not load, so that it is never tried again.
    if (fixedPoints_.isLast()) {
        fixedPointsDone_ = true;
    } else {
        ++written_;
        fixedPoints_.next();
        if (!fixedPoints_.getKey().isValid()) {
            fixedPointsDone_ = true;
        }
    }
    return 0;
}

XMLExportC::TextListT XMLExportC::coordinateTexts(double north, double east, double height) const
{
    TextListT texts;
    if (isSet(north) && isSet(east)) {
        texts = {number(0, north, SPL_UNIT_DISTANCE), number(0, east, SPL_UNIT_DISTANCE)};
    } else if (isSet(height)) {
        // Only one of North and East, or neither: written as a height-only point.
        texts = {format("%.6f", 0.0), format("%.6f", 0.0)};
    }
    if (!texts.empty() && isSet(height)) {
        texts.push_back(number(0, height, SPL_UNIT_DISTANCE));
    }
    return texts;
}

int XMLExportC::writeNextStation(std::string& buffer)
{
    if (stationsDone_) {
        return kDocumentDone;
    }
    const FSRecordKeyT key = stations_.getKey();
    FSStationC station;
    // A station that cannot be read is passed over, never tried again.
    if (station.load(key) && (isSet(station.getNorth()) || isSet(station.getEast()))) {
        const TextListT texts = coordinateTexts(station.getNorth(), station.getEast(), station.getHeight());
        if (!texts.empty()) {
            std::string name;
            registerPointName(station.getStationNr(), key.word, true, name);
            AttributeListT attributes = {{"name", name}, {"oID", station.getStationNr()}};
            if (station.getDateTime().isValid()) {
                attributes.push_back({"timeStamp", stampText(station.getDateTime())});
            }
            writeElement(buffer, "CgPoint", &attributes, &texts, true);
        }
    }
    if (stations_.isLast()) {
        stationsDone_ = true;
    } else {
        stations_.next();
        stationsDone_ = !stations_.getKey().isValid();
    }
    return 0;
}

void XMLExportC::writeWholeJobFrame(std::string& buffer)
{
    writeElement(buffer, "Survey", nullptr, nullptr, false);
    const AttributeListT header = {{"name", ""}};
    writeElement(buffer, "SurveyHeader", &header, nullptr, true);
    writeElement(buffer, "Equipment", nullptr, nullptr, false);
    double display = 0.0, serial = 0.0, horizontal = 0.0, vertical = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serial);
    teskGetSysValue(systemValue::collimationError, kRelationCurrent, display, horizontal);
    teskGetSysValue(systemValue::verticalCollimation, kRelationCurrent, display, vertical);
    char model[256] = {};
    if (teskGetSysAscii(systemText::instrumentName, model) != 0) {
        model[0] = '\0';
    }
    std::string modelText = model[0] != '\0' ? model : "QM21/43/65";
    for (char& c : modelText) {
        if (c == '"') {
            c = '\'';
        }
    }
    const int serialNumber = static_cast<int>(serial);
    const AttributeListT details = {
        {"id", format("Orv_%d", serialNumber)},
        {"manufacturer", kMaker},
        {"model", modelText},
        {"serialNumber", format("%d", serialNumber)},
        {"horizCollimation", number(systemValue::horizontalAngle, horizontal, SPL_UNIT_HZ_ANGLE)},
        {"vertCollimation", number(systemValue::verticalAngle, vertical, SPL_UNIT_ANGLE)},
    };
    writeElement(buffer, "InstrumentDetails", &details, nullptr, false);
    writeElement(buffer, "Corrections", nullptr, nullptr, false);
    closeElement(buffer, "Corrections");
    closeElement(buffer, "InstrumentDetails");
    closeElement(buffer, "Equipment");
}

void XMLExportC::closeAll(std::string& buffer)
{
    while (!openElements_.empty()) {
        const std::string name = openElements_.back();
        closeElement(buffer, name.c_str());
    }
}

void XMLExportC::writeElement(std::string& buffer, const char* name, const AttributeListT* attributes,
                              const TextListT* texts, bool close)
{
    openElements_.emplace_back(name);
    buffer += '<';
    buffer += name;
    if (attributes != nullptr) {
        for (const AttributeT& attribute : *attributes) {
            buffer += ' ';
            buffer += attribute.name;
            buffer += "=\"";
            buffer += escapeAttributeValue(attribute.value);
            buffer += '"';
        }
    }
    const bool hasTexts = texts != nullptr && !texts->empty();
    if (close && !hasTexts) {
        buffer += "/>\n";
        openElements_.pop_back();
        return;
    }
    buffer += '>';
    if (hasTexts) {
        for (std::size_t i = 0; i < texts->size(); ++i) {
            if (i > 0) {
                buffer += ' ';
            }
            buffer += (*texts)[i];
        }
    }
    if (close) {
        closeElement(buffer, name);
    } else {
        buffer += '\n';
    }
}

void XMLExportC::closeElement(std::string& buffer, const char* name)
{
    buffer += "</";
    buffer += name;
    buffer += ">\n";
    if (!openElements_.empty()) {
        openElements_.pop_back();
    }
}

std::string XMLExportC::escapeAttributeValue(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

int XMLExportC::registerPointName(const std::string& name, std::int32_t keyWord, bool decorate, std::string& result)
{
    bool found = false;
    for (const PointNameT& entry : pointNames_) {
        if (entry.name == name) {
            found = true;
            break;
        }
    }
    pointNames_.push_back({name, keyWord, !found});
    result = found && decorate ? format("%s@%d", name.c_str(), keyWord) : name;
    return found ? 1 : 0;
}

XMLExportUSBC::XMLExportUSBC(const wchar_t* path, const wchar_t* jobName, bool pointsOnly)
    : XMLExportC(jobName, pointsOnly)
{
    if (path == nullptr) {
        return;
    }
    const auto host = platform::FileSystem::toHostPath(path);
    if (host) {
        // Binary: the document's line ends are the element writer's LF, unchanged.
        file_ = std::fopen(host->c_str(), "wb");
    }
}

XMLExportUSBC::~XMLExportUSBC()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

int XMLExportUSBC::writeNextChunk()
{
    if (file_ == nullptr) {
        return 4;
    }
    std::string chunk;
    chunk.reserve(kChunkBytes);
    bool ok = true;
    if (stepState() == 0) {
        ok = std::fwrite("\xEF\xBB\xBF", 1, 3, file_) == 3;
    }
    const int result = exportNextStep(chunk, stepState());
    chunk = windows1252ToUtf8(chunk);
    if (ok && !chunk.empty()) {
        ok = std::fwrite(chunk.data(), 1, chunk.size(), file_) == chunk.size();
    }
    if (result == kDocumentDone) {
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
    }
    return ok ? result : 4;
}

XMLExportSerialC::XMLExportSerialC(const wchar_t* jobName, bool pointsOnly) : XMLExportC(jobName, pointsOnly) {}

int XMLExportSerialC::writeNextChunk(std::string& buffer, std::uint16_t& lines)
{
    buffer.clear();
    lines = 0;
    std::size_t from = 0;
    if (stepState() == 0) {
        buffer = "\xEF\xBB\xBF";
        from = 3;
    }
    const int result = exportNextStep(buffer, stepState());
    buffer = windows1252ToUtf8(buffer, from);
    if (!buffer.empty()) {
        for (const char c : buffer) {
            if (c == '\n') {
                ++lines;
            }
        }
        if (buffer.size() >= 2 && buffer.compare(buffer.size() - 2, 2, "\r\n") == 0) {
            buffer.resize(buffer.size() - 2);
        } else if (buffer.back() == '\n') {
            buffer.pop_back();
        }
        teskSendRS232Message(buffer.c_str());
    }
    return result;
}
