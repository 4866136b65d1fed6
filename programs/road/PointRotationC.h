#pragma once
// A rotation of points given by three angles (radians, about the first,
// second and third axis) with its 3 x 3 matrix. Only the first and second
// coordinates of a point move; the third row of the matrix is only asked
// whether a missing coordinate would enter the result.
#include <cstddef>

class GmpPointC;

class PointRotationC {
public:
    enum ModeT : int { kForward = 0, kInverse = 1 };
    using MatrixT = double[3][3];

    PointRotationC() = default;
    PointRotationC(const PointRotationC& other) = default;
    PointRotationC& operator=(const PointRotationC& other) = default;
    void assign(const PointRotationC& other) { *this = other; }

    void setAngles(double a, double b, double c)
    {
        a_ = a;
        b_ = b;
        c_ = c;
    }
    void getAngles(double& a, double& b, double& c) const
    {
        a = a_;
        b = b_;
        c = c_;
    }
    void setAngleA(double a) { a_ = a; }
    double getAngleA() const { return a_; }
    void setAngleB(double b) { b_ = b; }
    double getAngleB() const { return b_; }
    void setAngleC(double c) { c_ = c; }
    double getAngleC() const { return c_; }

    // Forward: Rz(-c) Ry(-b) Rx(-a), which turns a point clockwise by c when a
    // and b are 0; inverse: its transpose, Rx(a) Ry(b) Rz(c).
    const MatrixT& computeMatrix(int mode);

    // Turns count points about the centre (the origin when null); source and
    // target may be the same array. False when count is 0, an array is
    // missing, a coordinate the matrix needs is unset, or, with a or b not 0,
    // the centre or any point lacks a coordinate. A coordinate the matrix
    // does not need stays unset.
    bool rotate(std::size_t count, const GmpPointC* source, GmpPointC* target, const GmpPointC* centre, int mode);
    bool rotateForward(std::size_t count, const GmpPointC* source, GmpPointC* target, const GmpPointC* centre)
    {
        return rotate(count, source, target, centre, kForward);
    }
    bool rotateInverse(std::size_t count, const GmpPointC* source, GmpPointC* target, const GmpPointC* centre)
    {
        return rotate(count, source, target, centre, kInverse);
    }

private:
    double matrix_[3][3] = {};
    double a_ = 0.0;
    double b_ = 0.0;
    double c_ = 0.0;
};
