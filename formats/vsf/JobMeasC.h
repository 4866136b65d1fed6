#pragma once
// The export of one job's stored records, one output line per step: as VSF
// lines (the current output format is 0) or through the user format the
// surveyor selected. Each record is loaded and handed to the word writer of
// its item type, which puts its values into the temporary pool; in VSF mode
// the line is built from the record code's word template, otherwise the
// format's entries for the record are printed. Lines go to the export file or
// the serial line (ExportLineOutput.h).
//
// Its owner (an export status dialog or a serial send program) makes one for
// a job, calls exportNextStep until it answers 13 and deletes it. The Hz
// direction setting that the measurement writer changes is put back when the
// export finishes, when a line fails, and when the driver is deleted.
#include <cstdint>
#include <memory>
#include <optional>

#include "formats/vsf/VsfPointWords.h"
#include "jobdb/FSRecordKeyT.h"
#include "formats/vsf/VsfPointIdCheckC.h"
#include "formats/vsf/ApaC.h"

class CFormat;
struct FormatEntryT;
struct FormatStateC;
struct XmlTagTrackerT;

class JobMeasC : public StateStackC {
public:
    // A null job name takes the current transfer job. With skipByte a record
    // that gives no line is replaced by the one-byte line 0x16; withFileHeader
    // puts the format's file header first and restarts the line numbering;
    // resetXmlState forgets what an earlier user-format output left of its XML.
    JobMeasC(const char* jobName, std::uint8_t skipByte, std::uint8_t withFileHeader, std::uint8_t resetXmlState);
    ~JobMeasC() override;

    // True when the job is ready (already, or now): its record cursor placed,
    // the job words stored and the first steps queued. False when the job
    // record is missing, a user format is selected but none is loaded, or the
    // job words could not be stored; the export then ends without lines.
    bool startJob();
    // 12 a line went out, 5 the records are exhausted (once), 13 finished
    // (on every further call), 15 a line failed (calling again goes on).
    std::int32_t exportNextStep();
    // The position of the record cursor.
    std::int32_t getProgress() const;
    // The record cursor stands on the job's last record (or on none).
    bool isAtEnd() const;
    // The point ids of the VSF lines so far: changed to their numeric form, or left out with their lines.
    const VsfPointIdCheckC& getPointIds() const { return pointIds_; }

private:
    bool dispatchRecord();
    // The record's words by its item type, with the record code of its line;
    // 0 when the words were stored, else the writer's or the load's failure.
    short writeRecordWords(int itemType, bool& producesLine);
    short writeMeasurement();
    short writeCadStation();
    void runRecordLoop(std::int32_t loopStep, std::int32_t endStep);
    // The VSF line of the current record; true when the call returns.
    bool writeVsfLine(std::int32_t& result);
    // The current record gives no line: the skip byte in its place when asked for.
    void leaveOutLine();
    bool printEntry(std::int32_t& result);
    bool lookUp(std::int8_t section, std::int32_t recordCode, std::int16_t programId);
    bool queueUserFormatLines();
    void finish();
    void storeCounters();
    int writerMode() const;

    std::uint8_t vsfMode_ = 0;
    std::uint8_t ownsFormatState_ = 0;
    std::uint8_t jobStarted_ = 0;
    std::uint8_t startFailed_ = 0;
    std::int16_t offsetState_ = 0;
    std::uint8_t withFileHeader_ = 0;
    std::uint8_t firstEnd_ = 1;
    std::uint8_t skipByte_ = 0;
    VsfPointIdCheckC pointIds_;
    std::int32_t recordCode_ = 0;
    std::int16_t lastProgramId_ = -1;
    std::int16_t programId_ = -1;
    std::int8_t itemType_ = 0;
    std::int8_t headerItemType_ = 127;
    std::int8_t printedItemType_ = 127;
    double recordCounter_ = 0.0;
    double lineCounter_ = 0.0;
    char jobName_[18] = {};
    FSRecordKeyT jobKey_;
    FSRecordKeyT recordKey_;
    std::int8_t lookupSection_ = 0;
    FormatEntryT* entry_ = nullptr;
    CFormat* format_ = nullptr;
    std::unique_ptr<FormatStateC> formatState_;
    XmlTagTrackerT* xmlState_ = nullptr;
    // What this call of exportNextStep did: printed the file header, found a record line.
    bool printedFileHeader_ = false;
    bool foundRecordLine_ = false;
    std::optional<SavedHzDirectionC> hzDirection_;
};
