#include "appsvc/pointsearch/PtSrchCoordEntryDlgC.h"

#include <cmath>
#include <cstring>

#include "appsvc/PointIds.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/pointsearch/PointSearchNotices.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kExtendedPointsProperty = 312;
constexpr std::uint32_t kPointIdOption = 1;
constexpr std::size_t kTextBufferSize = 18;

bool given(double value) { return value != HUGE_VAL; }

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

// Deletes the fixed point stored under the key, read as the class of its own item type.
void removeFixedPoint(const FSRecordKeyT& key)
{
    if (FSItemC::getItemTypeOfKey(key) == FSUgtFixedPointC::kItemType) {
        FSUgtFixedPointC point;
        if (point.load(key)) {
            point.remove();
        }
        return;
    }
    FSFixedPointC point;
    if (point.load(key)) {
        point.remove();
    }
}
} // namespace

PtSrchCoordEntryDlgC::PtSrchCoordEntryDlgC(PtSrchC* owner)
    : PointSearchDlgC(kDialogId, owner), east_(HUGE_VAL), north_(HUGE_VAL), height_(HUGE_VAL),
      secondHeight_(HUGE_VAL), labels_{UIStringC(7893), UIStringC(7894)},
      pointIdField_(8317, &pointId_, sharedCommand()), eastField_(8318, &east_, sharedCommand(), HUGE_VAL),
      northField_(8319, &north_, sharedCommand(), HUGE_VAL), heightField_(8320, &height_, sharedCommand(), HUGE_VAL),
      codeField_(8321, &code_, sharedCommand()), secondHeightField_(8323, &secondHeight_, nullptr, HUGE_VAL),
      labelFields_{{8324, &labels_[0], nullptr}, {8325, &labels_[1], nullptr}},
      resultKind_(owner->getResultKindRef()), foundKey_(owner->getFoundKeyRef())
{
    jobText_ = owner->getEntryJobText();
    const UIStringC requested = owner->getRequestId();
    if (checkPointId(requested, false) == 1) {
        pointId_ = requested;
    }
    resultKind_ = PointSearchRequestC::kNothing;
    foundKey_.unset();
    owner->setKeepFlag(1);
    pointIdField_.addOptions(kPointIdOption);
    softkeys_.addKey(kStoreKey, sharedCommand());
    softkeys_.addKey(kBackKey, sharedCommand());
    if (teskHasProperty(kExtendedPointsProperty)) {
        for (StringAdgC& label : labelFields_) {
            label.setAlignment(StringAdgC::kPadRight);
        }
    } else {
        descriptionField_.setDisplayState(this, LeafAdgC::kHidden);
        secondHeightField_.setDisplayState(this, LeafAdgC::kHidden);
        labelFields_[0].setDisplayState(this, LeafAdgC::kHidden);
        labelFields_[1].setDisplayState(this, LeafAdgC::kHidden);
    }
}

PtSrchCoordEntryDlgC::~PtSrchCoordEntryDlgC() { close(); }

bool PtSrchCoordEntryDlgC::refreshFields()
{
    return jobField_.isValid() && pointIdField_.isValid() && eastField_.isValid() && northField_.isValid() &&
           heightField_.isValid() && codeField_.isValid() && softkeys_.isValid();
}

void PtSrchCoordEntryDlgC::setValues(const UIStringC& pointId, double east, double north, double height,
                                     const UIStringC& code)
{
    pointId_ = pointId;
    east_ = east;
    north_ = north;
    height_ = height;
    code_ = code;
}

void PtSrchCoordEntryDlgC::setUgtValues(const UIStringC& description, double secondHeight)
{
    description_ = description;
    secondHeight_ = secondHeight;
}

void PtSrchCoordEntryDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) != kBarId) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kStoreKey: store(command); break;
    case kBackKey: replaceCommand(command, newReturn()); break;
    default: break;
    }
}

void PtSrchCoordEntryDlgC::store(CommandC** command)
{
    int itemType = 0;
    const bool ugtGiven = !description_.isEmpty() || given(secondHeight_);
    if (teskHasProperty(kExtendedPointsProperty) && ugtGiven) {
        if (given(east_) && given(north_) && given(height_) && given(secondHeight_) && !pointId_.isEmpty() &&
            !description_.isEmpty()) {
            itemType = FSUgtFixedPointC::kItemType;
        }
    } else if (given(east_) && given(north_) && !pointId_.isEmpty()) {
        itemType = FSFixedPointC::kItemType;
    }
    if (itemType == 0) {
        ErrPtDataInvDlgC box;
        box.doModal();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    char job[kTextBufferSize] = {};
    char pointId[kTextBufferSize] = {};
    toNarrow(jobText_, job);
    toNarrow(pointId_, pointId);
    FSFixedPointIteratorC existing;
    if (existing.firstOfJobByPointId(job, pointId)) {
        DamOverwriteDataDlgC question;
        if (question.doModal() != 1) {
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        removeFixedPoint(existing.getKey());
    }
    // A height left out stays "no value": a plan point has no height, not a height of 0.
    if (itemType == FSFixedPointC::kItemType) {
        saveFixedPoint(foundKey_, pointId_, jobText_, east_, north_, height_, code_);
        resultKind_ = PointSearchRequestC::kFixedPoint;
    } else {
        saveUgtFixedPoint(foundKey_, pointId_, jobText_, east_, north_, height_, code_, description_, secondHeight_);
        resultKind_ = PointSearchRequestC::kUgtFixedPoint;
    }
    if (foundKey_.isValid()) {
        PseIteratorC* cursor = getOwner()->getCursor();
        cursor->reset();
        cursor->setFlagFilter(1);
        cursor->searchInJob(job, pointId);
        PseDataSavedDlgC saved;
        saved.doModal();
    }
    getOwner()->setRequestId(pointId_);
    replaceCommand(command, newReturn());
}
