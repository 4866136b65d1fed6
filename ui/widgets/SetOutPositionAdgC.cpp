/*
 * Turns the dialog's stake-out values into row texts and links the adapter to the widget that
 * shows them. Both formatters work alike: a value passes the no-value check, is converted to the
 * display unit and checked again, and the edit format then picks the pattern and the suffix. A
 * failed conversion counts as missing and gives dashes in the known formats. The mode switch also
 * works on the widget, which draws nothing while mode 1 is set.
 */
#include "ui/widgets/SetOutPositionAdgC.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/LeafWdgC.h"

using namespace field_units;

namespace {

// The format must take exactly one double; it is not used when the value is missing, so the dashes
// never pass through it.
void formatOrDashes(char* text, std::size_t size, bool missing, const char* dashes, const char* format, double value)
{
    if (missing) {
        std::snprintf(text, size, "%s", dashes);
    } else {
        std::snprintf(text, size, format, value);
    }
}

} // namespace

SetOutPositionAdgC::SetOutPositionAdgC(std::int16_t id, const double* along, const double* across,
                                       const double* height, const double* angle)
    : LeafAdgC(kKind, id, kMaxWidth), along_(along), across_(across), height_(height), angle_(angle)
{
}

SetOutPositionAdgC::~SetOutPositionAdgC()
{
    // The widget may outlive the adapter, so its pointer back is cleared first; otherwise its next
    // draw would reach a destroyed object.
    if (auto* widget = dynamic_cast<WidgetC*>(getWidget())) {
        widget->setAdapter(nullptr);
    }
    AdgetC::setWidget(nullptr);
}

bool SetOutPositionAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind; }

void SetOutPositionAdgC::setMode(std::uint32_t mode)
{
    auto* widget = dynamic_cast<LeafWdgC*>(getWidget());
    Orv12DcC* context = Orv12DcC::getInstance();
    const bool wasHidden = mode_ == kHiddenMode;
    // Stored before the draw, because the widget asks for the mode and returns at once while it
    // still reads 1.
    mode_ = mode;
    if (wasHidden && widget != nullptr && context != nullptr) {
        CommandC* command = nullptr;
        widget->draw(context, &command);
    }
}

UIStringC SetOutPositionAdgC::formatDistance(double valueM) const
{
    double shown = HUGE_VAL;
    // The checks run in this order so that a missing value never reaches the conversion; a nonzero
    // result of the conversion counts as missing too.
    const bool missing = isNoValue(valueM) || teskConvertSystemToMmi(0, valueM, SPL_UNIT_DISTANCE, shown) != 0 ||
                         isNoValue(shown);
    const std::uint32_t code = getDistanceEditFormat();
    char text[64];
    switch (code) {
    case FormatMetre:
    case FormatUsFoot:
    case FormatIntFoot:
        if (missing) {
            std::snprintf(text, sizeof text, "%s", code == FormatMetre ? "----.---" : "-----.--");
        } else {
            const double size = std::fabs(shown);
            // Larger numbers give up decimals to stay within eight characters: 1.5 prints as
            // 1.500, 12.5 as 12.50, 250 as 250.0 and 1234 without decimals. The unrounded size
            // decides, so 9.9996 still gets three and prints as 10.000.
            const int decimals = size < 10 ? 3 : size < 100 ? 2 : size < 1000 ? 1 : 0;
            std::snprintf(text, sizeof text, "%*.*f", 8, decimals, shown);
        }
        break;
    case FormatFeetInch: {
        int sign = 1;
        long feet = 0;
        short inches = 0;
        short sixteenths = 0;
        if (missing || unpackDottedValue(shown, sign, feet, inches, sixteenths) != 0 || inches < 0 || inches > 11 ||
            sixteenths < 0 || sixteenths > 15) {
            // Parts out of range, such as 12 inches or 16 sixteenths, show dashes just like a
            // missing value.
            std::snprintf(text, sizeof text, "---\xB7--\xB7-");
        } else if (std::labs(feet) >= 999) {
            // From 999 feet on the sixteenths are dropped to make room for the feet. Both patterns
            // come to ten characters: 12 feet 3 inches 4 sixteenths and 1200 feet 3 inches take
            // the same width.
            std::snprintf(text, sizeof text, "%c%6ld\xB7%02hd", sign < 0 ? '-' : ' ', std::labs(feet), inches);
        } else {
            std::snprintf(text, sizeof text, "%c%3ld\xB7%02hd\xB7%02hd", sign < 0 ? '-' : ' ', std::labs(feet), inches,
                          sixteenths);
        }
        break;
    }
    default:
        std::snprintf(text, sizeof text, "?dist unit?");
        break;
    }
    UIStringC out(text);
    // The unit keeps its blank at four decimals too: the number is no wider there, and "1.500m" reads as one word.
    const char* suffix = code == FormatUsFoot ? " ft" : code == FormatIntFoot ? " fi" : code == FormatFeetInch ? "" : " m";
    out += suffix;
    return out;
}

UIStringC SetOutPositionAdgC::formatAngle(double valueRad) const
{
    double shown = HUGE_VAL;
    const bool missing = isNoValue(valueRad) ||
                         teskConvertSystemToMmi(0, valueRad, SPL_UNIT_ANGLE, shown) != 0 || isNoValue(shown);
    char text[64];
    const char* suffix = "";
    switch (getAngleEditFormat()) {
    case FormatDms: {
        int sign = 1;
        long degrees = 0;
        short minutes = 0;
        short seconds = 0;
        if (missing || unpackDottedValue(shown, sign, degrees, minutes, seconds) != 0) {
            std::snprintf(text, sizeof text, "---\xB0--'--\"");
        } else {
            // The sign is printed apart from the degrees, so an angle with zero whole degrees can
            // still show its minus.
            std::snprintf(text, sizeof text, "%c%03ld\xB0%02hd'%02hd\"", sign < 0 ? '-' : ' ', std::labs(degrees),
                          minutes, seconds);
        }
        break;
    }
    case FormatDegrees:
        // Zero padding keeps the number as wide as its dashes: 12.5 prints as 012.5000, eight
        // characters like the placeholder.
        formatOrDashes(text, sizeof text, missing, "---.----", "%08.4f", shown);
        suffix = "\xB0";
        break;
    case FormatGon:
        formatOrDashes(text, sizeof text, missing, "---.----", "%08.4f", shown);
        suffix = " g";
        break;
    case FormatMil:
        formatOrDashes(text, sizeof text, missing, "----.--", "%07.2f", shown);
        suffix = " mil";
        break;
    case FormatPercent:
        // Seven characters here, again as many as the dashes: 12.5 prints as 0012.50.
        formatOrDashes(text, sizeof text, missing, "----.--", "%07.2f", shown);
        suffix = " %";
        break;
    default:
        std::snprintf(text, sizeof text, "?angle unit?");
        suffix = " g";
        break;
    }
    UIStringC out(text);
    out += suffix;
    return out;
}
