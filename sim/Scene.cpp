/*
 * Turns scene text into a Scene and works out what an instrument standing in it sees.
 * loadSceneFile reads the bytes and parseScene runs them through a new SceneParser, which stops at
 * the first bad line. lineOfSight makes a unit vector from two circle readings, and sight tests it
 * against the targets. Directions come from apparentOffset and distances from pathLength, so both
 * must use the same centre and earth radius. No state survives a call.
 */
#include "sim/Scene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/Angles.h"

namespace sim {

namespace {

// A prism sends back enough light to saturate the receiver out to a kilometre.
constexpr double kPrismGainM2 = 1.0e6;
// A white wall straight on saturates the receiver out to about 45 m and fades
// into the noise near 1 km, as a reflectorless meter does.
constexpr double kSurfaceGainM2 = 2000.0;

double dot(const Vector3& a, const Vector3& b)
{
    return a.east * b.east + a.north * b.north + a.height * b.height;
}

Vector3 minus(const Vector3& a, const Vector3& b)
{
    return {a.east - b.east, a.north - b.north, a.height - b.height};
}

Vector3 along(const Vector3& origin, const Vector3& direction, double t)
{
    return {origin.east + direction.east * t, origin.north + direction.north * t,
            origin.height + direction.height * t};
}

double length(const Vector3& v)
{
    return std::sqrt(dot(v, v));
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.north * b.height - a.height * b.north, a.height * b.east - a.east * b.height,
            a.east * b.north - a.north * b.east};
}

// The instrument's frame is the world's turned by the standing axis' lean about
// the level axis square to it, so that the world's vertical becomes the standing
// axis (Rodrigues' rotation formula). sense +1 takes a vector of the instrument's
// frame into the world's, -1 the other way.
Vector3 leaning(const Scene& scene, const Vector3& v, double sense)
{
    // A level instrument returns early, since the division below would be 0 by 0; a lean that is
    // not finite would spoil all three components.
    const double lean = std::hypot(scene.tiltNorthRad, scene.tiltEastRad);
    if (lean == 0.0 || !std::isfinite(lean)) {
        return v;
    }
    const Vector3 towards{scene.tiltEastRad / lean, scene.tiltNorthRad / lean, 0.0};
    // For a lean to north, towards is (0, 1, 0) and axis (-1, 0, 0). Turning by +lean then takes
    // (0, 0, 1) to (0, sin lean, cos lean): up tips north.
    const Vector3 axis = cross({0.0, 0.0, 1.0}, towards);
    const double angle = sense * lean;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const Vector3 across = cross(axis, v);
    const double along = dot(axis, v) * (1.0 - c);
    return {v.east * c + across.east * s + axis.east * along, v.north * c + across.north * s + axis.north * along,
            v.height * c + across.height * s + axis.height * along};
}

struct Hit {
    double distanceM;
    double signalRatio;
};

// The beam leaves the telescope centre straight along direction in the frame of
// apparent positions, where the bent line of sight is straight.
std::optional<Hit> hitPrism(const Scene& scene, const Target& prism, const Vector3& direction)
{
    Vector3 toPrism = apparentOffset(scene, prism.position);
    // direction must have unit length, so that t is in metres: the way along the beam to its point
    // nearest the prism.
    double t = dot(toPrism, direction);
    if (t <= 0.0) {
        return std::nullopt;
    }
    // With the default radius of 0.05 m a prism at 100 m answers a beam about 0.0005 rad off its
    // centre, at 10 m about 0.005 rad.
    double offAxis = length(minus(toPrism, along({}, direction, t)));
    if (offAxis > prism.radiusM) {
        return std::nullopt;
    }
    // The signal falls with the square of the distance: 4 at 500 m, 1 at 1000 m, 0.25 at 2000 m.
    double distance = pathLength(scene, prism.position);
    return Hit{distance, kPrismGainM2 / (distance * distance)};
}

// Cuts the beam with the disc's plane, then checks the point against the radius. The normal may
// point to either side: its sign cancels in t and the signal takes the absolute cosine.
// Reflectivity 0.8 struck straight on at 40 m gives 2000 * 0.8 / 1600 = 1.
std::optional<Hit> hitSurface(const Scene& scene, const Target& surface, const Vector3& direction)
{
    const Vector3 origin{};
    const Vector3 centre = apparentOffset(scene, surface.position);
    Vector3 normal = surface.normal;
    if (length(normal) == 0.0) {
        normal = minus(origin, centre);
    }
    double normalLength = length(normal);
    // Still null when the disc stands at the telescope centre and no normal was given.
    if (normalLength == 0.0) {
        return std::nullopt;
    }
    normal = {normal.east / normalLength, normal.north / normalLength, normal.height / normalLength};
    double facing = dot(direction, normal);
    if (facing == 0.0) {
        return std::nullopt; // the beam grazes the plane
    }
    // A positive t also means that centre is not the null vector, so the division by its length
    // further down is defined.
    double t = dot(minus(centre, origin), normal) / facing;
    if (t <= 0.0) {
        return std::nullopt;
    }
    if (length(minus(along(origin, direction, t), centre)) > surface.radiusM) {
        return std::nullopt;
    }
    // The chord is shorter than the apparent line by as much as at the disc's centre.
    t *= pathLength(scene, surface.position) / length(centre);
    // Lambert: the light sent back falls with the cosine of the incidence.
    return Hit{t, kSurfaceGainM2 * surface.reflectivity * std::fabs(facing) / (t * t)};
}

// --- parsing ---------------------------------------------------------------

bool prismReflector(std::string_view word, Reflector& reflector)
{
    if (word == "standard") {
        reflector = Reflector::Standard;
    } else if (word == "mini") {
        reflector = Reflector::Mini;
    } else if (word == "foil") {
        reflector = Reflector::Foil;
    } else {
        return false;
    }
    return true;
}

// The words are views into line, valid only while its text lives. Runs of blanks yield no empty
// words.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The whole word must be a number: 12.5m is refused. value may be written even when the result is
// false, so use it only on true.
bool toNumber(std::string_view word, double& value)
{
    // from_chars takes no '+' sign; a surveyor may well write one.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-') {
        word.remove_prefix(1);
    }
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars also reads inf and nan, and nan would slip through range checks such as v < 0.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Statements take effect as they are read: a later station replaces an earlier one, while targets
// add up. parse clears neither scene_ nor names_, so each text needs a new parser.
class SceneParser {
public:
    std::optional<Scene> parse(std::string_view text, SceneError* error)
    {
        if (text.size() > kMaxSceneBytes) {
            return fail(error, 0, "the scene file is larger than 1 MiB");
        }
        int lineNumber = 0;
        std::size_t position = 0;
        while (position < text.size()) {
            std::size_t end = text.find('\n', position);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(position, end - position);
            position = end + 1;
            ++lineNumber;
            if (line.size() > kMaxSceneLineLength) {
                return fail(error, lineNumber, "line longer than 1024 characters");
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Cuts even inside a word: prism P#1 0 10 0 becomes prism P and fails for want of a
            // position.
            std::size_t hash = line.find('#');
            if (hash != std::string_view::npos) {
                line = line.substr(0, hash);
            }
            std::vector<std::string_view> words = splitWords(line);
            // Skipped lines have been counted already, so errors keep the file's own line numbers.
            if (words.empty()) {
                continue;
            }
            std::string problem = statement(words);
            if (!problem.empty()) {
                return fail(error, lineNumber, problem);
            }
        }
        return scene_;
    }

private:
    static std::optional<Scene> fail(SceneError* error, int line, std::string message)
    {
        if (error) {
            error->line = line;
            error->message = std::move(message);
        }
        return std::nullopt;
    }

    // Reads count numbers starting at words[first]; false when any is missing or bad.
    static bool numbers(const std::vector<std::string_view>& words, std::size_t first, std::size_t count,
                        double* out)
    {
        if (words.size() < first + count) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!toNumber(words[first + i], out[i])) {
                return false;
            }
        }
        return true;
    }

