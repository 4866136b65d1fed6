/*
 * Turns the soft keys of four menus into either a selection number reported with kContinue or work
 * done on the spot. Keys that depend on stored data count the job's records first and show a
 * notice instead of going on when there are none. Deleting and computing change the job's records
 * directly and ask first when existing data would be lost. After a deletion of a definition the
 * copy held in data_ is reset too, so that memory and job agree.
 */
#include "programs/road/RoadMenuDialogs.h"

#include "programs/measure/DeleteLastRecord.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadMessageBoxes.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyStateAdgC.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
// The shared busy indicator.
constexpr std::int16_t kBusyFieldId = 21;

// Returns the box's result; the questions here go ahead only on 1, while callers showing a notice
// ignore it.
template <class Box> std::int32_t ask()
{
    Box box;
    return box.doModal();
}

void turnPagesByArrows(DialogAdgC& dialog)
{
    if (DialogWdgC* widget = dialog.getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}
} // namespace

// Counts through its own RoadDesignDataC, which leaves a menu's data_ untouched. One kind is
// enough: 0 elements and 3 intersection points give true.
bool hasHorizontalDefinition()
{
    RoadDesignDataC count;
    return count.countElementRecords() > 0 || count.countIntersectionRecords() > 0;
}

RoadMainMenuJ9::RoadMainMenuJ9(J9RoadApplC& program) : J9RoadDlgBaseC(kDialogId, kBar, program)
{
    addKeys({kDefinitionKey, kStakeoutKey, kDeleteHorizontalKey, kDeleteVerticalKey, kTransferKey});
    // Only the first line id, the first key id and the count are passed, so the key ids have to
    // stay consecutive, here 22092 to 22096.
    addLines(kFirstLine, kDefinitionKey, 5);
}

void RoadMainMenuJ9::onOpened() { turnPagesByArrows(*this); }

void RoadMainMenuJ9::onSoftKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kDefinitionKey:
        selection_ = 0;
        report(command, J9RoadApplC::kContinue);
        return;
    case kStakeoutKey:
        if (!hasHorizontalDefinition()) {
            ask<J9RoadMsgNoDataDlgC>();
            return;
        }
        selection_ = 1;
        report(command, J9RoadApplC::kContinue);
        return;
    case kDeleteHorizontalKey:
        if (!hasHorizontalDefinition()) {
            ask<J9RoadMsgNoDataDlgC>();
            return;
        }
        if (ask<SureToDelHLineDataDlgC>() == 1) {
            // Widths, pile spacing and computed road points go together with the alignment they
            // belong to; the vertical definition stays.
            for (const int type : {FSRoadDefC::kItemType, FSRoadDefPileSpacingC::kItemType,
                                   FSRoadDefWidthC::kItemType, FSRoadCrossDefC::kItemType, FSRoadResC::kItemType}) {
                RoadDesignDataC::deleteJobRecords(type);
            }
            // Without this reset data_ would keep an alignment and a layout mode whose records are
            // gone.
            data_.resetAlignment();
            data_.setLayoutMode(RoadDesignDataC::kNoLayout);
        }
        return;
    case kDeleteVerticalKey: {
        RoadDesignDataC count;
        if (count.countVerticalRecords() == 0) {
            ask<J9RoadMsgNoDataDlgC>();
            return;
        }
        if (ask<SureToDelVLineDataDlgC>() == 1) {
            RoadDesignDataC::deleteJobRecords(FSRoadVDefC::kItemType);
            data_.clearVerticalAlignment();
        }
        return;
    }
    case kTransferKey:
        // The selection is the key's place in the menu counted from 0; 2 and 3 are the delete
        // keys, which report nothing.
        selection_ = 4;
        report(command, J9RoadApplC::kContinue);
        return;
    default: return;
    }
}

J9RoadLineMenuDlgC::J9RoadLineMenuDlgC(J9RoadApplC& program) : J9RoadDlgBaseC(kDialogId, kBar, program)
{
    addKeys({kDefineHorizontalKey, kBrowseHorizontalKey, kDefineVerticalKey, kEditVerticalKey, kComputeKey});
    addLines(kFirstLine, kDefineHorizontalKey, 5);
}

void J9RoadLineMenuDlgC::onOpened() { turnPagesByArrows(*this); }

