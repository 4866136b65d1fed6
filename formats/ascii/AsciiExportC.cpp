/*
 * Writes the points of one job to a delimited text file, one record per step. The constructor
 * selects the output file, reads the settings and places an iterator on the first fixed point, or
 * on the first measurement or station. Each exportStep then builds a line in a reused buffer,
 * writes it if it is not empty and moves the iterator on, until a step finds the done flag set. A
 * point whose line would not read back through the import is left out and counted, and the export
 * carries on.
 */
#include "formats/ascii/AsciiExportC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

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

// The fallback is returned explicitly on failure, so it does not matter what a failed read left in
// the variable.
short statusOr(unsigned short id, short fallback)
{
    short value = fallback;
    return teskGetStatus(id, value) == 0 ? value : fallback;
}

// Numbers are written with this many decimals.
constexpr int kDecimals = 4;

// The pieces of a line gathered in a block on the stack and appended to the
// line's text in one go: a number is written straight into the block.
class LinePiecesC {
public:
    explicit LinePiecesC(std::string& line) : line_(line) {}
    // The last pieces reach the line only here, so the line's text is complete only once this
    // object is gone.
    ~LinePiecesC() { flush(); }
    LinePiecesC(const LinePiecesC&) = delete;
    LinePiecesC& operator=(const LinePiecesC&) = delete;

    void put(char character)
    {
        if (used_ == sizeof block_) {
            flush();
        }
        block_[used_++] = character;
    }
    void put(const char* text, std::size_t length)
    {
        // What is gathered goes out first to keep the order. The text then bypasses the block, so
        // its length has no limit.
        if (length > sizeof block_ - used_) {
            flush();
            line_.append(text, length);
            return;
        }
        std::memcpy(block_ + used_, text, length);
        used_ += length;
    }
    void putNumber(double value)
    {
        // Reserves the widest number, 315 characters, before the real length is known. The block
        // holds 630, so a flush happens only when more than 315 are in use.
        if (kNumberRoom > sizeof block_ - used_) {
            flush();
        }
        used_ = static_cast<std::size_t>(exportnumbers::writeFixed(block_ + used_, value, kDecimals) - block_);
    }

private:
    void flush()
    {
        line_.append(block_, used_);
        used_ = 0;
    }

    // The widest number a double gives: a sign, 309 whole digits, the point and the decimals.
    static constexpr std::size_t kNumberRoom = 311 + kDecimals;

    std::string& line_;
    char block_[2 * kNumberRoom];
    std::size_t used_ = 0;
};

// Measurements of the free-station program and orientation measurements give no line.
bool isPassedOver(const FSMeasurementC& measurement)
{
    // The sub id decides too: 107 with 103 is passed over, while 107 with 0 gives a line.
    const int application = measurement.getApplicationId();
    const int sub = measurement.getApplicationSubId();
    return (application == 105 && (sub == 0 || sub == 103)) || (application == 107 && sub == 103);
}

} // namespace

// A code outside 0 to 4 leaves the current delimiter in force.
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

// HUGE_VAL marks a value that is absent: appendFields writes an empty field for it instead of a
// number.
AsciiExportC::LineT::LineT() : north(HUGE_VAL), east(HUGE_VAL), height(HUGE_VAL), additionalHeight(HUGE_VAL) {}

// Source 1 exports fixed points, any other value measurements and stations. The job name must be
// set before loadDefinition, which copies it, and before the iterators look up the job. A job
// without a valid first key does not clear its done flag.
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
        if (fixedPoints_.firstOfJob(jobName_.c_str())) {
            currentKey_ = fixedPoints_.getKey();
        }
        if (currentKey_.isValid()) {
            fixedPointsDone_ = false;
            total_ = static_cast<std::uint32_t>(fixedPoints_.getCount());
        }
    } else {
        records_.setWrapAround(false);
        // Only these two types are iterated. Coding records are not steps of their own;
        // nextSurveyRecord fetches them through the measurement's key.
        records_.addItemType(FSMeasurementC::kItemType);
        records_.addItemType(FSStationC::kItemType);
        records_.setSortOrder(FSItemIteratorC::kByRecordId, true);
        if (records_.firstInJob(jobName_.c_str(), false)) {
            currentKey_ = records_.getKey();
        }
        if (currentKey_.isValid()) {
            recordsDone_ = false;
            total_ = static_cast<std::uint32_t>(records_.getCount());
        }
    }
}

