#include "formats/ascii/AsciiExportC.h"

#include <cmath>
#include <cstdio>

#include "formats/ExportNumbers.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"

namespace ACI {

namespace {

constexpr int kExtendedPointProperty = 312;
constexpr int kFileOutput = 2;
constexpr int kTextTooLong = 26;
// A header text holds at most this many characters.
constexpr std::size_t kColumnChars = 31;

short statusOr(unsigned short id, short fallback)
{
    short value = fallback;
    return teskGetStatus(id, value) == 0 ? value : fallback;
}

void appendNumber(std::string& buffer, double value, const exportnumbers::ShownDistanceC& shown)
{
    if (value != HUGE_VAL) {
        exportnumbers::appendFixed(buffer, shown(value), 4);
    }
}

// Measurements of the free-station program and orientation measurements give no line.
bool isPassedOver(const FSMeasurementC& measurement)
{
    const int application = measurement.getApplicationId();
    const int sub = measurement.getApplicationSubId();
    return (application == 105 && (sub == 0 || sub == 103)) || (application == 107 && sub == 103);
}

} // namespace

char delimiterOfCode(int code, char userCharacter, char current)
{
    switch (code) {
    case 0: return ',';
    case 1: return ' ';
    case 2: return '\t';
    case 3: return ';';
    case 4: return userCharacter;
    default: return current;
    }
}

AsciiExportC::LineT::LineT() : north(HUGE_VAL), east(HUGE_VAL), height(HUGE_VAL), additionalHeight(HUGE_VAL) {}

AsciiExportC::AsciiExportC(const wchar_t* fileName, const wchar_t* jobName, int source) : source_(source)
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(kFileOutput);
    output->SetFileName(fileName != nullptr ? fileName : L"");
    char name[18] = {};
    if (jobName != nullptr) {
        teskWCharToAscii(jobName, name, sizeof name);
    }
    jobName_ = name;
    loadDefinition();
    if (source_ == 1) {
        fixedPoints_.setWrapAround(false);
        if (fixedPoints_.firstOfJob(jobName_.c_str()) && fixedPoints_.getKey().isValid()) {
            fixedPointsDone_ = false;
            total_ = static_cast<std::uint32_t>(fixedPoints_.getCount());
        }
    } else {
        records_.setWrapAround(false);
        records_.addItemType(FSMeasurementC::kItemType);
        records_.addItemType(FSStationC::kItemType);
        records_.setSortOrder(FSItemIteratorC::kByRecordId, true);
        if (records_.firstInJob(jobName_.c_str(), false) && records_.getKey().isValid()) {
            recordsDone_ = false;
            total_ = static_cast<std::uint32_t>(records_.getCount());
        }
    }
}

AsciiExportC::~AsciiExportC()
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    if (output->IsFileOpen()) {
        output->CloseFile();
    }
    VsfPrintfOutputHelperC::CleanUp();
}

int AsciiExportC::loadDefinition()
{
    definition_ = AsciiExportDefC();
    definition_.jobName = jobName_;
    definition_.header = statusOr(status::asciiExportHeader, 0) != 0;
    definition_.delimiter = delimiterOfCode(statusOr(status::asciiDelimiter, 0),
                                            static_cast<char>(statusOr(status::asciiExportUserDelimiter, ',')), ',');
    const bool extended = teskHasProperty(kExtendedPointProperty);
    extendedPoints_ = extended;
    shownDistance_ = exportnumbers::ShownDistanceC();
    for (int i = 0; i < 8; ++i) {
        const short code = i < 6 || extended ? statusOr(static_cast<unsigned short>(status::asciiColumn1 + i), 0) : 0;
        definition_.columns.push_back(code);
    }
    return 0;
}

