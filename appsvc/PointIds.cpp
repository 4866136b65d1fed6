/*
 * Finds, checks and stores point ids for the current job. The searches share one pattern: ask
 * isPointIdInJob whether the id is taken, step on with incrementPointIdText, and give up after
 * 1000 tries or when the id cannot grow. The settings live in system texts, and a mode selects the
 * one to write. Most functions work on 18-byte buffers, with thin UIStringC versions that convert
 * on the way in and out. Two file-wide counters guard against re-entry: one for the double-point
 * check, one for the notice about a too long id.
 */
#include "appsvc/PointIds.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CurrentJob.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/UserSettingsStoreC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSMeasurementIteratorC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kMaxTries = 1000;
constexpr int kMaxLastRecords = 1001;
constexpr int kOrientationSubId = 103;
// System texts of up to 60 bytes are read into buffers this large.
constexpr int kSysTextBufferSize = 61;

// A count and not a flag, so that locks can nest: the check is free again only when the last lock
// is gone.
std::int16_t lockCount = 0;
std::int16_t tooLongNesting = 0;

// Every mode other than 1 means the running id.
unsigned short textIdOfMode(int mode) { return mode == 1 ? systemText::secondPointId : systemText::pointId; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a system text into an id buffer, at most 16 characters.
void readIdText(unsigned short id, char* pointId)
{
    char text[kSysTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kSysTextBufferSize - 1] = '\0';
    std::snprintf(pointId, kPointIdBufferSize, "%.*s", kPointIdMaxLength, text);
}

// The current job's name; selects the default job when none is named. Empty when there is none.
void currentJobName(char* jobName)
{
    // An empty result after the second read means that there is no job to search, and callers stop
    // there.
    readIdText(systemText::currentJob, jobName);
    if (jobName[0] == '\0') {
        selectDefaultJob(false);
        readIdText(systemText::currentJob, jobName);
    }
}

void toUiText(const char* pointId, UIStringC& text) { text.format("%s", pointId); }

bool toIdBuffer(const UIStringC& text, char* pointId)
{
    if (!text.toAscii(pointId, kPointIdBufferSize)) {
        pointId[0] = '\0';
        return false;
    }
    return true;
}

// Removes the leading zeros after an optional sign of a numeric system text; "0" when nothing is left.
void stripLeadingZerosOfSystemText(unsigned short id)
{
    char text[kSysTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        return;
    }
    text[kSysTextBufferSize - 1] = '\0';
    const std::size_t length = std::strlen(text);
    if (length == 0) {
        return;
    }
    const std::size_t signLength = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    for (std::size_t i = signLength; i < length; ++i) {
        if (!isDigit(text[i])) {
            return;
        }
    }
    std::size_t firstKept = signLength;
    while (firstKept < length && text[firstKept] == '0') {
        ++firstKept;
    }
    // Without leading zeros nothing is written back; this also covers a lone sign.
    if (firstKept == signLength) {
        return;
    }
    char stripped[kSysTextBufferSize] = {};
    if (firstKept == length) {
        std::snprintf(stripped, sizeof stripped, "0");
    } else {
        std::snprintf(stripped, sizeof stripped, "%.*s%s", static_cast<int>(signLength), text, text + firstKept);
    }
    teskSetSysAscii(id, stripped);
}

} // namespace

DoublePointCheckPointIdLockC::DoublePointCheckPointIdLockC() { ++lockCount; }

DoublePointCheckPointIdLockC::~DoublePointCheckPointIdLockC() { --lockCount; }

bool DoublePointCheckPointIdLockC::isLocked() { return lockCount != 0; }

