/*
 * Translates between the instrument's stored statuses and system values and the forms the programs
 * use: EDM mode and reflector type, prism constants, clock, use counters, sight corrections and
 * display texts. The EDM functions read the stored mode and type at the time of the call, so a new
 * mode has to be stored before the reflector type and the prism constant are matched to it. The
 * one piece of state held here is the last counted application, shared by countApplicationUse and
 * resetApplicationUseCount.
 */
#include "appsvc/InstrumentSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/ProgramIds.h"
#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kRetries = 10;
constexpr int kReflectorlessProperty = 17;

int lastCountedApplication = 0;

// Three numbers as a.bbcc: the time as HH.MMSS, the date as MM.DD.
double packDotted(int whole, int first, int second)
{
    // 14, 5 and 30 give 14.0530. The two later parts must stay below 100, or they carry into the
    // part before.
    return static_cast<double>(whole) + static_cast<double>(first) / 100.0 + static_cast<double>(second) / 10000.0;
}


double readValue(unsigned short id, VALUE_RELATION relation = kRelationCurrent)
{
    double display = 0.0;
    double value = 0.0;
    // A failed read looks the same as a stored 0; systemValueOr is the variant with a fallback of
    // the caller's choice.
    return teskGetSysValue(id, relation, display, value) == 0 ? value : 0.0;
}

// -1 stands for the mode now stored, and likewise for the type below.
int modeOrCurrent(int mode) { return mode == -1 ? readStatus(status::edmMode, 0) : mode; }
int typeOrCurrent(int type) { return type == -1 ? readStatus(status::reflectorType, 0) : type; }
unsigned short prismPairOf(int type)
{
    return type == 8 ? systemValue::prismConstantsType8 : systemValue::prismConstantsType0;
}

bool typeKept(int type, std::initializer_list<int> kept)
{
    for (int candidate : kept) {
        if (candidate == type) {
            return true;
        }
    }
    return false;
}

// Writes the constant that matches the mode into value 58, for reflector types 0 and 8 only.
void writeMatchingConstant(bool reflectorless)
{
    const int type = readStatus(status::reflectorType, 0);
    // The other types have no stored pair of their own, so value 58 keeps what it holds.
    if (type != 0 && type != 8) {
        return;
    }
    double prism = 0.0;
    double reflectorlessConstant = 0.0;
    // If the pair cannot be read, both constants come back as 0 and 0 is written.
    getPrismConstants(prism, reflectorlessConstant, type);
    teskSetSysValue(systemValue::prismConstant, reflectorless ? reflectorlessConstant : prism, false);
}

int counterOf(int applicationId)
{
    switch (applicationId) {
    case 0: return 1208;
    case 1: return 1213;
    case 2: return 1214;
    case 3: return 1215;
    case 4: return 1219;
    case 5: return 1224;
    case 6: return 1225;
    case 7: return 1226;
    case 8: return 1227;
    case 87: return 1221;
    case 89: return 1212;
    case 92: return 1207;
    // The one application whose counter depends on the instrument: 1210 needs property 309 without
    // property 310.
    case 96: return teskHasProperty(309) && !teskHasProperty(310) ? 1210 : 1211;
    case 98: return 1218;
    case 101: return 1220;
    case 104: return 1205;
    case 105: return 1202;
    case 106: return 1201;
    case 107: return 1200;
    case 108: return 1204;
    case 109: return 1206;
    case 113: return 1217;
    case 115: return 1203;
    case 116: return 1222;
    case 117: return 1223;
    case 123: return 1216;
    case 125: return 1209;
    // 0 means that the application has no counter, and countApplicationUse then writes nothing.
    default: return 0;
    }
}
} // namespace

bool isReflectorlessMode(int mode)
{
    const int edmMode = modeOrCurrent(mode);
    return edmMode >= 6 && edmMode <= 9;
}

bool isTrackingEdmMode()
{
    const int mode = readStatus(status::edmMode, 0);
    return mode == 5 || mode == 9;
}

bool isReflectorlessEdmAvailable()
{
    // The range limit status overrules the property, so an instrument that has the property can
    // still answer false.
    if (readStatus(status::reflectorlessRangeLimit, 0) == 1) {
        return false;
    }
    return teskHasProperty(kReflectorlessProperty);
}

