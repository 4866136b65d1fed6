/*
 * Sends a job's fixed points one line per call and turns received lines back into stored points.
 * Sending is a queue of steps: sendNextStep works on the front one, and an empty queue makes
 * runPointLoop fetch the next point through dispatchPoint. dispatchPoint puts the point's words
 * into the pool, and the line is made from them afterwards, by the VSF writer or by printing the
 * format entry kept in entry_. Receiving takes two calls in order, parseReceivedLine to fill the
 * pool and storeReceivedPoint to read it and store the point.
 */
#include "formats/vsf/FixC.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "formats/LineSink.h"
#include "formats/frt/CadCoordinateLine.h"
#include "formats/vsf/ExportLineOutput.h"
#include "formats/vsf/ExportSteps.h"
#include "formats/vsf/VsfLineTemplates.h"
#include "formats/vsf/VsfPointWords.h"
#include "formats/vsf/VsfSetupWords.h"
#include "formats/vsf/VsfWords.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSStorageManagerC.h"
#include "formats/frt/CAdaptorOrv12.h"
#include "formats/frt/CFormat.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/frt/FormatTable.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {

using namespace export_step;

constexpr int kExtendedPointsProperty = 312;

// The words of a received point.
constexpr std::int16_t kPointIdWord = 11;
constexpr std::int16_t kDescriptionWord = 71;
constexpr std::int16_t kEastWord = 81;
constexpr std::int16_t kNorthWord = 82;
constexpr std::int16_t kHeightWord = 83;
constexpr std::int16_t kCodeWord = 620;
// The second height of an extended point arrives as "831..": decoded as a height word, stored apart.
constexpr VsfWordEntryT kExtraHeightWord = {831, kVsfSystemNumber, SPL_UNIT_DISTANCE_2};
constexpr char kExtraHeightPrefix[] = "831";
// Coordinates as the receiver stores them: system units for a user format, metres for a line.
constexpr SPL_UNIT kCoordinateUserUnit = kVsfSystemNumber;
constexpr SPL_UNIT kCoordinateLineUnit = SPL_UNIT_DISTANCE_2;

// A word of a received VSF line: a blank at its 16th (short form) or 24th
// (long form) character ends it; a word that has not ended after 25 refuses the line.
constexpr std::size_t kShortWordChars = 16;
// Both lengths include the closing blank, so a short word has 15 characters of its own and a long
// one 23.
constexpr std::size_t kLongWordChars = 24;
constexpr std::size_t kMaxWordChars = 25;
constexpr char kLongFormMark = '*';

// HUGE_VAL stands for a number that was not delivered, which leaves 0.0 free as a real coordinate.
double numberWord(std::int16_t wordId)
{
    double value = HUGE_VAL;
    return CAdaptorOrv12::getInstance().getValue(wordId, &value, CAdaptorOrv12::kNumber) ==
                   CAdaptorOrv12::kDelivered
               ? value
               : HUGE_VAL;
}

// The text of a word; empty when it holds a number. False when the entry is a number.
bool textWord(std::int16_t wordId, std::string& text)
{
    const char* stored = nullptr;
    const bool valid =
        CAdaptorOrv12::getInstance().getValue(wordId, &stored, CAdaptorOrv12::kText) == CAdaptorOrv12::kDelivered;
    // Copied into the caller's string, so the text outlives the emptying of the pool in
    // storeReceivedPoint.
    text = valid && stored != nullptr ? stored : "";
    return valid;
}

} // namespace

FixC::FixC(const char* jobName, std::uint8_t skipByte, std::uint8_t withFileHeader)
    : withFileHeader_(withFileHeader), recordCode_(kFixedPointRecordCode), skipByte_(skipByte)
{
    // The format index and the user format depend on a current state, so one is made when the
    // caller has none. Only in that case does the destructor have to take it back.
    if (getCurrentFormatState() == nullptr) {
        formatState_ = std::make_unique<FormatStateC>();
        initFormatState(*formatState_, true);
        setCurrentFormatState(formatState_.get());
        ownsFormatState_ = 1;
    }
    // Read after the state is set up and then kept: a later change of format does not switch this
    // object between VSF lines and a user format.
    vsfMode_ = getCurrentFormatIndex() == kVsfFormatIndex ? 1 : 0;
    // The precision of 17 leaves room for the terminator in the 18 bytes of jobName_; a longer
    // name is cut.
    if (jobName != nullptr) {
        std::snprintf(jobName_, sizeof jobName_, "%.17s", jobName);
    } else if (!lineSink().currentJob(jobName_, sizeof jobName_)) {
        jobName_[0] = '\0';
    }
    extendedPoints_ = teskHasProperty(kExtendedPointsProperty) ? 1 : 0;
}

