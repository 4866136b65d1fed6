#pragma once
// Hands the transfer's line protocol and its current job to the writers and
// readers below it as their line sink (formats/LineSink.h); the root calls it
// when it is built.
void installTransferLineSink();