void getEdmModeText(UIStringC& text, int mode)
{
    int textId = 0;
    switch (modeOrCurrent(mode)) {
    case 0:
    case 2:
    case 3: textId = 74; break;
    case 1: textId = 75; break;
    case 4:
    case 5:
    case 8: textId = 76; break;
    case 6: textId = 80; break;
    case 7: textId = 78; break;
    case 9: textId = 79; break;
    case 10: textId = 77; break;
    default: break;
    }
    // An unlisted mode leaves textId at 0 and gives a default-constructed text, so no text is
    // looked up under 0.
    text = textId != 0 ? UIStringC(textId) : UIStringC();
}

void getEdmTargetText(UIStringC& text, int mode)
{
    const int edmMode = modeOrCurrent(mode);
    text = UIStringC(edmMode >= 6 && edmMode != 8 && edmMode != 10 ? 72 : 73);
}

void getReflectorTypeText(UIStringC& text, int type)
{
    // Indexed by reflector type, so the order matters: type 1 takes text 4 and type 6 takes text
    // 6. Type 8 lies past the end and gets a default-constructed text.
    static constexpr int kTextIds[] = {10, 4, 5, 7, 8, 9, 6, 12};
    const int reflector = typeOrCurrent(type);
    text = reflector >= 0 && reflector <= 7 ? UIStringC(kTextIds[reflector]) : UIStringC();
}

// One double holds both constants: the prism constant in tenths of a millimetre
// as its whole part and a tenth of the reflectorless constant (of 1 - r when r
// is negative) as its fraction.
bool getPrismConstants(double& prismM, double& reflectorlessM, int type)
{
    double display = 0.0;
    double stored = 0.0;
    if (teskGetSysValue(prismPairOf(typeOrCurrent(type)), kRelationCurrent, display, stored) != 0) {
        prismM = 0.0;
        reflectorlessM = 0.0;
        return false;
    }
    double whole = 0.0;
    // modf gives the fraction the sign of the whole part, which is why its absolute value is taken
    // next. A stored 175.003 splits into 175 and 0.003, that is 0.0175 m and 0.03 m.
    const double fraction = std::modf(stored, &whole);
    // Adding 0.5 before truncating rounds to a tenth of a millimetre and absorbs the error of the
    // binary fraction.
    const double g = std::trunc(std::fabs(fraction) * 10.0 * 10000.0 + 0.5) * 0.0001;
    prismM = std::trunc(whole > 0.0 ? whole + 0.5 : whole - 0.5) * 0.0001;
    // Above 1 marks a negative constant: 175.102 gives g = 1.02 and so -0.02 m.
    reflectorlessM = g > 1.0 ? 1.0 - g : g;
    return true;
}

bool setPrismConstant(double prismM, double reflectorlessM, int type)
{
    const double q = prismM * 10000.0;
    // Inverse of getPrismConstants. 0.0175 and -0.02 give q = 175 and s = -1.02, hence 175.102.
    // The reflectorless constant must lie between -9 and 1 to be read back, and a prism constant
    // finer than a tenth of a millimetre would spill into the fraction.
    const double s = reflectorlessM >= 0.0 ? reflectorlessM : reflectorlessM - 1.0;
    const double w = std::fabs(s * 0.1);
    // The fraction is added away from zero, so that the whole part survives for a negative prism
    // constant too.
    const double stored = q < 0.0 ? q - w : q + w;
    return teskSetSysValue(prismPairOf(typeOrCurrent(type)), stored, false) == 0;
}

