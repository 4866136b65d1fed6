/*
 * Holds the pointer to the installed line sink and a fallback table that answers while none is
 * installed. The fallback lets writers compose into a static line, fails their sends and latches
 * the error for them to query.
 */
#include "formats/LineSink.h"

namespace {

char ownLine[kTransferLineBytes] = {};
short latchedError = 0;

// Every line fails, and the failure is latched, so that a writer stops at its first line.
short failLine()
{
    // An error already latched stays, so error() keeps reporting the first one until setError
    // changes it.
    if (latchedError == 0) {
        latchedError = kLineNoOutput;
    }
    return kLineNoOutput;
}

constexpr LineSinkT kNoSink{
    [] { return ownLine; },
    [] { return failLine(); },
    [](std::size_t) { return failLine(); },
    [](int) { return kLineNoOutput; },
    [](long, bool& serialLine) {
        serialLine = false;
        return kLineNoOutput;
    },
    [] { return latchedError; },
    [](short code) { latchedError = code; },
    [](bool) {},
    [] {},
    [] {},
    [](char* name, std::size_t size) {
        if (size > 0) {
            name[0] = '\0';
        }
        return false;
    },
    [](const char*, std::int32_t) {},
};

const LineSinkT* installed = nullptr;

} // namespace

void setLineSink(const LineSinkT* sink) { installed = sink; }

const LineSinkT& lineSink() { return installed != nullptr ? *installed : kNoSink; }
