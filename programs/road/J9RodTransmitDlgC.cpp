/*
 * Runs the road file transfer behind the dialog's start key and keeps the content list and the
 * hint in step with the chosen direction. A command from the direction list refills the contents,
 * while the start key goes through runTransfer, which checks the medium, prepares the folder and
 * then hands over to send or receive. Both of these work through transfer_ under a busy indicator
 * and end in the same outcome box. The running_ flag is set around that last part alone, so the
 * early exits leave it false.
 */
#include "programs/road/J9RodTransmitDlgC.h"

#include "instrument/SystemMessageBoxes.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadDesignDataC.h"
#include "programs/road/RoadDialogSupport.h"
#include "programs/road/RoadMessageBoxes.h"
#include "programs/traverse/ExportChannelC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
// The shared busy indicator.
constexpr std::int16_t kBusyFieldId = 21;
constexpr const wchar_t* kRoadFolder = L"\\Road";

// Creates the box for the length of one modal call and hands back its answer. The callers that put
// a question go on with 1 and take every other value as a refusal.
template <class Box> std::int32_t ask()
{
    Box box;
    return box.doModal();
}

// The outcome box over a redrawn screen: the busy animation drew over the dialog.
bool showOutcome(bool done)
{
    Orv12DcC::getInstance()->setRedrawAll();
    if (done) {
        ask<RodTsmtSuccessMsgBoxC>();
    } else {
        ask<RodTsmtFailedMsgBoxC>();
    }
    return done;
}
} // namespace

J9RodTransmitDlgC::J9RodTransmitDlgC(J9RoadApplC& program) :
    J9RoadDlgBaseC(kDialogId, kBar, program),
    transfer_(RoadDesignDataC::currentJobName()),
    hintField_(kHintField, &hint_, nullptr)
{
    addKeys({kStartKey, kLeaveKey});
    hintField_.setReadOnly(true);
    // Both direction items carry the confirm command, because handleCommand refills the contents
    // on a user command whose target is this list. The medium and content items carry none.
    directionList_.addItemById(kReceive, &confirm_);
    directionList_.addItemById(kSend, &confirm_);
    // Index 1 is the send item, by the order of the two calls above. The selection must stand
    // before fillContentList at the end, which reads it to pick the items and the hint.
    directionList_.selectInitial(1);
    mediumList_.addItemById(kRemovableMemory, nullptr);
    mediumList_.selectInitial(0);
    fillContentList();
}

bool J9RodTransmitDlgC::isValid()
{
    return J9RoadDlgBaseC::isValid() && directionList_.isValid() && mediumList_.isValid() &&
           contentList_.isValid() && hintField_.isValid();
}

// Rebuilds the list from the selected direction, so it has to run after each change of that
// selection. It clears by capacity, not by the present item count.
void J9RodTransmitDlgC::fillContentList()
{
    for (int i = 0; i < contentList_.getCapacity(); ++i) {
        contentList_.removeItem(i);
    }
    // Static arrays, not braced lists chosen by a condition: the array behind such a list ends with the
    // condition's expression, before the loop reads it.
    static constexpr std::int16_t kReceiveItems[] = {kRoadPoints, kHorizontalByElements, kHorizontalByIntersections};
    static constexpr std::int16_t kSendItems[] = {kRoadPoints, kStakeResults, kHorizontal};
    const bool receiving = directionList_.getSelectedTextId() == kReceive;
    for (const std::int16_t item : receiving ? kReceiveItems : kSendItems) {
        contentList_.addItemById(item, nullptr);
    }
    // The earlier content choice is not kept: with the stake results selected for sending, a
    // change to receive preselects the road points.
    contentList_.selectInitial(0);
    // hintField_ was given the address of hint_, so the text is changed in place.
    hint_ = UIStringC(receiving ? kReceiveHint : kSendHint);
}

