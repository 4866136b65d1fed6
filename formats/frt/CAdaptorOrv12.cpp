/*
 * Stands between the format fields and the temporary pool, in both directions. A read copies one
 * pool entry into members, and its unit code then decides whether it counts as a text, a plain
 * number or a system number to be converted and scaled. The next read overwrites those members, so
 * a result must be used before another value is asked for. Writing back applies neither the
 * field's unit nor its scale.
 */
#include "formats/frt/CAdaptorOrv12.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/ValueFormatting.h"
#include "formats/frt/CFormat.h"
#include "services/StatusIds.h"
#include "services/TempEntryIds.h"
#include "shell/TeskWrappers.h"

namespace {

// The pool's units of the entries the word layer stores.
constexpr SPL_UNIT kPlainNumber = static_cast<SPL_UNIT>(3);  // used as it is
constexpr SPL_UNIT kSystemNumber = static_cast<SPL_UNIT>(4); // system units, converted by the field's kind
constexpr double kMissingMagnitude = 1e11;
constexpr std::size_t kPoolTextChars = 17;
constexpr short kPoolRefused = 5;
constexpr short kRadians = 4; // the instrument angle unit of the format letter R

// Data words whose length is an area or a volume.
bool isAreaWord(int valueId) { return valueId == 600 || valueId == 1872; }
bool isVolumeWord(int valueId) { return valueId == 540 || valueId == 1969; }

// Indexed by field kind less one: angle, length, temperature, pressure. The factors belong to no
// object and stay in force until setOutputScaleFactor changes them.
double scaleFactors[4] = {1.0, 1.0, 1.0, 1.0};

// The instrument unit of a format unit code, or the surveyor's setting of the
// kind for a code the table does not list.
short instrumentUnit(int kind, int unitCode)
{
    // The tens digit of a unit code matches the kind, but the units do not follow the codes in
    // order (12 gives 2, 13 gives 1), hence the tables.
    switch (kind) {
    case 1:
        switch (unitCode) {
        case 10: return 4;
        case 11: return 0;
        case 12: return 2;
        case 13: return 1;
        case 14: return 3;
        default: return readStatus(status::angleUnit, 0);
        }
    case 2:
        switch (unitCode) {
        case 20: return 0;
        case 21: return 2;
        case 22: return 1;
        default: return readStatus(status::distanceUnit, 0);
        }
    case 3:
        switch (unitCode) {
        case 30: return 0;
        case 32: return 1;
        default: return readStatus(status::temperatureUnit, 0);
        }
    default:
        switch (unitCode) {
        case 40: return 2;
        case 41: return 1;
        case 42: return 0;
        case 43: return 4;
        default: return readStatus(status::pressureUnit, 0);
        }
    }
}

SPL_UNIT categoryOfKind(int kind)
{
    switch (kind) {
    case 1: return SPL_UNIT_ANGLE;
    case 2: return SPL_UNIT_DISTANCE_2;
    case 3: return SPL_UNIT_TEMPERATURE;
    // Everything beyond kind 3 falls here, so getFieldValue lets only kinds 1 to 4 through to this
    // function.
    default: return SPL_UNIT_PRESSURE;
    }
}

} // namespace

CAdaptorOrv12& CAdaptorOrv12::getInstance()
{
    static CAdaptorOrv12 instance;
    return instance;
}

bool CAdaptorOrv12::readEntry(int valueId)
{
    // Checked before the cast to 16 bits, which would turn 65536 into entry 0.
    if (valueId < 0 || valueId > 0xFFFF) {
        return false;
    }
    char* text = nullptr;
    const short result = teskGetTempPoolData(static_cast<unsigned short>(valueId), text, displayValue_, value_,
                                             unit_, flag_);
    text_ = text;
    // Only an id beyond the pool is refused (5); a display conversion that
    // failed leaves the stored value, which is what the formats read.
    return result != kPoolRefused;
}

