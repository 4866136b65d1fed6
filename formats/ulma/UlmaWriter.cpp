/*
 * Turns the records of a stored job, or the stored code list, into Ulma text and sends it line by
 * line through the shared line sink. There are two ways in: UlmaExportC steps through a whole
 * file, a record or a short block per call, and writeSection writes one section of the current job
 * at once. Both load a SourcesT, whose index of the job lets a block find the station, corrections
 * or coding in force for a measurement. Units, configuration numbers and the corrections already
 * listed sit in the process-wide exportState. The sink's error stays set until cleared, and while
 * it is set no further line goes out.
 */
#include "formats/ulma/UlmaWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formats/CodelistTable.h"
#include "formats/ExportNumbers.h"
#include "formats/LineSink.h"
#include "formats/RoomWriter.h"
#include "formats/ulma/UlmaFormat.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

// The column names stand in the order in which writePoint composes its fields, so a column added,
// moved or dropped here needs the same change there.
constexpr char kPointsColumns[] = "POINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)";
constexpr char kThemInfoColumns[] = "THEMINFO (PointNo, PointID, Attribute, Value)";
constexpr char kAnnotationsColumns[] = "ANNOTATIONS (PointNo, PointID, Annotation)";
constexpr char kElementsColumns[] = "ELEMENTS (StnNo, StnID, Date, DryTemp, AtmPress, RefCoeff)";
constexpr char kInstrumentsColumns[] = "INSTRUMENTS (Name, TheoNo, EDMNo, V_TYPE)";
constexpr char kConfigsColumns[] = "CONFIGS (CfgNo, InstrName, Date, AddConst)";
constexpr char kSlopeColumns[] = "SLOPE (TgtNo, TgtID, CfgNo, Hz, Vz, SDist, RefHt, Date, Ppm, ApplType, Flags)";
constexpr char kLayersColumns[] = "LAYERS (LayerNo, Name)";
constexpr char kCodesColumns[] = "CODES (Code, Name, OBJTYPE, LayerNo, Shortcut)";
constexpr char kAttributesColumns[] = "ATTRIBUTES (Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)";
constexpr char kVersion[] = "VERSION 1.20";
// Counts the terminator: escaped() keeps at most 16 characters of a name and, with the next
// constant, 33 of a code text.
constexpr std::size_t kNameCapacity = 17;
constexpr std::size_t kCodeTextCapacity = 34;

// Source kinds of the point lines.
constexpr int kFixedKind = 0;
constexpr int kMeasurementKind = 1;
constexpr int kStationKind = 2;
// Not a point source and without a case in itemTypeOfKind: writeSection takes this kind as the
// request for the THEMINFO and ANNOTATIONS tables.
constexpr int kThemInfoKind = 4;
constexpr int kFreeStationTargetKind = 6;
constexpr int kHeightTransferTargetKind = 7;
constexpr int kOrientationTargetKind = 8;
constexpr int kStakeoutGivenKind = 9;
constexpr int kHiddenPointTargetKind = 11;

// Written as a negated comparison so that NaN counts as no value too: every comparison with NaN is
// false. HUGE_VAL, the default of a PointT coordinate, is caught the same way.
bool isNoValue(double value) { return !(std::fabs(value) < 1.0e300); }

// --- Lines ------------------------------------------------------------------------

// Composes the line in the shared line and sends it whole; false once the transfer failed.
bool writeLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool writeLine(const char* format, ...)
{
    // An earlier failure blocks this line. Blocks can therefore call writeLine many times without
    // looking at the result, and the caller checks the sink's error once at the end.
    if (lineSink().error() != 0) {
        return false;
    }
    // The buffer is shared by all lines, so no argument may point into it: vsnprintf would read
    // the text while overwriting it.
    char* line = lineSink().line();
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, kTransferLineBytes, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, even when it did not fit. A line
    // that is too long thus fails the transfer and is never sent cut short.
    if (length < 0 || static_cast<std::size_t>(length) > kUlmaLineLimit) {
        lineSink().setError(kUlmaWriteFailed);
        return false;
    }
    lineSink().writeLineUpTo(kUlmaLineLimit);
    return lineSink().error() == 0;
}

// The line composed straight into the shared line, in the room given (its end
// included), and sent whole as writeLine does; false once the transfer failed.
template <class ComposeT>
bool writeComposed(std::size_t room, ComposeT compose)
{
    if (lineSink().error() != 0) {
        return false;
    }
    char* line = lineSink().line();
    std::size_t length = 0;
    // PieceWriterT gets just the start of the buffer, so the room has to be proved before anything
    // is composed. The caller's room must be an upper bound that includes the terminator written
    // below.
    if (room <= kTransferLineBytes) {
        PieceWriterT out(line);
        compose(out);
        length = static_cast<std::size_t>(out.end() - line);
        line[length] = '\0';
    }
    // Both cases end like an overlong line in writeLine. When the room was too large, nothing was
    // composed and length is still 0, hence the separate test.
    if (room > kTransferLineBytes || length > kUlmaLineLimit) {
        lineSink().setError(kUlmaWriteFailed);
        return false;
    }
    lineSink().writeLineUpTo(kUlmaLineLimit);
    return lineSink().error() == 0;
}

// Gives day-month-year/time with a fixed tenth of zero: 3 May 2021, 14:05:09 becomes
// 03-05-2021/14:05:09.0. An invalid stamp gives an empty text, which leaves the Date column empty.
std::string dateText(const DateTimeC& stamp)
{
    if (!stamp.isValid()) {
        return "";
    }
    // Room for any six 16-bit fields, although a valid stamp takes 21 characters.
    char text[48];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d/%02d:%02d:%02d.0", stamp.getDay(), stamp.getMonth(),
                  stamp.getYear(), stamp.getHour(), stamp.getMinute(), stamp.getSecond());
    return text;
}

// Cuts the text to capacity - 1 characters first and escapes it afterwards, so the limit applies
// to the stored characters and not to added escapes. With capacity 17 a name of 20 characters
// keeps its first 16. The text must not be null, as strlen reads it at once; quoted() does take
// null.
std::string escaped(const char* text, std::size_t capacity)
{
    // At least capacity bytes, so that the cut at capacity - 1 is inside the buffer, and enough
    // for the whole text when it is longer.
    std::vector<char> buffer(std::max(capacity, std::strlen(text) + 1), '\0');
    std::snprintf(buffer.data(), buffer.size(), "%s", text);
    if (std::strlen(buffer.data()) >= capacity) {
        buffer[capacity - 1] = '\0';
    }
    // Twice the capacity leaves space for an escape before each character when escapeQuotes works
    // in place.
    std::vector<char> room(capacity * 2 + 2, '\0');
    std::snprintf(room.data(), room.size(), "%s", buffer.data());
    ulma::escapeQuotes(room.data(), capacity);
    return room.data();
}