void J9RoadLineMenuDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kDefineHorizontalKey:
        selection_ = 0;
        report(command, J9RoadApplC::kContinue);
        return;
    case kBrowseHorizontalKey:
        if (!hasHorizontalDefinition()) {
            ask<J9RoadMsgNoDataDlgC>();
            return;
        }
        selection_ = 1;
        report(command, J9RoadApplC::kContinue);
        return;
    case kDefineVerticalKey:
        selection_ = 2;
        report(command, J9RoadApplC::kContinue);
        return;
    case kEditVerticalKey:
        if (data_.countVerticalRecords() == 0) {
            ask<J9RoadMsgNoDataDlgC>();
            return;
        }
        data_.findVerticalExtremes();
        selection_ = 3;
        report(command, J9RoadApplC::kContinue);
        return;
    case kComputeKey: computeRoadPoints(); return;
    default: return;
    }
}

// Runs its checks from cheap to destructive: definition, spacing, then the overwrite question.
// Stored road points are deleted only after all of them pass, so leaving early keeps the old
// table.
void J9RoadLineMenuDlgC::computeRoadPoints()
{
    if (!hasHorizontalDefinition()) {
        ask<J9RoadMsgNoDataDlgC>();
        return;
    }
    // Cleared before loading so that a spacing left from earlier use cannot pass for one of this
    // job.
    data_.pileSpacing = 0.0;
    data_.loadPileSpacing();
    // The negated comparison refuses zero, negative values and NaN alike.
    if (!(data_.pileSpacing > 0.0)) {
        ask<J9RoadMsgPileSpacingDlgC>();
        return;
    }
    if (data_.countRoadPoints() > 0) {
        if (ask<J9RoadMsgOverWriteBoxC>() != 1) {
            return;
        }
        RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
    }
    // The mode is taken from the job again before the table is computed from data_.
    data_.detectLayoutMode();
    int stored = 0;
    {
        // The inner block destroys the busy indicator before the redraw is requested.
        BusyStateAdgC busy(kBusyFieldId);
        busy.start();
        stored = data_.computeDesignTable();
    }
    // The animation drew over the menu.
    Orv12DcC::getInstance()->setRedrawAll();
    if (stored == 0) {
        ask<J9RoadMsgNoDataDlgC>();
    }
}

J9RodDefLevelMenuDlgC::J9RodDefLevelMenuDlgC(J9RoadApplC& program) : J9RoadDlgBaseC(kDialogId, kBar, program)
{
    addKeys({kByElementsKey, kByIntersectionsKey});
    addLines(kFirstLine, kByElementsKey, 2);
}

// Keeps a job to one way of definition. The mode is detected anew at each key, so a job defined by
// intersection points refuses the elements key and the reverse; with neither mode both keys are
// open.
void J9RodDefLevelMenuDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    const std::int32_t mode = data_.detectLayoutMode();
    if (key == kByElementsKey) {
        if (mode == RoadDesignDataC::kByIntersections) {
            ask<J9RoadMsgCrossDlgC>();
            return;
        }
        selection_ = 0;
        report(command, J9RoadApplC::kContinue);
    } else if (key == kByIntersectionsKey) {
        if (mode == RoadDesignDataC::kByElements) {
            ask<J9RoadMsgEleDlgC>();
            return;
        }
        selection_ = 1;
        report(command, J9RoadApplC::kContinue);
    }
}

J9RodLayoutTypeDlgC::J9RodLayoutTypeDlgC(J9RoadApplC& program) : J9RoadDlgBaseC(kDialogId, kBar, program)
{
    addKeys({kRoadPointsKey, kChainageOffsetKey});
    addLines(kFirstLine, kRoadPointsKey, 2);
}

void J9RodLayoutTypeDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kRoadPointsKey) {
        // Only staking out by road points needs the computed table; chainage and offset go on
        // without this check.
        if (data_.countRoadPoints() == 0) {
            ask<DlrNotPermitted2DlgC>();
            return;
        }
        selection_ = 0;
        report(command, J9RoadApplC::kContinue);
    } else if (key == kChainageOffsetKey) {
        selection_ = 1;
        report(command, J9RoadApplC::kContinue);
    }
}