FixC::~FixC()
{
    // The transfer job list keeps the job's fixed-point count; it belongs to the current entry only.
    const int count = FSJobC::getNumOfRecordsByName(jobName_, FSStorageManagerC::kFixedPoints, 0);
    if (count >= 0 && jobName_[0] != '\0') {
        lineSink().keepFixedPointCount(jobName_, count);
    }
    // The state is freed with this object, so the global pointer must not go on naming it. If
    // another state has become current in the meantime, that one stays.
    if (ownsFormatState_ != 0 && getCurrentFormatState() == formatState_.get()) {
        setCurrentFormatState(nullptr);
    }
    lineSink().resetProtocol();
}

int FixC::writerMode() const { return vsfMode_ != 0 ? kVsfLineMode : kVsfUserFormatMode; }

bool FixC::checkInputFormat()
{
    inputReady_ = prepareFormatInput() ? 1 : 0;
    return inputReady_ != 0;
}

bool FixC::checkOutputFormat()
{
    outputReady_ = prepareFormatOutput() ? 1 : 0;
    return outputReady_ != 0;
}

// Empties the pool, then picks one reader: the CAD coordinate line first, then the user format's
// scan, then the VSF words.
bool FixC::parseReceivedLine(const char* line)
{
    teskCleanTempPool();
    if (line == nullptr) {
        return false;
    }
    if (isCadDialect()) {
        return parseCoordinateLine(line);
    }
    const int index = getCurrentFormatIndex();
    if (index == kUlmaFormatIndex) {
        return false;
    }
    if (index != kVsfFormatIndex) {
        // inputReady_ starts at 0, so a user format reads nothing until checkInputFormat has
        // succeeded.
        if (getLoadedUserFormat() == nullptr || inputReady_ == 0) {
            return false;
        }
        const int scanned = CPSEngineOrv12::getInstance().scan(line);
        // Without a match the pool is emptied again; a result other than that and kDone returns
        // false with the pool as the scan left it.
        if (scanned == engine_result::kNoMatch) {
            teskCleanTempPool();
        }
        return scanned == engine_result::kDone;
    }
    return parseVsfLine(line);
}

// Cuts the line by counting characters, because a blank can also stand inside a word. In the short
// form a word ends when its 16th character is a blank; in the long form the leading mark is
// skipped and the count runs to 24.
bool FixC::parseVsfLine(const char* line)
{
    hasPointId_ = hasEast_ = hasNorth_ = hasHeight_ = false;
    const bool longForm = line[0] == kLongFormMark;
    const std::size_t wordEnd = longForm ? kLongWordChars : kShortWordChars;
    const std::size_t length = strnlen(line, kTransferLineBytes);
    char word[kMaxWordChars + 1] = {};
    std::size_t collected = 0;
    for (std::size_t i = longForm ? 1 : 0; i < length; ++i) {
        // Reached by a word that had no blank at its end position. The test comes before the write
        // and so keeps the index inside the 26 bytes of the buffer.
        if (collected == kMaxWordChars) {
            return false;
        }
        word[collected++] = line[i];
        if (line[i] == ' ' && collected == wordEnd) {
            // The word without its closing blank.
            word[collected - 1] = '\0';
            if (!storeVsfWord(word)) {
                return false;
            }
            collected = 0;
        }
    }
    // An id with East and North passes, and so does an id with a height alone; an id with East but
    // no North is refused. The second height, word 831, does not count as a height here.
    return hasPointId_ && ((hasEast_ && hasNorth_) || hasHeight_);
}

