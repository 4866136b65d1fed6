#pragma once
// A job written as a LandXML 1.1 document, piece by piece: each step appends
// the next section start or record to a buffer, and the channel class sends it
// on to a file or the serial line at once.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSUserIteratorC.h"

class XMLExportC {
public:
    // Finishing answer of a step.
    static constexpr int kDocumentDone = 29;

    struct AttributeT {
        std::string name;
        std::string value;
    };
    using AttributeListT = std::vector<AttributeT>;
    using TextListT = std::vector<std::string>;

    virtual ~XMLExportC();
    XMLExportC(const XMLExportC&) = delete;
    XMLExportC& operator=(const XMLExportC&) = delete;

    // Appends the next piece to the buffer; 29 once the document is complete, else 0.
    virtual int exportNextStep(std::string& buffer, std::int32_t& state);
    virtual std::uint16_t getNumOfWrittenRecords() const { return written_; }
    virtual std::uint16_t getNumOfRecords() const { return total_; }

    // The element writer and its helpers, open to the section writers.
    void writeElement(std::string& buffer, const char* name, const AttributeListT* attributes,
                      const TextListT* texts, bool close);
    void closeElement(std::string& buffer, const char* name);
    static std::string escapeAttributeValue(const std::string& value);
    // Registers a written name; "%s@%d" of the name and key word when the name
    // was seen before and decorate is set. 1 when seen before, else 0.
    int registerPointName(const std::string& name, std::int32_t keyWord, bool decorate, std::string& result);
    std::size_t openElementCount() const { return openElements_.size(); }

protected:
    XMLExportC(const wchar_t* jobName, bool pointsOnly);
    std::int32_t& stepState() { return state_; }

private:
    struct PointNameT {
        std::string name;
        std::int32_t keyWord;
        bool first;
    };

    void writeDocumentStart(std::string& buffer);
    void writeUnits(std::string& buffer);
    void writeApplication(std::string& buffer);
    int writeNextFixedPoint(std::string& buffer);
    int writeNextStation(std::string& buffer);
    // North, East and Height when set; a height alone on zero plan coordinates; none without either.
    TextListT coordinateTexts(double north, double east, double height) const;
    void writeWholeJobFrame(std::string& buffer);
    void closeAll(std::string& buffer);
    std::string number(int id, double value, std::uint32_t unit) const;

    bool pointsOnly_;
    std::int32_t state_ = 0;
    std::vector<std::string> openElements_;
    std::vector<PointNameT> pointNames_;
    FSFixedPointIteratorC fixedPoints_;
    bool fixedPointsDone_ = false;
    FSUserIteratorC stations_;
    bool stationsDone_ = true;
    std::uint16_t written_ = 0;
    std::uint16_t total_ = 0;
    std::string jobName_;
    bool unitsSaved_ = false;
    std::int16_t savedUnits_[4] = {0, 0, 0, 0};
    std::int16_t savedDisplay_[3] = {0, 0, 0};
};

// The document written into a file (exports to the stick or internal memory).
class XMLExportUSBC : public XMLExportC {
public:
    XMLExportUSBC(const wchar_t* path, const wchar_t* jobName, bool pointsOnly);
    ~XMLExportUSBC() override;
    // 0 more to come, 29 complete and the file closed, 4 no file or a failed write.
    virtual int writeNextChunk();

private:
    std::FILE* file_ = nullptr;
};

// The document sent over the serial interface.
class XMLExportSerialC : public XMLExportC {
public:
    XMLExportSerialC(const wchar_t* jobName, bool pointsOnly);
    // The piece is left in the buffer and sent; lines counts its line ends.
    virtual int writeNextChunk(std::string& buffer, std::uint16_t& lines);
};
