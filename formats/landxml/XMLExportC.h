#pragma once
// A job written as a LandXML 1.1 document, piece by piece: each step appends
// the next section start or record to a buffer, and the channel class sends it
// on to a file or the serial line at once.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "formats/FixedPointRecord.h"
#include "formats/landxml/PointNameRegistryC.h"
#include "formats/landxml/XMLExportResults.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementIteratorC.h"
#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSUserIteratorC.h"

class FSCodingValueC;
class FSFieldbookItemC;
class FSMeasurementC;
class FSOrientationResultC;
class FSStationC;

class XMLExportC {
public:
    struct AttributeT {
        std::string name;
        std::string value;
    };
    using AttributeListT = std::vector<AttributeT>;
    using TextListT = std::vector<std::string>;

    virtual ~XMLExportC();
    XMLExportC(const XMLExportC&) = delete;
    XMLExportC& operator=(const XMLExportC&) = delete;

    // Appends the next piece to the buffer; kDocumentDone once the document is complete, else kMoreToCome.
    virtual int exportNextStep(std::string& buffer, XMLExportStateT& state);
    // 32-bit, so that the progress of a job of many records does not wrap.
    virtual std::uint32_t getNumOfWrittenRecords() const { return written_; }
    virtual std::uint32_t getNumOfRecords() const { return total_; }

    // The element writer and its helpers, open to the section writers.
    void writeElement(std::string& buffer, const char* name, const AttributeListT* attributes,
                      const TextListT* texts, bool close);
    void closeElement(std::string& buffer, const char* name);
    static std::string escapeAttributeValue(const std::string& value);
    static void appendEscaped(std::string& out, std::string_view value);
    // ' name="value"', the value escaped.
    static void appendAttribute(std::string& buffer, const char* name, std::string_view value);
    // Registers a written name; "%s@%d" of the name and key word when the name
    // was seen before and decorate is set. 1 when seen before, else 0.
    int registerPointName(std::string_view name, std::int32_t keyWord, bool decorate, std::string& result);
    // The name under which the record of the key word was written: its name, decorated unless it was the
    // first of its name; the given name when the key word is not registered. 1 when registered.
    int getPointReference(std::string_view name, std::int32_t keyWord, std::string& result) const;
    // 1 when the id is taken (nothing added), else registers it and answers 0.
    int registerSetupId(const std::string& id, std::int32_t keyWord);
    int isSetupIdRegistered(const std::string& id, std::int32_t keyWord) const;
    static void removeCharacter(std::string& text, char character);
    std::size_t openElementCount() const { return openElements_.size(); }

protected:
    XMLExportC(const wchar_t* jobName, bool pointsOnly);
    XMLExportStateT& stepState() { return state_; }

private:
    struct SetupIdT {
        std::string id;
        std::int32_t keyWord;
    };
    // Answers of the two-face merge.
    enum MergeT : int { kMerged = 0, kNotAPair = 2, kMergeLoadFailed = 3, kOtherOrientation = 24, kHzOriented = 27 };