int AsciiExportC::exportStep()
{
    std::string& buffer = lineBuffer_;
    buffer.clear();
    int result = kStepDone;
    if (headerPending_ && definition_.header) {
        headerPending_ = false;
        result = nextRecord(buffer, true);
    } else {
        result = nextRecord(buffer, false);
    }
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    if (!buffer.empty()) {
        // The helper writes in text mode: the line goes without its end, which it adds as CR LF.
        if ((!output->IsFileOpen() && !output->OpenFile()) || !output->WriteToFile(buffer.c_str(), true)) {
            result = kReadError;
        }
    }
    if (result != kStepDone && output->IsFileOpen()) {
        output->CloseFile();
    }
    return result;
}

int AsciiExportC::nextRecord(std::string& buffer, bool header)
{
    if (header) {
        writeLine(buffer, LineT(), true);
        return kStepDone;
    }
    return source_ == 1 ? nextFixedPoint(buffer) : nextSurveyRecord(buffer);
}

void AsciiExportC::moveOn(FSItemIteratorC& iterator, bool& done)
{
    if (iterator.isLast()) {
        done = true;
        return;
    }
    ++handled_;
    iterator.next();
    if (!iterator.getKey().isValid()) {
        done = true;
    }
}

int AsciiExportC::nextFixedPoint(std::string& buffer)
{
    if (fixedPointsDone_) {
        return kFinished;
    }
    const FSRecordKeyT key = fixedPoints_.getKey();
    const bool loaded = fixedPoint_.load(key);
    if (loaded) {
        const FSFixedPointC* point = fixedPoint_.loaded;
        // A fixed point fills only these fields, so the line of the point before is overwritten, not built again.
        LineT& line = fixedPointLine_;
        line.north = point->getNorth();
        line.east = point->getEast();
        line.height = point->getHeight();
        line.pointId.assign(point->getPointId());
        if (fixedPoint_.isExtended() && extendedPoints_) {
            line.additionalHeight = fixedPoint_.extended.getUgtHeight();
            line.description.assign(fixedPoint_.extended.getDescription());
        } else {
            line.additionalHeight = HUGE_VAL;
            line.description.clear();
        }
        writePoint(buffer, line);
    }
    moveOn(fixedPoints_, fixedPointsDone_);
    return loaded ? kStepDone : kReadError;
}

int AsciiExportC::nextSurveyRecord(std::string& buffer)
{
    if (recordsDone_) {
        return kFinished;
    }
    const FSRecordKeyT key = records_.getKey();
    const int itemType = FSItemC::getItemTypeOfKey(key);
    int result = 0;
    if (itemType == FSMeasurementC::kItemType) {
        FSMeasurementC measurement;
        if (measurement.load(key) && !measurement.getFlag() && !isPassedOver(measurement)) {
            LineT line;
            line.north = measurement.getNorth();
            line.east = measurement.getEast();
            line.height = measurement.getHeight();
            line.pointId = measurement.getPointId();
            // The coding record stored right before the measurement codes it.
            const FSRecordKeyT codingKey{key.word - 1, key.type};
            FSThematicCodingValueC coding;
            if (key.word > 0 && FSItemC::getItemTypeOfKey(codingKey) == FSThematicCodingValueC::kItemType &&
                coding.load(codingKey) && coding.getCode()[0] != '\0') {
                line.hasCode = true;
                line.code = coding.getCode();
                for (int i = 0; i < 8; ++i) {
                    const char* value = coding.getAttributeValue(i);
                    line.attributes[i] = value != nullptr ? value : "";
                }
            }
            writePoint(buffer, line);
        }
    } else if (itemType == FSStationC::kItemType) {
        FSStationC station;
        if (station.load(key) && !station.getFlag()) {
            LineT line;
            line.north = station.getNorth();
            line.east = station.getEast();
            line.height = station.getHeight();
            line.pointId = station.getStationNr();
            writePoint(buffer, line);
        }
    } else {
        result = kReadError;
    }
    moveOn(records_, recordsDone_);
    return result;
}

