#pragma once
// The answers of the LandXML writer's steps and chunks, and the states of its step machine. The export
// page and the serial senders read the answers; the state is the writer's own.
#include <cstdint>

namespace xml_export_result {
// A piece was written; more follow.
constexpr int kMoreToCome = 0;
// No output file, a failed write, or a record of the section that could not be read.
constexpr int kFailed = 4;
// The document (or, from a section writer, its list) is complete.
constexpr int kDocumentDone = 29;
} // namespace xml_export_result

// The step machine's states, in the order the sections are written. The numbers are the writer's
// historical ones; the gaps were never used.
enum class XMLExportStateT : std::int32_t {
    kDocumentStart = 0,
    kUnits = 1,
    kApplication = 2,
    kPoints = 3,
    kEquipment = 4,
    kFreeCodes = 7,
    kCorrections = 8,
    kSetupStart = 9,
    kSetupObservations = 13,
    kTraverse = 14,
    kTraverseStations = 15,
    kTraverseControlPoints = 16,
    kDocumentEnd = 17,
};