int CAdaptorOrv12::getValue(int valueId, void* out, int type)
{
    if (out == nullptr || !readEntry(valueId)) {
        return kMissing;
    }
    if (type == conversion_type::kDouble) {
        *static_cast<double*>(out) = value_;
        // The number has been written to out even when the result is kMissing, so callers must go
        // by the result. It is the stored value, neither converted nor scaled.
        return value_ < HUGE_VAL && unit_ >= 1 && unit_ <= 7 ? kDelivered : kMissing;
    }
    if (type == conversion_type::kText) {
        *static_cast<const char**>(out) = text_;
        return unit_ == SPL_UNIT_TEXT ? kDelivered : kMissing;
    }
    return kMissing;
}

// There is no second source of values: the answer is kMissing and out is left untouched.
int CAdaptorOrv12::getOtherValue(int, void*, int) { return kMissing; }

char CAdaptorOrv12::unitDigitOfNextField() const
{
    if (printedEntry_ == nullptr) {
        return '.';
    }
    // Starts behind the position that FormatEntryT::getField last set, so the entry must be walked
    // with getField for the right field to be found. The first angle or length field decides, even
    // if its code has no digit.
    for (int i = printedEntry_->fieldPosition + 1; i < printedEntry_->fieldCount; ++i) {
        const FormatFieldT& field = printedEntry_->fields[i];
        if (field.kind != 1 && field.kind != 2) {
            continue;
        }
        switch (field.unitCode) {
        // Angle digits are '2' plus the instrument unit: code 13 is unit 1 and gives '3'. The
        // setting read for code 1 follows the same rule.
        case 11: return '2';
        case 12: return '4';
        case 13: return '3';
        case 14: return '5';
        case 20: return '0';
        case 21:
        case 22: return '1';
        case 1:
            if (field.kind == 1) {
                // The fallback -1 lies outside the accepted units, so a setting that cannot be
                // read gives '.' and not the digit of unit 0.
                const short unit = readStatus(status::angleUnit, -1);
                return unit >= 0 && unit <= 3 ? static_cast<char>('2' + unit) : '.';
            } else {
                const short unit = readStatus(status::distanceUnit, -1);
                return unit == 0 ? '0' : unit == 1 || unit == 2 ? '1' : '.';
            }
        default: return '.';
        }
    }
    return '.';
}

int CAdaptorOrv12::getFieldValue(FormatFieldT& field, void* out, int type)
{
    if (out == nullptr || !readEntry(field.valueId)) {
        return kMissing;
    }
    if (type == conversion_type::kText) {
        if (unit_ != SPL_UNIT_TEXT) {
            return kMissing;
        }
        const char* text = text_ != nullptr ? text_ : "";
        // With a next field of unit code 13, a text "xabc" is handed out as "3abc"; an empty text
        // becomes "3" alone. The buffer is a member and is overwritten by the next such read.
        if (field.valueId == tempEntry::dataLineEntry) {
            // A copy: the pool's own text stays as the writer left it.
            std::snprintf(unitText_, sizeof unitText_, "%c%s", unitDigitOfNextField(), text[0] != '\0' ? text + 1 : "");
            text = unitText_;
        }
        *static_cast<const char**>(out) = text;
        return kDelivered;
    }
    if (type != conversion_type::kDouble) {
        return kMissing;
    }
    double value = value_;
    // Written as a negated comparison so that NaN is caught as well as HUGE_VAL.
    if (!(std::fabs(value) < kMissingMagnitude)) {
        return kMissing;
    }
    int result = kDelivered;
    if (unit_ == kSystemNumber) {
        if (field.kind >= 1 && field.kind <= 4) {
            const short unit = instrumentUnit(field.kind, field.unitCode);
            double converted = value;
            if (field.kind == 1 && unit == kRadians) {
                // Radians are the system unit, which the services' conversion does not offer.
                converted = value;
            } else if (field.kind == 2 && isAreaWord(field.valueId)) {
                converted = convertAreaToDistanceUnit(unit, value);
            } else if (field.kind == 2 && isVolumeWord(field.valueId)) {
                converted = convertVolumeToDistanceUnit(unit, value);
            } else if (teskConvertSystemToUnit(0, value, categoryOfKind(field.kind), unit, converted) != 0) {
                // A failed conversion is turned into HUGE_VAL, so that one test below serves all
                // the conversion paths.
                converted = HUGE_VAL;
            }
            if (converted == HUGE_VAL) {
                return kMissing;
            }
            value = converted;
            // Scaled after the conversion, so the factor acts on the number in the field's unit:
            // 2.5 with a factor of 1000 gives 2500.
            if ((field.flags & FormatFieldT::kScaled) != 0) {
                value *= scaleFactors[field.kind - 1];
            }
        } else if (field.kind != 0) {
            // Kind 0 takes the system number as it is; a kind outside 0 to 4 is missing, although
            // the value is still written to out.
            result = kMissing;
        }
    } else if (unit_ != kPlainNumber) {
        result = kMissing;
    }
    // Set or cleared anew here, because the field is reused and would otherwise keep the sign of
    // an earlier value.
    if (value < 0.0) {
        field.flags |= FormatFieldT::kNegative;
    } else {
        field.flags &= ~FormatFieldT::kNegative;
    }
    *static_cast<double*>(out) = value;
    return result;
}