// A text between the double quotes of a field as the reader takes it back: a
// backslash goes before each double quote and each backslash, which the
// reader would otherwise end the text at or drop.
std::string quoted(const char* text)
{
    // No length limit here: the text is kept whole, and a line that grows too long is refused when
    // it is written. The text a"b\c becomes a\"b\\c, two characters longer.
    std::string out;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') {
            out += '\\';
        }
        out += *c;
    }
    return out;
}

// The result is already escaped and goes between the quotes as it is; passing it through quoted()
// would double the escapes.
std::string instrumentName()
{
    char name[64] = {};
    teskGetSysAscii(systemText::instrumentName, name);
    return escaped(name, kNameCapacity);
}

// --- Units ------------------------------------------------------------------------

struct UnitsT {
    // Each text belongs to the code below it: the header prints the text and the conversions use
    // the code. They have to change as a pair, or the numbers would not be in the unit the header
    // names.
    const char* angleText = "ANGULAR GRADS";
    short angleCode = 0;
    const char* distanceText = "LINEAR  METRE";
    short distanceCode = 0;
    const char* temperatureText = "TEMP    CELSIUS";
    short temperatureCode = 0;
    const char* pressureText = "PRESS   HPA";
    short pressureCode = 0;
};

// A setting without a case keeps the default text and code together. Pressure setting 2, for
// instance, is exported as HPA and converted with code 0.
UnitsT unitsOfSettings()
{
    UnitsT units;
    switch (readStatus(status::angleUnit, 0)) {
    case 1: units.angleText = "ANGULAR DEGS"; units.angleCode = 1; break;
    case 2: units.angleText = "ANGULAR DMS"; units.angleCode = 2; break;
    case 3: units.angleText = "ANGULAR USER 16.000"; units.angleCode = 3; break;
    default: break;
    }
    switch (readStatus(status::distanceUnit, 0)) {
    case 1: units.distanceText = "LINEAR  US_SURVEY_FEET"; units.distanceCode = 1; break;
    case 2: units.distanceText = "LINEAR  INT_FEET"; units.distanceCode = 2; break;
    default: break;
    }
    if (readStatus(status::temperatureUnit, 0) == 1) {
        units.temperatureText = "TEMP    FAHRENHEIT";
        units.temperatureCode = 1;
    }
    // The values follow the unit the header names.
    switch (readStatus(status::pressureUnit, 0)) {
    case 1: units.pressureText = "PRESS   MMHG"; units.pressureCode = 1; break;
    case 4: units.pressureText = "PRESS   INHG"; units.pressureCode = 4; break;
    default: break;
    }
    return units;
}

// State shared by the blocks of one export. The place of a key in configs, counted from 1, is its
// CfgNo, so keys may only be appended. meteo holds the corrections that already have an ELEMENTS
// line, and lastConfig the CfgNo last found for a SLOPE line.
struct ExportStateT {
    UnitsT units;
    std::vector<FSRecordKeyT> configs;
    std::vector<FSRecordKeyT> meteo;
    int lastConfig = 0;
};

// One instance for the process: constructing an UlmaExportC resets it, so a second export must not
// start while another is still being stepped.
ExportStateT exportState;

// The reader's factors, so that an export read back gives the stored metres.
double distanceOut(double metres)
{
    // A missing value passes through undivided, so that a later isNoValue test still recognises
    // it.
    if (isNoValue(metres)) {
        return metres;
    }
    switch (exportState.units.distanceCode) {
    case 1: return metres / ulma::kUsSurveyFootMetres;
    case 2: return metres / ulma::kIntFootMetres;
    default: return metres;
    }
}

double angleOut(double radians)
{
    // Starts as the input so that out has a defined value before the conversion is called.
    double out = radians;
    teskConvertSystemToUnit(systemValue::horizontalAngle, radians, SPL_UNIT_ANGLE, exportState.units.angleCode, out);
    return out;
}

// The same conversion for units that depend on no particular system value, with the kind and code
// chosen by the caller; writeElements uses it for temperature and pressure.
double converted(double value, SPL_UNIT kind, short code)
{
    double out = value;
    teskConvertSystemToUnit(0, value, kind, code, out);
    return out;
}

// --- The job's records --------------------------------------------------------------

struct EntryT {
    FSRecordKeyT key;
    int itemType = 0;
};

// The records of the job the export uses, in stored order.
struct JobIndexT {
    std::vector<EntryT> entries;
    // The positions of each item type in stored order, and those without the record flag once asked for:
    // the blocks look for a record's nearest predecessors and go through the measurements once per
    // station, so neither walks the whole job nor reads the flags again for each.
    std::map<int, std::vector<std::size_t>> byType;
    // A cache filled on first request from a const method. The flags are read once per record and
    // type, so a flag changed after that is not noticed until load() runs again.
    mutable std::map<int, std::vector<std::size_t>> unflaggedByType;

    // Reads the wanted item types in ascending record order and notes each position under its
    // type. Positions are appended as entries grows, so each list in byType is ascending, which
    // the binary searches below rely on. A job without such records leaves the index empty. Lists
    // handed out by positionsOf become invalid here.
    void load(const char* job)
    {
        entries.clear();
        byType.clear();
        unflaggedByType.clear();
        FSFieldbookItemIteratorC records;
        for (int type : {FSStationC::kItemType, FSFreeStationTargetPointC::kItemType,
                         FSHeightTransferTargetPointC::kItemType, FSOrientationTargetPointC::kItemType,
                         FSStakeoutGivenPointC::kItemType, FSHipTarget::kItemType, FSCorrectionsC::kItemType,
                         FSMeasurementC::kItemType, FSCodingSchemeC::kItemType, FSThematicCodingValueC::kItemType}) {
            records.addItemType(type);
        }
        // Without this the walk could go on from the last record to the first again; the loop ends
        // at isLast() or at an invalid key.
        records.setWrapAround(false);
        records.setSortOrder(FSItemIteratorC::kByRecordId, true);
        if (!records.firstInJob(job, false)) {
            return;
        }
        for (;;) {
            const FSRecordKeyT key = records.getKey();
            if (!key.isValid()) {
                break;
            }
            entries.push_back({key, FSItemC::getItemTypeOfKey(key)});
            byType[entries.back().itemType].push_back(entries.size() - 1);
            if (records.isLast()) {
                break;
            }
            records.next();
        }
    }
    // The positions of one item type, optionally only those without the record flag.
    const std::vector<std::size_t>& positionsOf(int itemType, bool unflaggedOnly) const
    {
        static const std::vector<std::size_t> kNone;
        const auto all = byType.find(itemType);
        if (all == byType.end()) {
            return kNone;
        }
        if (!unflaggedOnly) {
            return all->second;
        }
        // try_emplace adds an empty list just the first time, so a type whose records are all
        // flagged is remembered as empty and not read again. The reference stays valid as further
        // types are added, because a std::map does not move its elements.
        const auto [kept, added] = unflaggedByType.try_emplace(itemType);
        if (added) {
            for (const std::size_t position : all->second) {
                int flag = 0;
                // A record is dropped when its flag was read and is not zero. If the flag cannot
                // be read, the record is kept.
                if (!(FSStorageManagerC::getInstance()->readFlag(entries[position].key, flag) && flag != 0)) {
                    kept->second.push_back(position);
                }
            }
        }
        return kept->second;
    }
    // The position of the nearest record of the type before the position; the count of entries when none.
    std::size_t positionBefore(std::size_t position, int itemType) const
    {
        const auto all = byType.find(itemType);
        if (all == byType.end()) {
            return entries.size();
        }
        // lower_bound finds the first position not below the given one, so the element before it
        // lies strictly earlier. With positions 2, 5 and 9, asking before 5 gives 2, before 6
        // gives 5, and before 2 gives the count of entries.
        const auto after = std::lower_bound(all->second.begin(), all->second.end(), position);
        return after == all->second.begin() ? entries.size() : *(after - 1);
    }
    // The nearest record of the type before the position; unset when none.
    FSRecordKeyT before(std::size_t position, int itemType) const
    {
        const std::size_t found = positionBefore(position, itemType);
        return found < entries.size() ? entries[found].key : FSRecordKeyT{};
    }
    // The position of the next record of the type after the position; the count of entries when none.
    std::size_t positionAfter(std::size_t position, int itemType) const
    {
        const auto all = byType.find(itemType);
        if (all == byType.end()) {
            return entries.size();
        }
        // upper_bound skips the given position itself: with 2, 5 and 9, asking after 5 gives 9.
        // After 9 the count of entries comes back, which also serves as an upper limit for a
        // range, as in writeSetup.
        const auto after = std::upper_bound(all->second.begin(), all->second.end(), position);
        return after == all->second.end() ? entries.size() : *after;
    }
};

