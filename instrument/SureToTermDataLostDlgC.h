#pragma once
// Asks whether to leave although the data entered will be lost: key 6582
// leaves (1), key 6583 and ESC stay (0).
#include "instrument/SystemMessageBoxes.h"

class SureToTermDataLostDlgC : public SystemBoxT<6580, true, SystemBeepT::None> {};