void matchReflectorTypeToEdmMode(int)
{
    const int mode = readStatus(status::edmMode, 0);
    const int type = readStatus(status::reflectorType, 0);
    // A type that suits the mode stays; any other is replaced by the mode's default. Mode 7 with
    // type 1 gives 5. Types 0 and 8 pass in every listed mode, while an unlisted mode forces 0.
    // The parameter is not used.
    int corrected = type;
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8: corrected = typeKept(type, {0, 1, 2, 3, 6, 7, 8}) ? type : 1; break;
    case 6: corrected = typeKept(type, {0, 1, 8}) ? type : 1; break;
    case 7:
    case 9:
    case 11:
    case 12: corrected = typeKept(type, {0, 5, 8}) ? type : 5; break;
    case 10: corrected = typeKept(type, {0, 4, 8}) ? type : 4; break;
    default: corrected = 0; break;
    }
    if (corrected != type) {
        teskSetStatus(status::reflectorType, static_cast<short>(corrected));
    }
}

void applyPrismConstant(bool reflectorless) { writeMatchingConstant(reflectorless); }

// Expects the new mode to be stored already. The type is matched before the constant is written,
// because the constant is chosen by the type.
void applyEdmModeChange(int clearTargetHeight)
{
    const bool reflectorless = isReflectorlessMode(-1);
    if (reflectorless && clearTargetHeight != 0) {
        teskSetSysValue(systemValue::targetHeight, 0.0, false);
    }
    matchReflectorTypeToEdmMode();
    writeMatchingConstant(reflectorless);
}

DateTimeC getInstrumentDateTime()
{
    char hour = 0;
    char minute = 0;
    char second = 0;
    teskGetHarlTime(hour, minute, second);
    const double packedDate = readValue(systemValue::clockDate);
    const double year = readValue(systemValue::clockYear);
    const int month = static_cast<int>(packedDate);
    // The date is held as MM.DD. 7 March is 3.07, and 3.07 times 100 may land just below 307; the
    // 0.2 lifts it over before the cut, and the remainder by 100 is 7.
    const int day = static_cast<int>(packedDate * 100.0 + 0.2) % 100;
    return DateTimeC(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                     static_cast<std::int16_t>(day), hour, minute, second);
}

void setInstrumentDateTime(const DateTimeC& dateTime)
{
    const DateTimeC current = getInstrumentDateTime();
    // One call sets either the time or the date. On the same day only the time of day is written;
    // on another day only the date and the year are, and the time in the argument is not used.
    if (dateTime.getDay() == current.getDay() && dateTime.getMonth() == current.getMonth() &&
        dateTime.getYear() == current.getYear()) {
        teskSetSysValue(systemValue::clockTime,
                        packDotted(dateTime.getHour(), dateTime.getMinute(), dateTime.getSecond()), false);
        return;
    }
    teskSetSysValue(systemValue::clockDate, packDotted(dateTime.getMonth(), dateTime.getDay(), 0), false);
    teskSetSysValue(systemValue::clockYear, dateTime.getYear(), false);
}

void formatDateDDMMYYYY(std::uint32_t stamp, char* text, std::size_t size)
{
    const DateTimeC date(stamp);
    // 7 March 2024 becomes 07032024, so the buffer needs nine characters with the terminator; a
    // shorter one gets a cut text.
    std::snprintf(text, size, "%02d%02d%04d", date.getDay(), date.getMonth(), date.getYear());
}

int parseDateText(DateTimeC& dateTime, const char* text)
{
    if (text == nullptr) {
        return 4;
    }
    // Bounding the scan at 25 is enough to tell a text that is too long from one of up to 24
    // characters.
    const std::size_t length = strnlen(text, 25);
    if (length < 8 || length > 24) {
        return 4;
    }
    // Only the last eight characters count, as DDMMYYYY, so a prefix of up to 16 characters is
    // skipped. The time of day is set to midnight. Success is 0 here and 4 is the refusal.
    const char* digits = text + length - 8;
    char day[3] = {digits[0], digits[1], '\0'};
    char month[3] = {digits[2], digits[3], '\0'};
    char year[5] = {digits[4], digits[5], digits[6], digits[7], '\0'};
    dateTime.set(static_cast<std::int16_t>(std::atoi(year)), static_cast<std::int16_t>(std::atoi(month)),
                 static_cast<std::int16_t>(std::atoi(day)), 0, 0, 0);
    return 0;
}

void incrementSysCounter(unsigned short id)
{
    double display = 0.0;
    double value = 0.0;
    if (teskGetSysValue(id, kRelationLastDistance, display, value) != 0) {
        // A counter that cannot be read starts from 0, so this use is stored as 1.
        value = 0.0;
    }
    teskSetSysValue(id, value + 1.0, false);
}

