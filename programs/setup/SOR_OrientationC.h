#pragma once
// The data and computations of set orientation: the job, the station, up to
// five backsight points with their face measurements, and what follows from
// them: the mean of the faces and their differences, a running orientation
// for guidance while measuring, the orientation correction (the angle that,
// added to a raw Hz reading, gives the grid bearing) with its standard
// deviation, and per point the residuals in Hz, distance and height and the
// lateral deviation. The records that set orientation leaves in the job and
// the values it leaves in the instrument are written from here too.
//
// Angles are radians, lengths metres; a missing value is the program's
// no-value double. The set-orientation program owns one object for its run
// and hands it to each of its dialogs.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "programs/setup/SetupTexts.h"
#include "shell/resources/UIStringC.h"

class FSFieldbookItemC;
class FSMeasurementC;

// A point of set orientation: id and code of at most 17 characters, East,
// North and Height.
class SOR_CoordPointC {
public:
    SOR_CoordPointC();
    SOR_CoordPointC(const SOR_CoordPointC&) = default;
    SOR_CoordPointC& operator=(const SOR_CoordPointC&) = default;
    virtual ~SOR_CoordPointC() = default;

    // Both cut at 17 characters; null clears.
    void setPointId(const char* text) { copySetupText(pointId, text); }
    void setCode(const char* text) { copySetupText(code, text); }
    bool hasPlanPosition() const;

    char pointId[kSetupTextSize];
    char code[kSetupTextSize];
    double east;
    double north;
    double height;
};

class StationPointC : public SOR_CoordPointC {
public:
    StationPointC();
    ~StationPointC() override = default;

    double instrumentHeight;
};

// One set of instrument readings.
class MeasurementC {
public:
    MeasurementC();
    virtual ~MeasurementC() = default;
    virtual double getHz() const { return hz_; }
    virtual double getV() const { return v_; }
    // Hz and V as they were read with the distance.
    virtual double getDistanceHz() const { return distanceHz_; }
    virtual double getDistanceV() const { return distanceV_; }
    virtual double getSlopeDistance() const { return slopeDistance_; }
    virtual double getHorizontalDistance() const { return horizontalDistance_; }
    virtual double getHeightDifference() const { return heightDifference_; }
    virtual double getTargetHeight() const { return targetHeight_; }
    virtual void setHz(double value) { hz_ = value; }
    virtual void setV(double value) { v_ = value; }
    virtual void setSlopeDistance(double value) { slopeDistance_ = value; }
    virtual void setHorizontalDistance(double value) { horizontalDistance_ = value; }
    virtual void setHeightDifference(double value) { heightDifference_ = value; }
    virtual void setTargetHeight(double value) { targetHeight_ = value; }

    // Hz and V of now, the distance values, the angles latched with them and
    // the target height of the last distance measurement; true when Hz, V and
    // target height are all there.
    bool readFromInstrument();
    // Hz and V become those latched with the distance; false (nothing changed)
    // when either is missing.
    bool takeAnglesOfDistance();

private:
    double hz_;
    double v_;
    double distanceHz_;
    double distanceV_;
    double slopeDistance_;
    double horizontalDistance_;
    double heightDifference_;
    double targetHeight_;
};

// The measuring conditions taken with a measurement (switches 1 when on).
struct SOR_MeasCondT {
    std::uint8_t hzRight = 1;
    std::uint8_t hzCorrection = 1;
    std::uint8_t standingAxis = 1;
    std::uint8_t collimation = 1;
    std::uint8_t compensator = 1;
    double prismConstant = 0.0;
    std::int16_t edmMode = 0;
    std::int16_t prismType = 0;
};

// One face of a backsight point, or the mean or difference of the two faces.
struct SOR_FaceMeasT {
    std::uint8_t valid = 0;
    std::uint8_t distanceValid = 0;
    double targetHeight = 0.0;
    double hz = 0.0;
    double v = 0.0;
    double slopeDistance = 0.0;
    double horizontalDistance = 0.0;
    double heightDifference = 0.0;
    SOR_MeasCondT conditions;
    // The measurement record stored for this face; unset when none.
    FSRecordKeyT recordKey;
};

struct SOR_MeasSetT {
    double projectionPpm = 0.0;
    double heightReductionPpm = 0.0;
    double refraction = 1.0;
    SOR_FaceMeasT faceI;
    SOR_FaceMeasT faceII;
    SOR_FaceMeasT mean;
};

struct SOR_ResidualT {
    double hz = 0.0;
    double distance = 0.0;
    double height = 0.0;
    double lateral = 0.0;
};

struct SOR_TargetT {
    SOR_CoordPointC point;
    SOR_MeasSetT measurements;
    SOR_ResidualT residuals;
};

