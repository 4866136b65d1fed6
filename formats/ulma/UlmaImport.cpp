#include "formats/ulma/UlmaImport.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "appsvc/CurrentJob.h"
#include "appsvc/InstrumentSettings.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaFormat.h"
#include "formats/ulma/UlmaLineSource.h"
#include "formats/ulma/UlmaReader.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr std::size_t kJobNameBytes = 17;
constexpr int kShortcutLimit = 100;

struct ImportStateT {
    std::uint16_t switches = 0;
    int firstError = ulma_import_error::kNone;
    char jobName[kJobNameBytes] = {};
    bool fromFile = false;
    // The job's fixed points before the import; they go when the new ones are kept.
    std::vector<FSRecordKeyT> replacedPoints;
    // A point of the DATABASE block being read could not be stored.
    bool pointNotStored = false;
    // A file's code lists all go into the one code list the instrument keeps; it is named after the
    // first of them, as the later names would only be stored behind it.
    bool codelistNamed = false;
};

ImportStateT importState;

int refuse(int error)
{
    if (importState.firstError == ulma_import_error::kNone) {
        importState.firstError = error;
    }
    return kUlmaRefused;
}

void readCurrentJob(char (&name)[kJobNameBytes])
{
    char text[64] = {};
    teskGetSysAscii(systemText::currentJob, text);
    std::snprintf(name, sizeof name, "%s", text);
}

std::vector<FSRecordKeyT> fixedPointsOf(const char* job)
{
    std::vector<FSRecordKeyT> keys;
    FSFixedPointIteratorC iterator;
    iterator.setWrapAround(false);
    for (bool on = iterator.firstOfJob(job); on && iterator.getKey().isValid(); iterator.next()) {
        keys.push_back(iterator.getKey());
        if (iterator.isLast()) {
            break;
        }
    }
    return keys;
}

// The end of PROJECT: the import job is made when it does not exist; the
// fixed points it holds are only noted, to go with the DATABASE block that
// replaces them.
int storeProject(const UlmaProjectT& project)
{
    readCurrentJob(importState.jobName);
    importState.replacedPoints.clear();
    FSRecordKeyT key;
    if (FSJobC::findKeyByName(importState.jobName, key)) {
        importState.replacedPoints = fixedPointsOf(importState.jobName);
        return kUlmaOk;
    }
    if (static_cast<int>(getFreeStoragePercent()) < 1) {
        return kUlmaOk;
    }
    FSJobC job;
    job.setName(importState.jobName);
    job.setOperator(project.operatorText);
    job.setCreationDate(getInstrumentDateTime());
    return storeJobOfContentType(job, FSStorageManagerC::kFixedPoints) != 0
               ? kUlmaOk
               : refuse(ulma_import_error::kJobNotStored);
}

// The end of the DATABASE block: the replaced points go in its transaction,
// unless the block had an error or a point that could not be stored; then the
// whole block is undone and the old points stay.
int replaceFixedPoints(const UlmaBlockEndT& end)
{
    const bool failed = end.errors != 0 || importState.pointNotStored;
    importState.pointNotStored = false;
    if (importState.replacedPoints.empty()) {
        return kUlmaOk;
    }
    if (failed) {
        return kUlmaRefused;
    }
    for (const FSRecordKeyT& key : importState.replacedPoints) {
        if (!FSStorageManagerC::getInstance()->deleteRecord(key, FSFixedPointC::kItemType)) {
            return refuse(ulma_import_error::kFixedPointNotStored);
        }
    }
    importState.replacedPoints.clear();
    return kUlmaOk;
}

int storeCodelistName(const UlmaCodelistT& codelist)
{
    if (!importState.fromFile && storeCodelistTable() != kCodelistTableOk) {
        return refuse(ulma_import_error::kCodelistNotStored);
    }
    setCurrentCodelistNumber(codelist.templateId);
    if (importState.fromFile && importState.codelistNamed) {
        return kUlmaOk;
    }
    if (!replaceCodelistName(codelist.name)) {
        return refuse(ulma_import_error::kCodelistNotStored);
    }
    importState.codelistNamed = importState.fromFile;
    return kUlmaOk;
}

int storeCode(const UlmaCodeT& code)
{
    FSCodelistC entry;
    entry.setCode(code.code);
    entry.setDescription(code.name);
    if ((code.flags & 1) == 0 && code.shortcut < kShortcutLimit) {
        entry.setCodeId(code.shortcut);
    }
    switch (code.objectType) {
    case ulma::value::kPoint: entry.setCodeType(1); break;
    case ulma::value::kPolygon: entry.setCodeType(3); break;
    case ulma::value::kLine: entry.setCodeType(2); break;
    default: entry.setCodeType(0); break;
    }
    return addCodelistTableEntry(entry) == kCodelistTableOk ? kUlmaOk : refuse(ulma_import_error::kTableFull);
}