    std::string statement(const std::vector<std::string_view>& words)
    {
        std::string_view keyword = words[0];
        double v[3] = {};
        // Surplus words fail too: tilt 10 20 30 is an error. v holds three values, the largest
        // count asked for.
        auto exactly = [&](std::size_t count) {
            return words.size() == count + 1 && numbers(words, 1, count, v);
        };
        if (keyword == "station") {
            if (!exactly(3)) {
                return "station needs east, north and height";
            }
            scene_.station = {v[0], v[1], v[2]};
        } else if (keyword == "instrument-height") {
            if (!exactly(1)) {
                return "instrument-height needs one number";
            }
            scene_.instrumentHeightM = v[0];
        } else if (keyword == "orientation") {
            if (!exactly(1)) {
                return "orientation needs one angle in degrees";
            }
            scene_.orientationRad = v[0] * angles::kRadiansPerDegree;
        } else if (keyword == "tilt") {
            if (!exactly(2)) {
                return "tilt needs north and east in arc seconds";
            }
            scene_.tiltNorthRad = v[0] * angles::kTruncatedRadiansPerArcSecond;
            scene_.tiltEastRad = v[1] * angles::kTruncatedRadiansPerArcSecond;
        } else if (keyword == "compensator-range") {
            if (!exactly(1) || v[0] <= 0.0) {
                return "compensator-range needs a positive number of arc seconds";
            }
            scene_.compensatorRangeRad = v[0] * angles::kTruncatedRadiansPerArcSecond;
        } else if (keyword == "tilting-axis") {
            if (!exactly(1)) {
                return "tilting-axis needs one number of arc seconds";
            }
            scene_.tiltingAxisRad = v[0] * angles::kTruncatedRadiansPerArcSecond;
        } else if (keyword == "refraction") {
            // At 1 the bending cancels the earth's curvature in apparentOffset; at 0 the line of
            // sight is straight.
            if (!exactly(1) || v[0] < -1.0 || v[0] > 1.0) {
                return "refraction needs a coefficient from -1 to 1";
            }
            scene_.refractionCoefficient = v[0];
        } else if (keyword == "battery") {
            // 50.0 passes, 50.5 and 101 fail, so the cast to int loses nothing.
            if (!exactly(1) || v[0] < 0.0 || v[0] > 100.0 || v[0] != std::floor(v[0])) {
                return "battery needs a whole percentage from 0 to 100";
            }
            scene_.batteryPercent = static_cast<int>(v[0]);
        } else if (keyword == "board-temperature") {
            if (!exactly(1) || v[0] < -99.0 || v[0] > 999.0 || v[0] != std::floor(v[0])) {
                return "board-temperature needs whole degrees from -99 to 999";
            }
            scene_.boardTemperatureC = static_cast<int>(v[0]);
        } else if (keyword == "prism" || keyword == "surface") {
            return target(words, keyword == "prism" ? TargetKind::Prism : TargetKind::Surface);
        } else {
            return "unknown statement '" + std::string(keyword.substr(0, 40)) + "'";
        }
        return {};
    }

