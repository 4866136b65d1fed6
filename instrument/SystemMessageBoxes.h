#pragma once
// The message boxes that the whole system shares: notices of the instrument's
// state, of the USB stick and the remote links, of storage problems and of the
// start-up checks, and the short confirmations of the menus and programs.
// Each is built on the caller's stack and run with doModal: key A answers 1,
// key B, ESC and the auto-close timer answer 0. Their base SystemMsgBoxC and
// the boxes that the survey services show themselves (the interface output's
// and the EDM target switch's) are the survey boxes', so that one test hook
// answers every box of the system.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/LvlLplumDlgC.h"
#include "shell/TimerC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"

// ---- Instrument state ----

class ComVerConflictDlgC : public SystemBoxT<6260, false, SystemBeepT::Alarm> {};
class ComBatteryDlgC : public SystemBoxT<6210, false, SystemBeepT::Alarm> {};
class ComTemperatureDlgC : public SystemBoxT<6220, false, SystemBeepT::Alarm> {};
class ComShutDownDlgC : public SystemBoxT<6250, false, SystemBeepT::Normal> {};

// Closes at any key, serial line or remote command; a serial line is answered "@W127".
class ComSleepDlgC : public SystemBoxT<6240, false, SystemBeepT::Alarm> {
public:
    void handleEvent(EventC* event, CommandC** command) override;
};

// The code of the service message, in decimal in field 6203.
class ComServiceDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6200;
    static constexpr std::int16_t kDialogId = 6200;
    explicit ComServiceDlgC(std::uint32_t code);
    // The widgets go before the field they are bound to.
    ~ComServiceDlgC() override { close(); }

private:
    StringAdgC field_{6203, &fieldText_, nullptr};
};

// The Bluetooth peer's name (system text 153) in field 1554, re-read every 500 ms.
class MnuBTGetDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 1550;
    static constexpr std::int16_t kDialogId = 1550;
    static constexpr std::uint32_t kRefreshMs = 500;
    MnuBTGetDlgC();
    ~MnuBTGetDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;
    void onClosing() override;

private:
    void readPeerName();

    StringAdgC field_{1554, &fieldText_, nullptr};
    TimerC refreshTimer_{0};
};

class MnuUSBGetDlgC : public SystemBoxT<1540, true, SystemBeepT::Normal> {};

// The Bluetooth peer's name (system text 153), centred in field 1573.
class MnuBTLostDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 1570;
    static constexpr std::int16_t kDialogId = 1570;
    MnuBTLostDlgC();
    ~MnuBTLostDlgC() override { close(); }

private:
    StringAdgC field_{1573, &fieldText_, nullptr};
};

class MnuUSBLostDlgC : public SystemBoxT<1560, false, SystemBeepT::Alarm> {};

// Shown while an upload runs: ignores the user, closes with 1 by its own timer,
// which system message 21 (upload finished) starts; status 108 is 0 while it exists.
class UploadBusyDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6770;
    static constexpr std::int16_t kDialogId = 6770;
    static constexpr std::uint32_t kFinishedCloseMs = 500;
    UploadBusyDlgC();
    ~UploadBusyDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;
    void onClosing() override;

private:
    // The common handling; a box run without an application stops its timer with its result.
    void handleCommonEvent(EventC* event, CommandC** command);

    TimerC closeTimer_{0};
};

// ---- USB stick and storage ----

// A foreign stick; pulling it (system message 18) closes the box with 0.
class USBNonVeskoDlgC : public SystemBoxT<6690, false, SystemBeepT::Alarm> {
public:
    void handleEvent(EventC* event, CommandC** command) override;
};

// Asks whether to format a stick that lacks the system's folders.
class USBXFormattedDlgC : public SystemBoxT<6700, true, SystemBeepT::Alarm> {};
class USBXFrmtXVeskoDlgC : public SystemBoxT<6705, false, SystemBeepT::None> {};

// The free space in kilobytes followed by " KB", centred in field 6641.
class USBSpaceLeftDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6640;
    static constexpr std::int16_t kDialogId = 6640;
    explicit USBSpaceLeftDlgC(unsigned long freeBytes);
    ~USBSpaceLeftDlgC() override { close(); }

private:
    StringAdgC field_{6641, &fieldText_, nullptr};
};

class USBSpaceFullDlgC : public SystemBoxT<6650, false, SystemBeepT::Alarm> {};
class USBNoSpaceDlgC : public SystemBoxT<6660, false, SystemBeepT::Alarm> {};
class USBFaultRemoveDlgC : public SystemBoxT<6710, false, SystemBeepT::Alarm> {};
class USBRemovedDlgC : public SystemBoxT<6630, false, SystemBeepT::Alarm> {};
class USBRemovedFrtDlgC : public SystemBoxT<6635, false, SystemBeepT::Alarm> {};
// No stick found: 1 means try again.
class USBXFoundDlgC : public SystemBoxT<6620, true, SystemBeepT::Alarm> {};
class USBXAccessDlgC : public SystemBoxT<6610, false, SystemBeepT::Alarm> {};
class InstMemFullDlgC : public SystemBoxT<6670, true, SystemBeepT::Alarm> {};
class FieldstoOpenErrorDlgC : public SystemBoxT<6800, false, SystemBeepT::Alarm> {};
class FieldstoDeleteDBDlgC : public SystemBoxT<6805, false, SystemBeepT::Alarm> {};

