#include "formats/landxml/XMLImportC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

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
        const std::string* pointName = nullptr;
        const std::string* objectId = nullptr;
        for (const auto& [attribute, value] : attributes) {
            if (attribute == "linearUnit") {
                const int unit = XMLImportC::lengthUnitOf(value);
                if (unit < 0) {
                    return;  // an unknown unit: the element is passed over
                }
                lengthUnit_ = unit;
            } else if (attribute == "name") {
                pointName = &value;
            } else if (attribute == "oID") {
                objectId = &value;
            } else if (attribute == "desc") {
                read.code = utf8ToWindows1252(value.data(), value.size());
            }
        }
        if (pointName != nullptr) {
            const std::string id = XMLImportC::pointIdOf(*pointName, objectId);
            read.id = utf8ToWindows1252(id.data(), id.size());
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

std::string XMLImportC::pointIdOf(const std::string& name, const std::string* objectId)
{
    // The point's own id, when the name is that id or the id decorated with a key word.
    if (objectId != nullptr && name.compare(0, objectId->size(), *objectId) == 0) {
        const std::string_view rest = std::string_view(name).substr(objectId->size());
        if (rest.empty() ||
            (rest.size() > 1 && rest[0] == '@' &&
             rest.find_first_not_of("0123456789", 1) == std::string_view::npos)) {
            return *objectId;
        }
    }
    return name.substr(0, name.find('@'));
}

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
        const SaxReaderC::RefusalT why = reader.refusal();
        return why == SaxReaderC::RefusalT::kTooLong || why == SaxReaderC::RefusalT::kTooDeep ? kBeyondLimits
                                                                                            : kParseError;
    }
    return 0;
}

XMLImportSerial::XMLImportSerial()
    : handler_(std::make_unique<PointHandlerC>(points_)), reader_(std::make_unique<SaxReaderC>(*handler_))
{
}

XMLImportSerial::~XMLImportSerial() = default;

int XMLImportSerial::addLine(const char* line)
{
    const std::size_t length = line != nullptr ? std::strlen(line) : 0;
    if (broken_ || received_ + length + 1 > kDocumentLimit) {
        broken_ = true;
        return kParseError;
    }
    received_ += length + 1;
    // The serial line took the line end off; it goes back, as the document had it.
    const std::string text = std::string(line != nullptr ? line : "", length) + "\n";
    if (!reader_->feed(text.data(), text.size(), false)) {
        broken_ = true;
        return kParseError;
    }
    return 0;
}

int XMLImportSerial::finish()
{
    if (broken_ || !reader_->feed("", 0, true)) {
        broken_ = true;
        points_.clear();
        return kParseError;
    }
    return 0;
}
