#include "transfer/DAMImpRoadStsDlgC.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "formats/frt/CAdaptorOrv12.h"
#include "formats/frt/FormatTable.h"
#include "serialio/TransferCommands.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
// The data field of the header's first word ends before these characters of the line.
constexpr std::size_t kLongFieldEnd = 24;
constexpr std::size_t kShortFieldEnd = 15;
// Characters of the received name the stored name keeps: as many as a text
// field holds after the four characters of the kind's prefix.
constexpr int kReceivedNameChars = static_cast<int>(FSItemC::kTextSize) - 1 - 4;

bool beginsWithNoCase(const std::string& text, const char* start)
{
    const std::size_t length = std::strlen(start);
    if (text.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != start[i]) {
            return false;
        }
    }
    return true;
}

bool equalsNoCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

bool readNumber(int word, double& value)
{
    return CAdaptorOrv12::getInstance().getValue(word, &value, CAdaptorOrv12::kNumber) == CAdaptorOrv12::kDelivered;
}

// A text word of the parsed line; empty when it is missing.
std::string readText(int word)
{
    const char* text = nullptr;
    if (CAdaptorOrv12::getInstance().getValue(word, &text, CAdaptorOrv12::kText) != CAdaptorOrv12::kDelivered ||
        text == nullptr) {
        return {};
    }
    return text;
}

bool isElementType(const std::string& type)
{
    for (const char* known : {"STRAIGHT", "CURVE", "SPIRIN", "SPIROUT", "CURVEIN", "CURVEOUT", "PARABOLA", "EOP"}) {
        if (type == known) {
            return true;
        }
    }
    return false;
}
} // namespace

DAMImpRoadStsDlgC::DAMImpRoadStsDlgC(const char* targetName, const char* replacedAlignment)
    : DAMImpBaseStsDlgC(kJobPageId, targetName, false),
      replacedAlignment_(replacedAlignment != nullptr ? replacedAlignment : "")
{
}

DAMImpRoadStsDlgC::~DAMImpRoadStsDlgC() { clearPendingJob(); }

void DAMImpRoadStsDlgC::clearPendingJob() { teskSetSysAscii(systemText::pendingAlignmentDelete, ""); }

void DAMImpRoadStsDlgC::onOpened()
{
    teskSetStatus(status::uploadIdle, 0);
    resetCurrentFormatIndex();
    DAMImpBaseStsDlgC::onOpened();
}

bool DAMImpRoadStsDlgC::nameOfTarget(const char* targetName, std::string& name)
{
    const std::string target = targetName != nullptr ? targetName : "";
    const std::size_t underscore = target.find('_');
    if (underscore != std::string::npos && underscore < 4) {
        name = target.substr(underscore + 1);
        return true;
    }
    if (beginsWithNoCase(target, "ALN") || beginsWithNoCase(target, "PRF")) {
        name = target.substr(3);
        return true;
    }
    return false;
}

bool DAMImpRoadStsDlgC::putNameIntoHeader(std::string& line, const std::string& name)
{
    if (line.find(' ') == std::string::npos) {
        return false;
    }
    const bool longForm = !line.empty() && line[0] == '*';
    const std::size_t fieldEnd = longForm ? kLongFieldEnd : kShortFieldEnd;
    if (line.size() <= fieldEnd) {
        return false;
    }
    const std::size_t used = std::min(name.size(), longForm ? kLongNameChars : kShortNameChars);
    const std::size_t start = fieldEnd - used;
    line.replace(start, used, name, 0, used);
    // The rest of the field in front of the name, up to its sign, becomes leading zeros.
    for (std::size_t at = start; at-- > 0;) {
        if (line[at] == '0' || line[at] == '+' || line[at] == '-') {
            break;
        }
        line[at] = '0';
    }
    return true;
}

bool DAMImpRoadStsDlgC::passesFilter(const std::string& line)
{
    if (line.compare(0, 2, "11") != 0 && line.compare(0, 3, "*11") != 0) {
        return false;
    }
    return line.find(" 83") != std::string::npos ||
           (line.find(" 81") != std::string::npos && line.find(" 82") != std::string::npos);
}

int DAMImpRoadStsDlgC::readFileLine(std::string& line, bool firstLine, bool& renamed)
{
    // A line longer than the buffer comes in pieces, each read as a line.
    char buffer[kLineSize + 1] = {};
    const int read = readLine(buffer, sizeof buffer, file_);
    if (read != kLineRead) {
        return read;
    }
    line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    if (firstLine) {
        std::string name;
        renamed = nameOfTarget(jobName_, name) && !name.empty() && putNameIntoHeader(line, name);
    }
    return kLineRead;
}

bool DAMImpRoadStsDlgC::replaces(const std::string& alignmentName) const
{
    return !replacedAlignment_.empty() && equalsNoCase(alignmentName.c_str(), replacedAlignment_.c_str());
}

