#pragma once
// The serial-interface boxes of the recording services live with the other system boxes.
#include "system/shared/SystemMessageBoxes.h"
