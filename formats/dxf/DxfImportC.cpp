/*
 * Turns the group code and value pairs of a DXF text into stored points. A file feed and a serial
 * feed each cut their input into line pairs and pass them to handleGroup, which gathers
 * coordinates, layer and attribute text in members. The group 0 that opens the next entity also
 * finishes and stores the one before, so the pairs of one drawing must go through one object in
 * order, down to the closing group 0. Layers and tags can be listed beforehand by a scan that
 * keeps no state.
 */
#include "formats/dxf/DxfImportC.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "jobdb/FSFixedPointC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr std::size_t kIdChars = 16;
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF";

bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// One line of a file: blanks, tabs and NUL dropped; CR, LF, CR LF or the end
// of a file whose last line has no line end ends it.
// 0 read, 1 end of the file, 2 too long.
int readFileLine(std::FILE* file, std::string& line)
{
    line.clear();
    // Counts the dropped characters too, so a line of nothing but blanks still runs into the
    // limit.
    std::size_t length = 0;
    for (;;) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            // Characters left before the end of the file count as a line, and the next call
            // reports 1. A read error also gives 1, which is why the callers ask ferror.
            return length > 0 && std::ferror(file) == 0 ? 0 : 1;
        }
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next != '\n' && next != EOF) {
                std::ungetc(next, file);
            }
            return 0;
        }
        if (c == '\n') {
            return 0;
        }
        if (++length >= DxfImportC::kLineLimit) {
            return 2;
        }
        if (c != ' ' && c != '\t' && c != '\0') {
            line += static_cast<char>(c);
        }
    }
}

// A group code line: an integer, read whole.
bool readCode(const std::string& line, int& code)
{
    // strtol would take an empty text for 0, and a code 0 starts a new entity.
    if (line.empty()) {
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(line.c_str(), &end, 10);
    if (*end != '\0') {
        return false;
    }
    code = static_cast<int>(value);
    return true;
}

void addEntry(std::vector<DxfImportC::EntryT>& list, const std::string& name, bool selected)
{
    for (const DxfImportC::EntryT& entry : list) {
        if (entry.name == name) {
            return;
        }
    }
    list.push_back({name, selected});
}

bool startsBinary(std::FILE* file)
{
    char head[sizeof kBinarySentinel] = {};
    const std::size_t read = std::fread(head, 1, sizeof kBinarySentinel - 1, file);
    std::rewind(file);
    return read == sizeof kBinarySentinel - 1 && std::memcmp(head, kBinarySentinel, read) == 0;
}

} // namespace

DxfImportC::DxfImportC()
{
    short unit = 0;
    // Read once, so a later change of the setting does not reach a running import. If it cannot be
    // read, unit 0 is used.
    lengthUnit_ = teskGetStatus(status::distanceUnit, unit) == 0 ? unit : 0;
    resetCoordinates();
}

DxfImportC::DxfImportC(const DxfImportC& options, bool allLayers) : DxfImportC()
{
    // Only the options are taken over. The delegated constructor has set up a fresh reading state,
    // so used ids, counters and half-read entities stay behind.
    jobName = options.jobName;
    prefix = options.prefix;
    importLines = options.importLines;
    importInserts = options.importInserts;
    missingHeight = options.missingHeight;
    layers = options.layers;
    tags = options.tags;
    for (const EntryT& tag : tags) {
        tagSelected_ = tagSelected_ || tag.selected;
    }
    allLayers_ = allLayers;
}

void DxfImportC::resetCoordinates()
{
    first_ = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    second_ = first_;
}

int DxfImportC::scanLayersAndTags(std::FILE* file, std::vector<EntryT>& layers, std::vector<EntryT>& tags)
{
    // startsBinary rewinds, so the scan covers the file from its start. It leaves the file at its
    // end, so a rewind is needed before readNextGroup. Names are added to the lists as passed in,
    // without clearing them.
    if (file == nullptr || startsBinary(file)) {
        return kReadError;
    }
    std::string object, codeLine, value;
    for (;;) {
        const int codeRead = readFileLine(file, codeLine);
        const int valueRead = codeRead == 0 ? readFileLine(file, value) : codeRead;
        if (codeRead != 0 || valueRead != 0) {
            return std::ferror(file) || codeRead == 2 || valueRead == 2 ? kReadError : 0;
        }
        int code = 0;
        if (!readCode(codeLine, code)) {
            return kReadError;
        }
        if (code == 0) {
            object = value;
        } else if (code == 8 && object != "SECTION") {
            addEntry(layers, value, true);
        } else if (code == 2 && sameName(object, "LAYER")) {
            // Finds layers that no entity uses. The pairs 0 TABLE, 2 LAYER add nothing, as the
            // object is then TABLE; 0 LAYER, 2 Walls adds Walls.
            addEntry(layers, value, true);
        } else if (code == 2 && sameName(object, "ATTDEF")) {
            addEntry(tags, value, false);
        }
    }
}

