#pragma once
// Texts of areas, volumes, distances, pressures and temperatures in the units
// of the user's settings (statuses 41 to 43). Values come in system units; an
// invalid value (not below the no-value double) gives an empty text.
#include "shell/resources/UIStringC.h"

void formatDistanceValue(double distanceM, UIStringC& text);
void formatAreaValues(double areaM2, UIStringC& text1, UIStringC& text2, UIStringC& text3);
void formatVolumeValue(double volumeM3, UIStringC& text);
// Leaves the text untouched for the no-value double.
void formatWholeDistance(double distanceM, UIStringC& text);
// The distance as a distance field shows it: three decimals (four by status
// 51), the feet-inch form for unit 7, dashes for the no-value double.
void formatDistanceField(double distanceM, UIStringC& text);
void formatRoundedValue(double value, UIStringC& text);
void formatMillimetreValue(double metres, UIStringC& text);
void formatPressureValue(double pressure, UIStringC& text);
void formatTemperatureValue(double temperature, UIStringC& text, bool convert);

// The number in the area or volume unit of a distance-unit code; the no-value
// double for codes 5 and above 7.
double convertAreaToDistanceUnit(short unit, double area);
double convertVolumeToDistanceUnit(short unit, double volume);
