#include "formats/landxml/XMLImportC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "formats/landxml/SaxReader.h"
#include "formats/landxml/Windows1252.h"
#include "jobdb/FSFixedPointC.h"
#include "platform/FileSystem.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that separates the items of an XML list.
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A piece of a point's text: a number when the whole piece is a decimal number
// as XML writes doubles (a sign, digits with or without a point, an exponent:
// "+1000", ".5", "1.5E3"); INF and NaN give no coordinate.
bool readNumber(std::string_view piece, double& value)
{
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < piece.size() && isDigit(piece[at])) {
            ++at;
        }
        return at - start;
    };
    if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
        ++at;
    }
    std::size_t mantissa = digits();
    if (at < piece.size() && piece[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (at < piece.size() && (piece[at] == 'e' || piece[at] == 'E')) {
        ++at;
        if (at < piece.size() && (piece[at] == '+' || piece[at] == '-')) {
            ++at;
        }
        if (digits() == 0) {
            return false;
        }
    }
    if (at != piece.size()) {
        return false;
    }
    // The C library reads this form whatever the sign; the piece is copied to end it.
    value = std::strtod(std::string(piece).c_str(), nullptr);
    return std::isfinite(value);
}

// North, East and Height in this order; further values are ignored.
void setCoordinate(XMLImportC::PointT& point, int index, double metres)
{
    double* const targets[] = {&point.north, &point.east, &point.height};
    if (index < 3) {
        *targets[index] = metres;
    }
}

// The points of one reading of a document. A point is handed on once nothing
// can change it any more: at the end of its element, which gives it its
// coordinates, or at the next element that starts before that end, which
// leaves it without them.
class PointHandlerC : public SaxContentHandlerC {
public:
    explicit PointHandlerC(XMLImportC::PointSinkT sink) : sink_(std::move(sink)) {}

    void startElement(const std::string& name, const AttributesT& attributes) override
    {
        handOn();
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
            point_ = std::move(read);
        }
    }
    void endElement(const std::string& name) override
    {
        // No element started since the point's own: this is its end.
        if (name != "CgPoint" || !inPoint_) {
            return;
        }
        // The values are an XML list: its items are separated by any run of white space.
        int index = 0;
        const std::string_view text(text_);
        for (std::size_t start = 0; start < text.size();) {
            while (start < text.size() && isXmlSpace(text[start])) {
                ++start;
            }
            std::size_t end = start;
            while (end < text.size() && !isXmlSpace(text[end])) {
                ++end;
            }
            if (end > start) {
                double value = 0.0;
                if (readNumber(text.substr(start, end - start), value)) {
                    setCoordinate(point_, index, XMLImportC::toMetres(value, lengthUnit_));
                }
                ++index;
            }
            start = end;
        }
        handOn();
    }
    void characters(const char* text, std::size_t length) override
    {
        if (inPoint_) {
            text_.append(text, length);
        }
    }

private:
    void handOn()
    {
        if (inPoint_) {
            inPoint_ = false;
            sink_(std::move(point_));
            point_ = {};
        }
        text_.clear();
    }

    XMLImportC::PointSinkT sink_;
    // The point of the element begun last, while no other has begun since.
    XMLImportC::PointT point_;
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
        return kPassedOver;
    }
    fixed.setPointClass(0);
    fixed.setPointId(point.id.c_str());
    fixed.setCode(point.code.c_str());
    fixed.setNorth(point.north);
    fixed.setEast(point.east);
    fixed.setHeight(point.height);
    if (!fixed.validate()) {
        return kPassedOver;
    }
    return fixed.store() ? kStored : kStoreFailed;
}

std::unique_ptr<SaxContentHandlerC> XMLImportC::makeHandler(PointSinkT sink)
{
    return std::make_unique<PointHandlerC>(std::move(sink));
}

void XMLImportC::keepPoint(PointT&& point)
{
    points_.push_back(std::move(point));
    pointCount_ = static_cast<std::uint32_t>(points_.size());
}

void XMLImportC::forgetPoints()
{
    points_.clear();
    points_.shrink_to_fit();
    pointCount_ = 0;
}

int XMLImportC::readPoint(std::uint32_t index, PointT& point)
{
    if (index >= points_.size()) {
        return kPassedOver;
    }
    point = points_[index];
    return kStored;
}

