#pragma once
// The coordinate points of a LandXML document stored as fixed points of a
// job: from a file, or from text arriving line by line on the serial
// interface; either is read by the XML parser and its points are stored one by
// one only once the whole document has been read as well formed. A file is
// read twice, so that its points need not be held: once to check it whole and
// count its points, once more as they are stored.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/landxml/SaxReader.h"

class XMLImportC {
public:
    // What storePoint gives.
    static constexpr int kStored = 0;
    // No such point, or not a valid point: it is passed over.
    static constexpr int kPassedOver = 2;
    static constexpr int kStoreFailed = 4;
    // The document cannot be read; from storePoint of a file import: the file
    // cannot be read again as it was when it was checked.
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
    // kStored, kPassedOver, kStoreFailed, or kParseError as readPoint.
    // The count and the index are 32-bit: a document of more than 65 535 points loses none of them.
    virtual int storePoint(const char* jobName, std::uint32_t index);
    // The point of the index as it is stored: kStored, kPassedOver when there
    // is no such point, kParseError when it cannot be read.
    virtual int readPoint(std::uint32_t index, PointT& point);
    std::uint32_t getNumOfPoints() const { return pointCount_; }

    // A distance in the document's length unit (0 metre, 1 US survey foot, 2 foot) in metres.
    static double toMetres(double value, int lengthUnit);
    // The unit of a linearUnit value, -1 for any other text.
    static int lengthUnitOf(const std::string& value);
    // The point id of a point's name and object id (oID): the object id when
    // the name is that id or the id followed by "@" and the key word the
    // export decorates a later point of an id with; otherwise, as a document
    // of another maker names its points, the part of the name before the first "@".
    static std::string pointIdOf(const std::string& name, const std::string* objectId = nullptr);

    // Each point of a document, in document order, once it is whole.
    using PointSinkT = std::function<void(PointT&&)>;

protected:
    // The content handler of one reading of a document, from its start: the length unit is that of the document.
    static std::unique_ptr<SaxContentHandlerC> makeHandler(PointSinkT sink);
    // kStored, kPassedOver when not a valid point, kStoreFailed.
    static int storeFixedPoint(const char* jobName, const PointT& point);

    void keepPoint(PointT&& point);
    void forgetPoints();

    // The points kept, of a document held in memory or received.
    std::vector<PointT> points_;
    std::uint32_t pointCount_ = 0;
};

class XMLImportUSBDev : public XMLImportC {
public:
    XMLImportUSBDev();
    ~XMLImportUSBDev() override;
    // 0 when the document was read and checked whole, 26 when it could not
    // be, 27 when it is beyond the reader's limits (no point is counted then).
    // The file is read in pieces and its points are counted, not kept: they
    // are read from the file again, in order, as they are asked for.
    int parseFile(const std::wstring& path);
    // A document in memory: its points are kept.
    int parseText(const std::string& document);
    // A file's points come from a second reading of the file, which goes on
    // from the point asked for before (one asked for again starts it anew);
    // the last point is handed over only once that reading has read the
    // whole file and found it as it was checked.
    int readPoint(std::uint32_t index, PointT& point) override;

private:
    bool openSecondReading();
    bool readNextBlock();
    int failSecondReading();

    bool fromFile_ = false;
    std::wstring path_;
    std::uint64_t checkedBytes_ = 0;
    std::uint64_t checkedChecksum_ = 0;
    // The second reading: the points its last block gave that were not yet
    // asked for, and the index of the first of them.
    std::unique_ptr<SaxContentHandlerC> handler_;
    std::unique_ptr<SaxReaderC> reader_;
    std::deque<PointT> pending_;
    std::uint32_t nextIndex_ = 0;
    bool atEnd_ = false;
    bool broken_ = false;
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