    // Reads name and position, then the options. The target joins the scene only after the last
    // option is accepted.
    std::string target(const std::vector<std::string_view>& words, TargetKind kind)
    {
        if (scene_.targets.size() >= kMaxTargets) {
            return "more than 4096 targets";
        }
        if (words.size() < 5) {
            return "a target needs a name, east, north and height";
        }
        Target target;
        target.kind = kind;
        if (words[1].size() > kMaxTargetNameLength) {
            return "target name longer than 32 characters";
        }
        target.name = std::string(words[1]);
        // Prisms and surfaces share one set of names, because findTarget looks by name alone.
        if (!names_.insert(target.name).second) {
            return "target '" + target.name + "' is defined twice";
        }
        double p[3];
        if (!numbers(words, 2, 3, p)) {
            return "target position needs three numbers";
        }
        target.position = {p[0], p[1], p[2]};
        if (kind == TargetKind::Surface) {
            target.radiusM = 1.0;
        }
        // i stands on an option's keyword. For prism P1 0 10 0 radius 0.1 reflector mini it goes
        // 5, 7, 9, the word count.
        std::size_t i = 5;
        while (i < words.size()) {
            std::string_view option = words[i];
            double v[3];
            // A known option with a bad value, or one of the other kind, falls through to the last
            // branch: radius 0 reports bad target option 'radius'.
            if (option == "radius" && numbers(words, i + 1, 1, v) && v[0] > 0.0) {
                target.radiusM = v[0];
                i += 2;
            } else if (kind == TargetKind::Surface && option == "reflectivity" && numbers(words, i + 1, 1, v)
                       && v[0] >= 0.0 && v[0] <= 1.0) {
                target.reflectivity = v[0];
                i += 2;
            } else if (kind == TargetKind::Surface && option == "normal" && numbers(words, i + 1, 3, v)) {
                // Any length will do, as hitSurface scales it; 0 0 0 means the same as no normal.
                target.normal = {v[0], v[1], v[2]};
                i += 4;
            } else if (kind == TargetKind::Prism && option == "reflector" && i + 1 < words.size() &&
                       prismReflector(words[i + 1], target.reflector)) {
                i += 2;
            } else {
                return "bad target option '" + std::string(option.substr(0, 40)) + "'";
            }
        }
        scene_.targets.push_back(std::move(target));
        return {};
    }

