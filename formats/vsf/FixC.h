#pragma once
// The fixed points of one job in both directions. Sending is the fixed-point
// twin of the job export (JobMeasC): one line per step, as VSF lines or
// through the selected user format. Receiving reads one line at a time (a VSF
// line in the short form of 8 data characters per word, or the long form of
// 16 behind a leading "*"; a user format's line; a CAD coordinate line) into
// the temporary pool, and a point is stored only once its whole line was
// read and found usable.
//
// On instruments with the extended fixed points (sensor property 312) the
// points are sent and received with their description (word 71) and second
// height (word 831).
#include <cstdint>
#include <memory>

#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSRecordKeyT.h"
#include "formats/vsf/VsfPointIdCheckC.h"
#include "formats/vsf/ApaC.h"

class CFormat;
struct FormatEntryT;
struct FormatStateC;

class FixC : public StateStackC {
public:
    // A null job name takes the current transfer job. With skipByte a point
    // that gives no line is replaced by the one-byte line 0x16; withFileHeader
    // puts the format's file header first and restarts the line numbering.
    FixC(const char* jobName, std::uint8_t skipByte, std::uint8_t withFileHeader);
    ~FixC() override;

    // Whether the selected user format can read received lines, or print; remembered.
    bool checkInputFormat();
    bool checkOutputFormat();

    // True when the line gave a usable point (a point id, and East and North
    // or a height) whose values are now in the temporary pool.
    bool parseReceivedLine(const char* line);
    // Stores the point of the last parsed line in the job: true when stored,
    // false when it was refused (no point id, invalid coordinates, a failed store).
    bool storeReceivedPoint();

    // True when sending can begin (already, or now).
    bool startSend();
    // 12, 5, 13 or 15 as JobMeasC::exportNextStep.
    std::int32_t sendNextStep();
    std::int32_t getProgress() const;
    bool isAtEnd() const;
    // The point ids of the VSF lines so far: changed to their numeric form, or left out with their lines.
    const VsfPointIdCheckC& getPointIds() const { return pointIds_; }

    const char* getJobName() const { return jobName_; }

private:
    bool dispatchPoint();
    bool parseVsfLine(const char* line);
    bool storeVsfWord(const char* word);
    void runPointLoop(std::int32_t loopStep, std::int32_t endStep);
    bool writeVsfLine(std::int32_t& result);
    // The current point gives no line: the skip byte in its place when asked for.
    void leaveOutLine();
    bool printEntry(std::int32_t& result);
    bool lookUp(std::int8_t section, std::int32_t recordCode);
    int writerMode() const;

    std::uint8_t vsfMode_ = 0;
    std::uint8_t ownsFormatState_ = 0;
    std::uint8_t sendStarted_ = 0;
    std::uint8_t startFailed_ = 0;
    std::uint8_t withFileHeader_ = 0;
    std::int32_t recordCode_ = 14;
    std::uint8_t firstEnd_ = 0;
    std::uint8_t skipByte_ = 0;
    VsfPointIdCheckC pointIds_;
    double recordCounter_ = 0.0;
    double lineCounter_ = 0.0;
    char jobName_[18] = {};
    FSRecordKeyT jobKey_;
    FSFixedPointIteratorC points_;
    FSJobC jobRecord_;
    FormatEntryT* entry_ = nullptr;
    CFormat* format_ = nullptr;
    double distanceFactor_ = 1.0;
    std::uint8_t itemType_ = 0;
    std::uint8_t extendedPoints_ = 0;
    std::uint8_t inputReady_ = 0;
    std::uint8_t outputReady_ = 0;
    // What the last parsed VSF line held.
    bool hasPointId_ = false;
    bool hasEast_ = false;
    bool hasNorth_ = false;
    bool hasHeight_ = false;
    std::unique_ptr<FormatStateC> formatState_;
};
