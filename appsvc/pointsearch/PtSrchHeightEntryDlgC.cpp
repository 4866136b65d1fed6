#include "appsvc/pointsearch/PtSrchHeightEntryDlgC.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "appsvc/PointIds.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "shell/CommandC.h"

namespace {
constexpr std::uint32_t kPointIdOption = 1;
constexpr std::size_t kTextBufferSize = 18;

void toNarrow(const UIStringC& text, char (&out)[kTextBufferSize])
{
    std::memset(out, 0, sizeof out);
    UIStringC cut = text;
    if (cut.getLength() > kTextBufferSize - 2) {
        cut.extract(0, kTextBufferSize - 2);
    }
    if (!cut.toAscii(out, sizeof out)) {
        std::memset(out, 0, sizeof out);
    }
}

// The fixed point under the key as the class of its own item type; null when it does not load.
std::unique_ptr<FSFixedPointC> loadFixedPoint(const FSRecordKeyT& key)
{
    std::unique_ptr<FSFixedPointC> point;
    if (FSItemC::getItemTypeOfKey(key) == FSUgtFixedPointC::kItemType) {
        point = std::make_unique<FSUgtFixedPointC>();
    } else if (FSItemC::getItemTypeOfKey(key) == FSFixedPointC::kItemType) {
        point = std::make_unique<FSFixedPointC>();
    }
    if (point == nullptr || !key.isValid() || !point->load(key)) {
        return nullptr;
    }
    return point;
}
} // namespace

PtSrchHeightEntryDlgC::PtSrchHeightEntryDlgC(PtSrchC* owner)
    : PointSearchDlgC(kDialogId, owner), east_(HUGE_VAL), north_(HUGE_VAL), height_(HUGE_VAL),
      pointIdField_(8331, &pointId_, sharedCommand()), heightField_(8332, &height_, sharedCommand(), HUGE_VAL),
      resultKind_(owner->getResultKindRef()), foundKey_(owner->getFoundKeyRef())
{
    jobText_ = owner->getEntryJobText();
    resultKind_ = PointSearchRequestC::kNothing;
    foundKey_.unset();
    owner->setKeepFlag(1);
    const UIStringC requested = owner->getRequestId();
    if (checkPointId(requested, false) == 1) {
        pointId_ = requested;
    }
    pointIdField_.addOptions(kPointIdOption);
    softkeys_.addKey(kStoreKey, sharedCommand());
    softkeys_.addKey(kBackKey, sharedCommand());
    load();
}

PtSrchHeightEntryDlgC::~PtSrchHeightEntryDlgC() { close(); }

bool PtSrchHeightEntryDlgC::refreshFields()
{
    return pointIdField_.isValid() && heightField_.isValid() && softkeys_.isValid();
}

FSRecordKeyT PtSrchHeightEntryDlgC::findFixedPointKey(const UIStringC& jobText, const UIStringC& pointId)
{
    char job[kTextBufferSize] = {};
    char id[kTextBufferSize] = {};
    toNarrow(jobText, job);
    toNarrow(pointId, id);
    FSFixedPointIteratorC points;
    if (id[0] == '\0' || !points.firstOfJobByPointId(job, id)) {
        return FSRecordKeyT{};
    }
    return points.getKey();
}

void PtSrchHeightEntryDlgC::setValues(const UIStringC& pointId, double height)
{
    pointId_ = pointId;
    height_ = height;
}

void PtSrchHeightEntryDlgC::load()
{
    const std::unique_ptr<FSFixedPointC> point = loadFixedPoint(findFixedPointKey(jobText_, pointId_));
    if (point == nullptr) {
        east_ = north_ = height_ = HUGE_VAL;
        code_ = UIStringC();
        return;
    }
    pointId_.format("%s", point->getPointId());
    jobText_.format("%s", point->getJobName());
    east_ = point->getEast();
    north_ = point->getNorth();
    height_ = point->getHeight();
    code_.format("%s", point->getCode());
}

bool PtSrchHeightEntryDlgC::store(CommandC** command)
{
    if (pointId_.isEmpty() || height_ == HUGE_VAL) {
        ErrPtDataInvDlgC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0));
        return false;
    }
    if (const std::unique_ptr<FSFixedPointC> existing = loadFixedPoint(findFixedPointKey(jobText_, pointId_))) {
        DamOverwriteDataDlgC question;
        if (question.doModal() != 1) {
            replaceCommand(command, new NopCmdC(0));
            return false;
        }
        existing->remove();
    }
    saveFixedPoint(foundKey_, pointId_, jobText_, east_, north_, height_, code_);
    if (!foundKey_.isValid()) {
        replaceCommand(command, new NopCmdC(0));
        return false;
    }
    PseIteratorC* cursor = getOwner()->getCursor();
    cursor->reset();
    cursor->setFlagFilter(1);
    PseDataSavedDlgC saved;
    saved.doModal();
    getOwner()->setRequestId(pointId_);
    return true;
}

void PtSrchHeightEntryDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) != kBarId) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kStoreKey:
        if (store(command)) {
            resultKind_ = PointSearchRequestC::kFixedPoint;
            replaceCommand(command, newReturn());
        }
        break;
    case kBackKey: replaceCommand(command, newReturn()); break;
    default: break;
    }
}