    void writeDocumentStart(std::string& buffer);
    void writeUnits(std::string& buffer);
    void writeApplication(std::string& buffer);
    int writeNextFixedPoint(std::string& buffer);
    // One record of the first list not yet done: traverse points, stations, target points, measured
    // points; kDocumentDone when all are done.
    int writeNextJobPoint(std::string& buffer);
    int writeNextTraversePoint(std::string& buffer);
    int writeNextStation(std::string& buffer);
    int writeNextTargetPoint(std::string& buffer);
    int writeNextMeasuredPoint(std::string& buffer);
    // A pointCode or freeCode feature: the code, its description and the attribute values that are set.
    void writeCodeFeature(std::string& buffer, const char* featureCode, const FSCodingValueC& coding, bool stamped);
    int mergeFaceMeasurements(FSMeasurementC& first, const FSRecordKeyT& followingKey, bool& facePair);
    int writeFreeCodes(std::string& buffer);
    void writeEquipment(std::string& buffer);
    int writeNextCorrections(std::string& buffer);
    int writeInstrumentSetup(std::string& buffer);
    void writeBacksight(std::string& buffer, FSOrientationResultC& orientation);
    // Closes the setup written (when it was), moves to the next one; the next step state.
    XMLExportStateT nextSetup(std::string& buffer, bool opened);
    int writeNextObservation(std::string& buffer);
    std::string observationPurpose(const FSMeasurementC& measurement, const FSOrientationResultC& orientation,
                                   bool traverseBacksight) const;
    void prepareTraverse();
    int writeTraverse(std::string& buffer);
    int writeTraverseStations(std::string& buffer);
    int writeNextTraverseControlPoint(std::string& buffer);
    // The setup id of the orientation result on the station: registered, or as registered before.
    std::string setupIdOf(const FSOrientationResultC& orientation, const FSStationC& station, bool registering);
    std::string instrumentId() const;
    // North, East and, when set, Height, a coordinate the point lacks as "NaN"; none without a plan
    // position or a height.
    TextListT coordinateTexts(double north, double east, double height) const;
    static bool hasCoordinates(double north, double east, double height);
    // The texts of coordinateTexts, each after a blank but the first, then the text after; nothing
    // without coordinates.
    void appendCoordinates(std::string& out, double north, double east, double height,
                           std::string_view after = {}) const;
    // The CgPoint-like element of a point whose North or East is set; false when it has neither.
    bool writePointElement(std::string& buffer, const char* element, const AttributeListT& attributes, double north,
                           double east, double height);
    void writeProperty(std::string& buffer, const char* label, const std::string& value);
    void closeAll(std::string& buffer);
    std::string number(int id, double value, std::uint32_t unit) const;
    void appendNumber(std::string& out, int id, double value, std::uint32_t unit) const;
    // The value converted to the document's unit of its kind, as it is written.
    double shownValue(int id, double value, std::uint32_t unit) const;
    std::string distance(double value) const;
    // Hz readings, azimuths and the Hz collimation in the declared angle unit (as Hz reading, value id 21).
    std::string horizontalAngle(double radians) const;
    // Zenith angles and the V collimation in the declared angle unit (as V reading, value id 22).
    std::string zenithAngle(double radians) const;
    // At its last record the list is done; otherwise the cursor moves on.
    static void moveOn(FSItemIteratorC& cursor, bool& done);

    bool pointsOnly_;
    XMLExportStateT state_ = XMLExportStateT::kDocumentStart;
    std::vector<std::string> openElements_;
    PointNameRegistryC pointNames_;
    // The fixed point being written, kept from point to point rather than made for each.
    FixedPointRecordT fixedPoint_;
    std::vector<SetupIdT> setupIds_;
    FSFixedPointIteratorC fixedPoints_;
    FSUserIteratorC stations_;
    FSMeasurementIteratorC measurements_;
    FSUserIteratorC corrections_;
    FSUserIteratorC setups_;
    FSUserIteratorC traversePoints_;
    FSUserIteratorC targetPoints_;
    FSUserIteratorC codings_;
    bool fixedPointsDone_ = true;
    bool stationsDone_ = true;
    bool measurementsDone_ = true;
    bool correctionsDone_ = true;
    bool traversePointsDone_ = true;
    bool targetPointsDone_ = true;
    bool freeCodesDone_ = true;
    bool setupsEmpty_ = true;
    bool firstStep_ = true;
    bool firstObservation_ = true;
    bool previousPointCoded_ = false;
    bool traverseStart_ = false;
    bool surveyOpen_ = false;
    bool traverseFix_ = false;
    bool facePair_ = true;
    std::uint32_t written_ = 0;
    std::uint32_t total_ = 0;
    std::uint16_t setupIndex_ = 0;
    std::uint32_t setupMeasurementCount_ = 0;
    // The key word of the setup before the current one; -1 for the first.
    std::int32_t previousSetupWord_ = -1;
    // The key word of the setup after the current one; the largest word for the last.
    std::int32_t nextSetupWord_ = 0;
    std::string currentSetupId_;
    std::string jobName_;
    bool unitsSaved_ = false;
    // The distance unit the document declares, set with the units; the
    // settings' own unit until then (-1: read it for every value).
    std::int16_t documentDistanceUnit_ = -1;
    std::int16_t savedUnits_[4] = {0, 0, 0, 0};
    std::int16_t savedDisplay_[4] = {0, 0, 0, 0};
};

// The document written into a file (exports to the stick or internal memory).
class XMLExportUSBC : public XMLExportC {
public:
    XMLExportUSBC(const wchar_t* path, const wchar_t* jobName, bool pointsOnly);
    ~XMLExportUSBC() override;
    // kMoreToCome, kDocumentDone (the file closed), or kFailed: no file or a failed write.
    virtual int writeNextChunk();

private:
    std::FILE* file_ = nullptr;
    // The piece of each step, reused.
    std::string chunk_;
};

// The document sent over the serial interface.
class XMLExportSerialC : public XMLExportC {
public:
    XMLExportSerialC(const wchar_t* jobName, bool pointsOnly);
    // The piece is left in the buffer and sent; lines counts its line ends.
    virtual int writeNextChunk(std::string& buffer, std::uint16_t& lines);
};