// Fixed points have no case because startPoints reads them from their own cursor and returns
// before it asks here.
int itemTypeOfKind(int kind)
{
    switch (kind) {
    case kMeasurementKind: return FSMeasurementC::kItemType;
    case kStationKind: return FSStationC::kItemType;
    case kFreeStationTargetKind: return FSFreeStationTargetPointC::kItemType;
    case kHeightTransferTargetKind: return FSHeightTransferTargetPointC::kItemType;
    case kOrientationTargetKind: return FSOrientationTargetPointC::kItemType;
    case kStakeoutGivenKind: return FSStakeoutGivenPointC::kItemType;
    case kHiddenPointTargetKind: return FSHipTarget::kItemType;
    default: return 0;
    }
}

// 0 for records of the survey programs that the Ulma text takes.
int applicationType(const FSFieldbookItemC& record)
{
    // The callers test for 0 only. A measurement with id 107 and sub-id 103 gives 1 and gets
    // neither a POINTS nor a THEMINFO line, while writeSetup does not ask and still writes its
    // SLOPE line.
    const int id = record.getApplicationId();
    const int sub = record.getApplicationSubId();
    if (id == 107 && sub == 103) {
        return 1;
    }
    if (id == 105 && sub == 103) {
        return 3;
    }
    if (id == 105 && sub == 0) {
        return 2;
    }
    return 0;
}

} // namespace

// One cursor over three kinds of source: positions in the job index, a list of keys, or the live
// cursor over fixed points. streaming takes precedence over byKeys in done() and key(). A source
// is started by startPoints or startCodes, and key() may be called only while done() is false.
struct UlmaExportC::SourcesT {
    std::string job;
    bool jobLoaded = false;
    JobIndexT index;
    // The block being stepped: positions in the index (or fixed-point and code keys).
    std::vector<std::size_t> positions;
    std::vector<FSRecordKeyT> keys;
    std::size_t at = 0;
    int kind = 0;
    bool byKeys = false;
    // The fixed points come straight from their cursor.
    bool streaming = false;
    bool streamDone = true;
    FSFixedPointIteratorC fixedPoints;
    // The fixed point being read, kept from point to point rather than made for each.
    FSFixedPointC fixedPoint;

    void loadJob(const char* name)
    {
        job = name != nullptr ? name : "";
        // The loaded job object is dropped at once; it serves just to learn whether the job
        // exists. Without it jobLoaded stays false and startPoints gives an empty source.
        jobLoaded = FSJobC::loadByName(job.c_str()) != nullptr;
        index.entries.clear();
        if (jobLoaded) {
            index.load(job.c_str());
        }
    }
    // A point source of the kind (flag filter on for measurements, stations and orientation targets).
    void startPoints(int pointKind, bool flagFilter = true)
    {
        kind = pointKind;
        at = 0;
        positions.clear();
        keys.clear();
        byKeys = false;
        streaming = pointKind == kFixedKind;
        // Set before the early return so that, without a job, a fixed-point source also counts as
        // done: streaming is already true then and done() looks at streamDone alone.
        streamDone = true;
        if (!jobLoaded) {
            return;
        }
        if (pointKind == kFixedKind) {
            // Walked as they are written: each point is read from the page its key came with.
            fixedPoints.setWrapAround(false);
            // A job without fixed points, or a first key that is not valid, makes the source done
            // before its first step.
            streamDone = !(fixedPoints.firstOfJob(job.c_str()) && fixedPoints.getKey().isValid());
            return;
        }
        // The other target kinds take their records whatever the flag says. Passing flagFilter as
        // false lifts the filter for stations too, which the SETUP blocks use.
        const bool filtered = flagFilter && (pointKind == kMeasurementKind || pointKind == kStationKind ||
                                             pointKind == kOrientationTargetKind);
        positions = index.positionsOf(itemTypeOfKind(pointKind), filtered);
    }
    // Starts at the first code again. The export calls it once for CODES and once for ATTRIBUTES,
    // which both go through the same kind of key list.
    void startCodes()
    {
        at = 0;
        streaming = false;
        byKeys = true;
        keys = storedCodelistKeys(FSCodelistC::kItemType, false);
    }
    bool done() const { return streaming ? streamDone : at >= (byKeys ? keys.size() : positions.size()); }
    FSRecordKeyT key() { return streaming ? fixedPoints.getKey() : byKeys ? keys[at] : index.entries[positions[at]].key; }
    void advance()
    {
        // For positions and keys this is the whole step, which is why some loops raise at
        // directly. For the fixed points it only counts; the cursor has to be moved below, so such
        // a source must be advanced through this method.
        ++at;
        if (!streaming || streamDone) {
            return;
        }
        // Asked before next(), so that the cursor is not moved beyond the last point.
        if (fixedPoints.isLast()) {
            streamDone = true;
            return;
        }
        fixedPoints.next();
        streamDone = !fixedPoints.getKey().isValid();
    }
};

