#pragma once
// The import of a user format file: the file checked to be a whole format, then copied
// from the stick into the formats folder under the target name, through a
// temporary name beside it, so that no half-copied file stands under a
// format's name; the internal memory must keep room for it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "transfer/DAMImpBaseStsDlgC.h"

class DAMImpFrtStsDlgC : public DAMImpBaseStsDlgC {
public:
    // Free bytes the internal memory must have for a format import.
    static constexpr std::uint64_t kRequiredFreeBytes = 512000;
    using FreeSpaceProbeT = std::function<std::optional<std::uint64_t>()>;

    explicit DAMImpFrtStsDlgC(const char* targetName);

    bool isDone() const { return done_ != 0; }
    // The free bytes of the internal memory, none when they cannot be told; null restores the platform's.
    static void setFreeSpaceProbe(FreeSpaceProbeT probe);

protected:
    void startImport() override;
    void onTick(CommandC** command) override;

private:
    void retireReplacedFormat(const wchar_t* copiedName) const;

    std::string targetName_;
    std::uint8_t done_ = 0;
    std::uint8_t incomplete_ = 0; // refused as cut short: the failure box says so

};
