#pragma once
// A progress bar: the share of a known end as a filled bar with its
// percentage, or, without a known end, a block that runs to and fro.
#include <cstdint>

#include "shell/TimerC.h"
#include "ui/widgets/LeafWdgC.h"

class ProgressBarWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 30;
    static constexpr std::uint32_t kRunningPeriodMs = 500;

    // 0 x 0 until a layout is read.
    ProgressBarWdgC() : LeafWdgC(kKind, -1) {}
    // A bar from a layout is 128 x 12.
    bool readLayout(UIiStreamC& in) override;
    void draw(Orv12DcC* context, CommandC** command) override;

    const PointC& getSize() const { return size_; }
    void setSize(const PointC& size) { size_ = size; }
    // The block's x offset inside the frame after the given whole seconds.
    static int runningOffset(std::uint32_t seconds);

private:
    PointC size_;
    bool startTaken_ = false;
    std::uint32_t startMs_ = 0;
    TimerC timer_{kRunningPeriodMs};
};