// Decodes one word and files it under its id. Blank words and words of other kinds return true, so
// that they are passed over without refusing the line.
bool FixC::storeVsfWord(const char* received)
{
    char word[kMaxWordChars + 1] = {};
    std::memcpy(word, received, strnlen(received, kMaxWordChars));
    const bool extraHeight = std::strncmp(word, kExtraHeightPrefix, 3) == 0;
    if (extraHeight) {
        // The decoder is given 83 in place of 831, so "831..+" is read as "83...+", an ordinary
        // height word.
        word[2] = '.';
    }
    if (word[0] == ' ') {
        return true;
    }
    unsigned short wordId = 0;
    char text[kTransferLineChars] = {};
    double value = 0.0;
    SPL_UNIT unit = SPL_UNIT_TEXT;
    const bool decoded = teskVSFWordToSystem(word, wordId, text, value, unit) == 0;
    const auto storeCoordinate = [&](std::int16_t id) {
        // A coordinate that cannot be read refuses the line rather than leave a point without it.
        return decoded && setVsfWordValue(id, value, kCoordinateUserUnit, kCoordinateLineUnit, writerMode()) == 0;
    };
    // Handled ahead of the switch: the decoded id is 83 by now, and the case below would overwrite
    // the point's own height with it.
    if (extraHeight) {
        return wordId != kHeightWord || storeCoordinate(kExtraHeightWord.wordId);
    }
    switch (wordId) {
    case kPointIdWord:
        hasPointId_ = storeTempPoolValue(tempEntry::dataWordPointId, text, kVsfLineMode) == 0;
        return hasPointId_;
    case kDescriptionWord: return storeTempPoolValue(static_cast<std::int16_t>(wordId), text, kVsfLineMode) == 0;
    case kEastWord: return (hasEast_ = storeCoordinate(kEastWord));
    case kNorthWord: return (hasNorth_ = storeCoordinate(kNorthWord));
    case kHeightWord: return (hasHeight_ = storeCoordinate(kHeightWord));
    default: return true;
    }
}

// Reads the words, empties the pool and only then judges them, so that the values of a refused
// point do not stay behind for the next one.
bool FixC::storeReceivedPoint()
{
    std::string pointId;
    std::string code;
    std::string description;
    const bool validId = textWord(kPointIdWord, pointId);
    textWord(kCodeWord, code);
    const bool validDescription = textWord(kDescriptionWord, description);
    const double east = numberWord(kEastWord);
    const double north = numberWord(kNorthWord);
    const double height = numberWord(kHeightWord);
    const double extraHeight = numberWord(kExtraHeightWord.wordId);
    teskCleanTempPool();
    if (!validId) {
        return false;
    }
    // An extended instrument stores every point as an extended one: an absent
    // description reads as an empty text.
    std::unique_ptr<FSFixedPointC> point;
    // The plain class remains for instruments without the property, and for a description entry
    // that holds a number when no second height came.
    if (extendedPoints_ != 0 && (validDescription || extraHeight != HUGE_VAL)) {
        auto extended = std::make_unique<FSUgtFixedPointC>();
        extended->setDescription(description.c_str());
        extended->setUgtHeight(extraHeight);
        point = std::move(extended);
    } else {
        point = std::make_unique<FSFixedPointC>();
    }
    point->setJobName(jobName_);
    point->setPointClass(0);
    point->setPointId(pointId.c_str());
    point->setEast(east);
    point->setNorth(north);
    point->setHeight(height);
    point->setCode(code.c_str());
    return point->validate() && point->store();
}

// On a miss entry_ keeps the entry found before, so the result must be checked before kPrint is
// queued.
bool FixC::lookUp(std::int8_t section, std::int32_t recordCode)
{
    FormatEntryT* found = findFormatEntry(format_, section, recordCode, -1);
    if (found == nullptr) {
        return false;
    }
    entry_ = found;
    return true;
}