int XMLImportC::storePoint(const char* jobName, std::uint32_t index)
{
    PointT point;
    const int read = readPoint(index, point);
    return read != kStored ? read : storeFixedPoint(jobName, point);
}

XMLImportUSBDev::XMLImportUSBDev() = default;

XMLImportUSBDev::~XMLImportUSBDev() = default;

int XMLImportUSBDev::parseText(const std::string& document)
{
    forgetPoints();
    fromFile_ = false;
    reader_.reset();
    const auto handler = makeHandler([this](PointT&& point) { keepPoint(std::move(point)); });
    SaxReaderC reader(*handler);
    if (!reader.parse(document)) {
        forgetPoints();
        return kParseError;
    }
    return 0;
}

int XMLImportUSBDev::parseFile(const std::wstring& path)
{
    forgetPoints();
    fromFile_ = false;
    reader_.reset();
    handler_.reset();
    pending_.clear();
    std::uint64_t count = 0;
    const auto handler = makeHandler([&count](PointT&&) { ++count; });
    SaxReaderC reader(*handler);
    if (!reader.parseFile(path)) {
        const SaxReaderC::RefusalT why = reader.refusal();
        return why == SaxReaderC::RefusalT::kTooLong || why == SaxReaderC::RefusalT::kTooDeep ? kBeyondLimits
                                                                                            : kParseError;
    }
    // More points than an index reaches are more than a job takes anyway.
    if (count > UINT32_MAX) {
        return kBeyondLimits;
    }
    pointCount_ = static_cast<std::uint32_t>(count);
    path_ = path;
    checkedBytes_ = reader.bytesRead();
    checkedChecksum_ = reader.checksum();
    fromFile_ = true;
    broken_ = false;
    return 0;
}

bool XMLImportUSBDev::openSecondReading()
{
    reader_.reset();
    pending_.clear();
    nextIndex_ = 0;
    atEnd_ = false;
    // A file of another size is not the file checked.
    if (platform::FileSystem::fileSize(path_) != std::optional<std::uint64_t>(checkedBytes_)) {
        return false;
    }
    handler_ = makeHandler([this](PointT&& point) { pending_.push_back(std::move(point)); });
    reader_ = std::make_unique<SaxReaderC>(*handler_);
    return reader_->openFile(path_);
}

bool XMLImportUSBDev::readNextBlock()
{
    switch (reader_->readNextBlock()) {
    case SaxReaderC::BlockT::kMore: break;
    case SaxReaderC::BlockT::kEnd: atEnd_ = true; break;
    case SaxReaderC::BlockT::kFailed: return false;
    }
    // More points than were counted: not the file checked.
    return nextIndex_ + pending_.size() <= pointCount_;
}

int XMLImportUSBDev::failSecondReading()
{
    broken_ = true;
    reader_.reset();
    handler_.reset();
    pending_.clear();
    return kParseError;
}

int XMLImportUSBDev::readPoint(std::uint32_t index, PointT& point)
{
    if (!fromFile_) {
        return XMLImportC::readPoint(index, point);
    }
    if (index >= pointCount_) {
        return kPassedOver;
    }
    if (broken_) {
        return kParseError;
    }
    if ((reader_ == nullptr || index < nextIndex_) && !openSecondReading()) {
        return failSecondReading();
    }
    for (;;) {
        if (!pending_.empty()) {
            const bool asked = nextIndex_ == index;
            if (asked) {
                point = std::move(pending_.front());
            }
            pending_.pop_front();
            ++nextIndex_;
            if (asked) {
                break;
            }
            continue;
        }
        // Fewer points than were counted: not the file checked.
        if (atEnd_ || !readNextBlock()) {
            return failSecondReading();
        }
    }
    if (index + 1 == pointCount_) {
        // The last point: the points stored are those of the file checked, whole.
        while (!atEnd_) {
            if (!readNextBlock()) {
                return failSecondReading();
            }
        }
        if (!pending_.empty() || reader_->bytesRead() != checkedBytes_ || reader_->checksum() != checkedChecksum_) {
            return failSecondReading();
        }
    }
    return kStored;
}

XMLImportSerial::XMLImportSerial()
    : handler_(makeHandler([this](PointT&& point) { keepPoint(std::move(point)); })),
      reader_(std::make_unique<SaxReaderC>(*handler_))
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
        forgetPoints();
        return kParseError;
    }
    return 0;
}