    Scene scene_;
    std::set<std::string> names_;
};

} // namespace

double reflectorConstantM(Reflector reflector)
{
    // The constants of the standard and the mini prism; a foil and a surface
    // reflect where the beam meets them.
    switch (reflector) {
    case Reflector::Standard: return -0.0344;
    case Reflector::Mini: return -0.0169;
    case Reflector::Foil:
    case Reflector::Surface: break;
    }
    return 0.0;
}

Vector3 Scene::instrumentCentre() const
{
    return {station.east, station.north, station.height + instrumentHeightM};
}

// Returns a pointer into targets, which lasts only until the vector changes or the scene goes;
// null when no name matches.
const Target* Scene::findTarget(std::string_view name) const
{
    for (const Target& target : targets) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}

Vector3 lineOfSight(const Scene& scene, double hzRad, double vRad)
{
    // A zenith angle beyond pi makes sin negative, which turns the horizontal
    // part round: face two sights the same point as face one.
    double azimuth = hzRad + scene.orientationRad;
    // The vector has unit length. With no lean and orientation 0, hz 0 and v 3/2 pi give north -1,
    // the same as hz pi and v pi/2.
    return leaning(scene, {std::sin(vRad) * std::sin(azimuth), std::sin(vRad) * std::cos(azimuth), std::cos(vRad)},
                   1.0);
}

// Undoes the lean, then takes both angles by atan2, so direction may have any length but zero.
// hzRad is not reduced to one turn: a level instrument with orientation 90 degrees reads -90 for
// due north. vRad lies between 0 and pi. On false both are left as they were.
bool circleReadings(const Scene& scene, const Vector3& direction, double& hzRad, double& vRad)
{
    const Vector3 local = leaning(scene, direction, -1.0);
    const double horizontal = std::hypot(local.east, local.north);
    if (horizontal == 0.0 && local.height == 0.0) {
        return false;
    }
    hzRad = std::atan2(local.east, local.north) - scene.orientationRad;
    vRad = std::atan2(horizontal, local.height);
    return true;
}

