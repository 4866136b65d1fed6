// Stand-in for the user-format value source; see the header.
#include "serialio/CAdaptorOrv12.h"

#include <cmath>

#include "shell/TeskWrappers.h"

CAdaptorOrv12& CAdaptorOrv12::getInstance()
{
    // The local static is built on the first call, so each caller shares this one object, which
    // holds no state of its own.
    static CAdaptorOrv12 instance;
    return instance;
}

int CAdaptorOrv12::getValue(int valueId, void* out, int kind)
{
    if (out == nullptr || valueId < 0 || valueId > 0xFFFF) {
        return kMissing;
    }
    char* text = nullptr;
    double display = 0.0;
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    char flag = 0;
    // Once this lookup succeeds, out is written before the value is judged, so a caller must go by
    // the result. After kMissing, out may hold a number or text that does not count.
    if (teskGetTempPoolData(static_cast<unsigned short>(valueId), text, display, value, unit, flag) != 0) {
        return kMissing;
    }
    if (kind == kNumber) {
        *static_cast<double*>(out) = value;
        return value < HUGE_VAL && unit >= 1 && unit <= 7 ? kDelivered : kMissing;
    }
    if (kind == kText) {
        *static_cast<const char**>(out) = text;
        return unit == SPL_UNIT_TEXT ? kDelivered : kMissing;
    }
    return kMissing;
}
