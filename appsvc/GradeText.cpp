// The grade text; see the header.
#include "appsvc/GradeText.h"

#include <cmath>

void formatGradePercent(double horizontalDistanceM, double heightDifferenceM, UIStringC& text)
{
    // Unset inputs and a zero distance all become HUGE_VAL, so a single finite test below yields
    // the dashes. 2 m over 80 m gives 2.5.
    const double grade = horizontalDistanceM == 0.0 || horizontalDistanceM == HUGE_VAL || heightDifferenceM == HUGE_VAL
                             ? HUGE_VAL
                             : heightDifferenceM / horizontalDistanceM * 100.0;
    if (!std::isfinite(grade) || std::fabs(grade) > 307.0) {
        text = UIStringC("--.-%");
    } else if (grade > -1e-9) {
        text.format("%+03.1f%%", grade);
    } else {
        text.format("%03.1f%%", grade);
    }
}