namespace {

using SourcesT = UlmaExportC::SourcesT;

// --- Blocks -------------------------------------------------------------------------

void writeHeader(const SourcesT& sources, bool codelistHeader)
{
    writeLine("HEADER");
    // A code list header holds the version and the instrument alone; units and project belong to
    // job data.
    writeLine(codelistHeader ? "\t%s" : "\t%s\t", kVersion);
    writeLine("\tSYSTEM\t\"%s\"", instrumentName().c_str());
    if (!codelistHeader) {
        writeLine("\tUNITS");
        writeLine("\t\t%s", exportState.units.angleText);
        writeLine("\t\t%s", exportState.units.distanceText);
        writeLine("\t\t%s", exportState.units.temperatureText);
        writeLine("\t\t%s", exportState.units.pressureText);
        writeLine("\t\t%s", "TIME    DMY");
        writeLine("\tEND UNITS");
        writeLine("\tPROJECT");
        // Loaded once more for its operator and creation date. If it does not load, both texts are
        // written empty and the CREATION_DATE line is left out.
        std::unique_ptr<FSJobC> job = sources.jobLoaded ? FSJobC::loadByName(sources.job.c_str()) : nullptr;
        writeLine("\t\tNAME\t\"%s\"", job ? quoted(sources.job.c_str()).c_str() : "");
        writeLine("\t\tOPERATOR\t\"%s\"", job ? quoted(job->getOperator()).c_str() : "");
        if (job && job->getCreationDate().isValid()) {
            writeLine("\t\tCREATION_DATE\t%s", dateText(job->getCreationDate()).c_str());
        }
        writeLine("\tEND PROJECT");
    }
    writeLine("END HEADER");
}

// The thematic coding stored right before the measurement at the position, if any.
bool codingOf(const SourcesT& sources, std::size_t position, FSThematicCodingValueC& coding)
{
    const FSRecordKeyT measurement = sources.index.entries[position].key;
    const FSRecordKeyT key = sources.index.before(position, FSThematicCodingValueC::kItemType);
    // The nearest coding belongs to the measurement only if its record id is exactly one lower.
    // Coding 41 goes with measurement 42; for measurement 43 the same coding is still the nearest
    // one, but it is not taken.
    return key.isValid() && key.recordId() + 1 == measurement.recordId() && coding.load(key);
}

// The form into which readPoint brings each kind of record for writePoint. Coordinates start as no
// value, so a field that is not filled becomes an empty column. With written false the record is
// counted but gets no line.
struct PointT {
    std::int32_t number = 0;
    std::string id;
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    std::string code;
    std::string date;
    bool measurement = false;
    bool written = true;
};

// Shared by the target kinds, whose records offer the same getters. The code stays empty and
// measurement false, so their lines end with FIX.
template <class RecordT>
bool loadPoint(const FSRecordKeyT& key, PointT& point)
{
    RecordT record;
    if (!record.load(key)) {
        return false;
    }
    point.id = record.getPointId();
    point.east = record.getEast();
    point.north = record.getNorth();
    point.height = record.getHeight();
    point.date = dateText(record.getDateTime());
    return true;
}

// Loads the current record of the point source; false when it does not load.
bool readPoint(SourcesT& sources, PointT& point)
{
    const FSRecordKeyT key = sources.key();
    // The word of the key is the PointNo. THEMINFO, ANNOTATIONS, SETUP and SLOPE number their
    // lines by the word of the record's key as well, which ties them to the line in POINTS.
    point.number = key.word;
    switch (sources.kind) {
    case kFixedKind: {
        FSFixedPointC& fixed = sources.fixedPoint;
        if (!fixed.load(key)) {
            return false;
        }
        point.id = fixed.getPointId();
        point.east = fixed.getEast();
        point.north = fixed.getNorth();
        point.height = fixed.getHeight();
        // The Code column holds the fixed point's own code.
        point.code = fixed.getCode();
        // The date is not set for a fixed point, so its Date column stays empty.
        return true;
    }
    case kMeasurementKind: {
        FSMeasurementC measurement;
        if (!measurement.load(key)) {
            return false;
        }
        point.measurement = true;
        point.written = applicationType(measurement) == 0;
        point.id = measurement.getPointId();
        point.east = measurement.getEast();
        point.north = measurement.getNorth();
        point.height = measurement.getHeight();
        point.date = dateText(measurement.getDateTime());
        FSThematicCodingValueC coding;
        // Uses the position and not the key, since codingOf looks backwards in the index; this
        // works because measurements are an index source.
        if (codingOf(sources, sources.positions[sources.at], coding)) {
            point.code = coding.getCode();
        }
        return true;
    }
    case kStationKind: {
        FSStationC station;
        if (!station.load(key)) {
            return false;
        }
        point.id = station.getStationNr();
        point.east = station.getEast();
        point.north = station.getNorth();
        point.height = station.getHeight();
        point.date = dateText(station.getDateTime());
        return true;
    }
    case kFreeStationTargetKind: return loadPoint<FSFreeStationTargetPointC>(key, point);
    case kHeightTransferTargetKind: return loadPoint<FSHeightTransferTargetPointC>(key, point);
    case kOrientationTargetKind: return loadPoint<FSOrientationTargetPointC>(key, point);
    case kStakeoutGivenKind: return loadPoint<FSStakeoutGivenPointC>(key, point);
    case kHiddenPointTargetKind: return loadPoint<FSHipTarget>(key, point);
    default: return false;
    }
}

void writePoint(const PointT& point)
{
    // North belongs to East: without North neither is written.
    const bool plan = !isNoValue(point.east) && !isNoValue(point.north);
    const bool height = !isNoValue(point.height);
    // A point with neither plan nor height is left out unless it is a measurement, which keeps its
    // line with the coordinate columns empty.
    if (!plan && !height && !point.measurement) {
        return;
    }
    // The zeros stand in for missing values in the room calculation only; the composer below
    // leaves such a column empty and does not print 0.
    const double east = plan ? distanceOut(point.east) : 0.0;
    const double north = plan ? distanceOut(point.north) : 0.0;
    const double up = height ? distanceOut(point.height) : 0.0;
    const std::string id = quoted(point.id.c_str());
    const std::string code = quoted(point.code.c_str());
    // Composed in place: a job's points are the bulk of a file, and the
    // numbers are written as "%f" writes them without reading a format text.
    // The fixed texts take 27 bytes with the line's end besides the numbers.
    const std::size_t room = 32 + PieceWriterT::kDecimalRoom + id.size() + exportnumbers::fixedRoom(east, 6) +
                             exportnumbers::fixedRoom(north, 6) + exportnumbers::fixedRoom(up, 6) +
                             code.size() + point.date.size();
    // The fixed part of the room leaves 5 bytes beyond the 27 counted above. A longer fixed text
    // or a further column must raise it, or the composed line could outgrow the room that was
    // checked.
    writeComposed(room, [&](PieceWriterT& out) {
        out.put("\t\t");
        out.putDecimal(point.number);
        out.put(",\t\"");
        out.put(id);
        if (plan || height) {
            out.put("\",\t");
            if (plan) {
                out.putFixed(east, 6);
            }
            out.put(",\t");
            if (plan) {
                out.putFixed(north, 6);
            }
            out.put(",\t");
            if (height) {
                out.putFixed(up, 6);
            }
            out.put(",\t\"");
        } else {
            // Four commas, as in the other branch, so that the code stays in the sixth column when
            // East, North and Elevation are empty.
            out.put("\", , , ,\"");
        }
        out.put(code);
        out.put("\",\t");
        out.put(point.date);
        out.put("\t,\t");
        out.put(point.measurement ? "MEAS;" : "FIX;");
    });
}

// One step of a record block: 0 with more to come, 1 when the block is done, 26 on a failed line.
template <class StepT>
int stepBlock(SourcesT& sources, StepT step)
{
    // An empty block returns 1 without calling the step. With three records the calls return 0, 0
    // and 1, because the end is looked at after advancing, so the caller can close the block in
    // the same call as its last record. After a failed line the source is not advanced.
    if (!sources.done()) {
        step();
        if (lineSink().error() != 0) {
            return kUlmaWriteFailed;
        }
        sources.advance();
    }
    return sources.done() ? 1 : 0;
}

int stepPoints(SourcesT& sources, std::int32_t& written)
{
    return stepBlock(sources, [&] {
        PointT point;
        if (readPoint(sources, point)) {
            // Counts records that loaded, including those for which no line is written.
            ++written;
            if (point.written) {
                writePoint(point);
            }
        }
    });
}

// Needs three records to agree: the measurement, the coding stored directly before it, and the
// scheme in force at that coding. If the scheme is missing the measurement is still counted, but
// no line is written.
void writeThemInfo(const SourcesT& sources, std::size_t position, std::int32_t& written)
{
    FSMeasurementC measurement;
    FSThematicCodingValueC coding;
    const FSRecordKeyT key = sources.index.entries[position].key;
    if (!measurement.load(key) || applicationType(measurement) != 0 || !codingOf(sources, position, coding)) {
        return;
    }
    ++written;
    // The scheme in force for the coding names its attributes; the coding is the nearest one before.
    const std::size_t codingPosition = sources.index.positionBefore(position, FSThematicCodingValueC::kItemType);
    FSCodingSchemeC scheme;
    // Searched from the coding and not from the measurement, so the scheme that was in force when
    // the coding was stored supplies the names. Name i of the scheme goes with value i of the
    // coding.
    const FSRecordKeyT schemeKey = sources.index.before(codingPosition, FSCodingSchemeC::kItemType);
    if (!schemeKey.isValid() || !scheme.load(schemeKey)) {
        return;
    }
    for (int i = 0; i < FSCodingSchemeC::kAttributeCount; ++i) {
        const char* name = scheme.getText(i);
        const int type = coding.getAttributeType(i);
        if (name == nullptr || name[0] == '\0') {
            continue;
        }
        // Types 1 and 2 are written bare as numbers and type 3 in quotes as text. An attribute of
        // another type, or without a name, gets no line.
        if (type == 1 || type == 2) {
            writeLine("\t\t\t%d,\t\"%s\",\t\"%s\",\t%s;", key.word, quoted(measurement.getPointId()).c_str(),
                      quoted(name).c_str(), coding.getAttributeValue(i));
        } else if (type == 3) {
            writeLine("\t\t\t%d,\t\"%s\",\t\"%s\",\t\"%s\";", key.word, quoted(measurement.getPointId()).c_str(),
                      quoted(name).c_str(), quoted(coding.getAttributeValue(i)).c_str());
        }
    }
}

void writeAnnotation(const FSRecordKeyT& key)
{
    FSStationC station;
    // Only stations with a description get a line; the others are passed over silently.
    if (station.load(key) && station.getDescription()[0] != '\0') {
        writeLine("\t\t\t%d,\t\"%s\",\t\"%s\";", key.word, quoted(station.getStationNr()).c_str(),
                  quoted(station.getDescription()).c_str());
    }
}

// Gives the CfgNo of a corrections record: its place in configs counted from 1. 0 means it has
// none, so the third key in the list gives 3.
int indexOfConfig(const FSRecordKeyT& key)
{
    for (std::size_t i = 0; i < exportState.configs.size(); ++i) {
        if (exportState.configs[i] == key) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

bool isMeteoWritten(const FSRecordKeyT& key)
{
    for (const FSRecordKeyT& written : exportState.meteo) {
        if (written == key) {
            return true;
        }
    }
    return false;
}

// The ELEMENTS lines: at every change of station among the measurements, the corrections in force.
void writeElements(const SourcesT& sources)
{
    // Forgets the corrections of an earlier call, so that the table is complete when it is written
    // again in the same process.
    exportState.meteo.clear();
    FSRecordKeyT lastStation;
    for (std::size_t position : sources.index.positionsOf(FSMeasurementC::kItemType, true)) {
        const FSRecordKeyT stationKey = sources.index.before(position, FSStationC::kItemType);
        // Measurements that follow one another under the same station are settled by the first of
        // them, so the corrections looked up are those in force at that first measurement.
        if (stationKey == lastStation) {
            continue;
        }
        lastStation = stationKey;
        FSStationC station;
        const std::string number = quoted(station.load(stationKey) ? station.getStationNr() : "");
        FSCorrectionsC corrections;
        const FSRecordKeyT correctionsKey = sources.index.before(position, FSCorrectionsC::kItemType);
        if (!correctionsKey.isValid() || !corrections.load(correctionsKey)) {
            writeLine("\t\t%d,\t\"%s\",\t%s,\t,\t,\t;", stationKey.word, number.c_str(), "");
            continue;
        }
        // Corrections that stay in force over several stations are listed once, with the first
        // station. If stations 1 and 2 are both measured under the same corrections record,
        // station 2 adds no line.
        if (isMeteoWritten(correctionsKey)) {
            continue;
        }
        writeLine("\t\t%d,\t\"%s\",\t%s,\t%f,\t%f,\t%f;", stationKey.word, number.c_str(),
                  dateText(corrections.getDateTime()).c_str(),
                  converted(corrections.getDryTemperature(), SPL_UNIT_TEMPERATURE, exportState.units.temperatureCode),
                  converted(corrections.getAirPressure(), SPL_UNIT_PRESSURE, exportState.units.pressureCode),
                  corrections.getRefractionCoefficient());
        exportState.meteo.push_back(correctionsKey);
    }
}

// INSTRUMENTS is the first table inside THEODOLITE. The two switches let the caller leave the
// block open for CONFIGS and the setups that follow, or close it here when nothing else comes.
void writeInstruments(bool withOpener, bool withCloser)
{
    if (withOpener) {
        writeLine("THEODOLITE");
    }
    double display = 0.0;
    double serial = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serial);
    writeLine("\t%s", kInstrumentsColumns);
    writeLine("\t\t\"%s\",\t%d,\t%d,\t%s;", instrumentName().c_str(), static_cast<int>(serial), 0, "ZENITH");
    writeLine("\tEND INSTRUMENTS");
    if (withCloser) {
        writeLine("END THEODOLITE");
    }
}

// Numbers the corrections records in the order in which measurements first use them, flagged
// measurements included. writeSetup looks these numbers up, so this has to run before it.
void writeConfigs(const SourcesT& sources)
{
    exportState.configs.clear();
    writeLine("\t%s", kConfigsColumns);
    for (std::size_t position : sources.index.positionsOf(FSMeasurementC::kItemType, false)) {
        const FSRecordKeyT correctionsKey = sources.index.before(position, FSCorrectionsC::kItemType);
        FSMeasurementC measurement;
        // A corrections record takes its date and prism constant from the first measurement under
        // it that loads. If that measurement fails to load, the record stays unnumbered and the
        // next one gets its turn.
        if (!correctionsKey.isValid() || indexOfConfig(correctionsKey) != 0 ||
            !measurement.load(sources.index.entries[position].key)) {
            continue;
        }
        // Appended before the line is composed, so that the new size is the number of this record:
        // the first becomes 1.
        exportState.configs.push_back(correctionsKey);
        writeLine("\t\t%d,\t\"%s\",\t%s,\t%f;", static_cast<int>(exportState.configs.size()), instrumentName().c_str(),
                  dateText(measurement.getDateTime()).c_str(), distanceOut(measurement.getPrismConstant()));
    }
    // Without any numbered corrections the table still gets one line, with CfgNo 0, no date and
    // the prism constant currently set.
    if (exportState.configs.empty()) {
        double display = 0.0;
        double prismConstant = 0.0;
        teskGetSysValue(systemValue::prismConstant, kRelationCurrent, display, prismConstant);
        writeLine("\t\t%d,\t\"%s\",\t%s,\t%f;", 0, instrumentName().c_str(), "", distanceOut(prismConstant));
    }
    writeLine("\tEND CONFIGS");
}

// SETUP and SLOPE of the station at the source's position.
void writeSetup(const SourcesT& sources, std::int32_t& written)
{
    // Reads the source by position, so it has to be a station source; writeSetup does not advance
    // it, its caller does.
    const std::size_t stationPosition = sources.positions[sources.at];
    const FSRecordKeyT stationKey = sources.index.entries[stationPosition].key;
    FSStationC station;
    if (!station.load(stationKey)) {
        return;
    }
    // A station that loads counts as two, whatever the number of its SLOPE lines.
    written += 2;
    writeLine("\tSETUP");
    writeLine("\t\tSTN_NO\t%d", stationKey.word);
    writeLine("\t\tSTN_ID\t\"%s\"", quoted(station.getStationNr()).c_str());
    writeLine("\t\tINST_HT\t%f;", station.getInstrumentHeight());
    writeLine("\tEND SETUP");
    writeLine("\t%s", kSlopeColumns);
    // The station is the nearest one before exactly the measurements between it and the next station.
    const std::vector<std::size_t>& measurements = sources.index.positionsOf(FSMeasurementC::kItemType, true);
    const std::size_t nextStation = sources.index.positionAfter(stationPosition, FSStationC::kItemType);
    // Starts at the first measurement after the station and stops at the next station. With the
    // station at 4, the next at 9 and measurements at 3, 5, 7 and 10, lines are written for 5 and
    // 7.
    for (auto at = std::upper_bound(measurements.begin(), measurements.end(), stationPosition);
         at != measurements.end() && *at < nextStation; ++at) {
        const std::size_t position = *at;
        if (lineSink().error() != 0) {
            break;
        }
        FSMeasurementC m;
        if (!m.load(sources.index.entries[position].key)) {
            continue;
        }
        // Without the distance flag the column holds 0 and not the stored value.
        const double distance = m.getDistanceFlag() ? distanceOut(m.getSlopeDistance()) : 0.0;
        const double hz = angleOut(m.getHz());
        const double v = angleOut(m.getV());
        // The first three digits are 1 when the record's flag is not set; the last is 1 when V
        // lies beyond the second-face limit, compared in the stored unit before conversion. With
        // just the compensator flag missing in the first face, the column reads 00000100.
        const int flags[4] = {m.getHzCorrectionFlag() ? 0 : 1, m.getCompensatorFlag() ? 0 : 1,
                              m.getHzRightFlag() ? 0 : 1, m.getV() > angles::kUlmaSecondFaceLimit ? 1 : 0};
        const std::string date = dateText(m.getDateTime());
        FSCorrectionsC corrections;
        const FSRecordKeyT correctionsKey = sources.index.before(position, FSCorrectionsC::kItemType);
        if (correctionsKey.isValid() && corrections.load(correctionsKey)) {
            // If the corrections have no number, the CfgNo of the last line that found one is
            // repeated, which is 0 at the start of an export.
            if (const int config = indexOfConfig(correctionsKey); config != 0) {
                exportState.lastConfig = config;
            }
            writeLine("\t\t%d,\t\"%s\",\t%d,\t%f,\t%f,\t%f,\t%f,\t%s,\t%f,\t%d,\t0000%d%d%d%d;", m.getKey().word,
                      quoted(m.getPointId()).c_str(), exportState.lastConfig, hz, v, distance,
                      distanceOut(m.getTargetHeight()), date.c_str(), corrections.getAtmosphericPpm(),
                      m.getApplicationId(), flags[0], flags[1], flags[2], flags[3]);
        } else {
            writeLine("\t\t%d,\t\"%s\",\t,\t%f,\t%f,\t%f,\t%s,\t%d,\t0000%d%d%d%d;", m.getKey().word,
                      quoted(m.getPointId()).c_str(),
                      hz, v, distance, date.c_str(), m.getApplicationId(), flags[0], flags[1], flags[2], flags[3]);
        }
    }
    writeLine("\tEND SLOPE");
}

// An unknown type gives an empty text, which leaves the OBJTYPE column empty and does not drop the
// code.
const char* objectTypeOf(int codeType)
{
    switch (codeType) {
    case 0: return "TIME";
    case 1: return "POINT";
    case 2: return "LINE";
    case 3: return "POLYGON";
    default: return "";
    }
}

void writeCode(const FSRecordKeyT& key)
{
    FSCodelistC code;
    if (!code.load(key)) {
        return;
    }
    char id[16] = {};
    // A code id of -1 means there is no shortcut: the column stays empty. Any other id is written,
    // 0 included.
    if (code.getCodeId() != -1) {
        std::snprintf(id, sizeof id, "%d", code.getCodeId());
    }
    // The fixed 1 in the LayerNo column refers to the Default layer that writeCodelistOpener
    // defines, so the two have to stay in step.
    writeLine("\t\t  \"%s\",\t\"%s\",\t%s,\t1,\t%s;", escaped(code.getCode(), kCodeTextCapacity).c_str(),
              escaped(code.getDescription(), kCodeTextCapacity).c_str(), objectTypeOf(code.getCodeType()), id);
}

void writeAttributes(const FSRecordKeyT& key, std::int32_t& written)
{
    FSCodelistC code;
    if (!code.load(key)) {
        return;
    }
    // Counts the codes that loaded, not the attribute lines, so a code without attributes counts
    // as well.
    ++written;
    const std::string codeText = escaped(code.getCode(), kCodeTextCapacity);
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        const int type = code.getAttributeType(i);
        const char* name = code.getAttributeName(i);
        // Empty attribute places and types outside 1 to 3 are skipped, so the type tests below
        // need to tell apart only text, INT and REAL.
        if (name == nullptr || name[0] == '\0' || type < 1 || type > 3) {
            continue;
        }
        // One mode feeds two columns: 2 gives mandatory YES and hidden NO, 1 gives the reverse,
        // and any other mode gives NO for both.
        const int mode = code.getAttributeMode(i);
        const char* mandatory = mode == 2 ? "YES" : "NO";
        const char* hidden = mode == 1 ? "YES" : "NO";
        const std::string value = escaped(code.getAttributeValue(i), kCodeTextCapacity);
        const std::string nameText = escaped(name, kCodeTextCapacity);
        // Only a TEXT default stands in quotes; an INT or REAL default is written bare, and an
        // empty one leaves the column empty.
        if (type == 3) {
            writeLine("\t\t  \"%s\",\t\"%s\",\t\"%s\",\t%s,\t%s,\t%s;", nameText.c_str(), codeText.c_str(),
                      value.c_str(), "TEXT", mandatory, hidden);
        } else {
            writeLine("\t\t  \"%s\",\t\"%s\",\t%s,\t%s,\t%s,\t%s;", nameText.c_str(), codeText.c_str(), value.c_str(),
                      type == 1 ? "INT" : "REAL", mandatory, hidden);
        }
    }
}

// Leaves DEFINITIONS and CODELIST open: the caller writes CODES and ATTRIBUTES and then both END
// lines. The LAYERS table comes first, with the single layer that the codes refer to.
void writeCodelistOpener()
{
    writeLine("DEFINITIONS");
    writeLine("\t%s", kLayersColumns);
    writeLine("\t  1,\t\"Default\";");
    writeLine("\tEND LAYERS");
    writeLine("\tCODELIST");
    FSCodelistNameC name;
    const std::vector<FSRecordKeyT> names = storedCodelistKeys(FSCodelistNameC::kItemType, false);
    // The name comes from the first stored name record. If there is none or it does not load, the
    // NAME line is written with an empty text.
    if (!names.empty() && name.load(names.front())) {
        writeLine("\t\tNAME\t\t\"%s\"", escaped(name.getName(), kCodeTextCapacity).c_str());
    } else {
        writeLine("\t\tNAME\t\"\"");
    }
    // Number 0 counts as no template, and the TEMPLATE_ID line is left out.
    if (const int number = getCurrentCodelistNumber(); number != 0) {
        writeLine("\t\tTEMPLATE_ID\t%d", number);
    }
}

std::string currentJobName()
{
    char name[64] = {};
    teskGetSysAscii(systemText::currentJob, name);
    return name;
}

} // namespace

