/*
 * Lets the user pick kind, destination and resolution, then writes the job's records line by line
 * through one export channel. startExport fixes the destination and calls the method for the
 * chosen kind, which hands a record type, an extension and a line formatter to exportRecords. That
 * template walks the job, counts the lines and decides between the success and the failure
 * message. The four formatters are free functions that report a line too long for its buffer. Esc
 * and the leave key both end the dialog with the same kDone command.
 */
#include "programs/traverse/SoaExportDlgC.h"

#include <cstdio>

#include "jobdb/FSSoaIterators.h"
#include "programs/traverse/ExportChannelC.h"
#include "programs/traverse/ProgramAngles.h"
#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kReplyWaitMs = 1000;
// The buffer holds 255 characters and the terminator. A longer line is not cut but makes the
// export fail.
constexpr std::size_t kLineSize = 256;

// snprintf returns the length the whole text needs, without its terminator, or a negative value on
// an error. For a buffer of 256 a result of 255 fits, while 256 means the text was cut.
bool fits(int written, std::size_t size) { return written >= 0 && static_cast<std::size_t>(written) < size; }

} // namespace

bool formatSoaStationLine(const FSSoaStnInfoC& record, char* out, std::size_t size)
{
    // The last field is padded on the left to seven characters, so 1000 is written with three
    // blanks before it.
    return fits(std::snprintf(out, size, "%s,%.3lf,%d,%d,%d,%7.0f", record.getStationId(), record.getValue1(),
                              record.getCount1(), record.getCount2(), record.getCount3(), record.getValue2()),
                size);
}

bool formatSoaTargetLine(const FSSoaTgInfoC& record, char* out, std::size_t size)
{
    return fits(std::snprintf(out, size, "%s,%s,%.3lf,%d", record.getText1(), record.getText2(), record.getValue1(),
                              record.getNumber()),
                size);
}

bool formatSoaMeasurementLine(const FSSoaMeasC& record, bool tenths, char* out, std::size_t size)
{
    const DateTimeC stamp = record.getDateTime();
    // In packed degrees the fourth decimal is one second and the fifth a tenth, so the resolution
    // only changes the number of decimals of the four angles. Date and time parts have no leading
    // zeros, as in 9:5:7.
    const char* format = tenths ? "%s,%s,%d,%d,%d,%.5lf,%.5lf,%.5lf,%.5lf,%.7lf,%.7lf,%d/%d/%d,%d:%d:%d"
                                : "%s,%s,%d,%d,%d,%.4lf,%.4lf,%.4lf,%.4lf,%.7lf,%.7lf,%d/%d/%d,%d:%d:%d";
    return fits(std::snprintf(out, size, format, record.getText1(), record.getText2(), record.getNumber1(),
                              record.getNumber2(), record.getNumber3(), packedDegrees(record.getValue1()),
                              packedDegrees(record.getValue2()), packedDegrees(record.getValue3()),
                              packedDegrees(record.getValue4()), record.getValue5(), record.getValue6(),
                              stamp.getDay(), stamp.getMonth(), stamp.getYear(), stamp.getHour(), stamp.getMinute(),
                              stamp.getSecond()),
                size);
}

bool formatSoaResultLine(const FSSoaResultC& record, bool tenths, char* out, std::size_t size)
{
    const char* format = tenths ? "%s,%s,%.5lf,%.5lf,%.7lf,%.3lf,%.3lf" : "%s,%s,%.4lf,%.4lf,%.7lf,%.3lf,%.3lf";
    // The second text is written before the first and value 2 before value 1. Readers of the file
    // depend on this column order, so keep it.
    return fits(std::snprintf(out, size, format, record.getText2(), record.getText1(), packedDegrees(record.getValue3()),
                              packedDegrees(record.getValue4()), record.getValue5(), record.getValue2(),
                              record.getValue1()),
                size);
}

