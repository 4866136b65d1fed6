/*
 * Builds a job's LandXML document as a chain of small pieces, so that a channel holds one piece at
 * a time. The channel class calls exportNextStep repeatedly with one state variable; a call
 * appends a section or a record to the buffer, and the channel recodes that piece from
 * Windows-1252 to UTF-8 before it writes or sends it. Elements left open between calls stay on a
 * stack, which the last step empties into closing tags. Numbers depend on shared instrument
 * settings: the constructor and the units step save and change them, and the destructor puts them
 * back.
 */
#include "formats/landxml/XMLExportC.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/RememberedValues.h"
#include "formats/FixedPointRecord.h"
#include "formats/RoomWriter.h"
#include "formats/landxml/Windows1252.h"
#include "formats/landxml/XMLExportSupport.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "platform/FileSystem.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "shell/display/DateTimeC.h"

using xml_export_result::kDocumentDone;
using xml_export_result::kFailed;
using xml_export_result::kMoreToCome;

namespace {

constexpr char kNamespace[] = "http://www.landxml.org/schema/LandXML-1.1";
constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaFile[] = "http://www.landxml.org/schema/LandXML-1.1/LandXML-1.1.xsd";
constexpr char kMakerUrl[] = "http://www.veskoterrafold.com";
constexpr char kMakerEmail[] = "support@veskoterrafold.com";
constexpr std::size_t kChunkBytes = 4096;
constexpr short kFinestAngleDecimals = 5;

// "&quot;", the longest entity: room for six bytes a value byte holds any escaped value.
constexpr std::size_t kEntityBytes = 6;

// A reader turns a tab or a line end written as it is in an attribute into a
// blank: those three go as character references, and come back as they were.
bool needsEntity(char c)
{
    // One bit for each marked character, at the position of its code: '<' is 60, so bit 60 is set.
    // The highest one, '>', is 62, so a 64-bit word holds them all.
    constexpr std::uint64_t kMarked =
        (std::uint64_t{1} << '"') | (std::uint64_t{1} << '&') | (std::uint64_t{1} << '\'') |
        (std::uint64_t{1} << '<') | (std::uint64_t{1} << '>') | (std::uint64_t{1} << '\t') |
        (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\r');
    // Unsigned first: as a signed char a byte from 0x80 would be negative, pass the test below 64
    // and give a shift by a negative count. The test itself keeps the shift within the 64 bits of
    // the word.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 64 && ((kMarked >> byte) & 1) != 0;
}

// The value with the characters that XML gives a meaning as entities; kEntityBytes of room a byte.
void putEscaped(RoomWriterT& room, std::string_view value)
{
    for (const char c : value) {
        // Names and codes rarely hold one: a byte is first tested against all five at once.
        if (!needsEntity(c)) {
            room.put(c);
            continue;
        }
        // The cases have to match the bits in needsEntity: a character given a case here but no
        // bit there would be written as it is.
        switch (c) {
        case '"': room.put("&quot;"); break;
        case '&': room.put("&amp;"); break;
        case '\'': room.put("&apos;"); break;
        case '<': room.put("&lt;"); break;
        case '>': room.put("&gt;"); break;
        case '\t': room.put("&#9;"); break;
        case '\n': room.put("&#10;"); break;
        case '\r': room.put("&#13;"); break;
        default: room.put(c); break;
        }
    }
}

// The unit words are read and restored in a row.
static_assert(status::temperatureUnit == status::angleUnit + 2 && status::pressureUnit == status::angleUnit + 3,
              "unit words in a row");

}  // namespace

using namespace xmlexport;

// Opens the cursors of the lists this export needs and leaves the done flags of the others at
// true, so their steps find nothing to write. The display settings are changed here and stay
// changed for the life of the object. Should two exporters live at once, the later one saves the
// settings of the earlier, so they must be destroyed in reverse order to get the first values
// back.
XMLExportC::XMLExportC(const wchar_t* jobName, bool pointsOnly) : pointsOnly_(pointsOnly)
{
    // A null job name leaves the buffer all zero, which makes jobName_ empty instead of reading
    // through the pointer.
    char name[128] = {};
    if (jobName != nullptr) {
        teskWCharToAscii(jobName, name, sizeof(name));
    }
    jobName_ = name;
    fixedPoints_.setWrapAround(false);
    if (pointsOnly_) {
        if (fixedPoints_.firstOfJob(jobName_.c_str()) && fixedPoints_.getKey().isValid()) {
            fixedPointsDone_ = false;
            total_ = static_cast<std::uint32_t>(fixedPoints_.getCount());
            pointNames_.reserve(total_);
        }
    } else {
        prepareTraverse();
        const char* job = jobName_.c_str();
        stationsDone_ = !startCursor(stations_, {FSStationC::kItemType}, job);
        correctionsDone_ = !startCursor(corrections_, {FSCorrectionsC::kItemType}, job);
        setupsEmpty_ = !startCursor(setups_, {FSOrientationResultC::kItemType}, job);
        traversePointsDone_ = !startCursor(traversePoints_, {FSTraTargetPointC::kItemType}, job);
        targetPointsDone_ = !startCursor(
            targetPoints_, {FSHipTarget::kItemType, FSTraTargetPointC::kItemType, FSFreeStationTargetPointC::kItemType},
            job);
        freeCodesDone_ = !startCursor(codings_, {FSThematicCodingValueC::kItemType}, job);
        measurements_.setWrapAround(false);
        measurements_.setFlagFilter(1);
        measurements_.setSortOrder(FSItemIteratorC::kByRecordId, true);
        measurementsDone_ = !(measurements_.firstInJob(job) && measurements_.getKey().isValid());
        // A count is asked for only when the cursor found a first record. The total for the
        // progress covers target points and measurements; stations, corrections and codes are not
        // in it.
        const std::int32_t targets = targetPointsDone_ ? 0 : targetPoints_.getCount();
        const std::int32_t observations = measurementsDone_ ? 0 : measurements_.getCount();
        total_ = static_cast<std::uint32_t>(targets + observations);
    }
    // All four are read before the first is changed. The order of savedDisplay_ is relied on again
    // in the destructor, and each value remembered here has its forgetStatusValue there, so a
    // setting added here needs both.
    savedDisplay_[0] = readStatus(status::distanceDecimals);
    savedDisplay_[1] = readStatus(status::angleDecimals);
    savedDisplay_[2] = readStatus(status::verticalDisplay);
    savedDisplay_[3] = readStatus(status::angleStep);
    rememberStatusValue(status::distanceDecimals, savedDisplay_[0]);
    rememberStatusValue(status::angleDecimals, savedDisplay_[1]);
    rememberStatusValue(status::verticalDisplay, savedDisplay_[2]);
    rememberStatusValue(status::angleStep, savedDisplay_[3]);
    teskSetStatus(status::distanceDecimals, 6);
    // Six angle decimals are beyond the status's limit: the finest resolution it takes, with a last digit
    // in steps of one, leaves gon and degrees unrounded and seconds to a tenth, whatever the display shows.
    teskSetStatus(status::angleDecimals, kFinestAngleDecimals);
    teskSetStatus(status::angleStep, 1);
    teskSetStatus(status::verticalDisplay, 0);
}

// Puts the settings back at whatever step the export stopped, so a document given up halfway
// leaves the instrument as it was found.
XMLExportC::~XMLExportC()
{
    teskSetStatus(status::distanceDecimals, savedDisplay_[0]);
    teskSetStatus(status::angleDecimals, savedDisplay_[1]);
    teskSetStatus(status::verticalDisplay, savedDisplay_[2]);
    teskSetStatus(status::angleStep, savedDisplay_[3]);
    for (unsigned short id : {status::distanceDecimals, status::angleDecimals, status::verticalDisplay,
                              status::angleStep}) {
        forgetStatusValue(id);
    }
    // The units are changed later than the display settings, in writeUnits. Without this test an
    // export dropped before that step would set all four units to the zeros savedUnits_ starts
    // with.
    if (unitsSaved_) {
        for (int i = 0; i < 4; ++i) {
            const auto unit = static_cast<unsigned short>(status::angleUnit + i);
            teskSetStatus(unit, savedUnits_[i]);
            forgetStatusValue(unit);
        }
    }
}

// One call does the work of one state and chooses the next. A piece may be empty while the answer
// is kMoreToCome, for instance for a point without coordinates, so a caller goes on until
// kDocumentDone and must not stop at an empty buffer. A further call after the end appends
// nothing, because the open elements are gone by then, and answers kDocumentDone again.
int XMLExportC::exportNextStep(std::string& buffer, XMLExportStateT& state)
{
    using S = XMLExportStateT;
    switch (state) {
    case S::kDocumentStart:
        writeDocumentStart(buffer);
        state = S::kUnits;
        break;
    case S::kUnits:
        writeUnits(buffer);
        state = S::kApplication;
        break;
    case S::kApplication:
        writeApplication(buffer);
        // Left open over many calls: the points of the following steps become its children, and
        // the points step closes it once its list is done.
        writeElement(buffer, "CgPoints", nullptr, nullptr, false);
        state = S::kPoints;
        break;
    case S::kPoints:
        if ((pointsOnly_ ? writeNextFixedPoint(buffer) : writeNextJobPoint(buffer)) == kDocumentDone) {
            closeElement(buffer, "CgPoints");
            state = pointsOnly_ ? S::kDocumentEnd : S::kFreeCodes;
            firstObservation_ = true;
            // The control points of the traverse are read again from the first.
            traversePointsDone_ = !restartCursor(traversePoints_, jobName_.c_str());
        }
        break;
    case S::kFreeCodes:
        if (writeFreeCodes(buffer) == kDocumentDone) {
            state = S::kEquipment;
        }
        break;
    case S::kEquipment:
        writeEquipment(buffer);
        writeElement(buffer, "Corrections", nullptr, nullptr, false);
        state = S::kCorrections;
        break;
    case S::kCorrections:
        if (writeNextCorrections(buffer) == kDocumentDone) {
            // The innermost goes first. closeElement takes the last entry off the stack without
            // comparing names, so another order would write crossed tags.
            closeElement(buffer, "Corrections");
            closeElement(buffer, "InstrumentDetails");
            closeElement(buffer, "Equipment");
            state = S::kSetupStart;
        }
        break;
    case S::kSetupStart:
        // A job without setups has no observations to write and goes straight to the end, past the
        // traverse steps as well.
        if (setupsEmpty_) {
            state = S::kDocumentEnd;
            break;
        }
        // Each setup goes through the measurements of the job from the first one, wherever the
        // steps before left the cursor.
        measurementsDone_ = !(measurements_.firstInJob(jobName_.c_str()) && measurements_.getKey().isValid());
        // When the setup gives nothing to observe, false tells nextSetup that no setup element was
        // opened, so that it closes none.
        state = writeInstrumentSetup(buffer) == kMoreToCome ? S::kSetupObservations : nextSetup(buffer, false);
        break;
    case S::kSetupObservations:
        if (writeNextObservation(buffer) == kDocumentDone) {
            state = nextSetup(buffer, true);
        }
        break;
    case S::kTraverse:
        writeTraverse(buffer);
        state = S::kTraverseStations;
        break;
    case S::kTraverseStations:
        writeTraverseStations(buffer);
        state = S::kTraverseControlPoints;
        break;
    case S::kTraverseControlPoints:
        if (writeNextTraverseControlPoint(buffer) != kMoreToCome) {
            state = S::kDocumentEnd;
        }
        break;
    default:
        state = S::kDocumentEnd;
        break;
    }
    // Tested after the switch, so the call that reaches the end also writes the closing tags. A
    // document of points only ends with a piece of two lines, the end tags of CgPoints and
    // LandXML.
    if (state == S::kDocumentEnd) {
        closeAll(buffer);
        return kDocumentDone;
    }
    return kMoreToCome;
}

void XMLExportC::writeDocumentStart(std::string& buffer)
{
    // The declaration names UTF-8 although names and codes are still 8-bit in this buffer; it
    // becomes true when the channel recodes the piece.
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
    // The root stays open and is the first entry on the stack, so closeAll ends it last.
    writeElement(buffer, "LandXML", &attributes, nullptr, false);
}

// Brings the user's four units to a combination the document can declare, makes them the current
// settings and writes them. It has to run before the first value is converted, since the values
// that follow are given in these units.
void XMLExportC::writeUnits(std::string& buffer)
{
    // All four are saved before any is changed, and unitsSaved_ is set only then, so the
    // destructor puts back either none or a full set.
    for (int i = 0; i < 4; ++i) {
        const auto unit = static_cast<unsigned short>(status::angleUnit + i);
        savedUnits_[i] = readStatus(unit);
        rememberStatusValue(unit, savedUnits_[i]);
    }
    unitsSaved_ = true;
    short angle = savedUnits_[0], distance = savedUnits_[1], temperature = savedUnits_[2],
          pressure = savedUnits_[3];
    writeElement(buffer, "Units", nullptr, nullptr, false);
    // The distance unit decides the whole system. With metres, temperature becomes 0 and a
    // pressure of 4 falls back to 0, written as "HPA". With any other unit the three go together:
    // distance 7 becomes 2, temperature 1 and pressure 4, which gives "foot", "fahrenheit" and
    // "inchHG" under Imperial.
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
    // An angle unit of 3 is declared and converted as 1, decimal degrees.
    if (angle == 3) {
        angle = 1;
    }
    teskSetStatus(status::angleUnit, angle);
    teskSetStatus(status::distanceUnit, distance);
    teskSetStatus(status::temperatureUnit, temperature);
    teskSetStatus(status::pressureUnit, pressure);
    // Kept so that shownValue need not read the setting for each distance, and so that the
    // distances agree with the unit declared here.
    documentDistanceUnit_ = distance;

    AttributeListT attributes;
    static const char* const kLinear[3][3] = {{"meter", "squareMeter", "cubicMeter"},
                                              {"USSurveyFoot", "squareFoot", "cubicFeet"},
                                              {"foot", "squareFoot", "cubicFeet"}};
    // The range test guards the index into kLinear, which has rows for 0 to 2.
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
    // The second word is filled to two digits: words 5 and 3 give "5.03". When the version cannot
    // be read the attribute is still written, with no text.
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
    std::string text;
    appendNumber(text, id, value, unit);
    return text;
}

void XMLExportC::appendNumber(std::string& out, int id, double value, std::uint32_t unit) const
{
    exportnumbers::appendFixed(out, shownValue(id, value, unit), 6);
}

// Distances in metres or US survey feet are worked out here in full double precision; other
// distance units and all other kinds go through the system's conversion under the current
// settings.
double XMLExportC::shownValue(int id, double value, std::uint32_t unit) const
{
    if (unit == SPL_UNIT_DISTANCE) {
        const short distanceUnit =
            documentDistanceUnit_ >= 0 ? documentDistanceUnit_ : readStatus(status::distanceUnit);
        // As a check, 1200 m give 3937 feet. The multiplication comes first so that the factor
        // itself is not rounded beforehand.
        if (distanceUnit == 1) {
            // US survey feet: 3937/1200 to the metre, exactly.
            return value * 3937.0 / 1200.0;
        }
        if (distanceUnit == 0) {
            // Metres are shown as they are stored.
            return value;
        }
    }
    double shown = value;
    // On failure the stored value is taken again, since the call may have written something into
    // shown before it gave up.
    if (teskConvertSystemToMmi(static_cast<unsigned short>(id), value, static_cast<SPL_UNIT>(unit), shown) != 0) {
        shown = value;
    }
    return shown;
}

// Handles one record a call. The call for the last record still answers kMoreToCome, and the next
// one, with the flag set, answers kDocumentDone without writing; that is when the step closes
// CgPoints.
int XMLExportC::writeNextFixedPoint(std::string& buffer)
{
    if (fixedPointsDone_) {
        return kDocumentDone;
    }
    const FSRecordKeyT key = fixedPoints_.getKey();
    if (fixedPoint_.load(key)) {
        const FSFixedPointC* point = fixedPoint_.loaded;
        // The name is registered before the coordinates are looked at, so a point left out for
        // want of coordinates still takes its name. If "A" was taken before, a point "A" with key
        // word 17 gets the name "A@17", while its oID stays "A".
        const std::string_view id = point->getPointId();
        // A later point of a name taken before is written as its name and key word ("%s@%d").
        const bool decorated = pointNames_.add(id, key.word);
        // The element writer's bytes, written straight into the piece: the points are nearly all of the
        // document, and a list of attributes and texts would be built and freed for each.
        if (hasCoordinates(point->getNorth(), point->getEast(), point->getHeight())) {
            const std::string_view code = point->getCode();
            {
                // The fixed texts take 53 bytes.
                RoomWriterT room(buffer, 64 + RoomWriterT::kDecimalRoom + kEntityBytes * (2 * id.size() + code.size()));
                room.put("<CgPoint name=\"");
                putEscaped(room, id);
                if (decorated) {
                    room.put('@');
                    room.putDecimal(key.word);
                }
                room.put("\" oID=\"");
                putEscaped(room, id);
                if (!code.empty()) {
                    room.put("\" desc=\"");
                    putEscaped(room, code);
                }
                room.put("\" role=\"control point\">");
            }
            // Outside the block above, so that the first room on the buffer has ended before this
            // call opens its own.
            appendCoordinates(buffer, point->getNorth(), point->getEast(), point->getHeight(), "</CgPoint>\n");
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
    return kMoreToCome;
}

XMLExportC::TextListT XMLExportC::coordinateTexts(double north, double east, double height) const
{
    // One text of the three: the element writer puts blanks between texts, so the bytes are the same.
    TextListT texts;
    if (hasCoordinates(north, east, height)) {
        texts.emplace_back();
        appendCoordinates(texts.back(), north, east, height);
    }
    return texts;
}

// North or East alone is not enough, but a height alone is: such a point is written with "NaN" in
// the places of the missing plan coordinates.
bool XMLExportC::hasCoordinates(double north, double east, double height)
{
    return (isSet(north) && isSet(east)) || isSet(height);
}

// Writes north, east and, when set, height, with six decimals. North unset, east 5 and height 2 in
// metres give "NaN 5.000000 2.000000"; without a height the list ends after east. With nothing to
// write, the text after is left out too.
void XMLExportC::appendCoordinates(std::string& out, double north, double east, double height,
                                   std::string_view after) const
{
    const bool plan = isSet(north) && isSet(east);
    const bool up = isSet(height);
    if (!plan && !up) {
        return;
    }
    // Metres, the usual unit, are written as they are stored.
    const bool metres = documentDistanceUnit_ == 0;
    const auto shown = [&](double value) { return metres ? value : shownValue(0, value, SPL_UNIT_DISTANCE); };
    // A coordinate the point lacks keeps its place in the list as "NaN", the
    // schema's double that is no number: a 0 there would read back as a
    // point at the origin.
    static constexpr std::string_view kNoNumber = "NaN";
    const auto room = [](bool set, double value) {
        return set ? exportnumbers::fixedRoom(value, 6) : kNoNumber.size();
    };
    // The zeros only fill the variables: put writes "NaN" for an unset coordinate and never looks
    // at its value.
    const double shownNorth = isSet(north) ? shown(north) : 0.0;
    const double shownEast = isSet(east) ? shown(east) : 0.0;
    const double shownHeight = up ? shown(height) : 0.0;
    // The three numbers and their two blanks in one room: they are most of a point's element.
    RoomWriterT writer(out, 2 + room(isSet(north), shownNorth) + room(isSet(east), shownEast) +
                                room(up, shownHeight) + after.size());
    const auto put = [&](bool set, double value) {
        if (set) {
            writer.putFixed(value, 6);
        } else {
            writer.put(kNoNumber);
        }
    };
    put(isSet(north), shownNorth);
    writer.put(' ');
    put(isSet(east), shownEast);
    if (up) {
        writer.put(' ');
        put(true, shownHeight);
    }
    writer.put(after);
}

void XMLExportC::closeAll(std::string& buffer)
{
    while (!openElements_.empty()) {
        const std::string name = openElements_.back();
        closeElement(buffer, name.c_str());
    }
}

// Three forms: with close and no texts the element ends itself with "/>"; with close and texts it
// is written whole on one line; without close it stays open and joins the stack, and a
// closeElement must follow. Attribute values are escaped on the way, whereas the texts are copied
// as given.
void XMLExportC::writeElement(std::string& buffer, const char* name, const AttributeListT* attributes,
                              const TextListT* texts, bool close)
{
    buffer += '<';
    buffer += name;
    if (attributes != nullptr) {
        for (const AttributeT& attribute : *attributes) {
            appendAttribute(buffer, attribute.name.c_str(), attribute.value);
        }
    }
    const bool hasTexts = texts != nullptr && !texts->empty();
    if (close && !hasTexts) {
        buffer += "/>\n";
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
        // Closed at once: it never joins the open elements.
        buffer += "</";
        buffer += name;
        buffer += ">\n";
    } else {
        openElements_.emplace_back(name);
        buffer += '\n';
    }
}

// The name is written as given and the last entry of the stack is dropped, whatever its name.
// Callers therefore close the element opened last.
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
    appendEscaped(out, value);
    return out;
}

void XMLExportC::appendEscaped(std::string& out, std::string_view value)
{
    RoomWriterT room(out, kEntityBytes * value.size());
    putEscaped(room, value);
}

void XMLExportC::appendAttribute(std::string& buffer, const char* name, std::string_view value)
{
    const std::string_view nameText = name;
    // The 4 bytes are the blank, the equals sign and the two quotes.
    RoomWriterT room(buffer, nameText.size() + 4 + kEntityBytes * value.size());
    room.put(" ");
    room.put(nameText);
    room.put("=\"");
    putEscaped(room, value);
    room.put("\"");
}

// The answer tells whether the name was seen before even when decorate is false; result is then
// the plain name. A second "P1" with key word 8 answers 1 and gives "P1@8" with decorate, "P1"
// without.
int XMLExportC::registerPointName(std::string_view name, std::int32_t keyWord, bool decorate, std::string& result)
{
    const bool found = pointNames_.add(name, keyWord);
    result.assign(name);
    if (found && decorate) {
        appendDecoration(result, keyWord);
    }
    return found ? 1 : 0;
}

// A null path or a file that cannot be opened leaves file_ null, which the first writeNextChunk
// reports as kFailed. The base has changed the settings by then, and its destructor puts them back
// all the same.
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

// Runs one step and writes its piece. The state has moved on even when the write fails, so calling
// again would continue with the next piece and not repeat the lost one.
int XMLExportUSBC::writeNextChunk()
{
    if (file_ == nullptr) {
        return kFailed;
    }
    chunk_.clear();
    // A starting size for the string, not a limit: a longer piece makes it grow, and clear keeps
    // the room for the following steps.
    chunk_.reserve(kChunkBytes);
    bool ok = true;
    // The UTF-8 byte order mark goes out once, ahead of the first piece. The test has to come
    // before exportNextStep, which moves the state on.
    if (stepState() == XMLExportStateT::kDocumentStart) {
        ok = std::fwrite("\xEF\xBB\xBF", 1, 3, file_) == 3;
    }
    const int result = exportNextStep(chunk_, stepState());
    windows1252ToUtf8(chunk_);
    if (ok && !chunk_.empty()) {
        ok = std::fwrite(chunk_.data(), 1, chunk_.size(), file_) == chunk_.size();
    }
    if (result == kDocumentDone) {
        // fclose stands first in the condition so that the file is closed even after a failed
        // write. Its own failure counts too, since buffered bytes may reach the file only then.
        ok = std::fclose(file_) == 0 && ok;
        // Keeps the destructor from closing the file a second time; a call after the end then
        // answers kFailed.
        file_ = nullptr;
    }
    return ok ? result : kFailed;
}

XMLExportSerialC::XMLExportSerialC(const wchar_t* jobName, bool pointsOnly) : XMLExportC(jobName, pointsOnly) {}

int XMLExportSerialC::writeNextChunk(std::string& buffer, std::uint16_t& lines)
{
    buffer.clear();
    lines = 0;
    std::size_t from = 0;
    if (stepState() == XMLExportStateT::kDocumentStart) {
        buffer = "\xEF\xBB\xBF";
        // The recoding starts behind the mark. Taken as Windows-1252 its three bytes would be
        // encoded again, EF becoming C3 AF, and six bytes would stand where three belong.
        from = 3;
    }
    const int result = exportNextStep(buffer, stepState());
    windows1252ToUtf8(buffer, from);
    if (!buffer.empty()) {
        // Counted before the last line end is cut off, so "a\nb\n" counts two lines although one
        // line end is left in the buffer that is sent.
        for (const char c : buffer) {
            if (c == '\n') {
                ++lines;
            }
        }
        // The pair is tested first; the single "\n" test alone would leave the "\r" at the end.
        // The size test keeps the subtraction from wrapping on a buffer of one byte.
        if (buffer.size() >= 2 && buffer.compare(buffer.size() - 2, 2, "\r\n") == 0) {
            buffer.resize(buffer.size() - 2);
        } else if (buffer.back() == '\n') {
            buffer.pop_back();
        }
        teskSendRS232Message(buffer.c_str());
    }
    return result;
}