int DxfImportC::readNextGroup(std::FILE* file)
{
    if (file == nullptr || std::ferror(file)) {
        return kReadError;
    }
    if (!binaryChecked_) {
        binaryChecked_ = true;
        // Checked once and only at position 0, because the check rewinds and would otherwise lose
        // the place.
        if (std::ftell(file) == 0 && startsBinary(file)) {
            return kReadError;
        }
    }
    std::string codeLine, value;
    const int codeRead = readFileLine(file, codeLine);
    const int valueRead = codeRead == 0 ? readFileLine(file, value) : codeRead;
    if (codeRead == 2 || valueRead == 2) {
        return kReadError;
    }
    if (codeRead != 0 || valueRead != 0) {
        return std::ferror(file) ? kReadError : kEndOfFile;
    }
    int code = 0;
    if (!readCode(codeLine, code)) {
        return kReadError;
    }
    // An attribute's own layer is passed over: its INSERT is still open, and finishEntity filters
    // that by the insert's layer.
    if (code == 8 && !attributeMode_) {
        layer_ = value;
    }
    return handleGroup(code, value);
}

int DxfImportC::addLine(const char* line)
{
    if (line == nullptr) {
        return kReadError;
    }
    const std::size_t length = std::strlen(line);
    if (buffer_.size() + length + 1 >= kLineLimit) {
        // Too long for the buffer: refused, and nothing of it kept.
        buffer_.clear();
        return kReadError;
    }
    buffer_.append(line, length);
    // The line end is added here, so the text must come without one; a second line end would pair
    // the code with an empty value.
    buffer_ += '\n';
    int result = kNothing;
    for (;;) {
        // Two whole lines: a group code and its value.
        std::size_t at = 0;
        std::string lines[2];
        bool whole = true;
        for (std::string& text : lines) {
            const std::size_t end = buffer_.find_first_of("\r\n", at);
            if (end == std::string::npos) {
                whole = false;
                break;
            }
            for (std::size_t i = at; i < end; ++i) {
                const char c = buffer_[i];
                if (static_cast<unsigned char>(c) == 0xFF) {
                    buffer_.clear();
                    return kReadError;
                }
                if (c != ' ' && c != '\t' && c != '\0') {
                    text += c;
                }
            }
            at = end + (buffer_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        if (!whole) {
            // A code without its value waits in the buffer for the next call. The result is that
            // of the last pair handled, or kNothing if none was whole.
            return result;
        }
        int code = 0;
        if (!readCode(lines[0], code)) {
            buffer_.clear();
            return kReadError;
        }
        // Removed before it is handled, so that an early return below cannot make the next call
        // handle the pair twice.
        buffer_.erase(0, at);
        if (code == 8) {
            layer_ = lines[1];
        }
        result = handleGroup(code, lines[1]);
        if (result == kStoreFailed || result == kReadError) {
            return result;
        }
    }
}

bool DxfImportC::givesPoints() const
{
    return kind_ == kPoint || (kind_ == kInsert && importInserts) || (kind_ == kLine && importLines);
}

double DxfImportC::toSystem(const std::string& value) const
{
    const double read = std::strtod(value.c_str(), nullptr);
    double metres = read;
    if (teskConvertUnitToSystem(read, SPL_UNIT_DISTANCE, static_cast<short>(lengthUnit_), metres) != 0) {
        metres = read;
    }
    return metres;
}

int DxfImportC::handleGroup(int code, const std::string& value)
{
    if (code != 0) {
        // Comes first, so that groups 10 and 20 of an attribute do not overwrite the insertion
        // point of the open INSERT.
        if (attributeMode_) {
            handleAttribGroup(code, value);
            return kNothing;
        }
        if (inBlock_ || !givesPoints()) {
            return kNothing;
        }
        switch (code) {
        case 10: first_.x = toSystem(value); break;
        case 20: first_.y = toSystem(value); break;
        case 11: second_.x = toSystem(value); break;
        case 21: second_.y = toSystem(value); break;
        case 30:
        case 31:
            // Compared as written, before the unit conversion. With -999.9999 set, -999.9995 is
            // 0.0004 away and leaves z at HUGE_VAL; -999.99 is 0.0099 away and is taken as a
            // height.
            if (std::fabs(std::strtod(value.c_str(), nullptr) - missingHeight) >= 0.001) {
                (code == 30 ? first_ : second_).z = toSystem(value);
            }
            break;
        default: break;
        }
        return kNothing;
    }
    if (inBlock_) {
        if (sameName(value, "ENDBLK")) {
            inBlock_ = false;
            kind_ = kOther;
        }
        return kNothing;
    }
    // The INSERT stays open, kind and coordinates untouched, while no name has been found. A text
    // may come before its tag, so with tags listed it is first taken on trial: after 1 P12, the
    // pair 2 NAME keeps P12 if NAME is selected; otherwise handleAttribGroup clears it and the
    // next ATTRIB is tried the same way.
    if (sameName(value, "ATTRIB") && attributeText_.empty()) {
        attributeMode_ = true;
        tagSelected_ = !tags.empty();
        attributeText_.clear();
        return kNothing;
    }
    attributeMode_ = false;
    int result = kNothing;
    // Must come before the reset and the new kind below, since storing needs the old entity's
    // coordinates and kind.
    if (givesPoints()) {
        result = finishEntity();
        if (result == kStoreFailed) {
            return result;
        }
    }
    resetCoordinates();
    if (sameName(value, "POINT")) {
        kind_ = kPoint;
    } else if (sameName(value, "INSERT")) {
        kind_ = kInsert;
    } else if (sameName(value, "BLOCK")) {
        kind_ = kBlock;
        inBlock_ = true;
    } else if (sameName(value, "LINE")) {
        kind_ = kLine;
    } else if (sameName(value, "CIRCLE")) {
        kind_ = kCircle;
    } else if (sameName(value, "ATTRIB")) {
        kind_ = kAttrib;
    } else {
        kind_ = kOther;
    }
    // Relies on the order of KindT: values 1 to 5 clear the text, kOther and kAttrib keep it. A
    // text no point has used thus cannot name a later entity.
    if (kind_ >= kInsert && kind_ <= kBlock) {
        attributeText_.clear();
    }
    return result;
}

void DxfImportC::handleAttribGroup(int code, const std::string& value)
{
    if (code == 1) {
        if (tagSelected_) {
            attributeText_ = value;
        }
    } else if (code == 2) {
        // A tag missing from the list counts as not selected. The flag drops a text still to come,
        // the clearing below one that came earlier.
        tagSelected_ = false;
        for (const EntryT& tag : tags) {
            if (sameName(tag.name, value.c_str())) {
                tagSelected_ = tag.selected;
                break;
            }
        }
        if (!tagSelected_) {
            attributeText_.clear();
        }
    }
}

int DxfImportC::finishEntity()
{
    if (!allLayers_) {
        for (const EntryT& entry : layers) {
            // Only a layer that is listed and not selected holds the entity back; an unlisted one
            // passes. Names are compared with their case.
            if (entry.name == layer_ && !entry.selected) {
                return kPassedOver;
            }
        }
    }
    return kind_ == kLine ? storeLineEntity() : storePointEntity();
}

std::string DxfImportC::nextGeneratedId()
{
    ++idCounter_;
    return prefix + std::to_string(idCounter_);
}

std::string DxfImportC::makeUniqueId(const std::string& id)
{
    // A longer id is cut to what a point holds, and counted, so that the import can say so; two ids
    // that differ only beyond the cut are told apart by the suffix like equal ones.
    if (id.size() > kIdChars) {
        ++cutIdCount_;
    }
    const std::string stored = id.substr(0, kIdChars);
    // How often the id came before: a drawing of many points is not searched through for each.
    const int count = usedIds_[stored]++;
    if (count == 0) {
        return stored;
    }
    // The base is shortened so that the suffix always fits.
    const std::string suffix = "(" + std::to_string(count) + ")";
    // A second "A" becomes "A(1)". A second "ABCDEFGHIJKLMNOP" has 16 characters, so it is cut to
    // 13 to make room: "ABCDEFGHIJKLM(1)".
    return stored.substr(0, kIdChars - std::min<std::size_t>(suffix.size(), kIdChars)) + suffix;
}

int DxfImportC::storeAt(const std::string& id, const CoordinatesT& at, bool& valid)
{
    FSFixedPointC point;
    valid = false;
    // A refused job name and an invalid point both count as passed over, so the import can go on.
    // Coordinates that never came arrive as HUGE_VAL and are left to validate().
    if (!point.setJobName(jobName.c_str())) {
        return kPassedOver;
    }
    point.setPointClass(0);
    point.setPointId(id.c_str());
    point.setEast(at.x);
    point.setNorth(at.y);
    point.setHeight(at.z);
    if (!point.validate()) {
        return kPassedOver;
    }
    valid = true;
    return point.store() ? kStored : kStoreFailed;
}

int DxfImportC::storePointEntity()
{
    std::string id = attributeText_;
    if (!id.empty()) {
        attributeText_.clear();
    } else {
        id = nextGeneratedId();
    }
    bool valid = false;
    const int result = storeAt(makeUniqueId(id), first_, valid);
    resetCoordinates();
    return result;
}

int DxfImportC::storeLineEntity()
{
    // Copied first, so that the reset also holds for the early return below.
    const CoordinatesT start = first_, end = second_;
    resetCoordinates();
    // A start equal to the last end is not stored again: lines A-B and B-C give the three points
    // A, B and C. Heights that never came are both HUGE_VAL and compare equal, so flat lines chain
    // too.
    const bool sameStart = start.x == previousLineEnd_.x && start.y == previousLineEnd_.y &&
                           start.z == previousLineEnd_.z;
    if (!sameStart) {
        bool valid = false;
        // A start that is passed over does not stop the line; the end is still tried, and its
        // result is the one returned.
        if (storeAt(makeUniqueId(nextGeneratedId()), start, valid) == kStoreFailed) {
            return kStoreFailed;
        }
    }
    bool valid = false;
    const int result = storeAt(makeUniqueId(nextGeneratedId()), end, valid);
    previousLineEnd_ = end;
    return result;
}