// The successor counts up the digits at the end and keeps their width where it can. "P12" gives
// "P13", "A" gives "A1" and an empty id gives "1".
int incrementPointIdText(char* pointId, bool showNotice)
{
    if (pointId == nullptr) {
        return 0;
    }
    char work[kPointIdBufferSize + 1] = {};
    std::snprintf(work, sizeof work, "%.*s", kPointIdBufferSize - 1, pointId);
    const int length = static_cast<int>(std::strlen(work));
    // One more place than an 18-byte id can hold, for the run of nines that grows.
    char result[kPointIdBufferSize + 2] = {};
    if (length == 0 || !isDigit(work[length - 1])) {
        std::snprintf(result, sizeof result, "%s1", work);
    } else if (work[length - 1] != '9') {
        std::memcpy(result, work, static_cast<std::size_t>(length));
        result[length - 1] = static_cast<char>(work[length - 1] + 1);
    } else {
        // The run of nines turns to zeros and the digit before it goes up: "P199" becomes "P200".
        // With no digit before the run a 1 is put in front, so "P99" becomes "P100" and the id
        // grows by one place.
        int runStart = length - 1;
        while (runStart > 0 && work[runStart - 1] == '9') {
            --runStart;
        }
        const int runLength = length - runStart;
        if (runStart > 0 && isDigit(work[runStart - 1])) {
            std::memcpy(result, work, static_cast<std::size_t>(length));
            result[runStart - 1] = static_cast<char>(work[runStart - 1] + 1);
            std::memset(result + runStart, '0', static_cast<std::size_t>(runLength));
        } else {
            std::memcpy(result, work, static_cast<std::size_t>(runStart));
            result[runStart] = '1';
            std::memset(result + runStart + 1, '0', static_cast<std::size_t>(runLength));
            result[runStart + 1 + runLength] = '\0';
        }
    }
    // The test is on the result, so sixteen nines are refused because the successor needs 17
    // characters. pointId has not been written yet and keeps its text.
    if (std::strlen(result) > static_cast<std::size_t>(kPointIdMaxLength)) {
        // The counter is above 1 when this is reached again while the box is open, and then no
        // second box appears.
        ++tooLongNesting;
        if (tooLongNesting == 1 && showNotice) {
            ErrPtNoToBigDlgC box;
            box.doModal();
        }
        --tooLongNesting;
        return 0;
    }
    std::snprintf(pointId, kPointIdBufferSize, "%s", result);
    return 1;
}

int incrementPointId(UIStringC& pointId, bool showNotice)
{
    char text[kPointIdBufferSize] = {};
    if (!toIdBuffer(pointId, text)) {
        return 0;
    }
    const int result = incrementPointIdText(text, showNotice);
    // The text is written back only after success, so a refused id keeps its original form.
    if (result == 1) {
        toUiText(text, pointId);
    }
    return result;
}

int checkPointId(const UIStringC& pointId, bool showNotice)
{
    bool valid = !pointId.isEmpty();
    for (std::uint32_t i = 0; valid && i < pointId.getLength(); ++i) {
        valid = pointId.getText()[i] != u'*';
    }
    if (valid) {
        return 1;
    }
    if (showNotice) {
        ErrPtnCrdDlgC box;
        box.doModal();
    }
    return 0;
}

void getCurrentPointIdText(UIStringC& pointId)
{
    char text[kPointIdBufferSize] = {};
    readIdText(systemText::pointId, text);
    toUiText(text, pointId);
}

void setPointIdText(const char* pointId, int mode)
{
    char text[kPointIdBufferSize] = {};
    // A null id empties the setting; a longer one is cut to 16 characters.
    std::snprintf(text, sizeof text, "%.*s", kPointIdMaxLength, pointId != nullptr ? pointId : "");
    teskSetSysAscii(textIdOfMode(mode), text);
}

void storePointIdSetting(const UIStringC& pointId, int mode)
{
    char text[kPointIdBufferSize] = {};
    // An id that does not convert is not stored, and the setting keeps its previous value.
    if (toIdBuffer(pointId, text)) {
        setPointIdText(text, mode);
    }
}

void stripLeadingZerosOfSetting(unsigned short systemTextId)
{
    // While the running id is stripped the series status is held at 0 and then put back to 1, so
    // the strip has to stay between the two calls.
    const bool secondInUse = systemTextId == systemText::pointId && readStatus(status::pointIdSeries, 0) == 1;
    if (secondInUse) {
        teskSetStatus(status::pointIdSeries, 0);
    }
    stripLeadingZerosOfSystemText(systemTextId);
    if (secondInUse) {
        teskSetStatus(status::pointIdSeries, 1);
    }
}

