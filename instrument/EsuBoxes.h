#pragma once
// The boxes of the EDM settings program: the question on leaving with
// changes, the refusals of a fixed reflector's constant, of the laser pointer
// and of the guide light, the short notice of saving, the signal that cannot
// be read and the question before the reset. The laser pointer's box is also
// the FNC menu's.
#include "instrument/SystemMessageBoxes.h"

// Key 1942 leaves without saving (1), key 1943 and ESC stay (0).
class EsuTermDlgC : public SystemBoxT<1940, true, SystemBeepT::None> {};
class EsuPrsCDlgC : public SystemNoticeT<1910, SystemBeepT::Alarm, 1600> {};
class EsuLasrDlgC : public SystemNoticeT<1920, SystemBeepT::Alarm, 1600> {};
class EsuGLgtDlgC : public SystemNoticeT<1930, SystemBeepT::Alarm, 1600> {};
class EsuSaveDlgC : public SystemNoticeT<1950, SystemBeepT::None, 100> {};
class EsuSigWarningDlgC : public SystemNoticeT<1960, SystemBeepT::Alarm, 1600> {};
// Key 1992 resets (1), key 1993 and ESC keep the settings (0).
class EsuResetDlgC : public SystemBoxT<1990, true, SystemBeepT::None> {};