int storePoint(const UlmaPointT& point)
{
    if ((point.flags & 3) == 3) {
        return kUlmaRefused; // no coordinate at all: passed over without an error
    }
    FSFixedPointC fixed;
    if (!fixed.setJobName(importState.jobName)) {
        return refuse(ulma_import_error::kFixedPointNotStored);
    }
    fixed.setPointClass(0);
    fixed.setPointId(point.pointId);
    fixed.setEast((point.flags & 1) != 0 ? HUGE_VAL : point.east);
    fixed.setNorth((point.flags & 1) != 0 ? HUGE_VAL : point.north);
    fixed.setHeight((point.flags & 2) != 0 ? HUGE_VAL : point.elevation);
    // The writer fills the Code column with the point's code.
    fixed.setCode(point.code);
    if (fixed.store()) {
        return kUlmaOk;
    }
    importState.pointNotStored = true;
    return refuse(ulma_import_error::kFixedPointNotStored);
}

void startImport(std::uint16_t switches, bool fromFile)
{
    importState.switches = switches;
    importState.fromFile = fromFile;
    if (importState.jobName[0] == '\0') {
        readCurrentJob(importState.jobName);
    }
}

void endImport(std::int16_t savedInterfaceOwned)
{
    teskSetStatus(status::interfaceOwned, savedInterfaceOwned);
    importState.switches = 0;
}

} // namespace

UlmaTransferBaseC::UlmaTransferBaseC(std::FILE* file, bool fromFile)
    : file_(file), savedInterfaceOwned_(readStatus(status::interfaceOwned, 0))
{
    resetUlmaLineSource(file, fromFile);
    resetUlmaReader();
    importState.firstError = ulma_import_error::kNone;
    importState.jobName[0] = '\0';
    importState.replacedPoints.clear();
    importState.pointNotStored = false;
    importState.codelistNamed = false;
    teskSetStatus(status::interfaceOwned, 1);
}

UlmaTransferBaseC::~UlmaTransferBaseC() { teskSetStatus(status::interfaceOwned, savedInterfaceOwned_); }

int importUlmaFromSerial(const char* firstLine, std::uint16_t switches)
{
    std::int16_t saved = 0;
    {
        // Made and dropped again: the source is reset and status 188 keeps its value.
        UlmaTransferBaseC transfer(nullptr, false);
        saved = readStatus(status::interfaceOwned, 0);
    }
    setUlmaPushBackLine(firstLine);
    startImport(switches, false);
    clearCodelistTable();
    int warnings = 0;
    int errors = 0;
    const int result = parseUlmaStream(storeUlmaRecord, warnings, errors);
    endImport(saved);
    return result;
}

int importUlmaFromFile(UlmaTransferBaseC& transfer, int& state, std::uint16_t switches)
{
    const std::int16_t saved = readStatus(status::interfaceOwned, 0);
    setUlmaLineSourceFile(transfer.getFile(), true);
    startImport(switches, true);
    const int result = parseUlmaFileStep(transfer.getFile(), storeUlmaRecord, state);
    // The base keeps status 188 set until it is deleted.
    endImport(saved);
    return result;
}

int getFirstImportError() { return importState.firstError; }

int storeUlmaRecord(int kind, const void* record)
{
    const std::uint16_t on = importState.switches;
    switch (kind) {
    case ulma_kind::kProject:
        return (on & ulma_import::kMakeJob) != 0 ? storeProject(*static_cast<const UlmaProjectT*>(record)) : kUlmaOk;
    case ulma_kind::kDatabaseEnd:
        return (on & ulma_import::kFixedPoints) != 0 ? replaceFixedPoints(*static_cast<const UlmaBlockEndT*>(record))
                                                     : kUlmaOk;
    case ulma_kind::kCodelist:
        return (on & ulma_import::kCodelistName) != 0 ? storeCodelistName(*static_cast<const UlmaCodelistT*>(record))
                                                      : kUlmaOk;
    case ulma_kind::kCode:
        return (on & ulma_import::kCodes) != 0 ? storeCode(*static_cast<const UlmaCodeT*>(record)) : kUlmaOk;
    case ulma_kind::kAttribute:
        if ((on & ulma_import::kAttributes) == 0) {
            return kUlmaOk;
        }
        return addCodelistAttribute(*static_cast<const UlmaAttributeT*>(record)) == kCodelistTableOk
                   ? kUlmaOk
                   : refuse(ulma_import_error::kAttributeWithoutCode);
    case ulma_kind::kPoint:
        return (on & ulma_import::kFixedPoints) != 0 ? storePoint(*static_cast<const UlmaPointT*>(record)) : kUlmaOk;
    default: return kUlmaOk;
    }
}