int isPointIdInJob(const char* jobName, const char* pointId)
{
    // An empty id counts as not in the job, so the searches below accept it as free.
    if (jobName == nullptr || pointId == nullptr || jobName[0] == '\0' || pointId[0] == '\0') {
        return 0;
    }
    FSMeasurementIteratorC cursor;
    cursor.setFlagFilter(1);
    return cursor.firstInJobWithPointId(jobName, pointId) ? 1 : 0;
}

int getLastMeasuredPointId(const char* jobName, char* pointId)
{
    // Emptied first, so that a return of 0 always comes with an empty id.
    pointId[0] = '\0';
    if (jobName == nullptr || jobName[0] == '\0') {
        return 0;
    }
    FSMeasurementIteratorC cursor;
    cursor.setFlagFilter(1);
    cursor.setWrapAround(false);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, false);
    if (!cursor.firstInJob(jobName)) {
        return 0;
    }
    // Walks at most 1001 records. Those that do not load and orientation measurements are passed
    // over; with wrap-around off, isLast ends the walk in a shorter job.
    for (int looked = 0; looked < kMaxLastRecords; ++looked) {
        FSMeasurementC measurement;
        if (measurement.load(cursor.getKey()) && measurement.getApplicationSubId() != kOrientationSubId) {
            std::snprintf(pointId, kPointIdBufferSize, "%.*s", kPointIdMaxLength, measurement.getPointId());
            return 1;
        }
        if (cursor.isLast()) {
            break;
        }
        cursor.next();
    }
    return 0;
}

void advanceToFreePointId(char* pointId, int mode, bool showNotice)
{
    // The search starts from the running id whatever the mode; the mode only decides which setting
    // receives the result. With the double-point check off or no job, the running id is handed
    // back and nothing is stored.
    readIdText(systemText::pointId, pointId);
    if (UserSettingsStoreC::getInstance().isDoublePointCheckOff()) {
        return;
    }
    char jobName[kPointIdBufferSize] = {};
    currentJobName(jobName);
    if (jobName[0] == '\0') {
        return;
    }
    char kept[kPointIdBufferSize] = {};
    std::memcpy(kept, pointId, sizeof kept);
    bool inUse = true;
    // If the job holds 5, 6 and 7 and the running id is 5, the fourth try finds 8 free and 8 is
    // stored.
    for (int tries = 0; tries < kMaxTries; ++tries) {
        if (isPointIdInJob(jobName, pointId) == 0) {
            inUse = false;
            break;
        }
        if (incrementPointIdText(pointId, showNotice) == 0) {
            break;
        }
    }
    // Without a free id the caller gets the starting id back and the setting stays as it was.
    if (inUse) {
        std::memcpy(pointId, kept, sizeof kept);
        return;
    }
    setPointIdText(pointId, mode);
}

void getNextFreePointId(UIStringC& pointId, int mode, bool showNotice)
{
    char text[kPointIdBufferSize] = {};
    advanceToFreePointId(text, mode, showNotice);
    toUiText(text, pointId);
}