bool FixC::startSend()
{
    if (sendStarted_ != 0) {
        return true;
    }
    if (startFailed_ != 0) {
        return false;
    }
    // Set before the work and taken back at the end, so each early return below is remembered as a
    // failure and a later call does not try again.
    startFailed_ = 1;
    points_.setSortOrder(FSItemIteratorC::kByRecordId, true);
    points_.firstOfJob(jobName_);
    if (!FSJobC::findKeyByName(jobName_, jobKey_) || !jobRecord_.load(jobKey_)) {
        return false;
    }
    entry_ = nullptr;
    clearVsfWords();
    clear();
    // Lets the first kEnd report the exhausted records before the closing entry is looked up.
    firstEnd_ = 1;
    if (vsfMode_ == 0) {
        format_ = prepareFormatOutput() ? getLoadedUserFormat() : nullptr;
        if (format_ == nullptr) {
            return false;
        }
        distanceFactor_ = format_->getScaleFactor(2);
        setOutputScaleFactor(2, distanceFactor_);
        if (withFileHeader_ != 0) {
            push(kFileHeader);
        }
        recordCode_ = kFixedPointRecordCode;
        // The job lines and the type header are queued only when the format has a line for the
        // points themselves. The loop step goes in either way, so the points are still run through
        // to the end.
        if (lookUp(format_section::kRecordLine, kFixedPointRecordCode)) {
            push(kJobHeader);
            push(kJobLine);
            push(kRecordTypeHeader);
        }
        push(kUserFormatLoop);
    } else {
        push(kVsfLoop);
    }
    if (withFileHeader_ != 0) {
        recordCounter_ = lineCounter_ = 1.0;
        teskSetSysValue(systemValue::blockNumber, 1.0, false);
    }
    if (writeJobWords(&jobRecord_, recordCounter_, lineCounter_, writerMode()) != 0) {
        return false;
    }
    startFailed_ = 0;
    sendStarted_ = 1;
    return true;
}

std::int32_t FixC::getProgress() const { return points_.getPosition(); }

bool FixC::isAtEnd() const { return points_.getPosition() == 0 || points_.isLast(); }

// Loads the point under the iterator, writes its words and queues its line. When it returns false
// no line is queued, and runPointLoop moves on to the next point.
bool FixC::dispatchPoint()
{
    if (sendStarted_ == 0 && !startSend()) {
        return false;
    }
    const FSRecordKeyT key = points_.getKey();
    if (!key.isValid()) {
        return false;
    }
    itemType_ = static_cast<std::uint8_t>(FSItemC::getItemTypeOfKey(key));
    const int mode = writerMode();
    short result = kVsfMissing;
    if (itemType_ == FSFixedPointC::kItemType) {
        FSFixedPointC point;
        if (point.load(key) && setVsfWordByIndex(recordCounter_, lineCounter_, mode) == 0) {
            result = writeFixedPointWords(&point, mode);
        }
    } else if (itemType_ == FSUgtFixedPointC::kItemType && extendedPoints_ != 0) {
        FSUgtFixedPointC point;
        if (point.load(key) && setVsfWordByIndex(recordCounter_, lineCounter_, mode) == 0) {
            result = writeUgtFixedPointWords(&point, mode);
        }
    }
    // The result is still kVsfMissing for an item of another type, for an extended point on an
    // instrument without the property, and for a point that did not load.
    if (result != 0) {
        return false;
    }
    recordCode_ = kFixedPointRecordCode;
    push(vsfMode_ != 0 ? kVsfLine : kRecordLine);
    return true;
}