// The lists and soft keys share command_, and handleCommand tells them apart by the command's
// target. The order of the items matters: choose selects by index, and the exports take index 1 of
// the resolution list as tenths.
SoaExportDlgC::SoaExportDlgC(SoaApplC*) : UserDialogAdgC(kDialogId, 0)
{
    oneSecond_ = UIStringC("1\"");
    tenthSecond_ = UIStringC("0.1\"");
    jobField_.addItem(&jobText_, &command_);
    jobField_.selectInitial(0);
    destinationField_.addItemById(kFileItem, &command_);
    destinationField_.addItemById(kSerialItem, &command_);
    destinationField_.selectInitial(1);
    for (std::int16_t kind : {kStations, kTargets, kMeasurements, kResults}) {
        kindField_.addItemById(kind, &command_);
    }
    kindField_.selectInitial(0);
    resolutionField_.addItem(&oneSecond_, &command_);
    resolutionField_.addItem(&tenthSecond_, &command_);
    resolutionField_.selectInitial(0);
    softkeys_.addKey(kStartKey, &command_);
    softkeys_.addKey(kLeaveKey, &command_);
}

bool SoaExportDlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && destinationField_.isValid() && kindField_.isValid() &&
           resolutionField_.isValid() && softkeys_.isValid();
}

// The job name is read at each opening, as the constructor only put an empty text in the list. It
// is set before the base class opens the dialog.
void SoaExportDlgC::onOpened()
{
    char job[17] = {};
    readCurrentJobName(job);
    jobText_ = UIStringC(job);
    jobField_.setItemText(0, &jobText_);
    UserDialogAdgC::onOpened();
}

void SoaExportDlgC::choose(KindT kind, bool toFile, bool tenths)
{
    // The order must match the one in which the constructor adds the kinds, because the index
    // found here selects the list item. A kind not listed leaves the selection as it is.
    const std::int16_t kinds[4] = {kStations, kTargets, kMeasurements, kResults};
    for (int i = 0; i < 4; ++i) {
        if (kinds[i] == kind) {
            kindField_.selectInitial(i);
        }
    }
    destinationField_.selectInitial(toFile ? 0 : 1);
    resolutionField_.selectInitial(tenths ? 1 : 0);
}

void SoaExportDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // Esc counts only when the key has not already led to a command. The program answers kDone
        // in this step by returning to its sub menu.
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            auto* leave = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), SoaApplC::kDone);
            leave->setTarget(this);
            *command = leave;
        }
    });
}

void SoaExportDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* sender = (*command)->getTarget();
    // A choice in a list needs no action here, because the lists are read when the export starts.
    // The command is replaced so that it goes no further.
    if (sender == &jobField_ || sender == &kindField_ || sender == &destinationField_ || sender == &resolutionField_) {
        delete *command;
        *command = new NopCmdC(0);
        return;
    }
    if (sender != &softkeys_) {
        return;
    }
    if (softkeys_.getPressedKey() == kStartKey) {
        startExport();
        delete *command;
        *command = new NopCmdC(0);
    } else if (softkeys_.getPressedKey() == kLeaveKey) {
        delete *command;
        auto* leave = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), SoaApplC::kDone);
        leave->setTarget(this);
        *command = leave;
    }
}

void SoaExportDlgC::startExport()
{
    // running_ stays set while the export works and shows its message boxes, so a second start in
    // that time only beeps.
    if (running_ != 0) {
        teskBeepAlarm();
        return;
    }
    if (destinationField_.getSelectedTextId() == kFileItem) {
        toFile_ = 1;
        folder_.clear();
        // The folder is prepared before running_ is set, so a failure here leaves the dialog ready
        // for another start.
        if (!ExportChannelC::prepareFolder(L"\\Soa", folder_)) {
            toFile_ = 0;
            return;
        }
    } else {
        toFile_ = 0;
    }
    running_ = 1;
    switch (kindField_.getSelectedTextId()) {
    case kStations: exportStations(); break;
    case kMeasurements: exportMeasurements(); break;
    case kTargets: exportTargets(); break;
    case kResults: exportResults(); break;
    default: break;
    }
    running_ = 0;
}

