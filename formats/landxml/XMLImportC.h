#pragma once
// The coordinate points of a LandXML document stored as fixed points of a
// job: from a file (read whole, then stored point by point) or from text
// arriving line by line on the serial interface (stored as each point ends).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class XMLImportC {
public:
    // The document cannot be read.
    static constexpr int kParseError = 26;

    struct PointT {
        std::string id;
        std::string code;
        double north = HUGE_VAL;
        double east = HUGE_VAL;
        double height = HUGE_VAL;
    };

    virtual ~XMLImportC() = default;
    // 0 stored, 2 passed over (no such point, or not a valid point), 4 the database refused it.
    // The count and the index are 32-bit: a document of more than 65 535 points loses none of them.
    virtual int storePoint(const char* jobName, std::uint32_t index);
    std::uint32_t getNumOfPoints() const { return static_cast<std::uint32_t>(points_.size()); }
    const std::vector<PointT>& points() const { return points_; }

    // A distance in the document's length unit (0 metre, 1 US survey foot, 2 foot) in metres.
    static double toMetres(double value, int lengthUnit);
    // The unit of a linearUnit value, -1 for any other text.
    static int lengthUnitOf(const std::string& value);
    // The point id of an exported name: the part before the first "@".
    static std::string pointIdOf(const std::string& name);

protected:
    // 0 stored, 2 not a valid point, 4 refused.
    static int storeFixedPoint(const char* jobName, const PointT& point);

    std::vector<PointT> points_;
};

class XMLImportUSBDev : public XMLImportC {
public:
    // 0 when the document was read, 26 when it could not be (nothing is kept then).
    int parseFile(const std::wstring& path);
    int parseText(const std::string& document);
};

class XMLImportSerial : public XMLImportC {
public:
    static constexpr std::size_t kPendingLimit = 4096;

    explicit XMLImportSerial(const char* jobName) : jobName_(jobName != nullptr ? jobName : "") {}
    // stored is set to 1 when the line completed a stored point. 0 line taken,
    // 2 refused (text outside an element, or too long), 3 a point could not be
    // stored, 26 no usable tag.
    int addLine(const char* line, std::uint8_t& stored);
    const std::string& pendingText() const { return pending_; }

    static std::string decodeEntities(const std::string& text);

private:
    int scanPendingText(std::uint8_t& stored);
    int readPoint(std::size_t tagStart, std::size_t tagEnd, std::uint8_t& stored);

    int lengthUnit_ = 0;
    std::string pending_;
    std::string jobName_;
};