void countApplicationUse(int applicationId)
{
    // Repeated calls for one application count as a single use, except for the listed ids, which
    // count each time. The sequence 106, 106, 107, 106 adds two to counter 1201 and one to 1200.
    if (applicationId == lastCountedApplication) {
        if (!typeKept(applicationId, {1, 2, 3, 4, 7, 101, 105, 113, 123})) {
            return;
        }
    } else {
        lastCountedApplication = applicationId;
    }
    const int counter = counterOf(applicationId);
    if (counter != 0) {
        incrementSysCounter(static_cast<unsigned short>(counter));
    }
}

void resetApplicationUseCount() { lastCountedApplication = 0; }

namespace {
double systemValueOr(unsigned short id, double fallback)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    // HUGE_VAL counts as no value even when the read itself succeeds.
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 && value != HUGE_VAL ? value : fallback;
}
} // namespace

sight_reduction::SightCorrectionsT presentSightCorrections()
{
    sight_reduction::SightCorrectionsT corrections;
    corrections.refraction = systemValueOr(systemValue::refractionCoefficient, 0.0);
    const double radius = systemValueOr(systemValue::earthRadius, sight_reduction::kEarthRadiusM);
    // A stored radius of zero or below is ignored, and the structure keeps the radius it was
    // constructed with.
    if (radius > 0.0) {
        corrections.earthRadiusM = radius;
    }
    corrections.gridScale = sight_reduction::gridScale(systemValueOr(systemValue::seaLevelPpm, 0.0),
                                                       systemValueOr(systemValue::projectionPpm, 0.0));
    return corrections;
}

short getSysValueWithRetry(unsigned short id, VALUE_RELATION relation, double& value, double& second)
{
    short result = 0;
    // Tries again at once, without a pause, and stops at the first 0. After ten failures the
    // result of the last attempt is returned.
    for (int attempt = 0; attempt < kRetries; ++attempt) {
        result = teskGetSysValue(id, relation, second, value);
        if (result == 0) {
            break;
        }
    }
    return result;
}

bool isStatusFixed(unsigned short id)
{
    unsigned short limit = 0;
    bool defined = false;
    bool writable = false;
    bool locked = false;
    // A failed query counts as not fixed.
    return teskGetStatusInfo(id, limit, defined, writable, locked) == 0 && locked;
}

void resetSetoutOutputMode()
{
    teskSetStatus(status::setOutRequest, 0);
    teskSetStatus(status::setOutDialogRequest, 0);
}

int waitWithoutEvents(long milliseconds)
{
    // The mask is saved, cleared for the wait and put back afterwards; without the last step the
    // event sources would stay off for the caller. The flags filled by the wait are dropped, and
    // the result is always 1.
    std::uint8_t savedMask = 0xFF;
    getEventSourceMask(savedMask);
    setEventSourceMask(0);
    bool keys = false, serialLine = false, serialCommand = false, poolChange = false, message = false,
         measurement = false, timer = false;
    teskWaitOnEvent(milliseconds, keys, serialLine, serialCommand, poolChange, message, measurement, timer);
    setEventSourceMask(savedMask);
    return 1;
}

int getApplicationIdOfDialog(int dialogId)
{
    struct RangeT {
        int first;
        int last;
        int application;
    };
    static constexpr RangeT kRanges[] = {
        {9000, 9299, 101},  {3000, 3099, 102},   {2100, 2299, 103},   {3500, 3999, 105},
        {4100, 4599, 106},  {2600, 2899, 107},   {4800, 4999, 104},   {4600, 4799, 108},
        {5000, 5199, 123},  {16000, 16999, 96},  {12000, 12999, 96},  {11000, 11499, 125},
    };
    // Both ends belong to a range and no two ranges overlap, so their order does not matter.
    // Dialog 4700 gives 108, and a dialog outside the table gives 100.
    for (const RangeT& range : kRanges) {
        if (dialogId >= range.first && dialogId <= range.last) {
            return range.application;
        }
    }
    return 100;
}