// ---- Start-up of the basic survey program ----

class FaultShutDownDlgC : public SystemBoxT<6720, false, SystemBeepT::Alarm> {};
class RTCWrongDlgC : public SystemBoxT<6725, false, SystemBeepT::Alarm> {};
class ServiceReqDlgC : public SystemBoxT<6735, false, SystemBeepT::Alarm> {};

// The language text of the given id, centred in field 6531.
class ComDspMsgDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6530;
    static constexpr std::int16_t kDialogId = 6530;
    explicit ComDspMsgDlgC(int textId);
    ~ComDspMsgDlgC() override { close(); }

private:
    StringAdgC field_{6531, &fieldText_, nullptr};
};

// The components that do not fit this firmware, listed on lines 6141 to 6143;
// lines 6144 and 6145 tell that both parts of a pair are wrong.
class FWWrongDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6140;
    static constexpr std::int16_t kDialogId = 6140;
    static constexpr int kFlagCount = 9;
    static constexpr int kLineCount = 5;
    static constexpr std::uint32_t kLineLength = 31;
    // Each flag is true when its component is compatible; flag 1 first.
    FWWrongDlgC(bool flag1, bool flag2, bool flag3, bool flag4, bool flag5, bool flag6, bool flag7, bool flag8,
                bool flag9);
    ~FWWrongDlgC() override { close(); }

    void onOpened() override;
    // Line 0 is field 6141.
    const UIStringC& getLine(int line) const { return lines_[line]; }
    bool isLineShown(int line) const { return shown_[line]; }

private:
    UIStringC lines_[kLineCount];
    bool shown_[kLineCount] = {};
    StringAdgC fields_[kLineCount] = {{6141, &lines_[0], nullptr},
                                      {6142, &lines_[1], nullptr},
                                      {6143, &lines_[2], nullptr},
                                      {6144, &lines_[3], nullptr},
                                      {6145, &lines_[4], nullptr}};
};

// Shown while a key-sequence playback runs; its caller pauses the playback.
class AutoActiveDlgC : public SystemNoticeT<6550, SystemBeepT::None, 800> {};

// ---- Notices and confirmations of programs and dialogs ----

class ConfirmHz0DlgC : public SystemBoxT<6500, true, SystemBeepT::None> {};
class SureToTerminateDlgC : public SystemBoxT<6520, true, SystemBeepT::None> {};

// No station set: the station height 0 in field 6451 and the instrument height
// (system value 88) in field 6452.
class InfoDefStatDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6450;
    static constexpr std::int16_t kDialogId = 6450;
    InfoDefStatDlgC();
    ~InfoDefStatDlgC() override { close(); }

    double getStationHeight() const { return stationHeightM_; }
    double getInstrumentHeight() const { return instrumentHeightM_; }

private:
    double stationHeightM_ = 0.0;
    double instrumentHeightM_ = 0.0;
    DistanceAdgC stationHeightField_{6451, &stationHeightM_, nullptr, 0.0};
    DistanceAdgC instrumentHeightField_{6452, &instrumentHeightM_, nullptr, 0.0};
};

// The end of a key-sequence recording.
class EndOfDefAutoDlgC : public SystemNoticeT<6555, SystemBeepT::Alarm, 800> {};
class NoComputationPossibleDlgC : public SystemBoxT<6730, false, SystemBeepT::Alarm> {};
class HzIncrementLeftDlgC : public SystemNoticeT<6905, SystemBeepT::None, 800> {};
class HzIncrementRightDlgC : public SystemNoticeT<6910, SystemBeepT::None, 800> {};
class InvalidDataDlgC : public SystemBoxT<6940, true, SystemBeepT::Alarm> {};

// Before a data transfer or an upload: text 6680, ": ", the battery level (status 90 times 10) and "%".
class DTXDiscDlgC : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = 6680;
    static constexpr std::int16_t kDialogId = 6680;
    DTXDiscDlgC();
    ~DTXDiscDlgC() override { close(); }

private:
    StringAdgC field_{6684, &fieldText_, nullptr};
};

// ---- Menus ----

class MnuT2DlgC : public SystemBoxT<1520, true, SystemBeepT::None> {};
class MnuCf1DlgC : public SystemNoticeT<1500, SystemBeepT::None, 1600> {};
class MnuResetValueDlgC : public SystemBoxT<1590, true, SystemBeepT::None> {};
class MnuResetAllDlgC : public SystemBoxT<1595, true, SystemBeepT::None> {};
class InvServiceDateDlgC : public SystemBoxT<1660, false, SystemBeepT::Alarm> {};
class MnuSeqStartRecordMsgBoxC : public SystemBoxT<1670, false, SystemBeepT::None> {};
class MnuSeqStartPlaybackMsgBoxC : public SystemBoxT<1680, false, SystemBeepT::None> {};
