#pragma once
// Stand-in for the measurement programs' grade text until they are built: the grade of a line in percent.
#include "shell/resources/UIStringC.h"

// Height difference over horizontal distance times 100, with its sign
// ("+2.5%"); "--.-%" without a horizontal distance or beyond 307 %.
void formatGradePercent(double horizontalDistanceM, double heightDifferenceM, UIStringC& text);
