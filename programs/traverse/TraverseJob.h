#pragma once
// What the traverse program keeps in the current job (system text 913) and in
// the pools: the stamp of its records, their 16-character texts, the newest
// and oldest record of a type, the open-traverse test, the deletes, the
// coding copied from a measurement, the point-id and target-height settings,
// the trace lines and the station listing.
#include <cstdint>
#include <vector>

#include "jobdb/FSItemC.h"
#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ProgramIds.h"
#include "platform/SightReduction.h"
#include "shell/resources/UIStringC.h"

class FSCorrectionsC;
class FSFieldbookItemC;

namespace traverse {

// The traverse program's id in its records and in the survey services.
inline constexpr std::uint8_t kProgramId = program_id::kTraverse;
// Traverse records of this second application byte survive a new traverse.
inline constexpr std::uint8_t kProtectedSubId = 103;
// The orientation of a traverse station is recorded under this sub id.
inline constexpr std::uint8_t kStationSubId = 103;

// The record text of an id or a text: its 8-bit form when it has at most 16
// characters, otherwise empty (false).
bool toRecordText(const UIStringC& text, char (&out)[FSItemC::kTextSize]);
// Application id 89, the instrument's date and time and the current job's
// name; false (nothing to store) when system text 913 cannot be read.
bool stampRecord(FSFieldbookItemC& record);
// The current job's name; false when system text 913 cannot be read or is empty.
bool readCurrentJobName(char (&out)[FSItemC::kTextSize]);

// The newest and the oldest record of the item type in the current job; unset when there is none.
FSRecordKeyT newestKeyOfType(int itemType);
FSRecordKeyT oldestKeyOfType(int itemType);
// The keys of the item types in the current job, or in the named one, in storage order.
std::vector<FSRecordKeyT> keysOfTypes(std::initializer_list<int> itemTypes);
std::vector<FSRecordKeyT> keysOfTypesIn(const char* job, std::initializer_list<int> itemTypes);

// The corrections a sight was measured under, as far as its reduction takes them: the factor from the
// ground to the grid of the coordinates and the air's refraction coefficient (the earth radius stays
// the standard one, which no record holds).
using SightCorrectionsT = sight_reduction::SightCorrectionsT;
// Of a corrections record; a value it does not hold counts as 0 (ppm or coefficient).
SightCorrectionsT sightCorrectionsOf(const FSCorrectionsC& record);
// Of the corrections record under the key (a measurement's link to it too); the defaults when it does not load.
SightCorrectionsT sightCorrectionsAt(const FSRecordKeyT& key);

// A system value in system units, or the no-value double when it cannot be read.
double readSystemValue(unsigned short id);
// A system text, or empty when it cannot be read.
UIStringC readSystemText(unsigned short id);

// A station record and no computation result in the current job.
bool hasOpenTraverse();
std::int32_t countTraverseStations();
void deleteLastTraverseStation();
// The configurations, tolerances and stations of the traverse program, except those of sub id 103.
void deleteAllTraverseRecords();
// The newest orientation, the measurement stored last before it and the orientation target before that.
void deleteLastOrientation();
// The code of the coding record stored last before the job's newest measurement, into the coding state.
void copyLastMeasurementCoding();
// The code, description and attributes of the coding record (none: an empty code) into the coding state.
void copyCodingIntoState(const FSRecordKeyT& codingKey);

void prepareNextPointId(UIStringC& pointId);
// Without check the id becomes the current point-id setting; with check the double-point check runs.
void confirmPointId(UIStringC& pointId, bool check, int count);
// System value 87; false (and the no-value double) when it cannot be read.
bool readTargetHeight(double& height);
void writeTargetHeight(double height);

// The program's trace lines go to the debug log.
class TraTraceC {
public:
    static void open() {}
    static void close() {}
    static void write(const char* text);
};

// Eight lines per station record of the current job over the serial channel.
void sendStationListing();

} // namespace traverse
