// The target measurement set: face means and face differences across the
// zero direction and in one face only, the counts the programs ask, the
// plausibility of faces and entries, and the read-only fallback entry.
#include "programs/setup/TargMeasSetC.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/adapters/FieldUnits.h"

namespace {

using field_units::kNoValue;
// Both constants stop after 14 decimals. The resulting error of a few 1e-15 is far below the 1e-12
// and 1e-9 tolerances used below, and kTwoPi is exactly twice kPi, so a face II built from them
// lies a consistent half turn away.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

// Builds a face whose measured flag is set even when values are missing. With the defaults it is a
// sight with directions but no distance or target height. Refraction, projectionPpm and the kind
// keep what the constructor gave them, so a test that needs them sets them afterwards.
TargetFaceMeasC measuredFace(double hz, double v, double slope = kNoValue, double targetHeight = kNoValue)
{
    TargetFaceMeasC face;
    face.hz = hz;
    face.v = v;
    face.slopeDistance = slope;
    face.targetHeight = targetHeight;
    face.measured = 1;
    return face;
}

// Only the faces are filled. The point and the excluded flag stay as a new entry has them, which
// is enough for the two functions that compute from faces alone.
TargetMeasEntryC entryWith(const TargetFaceMeasC& one, const TargetFaceMeasC& two)
{
    TargetMeasEntryC entry;
    entry.faceI = one;
    entry.faceII = two;
    return entry;
}

TEST(TargMeasSet, FaceMeans)
{
    // keepFaceII goes straight into computeFaceMean as its third argument; hz and v are the
    // expected results.
    struct CaseT {
        const char* name;
        TargetFaceMeasC one;
        TargetFaceMeasC two;
        std::uint8_t keepFaceII;
        double hz;
        double v;
    };
    const TargetFaceMeasC none;
    const CaseT cases[] = {
        {"across the zero direction", measuredFace(0.1, 1.5), measuredFace(0.1 + kPi, kTwoPi - 1.5), 0, 0.1, 1.5},
        {"face I past zero, face II short of a half turn", measuredFace(0.0001, 1.5),
         measuredFace(kPi - 0.0003, kTwoPi - 1.5), 0, kTwoPi - 0.0001, 1.5},
        {"face I beyond a half turn", measuredFace(6.2, 1.4), measuredFace(6.2 - kPi, kTwoPi - 1.4), 0, 6.2, 1.4},
        {"both faces, plain", measuredFace(1.0, 1.5), measuredFace(1.0 + kPi + 0.0002, kTwoPi - 1.5 - 0.0004), 0,
         1.0 + 0.0001, 1.5 + 0.0002},
        {"face II only, turned to face I", none, measuredFace(1.0, 4.5), 0, 1.0 + kPi, kTwoPi - 4.5},
        {"face II only, kept", none, measuredFace(1.0, 4.5), 1, 1.0, 4.5},
        {"face I only", measuredFace(2.0, 1.2), none, 0, 2.0, 1.2},
    };
    for (const CaseT& c : cases) {
        TargetFaceMeasC mean;
        computeFaceMean(entryWith(c.one, c.two), mean, c.keepFaceII);
        EXPECT_NEAR(mean.hz, c.hz, 1e-12) << c.name;
        EXPECT_NEAR(mean.v, c.v, 1e-12) << c.name;
        EXPECT_EQ(mean.measured, 1) << c.name;
        EXPECT_EQ(mean.refraction, 0.13) << c.name << ": neither face carries a refraction";
        EXPECT_EQ(mean.projectionPpm, 0.0) << c.name;
    }

    TargetFaceMeasC one = measuredFace(1.0, 1.5, 100.0, 1.5);
    one.refraction = 0.2;
    TargetFaceMeasC two = measuredFace(1.0 + kPi, kTwoPi - 1.5, 100.02, kNoValue);
    two.projectionPpm = 4.0;
    TargetFaceMeasC mean(1);
    computeFaceMean(entryWith(one, two), mean, 0);
    EXPECT_NEAR(mean.slopeDistance, 100.01, 1e-12);
    EXPECT_EQ(mean.targetHeight, 1.5);
    EXPECT_EQ(mean.refraction, 0.2);
    EXPECT_EQ(mean.projectionPpm, 4.0);
    EXPECT_EQ(mean.differenceKind, 1) << "the result keeps its kind";

    // Values without a measured face are cleared.
    TargetFaceMeasC stale = measuredFace(1.0, 1.5);
    // The angles are still in the face, so this shows that the flag decides and not the values.
    // The mean still holds the previous result, which must be overwritten, and the 0.13 default
    // for refraction does not apply here.
    stale.measured = 0;
    computeFaceMean(entryWith(stale, TargetFaceMeasC()), mean, 0);
    EXPECT_EQ(mean.measured, 0);
    EXPECT_EQ(mean.hz, kNoValue);
    EXPECT_EQ(mean.refraction, kNoValue);
}

TEST(TargMeasSet, FaceDifferences)
{
    // A slope of kNoValue means that no distance difference is expected, which is not the same as
    // a difference of zero.
    struct CaseT {
        const char* name;
        TargetFaceMeasC one;
        TargetFaceMeasC two;
        double hz;
        double v;
        double slope;
    };
    // Hz is the distance from an exact half turn, without sign: 0.1 - 3.2416 + π is about
    // -0.000007 and is expected as its absolute value, while 3.2400 gives about +0.0016. Two faces
    // without distances leave the slope difference missing, but a single face gives 0.0 in all
    // three values, although it has a distance of 50.0.
    const CaseT cases[] = {
        {"a half turn apart", measuredFace(0.1, 1.5, 50.0), measuredFace(0.1 + kPi, kTwoPi - 1.5, 50.0), 0.0, 0.0, 0.0},
        {"face II a little beyond the half turn", measuredFace(0.1, 1.5, 50.0),
         measuredFace(3.2416, kTwoPi - 1.5 + 0.001, 49.99), std::fabs(0.1 - 3.2416 + kPi), 0.001, 0.01},
        {"face II a little short of it", measuredFace(0.1, 1.5), measuredFace(3.2400, kTwoPi - 1.5), 0.1 - 3.2400 + kPi, 0.0,
         kNoValue},
        {"one face only", measuredFace(0.1, 1.5, 50.0), TargetFaceMeasC(), 0.0, 0.0, 0.0},
    };
    for (const CaseT& c : cases) {
        TargetFaceMeasC difference(1);
        computeFaceDifferences(entryWith(c.one, c.two), difference);
        EXPECT_NEAR(difference.hz, c.hz, 1e-9) << c.name;
        EXPECT_NEAR(difference.v, c.v, 1e-9) << c.name;
        if (c.slope == kNoValue) {
            EXPECT_EQ(difference.slopeDistance, kNoValue) << c.name;
        } else {
            EXPECT_NEAR(difference.slopeDistance, c.slope, 1e-9) << c.name;
        }
        EXPECT_EQ(difference.refraction, kNoValue) << c.name << ": a correction needs both faces";
    }
}

TEST(TargMeasSet, CountsOverTheEntries)
{
    TargetMeasEntryC entries[5];
    TargMeasSetC set;
    // The set works on the caller's array and makes no copy, so the entries filled in below are
    // seen by the counts. The array has to outlive the set.
    set.setEntries(entries, 5);
    // 0: a direction and a slope distance on face II only; 1: good coordinates, never measured;
    // 2: no East; 3: only a Height and a complete face; 4: excluded, direction only.
    for (int i = 0; i < 5; ++i) {
        entries[i].point.setPointId("T");
        entries[i].point.setEast(100.0 + i);
        entries[i].point.setNorth(200.0);
    }
    entries[0].faceI = measuredFace(0.2, 1.5);
    entries[0].faceII = measuredFace(0.2 + kPi, kTwoPi - 1.5, 30.0);
    entries[2].point.setEast(kNoValue);
    entries[2].faceI = measuredFace(0.4, 1.5, 40.0, 1.5);
    entries[3].point.setHeight(12.0);
    entries[3].faceI = measuredFace(0.6, 1.5, 60.0, 1.6);
    entries[4].faceI = measuredFace(0.8, 1.5);
    entries[4].excluded = 1;

    EXPECT_EQ(set.getCount(), 5);
    EXPECT_EQ(set.getNumOfIdentified(), 5);
    // Entry 0 gives a direction and a distance, although the distance is on face II only. Entry 1
    // has no measurement and entry 2 no East, so both give nothing. Entry 3 gives two and entry 4
    // its direction. The included count drops that last one, because entry 4 is excluded.
    EXPECT_EQ(set.getNumOfPlanObservations(), 2 + 2 + 1);
    EXPECT_EQ(set.getNumOfIncludedPlanObservations(), 2 + 2);
    // Only entry 3 has a point height together with V, slope distance and target height. Entry 2
    // has the same complete face but no height for its point.
    EXPECT_EQ(set.getNumOfHeightObservations(), 1);

    set.resetMeasurements();
    EXPECT_EQ(set.getNumOfPlanObservations(), 0);
    EXPECT_EQ(entries[0].faceII.slopeDistance, kNoValue);
    EXPECT_STREQ(entries[0].point.getPointId(), "T") << "the points stay";
    EXPECT_EQ(entries[4].excluded, 1);

    // A set that was never given an array is invalid but can still be counted. A set given an
    // array with a count of zero is valid.
    TargMeasSetC empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.getNumOfIdentified(), 0);
    TargMeasSetC none;
    none.setEntries(entries, 0);
    EXPECT_TRUE(none.isValid());
}

