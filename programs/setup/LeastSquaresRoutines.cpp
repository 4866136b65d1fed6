#include "programs/setup/LeastSquaresRoutines.h"

#include <cmath>

#include "programs/cogo/ChiSquareQuantile.h"
#include "ui/adapters/FieldUnits.h"

using namespace station_adjustment;

namespace {
constexpr double kTiny = 1e-12;
constexpr double kConvergedPositionM = 0.0005;
constexpr double kConvergedOrientation = 1e-5;

// The σ that applies to value i.
double sigmaOf(int i, double sigma, const double* sigmas, bool perValue) { return perValue ? sigmas[i] : sigma; }

void siftDown(double* values, int root, int last)
{
    while (2 * root <= last) {
        int child = 2 * root;
        if (child < last && values[child + 1] > values[child]) {
            ++child;
        }
        if (values[root] >= values[child]) {
            return;
        }
        const double kept = values[root];
        values[root] = values[child];
        values[child] = kept;
        root = child;
    }
}
} // namespace

bool isNearZero(double x) { return std::fabs(x) < kTiny; }

double bearingFromDifferences(double dE, double dN)
{
    if (isNearZero(dE) && isNearZero(dN)) {
        return 0.0;
    }
    const double bearing = std::atan2(dE, dN);
    return bearing < 0.0 ? bearing + kTwoPi : bearing;
}

double directionFromDifferences(double dE, double dN, double orientation)
{
    const double direction = bearingFromDifferences(dE, dN) - orientation;
    return direction < 0.0 ? direction + kTwoPi : direction;
}

double azimuthFromDifferences(double dE, double dN)
{
    if (dE == field_units::kNoValue || dN == field_units::kNoValue) {
        return field_units::kNoValue;
    }
    if (dE == 0.0 && dN == 0.0) {
        return 0.0;
    }
    const double azimuth = std::atan2(dE, dN);
    return azimuth < 0.0 ? azimuth + kTwoPi : azimuth;
}

double countBeyondThreshold(int n, const double* values, double threshold, int& counter, const double* sigmas,
                            bool perValue)
{
    double sum = 0.0;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const double limit = perValue ? 3.0 * sigmas[i] : threshold;
        const double size = std::fabs(values[i]);
        if (size > limit) {
            ++counter;
        } else {
            sum += size;
            ++kept;
        }
    }
    return kept > 0 ? sum / kept : 0.0;
}

void computeWeights(int n, bool robust, double* weights, double sigma, const double* sigmas, const double* residuals,
                    bool perValue)
{
    for (int i = 0; i < n; ++i) {
        const double applies = sigmaOf(i, sigma, sigmas, perValue);
        const double v = residuals[i];
        weights[i] = robust && std::fabs(v) >= applies ? 1.0 / (v * v) : 1.0 / (applies * applies);
    }
}

void weightRows(int n, const DesignRowT* rows, const double* weights, DesignRowT* weighted)
{
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < kUnknowns; ++k) {
            weighted[i][k] = rows[i][k] * weights[i];
        }
    }
}

void addNormalMatrix(int n, const DesignRowT* rows, const DesignRowT* weighted, NormalMatrixT& normal)
{
    for (int r = 0; r < kUnknowns; ++r) {
        for (int c = 0; c < kUnknowns; ++c) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i) {
                sum += rows[i][r] * weighted[i][c];
            }
            normal[r][c] += sum;
        }
    }
}

void addRightHandSide(int n, const double* weights, const double* misclosures, const DesignRowT* rows, double* rhs)
{
    for (int c = 0; c < kUnknowns; ++c) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            sum += rows[i][c] * misclosures[i] * weights[i];
        }
        rhs[c] += sum;
    }
}

int invertNormalMatrix(NormalMatrixT& normal)
{
    double factor[kUnknowns][kUnknowns] = {};
    if (normal[0][0] < kTiny) {
        return 1;
    }
    factor[0][0] = std::sqrt(normal[0][0]);
    for (int i = 1; i < kUnknowns; ++i) {
        factor[i][0] = normal[i][0] / factor[0][0];
    }
    // The running product of the pivots catches a matrix that is singular as a
    // whole although each pivot alone is above the limit.
    double pivotProduct = normal[0][0];
    for (int k = 1; k < kUnknowns; ++k) {
        double pivot = normal[k][k];
        for (int j = 0; j < k; ++j) {
            pivot -= factor[k][j] * factor[k][j];
        }
        pivotProduct *= pivot;
        if (pivot < kTiny || std::fabs(pivotProduct) < kTiny) {
            return k;
        }
        factor[k][k] = std::sqrt(pivot);
        for (int i = k + 1; i < kUnknowns; ++i) {
            double sum = normal[i][k];
            for (int j = 0; j < k; ++j) {
                sum -= factor[i][j] * factor[k][j];
            }
            factor[i][k] = sum / factor[k][k];
        }
    }
    // L⁻¹ by forward substitution, then N⁻¹ = L⁻ᵀ·L⁻¹.
    double inverse[kUnknowns][kUnknowns] = {};
    for (int i = 0; i < kUnknowns; ++i) {
        inverse[i][i] = 1.0 / factor[i][i];
        for (int j = 0; j < i; ++j) {
            double sum = 0.0;
            for (int k = j; k < i; ++k) {
                sum += factor[i][k] * inverse[k][j];
            }
            inverse[i][j] = -sum / factor[i][i];
        }
    }
    for (int r = 0; r < kUnknowns; ++r) {
        for (int c = 0; c <= r; ++c) {
            double sum = 0.0;
            for (int k = r; k < kUnknowns; ++k) {
                sum += inverse[k][r] * inverse[k][c];
            }
            normal[r][c] = sum;
            normal[c][r] = sum;
        }
    }
    return 0;
}