void getApplicationNameText(const FSFieldbookItemC& record, UIStringC& text)
{
    // An application without a case of its own keeps text 100, the same as application 100.
    int textId = 100;
    switch (record.getApplicationId()) {
    case 9: textId = 253; break;
    case 10: textId = 251; break;
    case 11: textId = 207; break;
    case 12: textId = 260; break;
    case 13: textId = 273; break;
    case 14: textId = 275; break;
    case 89: textId = 191; break;
    case 90: textId = 207; break;
    case 91: textId = 114; break;
    case 92: textId = 165; break;
    case 96: textId = 112; break;
    case 98: textId = 139; break;
    case 100: textId = 100; break;
    case 101: textId = 101; break;
    case 102: textId = 102; break;
    case 103: textId = 103; break;
    case 104: textId = 107; break;
    case 105: textId = 109; break;
    case 106: textId = 105; break;
    case 107: textId = 104; break;
    case 108: textId = 106; break;
    case 109: textId = 110; break;
    case 110: textId = 105; break;
    case 111: textId = 100; break;
    case 115: textId = 111; break;
    case 116: textId = 184; break;
    case 117: textId = 185; break;
    case 118: textId = 188; break;
    case 119: textId = 187; break;
    case 123: textId = 108; break;
    case 125: textId = 113; break;
    default: break;
    }
    text = UIStringC(textId);
}

void getRecordApplicationText(const FSFieldbookItemC& record, UIStringC& text)
{
    // The recording number of each program of the list, with the program's name text there.
    struct ProgramNameT {
        std::uint8_t recordingId;
        int textId;
    };
    static constexpr ProgramNameT kPrograms[] = {
        {program_id::kNone, 2501},          {program_id::kBasicSurvey, 2501},    {program_id::kStakeOut, 2502},
        {program_id::kRemoteStakeOut, 2502}, {program_id::kFreeStation, 2503},  {program_id::kReferenceLine, 2504},
        {program_id::kRoad, 2512},          {program_id::kTraverse, 2513},       {program_id::kSetsOfAngles, 2524},
    };
    // Cleared first, so a record of an unlisted program ends with a default-constructed text,
    // where getApplicationNameText would fall back to text 100.
    text = UIStringC();
    for (const ProgramNameT& program : kPrograms) {
        if (program.recordingId == record.getApplicationId()) {
            text = UIStringC(program.textId);
            return;
        }
    }
}

void getPointClassText(UIStringC& text, int pointClass)
{
    switch (pointClass) {
    case 1: text = UIStringC(820); break;
    case 2: text = UIStringC(822); break;
    case 0: text = UIStringC(821); break;
    // Any other class leaves the text as the caller passed it.
    default: break;
    }
}

bool matchesWildcardText(const char* text, const char* pattern)
{
    if (text == nullptr || pattern == nullptr) {
        return false;
    }
    if (std::strchr(pattern, '*') == nullptr) {
        return std::strcmp(text, pattern) == 0;
    }
    const std::size_t textLength = std::strlen(text);
    // A star skips exactly one position, and text beyond the end of the pattern is not looked at.
    // "A*C" accepts "ABC" and "ABCD" but not "AC"; "12*" accepts "12" as well as "1299". Without a
    // star the whole text must be equal.
    for (std::size_t i = 0; pattern[i] != '\0'; ++i) {
        if (pattern[i] == '*') {
            continue;
        }
        if (i >= textLength || text[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

bool isAngleDifferenceWithin(double a, double b, double tolerance, double& difference)
{
    // Tries the plain difference and the ones a full turn either way, and keeps the smallest: 1
    // and 359 degrees give -358, then 2. The sign is that of a minus b, the opposite of
    // angleDifference, and one turn is enough only for angles that are already normalised.
    const double d = a - b;
    difference = d;
    if (std::fabs(d + angles::kTwoPi) < std::fabs(difference)) {
        difference = d + angles::kTwoPi;
    }
    if (std::fabs(d - angles::kTwoPi) < std::fabs(difference)) {
        difference = d - angles::kTwoPi;
    }
    return std::fabs(difference) < tolerance;
}