int CAdaptorOrv12::setFieldValue(const FormatFieldT& field, const void* in, int type)
{
    return setValue(field.valueId, in, type);
}

int CAdaptorOrv12::setValue(int valueId, const void* in, int type)
{
    if (in == nullptr || valueId < 0 || valueId > 0xFFFF) {
        return kMissing;
    }
    const auto id = static_cast<unsigned short>(valueId);
    constexpr char kNoFlag = -1;
    if (type == conversion_type::kText) {
        const char* text = static_cast<const char*>(in);
        // A longer text is refused whole, not cut, and the pool entry stays as it was.
        if (std::strlen(text) > kPoolTextChars) {
            return kMissing;
        }
        return teskSetTempPoolData(id, text, 0.0, SPL_UNIT_TEXT, kNoFlag, false) == 0 ? kDelivered : kMissing;
    }
    if (type == conversion_type::kCharacter) {
        const char text[2] = {*static_cast<const char*>(in), '\0'};
        return teskSetTempPoolData(id, text, 0.0, SPL_UNIT_TEXT, kNoFlag, false) == 0 ? kDelivered : kMissing;
    }
    double number = 0.0;
    // Whatever its type, a number ends up in the pool as a double in system units, which
    // getFieldValue converts when it is read.
    switch (type) {
    case conversion_type::kUnsigned16: number = *static_cast<const std::uint16_t*>(in); break;
    case conversion_type::kSigned16: number = *static_cast<const std::int16_t*>(in); break;
    case conversion_type::kUnsigned32:
    // Both long types are read as 32 bits, so the caller must point to a 32-bit integer even where
    // the platform's long is wider.
    case conversion_type::kUnsignedLong: number = *static_cast<const std::uint32_t*>(in); break;
    case conversion_type::kSigned32:
    case conversion_type::kSignedLong: number = *static_cast<const std::int32_t*>(in); break;
    case conversion_type::kPointer: number = 0.0; break;
    case conversion_type::kDouble:
    case conversion_type::kLongDouble:
        number = *static_cast<const double*>(in);
        // No value was read: the pool entry keeps its content, and the call still counts as
        // delivered.
        if (number == HUGE_VAL) {
            return kDelivered;
        }
        break;
    case conversion_type::kFloat: number = *static_cast<const float*>(in); break;
    default: return kMissing;
    }
    return teskSetTempPoolData(id, "", number, kSystemNumber, kNoFlag, false) == 0 ? kDelivered : kMissing;
}

void formatIntegerText(int number, char* buffer, std::size_t size, int radix)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    if (radix == 10) {
        std::snprintf(buffer, size, "%d", number);
    } else {
        buffer[0] = '\0';
    }
}

void setOutputScaleFactor(int kind, double factor)
{
    // Guards the array index; another kind is ignored without notice.
    if (kind >= 1 && kind <= 4) {
        scaleFactors[kind - 1] = factor;
    }
}