void solveNormalEquations(double* solution, const double* rhs, const NormalMatrixT& inverse)
{
    for (int r = 0; r < kUnknowns; ++r) {
        double sum = 0.0;
        for (int c = 0; c < kUnknowns; ++c) {
            sum += inverse[r][c] * rhs[c];
        }
        solution[r] = sum;
    }
}

bool isNotConverged(const double* solution, double scaleThreshold)
{
    return std::fabs(solution[0]) > kConvergedPositionM || std::fabs(solution[1]) > kConvergedPositionM ||
           std::fabs(solution[2]) > kConvergedOrientation || std::fabs(solution[3]) > scaleThreshold;
}

void sumWeightedSquares(double& sum, int n, const double* weights, double constantWeight, const double* residuals,
                        int mode, const double* sigmas, bool perValue)
{
    for (int i = 0; i < n; ++i) {
        const double square = residuals[i] * residuals[i];
        if (mode == 1) {
            sum += weights[i] * square;
        } else if (perValue) {
            sum += square / (sigmas[i] * sigmas[i]);
        } else {
            sum += square * constantWeight;
        }
    }
}

void scatterResiduals(ResidualT* records, const double* computed, int n, const double* compact)
{
    int next = 0;
    for (int i = 0; i < n; ++i) {
        records[i].outlier = 0;
        records[i].residual = isPresent(computed[i]) ? compact[next++] : kMissing;
    }
}

void fillArray(double* values, int n, double value)
{
    for (int i = 0; i < n; ++i) {
        values[i] = value;
    }
}

void clearRows(DesignRowT* rows, int n)
{
    for (int i = 0; i < n; ++i) {
        for (double& entry : rows[i]) {
            entry = 0.0;
        }
    }
}

int flagOutliers(ResidualT* records, double sigma, int n, const double* sigmas, bool perValue)
{
    int flagged = 0;
    for (int i = 0; i < n; ++i) {
        records[i].outlier = 0;
        if (isMissing(records[i].residual)) {
            continue;
        }
        if (std::fabs(records[i].residual) > 2.0 * sigmaOf(i, sigma, sigmas, perValue)) {
            records[i].outlier = 1;
            ++flagged;
        }
    }
    return flagged;
}

void fixUnknown(int k, double* rhs, NormalMatrixT& normal)
{
    for (int i = 0; i < kUnknowns; ++i) {
        normal[k][i] = 0.0;
        normal[i][k] = 0.0;
    }
    normal[k][k] = 1.0;
    rhs[k] = 0.0;
}

void fixUnknowns(const bool* fixed, double* rhs, NormalMatrixT& normal)
{
    for (int k = kUnknowns - 1; k >= 0; --k) {
        if (fixed[k]) {
            fixUnknown(k, rhs, normal);
        }
    }
}

void sortAscending(int n, double* values)
{
    for (int root = n / 2; root >= 1; --root) {
        siftDown(values, root, n);
    }
    for (int last = n; last > 1; --last) {
        const double largest = values[1];
        values[1] = values[last];
        values[last] = largest;
        siftDown(values, 1, last - 1);
    }
}

double median(double* values, int n)
{
    if (n < 1) {
        return kMissing;
    }
    sortAscending(n, values);
    if (n % 2 == 1) {
        return values[n / 2 + 1];
    }
    return (values[n / 2] + values[n / 2 + 1]) / 2.0;
}

bool isVarianceFactorAccepted(double varianceFactor, double confidencePercent, int degreesOfFreedom)
{
    if (degreesOfFreedom == 0) {
        return true;
    }
    const double alpha = 1.0 - confidencePercent / 100.0;
    const double chiSquare = degreesOfFreedom * varianceFactor;
    return chiSquareQuantile(alpha / 2.0, degreesOfFreedom) <= chiSquare &&
           chiSquare <= chiSquareQuantile(1.0 - alpha / 2.0, degreesOfFreedom);
}
