#include "formats/landxml/XMLImportC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "formats/landxml/SaxReader.h"
#include "formats/landxml/Windows1252.h"
#include "jobdb/FSFixedPointC.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A piece of a point's text: a number only when it starts with a digit, or with "-" and a digit.
bool readNumber(const std::string& piece, double& value)
{
    if (piece.empty() || !(isDigit(piece[0]) || (piece[0] == '-' && piece.size() > 1 && isDigit(piece[1])))) {
        return false;
    }
    value = std::strtod(piece.c_str(), nullptr);
    return true;
}

// North, East and Height in this order; further values are ignored.
void setCoordinate(XMLImportC::PointT& point, int index, double metres)
{
    double* const targets[] = {&point.north, &point.east, &point.height};
    if (index < 3) {
        *targets[index] = metres;
    }
}

class PointHandlerC : public SaxContentHandlerC {
public:
    explicit PointHandlerC(std::vector<XMLImportC::PointT>& points) : points_(points) {}

    void startElement(const std::string& name, const AttributesT& attributes) override
    {
        inPoint_ = false;
        const bool point = name == "CgPoint";
        if (!point && name != "Metric" && name != "Imperial") {
            return;
        }
        XMLImportC::PointT read;
        for (const auto& [attribute, value] : attributes) {
            if (attribute == "linearUnit") {
                const int unit = XMLImportC::lengthUnitOf(value);
                if (unit < 0) {
                    return;  // an unknown unit: the element is passed over
                }
                lengthUnit_ = unit;
            } else if (attribute == "name") {
                read.id = XMLImportC::pointIdOf(utf8ToWindows1252(value.data(), value.size()));
            } else if (attribute == "desc") {
                read.code = utf8ToWindows1252(value.data(), value.size());
            }
        }
        if (point) {
            inPoint_ = true;
            text_.clear();
            points_.push_back(read);
        }
    }
    void endElement(const std::string& name) override
    {
        if (name != "CgPoint" || !inPoint_) {
            return;
        }
        inPoint_ = false;
        // Split at blanks only: other white space stays inside its piece.
        int index = 0;
        std::size_t start = 0;
        while (start <= text_.size()) {
            std::size_t end = text_.find(' ', start);
            if (end == std::string::npos) {
                end = text_.size();
            }
            const std::string piece = text_.substr(start, end - start);
            if (!piece.empty()) {
                double value = 0.0;
                if (readNumber(piece, value)) {
                    setCoordinate(points_.back(), index, XMLImportC::toMetres(value, lengthUnit_));
                }
                ++index;
            }
            start = end + 1;
        }
    }
    void characters(const char* text, std::size_t length) override
    {
        if (inPoint_) {
            text_.append(text, length);
        }
    }

private:
    std::vector<XMLImportC::PointT>& points_;
    bool inPoint_ = false;
    int lengthUnit_ = 0;
    std::string text_;
};

struct TagAttributeT {
    std::string name;
    std::string value;
};

// The attributes of the tag text (from "<" to its ">"): name="value" pairs after the first blank.
std::vector<TagAttributeT> parseTagAttributes(const std::string& tag)
{
    std::vector<TagAttributeT> attributes;
    std::size_t at = tag.find(' ');
    while (at != std::string::npos && at < tag.size()) {
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t')) {
            ++at;
        }
        const std::size_t equals = tag.find('=', at);
        if (equals == std::string::npos) {
            break;
        }
        const std::size_t open = tag.find('"', equals);
        const std::size_t close = open == std::string::npos ? open : tag.find('"', open + 1);
        if (close == std::string::npos) {
            break;
        }
        std::string name = tag.substr(at, equals - at);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        attributes.push_back({name, tag.substr(open + 1, close - open - 1)});
        at = close + 1;
    }
    return attributes;
}

}  // namespace

double XMLImportC::toMetres(double value, int lengthUnit)
{
    switch (lengthUnit) {
    case 1: return value * 1200.0 / 3937.0;
    case 2: return value * 0.3048;
    default: return value;
    }
}

int XMLImportC::lengthUnitOf(const std::string& value)
{
    if (value == "meter") {
        return 0;
    }
    if (value == "USSurveyFoot") {
        return 1;
    }
    if (value == "foot") {
        return 2;
    }
    return -1;
}

std::string XMLImportC::pointIdOf(const std::string& name) { return name.substr(0, name.find('@')); }

int XMLImportC::storeFixedPoint(const char* jobName, const PointT& point)
{
    FSFixedPointC fixed;
    if (jobName == nullptr || !fixed.setJobName(jobName)) {
        return 2;
    }
    fixed.setPointClass(0);
    fixed.setPointId(point.id.c_str());
    fixed.setCode(point.code.c_str());
    fixed.setNorth(point.north);
    fixed.setEast(point.east);
    fixed.setHeight(point.height);
    if (!fixed.validate()) {
        return 2;
    }
    return fixed.store() ? 0 : 4;
}