AsciiExportC::~AsciiExportC()
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    // The file is still open here when the caller stops before a step has returned something other
    // than kStepDone.
    if (output->IsFileOpen()) {
        output->CloseFile();
    }
    VsfPrintfOutputHelperC::CleanUp();
}

int AsciiExportC::loadDefinition()
{
    // Starting from a fresh definition keeps the columns appended below from piling up on a second
    // call.
    definition_ = AsciiExportDefC();
    definition_.jobName = jobName_;
    definition_.header = statusOr(status::asciiExportHeader, 0) != 0;
    definition_.delimiter = delimiterOfCode(statusOr(status::asciiDelimiter, 0),
                                            static_cast<char>(statusOr(status::asciiExportUserDelimiter, ',')), ',');
    const bool extended = teskHasProperty(kExtendedPointProperty);
    extendedPoints_ = extended;
    shownDistance_ = exportnumbers::ShownDistanceC();
    // A double quote too: an RFC 4180 reader takes a field that begins with one as quoted, across the
    // delimiters and lines that follow, and the import reads no quoting. No field holds a NUL byte.
    cutters_.fill(false);
    for (const char cutter : {'\r', '\n', '"', definition_.delimiter}) {
        cutters_[static_cast<unsigned char>(cutter)] = cutter != '\0';
    }
    // A number is written with these characters only ("inf" and "nan" beyond the fixed range).
    numbersMayCut_ = false;
    // With ';' as delimiter no number can be cut, and appendFields skips the check. With '.' as
    // the user's delimiter 12.5000 would fall into two fields, so numbers are checked as well.
    for (const char character : std::string_view("0123456789+-.infa")) {
        numbersMayCut_ = numbersMayCut_ || cutters_[static_cast<unsigned char>(character)];
    }
    for (int i = 0; i < 8; ++i) {
        // Without the extended-point property the last two columns are 0 whatever the settings
        // hold, and a column of code 0 writes no field.
        const short code = i < 6 || extended ? statusOr(static_cast<unsigned short>(status::asciiColumn1 + i), 0) : 0;
        definition_.columns.push_back(code);
    }
    return 0;
}

// To be called again as long as it returns kStepDone. With a header and three readable fixed
// points, four calls return kStepDone and the fifth kFinished.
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
    // A record that gives no line still counts as a step, but nothing is written. The file is
    // opened with the first line, so an export without lines opens none.
    if (!buffer.empty()) {
        // The helper writes in text mode: the line goes without its end, which it adds as CR LF.
        if ((!output->IsFileOpen() && !output->OpenFile()) || !output->WriteToFile(buffer.c_str(), true)) {
            result = kReadError;
        }
    }
    // Any result but kStepDone, a failed write included, closes the file at once rather than in
    // the destructor.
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
    // The last record is recognised before next() is called, so the iterator is not moved past its
    // end. An invalid key after the move ends the pass too.
    if (iterator.isLast()) {
        done = true;
        return;
    }
    ++handled_;
    iterator.next();
    currentKey_ = iterator.getKey();
    if (!currentKey_.isValid()) {
        done = true;
    }
}

