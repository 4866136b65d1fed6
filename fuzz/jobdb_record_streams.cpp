// Stored record bytes come from job files: reading them through the record
// streams and the job record must stay inside the bytes and always leave
// terminated texts, whatever the bytes are.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSJobC.h"
#include "shell/display/DateTimeC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        FSJobC job;
        FSIStrStreamC stream(data, size);
        if (job.read(stream) && !stream.isFailed()) {
            if (std::strlen(job.getName()) > 16 || std::strlen(job.getOperator()) > 16 ||
                std::strlen(job.getNote(0)) > 16 || std::strlen(job.getNote(1)) > 16) {
                __builtin_trap();
            }
        }
        if (stream.getReadCount() > size) {
            __builtin_trap();
        }
    }
    if (size == 0) {
        return 0;
    }
    // The first byte chooses a text width; the rest is read as a mix of fields.
    const std::size_t width = 1 + data[0] % 40;
    FSIStrStreamC stream(data + 1, size - 1);
    char text[41];
    DateTimeC stamp;
    while (!stream.isFailed()) {
        stream.getText(text, width);
        if (std::strlen(text) >= width) {
            __builtin_trap();
        }
        stream.getDouble();
        stream.getInt16();
        stream.getDateTime(stamp);
        stream.getBool();
    }
    if (stream.getReadCount() > size - 1) {
        __builtin_trap();
    }
    return 0;
}
