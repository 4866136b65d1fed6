/*
 * Callers create a box and call doModal, which hands the box's notice to showRootNotice and
 * returns that function's result unchanged. Boxes with a fixed message get their notice at compile
 * time through a shared template and hold no data. The two boxes that report a number take it in
 * the constructor and pass it on as the second argument.
 */
#pragma once
// Stand-in for the system programs' message boxes until they are built: each box runs as a root notice.
#include <cstdint>

#include "shell/RootNotices.h"

// Id is the box's dialog id (0 for the boxes that have none yet).
template <RootNoticeT Notice, std::int16_t Id = 0>
class RootNoticeBoxT {
public:
    // Not passed to showRootNotice, so changing an id does not change which notice appears.
    static constexpr std::int16_t kId = Id;
    int doModal() { return showRootNotice(Notice); }
};

class ComBatteryDlgC : public RootNoticeBoxT<RootNoticeT::BatteryLow, 6210> {};
class ComTemperatureDlgC : public RootNoticeBoxT<RootNoticeT::Temperature, 6220> {};
class ComSleepDlgC : public RootNoticeBoxT<RootNoticeT::Sleep, 6240> {};
class ComShutDownDlgC : public RootNoticeBoxT<RootNoticeT::ShuttingDown, 6250> {};
class ComVerConflictDlgC : public RootNoticeBoxT<RootNoticeT::VersionConflict, 6260> {};
class MnuUSBGetDlgC : public RootNoticeBoxT<RootNoticeT::UsbConnected, 1540> {};
class MnuBTGetDlgC : public RootNoticeBoxT<RootNoticeT::BluetoothConnected, 1550> {};
class MnuUSBLostDlgC : public RootNoticeBoxT<RootNoticeT::UsbLost, 1560> {};
class MnuBTLostDlgC : public RootNoticeBoxT<RootNoticeT::BluetoothLost, 1570> {};
// With no id given, kId is 0 here, so it cannot tell these boxes apart.
class USBNonVeskoDlgC : public RootNoticeBoxT<RootNoticeT::ForeignStick> {};
class USBSpaceFullDlgC : public RootNoticeBoxT<RootNoticeT::StickFull> {};
class USBXFormattedDlgC : public RootNoticeBoxT<RootNoticeT::ForeignFormat> {};
class USBXFrmtXVeskoDlgC : public RootNoticeBoxT<RootNoticeT::ForeignFormattedForeignStick> {};
class USBFaultRemoveDlgC : public RootNoticeBoxT<RootNoticeT::StickRemoved> {};
class UploadBusyDlgC : public RootNoticeBoxT<RootNoticeT::UploadBusy> {};
class FieldstoOpenErrorDlgC : public RootNoticeBoxT<RootNoticeT::FieldsToOpenError, 6800> {};
class EndOfDefAutoDlgC : public RootNoticeBoxT<RootNoticeT::EndOfDefinition> {};
class LvlLplumDlgC : public RootNoticeBoxT<RootNoticeT::LevelAndPlummet> {};

class ComServiceDlgC {
public:
    // Declared here because this class does not derive from the template, whose doModal has no
    // place for a run-time code.
    static constexpr std::int16_t kId = 6200;
    explicit ComServiceDlgC(std::uint32_t code) : code_(code) {}
    int doModal() { return showRootNotice(RootNoticeT::Service, code_); }

private:
    std::uint32_t code_;
};

class USBSpaceLeftDlgC {
public:
    explicit USBSpaceLeftDlgC(unsigned long freeBytes) : freeBytes_(freeBytes) {}
    // The signed 64-bit type holds any 32-bit count: 4294967295 stays positive.
    int doModal() { return showRootNotice(RootNoticeT::SpaceLeft, static_cast<std::int64_t>(freeBytes_)); }

private:
    unsigned long freeBytes_;
};