void checkDoublePointIdText(char* pointId, int mode, bool store, bool showNotices)
{
    // Under a lock the call returns at once: the id is neither checked nor stored, even with store
    // set.
    if (pointId == nullptr || lockCount != 0) {
        return;
    }
    // Taken only after the test above, which would otherwise see this lock. It is held while the
    // boxes are open, so a check started from there does nothing.
    DoublePointCheckPointIdLockC lock;
    if (UserSettingsStoreC::getInstance().isDoublePointCheckOff()) {
        if (store) {
            setPointIdText(pointId, mode);
        }
        return;
    }
    char jobName[kPointIdBufferSize] = {};
    currentJobName(jobName);
    if (jobName[0] == '\0') {
        // Without a job nothing is stored either, unlike the case above where the check is
        // switched off.
        return;
    }
    char kept[kPointIdBufferSize] = {};
    std::snprintf(kept, sizeof kept, "%s", pointId);
    int tries = 0;
    bool inUse = false;
    bool existShown = false;
    do {
        if (tries == kMaxTries) {
            break;
        }
        inUse = isPointIdInJob(jobName, pointId) != 0;
        // The notice that the point exists appears once per call, not for each id that turns out
        // to be taken.
        if (inUse && showNotices && !existShown) {
            existShown = true;
            DoublePointPointExistDlgC box;
            box.doModal();
        }
        if (inUse && incrementPointIdText(pointId, showNotices) == 0) {
            break;
        }
        ++tries;
    } while (inUse);
    if (tries == kMaxTries && showNotices) {
        DoublePointFailedDlgC box;
        box.doModal();
    }
    // inUse is still true when the search gave up, and the id goes back to what the caller passed
    // in. With store set that id is written to the setting, although the job already holds it.
    if (inUse) {
        std::snprintf(pointId, kPointIdBufferSize, "%s", kept);
    }
    if (store) {
        setPointIdText(pointId, mode);
    }
}

void checkDoublePointId(UIStringC& pointId, int mode, bool store, bool showNotices)
{
    char text[kPointIdBufferSize] = {};
    if (!toIdBuffer(pointId, text)) {
        return;
    }
    checkDoublePointIdText(text, mode, store, showNotices);
    toUiText(text, pointId);
}

void advancePointIdSetting(char* pointId, int mode)
{
    const unsigned short textId = textIdOfMode(mode);
    // The zeros are stripped from the setting in either case, but an id is handed out only if the
    // mode matches the series in use; otherwise pointId stays untouched.
    stripLeadingZerosOfSetting(textId);
    const short inUse = readStatus(status::pointIdSeries, 0);
    if ((mode == 0 && inUse == 0) || (mode == 1 && inUse == 1)) {
        char text[kPointIdBufferSize] = {};
        readIdText(textId, text);
        // A free id is returned as it is: a setting of 12 gives 12 until the job holds it, and
        // then 13. The check runs without notices and stores its result.
        checkDoublePointIdText(text, mode, true, false);
        std::snprintf(pointId, kPointIdBufferSize, "%s", text);
    }
}

void getNextPointIdSetting(UIStringC& pointId, int mode)
{
    char text[kPointIdBufferSize] = {};
    if (!toIdBuffer(pointId, text)) {
        // An id that does not convert starts out empty, and it comes back empty if the mode is not
        // the one in use.
        text[0] = '\0';
    }
    advancePointIdSetting(text, mode);
    toUiText(text, pointId);
}

void initPointIdFromJob()
{
    char jobName[kPointIdBufferSize] = {};
    readIdText(systemText::currentJob, jobName);
    FSRecordKeyT key;
    // Without a current job that can be found, the setting stays as it is; no default job is
    // selected here.
    if (jobName[0] == '\0' || !FSJobC::findKeyByName(jobName, key)) {
        return;
    }
    const int mode = readStatus(status::pointIdSeries, 0);
    char start[kPointIdBufferSize] = {};
    // A last id of "P12" starts the check at "P13", and a job without a suitable measurement
    // starts it at "1". The check then moves on to a free id and stores it for the series in use.
    if (getLastMeasuredPointId(jobName, start) == 1) {
        incrementPointIdText(start, false);
    } else {
        std::snprintf(start, sizeof start, "1");
    }
    checkDoublePointIdText(start, mode, true, false);
}

void catchUpPointIdWithJob()
{
    char jobName[kPointIdBufferSize] = {};
    readIdText(systemText::currentJob, jobName);
    char running[kPointIdBufferSize] = {};
    readIdText(systemText::pointId, running);
    // With a running id of 20 and measurements up to 24 in the job, the id moves on to 25. An
    // empty job name or id gives 0 here, so nothing changes.
    if (isPointIdInJob(jobName, running) == 1) {
        initPointIdFromJob();
    }
}
