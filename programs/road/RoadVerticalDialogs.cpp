/*
 * Enters new vertical points and browses or changes stored ones, with both dialogs working on the
 * job's records through data_. Entry recounts the records, checks the new point against them and
 * saves it. The editor shows data_.currentVertical, which browsing selects, and works in two
 * states: viewing, where the arrow keys step through the points, and editing, where a store checks
 * the whole list before the record is replaced. Both dialogs refuse bad input with the same
 * message box.
 */
#include "programs/road/RoadVerticalDialogs.h"

#include "appsvc/RecordSavers.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMessageBoxes.h"
#include "shell/TeskWrappers.h"

using namespace roaddesign;

namespace {
void refuse()
{
    RodInvalidMsgBoxC box;
    box.doModal();
}
} // namespace

bool J9RodEditVerticalDlgC::showFound_ = false;

J9RodDefVerticalDlgC::J9RodDefVerticalDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    chainageField_(kChainageField, &chainage, nullptr, kNoValue),
    heightField_(kHeightField, &height, nullptr, kNoValue),
    curveLengthField_(kCurveLengthField, &curveLength, nullptr, kNoValue)
{
    addKeys({kLeaveKey, kStoreKey});
}

bool J9RodDefVerticalDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && chainageField_.isValid() && heightField_.isValid() &&
           curveLengthField_.isValid();
}

// The recount must come first, as it also refreshes the lastVerticalValue tested below. The first
// point needs length zero and returns before the chainage test, so it may start at a negative
// chainage. From the third point on, a preceding length of zero means the alignment is closed:
// after lengths 0, 80, 0 nothing more is accepted.
bool J9RodDefVerticalDlgC::isVerticalPointValid()
{
    // The points before this one as the job holds them, not as this program last counted them.
    const int before = data_.countVerticalRecords();
    if (!isSet(curveLength) || curveLength < 0.0) {
        return false;
    }
    if (before == 0) {
        return curveLength == 0.0;
    }
    if (before > 1 && data_.lastVerticalValue == 0.0) {
        return false;
    }
    return isSet(chainage) && chainage >= 0.0;
}

void J9RodDefVerticalDlgC::storeVerticalPoint()
{
    if (!isVerticalPointValid()) {
        refuse();
        return;
    }
    FSRecordKeyT key;
    saveRoadVDefRecord(key, RoadDesignDataC::currentJobName(), UIStringC(""), 0.0,
                       RoadDesignDataC::chainageTextOf(chainage), height, VerticalElementT::kParabolic, curveLength,
                       0.0, 0.0, 0.0, 0);
    // A valid key is taken as the sign that the record was stored. Otherwise the entries stay in
    // the fields for another try.
    if (key.isValid()) {
        ++data_.verticalRecordCount;
        data_.lastVerticalValue = curveLength;
        chainage = height = curveLength = kNoValue;
    }
}

void J9RodDefVerticalDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kLeaveKey) {
        report(command, J9RoadApplC::kBack);
    } else if (key == kStoreKey) {
        storeVerticalPoint();
    }
}

J9RodEditVerticalDlgC::J9RodEditVerticalDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    chainageField_(kChainageField, &chainage, nullptr, kNoValue),
    heightField_(kHeightField, &height, nullptr, kNoValue),
    curveLengthField_(kCurveLengthField, &curveLength, nullptr, kNoValue)
{
    addKeys({kEditKey, kFirstKey, kLastKey, kSearchKey, kEndEditKey, kStoreKey});
    data_.countVerticalRecords();
    data_.findVerticalExtremes();
    // The flag is cleared as it is used, so it serves one opening and later ones start at the
    // first point again.
    if (showFound_) {
        showFound_ = false;
        showCurrent();
    } else {
        showVerticalPoint(chainage, RoadDesignDataC::kFirst);
    }
}

bool J9RodEditVerticalDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && chainageField_.isValid() && heightField_.isValid() &&
           curveLengthField_.isValid();
}

void J9RodEditVerticalDlgC::showCurrent()
{
    chainage = RoadDesignDataC::chainageOfText(data_.currentVertical.getChainageText());
    height = data_.currentVertical.getValue(2);
    curveLength = data_.currentVertical.getValue(6);
}

// When browsing finds nothing, the fields keep the point already shown.
int J9RodEditVerticalDlgC::showVerticalPoint(double at, int mode)
{
    if (data_.browseVerticalAtChainage(at, mode) == 0) {
        return 0;
    }
    showCurrent();
    return 1;
}

// Reloading the current record also drops whatever was typed but not stored.
void J9RodEditVerticalDlgC::view()
{
    editMode_ = false;
    turnTo(0);
    showCurrent();
}

// The new values are tried in a copy of the list, because what is allowed depends on the point's
// position: setting an inner length from 80 to 0 is refused, while the last point may have it. A
// refusal leaves edit mode on, so the entries can be corrected.
void J9RodEditVerticalDlgC::storeEditedVerticalPoint()
{
    FSRoadVDefC record;
    if (!data_.currentKey.isValid() || !record.load(data_.currentKey)) {
        return;
    }
    // An edited point is checked as the alignment it makes.
    std::vector<FSRecordKeyT> keys;
    std::vector<VerticalElementT> points = data_.readVerticalPoints(&keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == data_.currentKey) {
            points[i].vertexChainage = chainage;
            points[i].vertexHeight = height;
            points[i].length = curveLength;
        }
    }
    if (!RoadDesignDataC::isVerticalListValid(points)) {
        refuse();
        return;
    }
    record.setChainageText(RoadDesignDataC::narrowChainage(chainage).c_str());
    record.setValue2(height);
    record.setValue6(curveLength);
    // The current record changes only after a successful replace; if that fails, view() brings
    // back the old values. The extremes are searched again because the edited chainage may have
    // become the lowest or highest.
    if (record.replace()) {
        data_.currentVertical = record;
        data_.findVerticalExtremes();
    }
    view();
}

bool J9RodEditVerticalDlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    // During an edit, Esc ends the edit and is consumed here; while viewing it goes to the base
    // class.
    if (editMode_ && keyCode == ui_keys::kEsc && *command == nullptr) {
        view();
        consumeKey(command);
        return true;
    }
    if (!editMode_ && (keyCode == ui_keys::kUp || keyCode == ui_keys::kDown)) {
        showVerticalPoint(chainage, keyCode == ui_keys::kUp ? RoadDesignDataC::kPrevious : RoadDesignDataC::kNext);
        consumeKey(command);
        return true;
    }
    return J9RoadDlgBaseC::onKey(keyCode, command);
}

void J9RodEditVerticalDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kEditKey:
        editMode_ = true;
        turnTo(1);
        return;
    case kFirstKey: showVerticalPoint(chainage, RoadDesignDataC::kFirst); return;
    case kLastKey: showVerticalPoint(chainage, RoadDesignDataC::kLast); return;
    case kSearchKey:
        showFound_ = true;
        report(command, J9RoadApplC::kContinue);
        return;
    case kEndEditKey: view(); return;
    case kStoreKey:
        if (editMode_) {
            storeEditedVerticalPoint();
        }
        return;
    default: return;
    }
}
