#pragma once
// The grade of a line in percent, as the missing line, the check tie and their
// VSF lines show it.
#include "shell/resources/UIStringC.h"

// Height difference over horizontal distance times 100, with its sign
// ("+2.5%", "-5.0%"); "--.-%" without a horizontal distance or height
// difference, or beyond 307 % either way.
void formatGradePercent(double horizontalDistanceM, double heightDifferenceM, UIStringC& text);
