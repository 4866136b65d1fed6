#pragma once
// The road alignment transfer dialogs: sending one stored alignment line by
// line as the peer asks for it, receiving one into the road database, and
// the box that tells that a received alignment reached its element limit.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "serialio/AlignmentReceiverC.h"
#include "serialio/AlignmentSenderC.h"
#include "serialio/TransferDlgC.h"
#include "shell/TimerC.h"

class AlnSndDlgC : public TransferDlgC {
public:
    static constexpr std::int16_t kDialogId = 8565;
    static constexpr std::uint32_t kCheckPeriodMs = 100;

    // The name must outlive the dialog.
    explicit AlnSndDlgC(const char* name);
    ~AlnSndDlgC() override;

    void onOpened() override;
    void handleCommand(CommandC** command) override;

private:
    void onLine(const char* line, CommandC** command) override;
    void onTimer(const TimerEvtC& event, CommandC** command) override;

    AlignmentSenderC sender_;
    TimerC timer_{kCheckPeriodMs};
    std::uint8_t headerSent_ = 0;
    std::uint8_t recordMissing_ = 0;
};

class AlnRcvDlgC : public TransferDlgC {
public:
    static constexpr std::int16_t kDialogId = 8560;

    AlnRcvDlgC();

    void handleCommand(CommandC** command) override;

private:
    void onLine(const char* line, CommandC** command) override;
    // ESC changes nothing while an alignment comes in.
    void onEscape() override {}

    AlignmentReceiverC receiver_;
};

// A received alignment reached 200 elements; closes by itself.
class AlnMsgMaxNumOfSegsReachedDlgC : public SurveyBoxT<8570, 8571, 8572, kNone, true, 4000> {};
