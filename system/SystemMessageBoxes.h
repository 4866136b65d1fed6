#pragma once
// Stand-in for the system programs' message boxes until they are built: each box runs as a root notice.
#include <cstdint>

#include "shell/RootNotices.h"

template <RootNoticeT Notice>
class RootNoticeBoxT {
public:
    int doModal() { return showRootNotice(Notice); }
};

class ComBatteryDlgC : public RootNoticeBoxT<RootNoticeT::BatteryLow> {};
class ComTemperatureDlgC : public RootNoticeBoxT<RootNoticeT::Temperature> {};
class ComSleepDlgC : public RootNoticeBoxT<RootNoticeT::Sleep> {};
class ComVerConflictDlgC : public RootNoticeBoxT<RootNoticeT::VersionConflict> {};
class MnuUSBGetDlgC : public RootNoticeBoxT<RootNoticeT::UsbConnected> {};
class MnuBTGetDlgC : public RootNoticeBoxT<RootNoticeT::BluetoothConnected> {};
class MnuUSBLostDlgC : public RootNoticeBoxT<RootNoticeT::UsbLost> {};
class MnuBTLostDlgC : public RootNoticeBoxT<RootNoticeT::BluetoothLost> {};
class USBNonVeskoDlgC : public RootNoticeBoxT<RootNoticeT::ForeignStick> {};
class USBSpaceFullDlgC : public RootNoticeBoxT<RootNoticeT::StickFull> {};
class USBXFormattedDlgC : public RootNoticeBoxT<RootNoticeT::ForeignFormat> {};
class USBXFrmtXVeskoDlgC : public RootNoticeBoxT<RootNoticeT::ForeignFormattedForeignStick> {};
class USBFaultRemoveDlgC : public RootNoticeBoxT<RootNoticeT::StickRemoved> {};
class UploadBusyDlgC : public RootNoticeBoxT<RootNoticeT::UploadBusy> {};
class FieldstoOpenErrorDlgC : public RootNoticeBoxT<RootNoticeT::FieldsToOpenError> {};
class EndOfDefAutoDlgC : public RootNoticeBoxT<RootNoticeT::EndOfDefinition> {};
class LvlLplumDlgC : public RootNoticeBoxT<RootNoticeT::LevelAndPlummet> {};

class ComServiceDlgC {
public:
    explicit ComServiceDlgC(std::uint32_t code) : code_(code) {}
    int doModal() { return showRootNotice(RootNoticeT::Service, code_); }

private:
    std::uint32_t code_;
};

class USBSpaceLeftDlgC {
public:
    explicit USBSpaceLeftDlgC(unsigned long freeBytes) : freeBytes_(freeBytes) {}
    int doModal() { return showRootNotice(RootNoticeT::SpaceLeft, static_cast<std::int64_t>(freeBytes_)); }

private:
    unsigned long freeBytes_;
};
