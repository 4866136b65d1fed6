/*
 * Resolves a typed point id against the current job, or starts a point search, and keeps a result
 * code that tells which of these happened. A soft key's command enters at handleCommand and goes
 * on to handleSoftkey, where it is replaced through the caller's pointer by a program call, a pop
 * or a no-operation. The OK key takes the longest path: acceptPointId checks the id,
 * lookUpPointInJob searches one kind of point after another, and findPointInJob walks the matching
 * records. The result is assigned only when that path finds one complete point.
 */
#include "programs/setup/SstPtIdEntryDlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSItemIteratorC.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kTypeStation = 2;
constexpr int kTypeMeasurement = 10;
constexpr int kTypeFixedPoint = 18;
constexpr int kTypeSecondFixedPoint = 52;
// Fixed points of the second family count as fixed points on instruments with them.
constexpr int kSecondFixedPointsProperty = 312;
// The point search's kinds: measurements, stations and fixed points.
constexpr int kSearchKind = 1;
constexpr std::uint8_t kCheckChosenId = 1;
constexpr std::size_t kJobNameMax = 16;

// The id as 8-bit text of at most 17 characters; false when it is no 8-bit text.
bool toIdText(const UIStringC& id, char (&text)[kSetupTextSize])
{
    // The cut is made on a copy, so the caller's id keeps its full length.
    UIStringC cut = id;
    if (cut.getLength() > kSetupTextMax) {
        cut.extract(0, kSetupTextMax);
    }
    std::memset(text, 0, sizeof text);
    return cut.toAscii(text, sizeof text);
}
} // namespace

bool findPointInJob(int itemType, const char* pointId, SST_CoordPointC& point, int& count)
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // Both outputs are reset before the first check, because lookUpPointInJob adds up the counts
    // even for searches that returned false.
    point.clear();
    count = 0;
    if (pointId == nullptr || pointId[0] == '\0') {
        return false;
    }
    char text[64] = {};
    if (teskGetSysAscii(systemText::currentJob, text) != 0) {
        return false;
    }
    char job[kJobNameMax + 1] = {};
    // The precision limits the name to 16 characters: a text of 20 gives its first 16 and the
    // terminator.
    std::snprintf(job, sizeof job, "%.16s", text);

    FSItemIteratorC cursor;
    cursor.queryBuilder().setJobName(job);
    cursor.queryBuilder().setTextId(pointId);
    cursor.setFlagFilter(1);
    cursor.setWrapAround(false);
    cursor.addItemType(itemType);
    // One cursor covers both families, so an id stored once in each gives a count of 2, which
    // lookUpPointInJob reports as ambiguous.
    if (itemType == kTypeFixedPoint && teskHasProperty(kSecondFixedPointsProperty)) {
        cursor.addItemType(kTypeSecondFixedPoint);
    }
    if (!cursor.first(true)) {
        return false;
    }
    const std::int32_t matches = cursor.getNumOfEntries();
    count = matches > 0 ? matches : 0;
    // The walk steps backwards and has two ends, the match count and the cursor's first entry, so
    // it stops even if the two disagree.
    for (int walked = 0; walked < count; ++walked) {
        // Fresh values for each record keep coordinates of a skipped record from reaching the next
        // one.
        char recordId[kSetupTextSize] = {};
        double east = field_units::kNoValue;
        double north = field_units::kNoValue;
        double height = field_units::kNoValue;
        // The id is compared again on the record itself, and a record with a different id is
        // passed over. It still stays in count, so count can be above 0 when the function returns
        // false.
        if (getPointDataFromRecord(cursor.getKey(), recordId, &east, &north, &height, nullptr, nullptr, nullptr,
                                   false) == 1 &&
            std::strcmp(recordId, pointId) == 0) {
            copySetupText(point.pointId, recordId);
            point.east = east;
            point.north = north;
            point.height = height;
            return true;
        }
        if (cursor.isFirst()) {
            break;
        }
        cursor.prev();
    }
    return false;
}

int lookUpPointInJob(const char* pointId, SST_CoordPointC& point)
{
    SST_CoordPointC found[3];
    int counts[3] = {};
    bool foundIn[3] = {};
    const int itemTypes[3] = {kTypeFixedPoint, kTypeStation, kTypeMeasurement};
    int kinds = 0;
    // All three kinds are searched even after a hit, because only the totals show whether the id
    // is ambiguous.
    for (int k = 0; k < 3; ++k) {
        foundIn[k] = findPointInJob(itemTypes[k], pointId, found[k], counts[k]);
        kinds += foundIn[k] ? 1 : 0;
    }
    // A fixed point and a station with the same id give kinds 2. Two fixed points give kinds 1 but
    // a count of 2. Both cases return 2 and leave the caller's point untouched.
    if (kinds >= 2 || counts[0] + counts[1] + counts[2] >= 2) {
        return 2;
    }
    if (kinds == 0) {
        return 0;
    }
    // Exactly one entry of foundIn is true here, so the tests only pick out the kind that was
    // found.
    point = foundIn[0] ? found[0] : (foundIn[1] ? found[1] : found[2]);
    return 1;
}

