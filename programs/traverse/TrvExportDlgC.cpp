#include "programs/traverse/TrvExportDlgC.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "jobdb/FSItemIteratorC.h"
#include "programs/traverse/ExportChannelC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "programs/traverse/TrvAdjustModelC.h"
#include "programs/traverse/TrvApplC.h"
#include "programs/traverse/TrvMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::uint32_t kLaserKey = ui_keys::kFnc;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kNoJobTextId = 1;
constexpr int kReplyWaitMs = 10000;

bool given(double value) { return value != HUGE_VAL; }

// One value of a line: the format's text, or "--" for no value.
std::string valueText(const char* format, double value)
{
    if (!given(value)) {
        return "--";
    }
    char text[64] = {};
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string metres(double value) { return valueText("%.4f", value); }
std::string packedAngle(double value)
{
    return given(value) ? valueText("%.5f", TrvAdjustModelC::radiansToDms(value)) : "--";
}

} // namespace

std::vector<std::string> trvInfoLines(const FSTrvInfoC& record)
{
    std::vector<std::string> lines;
    lines.push_back(std::string("First Station: ") + record.getText1() + "," + metres(record.getValue1()) + "," +
                    metres(record.getValue2()) + "," + metres(record.getValue3()));
    lines.push_back(std::string("First BackSight: ") + record.getText2() + "," + packedAngle(record.getValue4()));
    if (!given(record.getValue5())) {
        lines.push_back(std::string("Last Station: ") + record.getText3() + ",--,--,--");
        lines.push_back(std::string("Last ForeSight: ") + record.getText4() + ",--");
        return lines;
    }
    lines.push_back(std::string("Last Station: ") + record.getText3() + "," + metres(record.getValue5()) + "," +
                    metres(record.getValue6()) + "," + metres(record.getValue7()));
    lines.push_back(std::string("Last ForeSight: ") + record.getText4() + "," + packedAngle(record.getValue8()));
    return lines;
}

std::vector<std::string> trvResultLines(const FSTrvResultC& record)
{
    std::vector<std::string> lines;
    lines.push_back("Adjust Result: " + std::to_string(record.getNumber1()) + "," + metres(record.getValue5()) + "," +
                    std::to_string(record.getNumber2()));
    if (!given(record.getValue1())) {
        lines.emplace_back("Adjust Close: --,--,--,--");
        return lines;
    }
    lines.push_back("Adjust Close: " + metres(record.getValue1()) + "," + metres(record.getValue2()) + "," +
                    metres(record.getValue3()) + "," + packedAngle(record.getValue4()));
    return lines;
}

std::vector<std::string> trvAdjustedPointLines(const FSTrvAdjustmentC& record)
{
    std::vector<std::string> lines;
    lines.push_back(std::string("Adjust Point: ") + record.getText1() + "," + std::to_string(record.getNumber()));
    lines.push_back("Adjust Coordinate: " + metres(record.getValue1()) + "," + metres(record.getValue2()) + "," +
                    metres(record.getValue3()));
    if (!given(record.getValue5())) {
        lines.emplace_back("Adjust Residual: --,--,--,--,--");
        return lines;
    }
    lines.push_back("Adjust Residual: " + metres(record.getValue5()) + "," + metres(record.getValue6()) + "," +
                    metres(record.getValue7()) + "," + packedAngle(record.getValue4()));
    return lines;
}

TrvExportDlgC::TrvExportDlgC(TrvApplC* program) : UserDialogAdgC(kDialogId, 0), program_(program)
{
    jobField_.addItem(&jobText_, nullptr);
    jobField_.selectInitial(0);
    destinationField_.addItemById(kFileItem, nullptr);
    destinationField_.addItemById(kSerialItem, nullptr);
    destinationField_.selectInitial(1);
    softkeys_.addKey(kStartKey, &command_);
    softkeys_.addKey(kBackKey, &command_);
}

bool TrvExportDlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && destinationField_.isValid() && softkeys_.isValid();
}

void TrvExportDlgC::showJob(const char* name)
{
    std::snprintf(jobName_, sizeof jobName_, "%s", name);
    jobText_ = UIStringC(jobName_);
    jobField_.setItemText(0, &jobText_);
}