UlmaExportC::UlmaExportC(const char* jobName, std::int32_t mode)
    : UlmaTransferBaseC(nullptr, false), mode_(mode), sources_(std::make_unique<SourcesT>())
{
    // The sink is shared, and an error left from an earlier transfer would make writeLine refuse
    // every line of this one.
    lineSink().setError(0);
    lineSink().setLineHandshake(false);
    exportState = ExportStateT{};
    // Taken once for the whole export, so a change of the unit settings between two steps cannot
    // make later values differ from the units in the header.
    exportState.units = unitsOfSettings();
    // The export names its job itself and leaves the current job setting alone.
    const std::string job = jobName != nullptr && jobName[0] != '\0' ? jobName : currentJobName();
    if (mode_ != ulma_mode::kCodelist) {
        sources_->loadJob(job.c_str());
    } else {
        // A code list needs no job: the keys are fetched here so that their number is known before
        // the first step, and state 15 walks this same list.
        sources_->startCodes();
        codeCount_ = static_cast<std::int16_t>(sources_->keys.size());
    }
}

// Defined here, where SourcesT is complete; the unique_ptr that holds it cannot be destroyed with
// an incomplete type.
UlmaExportC::~UlmaExportC() = default;

// Each call does the work of one state and leaves the next in state_. A job goes through 1 to 6,
// 17, 7 to 13 and 18; a code list through 1, 15, 16 and 18; any other mode through 1, 14, 11 and
// 18. Records are mostly written one per call, while ELEMENTS and CONFIGS are written whole. In
// state 18 a further call writes nothing and reports the end again.
std::int32_t UlmaExportC::exportNextStep()
{
    SourcesT& s = *sources_;
    int block = 0;
    switch (state_) {
    case 1:
        if (mode_ == ulma_mode::kCodelist) {
            lineSink().setError(0);
            writeHeader(s, true);
            writeCodelistOpener();
            writeLine("\t\t%s", kCodesColumns);
            state_ = 15;
            break;
        }
        writeHeader(s, false);
        s.startPoints(mode_ == ulma_mode::kJob ? kMeasurementKind : kFixedKind);
        writeLine("DATABASE");
        writeLine("\t%s", kPointsColumns);
        state_ = mode_ == ulma_mode::kJob ? 2 : 14;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 17:
    case 7:
    case 14: {
        block = stepPoints(s, writtenCount_);
        if (block == kUlmaWriteFailed) {
            return kUlmaWriteFailed;
        }
        if (block == 0) {
            break;
        }
        // Each row gives the state that has just ended, the source to start next and the state
        // that reads it. When the measurements of state 2 are through, the free station targets
        // start as state 3. No line is written between them, since all these sources fill the same
        // POINTS table.
        static constexpr struct {
            std::int32_t state;
            int nextKind;
            std::int32_t next;
        } kPointBlocks[] = {{2, kFreeStationTargetKind, 3},     {3, kHeightTransferTargetKind, 4},
                            {4, kOrientationTargetKind, 5},     {5, kStakeoutGivenKind, 6},
                            {6, kHiddenPointTargetKind, 17},    {17, kStationKind, 7}};
        if (state_ == 14) {
            writeLine("\tEND POINTS");
            writeLine("END DATABASE");
            state_ = 11;
        } else if (state_ == 7) {
            // The measurements are walked a second time, now for their codings. THEMINFO and
            // ANNOTATIONS are nested in POINTS, so END POINTS is not written until state 9 ends.
            s.startPoints(kMeasurementKind);
            writeLine("\t\t%s", kThemInfoColumns);
            state_ = 8;
        } else {
            for (const auto& b : kPointBlocks) {
                if (b.state == state_) {
                    s.startPoints(b.nextKind);
                    state_ = b.next;
                    break;
                }
            }
        }
        break;
    }
    case 8:
        block = stepBlock(s, [&] { writeThemInfo(s, s.positions[s.at], writtenCount_); });
        if (block == kUlmaWriteFailed) {
            return kUlmaWriteFailed;
        }
        if (block == 1) {
            writeLine("\t\tEND THEMINFO");
            s.startPoints(kStationKind);
            writeLine("\t\t%s", kAnnotationsColumns);
            state_ = 9;
        }
        break;
    case 9:
        block = stepBlock(s, [&] { writeAnnotation(s.key()); });
        if (block == kUlmaWriteFailed) {
            return kUlmaWriteFailed;
        }
        if (block == 1) {
            writeLine("\t\tEND ANNOTATIONS");
            writeLine("\tEND POINTS");
            writeLine("END DATABASE");
            writeLine("METEO");
            writeLine("\t%s", kElementsColumns);
            state_ = 10;
        }
        break;
    case 10:
        writeElements(s);
        writeLine("\tEND ELEMENTS");
        writeLine("END METEO");
        state_ = 11;
        break;
    case 11:
        // In job mode THEODOLITE stays open for CONFIGS and the setups, and state 13 closes it.
        // Otherwise it is closed here and the export is finished.
        writeInstruments(true, mode_ != ulma_mode::kJob);
        state_ = mode_ == ulma_mode::kJob ? 12 : 18;
        break;
    case 12:
        writeConfigs(s);
        // Without the flag filter, so flagged stations get a SETUP too; the measurements listed
        // under them are still filtered.
        s.startPoints(kStationKind, false);
        state_ = 13;
        break;
    case 13:
        // Tested before and after the step: a job without stations closes THEODOLITE in this same
        // call, and so does the call that writes the last station.
        if (!s.done()) {
            writeSetup(s, writtenCount_);
            ++s.at;
        }
        if (s.done()) {
            writeLine("END THEODOLITE");
            state_ = 18;
        }
        break;
    case 15:
        block = stepBlock(s, [&] { writeCode(s.key()); });
        if (block == kUlmaWriteFailed) {
            return kUlmaWriteFailed;
        }
        if (block == 1) {
            writeLine("\t\tEND CODES");
            // The CODES walk used up the source, so it is started again for the attributes of the
            // same codes.
            s.startCodes();
            writeLine("\t\t%s", kAttributesColumns);
            state_ = 16;
        }
        break;
    case 16:
        block = stepBlock(s, [&] { writeAttributes(s.key(), writtenCount_); });
        if (block == kUlmaWriteFailed) {
            return kUlmaWriteFailed;
        }
        if (block == 1) {
            writeLine("\t\tEND ATTRIBUTES");
            writeLine("\tEND CODELIST");
            writeLine("END DEFINITIONS");
            state_ = 18;
        }
        break;
    default: break;
    }
    // Catches a failure in the lines written outside stepBlock, such as headers, END lines and
    // whole tables.
    if (lineSink().error() != 0) {
        return kUlmaWriteFailed;
    }
    return state_ == 18 ? kUlmaExportFinished : kUlmaStepDone;
}

