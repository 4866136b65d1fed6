#pragma once
// The coordinate points of a LandXML document stored as fixed points of a
// job: from a file, or from text arriving line by line on the serial
// interface; either is read by the XML parser and its points are stored one by
// one only once the whole document has been read as well formed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/landxml/SaxReader.h"

class XMLImportC {
public:
    // The document cannot be read.
    static constexpr int kParseError = 26;
    // The document holds more than the reader takes (an attribute, a tag or a
    // text too long, or elements nested too deep).
    static constexpr int kBeyondLimits = 27;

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
    // The point id of a point's name and object id (oID): the object id when
    // the name is that id or the id followed by "@" and the key word the
    // export decorates a later point of an id with; otherwise, as a document
    // of another maker names its points, the part of the name before the first "@".
    static std::string pointIdOf(const std::string& name, const std::string* objectId = nullptr);

protected:
    // 0 stored, 2 not a valid point, 4 refused.
    static int storeFixedPoint(const char* jobName, const PointT& point);

    std::vector<PointT> points_;
};

class XMLImportUSBDev : public XMLImportC {
public:
    // 0 when the document was read, 26 when it could not be, 27 when it is
    // beyond the reader's limits (nothing is kept then). The file is read in pieces.
    int parseFile(const std::wstring& path);
    int parseText(const std::string& document);
};

class XMLImportSerial : public XMLImportC {
public:
    // The most text one reception may bring (a document of 100 000 points is some 10 MB).
    static constexpr std::size_t kDocumentLimit = std::size_t{64} << 20;

    XMLImportSerial();
    ~XMLImportSerial() override;
    // One received line, handed to the XML parser with its line end: 0 taken,
    // 26 what came so far cannot begin a well-formed document, or the
    // document grows past the limit (every later line gives 26 too).
    int addLine(const char* line);
    // The end of the reception: 0 when the document is well formed, with its
    // points in the list; 26 otherwise, with the list empty.
    int finish();

private:
    std::unique_ptr<SaxContentHandlerC> handler_;
    std::unique_ptr<SaxReaderC> reader_;
    std::size_t received_ = 0;
    bool broken_ = false;
};
