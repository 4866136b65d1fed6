#pragma once
// The Ulma reader: checks an Ulma text line by line against the format and
// hands every complete record to a record handler. From the serial line it
// reads a whole transfer per call; from a file one outermost block per call.
// Lines come from the Ulma line source. Its state is process-wide.
#include <cstdint>
#include <cstdio>

#include "formats/ulma/UlmaFormat.h"

// The longest line read: the writer's longest (UlmaWriter.h), so that every line it writes is read.
constexpr std::size_t kUlmaLineChars = 255;
constexpr std::size_t kUlmaMaxColumns = 39;

// Results.
constexpr int kUlmaOk = 0;
constexpr int kUlmaErrorsCounted = 2566;
constexpr int kUlmaRefused = 2574;
constexpr int kUlmaInputEnded = 2575;

// The kinds of the records handed to the handler.
namespace ulma_kind {
constexpr int kHeaderIds = 1;
constexpr int kUnitsIds = 2;
constexpr int kOffsetsIds = 3;
constexpr int kProjectIds = 4;
constexpr int kHeader = 5;
constexpr int kUnits = 6;
constexpr int kOffsets = 7;
constexpr int kProject = 8;
constexpr int kCodelistIds = 13;
constexpr int kCodesColumns = 14;
constexpr int kAttributesColumns = 15;
constexpr int kCodelist = 20;
constexpr int kCode = 21;
constexpr int kAttribute = 22;
constexpr int kPointsColumns = 24;
// The DATABASE block ended with its END line; a refusal undoes the whole block.
constexpr int kDatabaseEnd = 27;
constexpr int kPoint = 34;
} // namespace ulma_kind

// Ids of the keywords met or of the columns, closed by ulma::kIdListEnd.
struct UlmaIdListT {
    std::int16_t ids[kUlmaMaxColumns + 1] = {};
    std::size_t count = 0;
};
struct UlmaHeaderT {
    char system[61] = {};
};
struct UlmaUnitsT {
    int angle = ulma::value::kGrads;
    int distance = ulma::value::kMetre;
    int temperature = ulma::value::kCelsius;
    int pressure = ulma::value::kHpa;
    int date = ulma::value::kDmy;
};
struct UlmaOffsetsT {
    double east = 0.0;
    double north = 0.0;
    double elevation = 0.0;
};
struct UlmaProjectT {
    char name[61] = {};
    char operatorText[61] = {};
};
struct UlmaCodelistT {
    char name[31] = {};
    char author[61] = {};
    std::int16_t templateId = 0;
};
struct UlmaCodeT {
    std::int16_t codeNo = 0;
    // A code of the list is a stored code of up to 16 characters, as a point's code is, so that
    // the instrument's own code-list export reads back whole.
    char code[17] = {};
    char name[31] = {};
    int objectType = 0;
    std::int16_t layerNo = 0;
    std::int16_t shortcut = 0;
    std::uint8_t flags = 0; // bit 0: no Shortcut
};
struct UlmaAttributeT {
    char name[31] = {};
    int dataType = 0;
    int mandatory = 0;
    std::int16_t codeNo = 0;
    char code[17] = {};
    std::int16_t listNo = 0;
    double defaultNumber = 0.0;
    double rangeLow = 0.0;
    double rangeHigh = 0.0;
    std::uint8_t flags = 3; // bit 0: no range bound, bit 1: no Default
    char defaultText[41] = {};
    int hidden = 0;
    int hideAlways = 0;
};
struct UlmaPointT {
    std::uint32_t pointNo = 0;
    char pointId[17] = {};
    std::uint8_t sys = 0;
    int pointClass = 0;
    double east = 0.0;
    double north = 0.0;
    double elevation = 0.0;
    // A point's code is a stored code of up to 16 characters.
    char code[17] = {};
    ulma::DateT date;
    std::uint8_t flags = 3; // bit 0: neither East nor North, bit 1: no Elevation
};

// The end of a DATABASE block: the errors counted inside it.
struct UlmaBlockEndT {
    int errors = 0;
};

// Returns 0, or kUlmaRefused when it cannot keep the record.
using UlmaRecordHandlerT = int (*)(int kind, const void* record);

// Separator, terminator, units, offsets, counts and columns back to their defaults.
void resetUlmaReader();
// The whole input; 0, kUlmaErrorsCounted or kUlmaRefused.
int parseUlmaStream(UlmaRecordHandlerT handler, int& warnings, int& errors);
// One outermost block of the file (inside DEFINITIONS one line of the code
// list, or one of its tables, with state 4); 0, kUlmaInputEnded or kUlmaRefused.
int parseUlmaFileStep(std::FILE* file, UlmaRecordHandlerT handler, int& state);
