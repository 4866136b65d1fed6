// The numeric routines under the station adjustments, against hand-computed
// values: directions and azimuths, the Cholesky inverse of a matrix whose
// inverse is known in fractions, the vanishing pivots, the sort and median,
// the weights and outlier flags, and the quantiles behind the variance test.
#include "programs/setup/LeastSquaresRoutines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "programs/cogo/ChiSquareQuantile.h"
#include "programs/traverse/NormalQuantile.h"
#include "ui/adapters/FieldUnits.h"

namespace {

// Feeds the numeric routines small literal inputs and compares the results with fractions and sums
// that can be followed on paper. The tests share no fixture, so each builds its own matrices and
// lists. Call order matters in the matrix tests: the inversion overwrites its argument and the
// solver takes that inverse, while weighted rows must exist before they are summed into the normal
// matrix, and an unknown is fixed only after the sums are complete.
constexpr double kPi = station_adjustment::kPi;

TEST(LeastSquaresRoutines, BearingsDirectionsAndAzimuthsFromDifferences)
{
    struct CaseT {
        double dE;
        double dN;
        double bearing;
    };
    const CaseT cases[] = {
        {0.0, 0.0, 0.0},          {0.0, 1.0, 0.0},          {1.0, 0.0, std::atan2(1.0, 0.0)},
        {0.0, -1.0, std::atan2(0.0, -1.0)}, {1.0, -1.0, std::atan2(1.0, -1.0)},
        {-1.0, 0.0, std::atan2(-1.0, 0.0) + station_adjustment::kTwoPi},
        {1e-13, -1e-13, 0.0}, // both below the zero limit
    };
    for (const CaseT& c : cases) {
        // The expected values use the same std::atan2 expressions, so agreement to a few units in
        // the last place can be asked. (-1, 0) gives -π/2 and needs the added turn to reach 3π/2.
        EXPECT_DOUBLE_EQ(bearingFromDifferences(c.dE, c.dN), c.bearing) << c.dE << ", " << c.dN;
    }
    // The documented values: π/2, π, 3π/4 and 3π/2 for the azimuth.
    EXPECT_NEAR(azimuthFromDifferences(1.0, 0.0), kPi / 2.0, 1e-14);
    EXPECT_NEAR(azimuthFromDifferences(0.0, -1.0), kPi, 1e-14);
    EXPECT_NEAR(azimuthFromDifferences(1.0, -1.0), 3.0 * kPi / 4.0, 1e-14);
    EXPECT_NEAR(azimuthFromDifferences(-1.0, 0.0), 3.0 * kPi / 2.0, 1e-14);
    EXPECT_EQ(azimuthFromDifferences(0.0, 0.0), 0.0);
    // A missing difference on either side comes back as the no-value marker, not as an angle.
    EXPECT_EQ(azimuthFromDifferences(field_units::kNoValue, 1.0), field_units::kNoValue);
    EXPECT_EQ(azimuthFromDifferences(1.0, field_units::kNoValue), field_units::kNoValue);
    // A direction below the orientation comes out one turn up.
    EXPECT_NEAR(directionFromDifferences(1.0, 1.0, 1.0), kPi / 4.0 - 1.0 + station_adjustment::kTwoPi, 1e-14);
    // π/2 − 0.5 is already positive, so no turn is added; above, π/4 − 1 is about −0.215 and
    // becomes 6.069.
    EXPECT_NEAR(directionFromDifferences(1.0, 0.0, 0.5), kPi / 2.0 - 0.5, 1e-14);
}

TEST(LeastSquaresRoutines, CholeskyInverseOfAKnownMatrix)
{
    // Symmetric with determinant 72, hence the fractions over 72 and its divisors.
    NormalMatrixT normal = {{4, 2, 0, 0}, {2, 5, 1, 0}, {0, 1, 3, 1}, {0, 0, 1, 2}};
    // The inverse by Gauss-Jordan elimination in fractions.
    const double expected[4][4] = {{23.0 / 72, -5.0 / 36, 1.0 / 18, -1.0 / 36},
                                   {-5.0 / 36, 5.0 / 18, -1.0 / 9, 1.0 / 18},
                                   {1.0 / 18, -1.0 / 9, 4.0 / 9, -2.0 / 9},
                                   {-1.0 / 36, 1.0 / 18, -2.0 / 9, 11.0 / 18}};
    // Returns 0 on success and leaves the inverse in place of the matrix. The assert stops the
    // test before meaningless elements are compared.
    ASSERT_EQ(invertNormalMatrix(normal), 0);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(normal[r][c], expected[r][c], 1e-14) << r << "," << c;
        }
    }
    const double rhs[4] = {1, 2, 3, 4};
    double x[4] = {};
    // Takes the inverse, so it must follow the inversion. x[0] comes to (23 − 20 + 12 − 8)/72 =
    // 7/72.
    solveNormalEquations(x, rhs, normal);
    // 23/72 − 10/36 + 3/18 − 4/36 and so on.
    EXPECT_NEAR(x[0], 23.0 / 72 - 10.0 / 36 + 3.0 / 18 - 4.0 / 36, 1e-14);
    EXPECT_NEAR(x[3], -1.0 / 36 + 2.0 / 18 - 6.0 / 9 + 44.0 / 18, 1e-14);
}

