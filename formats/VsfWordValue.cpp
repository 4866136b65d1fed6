// Stand-in for the output-word value pool; see the header.
#include "formats/VsfWordValue.h"

#include "shell/TeskWrappers.h"

int setVsfWordValue(unsigned short entryId, double value, int unitCode, int, int flag)
{
    return teskSetTempPoolData(entryId, nullptr, value, static_cast<SPL_UNIT>(unitCode), static_cast<char>(flag),
                               false);
}