TEST(TargMeasSet, PlausibilityOfFacesAndEntries)
{
    struct CaseT {
        const char* name;
        std::uint8_t kind;
        double hz;
        double v;
        double slope;
        double refraction;
        bool valid;
    };
    // The kind selects the ranges. A measurement needs Hz from 0 to below a full turn and no
    // negative distance; a difference may be negative in each value, but a full turn in Hz or a
    // refraction below -1 is still refused. Missing values pass.
    const CaseT cases[] = {
        {"a good measurement", 0, 0.5, 1.5, 10.0, 0.13, true},
        {"all missing", 0, kNoValue, kNoValue, kNoValue, kNoValue, true},
        {"negative Hz in a measurement", 0, -0.5, 1.5, 10.0, 0.13, false},
        {"Hz of a full turn", 0, kTwoPi, 1.5, 10.0, 0.13, false},
        {"negative distance", 0, 0.5, 1.5, -0.1, 0.13, false},
        {"refraction above 1", 0, 0.5, 1.5, 10.0, 1.1, false},
        {"negative Hz as a difference", 1, -0.5, -0.1, -3.0, -0.5, true},
        {"difference of a full turn", 1, kTwoPi, 0.0, 0.0, 0.0, false},
        {"refraction difference below -1", 1, 0.0, 0.0, 0.0, -1.5, false},
    };
    // The measured flag is not set here, so the ranges are checked whether or not the face counts
    // as measured.
    for (const CaseT& c : cases) {
        TargetFaceMeasC face(c.kind);
        face.hz = c.hz;
        face.v = c.v;
        face.slopeDistance = c.slope;
        face.refraction = c.refraction;
        EXPECT_EQ(isFaceValid(face), c.valid) << c.name;
    }

    TargetMeasEntryC entries[2];
    TargMeasSetC set;
    set.setEntries(entries, 2);
    EXPECT_TRUE(set.isValid());
    // One bad value in the second face of the last entry is enough to make the whole set invalid.
    entries[1].faceII = measuredFace(-1.0, 1.5);
    EXPECT_FALSE(set.isValid());
    entries[1].faceII = TargetFaceMeasC();
    entries[0].point.setCode("CODE");
    EXPECT_TRUE(isTargMeasValid(entries[0]));
}