TEST(LeastSquaresRoutines, VanishingPivotsAreReportedAndLeaveTheMatrix)
{
    struct CaseT {
        const char* name;
        NormalMatrixT normal;
        // The zero-based position of the vanishing pivot, except that a failure at the very first
        // is also 1, because 0 means success.
        int pivot;
    };
    const CaseT cases[] = {
        {"first pivot zero", {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},
        {"second column equals the first", {{2, 2, 0, 0}, {2, 2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},
        {"third row dependent", {{1, 0, 1, 0}, {0, 1, 1, 0}, {1, 1, 2, 0}, {0, 0, 0, 1}}, 2},
        {"fixed unknowns and a zero scale", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}}, 3},
        // Each pivot alone is fine, their product is not.
        {"tiny pivots", {{1e-5, 0, 0, 0}, {0, 1e-5, 0, 0}, {0, 0, 1e-5, 0}, {0, 0, 0, 1}}, 2},
    };
    for (const CaseT& c : cases) {
        // The inversion works in place and the cases are const, so each one runs on a copy.
        NormalMatrixT normal;
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 4; ++k) {
                normal[r][k] = c.normal[r][k];
            }
        }
        EXPECT_EQ(invertNormalMatrix(normal), c.pivot) << c.name;
        // In the second case elimination would turn this 2 into 2 − 2·2/2 = 0, so a reduced value
        // written back would show.
        EXPECT_EQ(normal[1][1], c.normal[1][1]) << c.name;
    }
}

TEST(LeastSquaresRoutines, NormalEquationsFromWeightedRows)
{
    const DesignRowT rows[2] = {{1, 0, -1, 0}, {0, 2, -1, 0}};
    const double weights[2] = {2.0, 0.5};
    const double misclosures[2] = {0.1, -0.2};
    DesignRowT weighted[2];
    weightRows(2, rows, weights, weighted);
    EXPECT_EQ(weighted[1][1], 1.0);
    NormalMatrixT normal = {};
    addNormalMatrix(2, rows, weighted, normal);
    // Each element sums weight times both coefficients over the rows: [2][2] is 2·1 + 0.5·1 = 2.5,
    // and [1][2] is 0.5·2·(−1) = −1.
    EXPECT_EQ(normal[0][0], 2.0);
    EXPECT_EQ(normal[1][1], 2.0);
    EXPECT_EQ(normal[2][2], 2.5);
    EXPECT_EQ(normal[0][2], -2.0);
    EXPECT_EQ(normal[1][2], -1.0);
    double rhs[4] = {};
    addRightHandSide(2, weights, misclosures, rows, rhs);
    EXPECT_NEAR(rhs[0], 0.2, 1e-15);
    EXPECT_NEAR(rhs[1], -0.2, 1e-15);
    EXPECT_NEAR(rhs[2], -0.2 + 0.1, 1e-15);
    // The equation of unknown 1 becomes 1·x = 0: it gets no correction, and its pivot stays usable
    // for the inversion.
    fixUnknown(1, rhs, normal);
    EXPECT_EQ(normal[1][1], 1.0);
    EXPECT_EQ(normal[1][2], 0.0);
    EXPECT_EQ(normal[2][1], 0.0);
    EXPECT_EQ(rhs[1], 0.0);
}

TEST(LeastSquaresRoutines, HeapSortAndMedianOnOneBasedLists)
{
    // The 99 occupies the ignored position 0; a list read from positions 0 to 2 would have the
    // median 3 instead of 2.
    double odd[] = {99.0, 3.0, 1.0, 2.0};
    EXPECT_EQ(median(odd, 3), 2.0);
    EXPECT_EQ(odd[0], 99.0) << "position 0 is not part of the list";
    // With an even count the two middle values are averaged, here 2 and 3.
    double even[] = {0.0, 4.0, 1.0, 3.0, 2.0};
    EXPECT_EQ(median(even, 4), 2.5);
    double values[] = {0.0, 5.0, -1.0, 5.0, 3.5, 0.0, 12.0, -7.25};
    sortAscending(7, values);
    const double sorted[] = {0.0, -7.25, -1.0, 0.0, 3.5, 5.0, 5.0, 12.0};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(values[i], sorted[i]) << i;
    }
    double single[] = {0.0, 4.5};
    EXPECT_EQ(median(single, 1), 4.5);
}

