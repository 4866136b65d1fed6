#pragma once
// The EDM-mode change and the set-out output mode flags, as the shell uses them at start-up.
#include "appsvc/InstrumentSettings.h"