// Runs steps until one has a result for the caller. A header step without an entry in the format
// is dropped silently, so one call can pass through several steps and points.
std::int32_t FixC::sendNextStep()
{
    for (;;) {
        const std::int32_t step = front();
        std::int32_t result = 0;
        switch (step) {
        case kFileHeader:
            lookUp(format_section::kFileHeader, 0) ? replaceFront(kPrint) : (void)pop();
            break;
        case kJobHeader:
            lookUp(format_section::kRecordTypeHeader, kJobRecordCode) ? replaceFront(kPrint) : (void)pop();
            break;
        case kJobLine:
            lookUp(format_section::kRecordLine, kJobRecordCode) ? replaceFront(kPrint) : (void)pop();
            break;
        case kRecordTypeHeader:
            lookUp(format_section::kRecordTypeHeader, recordCode_) ? replaceFront(kPrint) : (void)pop();
            break;
        case kEnd:
            // kEnd stays in the queue here: the first pass returns 5, and the next call finds it
            // at the front again and looks for the closing entry.
            if (firstEnd_ != 0) {
                firstEnd_ = 0;
                return export_result::kRecordsExhausted;
            }
            if (!lookUp(format_section::kEnd, 0)) {
                return export_result::kFinished;
            }
            replaceFront(kPrint);
            push(kFinished);
            break;
        case kUserFormatLoop: runPointLoop(kUserFormatLoop, kEnd); break;
        case kRecordLine:
            if (lookUp(format_section::kRecordLine, recordCode_)) {
                replaceFront(kPrint);
            } else {
                if (skipByte_ != 0) {
                    push(kSkipByte);
                }
                push(kUserFormatLoop);
                pop();
            }
            break;
        case kVsfLoop: runPointLoop(kVsfLoop, kFinished); break;
        case kVsfLine:
            if (writeVsfLine(result)) {
                return result;
            }
            break;
        case kQueueEmpty: push(vsfMode_ != 0 ? kVsfLoop : kUserFormatLoop); break;
        case kPrint:
            if (printEntry(result)) {
                return result;
            }
            break;
        // Not removed from the queue, so further calls give the same answer.
        case kFinished: return export_result::kFinished;
        case kSkipByte:
            pop();
            return sendExportLine(ExportLineT::kSkipByte) ? export_result::kLineWritten : export_result::kLineFailed;
        default: pop(); break;
        }
        // Tests the copy taken before the switch, since the default branch has already removed
        // kPrintFailed from the queue.
        if (step == kPrintFailed) {
            return export_result::kLineFailed;
        }
    }
}

// Fetches points until one of them queues its line or the last is reached. The end step goes in
// behind the last point's line, so that line still goes out first.
void FixC::runPointLoop(std::int32_t loopStep, std::int32_t endStep)
{
    // More than one loop step can stand at the front; together they mean a single continuation.
    while (front() == loopStep) {
        pop();
    }
    while (front() == kQueueEmpty) {
        if (sendStarted_ == 0 && !startSend()) {
            push(endStep);
            return;
        }
        dispatchPoint();
        if (!isAtEnd()) {
            points_.next();
        } else {
            push(endStep);
        }
    }
}

bool FixC::writeVsfLine(std::int32_t& result)
{
    // Queued before the outcome is known, so that each way out below leaves the loop waiting
    // behind the current step.
    push(kVsfLoop);
    if (!pointIds_.admitLastPointId()) {
        leaveOutLine();
        return false;
    }
    // A zero result means the line is already dealt with: it is counted as written, and
    // sendExportLine is not called for it.
    if (writeRecordTypeTag(kFixedPointRecordCode) == 0) {
        recordCounter_ += 1.0;
        lineCounter_ += 1.0;
        pop();
        result = export_result::kLineWritten;
        return true;
    }
    if (buildFixedPointLine(lineSink().line(), itemType_) == kVsfLineBuilt) {
        pop();
        if (!sendExportLine(ExportLineT::kLine)) {
            result = export_result::kLineFailed;
            return true;
        }
        // The counters move after a successful send, so a line that failed or was left out uses no
        // number.
        recordCounter_ += 1.0;
        lineCounter_ += 1.0;
        result = export_result::kLineWritten;
        return true;
    }
    leaveOutLine();
    return false;
}

void FixC::leaveOutLine()
{
    // The skip byte takes this step's place: queued behind it, it would come after the end of the last record.
    if (skipByte_ != 0) {
        replaceFront(kSkipByte);
    } else {
        pop();
    }
}

bool FixC::printEntry(std::int32_t& result)
{
    std::int32_t printResult = 0;
    if (!printFormatEntry(entry_, printResult)) {
        // The failure becomes a step of its own behind those already queued. pop then takes away
        // this kPrint, which is still at the front.
        push(kPrintFailed);
        push(kUserFormatLoop);
        pop();
        return false;
    }
    lineCounter_ += 1.0;
    if (recordCode_ == kFixedPointRecordCode) {
        recordCounter_ += 1.0;
    }
    pop();
    removeTrailingLineFeed(lineSink().line());
    result = sendExportLine(ExportLineT::kLine) ? export_result::kLineWritten : export_result::kLineFailed;
    return true;
}