int XMLImportC::storePoint(const char* jobName, std::uint32_t index)
{
    if (index >= points_.size()) {
        return 2;
    }
    return storeFixedPoint(jobName, points_[index]);
}

int XMLImportUSBDev::parseText(const std::string& document)
{
    points_.clear();
    PointHandlerC handler(points_);
    SaxReaderC reader(handler);
    if (!reader.parse(document)) {
        points_.clear();
        return kParseError;
    }
    return 0;
}

int XMLImportUSBDev::parseFile(const std::wstring& path)
{
    points_.clear();
    PointHandlerC handler(points_);
    SaxReaderC reader(handler);
    if (!reader.parseFile(path)) {
        points_.clear();
        return kParseError;
    }
    return 0;
}

std::string XMLImportSerial::decodeEntities(const std::string& text)
{
    static const struct {
        const char* entity;
        char character;
    } kEntities[] = {{"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool decoded = false;
        if (text[i] == '&') {
            for (const auto& entry : kEntities) {
                const std::size_t length = std::strlen(entry.entity);
                if (text.compare(i, length, entry.entity) == 0) {
                    out += entry.character;
                    i += length;
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded) {
            out += text[i++];
        }
    }
    return out;
}

int XMLImportSerial::addLine(const char* line, std::uint8_t& stored)
{
    std::string text = line != nullptr ? line : "";
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return 0;
    }
    if (text[first] == '<') {
        text.erase(0, first);
    } else if (pending_.empty()) {
        return 2;
    }
    // Folded once, as it arrives: what stays pending is 8-bit text already.
    text = utf8ToWindows1252(text.data(), text.size());
    if (pending_.size() + text.size() >= kPendingLimit) {
        if (!pending_.empty()) {
            return 2;
        }
        return kParseError;
    }
    pending_ += text;
    const int result = scanPendingText(stored);
    return result == kParseError || result == 3 ? result : 0;
}

int XMLImportSerial::scanPendingText(std::uint8_t& stored)
{
    std::size_t at = pending_.find('<');
    if (at == std::string::npos) {
        return kParseError;
    }
    int result = 0;
    std::size_t rest = pending_.size();
    while (at != std::string::npos) {
        const std::size_t next = pending_.find('<', at + 1);
        const std::size_t close = pending_.find('>', at);
        if (close == std::string::npos || (next != std::string::npos && close > next)) {
            if (next == std::string::npos) {
                // The tag goes on in a later line.
                rest = at;
                break;
            }
            return kParseError;
        }
        const std::size_t nameEnd = std::min(pending_.find(' ', at), close);
        std::string name;
        for (std::size_t i = at + 1; i < nameEnd; ++i) {
            if (pending_[i] != '/') {
                name += pending_[i];
            }
        }
        const bool endTag = pending_.compare(at, 2, "</") == 0;
        const std::string tag = pending_.substr(at, close - at);
        if (name == "Metric" || name == "Imperial") {
            for (const TagAttributeT& attribute : parseTagAttributes(tag)) {
                const int unit = attribute.name == "linearUnit" ? lengthUnitOf(attribute.value) : -1;
                if (unit >= 0) {
                    lengthUnit_ = unit;
                }
            }
        } else if (name == "CgPoint" && !endTag) {
            if (readPoint(at, close, stored) == 3) {
                result = 3;
            }
        }
        rest = next == std::string::npos ? close + 1 : next;
        at = next;
    }
    pending_.erase(0, rest);
    return result;
}

int XMLImportSerial::readPoint(std::size_t tagStart, std::size_t tagEnd, std::uint8_t& stored)
{
    PointT point;
    for (const TagAttributeT& attribute : parseTagAttributes(pending_.substr(tagStart, tagEnd - tagStart))) {
        if (attribute.name == "name") {
            point.id = pointIdOf(decodeEntities(attribute.value));
        } else if (attribute.name == "desc") {
            point.code = decodeEntities(attribute.value);
        }
    }
    // The values: up to the first line feed or "<", at most 2048 characters.
    std::size_t end = pending_.find_first_of("\n<", tagEnd + 1);
    end = std::min<std::size_t>({end, pending_.size(), tagEnd + 1 + 2048});
    const std::string values = pending_.substr(tagEnd + 1, end - tagEnd - 1);
    int index = 0;
    std::size_t start = 0;
    while (start < values.size()) {
        std::size_t stop = values.find(' ', start);
        if (stop == std::string::npos) {
            stop = values.size();
        }
        if (stop > start) {
            const double value = std::strtod(values.substr(start, stop - start).c_str(), nullptr);
            setCoordinate(point, index++, toMetres(value, lengthUnit_));
        }
        start = stop + 1;
    }
    const int result = storeFixedPoint(jobName_.c_str(), point);
    if (result == 0) {
        stored = 1;
        return 0;
    }
    return result == 4 ? 3 : 0;
}