int AsciiExportC::nextFixedPoint(std::string& buffer)
{
    if (fixedPointsDone_) {
        return kFinished;
    }
    const FSRecordKeyT key = currentKey_;
    const bool loaded = fixedPoint_.load(key);
    if (loaded) {
        const FSFixedPointC* point = fixedPoint_.loaded;
        // A fixed point fills only these fields, so the line of the point before is overwritten, not built again.
        LineT& line = fixedPointLine_;
        line.north = point->getNorth();
        line.east = point->getEast();
        line.height = point->getHeight();
        line.pointId.assign(point->getPointId());
        // Both branches must set both fields: the line is reused, and an extended point's height
        // and description would otherwise show up in the plain point after it.
        if (fixedPoint_.isExtended() && extendedPoints_) {
            line.additionalHeight = fixedPoint_.extended.getUgtHeight();
            line.description.assign(fixedPoint_.extended.getDescription());
        } else {
            line.additionalHeight = HUGE_VAL;
            line.description.clear();
        }
        writePoint(buffer, line);
    }
    // Moves on even when the point could not be read, so the same key is not tried twice.
    moveOn(fixedPoints_, fixedPointsDone_);
    return loaded ? kStepDone : kReadError;
}

int AsciiExportC::nextSurveyRecord(std::string& buffer)
{
    if (recordsDone_) {
        return kFinished;
    }
    const FSRecordKeyT key = currentKey_;
    const int itemType = FSItemC::getItemTypeOfKey(key);
    int result = 0;
    if (itemType == FSMeasurementC::kItemType) {
        FSMeasurementC measurement;
        // A measurement that cannot be loaded is treated like a flagged or passed-over one: no
        // line, and the result stays 0.
        if (measurement.load(key) && !measurement.getFlag() && !isPassedOver(measurement)) {
            LineT line;
            line.north = measurement.getNorth();
            line.east = measurement.getEast();
            line.height = measurement.getHeight();
            line.pointId = measurement.getPointId();
            // The coding record stored right before the measurement codes it.
            const FSRecordKeyT codingKey{key.word - 1, key.type};
            FSThematicCodingValueC coding;
            // The measurement with word 57 looks at word 56. Word 0 has no predecessor, and the
            // record before may be of another type, so both are tested before the load. An empty
            // code leaves the measurement uncoded.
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
            // A station sets no code or attributes, so those columns come out as empty fields.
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
    // Equal length is already too long because of the terminator: with the 32 bytes of headerText
    // 31 characters fit, and 32 give kTextTooLong.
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
    // The English word stands in when the text is missing or too long, so column 2 is then headed
    // "East".
    std::string shown = getTextById(header.textId, text, sizeof text) == 0 && text[0] != '\0' ? text : header.english;
    // The information column is one field: its name and the numbers of the eight values.
    return column == 6 ? shown + "1-8" : shown;
}

// Appends one field per column and stops with false at the first field that would not read back.
// The buffer may then hold part of a line, which the caller has to cut off. Without check no field
// is refused.
bool AsciiExportC::appendFields(std::string& buffer, const LineT& line, bool header, bool check) const
{
    // The import reads the fields of its four columns, and lets the rest go.
    constexpr std::size_t kImportedFields = 4;
    const char delimiter = definition_.delimiter;
    const bool blankDelimited = delimiter == ' ';
    LinePiecesC pieces(buffer);
    std::size_t fields = 0;
    // Whether a field's text reads back: checked in the text itself, before it is put into the line.
    const auto readsBack = [&](const char* text, std::size_t length) {
        if (!check) {
            return true;
        }
        if (length == 0) {
            // Two blanks in a row do not show an empty field to a reader that splits at blanks.
            // With a blank delimiter a point lacking its height in the fourth field is therefore
            // refused, while an empty fifth field passes.
            return !(blankDelimited && fields <= kImportedFields);
        }
        for (std::size_t i = 0; i < length; ++i) {
            if (cutters_[static_cast<unsigned char>(text[i])]) {
                return false;
            }
        }
        return true;
    };
    const auto nextField = [&] {
        // Has to run before readsBack, which expects the count to include the current field.
        if (fields++ > 0) {
            pieces.put(delimiter);
        }
    };
    const auto text = [&](const std::string& value, bool shown) {
        nextField();
        // A value that is not shown still takes its place as an empty field, and is checked as
        // one.
        const std::size_t length = shown ? value.size() : 0;
        if (!readsBack(value.data(), length)) {
            return false;
        }
        pieces.put(value.data(), length);
        return true;
    };
    const auto number = [&](double value) {
        nextField();
        // Tested before the unit conversion, which is meant for real distances only.
        if (value == HUGE_VAL) {
            return readsBack(nullptr, 0);
        }
        const double shown = shownDistance_(value);
        // The usual case formats straight into the block. Otherwise the number is written to a
        // text of its own, so that it can be checked before it joins the line.
        if (!check || !numbersMayCut_) {
            pieces.putNumber(shown);
            return true;
        }
        const std::string written = exportnumbers::fixedText(shown, kDecimals);
        if (!readsBack(written.data(), written.size())) {
            return false;
        }
        pieces.put(written.data(), written.size());
        return true;
    };
    bool first = true;
    for (const std::int32_t code : definition_.columns) {
        // A column of code 0 writes nothing, not even its delimiter; as the first column it still stands
        // before the delimiter of the next, so that every line then starts with the delimiter.
        if (code == 0) {
            // Columns 0, 1, 2 with a comma give ",P1,12.0000", whereas 1, 0, 2 give "P1,12.0000".
            // With a blank delimiter the empty first field fails the check, so every point is left
            // out.
            if (first) {
                nextField();
                if (!readsBack(nullptr, 0)) {
                    return false;
                }
            }
            first = false;
            continue;
        }
        first = false;
        if (header) {
            nextField();
            const std::string shown = headerText(code);
            pieces.put(shown.data(), shown.size());
            continue;
        }
        // One call of each writer, which the compiler then writes in place: it runs for every field.
        bool kept = true;
        switch (code) {
        case 2:
        case 3:
        case 4:
        case 7:
            kept = number(code == 2 ? line.east : code == 3 ? line.north : code == 4 ? line.height : line.additionalHeight);
            break;
        case 1:
        case 5:
        case 8:
            // The description depends on the additional height: without one, column 8 is written
            // as an empty field.
            kept = text(code == 1 ? line.pointId : code == 5 ? line.code : line.description,
                        code != 8 || line.additionalHeight != HUGE_VAL);
            break;
        case 6:
            // Eight fields are written even for an uncoded point, so the columns after them keep
            // their position in every point line.
            for (int i = 0; i < 8 && kept; ++i) {
                kept = text(line.attributes[i], line.hasCode);
            }
            break;
        default: break;
        }
        if (!kept) {
            return false;
        }
    }
    return true;
}

void AsciiExportC::writeLine(std::string& buffer, const LineT& line, bool header) const
{
    // The result can be ignored, since without the check no field is refused.
    appendFields(buffer, line, header, false);
}

bool AsciiExportC::pointIdReadsBack(const std::string& pointId)
{
    // Applies even when the point id is not among the columns. Cutting characters inside the id
    // are left to appendFields.
    if (pointId.empty() || pointId[0] == ' ' || pointId[0] == '\t') {
        return false;
    }
    // A lone sign or point is refused, but "-1" or ".5" passes.
    return pointId.size() > 1 || (pointId[0] != '+' && pointId[0] != '-' && pointId[0] != '.');
}

void AsciiExportC::writePoint(std::string& buffer, const LineT& line)
{
    // Remembers where the line begins, so a refused one is removed whole. appendFields has flushed
    // its pieces by the time it returns, so nothing is added after the cut.
    const std::size_t start = buffer.size();
    if (!pointIdReadsBack(line.pointId) || !appendFields(buffer, line, false, true)) {
        buffer.resize(start);
        ++leftOut_;
    }
}

} // namespace ACI