TEST(LeastSquaresRoutines, WeightsOutlierFlagsAndSums)
{
    const double sigmas[3] = {0.5, 1.0, 2.0};
    const double residuals[3] = {0.5, 0.25, -3.0};
    double weights[3] = {};
    // Robust: 1/v² from |v| equal to σ on.
    computeWeights(3, true, weights, 0.0, sigmas, residuals, true);
    // At |v| = σ both formulas agree, 1/0.5² = 4, so the weight does not jump at the limit.
    EXPECT_EQ(weights[0], 1.0 / 0.25);
    EXPECT_EQ(weights[1], 1.0);
    EXPECT_EQ(weights[2], 1.0 / 9.0);
    // Without the per-observation option the common sigma 0.5 applies, giving 1/0.5² = 4 where the
    // third sigma of 2.0 would give 0.25.
    computeWeights(3, false, weights, 0.5, sigmas, residuals, false);
    EXPECT_EQ(weights[2], 4.0);

    double sum = 1.0;
    // Adds to the incoming sum of 1.0 and divides by the sigmas here: the last term is 9/4,
    // whereas the weight of 4 would make it 36.
    sumWeightedSquares(sum, 3, weights, 4.0, residuals, 0, sigmas, true);
    EXPECT_NEAR(sum, 1.0 + 1.0 + 0.0625 + 9.0 / 4.0, 1e-15);

    ResidualT records[3];
    const double computed[3] = {1.0, station_adjustment::kMissing, 2.0};
    const double compact[2] = {0.9, -1.1};
    // The compact list has no slot for the missing observation, so its second value belongs to the
    // third record.
    scatterResiduals(records, computed, 3, compact);
    EXPECT_EQ(records[0].residual, 0.9);
    EXPECT_EQ(records[1].residual, station_adjustment::kMissing);
    EXPECT_EQ(records[2].residual, -1.1);
    // 0.9 exceeds 0.5 as well but stays unflagged, so the argument is not a plain limit on the
    // residual's size.
    EXPECT_EQ(flagOutliers(records, 0.5, 3, nullptr, false), 1);
    EXPECT_EQ(records[0].outlier, 0);
    EXPECT_EQ(records[1].outlier, 0) << "a missing residual is never flagged";
    EXPECT_EQ(records[2].outlier, 1);

    int counter = 0;
    const double values[3] = {0.2, -0.6, 0.4};
    // Returns the mean of the values within the threshold, (0.2 + 0.4)/2, and adds those beyond it
    // to the counter.
    EXPECT_NEAR(countBeyondThreshold(3, values, 0.5, counter, nullptr, false), 0.3, 1e-15);
    EXPECT_EQ(counter, 1);
    // Only −0.6 is passed, so nothing is left to average and the result is 0; the counter runs on
    // from 1.
    EXPECT_EQ(countBeyondThreshold(1, values + 1, 0.5, counter, nullptr, false), 0.0);
    EXPECT_EQ(counter, 2);

    // The limits differ by position: 0.0005 passes in the first two, while 1.1e-5 in the third is
    // already too much. The last is held against the argument, and equality passes.
    const double converged[4] = {0.0005, -0.0005, 1e-5, 2e-6};
    EXPECT_FALSE(isNotConverged(converged, 2e-6));
    const double notYet[4] = {0.0, 0.0, 1.1e-5, 0.0};
    EXPECT_TRUE(isNotConverged(notYet, 1e-6));
}

TEST(LeastSquaresRoutines, QuantilesAndTheVarianceTest)
{
    // The approximation's own values, not the exact quantiles.
    EXPECT_NEAR(inverseNormalDistribution(0.5), 3.4353e-6, 1e-9);
    EXPECT_NEAR(inverseNormalDistribution(0.95), 1.644492, 1e-6);
    EXPECT_NEAR(inverseNormalDistribution(0.05), -inverseNormalDistribution(0.95), 1e-12);
    // With n = 1 and a normal quantile near 0, the cube approximation gives (1 − 2/9)³ = 0.4705;
    // the exact quantile is about 0.4549.
    EXPECT_NEAR(chiSquareQuantile(0.5, 1), 0.4705, 1e-4);
    EXPECT_NEAR(chiSquareQuantile(0.95, 10), 18.289, 1e-3);
    EXPECT_NEAR(chiSquareQuantile(0.95, 1), 3.7455, 1e-4);
    EXPECT_NEAR(chiSquareQuantile(0.025, 10), 3.2217, 1e-4);
    EXPECT_NEAR(chiSquareQuantile(0.975, 10), 20.4850, 1e-4);

    // At 95 % with 10 degrees of freedom 10·σ² must lie in [3.2217, 20.4850].
    struct CaseT {
        double varianceFactor;
        int degreesOfFreedom;
        bool accepted;
    };
    // Times 10 the factors give 10, 20, 21, 3.3 and 3.0, close to both bounds. Without degrees of
    // freedom there is nothing to test, so even 50 and 0 are accepted.
    const CaseT cases[] = {{1.0, 10, true}, {2.0, 10, true}, {2.1, 10, false}, {0.33, 10, true},
                           {0.3, 10, false}, {50.0, 0, true}, {0.0, 0, true}};
    for (const CaseT& c : cases) {
        EXPECT_EQ(isVarianceFactorAccepted(c.varianceFactor, 95.0, c.degreesOfFreedom), c.accepted)
            << c.varianceFactor << " with " << c.degreesOfFreedom;
    }
}

} // namespace
