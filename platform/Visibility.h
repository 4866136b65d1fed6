#pragma once
// The two libraries are built with hidden symbols; what the host or the other
// library calls by name is marked with this, as a Windows library exports it.
#define STATION_EXPORT __attribute__((visibility("default")))
