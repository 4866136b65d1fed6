#pragma once
// Stand-in for the survey services' compensator box until they are built; result 1 asks for the level dialog.
#include "system/SystemMessageBoxes.h"

class ErrCompensatorOutOfRangeDlgC : public RootNoticeBoxT<RootNoticeT::CompensatorOutOfRange> {};
