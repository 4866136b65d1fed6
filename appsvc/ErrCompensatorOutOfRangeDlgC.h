#pragma once
// The compensator box is one of the survey message boxes; this header keeps its callers' include.
#include "appsvc/SurveyMessageBoxes.h"
