#pragma once
// The choice field: the selected entry of its list, right-aligned in the
// field's width, followed by the two arrow marks that say it can be cycled.
#include <cstdint>

#include "shell/display/PointC.h"
#include "shell/resources/UIStringC.h"
#include "ui/widgets/DrawnPagesC.h"
#include "ui/widgets/LeafWdgC.h"

class SelectionListWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 11;

    explicit SelectionListWdgC(std::int16_t width = -1) : LeafWdgC(kKind, width) {}

    // The width in characters follows the leaf record; binds the adapter.
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    void draw(Orv12DcC* context, CommandC** command) override;

private:
    // What the last draw showed, where and how, and what it left in the frame.
    PointC drawnAt_;
    PointC drawnCell_;
    int drawnWidth_ = -1;
    int drawnMode_ = -1;
    int drawnArrowMode_ = -1;
    bool drawnWithText_ = false;
    UIStringC drawnText_;
    DrawnPagesC drawn_;
};
