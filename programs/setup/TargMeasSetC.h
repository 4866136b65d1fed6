#pragma once
// The target measurement set of free station and height transfer: per
// target its face I and face II measurements, its known point and whether the
// surveyor left it out, with the counts the programs ask before they compute,
// the plausibility of the stored values, the face mean that the computations
// take as the target's observation and the face differences that the
// measuring dialogs check. The owner (a free-station or height-transfer model)
// keeps the entries; the set only looks at them. Missing values are the
// program's no-value double.
#include <cstdint>

#include "programs/setup/AppCoordPointAdapterC.h"

// One target measured in one face, or (difference kind) the differences of the two faces.
struct TargetFaceMeasC {
    explicit TargetFaceMeasC(std::uint8_t kind = 0);

    double hz;                       // radians
    double v;                        // zenith angle, radians
    double slopeDistance;            // metres
    double targetHeight;             // metres
    double projectionPpm;  // ppm
    double heightReductionPpm; // ppm
    double refraction;
    std::uint8_t measured;
    std::uint8_t differenceKind;
};

// measured 0 also sets the seven values to no value; 1 changes nothing else.
void setFaceMeasured(TargetFaceMeasC& face, std::uint8_t measured);

// One target: both faces (of kind 0), the known point and the excluded flag.
struct TargetMeasEntryC {
    TargetFaceMeasC faceI;
    TargetFaceMeasC faceII;
    AppCoordPointAdapterC point;
    std::uint8_t excluded = 0;
};

// Copies both faces whole, the point's id, code and coordinates and the excluded flag.
void copyTargMeas(TargetMeasEntryC& destination, const TargetMeasEntryC& source);
// The slope distance of face I or face II is present.
bool hasDistance(const TargetMeasEntryC& entry);
// V, slope distance and target height all present.
bool isFaceComplete(const TargetFaceMeasC& face);
bool hasCompleteFace(const TargetMeasEntryC& entry);
// The plausibility of one face; a missing value always passes.
bool isFaceValid(const TargetFaceMeasC& face);
// The point is set (ids of at most 17 characters) and both faces are plausible.
bool isTargMeasValid(const TargetMeasEntryC& entry);
// The target's observation: the mean of the faces, a face II reading turned
// to face I unless keepFaceII is 1. The result keeps its kind.
void computeFaceMean(const TargetMeasEntryC& entry, TargetFaceMeasC& result, std::uint8_t keepFaceII);
// How far two Hz readings of one target in the two faces lie from a half turn apart.
double hzFaceDeviation(double hzI, double hzII);
// Face I minus face II; the Hz difference is the deviation from a half turn.
void computeFaceDifferences(const TargetMeasEntryC& entry, TargetFaceMeasC& result);

class TargMeasSetIC {
public:
    virtual std::uint16_t getCount() const = 0;
    // Entries whose point id is not empty.
    virtual int getNumOfIdentified() const = 0;
    // Per identified target with East, North and a measured face: one for the
    // direction and one more when it has a distance.
    virtual int getNumOfPlanObservations() const = 0;
    // Targets with a known Height, a measured face and a complete face.
    virtual int getNumOfHeightObservations() const = 0;
    // The entry, or a read-only empty entry shared by all sets when the index is not below the count.
    virtual const TargetMeasEntryC* getEntry(int index) const = 0;
    // Copies the entry into place; nothing when the index is out of range.
    virtual void setEntry(int index, const TargetMeasEntryC& entry) = 0;
    // Both faces of every entry unmeasured; points, kinds and excluded flags stay.
    virtual void resetMeasurements() = 0;
    // False without entries; true for none; else whether every entry is plausible.
    virtual bool isValid() const = 0;
    virtual ~TargMeasSetIC() = default;
};

class TargMeasSetC : public TargMeasSetIC {
public:
    TargMeasSetC() = default;
    // The owner hands over its entries after constructing them; they stay the owner's.
    void setEntries(TargetMeasEntryC* entries, std::uint16_t count);

    std::uint16_t getCount() const override { return count_; }
    int getNumOfIdentified() const override;
    int getNumOfPlanObservations() const override;
    int getNumOfHeightObservations() const override;
    const TargetMeasEntryC* getEntry(int index) const override;
    void setEntry(int index, const TargetMeasEntryC& entry) override;
    void resetMeasurements() override;
    bool isValid() const override;
    // As getNumOfPlanObservations, over the entries not excluded.
    int getNumOfIncludedPlanObservations() const;

private:
    int countPlanObservations(bool skipExcluded) const;

    std::uint16_t count_ = 0;
    TargetMeasEntryC* entries_ = nullptr;
};
