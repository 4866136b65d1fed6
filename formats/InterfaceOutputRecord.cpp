// Stand-in for the interface data format's record builder; see the header.
#include "formats/InterfaceOutputRecord.h"

#include <cstdio>

#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Gives 0.0 when the value cannot be read, so a record is still built, with a zero in that field.
double readValue(unsigned short id)
{
    double display = 0.0;
    double value = 0.0;
    return teskGetSysValue(id, 22, display, value) == 0 ? value : 0.0;
}
} // namespace

int buildInterfaceOutputRecord(char* buffer, std::size_t size, int recordNumber, int)
{
    // Tested before the first write, since even an empty result needs one byte for its terminator.
    if (buffer == nullptr || size == 0) {
        return 10;
    }
    buffer[0] = '\0';
    if (recordNumber == 10) {
        char pointId[61] = {};
        if (teskGetSysAscii(systemText::pointId, pointId) != 0) {
            pointId[0] = '\0';
        }
        pointId[sizeof pointId - 1] = '\0';
        // The point id is cut to 16 characters. A buffer too small for the record cuts it short,
        // and the answer is still 0.
        std::snprintf(buffer, size, "11%.16s 21%.5f 22%.5f 31%.4f", pointId, readValue(systemValue::horizontalAngle),
                      readValue(systemValue::verticalAngle), readValue(systemValue::slopeDistance));
        return 0;
    }
    if (recordNumber == 18) {
        std::snprintf(buffer, size, "51%.1f 56%.1f 74%.1f", readValue(systemValue::atmosphericPpm),
                      readValue(systemValue::temperature), readValue(systemValue::pressure));
        return 0;
    }
    return 10;
}