int AsciiExportC::getTextById(int textId, char* buffer, std::size_t size) const
{
    const UIStringC text(textId);
    if (buffer == nullptr || size == 0 || text.getLength() >= size) {
        return kTextTooLong;
    }
    text.toAscii(buffer, size);
    return 0;
}

std::string AsciiExportC::headerText(std::int32_t column) const
{
    static const struct {
        int textId;
        const char* english;
    } kHeaders[] = {{1824, "PtID"}, {1825, "East"}, {1826, "North"}, {1827, "Height"},
                    {1828, "Code"}, {1829, "Info"}, {1830, "GRELEV"}, {1831, "BSPtID"}};
    if (column < 1 || column > 8) {
        return std::string();
    }
    const auto& header = kHeaders[column - 1];
    char text[kColumnChars + 1] = {};
    std::string shown = getTextById(header.textId, text, sizeof text) == 0 && text[0] != '\0' ? text : header.english;
    // The information column is one field: its name and the numbers of the eight values.
    return column == 6 ? shown + "1-8" : shown;
}

void AsciiExportC::fieldsOf(const LineT& line, bool header, std::vector<std::string>& fields) const
{
    fields.clear();
    const auto number = [&](double value) {
        std::string text;
        appendNumber(text, value, shownDistance_);
        return text;
    };
    bool first = true;
    for (const std::int32_t code : definition_.columns) {
        // A column of code 0 writes nothing, not even its delimiter; as the first column it still stands
        // before the delimiter of the next, so that every line then starts with the delimiter.
        if (code == 0) {
            if (first) {
                fields.emplace_back();
            }
            first = false;
            continue;
        }
        first = false;
        if (header) {
            fields.push_back(headerText(code));
            continue;
        }
        switch (code) {
        case 1: fields.push_back(line.pointId); break;
        case 2: fields.push_back(number(line.east)); break;
        case 3: fields.push_back(number(line.north)); break;
        case 4: fields.push_back(number(line.height)); break;
        case 5: fields.push_back(line.code); break;
        case 6:
            for (int i = 0; i < 8; ++i) {
                fields.push_back(line.hasCode ? line.attributes[i] : std::string());
            }
            break;
        case 7: fields.push_back(number(line.additionalHeight)); break;
        case 8: fields.push_back(line.additionalHeight != HUGE_VAL ? line.description : std::string()); break;
        default: break;
        }
    }
}

void AsciiExportC::joinFields(std::string& buffer, const std::vector<std::string>& fields) const
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            buffer += definition_.delimiter;
        }
        buffer += fields[i];
    }
}

void AsciiExportC::writeLine(std::string& buffer, const LineT& line, bool header) const
{
    std::vector<std::string> fields;
    fieldsOf(line, header, fields);
    joinFields(buffer, fields);
}

bool AsciiExportC::fieldsReadBack(const std::vector<std::string>& fields, const std::string& pointId) const
{
    // The import reads the fields of its four columns, and lets the rest go.
    constexpr std::size_t kImportedFields = 4;
    const char delimiter = definition_.delimiter;
    // A double quote too: an RFC 4180 reader takes a field that begins with one as quoted, across the
    // delimiters and lines that follow, and the import reads no quoting.
    const char cutters[] = {'\r', '\n', '"', delimiter, '\0'};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        if (field.find_first_of(cutters) != std::string::npos ||
            (delimiter == ' ' && field.empty() && i < kImportedFields)) {
            return false;
        }
    }
    return !pointId.empty() && pointId[0] != ' ' && pointId[0] != '\t' && pointId != "+" && pointId != "-" &&
           pointId != ".";
}

void AsciiExportC::writePoint(std::string& buffer, const LineT& line)
{
    fieldsOf(line, false, fields_);
    if (!fieldsReadBack(fields_, line.pointId)) {
        ++leftOut_;
        return;
    }
    joinFields(buffer, fields_);
}

} // namespace ACI