// Writes one section of the current job, or the code list, in a single call and returns the sink's
// error, 0 when every line went out. The opener and closer switches let several calls share one
// DATABASE or THEODOLITE block.
short writeSection(int section, int kind, bool withOpener, bool withCloser)
{
    lineSink().setError(0);
    // Only the units are renewed. The configuration numbers stay from the last CONFIGS written, so
    // that a later call for the setups finds them; the CONFIGS section therefore has to come
    // first.
    exportState.units = unitsOfSettings();
    SourcesT sources;
    const std::string job = currentJobName();
    std::int32_t written = 0;
    switch (section) {
    case ulma::section::kHeader:
        sources.loadJob(job.c_str());
        // Kind 5 asks for the short header of a code list; any other kind gives the one with units
        // and project.
        writeHeader(sources, kind == 5);
        break;
    case ulma::section::kDefinitions:
        writeCodelistOpener();
        writeLine("\t\t%s", kCodesColumns);
        for (sources.startCodes(); !sources.done() && lineSink().error() == 0; ++sources.at) {
            writeCode(sources.key());
        }
        writeLine("\t\tEND CODES");
        writeLine("\t\t%s", kAttributesColumns);
        for (sources.startCodes(); !sources.done() && lineSink().error() == 0; ++sources.at) {
            writeAttributes(sources.key(), written);
        }
        writeLine("\t\tEND ATTRIBUTES");
        writeLine("\tEND CODELIST");
        writeLine("END DEFINITIONS");
        break;
    case ulma::section::kPoints:
        sources.loadJob(job.c_str());
        if (withOpener) {
            writeLine("DATABASE");
            writeLine("\t%s", kPointsColumns);
        }
        if (kind == kThemInfoKind) {
            writeLine("\t\t%s", kThemInfoColumns);
            for (sources.startPoints(kMeasurementKind); !sources.done() && lineSink().error() == 0; ++sources.at) {
                writeThemInfo(sources, sources.positions[sources.at], written);
            }
            writeLine("\t\tEND THEMINFO");
            writeLine("\t\t%s", kAnnotationsColumns);
            for (sources.startPoints(kStationKind); !sources.done() && lineSink().error() == 0; ++sources.at) {
                writeAnnotation(sources.key());
            }
            writeLine("\t\tEND ANNOTATIONS");
        } else {
            // No increment here, because stepPoints advances the source itself. That also makes
            // the loop fit the fixed points, which are moved by their cursor and not by at.
            for (sources.startPoints(kind); !sources.done() && lineSink().error() == 0;) {
                stepPoints(sources, written);
            }
        }
        if (withCloser) {
            writeLine("\tEND POINTS");
            writeLine("END DATABASE");
        }
        break;
    case ulma::section::kMeteo:
        sources.loadJob(job.c_str());
        writeLine("METEO");
        writeLine("\t%s", kElementsColumns);
        writeElements(sources);
        writeLine("\tEND ELEMENTS");
        writeLine("END METEO");
        break;
    case ulma::section::kInstruments: writeInstruments(withOpener, withCloser); break;
    case ulma::section::kConfigs:
    case ulma::section::kSetup:
        sources.loadJob(job.c_str());
        if (withOpener) {
            writeLine("THEODOLITE");
        }
        if (section == ulma::section::kConfigs) {
            writeConfigs(sources);
        } else {
            // Takes flagged stations as well, as state 13 of the stepped export does, and raises
            // at directly, since stations are an index source.
            for (sources.startPoints(kStationKind, false); !sources.done() && lineSink().error() == 0; ++sources.at) {
                writeSetup(sources, written);
            }
        }
        if (withCloser) {
            writeLine("END THEODOLITE");
        }
        break;
    default: break;
    }
    return lineSink().error();
}
