#pragma once
// Hands the system's starts (system/shared/SystemStarts.h) to the functions
// below the programs; the root calls it when it is built.
void installSystemStarts();
