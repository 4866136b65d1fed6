// The rotation and the shift of point arrays: a quarter turn both ways, the
// inverse as the transpose, missing coordinates that the matrix does or does
// not need, and a shift undone by its opposite.
#include <gtest/gtest.h>

#include <cmath>

#include "appsvc/Geometry.h"
#include "programs/road/PointRotationC.h"
#include "programs/road/PointShiftC.h"

namespace {

// Missing coordinates are marked with HUGE_VAL, which is positive infinity under IEEE arithmetic.
// It compares equal to itself, so EXPECT_EQ can check that a coordinate is still unset.
constexpr double kNoValue = HUGE_VAL;

TEST(PointRotationC, AForwardRotationTurnsClockwiseByItsThirdAngle)
{
    PointRotationC rotation;
    rotation.setAngles(0.0, 0.0, -M_PI / 2);
    GmpPointC points[] = {GmpPointC(1.0, 0.0), GmpPointC(3.0, 1.0)};
    ASSERT_TRUE(rotation.rotateForward(2, points, points, nullptr));
    EXPECT_NEAR(points[0].getX(), 0.0, 1e-15);
    EXPECT_NEAR(points[0].getY(), 1.0, 1e-15) << "c = -pi/2 turns counter-clockwise";
    EXPECT_NEAR(points[1].getX(), -1.0, 1e-15);
    EXPECT_NEAR(points[1].getY(), 3.0, 1e-15);
    // Rotation about a centre works on the offset from it: (2, 1) lies (1, 0) from (1, 1), the
    // clockwise quarter turn makes that (0, -1), and adding the centre back gives (1, 0).
    const GmpPointC centre(1.0, 1.0);
    GmpPointC turned;
    const GmpPointC source(2.0, 1.0);
    ASSERT_TRUE(rotation.rotateInverse(1, &source, &turned, &centre));
    EXPECT_NEAR(turned.getX(), 1.0, 1e-15);
    EXPECT_NEAR(turned.getY(), 0.0, 1e-15) << "the inverse turns back";
}

TEST(PointRotationC, TheInverseMatrixIsTheTransposeOfTheForward)
{
    PointRotationC rotation;
    rotation.setAngles(0.3, -0.7, 1.9);
    double forward[3][3];
    const auto& m = rotation.computeMatrix(PointRotationC::kForward);
    // The forward values are copied out before the second computeMatrix call, so the comparison
    // holds even if both calls return the same storage.
    std::copy(&m[0][0], &m[0][0] + 9, &forward[0][0]);
    const auto& inverse = rotation.computeMatrix(PointRotationC::kInverse);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The transpose must match exactly, while the product below is allowed rounding error.
            EXPECT_EQ(inverse[row][column], forward[column][row]);
            double product = 0.0;
            for (int k = 0; k < 3; ++k) {
                product += forward[row][k] * inverse[k][column];
            }
            EXPECT_NEAR(product, row == column ? 1.0 : 0.0, 1e-15) << "orthogonal";
        }
    }
}

TEST(PointRotationC, MissingCoordinatesFailWhereTheMatrixNeedsThem)
{
    PointRotationC rotation;
    rotation.setAngles(0.0, 0.0, M_PI / 2);
    // Source and target are the same array, so a failure at the second point leaves the first
    // already turned, from (1, 0) to (0, -1).
    GmpPointC points[] = {GmpPointC(1.0, 0.0), GmpPointC(2.0, kNoValue)};
    EXPECT_FALSE(rotation.rotateForward(2, points, points, nullptr));
    EXPECT_NEAR(points[0].getX(), 0.0, 1e-15) << "the points before the missing one have moved";
    EXPECT_NEAR(points[0].getY(), -1.0, 1e-15);
    // Without a turn the missing coordinate is needed by nothing and stays unset.
    rotation.setAngleC(0.0);
    // With all three angles zero, y has a zero factor in the new x. Zero times infinity is NaN, so
    // a plain matrix product would spoil x here instead of keeping 2.0.
    GmpPointC lone(2.0, kNoValue);
    ASSERT_TRUE(rotation.rotateForward(1, &lone, &lone, nullptr));
    EXPECT_EQ(lone.getX(), 2.0);
    EXPECT_EQ(lone.getY(), kNoValue);
    // Tilted about the first axis, any missing coordinate fails before a point moves.
    rotation.setAngleA(0.1);
    // The complete point comes first on purpose: its unchanged x shows that the failure came
    // before any write, unlike the flat quarter turn above.
    GmpPointC tilted[] = {GmpPointC(1.0, 1.0), GmpPointC(kNoValue, 1.0)};
    EXPECT_FALSE(rotation.rotateForward(2, tilted, tilted, nullptr));
    EXPECT_EQ(tilted[0].getX(), 1.0);
    // A count of zero and a null source are both refused.
    EXPECT_FALSE(rotation.rotateForward(0, tilted, tilted, nullptr));
    EXPECT_FALSE(rotation.rotateForward(1, nullptr, tilted, nullptr));
}

TEST(PointShiftC, ASubtractingShiftUndoesAnAddingOne)
{
    PointShiftC shift;
    shift.set(10.0, -5.0, 99.0);
    GmpPointC points[] = {GmpPointC(1.0, 2.0), GmpPointC(kNoValue, 3.0)};
    // The last argument picks the sign: 0 adds, so (1, 2) becomes (11, -3), and 1 subtracts, which
    // brings it back. These small whole numbers are exact in a double, hence EXPECT_EQ.
    ASSERT_TRUE(shift.apply(2, points, points, 0));
    EXPECT_EQ(points[0].getX(), 11.0);
    EXPECT_EQ(points[0].getY(), -3.0);
    EXPECT_EQ(points[1].getX(), kNoValue) << "unset stays unset";
    EXPECT_EQ(points[1].getY(), -2.0);
    ASSERT_TRUE(shift.apply(2, points, points, 1));
    EXPECT_EQ(points[0].getX(), 1.0);
    EXPECT_EQ(points[0].getY(), 2.0);
    EXPECT_FALSE(shift.apply(0, points, points, 0));
    EXPECT_FALSE(shift.apply(1, points, nullptr, 0));
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // The third component has no effect on the x and y checked above, so it is read back through a
    // copy.
    PointShiftC copy(shift);
    copy.get(x, y, z);
    EXPECT_EQ(z, 99.0);
}

} // namespace
