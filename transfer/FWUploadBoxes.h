#pragma once
// The boxes of the firmware and language upload; the file manager's firmware
// choice shows two of them.
#include <cstdint>

#include "system/shared/SystemMessageBoxes.h"

// Each has the bar of its id + 1 and the key of id + 2 (result 1), and an alarm beep.
class FWUXItemMbxC : public SystemMsgBoxC {
public:
    explicit FWUXItemMbxC(std::int16_t id)
        : SystemMsgBoxC(id, static_cast<std::int16_t>(id + 1), static_cast<std::uint16_t>(id + 2), kNoKey,
                        BeepT::Alarm, 0)
    {
    }
};
// No language file on the stick.
class FWUXLanguageMbxC : public FWUXItemMbxC {
public:
    static constexpr std::int16_t kDialogId = 18850;
    FWUXLanguageMbxC() : FWUXItemMbxC(kDialogId) {}
};
// No firmware file on the stick.
class FWUXFirmwareMbxC : public FWUXItemMbxC {
public:
    static constexpr std::int16_t kDialogId = 18855;
    FWUXFirmwareMbxC() : FWUXItemMbxC(kDialogId) {}
};
// Language files on the stick, but none of the version needed.
class FWUVersionXMbxC : public SystemBoxT<18870, false, SystemBeepT::Alarm> {};
// Writing a file failed.
class FWUFailedMbxC : public SystemBoxT<18880, false, SystemBeepT::Alarm> {};