// Shared by the four kinds: Cursor and Record choose what the walk reads, and format turns one
// record into a line. The result is judged only after the channel is closed, and each failure ends
// in the same message box.
template <class Cursor, class Record, class Format>
void SoaExportDlgC::exportRecords(const char* extension, Format format)
{
    char job[17] = {};
    readCurrentJobName(job);
    ExportChannelC channel(toFile_ != 0);
    bool failed = false;
    if (toFile_ != 0) {
        char fileName[40] = {};
        // A job name has at most 16 characters and the longest extension 7, so the name fits the
        // buffer.
        std::snprintf(fileName, sizeof fileName, "%s%s", job, extension);
        // The name is checked first, and open is not called for a name that is refused. After a
        // failure the walk is skipped, but the channel is still closed.
        failed = !ExportChannelC::isSafeFileName(job) || !channel.open(folder_, fileName);
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    written_ = 0;
    std::int32_t count = 0;
    if (!failed) {
        count = walkJobRecords<Cursor, Record>(job, [&](bool loaded, const Record& record, const FSRecordKeyT&) {
            // A record that could not be loaded is passed over without being counted in written_,
            // and the walk goes on.
            if (!loaded) {
                return true;
            }
            char line[kLineSize] = {};
            if (!format(record, line, sizeof line) || !channel.writeLine(line)) {
                failed = true;
                // Returning false ends the walk at the first line that cannot be formatted or
                // written.
                return false;
            }
            ++written_;
            return true;
        });
    }
    const bool closed = channel.close();
    // Success needs a clean close, at least one line, and as many lines as the walk reports
    // records. A job without records of this kind therefore ends with the failure message.
    if (failed || !closed || written_ == 0 || written_ != count) {
        SoaSendFailedMsgBoxC box;
        box.doModal();
        return;
    }
    if (toFile_ != 0) {
        SoaSendSuccessMsgBoxC box;
        box.doModal();
        return;
    }
    finishSerialExport(UIStringC(kFinishLine));
}

void SoaExportDlgC::exportStations()
{
    exportRecords<FSSoaStnInfoIteratorC, FSSoaStnInfoC>(".Stn", formatSoaStationLine);
}

void SoaExportDlgC::exportTargets() { exportRecords<FSSoaTgInfoIteratorC, FSSoaTgInfoC>(".Tgt", formatSoaTargetLine); }

void SoaExportDlgC::exportMeasurements()
{
    // Read once before the walk and captured by value, so the whole export uses one resolution.
    const bool tenths = resolutionField_.getSelectedIndex() == 1;
    exportRecords<FSSoaMeasIteratorC, FSSoaMeasC>(
        ".Meas", [tenths](const FSSoaMeasC& record, char* out, std::size_t size) {
            return formatSoaMeasurementLine(record, tenths, out, size);
        });
}

void SoaExportDlgC::exportResults()
{
    const bool tenths = resolutionField_.getSelectedIndex() == 1;
    exportRecords<FSSoaResultIteratorC, FSSoaResultC>(
        ".AvgRes", [tenths](const FSSoaResultC& record, char* out, std::size_t size) {
            return formatSoaResultLine(record, tenths, out, size);
        });
}

// The closing line is part of the transfer: if it cannot be converted or sent, the export counts
// as failed although the records went out.
void SoaExportDlgC::finishSerialExport(const UIStringC& text)
{
    char line[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(line, sizeof line) || teskSendRS232Message(line) != 0) {
        SoaSendFailedMsgBoxC box;
        box.doModal();
        return;
    }
    // Takes up the answer of the other side before the success message. What it says does not
    // change the outcome.
    consumeSerialReply(kReplyWaitMs);
    SoaSendSuccessMsgBoxC box;
    box.doModal();
}
