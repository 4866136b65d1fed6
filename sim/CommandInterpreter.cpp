/*
 * Runs one line of text as a command on the simulated instrument and returns "ok", a report or a
 * line starting with "error: ". The line is split into words, the first chooses the branch, and
 * each branch checks its arguments before it calls the instrument. The fault command has a
 * function of its own because its arguments depend on the kind of fault. Nothing is kept here
 * between commands; what lasts is in the instrument.
 */
#include "sim/CommandInterpreter.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/Angles.h"
#include "sim/Instrument.h"
#include "sim/LineText.h"

namespace sim {

namespace {

// Splits at runs of blanks and tabs. The results are views into the line, so they may be used only
// as long as its characters exist.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        // Blanks at the end of the line leave start at the end, and without this test they would
        // add an empty word.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

bool toDouble(std::string_view word, double& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be a number, so "12x" is refused although its 12 was read; value counts
    // only after true. from_chars also accepts "inf" and "nan", which the last test turns away. It
    // ignores the locale, so the decimal sign is always a point.
    return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

// A fault count: -1 (until cleared) or a number of commands.
bool toCount(std::string_view word, int& count)
{
    return parseWholeInt(word, count) && count >= -1;
}

std::string error(const std::string& reason)
{
    return "error: " + reason;
}

// w holds the whole command, so w[0] is the verb and the kind is w[1]. Three kinds have arguments
// of their own and return early; the others share one form with a required count.
std::string fault(Instrument& instrument, const std::vector<std::string_view>& w)
{
    if (w.size() < 2) {
        return error("fault needs a kind");
    }
    std::string_view kind = w[1];
    // Used by meter-error and checksum when no count is given: the fault then applies once.
    int count = 1;
    if (kind == "meter-error") {
        int code = 0;
        // The word count is tested before w[2] and w[3] are read. "fault meter-error 5 3" has four
        // words and injects code 5 with a count of 3; without the last word the count stays 1.
        if (w.size() < 3 || w.size() > 4 || !parseWholeInt(w[2], code) || code < 0 || code > 999
            || (w.size() == 4 && !toCount(w[3], count))) {
            return error("fault meter-error needs a code from 0 to 999 and an optional count");
        }
        instrument.injectMeterError(code, count);
        return "ok";
    }
    if (kind == "checksum") {
        // None also marks a name that is missing or unknown, so both end in the one error below.
        ChecksumFault checksum = ChecksumFault::None;
        if (w.size() >= 3) {
            if (w[2] == "wrong-checksum") {
                checksum = ChecksumFault::WrongChecksum;
            } else if (w[2] == "wrong-length") {
                checksum = ChecksumFault::WrongLength;
            } else if (w[2] == "wrong-fields") {
                checksum = ChecksumFault::WrongFieldCount;
            }
        }
        if (checksum == ChecksumFault::None || w.size() > 4 || (w.size() == 4 && !toCount(w[3], count))) {
            return error("fault checksum needs wrong-checksum, wrong-length or wrong-fields and an optional count");
        }
        instrument.injectChecksumFault(checksum, count);
        return "ok";
    }
    if (kind == "compensator") {
        if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) {
            return error("fault compensator needs on or off");
        }
        instrument.setCompensatorFailure(w[2] == "on");
        return "ok";
    }
    // The count is checked before the kind is known: "fault abc" answers that it needs a count,
    // and only "fault abc 2" answers that the fault is unknown.
    if (w.size() != 3 || !toCount(w[2], count)) {
        // The word comes from the caller, so at most 32 characters of it are repeated in the
        // answer.
        return error("fault " + std::string(kind.substr(0, 32)) + " needs a count");
    }
    if (kind == "meter-silent") {
        instrument.silenceMeter(count);
    } else if (kind == "board-silent") {
        instrument.silenceBoard(count);
    } else if (kind == "handshake") {
        instrument.failHandshake(count);
    } else if (kind == "angle-line") {
        instrument.injectMalformedAngleLines(count);
    } else {
        return error("unknown fault '" + std::string(kind.substr(0, 32)) + "'");
    }
    return "ok";
}

// Builds a single line with the angles in degrees and then what is sighted with and without a
// reflector. With nothing in sight it ends in "; reflector nothing; reflectorless nothing".
std::string where(const Instrument& instrument)
{
    TelescopeAngles angles = instrument.angles();
    std::string report = formatLine("hz %.5f v %.5f face %d", angles.hzRad / angles::kRadiansPerDegree,
                                    angles.vRad / angles::kRadiansPerDegree, angles.face);
    for (bool reflectorless : {false, true}) {
        Sighting sighting = instrument.currentSighting(reflectorless);
        report += reflectorless ? "; reflectorless " : "; reflector ";
        if (sighting.found) {
            report += sighting.targetName + formatLine(" at %.4f m", sighting.distanceM);
        } else {
            report += "nothing";
        }
    }
    return report;
}

} // namespace

std::string runCommand(Instrument& instrument, std::string_view line)
{
    // Measured on the line as received, its line end included, before any work is done on it.
    if (line.size() > kMaxCommandLength) {
        return error("command longer than 256 characters");
    }
    std::vector<std::string_view> w = words(stripLineEnd(line));
    if (w.empty()) {
        return error("empty command");
    }
    std::string_view verb = w[0];
    double a = 0.0;
    double b = 0.0;
    // Worked out for every command but used only by turn, turn-by and tilt. The word count must be
    // exactly 3, so a further word makes those commands fail.
    bool twoNumbers = w.size() == 3 && toDouble(w[1], a) && toDouble(w[2], b);
    if (verb == "point") {
        if (w.size() != 2) {
            return error("point needs a target name");
        }
        if (!instrument.pointAt(std::string(w[1]))) {
            return error("no target '" + std::string(w[1].substr(0, kMaxTargetNameLength)) + "' to point at");
        }
    } else if (verb == "turn" || verb == "turn-by") {
        if (!twoNumbers) {
            return error(std::string(verb) + " needs two angles in degrees");
        }
        if (verb == "turn") {
            instrument.turnTo(a * angles::kRadiansPerDegree, b * angles::kRadiansPerDegree);
        } else {
            instrument.turnBy(a * angles::kRadiansPerDegree, b * angles::kRadiansPerDegree);
        }
    } else if (verb == "face" || verb == "clear-faults" || verb == "where") {
        if (w.size() != 1) {
            return error(std::string(verb) + " takes no arguments");
        }
        if (verb == "where") {
            // Returns the report itself; face and clear-faults go on to the common "ok" at the
            // end.
            return where(instrument);
        }
        if (verb == "face") {
            instrument.changeFace();
        } else {
            instrument.clearFaults();
        }
    } else if (verb == "station") {
        // Filled word by word, but handed on only when all three numbers were read, so a bad
        // height does not move the station east or north.
        Vector3 mark;
        if (w.size() != 4 || !toDouble(w[1], mark.east) || !toDouble(w[2], mark.north) ||
            !toDouble(w[3], mark.height)) {
            return error("station needs east, north and height in metres");
        }
        instrument.setStation(mark);
    } else if (verb == "tilt") {
        if (!twoNumbers) {
            return error("tilt needs north and east in arc seconds");
        }
        // The words are in arc seconds, north first; the instrument takes radians, as it does for
        // the turns.
        instrument.setTilt(a * angles::kTruncatedRadiansPerArcSecond, b * angles::kTruncatedRadiansPerArcSecond);
    } else if (verb == "battery") {
        int percent = 0;
        if (w.size() != 2 || !parseWholeInt(w[1], percent) || percent < 0 || percent > 100) {
            return error("battery needs a percentage from 0 to 100");
        }
        instrument.setBatteryPercent(percent);
    } else if (verb == "delay") {
        int delayMs = 0;
        // Negative values must be refused here: the cast below would turn -1 into a delay of
        // 4,294,967,295 ms.
        if (w.size() != 2 || !parseWholeInt(w[1], delayMs) || delayMs < 0) {
            return error("delay needs milliseconds");
        }
        instrument.setAnswerDelayMs(static_cast<std::uint32_t>(delayMs));
    } else if (verb == "fault") {
        // Passes the answer on unchanged, since fault() forms its own "ok" and errors.
        return fault(instrument, w);
    } else {
        return error("unknown command '" + std::string(verb.substr(0, 32)) + "'");
    }
    // Reached by the commands that passed their checks and have nothing to report.
    return "ok";
}

} // namespace sim
