/*
 * Runs the missing-line program: shows its begin panel, swaps in the choice of method, and
 * survives being covered by another program. When stopped, it takes the top dialog off the stack
 * into keptDialog_; the next start pushes it back. If a point search was pending, start first
 * hands the found point to data_ and exchanges the kept dialog for the one that follows it. The
 * dialogs work on data_ by pointer, so they must not outlive this object.
 */
#include "programs/measure/MlnApplC.h"

#include "appsvc/PointData.h"
#include "appsvc/PointIds.h"
#include "instrument/FncDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "programs/measure/AreaMessageBoxes.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/MlnMeasDialogs.h"
#include "programs/measure/MlnResultDialogs.h"
#include "programs/measure/MlnSelectDlgC.h"
#include "programs/setup/InitDlgC.h"
#include "shell/TeskWrappers.h"

MlnApplC::MlnApplC()
{
    title_.loadText(kTitleTextId);
    teskMeasDist(3, true);
}

MlnApplC::~MlnApplC()
{
    // The dialogs point into data_ and startCommand_, so they go before the members do. The kept
    // dialog is off the stack and needs its own delete.
    deleteAllDialogs();
    delete keptDialog_;
    keptDialog_ = nullptr;
}

DialogAdgC* MlnApplC::newBeginPanel()
{
    // The caller owns the panel until a push or a command takes it. Its start key carries
    // startCommand_, a User command that handleCommand passes to onBeginPanelCommand.
    return new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &startCommand_,
                        static_cast<std::uint8_t>(kProgramId));
}

bool MlnApplC::start()
{
    if (keptDialog_ != nullptr && keptDialog_->getId() == FncDlgC::kDialogId) {
        keptDialog_->onClosing();
        keptDialog_->close();
        delete keptDialog_;
        keptDialog_ = nullptr;
    }
    if (keptDialog_ != nullptr) {
        // This comes before the push because takeSearchResult tells from keptDialog_ which end was
        // searched, and may exchange it. Clearing the flag first means a result is taken once.
        if (data_.searchPending != 0) {
            data_.searchPending = 0;
            takeSearchResult();
        }
        // The pointer is emptied before the push so that the stack and keptDialog_ do not both own
        // the dialog; after a refused push it is deleted here.
        DialogAdgC* dialog = keptDialog_;
        keptDialog_ = nullptr;
        if (!pushDialog(dialog)) {
            delete dialog;
        }
    } else if (topDialog() == nullptr) {
        DialogAdgC* panel = newBeginPanel();
        if (!pushDialog(panel)) {
            delete panel;
        }
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return true;
}

bool MlnApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // Function menus on top are dropped, so the dialog beneath them is the one kept.
    while (topDialog() != nullptr && topDialog()->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    if (topDialog() != nullptr) {
        delete keptDialog_;
        keptDialog_ = popDialog();
    }
    return stopped;
}

void MlnApplC::handleEvent(EventC* event, CommandC** command)
{
    routeProgramKey(*this, event, command, [this, command](std::uint32_t key) {
        // Esc on the begin panel is left alone, as it would only be replaced by its own copy.
        if (key == measure_keys::kEsc && topDialog() != nullptr && topDialog()->getId() != InitDlgC::kDialogId) {
            *command = newDialogCommand(newBeginPanel(), DlgCmdC::Replace);
        }
    });
}

void MlnApplC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        onBeginPanelCommand(command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

void MlnApplC::onBeginPanelCommand(CommandC** command)
{
    auto* panel = dynamic_cast<InitDlgC*>(topDialog());
    if (panel == nullptr || panel->getId() != InitDlgC::kDialogId) {
        return;
    }
    panel->completeMissingSteps(false);
    auto* select = static_cast<DlgCmdC*>(newDialogCommand(new MlnSelectDlgC(&data_), DlgCmdC::Replace));
    select->setApplication(this);
    replaceCommand(command, select);
}

void MlnApplC::takeSearchResult()
{
    UIStringC id;
    data_.takeResult(&id);
    const FSRecordKeyT key = data_.getFoundKey();
    if (!key.isValid()) {
        return;
    }
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;
    bool relative = false;
    FSRecordKeyT stationKey;
    // A measurement record needs its coordinates computed; for other records they are read by
    // getPointDataFromRecord.
    if (FSItemC::getItemTypeOfKey(key) == FSMeasurementC::kItemType) {
        FSMeasurementC measurement;
        if (measurement.load(key) && measurement.computeCoordinates() == 1) {
            east = measurement.getEast();
            north = measurement.getNorth();
            height = measurement.getHeight();
            if (height == HUGE_VAL) {
                // Without an absolute height the point keeps its height above the station it was measured from.
                height = measurement.getHeightDifference();
                relative = true;
                FSRecordKeyT cached;
                stationKey = measurement.getPreviousKeyOfType(FSStationC::kItemType, cached);
            }
        }
    } else {
        char text[kPointIdBufferSize] = {};
        if (getPointDataFromRecord(key, text, &east, &north, &height, nullptr, nullptr, nullptr, false) != 1) {
            // A failed read may have filled some values, so all three return to no-value and the
            // check below refuses the point.
            east = north = height = HUGE_VAL;
        }
    }
    if (id.isEmpty() || east == HUGE_VAL || north == HUGE_VAL || height == HUGE_VAL) {
        ErrPtnCrdDlgC box;
        box.doModal();
        return;
    }
    // The kept dialog's id tells which end was searched and which method runs; -1 matches none of
    // them, and the result is then dropped.
    const std::int16_t kept = keptDialog_ != nullptr ? keptDialog_->getId() : -1;
    DialogAdgC* next = nullptr;
    if (kept == MlnMeasPolygonal1DlgC::kDialogId || kept == MlnMeasRadial1DlgC::kDialogId) {
        data_.setPoint(MlnDataC::kStart, id, east, north, height, relative, stationKey);
        next = kept == MlnMeasPolygonal1DlgC::kDialogId ? static_cast<DialogAdgC*>(new MlnMeasPolygonal2DlgC(&data_))
                                                        : new MlnMeasRadial2DlgC(&data_);
    } else if (kept == MlnMeasPolygonal2DlgC::kDialogId || kept == MlnMeasRadial2DlgC::kDialogId) {
        // A refused end leaves keptDialog_ as it is, so start shows the same dialog again and
        // another end can be chosen.
        if (!data_.setPoint(MlnDataC::kEnd, id, east, north, height, relative, stationKey)) {
            NoComputationPossibleDlgC box;
            box.doModal();
            return;
        }
        next = kept == MlnMeasPolygonal2DlgC::kDialogId ? static_cast<DialogAdgC*>(new MlnPolyResultDlgC(&data_))
                                                        : new MlnRadialResultDlgC(&data_);
    } else {
        return;
    }
    delete keptDialog_;
    keptDialog_ = next;
    ArePointSelectedDlgC box;
    box.doModal();
}
