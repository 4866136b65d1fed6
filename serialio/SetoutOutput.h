#pragma once
// Set-out output for data collectors that speak the other maker's serial
// record format: after the SETOUT command the controller drives the
// instrument through pool entries, and the instrument answers with fixed-width
// records of angles, distances or coordinates, each closed by a three-digit
// XOR checksum and ETX. Status 215 chooses the record and how the distance
// is measured.
#include <cstddef>

namespace setout_record {
constexpr int kNone = 0;
constexpr int kAngle = 1;
constexpr int kSlopeDistance = 2;
constexpr int kHorizontal = 3;
constexpr int kCoordinate = 4;
} // namespace setout_record

// A record's characters, checksum and ETX included.
constexpr std::size_t kSetoutRecordChars = 104;

// What a record is built from, in display units (with the set-out units:
// angles as DDD.MMSS, distances and coordinates in metres); the no-value
// double for what was not read.
struct SetoutValuesT {
    double hz = 0.0;
    double v = 0.0;
    double slopeDistance = 0.0;
    double horizontalDistance = 0.0;
    double heightDifference = 0.0;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    double constant = 0.0;      // system value 59
    double prismConstant = 0.0; // system value 58, metres
    bool compensatorOn = false;
};

// The record of a layout (status 215, 1 to 29), or kNone.
int getSetoutRecordKind(int layout);
// Layouts 5, 10, 15, 20 and 25 measure by tracking; the other distance layouts once.
bool isSetoutTrackingLayout(int layout);
// The EDM mode a layout measures in, from the current mode.
short getSetoutEdmMode(int layout, short currentMode);
// The offset is taken from the horizontal distance only beyond a millimetre.
bool isSetoutOffsetApplied(double offset);

// The record with its checksum placeholders and ETX into a buffer of at least
// kSetoutRecordChars + 1 bytes; false, and the buffer empty, when a value is
// missing or the record would not fit.
bool buildSetoutRecord(int kind, const SetoutValuesT& values, double offset, char* record, std::size_t size);
// The last record sent, checksum digits included.
const char* getLastSetoutRecord();

// Sets the EDM mode and measures as the layout of status 215 asks; with send
// it then sends the record. False for a layout outside 1 to 29.
bool outputSetoutData(bool send, double offset);
// True when the angle unit (status 40) reads back 2 and the distance unit
// (status 41) 0 after being set so; else the units-failed box, false.
bool enforceSetoutUnits();
// One distance measurement with the busy indicator; false when it failed.
bool measureSetoutDistance();
// A tracking distance: measured once first when none is running.
bool measureSetoutTracking();