// The direction comes first, since refilling replaces the items that the content is looked up in.
// A content the direction does not offer leaves the first item selected: kReceive with
// kStakeResults ends on kRoadPoints. Any direction other than kReceive counts as send.
void J9RodTransmitDlgC::choose(std::int16_t direction, std::int16_t content)
{
    directionList_.selectInitial(direction == kReceive ? 0 : 1);
    fillContentList();
    for (int i = 0; i < contentList_.getItemCount(); ++i) {
        if (contentList_.getItemTextId(i) == content) {
            contentList_.selectInitial(i);
        }
    }
}

void J9RodTransmitDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User &&
        (*command)->getTarget() == &directionList_) {
        fillContentList();
        consumeKey(command);
        return;
    }
    J9RoadDlgBaseC::handleCommand(command);
}

void J9RodTransmitDlgC::onSoftKey(std::int16_t key, CommandC** command)
{
    if (key == kLeaveKey) {
        report(command, kLeave);
    } else if (key == kStartKey) {
        // The result is dropped here: no step code is reported, so the program stays in this step
        // after a transfer, whether it succeeded or not.
        runTransfer();
    }
}

bool J9RodTransmitDlgC::runTransfer()
{
    // A start that arrives while a transfer is still under way is refused with a beep, so
    // transfers never nest.
    if (running_) {
        teskBeepAlarm();
        return false;
    }
    // The services answer 0 while the medium's folder is there; only "try again" asks once more.
    while (teskHasExtMemFolder() != 0) {
        if (ask<USBXFoundDlgC>() != 1) {
            return false;
        }
    }
    std::wstring folder;
    // A folder that cannot be prepared ends the run here, before running_ is set and without an
    // outcome box from this dialog.
    if (!ExportChannelC::prepareFolder(kRoadFolder, folder)) {
        return false;
    }
    running_ = true;
    const std::int16_t content = contentList_.getSelectedTextId();
    const bool done = directionList_.getSelectedTextId() == kReceive ? receive(content, folder) : send(content, folder);
    running_ = false;
    return done;
}

bool J9RodTransmitDlgC::send(std::int16_t content, const std::wstring& folder)
{
    // The inner block ends the life of the busy indicator before showOutcome redraws the screen
    // and opens its box.
    bool done = false;
    {
        BusyStateAdgC busy(kBusyFieldId);
        busy.start();
        switch (content) {
        case kRoadPoints: done = transfer_.sendRoadPoints(folder, RoadFileTransferC::clockFileName(".FPT")); break;
        case kStakeResults:
            done = transfer_.sendStakeResults(folder, RoadFileTransferC::clockFileName(".STR"));
            break;
        // The remaining item of the send list, kHorizontal, lands here.
        default: done = transfer_.sendHorizontal(folder, RoadFileTransferC::clockFileName(".HLN")); break;
        }
    }
    return showOutcome(done);
}

bool J9RodTransmitDlgC::receive(std::int16_t content, const std::wstring& folder)
{
    const bool points = content == kRoadPoints;
    // The question comes up only when the job already holds records of the kind to be received.
    // Both horizontal forms replace the same definition and so share one check. A refusal returns
    // before anything is received.
    if (points ? transfer_.hasRoadPoints() : transfer_.hasHorizontalDefinition()) {
        if (ask<RodOverWriteMsgBoxC>() != 1) {
            return false;
        }
    }
    // This box is modal and its answer is not used; the busy indicator starts once it has closed.
    ask<RodRunMsgBoxC>();
    bool done = false;
    {
        BusyStateAdgC busy(kBusyFieldId);
        busy.start();
        if (points) {
            done = transfer_.receiveRoadPoints(folder);
        } else {
            done = transfer_.receiveHorizontal(folder, content == kHorizontalByIntersections
                                                           ? RoadFileTransferC::kIntersectionForm
                                                           : RoadFileTransferC::kElementForm);
        }
    }
    // The road as stored now is what the menus and the stake-out read.
    program_.getData().detectLayoutMode();
    // A failed receive comes through here too, so the layout mode is detected again in either
    // case.
    return showOutcome(done);
}
