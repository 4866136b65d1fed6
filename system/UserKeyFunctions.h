#pragma once
// Stand-in for the USER and FNC key functions until the system programs are
// built: the assignment is read, the quick functions themselves do nothing yet.
#include <cstdint>

class CommandC;
class EventHandlerC;

// The function assigned to the USER key (UI key 23, status 204) or the FNC key
// (UI key 24, status 229); 18 when it cannot be read.
std::int16_t getUserKeyFunction(std::uint32_t uiKey);
// Runs one of the 18 quick functions for the caller (the root or a message box); it may produce a command.
void runFncFunction(int function, EventHandlerC* caller, CommandC** command);