SstPtIdEntryDlgC::SstPtIdEntryDlgC(std::uint8_t programId, PointSearchRequestC* pointSearch)
    : UserDialogAdgC(kDialogId, 0),
      programId_(programId),
      pointSearch_(pointSearch),
      popCommand_(kDialogId),
      pointIdField_(kPointId, &pointId_, nullptr),
      softkeys_(kSoftkeys)
{
    // The pop request names no dialog: a command owns the dialog it names, and
    // the program pops this one itself once it has read the result.
    popCommand_.setRequest(nullptr, DlgCmdC::Pop);
    // All four keys share one command, so handleSoftkey has to ask the soft keys which one was
    // pressed.
    for (const std::int16_t key : {kSearchKey, kListKey, kNewPointKey, kOkKey}) {
        softkeys_.addKey(key, &popCommand_);
    }
}

SstPtIdEntryDlgC::~SstPtIdEntryDlgC()
{
    // The widgets go before the fields they show.
    close();
}

void SstPtIdEntryDlgC::handleEvent(EventC* event, CommandC** command) { UserDialogAdgC::handleEvent(event, command); }

void SstPtIdEntryDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::Dlg) {
        handleSoftkey(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool SstPtIdEntryDlgC::isValid() { return UserDialogAdgC::isValid() && getKind() == kDialogKind; }

void SstPtIdEntryDlgC::onOpened()
{
    // The flag stops re-entry: if the base class's opening leads back here, the inner call returns
    // at once.
    if (opening_ != 0) {
        return;
    }
    opening_ = 1;
    UserDialogAdgC::onOpened();
    opening_ = 0;
}

void SstPtIdEntryDlgC::handleSoftkey(CommandC** command)
{
    // A dialog command with another target stays as it is and does not reach the base class
    // either, since handleCommand returns after this call.
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kSearchKey:
        startPointSearch(command, 0, false);
        resultCode_ = kIdSearch;
        break;
    case kListKey:
        startPointSearch(command, 0, true);
        resultCode_ = kListSearch;
        break;
    case kNewPointKey:
        startPointSearch(command, 1, false);
        resultCode_ = kNewPointSearch;
        break;
    case kOkKey: acceptPointId(command); break;
    default: break;
    }
}

// The list key searches for "*" in place of the typed id. The new-point key differs from the
// search key only in passing option 1.
void SstPtIdEntryDlgC::startPointSearch(CommandC** command, std::uint8_t option, bool allPoints)
{
    auto* call = new ApplCmdC(0);
    replaceCommand(command, call);
    if (pointSearch_ == nullptr) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // The search gets its own pointer to the command, so call keeps its value for setTarget
    // whatever happens to request.
    ApplCmdC* request = call;
    pointSearch_->start(&request, allPoints ? UIStringC("*") : pointId_, programId_, kCheckChosenId, kSearchKind,
                        option, 0);
    call->setTarget(this);
}

// Works like startPointSearch, but passes a prompt text id instead of an option and keeps to the
// typed id.
void SstPtIdEntryDlgC::startPointList(CommandC** command, std::int16_t promptTextId)
{
    auto* call = new ApplCmdC(0);
    replaceCommand(command, call);
    if (pointSearch_ == nullptr) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    ApplCmdC* request = call;
    pointSearch_->startSearch(&request, pointId_, programId_, kCheckChosenId, kSearchKind, promptTextId, 0);
    call->setTarget(this);
}

void SstPtIdEntryDlgC::replaceByPopCommand(CommandC** command)
{
    // A clone is handed out because the soft keys go on pointing to the member.
    CommandC* pop = popCommand_.clone();
    pop->setTarget(this);
    replaceCommand(command, pop);
}

void SstPtIdEntryDlgC::acceptPointId(CommandC** command)
{
    char id[kSetupTextSize] = {};
    // A rejected id puts a no-operation in place of the pop. Resetting the code keeps one from an
    // earlier search from being read as current.
    if (checkPointId(pointId_, true) != 1 || !toIdText(pointId_, id)) {
        replaceCommand(command, new NopCmdC(0));
        resultCode_ = kNothing;
        return;
    }
    SST_CoordPointC point;
    const int found = lookUpPointInJob(id, point);
    // A point stored more than once, or as more than one kind, is never taken silently.
    if (found == 2) {
        startPointList(command, kSeveralPointsPrompt);
        resultCode_ = kIdSearch;
        return;
    }
    if (found == 0) {
        ErrPtNotFoundDlgC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0));
        resultCode_ = kNothing;
        return;
    }
    if (point.isComplete()) {
        // The field takes over the id that was looked up: after an entry of 20 characters it holds
        // the first 17.
        pointId_ = UIStringC(point.pointId);
        result_.assign(point);
        resultCode_ = kStationPoint;
    } else {
        // Unlike a point that was not found, an incomplete one still sends the pop, with kNothing
        // as its code.
        ErrPtDataInvDlgC box;
        box.doModal();
        resultCode_ = kNothing;
    }
    replaceByPopCommand(command);
}