// The bearing atan2(dE, dN) in [0, 2π); 0 for a zero vector.
double gridBearing(double dE, double dN);
// a brought within half a turn of the reference: a is first reduced with
// fmod (which keeps its sign), then moved by a turn when still further off.
double nearAngle(double a, double reference);
// The face-I equivalent of the two faces; false (mean invalid, values no
// value) when neither face is valid.
bool meanOfFaces(SOR_FaceMeasT& mean, const SOR_FaceMeasT& faceI, const SOR_FaceMeasT& faceII);
// The differences of the two faces, as a face record; a distance value that
// only one face has clears the distance flags of both faces.
void faceDifferences(SOR_FaceMeasT& difference, SOR_FaceMeasT& faceI, SOR_FaceMeasT& faceII);
void readMeasConditions(SOR_MeasCondT& conditions);
// Whether the two faces of a backsight agree (the differences of faceDifferences):
// Hz deviation and V difference within 0.01570796 rad, slope distances within
// 0.2 m, target heights within 0.0002 m.
bool facesAgree(const SOR_FaceMeasT& difference);
// The switches, prism constant, EDM mode and prism type into a measurement record.
void applyMeasConditions(FSMeasurementC& record, const SOR_MeasCondT& conditions);
// Job, date and time, the program's id and the sub-id of set orientation, record flag 0.
void stampOrientationRecord(FSFieldbookItemC& record, const char* jobName, std::uint8_t applicationId);

class SOR_OrientationC {
public:
    static constexpr int kMaxPoints = 5;
    // The second application byte of every record that set orientation writes.
    static constexpr std::uint8_t kSubId = 103;

    SOR_OrientationC();
    SOR_OrientationC(const SOR_OrientationC&) = delete;
    SOR_OrientationC& operator=(const SOR_OrientationC&) = delete;

    // Back to the state of construction: no job, station or points, no results.
    void reset();
    // Job, target height, station and the correction values from the
    // instrument; the table and the results stay.
    void reloadSettings();

    // Makes the point current: the entry with its id, else a new entry after
    // the completed points (1-based index); -1 with five completed points.
    int addOrSelectPoint(const SOR_CoordPointC& point);
    int findPoint(const char* pointId) const;
    int selectPoint(int index);
    // Null when no point is current.
    SOR_CoordPointC* getCurrentPoint();
    SOR_TargetT* getCurrentTarget();
    void completeCurrentPoint();
    // Files the measurement into the face of the current point that its V names.
    void storeMeasurement(bool valid, const MeasurementC& measurement, const SOR_MeasCondT& conditions);
    void clearFace(int face, std::uint8_t value);

    bool updateRunningOrientation();
    bool computeOrientation();
    // Hz of now turned to a grid bearing with the orientation correction; no value without one.
    double getOrientedHz();

    // From the station to table point index (1-based; negative: the current point).
    double bearingOfPoint(int index);
    bool bearingDistanceHeight(double& bearing, double& distance, double& heightDifference,
                               const SOR_CoordPointC& point) const;
    int countUsablePoints() const;
    int countFaceIPoints() const;
    bool isOrientationSet() const { return orientationSet_ != 0; }
    void setOrientationSet(bool set) { orientationSet_ = set ? 1 : 0; }

    // The records of the measurement just filed for the current point.
    bool storeCurrentRecords();
    // Deletes the face measurement records of the current point; true when both were there.
    bool removeCurrentRecords();
    // The orientation result and one residual record per completed point.
    bool storeResults();
    // Backsight, new Hz, orientation and face into the instrument.
    bool setInstrumentOrientation();
    // The point-bearing record under the key; an empty point when there is none.
    void loadPointByKey(const FSRecordKeyT& key, SOR_CoordPointC& point) const;
    // The newest station record of the job with that id.
    static bool findStationRecord(const char* jobName, const char* stationId, FSRecordKeyT& key);

    // Manual orientation and direction entry.
    static bool writeBacksightToInstrument(const char* pointId, const char* code, double east, double north,
                                           double height);
    static bool setManualOrientation(const char* pointId, double bearing, std::uint8_t faceFlag);
    static bool storeTargetPointRecord(const char* pointId, const char* code, double east, double north,
                                       double height, const char* jobName, std::uint8_t applicationId);
    static bool storeOrientationResultRecord(const char* pointId, double orientation, int numberOfPoints,
                                             int status, int methodSelector, double value1, double value2,
                                             const char* jobName, std::uint8_t applicationId);
    static void setHzFaceStatus(std::uint8_t faceFlag);

    // The fields the dialogs and the program read and set.
    std::uint8_t recordsPending = 0;
    std::uint8_t faceFlag = 1;
    std::uint8_t targetRecordWritten = 0;
    std::uint8_t applicationId = 0;
    char jobName[kSetupTextSize] = {};
    StationPointC station;
    double targetHeight;
    int numPoints = 0;
    int numCompleted = 0;
    int currentPoint = 0;
    SOR_TargetT points[kMaxPoints];
    double orientationCorrection;
    double standardDeviation;
    double runningOrientation;
    double backsightBearing;
    double projectionPpm;
    double heightReductionPpm;
    double refraction;
    PointSearchRequestC pointSearch;
    UIStringC pointSearchId;

private:
    bool isCurrentInTable() const;
    // The face measurement record of table point index (0-based) and face slot (0, 1, 2 mean).
    bool fillMeasurementRecord(int index, int face, FSMeasurementC& record) const;
    bool storeFaceRecord(int index, int face);

    std::uint8_t orientationSet_ = 0;
};