Vector3 apparentOffset(const Scene& scene, const Vector3& position)
{
    const Vector3 offset = minus(position, scene.instrumentCentre());
    // At 1000 m and k = 0.142 the point drops by 0.858 * 1000000 / 12756000, about 0.067 m.
    const double squared = offset.east * offset.east + offset.north * offset.north;
    return {offset.east, offset.north,
            offset.height - (1.0 - scene.refractionCoefficient) * squared / (2.0 * kEarthRadiusM)};
}

double pathLength(const Scene& scene, const Vector3& position)
{
    const Vector3 offset = minus(position, scene.instrumentCentre());
    const double squared = offset.east * offset.east + offset.north * offset.north;
    // Only the earth's curvature counts here, about 0.078 m at 1000 m; the bending changes where a
    // point is seen, not the chord to it.
    const double chordRise = offset.height - squared / (2.0 * kEarthRadiusM);
    return std::sqrt(squared + chordRise * chordRise);
}

Sighting sight(const Scene& scene, const Vector3& direction, bool reflectorless)
{
    struct TargetHit {
        const Target* target;
        Hit hit;
    };
    std::vector<TargetHit> hits;
    // A surface is opaque: nothing behind it returns light (reflector modes do not look at surfaces).
    double screenM = HUGE_VAL;
    // Tests the targets in scene order and notes the nearest surface on the way. In reflector
    // modes surfaces are passed over and screenM stays infinite, so no prism is screened.
    for (const Target& target : scene.targets) {
        std::optional<Hit> hit;
        if (target.kind == TargetKind::Prism) {
            hit = hitPrism(scene, target, direction);
        } else if (reflectorless) {
            hit = hitSurface(scene, target, direction);
            if (hit) {
                screenM = std::min(screenM, hit->distanceM);
            }
        }
        if (hit) {
            hits.push_back({&target, *hit});
        }
    }
    // Points into hits, so the search starts only when hits has stopped growing. Of two equally
    // far the one earlier in the scene wins.
    const TargetHit* nearest = nullptr;
    for (const TargetHit& candidate : hits) {
        if (nearest == nullptr || candidate.hit.distanceM < nearest->hit.distanceM) {
            nearest = &candidate;
        }
    }
    Sighting best;
    if (nearest == nullptr) {
        return best;
    }
    best.found = true;
    best.targetName = nearest->target->name;
    // A surface's own reflector field still holds the default Standard, so its kind decides.
    best.reflector = nearest->target->kind == TargetKind::Surface ? Reflector::Surface : nearest->target->reflector;
    best.distanceM = nearest->hit.distanceM;
    best.signalRatio = nearest->hit.signalRatio;
    // Takes the strongest return besides the nearest, up to the first surface. Reflectorless, with
    // prisms at 50 and 100 m and a wall at 80 m, the first prism is nearest, the wall counts and
    // the prism at 100 m is hidden.
    for (const TargetHit& other : hits) {
        if (&other != nearest && other.hit.distanceM <= screenM) {
            best.otherSignalRatio = std::max(best.otherSignalRatio, other.hit.signalRatio);
        }
    }
    return best;
}

std::optional<Scene> parseScene(std::string_view text, SceneError* error)
{
    return SceneParser().parse(text, error);
}

std::optional<Scene> loadSceneFile(const std::filesystem::path& path, SceneError* error)
{
    // Binary mode keeps the bytes as they are, so the size limit applies to the file's own length;
    // the parser drops carriage returns.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = {0, "cannot open " + path.string()};
        }
        return std::nullopt;
    }
    // One byte past the limit is enough to tell an oversized file.
    std::string text(kMaxSceneBytes + 1, '\0');
    // A file shorter than the buffer sets failbit along with eofbit, which is normal here. So the
    // check below asks for bad(), and gcount gives the bytes received.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        if (error) {
            *error = {0, "cannot read " + path.string()};
        }
        return std::nullopt;
    }
    return parseScene(text, error);
}

} // namespace sim