void TrvExportDlgC::onOpened()
{
    jobs_.setWrapAround(true);
    jobs_.first(true);
    char current[17] = {};
    readCurrentJobName(current);
    if (hasTrvJobRecord(current)) {
        // Keeps the text shown when the list does not hold the job.
        if (moveTrvJobsTo(jobs_, current)) {
            showJob(current);
        }
    } else {
        const std::string first = firstTrvJobWithRecord(jobs_);
        if (!first.empty()) {
            showJob(first.c_str());
        } else {
            jobName_[0] = '\0';
            jobText_ = UIStringC(kNoJobTextId);
            jobField_.setItemText(0, &jobText_);
        }
    }
    UserDialogAdgC::onOpened();
}

void TrvExportDlgC::stepJob(bool forward)
{
    const std::string chosen = stepTrvJob(jobs_, forward);
    if (!chosen.empty()) {
        showJob(chosen.c_str());
    }
}

void TrvExportDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            replaceTrvDialog(command, new TrvMenuDlgC(program_));
        } else if ((code == ui_keys::kLeft || code == ui_keys::kRight) && jobField_.hasFocus()) {
            stepJob(code == ui_keys::kRight);
            delete *command;
            *command = new NopCmdC(0);
        } else if (code == ui_keys::kUser1 || code == ui_keys::kUser2 || code == kLaserKey) {
            teskBeepAlarm();
            delete *command;
            *command = new NopCmdC(0);
        }
    });
}

void TrvExportDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    if (key == kBackKey) {
        replaceTrvDialog(command, new TrvMenuDlgC(program_));
    } else if (key == kStartKey) {
        startExport();
        delete *command;
        *command = new NopCmdC(0);
    }
}

void TrvExportDlgC::startExport()
{
    toFile_ = destinationField_.getSelectedTextId() == kFileItem ? 1 : 0;
    if (toFile_ != 0) {
        folder_.clear();
        if (!ExportChannelC::prepareFolder(L"\\Traverse", folder_)) {
            return;
        }
    }
    writeReport();
}

bool TrvExportDlgC::writeReport()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
    ExportChannelC channel(toFile_ != 0);
    bool failed = false;
    if (toFile_ != 0) {
        char fileName[80] = {};
        std::snprintf(fileName, sizeof fileName, "%s%s", jobName_, kReportSuffix);
        failed = !ExportChannelC::isSafeFileName(jobName_) || !channel.open(folder_, fileName);
    }
    bool adjusted = false;
    if (!failed && jobName_[0] != '\0') {
        FSItemIteratorC cursor;
        cursor.setWrapAround(false);
        cursor.queryBuilder().setJobName(jobName_);
        cursor.setFlagFilter(1);
        cursor.addItemType(FSTrvInfoC::kItemType);
        cursor.addItemType(FSTrvResultC::kItemType);
        cursor.addItemType(FSTrvAdjustmentC::kItemType);
        const std::int32_t count = cursor.first(false) ? cursor.getNumOfEntries() : 0;
        for (std::int32_t i = 0; i < count && !failed; ++i, cursor.next()) {
            const FSRecordKeyT key = cursor.getKey();
            std::vector<std::string> lines;
            if (key.type == FSTrvInfoC::kItemType) {
                FSTrvInfoC record;
                if (record.load(key)) {
                    lines = trvInfoLines(record);
                }
            } else if (key.type == FSTrvResultC::kItemType) {
                FSTrvResultC record;
                if (record.load(key)) {
                    lines = trvResultLines(record);
                    adjusted = true;
                }
            } else if (key.type == FSTrvAdjustmentC::kItemType) {
                FSTrvAdjustmentC record;
                if (record.load(key)) {
                    lines = trvAdjustedPointLines(record);
                    adjusted = true;
                }
            }
            for (const std::string& line : lines) {
                if (!channel.writeLine(line.c_str())) {
                    failed = true;
                    break;
                }
            }
        }
    }
    if (!channel.close() || failed) {
        SoaSendFailedMsgBoxC box;
        box.doModal();
        return false;
    }
    if (!adjusted) {
        TrvMsgNoAdjustmentDlgC box;
        box.doModal();
        return true;
    }
    if (toFile_ == 0) {
        consumeSerialReply(kReplyWaitMs);
    }
    TakMsgSendFinishDlgC box;
    box.doModal();
    return true;
}