bool DAMImpRoadStsDlgC::checkFile(std::string& alignmentName)
{
    // Parsing only: the scratch receiver's lines reach the temporary pool, never the storage.
    AlignmentReceiverC scratch;
    int lines = 0;
    bool closed = false;
    bool vertical = false;
    std::string previousType;
    double previousChainage = HUGE_VAL;
    for (bool firstLine = true;; firstLine = false) {
        std::string line;
        bool renamed = true;
        const int read = readFileLine(line, firstLine, renamed);
        if (read == kReadFailed) {
            state_ = kFileAccess;
            return false;
        }
        if (read == kEndOfFile) {
            break;
        }
        if (firstLine && !renamed) {
            state_ = kUnexpected;
            return false;
        }
        if (!firstLine && !passesFilter(line)) {
            continue;
        }
        // Nothing may follow the end line, and every line the filter passes must be read whole.
        teskCleanTempPool();
        if (closed || !scratch.parseLine(line.c_str())) {
            state_ = kUnexpected;
            return false;
        }
        ++lines;
        if (lines == 1) {
            const std::string received = readText(41);
            const std::string kind = readText(42);
            vertical = kind == "VALIGNM";
            char name[FSItemC::kTextSize] = {};
            std::snprintf(name, sizeof name, "%s%.*s", vertical ? "PRF_" : "ALN_", kReceivedNameChars, received.c_str());
            alignmentName = name;
            if (received.empty() || (!vertical && kind != "HZALIGNM") || !isPlainTransferName(name)) {
                state_ = kUnexpected;
                return false;
            }
            continue;
        }
        double first = HUGE_VAL;
        double second = HUGE_VAL;
        double chainage = HUGE_VAL;
        double value = HUGE_VAL;
        const std::string type = readText(71);
        const bool hasPoint = vertical ? readNumber(11, first) && readNumber(83, second)
                                       : readNumber(81, first) && readNumber(82, second);
        if (!hasPoint || !readNumber(11, chainage) || !readNumber(72, value) || !isElementType(type)) {
            state_ = kUnexpected;
            return false;
        }
        // A spiral's radius comes from its parameter over its length, which must not be 0.
        if ((previousType == "SPIRIN" || previousType == "SPIROUT") && chainage == previousChainage) {
            state_ = kUnexpected;
            return false;
        }
        previousType = type;
        previousChainage = chainage;
        closed = type == "EOP";
    }
    teskCleanTempPool();
    if (lines <= 1) {
        // No element line: nothing to import, and nothing is touched.
        endOfFile_ = 1;
        return true;
    }
    const bool taken = !replaces(alignmentName) &&
                       AlignmentReceiverC::alignmentExists(
                           alignmentName.c_str(), vertical ? FSR3dAlignmentC::kVertical : FSR3dAlignmentC::kHorizontal);
    // The header, the first point and the elements up to the receiver's limit, closed by the end line.
    if (!closed || lines >= AlignmentReceiverC::kLimitLine || taken) {
        state_ = kUnexpected;
        return false;
    }
    return true;
}

void DAMImpRoadStsDlgC::startImport()
{
    if (!openFile()) {
        state_ = kFileAccess;
        return;
    }
    std::string alignmentName;
    if (!checkFile(alignmentName) || endOfFile_ != 0) {
        return;
    }
    std::fseek(file_, 0, SEEK_SET);
    std::clearerr(file_);
    if (FSStorageManagerC::getInstance()->isMemoryFull()) {
        state_ = kUnexpected;
        return;
    }
    if (!beginTransaction()) {
        state_ = kUnexpected;
        return;
    }
    if (replaces(alignmentName)) {
        // The old alignment goes in the transaction that stores the new one: a failure, a pulled stick or a
        // loss of power before its final commit leave the old one as it was.
        replacing_ = 1;
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.setBusyState(busyState_);
        busy.start();
        if (!FSR3dAlignmentC::emptyForReplacement(replacedAlignment_.c_str(), alignmentName.c_str())) {
            state_ = kUnexpected;
            return;
        }
    }
    runBatches();
}

bool DAMImpRoadStsDlgC::commitDue(int steps)
{
    const bool due = DAMImpBaseStsDlgC::commitDue(steps);
    return due && replacing_ == 0;
}

void DAMImpRoadStsDlgC::step()
{
    std::string line;
    bool renamed = true;
    const bool header = firstLine_ != 0;
    const int read = readFileLine(line, header, renamed);
    if (read == kReadFailed) {
        state_ = kFileAccess;
        return;
    }
    if (read == kEndOfFile) {
        endOfFile_ = 1;
        return;
    }
    firstLine_ = 0;
    if (header && !renamed) {
        state_ = kUnexpected;
        return;
    }
    if (!header && !passesFilter(line)) {
        return;
    }
    if (!receiver_.parseLine(line.c_str()) || !receiver_.storeLine()) {
        state_ = kUnexpected;
        return;
    }
    if (header) {
        // From here on a new alignment is stored under this name: the clean-up of an interrupted import and a
        // failed one take it away, and only it. A replacement leaves them nothing: its rollback restores
        // the old alignment, which they must not remove.
        if (replacing_ == 0) {
            teskSetSysAscii(systemText::pendingAlignmentDelete, receiver_.getAlignmentName());
            jobCreated_ = 1;
        }
        return;
    }
    stored_ = 1;
}

void DAMImpRoadStsDlgC::removeFailedJob()
{
    FSR3dAlignmentC::deleteAlignmentJob(receiver_.getAlignmentName());
    clearPendingJob();
}
