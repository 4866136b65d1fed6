#pragma once
// Stand-in for the serial data transfer until it is built: the command
// interpreter outside remote mode, the finisher of a remote transfer and the
// set-out output.
#include <cstdint>

class ApplicationC;
class Orv12C;

// The application that serves a line of the transfer command language, or null.
ApplicationC* interpretTransferLine(const char* line, Orv12C* root);
// Ends a remote data transfer (remote status 11) and always clears status 250;
// the application to call next, or null.
ApplicationC* finishTransfer(std::uint32_t remoteStatus, Orv12C* root);
// Writes the set-out data in the output layout chosen by status 215.
void outputSetoutData(int what, int first, int second);
// Sets the angle unit (status 40) to 2 and the distance unit (status 41) to 0; true when they took.
bool enforceSetoutUnits();
