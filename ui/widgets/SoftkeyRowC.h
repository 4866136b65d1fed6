#pragma once
// Four fixed soft-key labels in the places of the soft-key bar, for the
// input-method views; also the bar's shared screen geometry.
#include <cstdint>

#include "shell/display/PointC.h"
#include "shell/resources/UIStringC.h"

class Orv12DcC;

class SoftkeyRowC {
public:
    static constexpr int kKeys = 4;
    // A key frame is 36 x 18 pixels at x = 4 + 39 i on the bottom rows; its label fits into 34 pixels.
    static constexpr int kFrameWidth = 36;
    static constexpr int kFrameHeight = 18;
    static constexpr int kFrameTop = 78;
    static constexpr int kLabelWidth = 34;

    void setLabels(const UIStringC labels[kKeys]);
    void draw(Orv12DcC* context) const;
    int fitCount() const;
    void cut(std::uint32_t count);

    const UIStringC& getLabel(int key) const { return labels_[key]; }
    const PointC& getPosition(int key) const { return positions_[key]; }

    static PointC framePosition(int key) { return PointC(4 + 39 * key, kFrameTop); }
    static PointC labelPosition(int key, std::int32_t usedWidth, std::int32_t textHeight);
    static void drawFrames(Orv12DcC* context);

private:
    void place();

    UIStringC labels_[kKeys];
    PointC textSize_;
    PointC positions_[kKeys];
};
