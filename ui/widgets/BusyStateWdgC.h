#pragma once
// The widget of the busy indicator field: nothing while the animation runs
// (its thread draws), else one of the two busy icons.
#include "ui/widgets/LeafWdgC.h"

class BusyStateWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 33;

    BusyStateWdgC();
    // The next draw repaints the whole screen over what the animation left.
    ~BusyStateWdgC() override;

    // Also tells the adapter of its id that this is its widget.
    bool readLayout(UIiStreamC& in) override;
    void draw(Orv12DcC* context, CommandC** command) override;
};
