#pragma once
// What a widget that overwrites every pixel it covers left in the frame pages
// that hold it. When the pages still hold those bytes and the widget would draw
// the same thing at the same place, drawing again changes nothing and is left out;
// whatever another draw changed in the pages (a cleared screen, a box over it)
// makes the widget draw again.
#include <cstdint>
#include <vector>

class Orv12DcC;

class DrawnPagesC {
public:
    // True when the pages of screen rows [top, bottom) of the context hold what keep() took last
    // and the context still has the same fonts.
    bool stillShown(const Orv12DcC& context, int top, int bottom) const;
    // Takes the pages of rows [top, bottom) as the draw just left them.
    void keep(const Orv12DcC& context, int top, int bottom);
    void forget();

private:
    const Orv12DcC* context_ = nullptr;
    std::uint32_t fontGeneration_ = 0;
    int firstPage_ = 0;
    std::vector<std::uint8_t> bytes_;
};
