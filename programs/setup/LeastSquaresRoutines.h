#pragma once
// The small numeric routines of the station adjustments: a zero test,
// azimuths and directions from coordinate differences, the pieces of a
// weighted least-squares adjustment with four unknowns (East, North,
// orientation, scale), a heap sort and a median, and a chi-square test of the
// variance factor. Inside the adjustments a missing value is -9999.0; only
// azimuthFromDifferences works with the program's no-value double.
#include <cstdint>

#include "programs/setup/StationAdjustmentTypes.h"

// A design row: the derivatives of one observation by East, North, orientation and scale.
using DesignRowT = double[station_adjustment::kUnknowns];
using NormalMatrixT = double[station_adjustment::kUnknowns][station_adjustment::kUnknowns];

// |x| < 1e-12.
bool isNearZero(double x);
// The bearing atan2(dE, dN) in [0, 2π); 0 when both differences are near zero.
double bearingFromDifferences(double dE, double dN);
// The bearing minus the orientation, plus 2π when negative.
double directionFromDifferences(double dE, double dN, double orientation);
// From the station to a target (dE = target − station East): the no-value
// double when either input is the no-value double, 0 for (0, 0).
double azimuthFromDifferences(double dE, double dN);

// Adds to the counter the number of values whose |v| exceeds the threshold
// (with perValue 3σ_i instead) and returns the mean |v| of the others (0 when none is left).
double countBeyondThreshold(int n, const double* values, double threshold, int& counter, const double* sigmas,
                            bool perValue);
// w_i = 1/σ_i² (perValue) or 1/σ²; in robust mode 1/v_i² wherever |v_i| reaches the σ that applies.
void computeWeights(int n, bool robust, double* weights, double sigma, const double* sigmas, const double* residuals,
                    bool perValue);
// PA[i][k] = A[i][k]·w_i.
void weightRows(int n, const DesignRowT* rows, const double* weights, DesignRowT* weighted);
// N[r][c] += Σ A[i][r]·PA[i][c].
void addNormalMatrix(int n, const DesignRowT* rows, const DesignRowT* weighted, NormalMatrixT& normal);
// b[c] += Σ A[i][c]·l_i·w_i.
void addRightHandSide(int n, const double* weights, const double* misclosures, const DesignRowT* rows, double* rhs);
// Inverts N in place through its Cholesky factor N = L·Lᵀ. 0 on success; else
// the index of the vanishing pivot (1 also when the first one vanishes), with N left as it was.
int invertNormalMatrix(NormalMatrixT& normal);
// x = Q·b.
void solveNormalEquations(double* solution, const double* rhs, const NormalMatrixT& inverse);
bool isNotConverged(const double* solution, double scaleThreshold);
// Mode 1: sum += Σ w_i·v_i²; mode 0: Σ v_i²/σ_i² (perValue) or Σ v_i²·constantWeight.
void sumWeightedSquares(double& sum, int n, const double* weights, double constantWeight, const double* residuals,
                        int mode, const double* sigmas, bool perValue);
// Record i takes the next compact residual when computed value i is present, -9999.0 otherwise.
void scatterResiduals(ResidualT* records, const double* computed, int n, const double* compact);
void fillArray(double* values, int n, double value);
void clearRows(DesignRowT* rows, int n);
// Flags a present residual beyond 2σ (2σ_i with perValue); a missing one stays
// unflagged. The number flagged.
int flagOutliers(ResidualT* records, double sigma, int n, const double* sigmas, bool perValue);
// Row and column k of N become 0, N[k][k] 1 and b[k] 0.
void fixUnknown(int k, double* rhs, NormalMatrixT& normal);
// fixUnknown for each set flag, from the last unknown down to the first.
void fixUnknowns(const bool* fixed, double* rhs, NormalMatrixT& normal);
// Heap sort of values[1] to values[n]; values[0] is not used.
void sortAscending(int n, double* values);
// Sorts values[1] to values[n] and returns their median (the mean of the middle two for even n);
// -9999.0 for an empty list.
double median(double* values, int n);
// The two-sided chi-square test of the variance factor at the confidence
// level in percent; zero degrees of freedom always pass.
bool isVarianceFactorAccepted(double varianceFactor, double confidencePercent, int degreesOfFreedom);
