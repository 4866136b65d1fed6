#pragma once
// Hands the system's starts (instrument/SystemStarts.h) to the functions
// below the system and the survey hand-ins (appsvc/SurveyHandIns.h) to the
// survey services; the root calls it when it is built.
void installSystemStarts();
