/*
 * Declares one viewer per record class; each adds just a dialog id and a constructor, while
 * loading and showing the record stay in the shared template.
 */
#pragma once
// The viewers of the tolerance program's records: the tolerance set and the
// residual, result, grade and offset records of a check.
#include <cstdint>

#include "datamgr/DamTableViewerC.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSUgtCheckRecords.h"

class DamEvd3UgtTolDlgC : public DamRecordViewerT<FSTolTraverseC> {
public:
    // Field ids are this id plus the table's offsets, so 10 to 15 become 10830 to 10835.
    static constexpr std::int16_t kDialogId = 10820;
    explicit DamEvd3UgtTolDlgC(DamApplC* application);
};

class DamEvd3UgtResiDlgC : public DamRecordViewerT<FSUgtResidualC> {
public:
    // Offsets 10 to 19 reach 10859, right below the next viewer's dialog id of 10860.
    static constexpr std::int16_t kDialogId = 10840;
    explicit DamEvd3UgtResiDlgC(DamApplC* application);
};

class DamEvd3UgtResultDlgC : public DamRecordViewerT<FSUgtResultC> {
public:
    static constexpr std::int16_t kDialogId = 10860;
    explicit DamEvd3UgtResultDlgC(DamApplC* application);
};

class DamEvd3GradeResultDlgC : public DamRecordViewerT<FSGradeResultC> {
public:
    static constexpr std::int16_t kDialogId = 10880;
    explicit DamEvd3GradeResultDlgC(DamApplC* application);
};

class DamEvd3UgtOffsetDlgC : public DamRecordViewerT<FSUgtOffsetC> {
public:
    static constexpr std::int16_t kDialogId = 10920;
    explicit DamEvd3UgtOffsetDlgC(DamApplC* application);
};