TEST(TargMeasSet, AnIndexOutOfRangeReadsTheFallbackAndWritesNothing)
{
    TargetMeasEntryC entries[2];
    TargMeasSetC set;
    set.setEntries(entries, 2);
    TargetMeasEntryC target;
    target.point.setPointId("NEW");
    target.faceI = measuredFace(1.0, 1.5, 20.0);
    target.excluded = 1;
    set.setEntry(1, target);
    EXPECT_STREQ(entries[1].point.getPointId(), "NEW");
    EXPECT_EQ(entries[1].faceI.slopeDistance, 20.0);
    EXPECT_TRUE(hasDistance(entries[1]));
    EXPECT_EQ(set.getEntry(1), &entries[1]);

    // Index 2 is one past the end. It and -1 lead to the same entry outside the array, and the
    // empty set below returns that entry too, so it is shared between sets. A write that reached
    // it would show up in every one of them.
    const TargetMeasEntryC* fallback = set.getEntry(2);
    EXPECT_NE(fallback, &entries[0]);
    EXPECT_NE(fallback, &entries[1]);
    EXPECT_EQ(fallback, set.getEntry(-1));
    set.setEntry(2, target);
    EXPECT_STREQ(fallback->point.getPointId(), "") << "the fallback stays a new entry";
    EXPECT_EQ(fallback->faceI.measured, 0);
    TargMeasSetC empty;
    EXPECT_EQ(empty.getEntry(0), fallback);
}

} // namespace
