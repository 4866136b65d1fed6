#pragma once
// The plane similarity transformation fitted by least squares to pairs of
// points: E' = Et + a (E - Es) + b (N - Ns), N' = Nt - b (E - Es) + a (N - Ns)
// about the centroids (Es, Ns) of the source and (Et, Nt) of the target
// points. With a = s cos r and b = s sin r it turns every bearing by +r and
// scales every length by s.
#include "appsvc/Geometry.h"

class HelmertTransformC {
public:
    HelmertTransformC() = default;

    // The pairs whose source East and North are set; false (nothing changed) below two of them.
    // With keepScale the fitted scale stays in a and b and is stored; without it a and b are
    // made a pure rotation and the stored scale is left as it was.
    bool compute(const GmpPointC* source, const GmpPointC* target, int count, bool keepScale);
    void apply(const GmpPointC& point, GmpPointC& out) const;
    double getScale() const { return scale_; }
    double getRotation() const { return rotation_; }

private:
    double scale_ = HUGE_VAL;
    double a_ = 0.0;
    double b_ = 0.0;
    double sourceEast_ = 0.0;
    double sourceNorth_ = 0.0;
    double targetEast_ = 0.0;
    double targetNorth_ = 0.0;
    double rotation_ = HUGE_VAL;
};
