/*
 * Reads the tilt and the laser plummet's status while drawing and paints them as bitmaps at fixed
 * offsets from the widget's position. The two tilts become steps in tiltStep, bubbleOffset turns
 * the steps into a pixel offset inside the vial, and that offset also chooses the arrows. While a
 * tilt is available the level asks for a full redraw, so that its page clears the display before
 * the next bubble is drawn.
 */
#include "ui/widgets/LevelWdgC.h"

#include <cmath>

#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/widgets/Icons.h"

namespace {

// Result codes of the inclination reading that carry no valid tilt.
bool hasTilt(short result)
{
    return result != 1283 && result != 1290 && result != 8;
}

// A status that cannot be read counts as 0: the plummet is taken as off and the intensity as the
// lowest.
short statusOrZero(unsigned short id)
{
    short value = 0;
    if (teskGetStatus(id, value) != 0) {
        value = 0;
    }
    return value;
}

} // namespace

int LevelWdgC::tiltStep(double tiltRad)
{
    static constexpr double kLimits[] = {20, 30, 50, 80, 120, 180, 280, 440, 600, 820, 1100};
    // Radians become 1/10000 gon, since pi is 200 gon: 0.0001 rad gives about 63.7, which is below
    // 80 but not below 50, so the step is 3. From 1100 on the step is 11.
    const double v = std::fabs(tiltRad) * 2000000.0 / angles::kTruncatedPi;
    int step = 11;
    for (int i = 0; i < 11; ++i) {
        if (v < kLimits[i]) {
            step = i;
            break;
        }
    }
    return tiltRad < 0 ? -step : step;
}

PointC LevelWdgC::bubbleOffset(double firstTiltRad, double secondTiltRad)
{
    double a = tiltStep(-firstTiltRad);
    double b = tiltStep(-secondTiltRad);
    const double r = std::sqrt(a * a + b * b);
    // The pair is scaled together, so the direction stays. Two large positive tilts give a and b
    // of -11 and r of about 15.56; both shrink to about -7.07, and the cast truncates the result
    // to x 7 and y -7.
    if (r > 10.0) {
        a *= 10.0 / r;
        b *= 10.0 / r;
    }
    return PointC(static_cast<std::int32_t>(-b), static_cast<std::int32_t>(a));
}

const BitmapC& LevelWdgC::intensityImage(short intensity)
{
    if (intensity <= 15) {
        return icons::laserIntensity1;
    }
    if (intensity <= 30) {
        return icons::laserIntensity2;
    }
    if (intensity <= 65) {
        return icons::laserIntensity3;
    }
    return icons::laserIntensity4;
}

void LevelWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    if (context == nullptr) {
        return;
    }
    const int oldMode = context->getDrawMode();
    const short plummetOn = statusOrZero(status::laserPlummetOn);
    const short intensity = statusOrZero(status::laserPlummetIntensity);
    double first = 0.0;
    double second = 0.0;
    const short result = teskMeasIncl(static_cast<KLV_INCLINE_MODE>(0), first, second);
    const PointC p = getPosition();
    if (plummetOn != 0) {
        context->drawBitmap(p.translated(235, 84), icons::plummet);
    }
    context->drawRect(p.translated(215, 4), PointC(60, 128));
    context->drawBitmap(p.translated(140, 12), intensityImage(intensity));
    context->drawBitmap(p.translated(160, 28), icons::levelSensor);
    const bool tilt = hasTilt(result);
    if (tilt) {
        // The level follows the instrument continuously.
        context->setRedrawAll();
    }
    // The vial comes before the bubble, which it would otherwise cover.
    context->drawBitmap(p.translated(44, 14), icons::levelImage);
    if (tilt) {
        const PointC offset = bubbleOffset(first, second);
        context->drawBitmap(p.translated(75 + offset.x, 50 + offset.y), icons::levelBubble);
        if (offset.x >= 3) {
            context->drawBitmap(p.translated(25, 54), icons::levelArrowRight);
            context->drawBitmap(p.translated(118, 54), icons::levelArrowRight);
        } else if (offset.x >= -2) {
            context->drawBitmap(p.translated(25, 61), icons::levelCentre);
            context->drawBitmap(p.translated(118, 61), icons::levelCentre);
        } else {
            context->drawBitmap(p.translated(25, 39), icons::levelArrowLeft);
            context->drawBitmap(p.translated(118, 39), icons::levelArrowLeft);
        }
        // The other axis gets its mark once x is within 2 pixels of the centre: an offset of (1,
        // 5) draws two centre marks and one right arrow, (3, 5) the two side arrows alone.
        if (offset.x >= -2 && offset.x <= 2) {
            if (offset.y >= 3) {
                context->drawBitmap(p.translated(58, 6), icons::levelArrowRight);
            } else if (offset.y >= -2) {
                context->drawBitmap(p.translated(72, 0), icons::levelCentre);
            } else {
                context->drawBitmap(p.translated(85, 6), icons::levelArrowLeft);
            }
        }
    }
    context->setDrawMode(oldMode);
}

// Unlike the level, this does not ask for a full redraw.
void PlumWdgC::draw(Orv12DcC* context, CommandC** command)
{
    if (command != nullptr) {
        *command = nullptr;
    }
    if (context == nullptr) {
        return;
    }
    const int oldMode = context->getDrawMode();
    if (statusOrZero(status::laserPlummetOn) != 0) {
        context->drawBitmap(getPosition(), icons::plummet);
    }
    context->drawBitmap(getPosition(), LevelWdgC::intensityImage(statusOrZero(status::laserPlummetIntensity)));
    context->setDrawMode(oldMode);
}
