// CourseCheck: the facts about a course a designer wants before playing it, one per line.
#include "tools/brimlow-shot/CourseCheck.h"

#include "assets/BmpImage.h"
#include "course/TriangleShape.h"
#include "game/GameConfig.h"
#include "tools/brimlow-shot/BackFaceCheck.h"
#include "tools/brimlow-shot/CourseGeometry.h"
#include "tools/brimlow-shot/FlagCheck.h"
#include "tools/brimlow-shot/GroundIndex.h"
#include "tools/brimlow-shot/SummaryNumber.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

const char* const kGameImages[4] = {"ball.bmp", "club.bmp", "grass.bmp", "sky.bmp"};

namespace
{

// Points tried, evenly spaced, on the circle of the cup's radius.
constexpr int kCupRimPoints = 16;
// A hole cut a little smaller than the drawn disc hides the crack between them; only ground
// in the disc's plane nearer the centre than this share of the radius fights it visibly.
constexpr double kFlickerReach = 0.9;
// One kind of finding about many triangles or vertices lists this many, then how many more.
constexpr size_t kMostListed = 10;

/// One upward-facing triangle over a point of the course, and its height there.
struct Ground
{
    size_t number;
    double height;
};

/// What lies under the ball's start.
struct StartGround
{
    /// Every upward-facing triangle under the start's x and z.
    std::vector<Ground> ground;
    /// The highest of them at or below the ball's centre (0.001 above still counts).
    std::optional<Ground> below;
};

/// What lies under the cup and round its rim.
struct CupGround
{
    /// Every upward-facing triangle under the cup's centre.
    std::vector<Ground> centre;
    /// Upward-facing triangles at the cup's height under its centre or its rim.
    std::vector<size_t> atHeight;
    /// Rim points with no upward-facing ground at the cup's height, and the first of them.
    int rimMissing = 0;
    double firstMissingX = 0.0, firstMissingZ = 0.0;
    /// The ground under the centre or the rim nearest the cup's height, at another height.
    std::optional<Ground> nearestOther;
};

using Findings = CourseFindings;

std::string point(double x, double z)
{
    // A piece at a time: for "(" + a temporary, GCC 12's Release build warns of a copy
    // overlapping itself (-Wrestrict), which cannot happen.
    std::string text = "(";
    text += summaryNumber(x);
    text += ", ";
    text += summaryNumber(z);
    text += ")";
    return text;
}

std::string configNumber(int position)
{
    return "number " + std::to_string(position) + " (" + configNumberMeaning(position) + ")";
}

std::vector<Ground> groundUnder(const GroundIndex& groundIndex, const Level& level, double x,
                                double z)
{
    std::vector<Ground> found;
    for (size_t number : groundIndex.near(x, z))
    {
        const LevelTriangle& triangle = level.triangles[number];
        if (const std::optional<double> height = heightAbove(level, triangle, x, z))
        {
            found.push_back({number, *height});
        }
    }
    return found;
}

std::string name(const Level& level, size_t number)
{
    return "triangle " + std::to_string(number) +
           " (level.txt:" + std::to_string(level.triangles[number].line) + ")";
}

/// "level.txt:L: triangle T", the start of a finding about one triangle.
std::string placeOf(const Level& level, size_t number)
{
    return "level.txt:" + std::to_string(level.triangles[number].line) + ": triangle " +
           std::to_string(number);
}

StartGround startGround(const GameFiles& files, const GroundIndex& groundIndex)
{
    const Vector3 start = files.config.ballStart;
    StartGround found;
    found.ground = groundUnder(groundIndex, files.level, start.x, start.z);
    // The ball rests on the highest ground below its centre.
    for (const Ground& candidate : found.ground)
    {
        if (candidate.height <= start.y + kCourseHeightTolerance &&
            (!found.below || candidate.height > found.below->height))
        {
            found.below = candidate;
        }
    }
    return found;
}

CupGround cupGround(const GameFiles& files, const GroundIndex& groundIndex)
{
    const Vector3 cup = files.config.cupCentre;
    const double radius = std::fabs(files.config.cupRadius);
    CupGround found;
    const auto consider = [&](const std::vector<Ground>& ground) {
        bool atHeight = false;
        for (const Ground& candidate : ground)
        {
            if (std::fabs(candidate.height - cup.y) <= kCourseHeightTolerance)
            {
                atHeight = true;
                if (std::find(found.atHeight.begin(), found.atHeight.end(), candidate.number) ==
                    found.atHeight.end())
                {
                    found.atHeight.push_back(candidate.number);
                }
            }
            else if (!found.nearestOther || std::fabs(candidate.height - cup.y) <
                                                std::fabs(found.nearestOther->height - cup.y))
            {
                found.nearestOther = candidate;
            }
        }
        return atHeight;
    };
    found.centre = groundUnder(groundIndex, files.level, cup.x, cup.z);
    consider(found.centre);
    for (int index = 0; index < kCupRimPoints; ++index)
    {
        const double angle = 2.0 * std::numbers::pi * index / kCupRimPoints;
        const double x = cup.x + radius * std::cos(angle);
        const double z = cup.z + radius * std::sin(angle);
        if (!consider(groundUnder(groundIndex, files.level, x, z)) && found.rimMissing++ == 0)
        {
            found.firstMissingX = x;
            found.firstMissingZ = z;
        }
    }
    return found;
}

void writeBox(const Level& level, std::FILE* out)
{
    if (level.triangles.empty())
    {
        std::fprintf(out, "bounding box: none, the course has no triangles\n");
        return;
    }
    Vector3 low = triangleCorner(level, level.triangles[0], 0);
    Vector3 high = low;
    for (const LevelTriangle& triangle : level.triangles)
    {
        for (int corner = 0; corner < 3; ++corner)
        {
            const Vector3 v = triangleCorner(level, triangle, corner);
            for (int axis = 0; axis < 3; ++axis)
            {
                low[axis] = std::min(low[axis], v[axis]);
                high[axis] = std::max(high[axis], v[axis]);
            }
        }
    }
    std::fprintf(out, "bounding box: x %.6g to %.6g, y %.6g to %.6g, z %.6g to %.6g\n",
                 static_cast<double>(low.x), static_cast<double>(high.x),
                 static_cast<double>(low.y), static_cast<double>(high.y),
                 static_cast<double>(low.z), static_cast<double>(high.z));
}

void writeCup(const GameFiles& files, const CupGround& ground, std::FILE* out)
{
    const Vector3 cup = files.config.cupCentre;
    std::fprintf(out, "cup: (%.6g, %.6g, %.6g), radius %.6g\n", static_cast<double>(cup.x),
                 static_cast<double>(cup.y), static_cast<double>(cup.z),
                 static_cast<double>(files.config.cupRadius));
    if (ground.centre.empty())
    {
        std::fprintf(out,
                     "cup on the course: no, no upward-facing triangle lies under (%.6g, %.6g)\n",
                     static_cast<double>(cup.x), static_cast<double>(cup.z));
        return;
    }
    // The first in file order among the nearest, as the step keeps the first of a tie.
    const Ground nearest = *std::min_element(
        ground.centre.begin(), ground.centre.end(), [&](const Ground& a, const Ground& b) {
            return std::fabs(a.height - cup.y) < std::fabs(b.height - cup.y);
        });
    const bool atCupHeight = std::fabs(nearest.height - cup.y) <= kCourseHeightTolerance;
    std::fprintf(out, "cup on the course: %s, %s at height %.6g%s\n", atCupHeight ? "yes" : "no",
                 name(files.level, nearest.number).c_str(), nearest.height,
                 atCupHeight ? ", the cup's height" : ", not the cup's height");
}

void writeCupRim(const CupGround& ground, std::FILE* out)
{
    // A cup may sit in a hole cut out of the course; then the ground round its edge decides
    // whether a rolling ball reaches it.
    if (ground.rimMissing == 0)
    {
        std::fprintf(out, "cup rim: at the cup's height all round\n");
        return;
    }
    std::fprintf(out,
                 "cup rim: %d of %d points on the rim have no upward-facing triangle at the cup's "
                 "height\n",
                 ground.rimMissing, kCupRimPoints);
}

void writeBallStart(const GameFiles& files, const StartGround& ground, std::FILE* out)
{
    const Vector3 start = files.config.ballStart;
    const double radius = files.config.ballRadius;
    std::fprintf(out, "ball start: (%.6g, %.6g, %.6g), radius %.6g\n", static_cast<double>(start.x),
                 static_cast<double>(start.y), static_cast<double>(start.z), radius);
    if (ground.ground.empty())
    {
        std::fprintf(out,
                     "ball start on the course: no, no upward-facing triangle lies under "
                     "(%.6g, %.6g)\n",
                     static_cast<double>(start.x), static_cast<double>(start.z));
        return;
    }
    if (!ground.below)
    {
        const Ground lowest =
            *std::min_element(ground.ground.begin(), ground.ground.end(),
                              [](const Ground& a, const Ground& b) { return a.height < b.height; });
        std::fprintf(out, "ball start on the course: no, %s at height %.6g is above its centre\n",
                     name(files.level, lowest.number).c_str(), lowest.height);
        return;
    }
    const double clearance = start.y - ground.below->height;
    const bool clear = clearance >= radius - kCourseHeightTolerance;
    std::fprintf(out, "ball start on the course: %s, %s at height %.6g, %.6g below the centre%s\n",
                 clear ? "yes" : "no", name(files.level, ground.below->number).c_str(),
                 ground.below->height, clearance, clear ? "" : ", less than one ball radius");
}

// ---- The findings, in the order they are printed. ----

/// Friction and restitution: outside 0 to 1 a ball gains speed, turns back or sinks.
void findBounceProblems(const GameConfig& config, Findings& findings)
{
    const double friction = config.friction;
    if (friction < 0.0 || friction > 1.0)
    {
        findings.problems.push_back(
            "config.txt: " + configNumber(3) + " is " + summaryNumber(friction) +
            (friction < 0.0 ? ", below 0: a rolling ball speeds up"
                            : ", above 1: a landing ball is thrown back the way it came") +
            "; make it between 0 and 1");
    }
    const double restitution = config.restitution;
    if (restitution < 0.0 || restitution > 1.0)
    {
        findings.problems.push_back(
            "config.txt: " + configNumber(4) + " is " + summaryNumber(restitution) +
            (restitution < 0.0 ? ", below 0: a landing ball is driven into the course"
                               : ", above 1: the ball gains energy at every bounce") +
            "; make it between 0 and 1");
    }
}

void findStartProblems(const GameFiles& files, const StartGround& ground, Findings& findings)
{
    const Vector3 start = files.config.ballStart;
    const double radius = files.config.ballRadius;
    if (ground.ground.empty())
    {
        findings.problems.push_back(
            "config.txt: the ball starts off the course: no upward-facing triangle lies under "
            "numbers 15 and 17 (ball start x and z) " +
            point(start.x, start.z) + "; move the start over the course");
        return;
    }
    if (!ground.below)
    {
        const Ground top =
            *std::max_element(ground.ground.begin(), ground.ground.end(),
                              [](const Ground& a, const Ground& b) { return a.height < b.height; });
        findings.problems.push_back(
            "config.txt: the ball starts under the course: " + name(files.level, top.number) +
            " at height " + summaryNumber(top.height) + " is above " + configNumber(16) + ", " +
            summaryNumber(start.y) + "; set number 16 to " + summaryNumber(top.height + radius) +
            " to start on it");
        return;
    }
    const Ground below = *ground.below;
    const double clearance = start.y - below.height;
    if (clearance < radius - kCourseHeightTolerance)
    {
        findings.problems.push_back(
            "config.txt: the ball starts sunk into " + name(files.level, below.number) + ": " +
            configNumber(16) + ", " + summaryNumber(start.y) + ", is " + summaryNumber(clearance) +
            " above it, less than the ball's radius " + summaryNumber(radius) +
            "; set number 16 to " + summaryNumber(below.height + radius));
    }
    else if (clearance > radius + kCourseHeightTolerance)
    {
        findings.notes.push_back(
            "config.txt: the ball starts " + summaryNumber(clearance - radius) + " above " +
            name(files.level, below.number) + " and drops onto it when hit; set " +
            configNumber(16) + " to " + summaryNumber(below.height + radius) +
            " to start it on the ground");
    }
}

// ---- Faces the ball starts in, bounces that never settle, and closed rooms. ----

// From this restitution on, a hop on level ground can keep above the rest threshold.
constexpr double kHoppingRestitution = 0.7;
// Directions tried from the ball's start to tell whether it lies in a closed room.
constexpr int kRoomRays = 128;

void noteHoppingRestitution(const GameConfig& config, Findings& findings)
{
    const double restitution = config.restitution;
    if (restitution >= kHoppingRestitution && restitution <= 1.0)
    {
        findings.notes.push_back(
            "config.txt: " + configNumber(4) + " is " + summaryNumber(restitution) +
            ", 0.7 or more: a ball can hop on level ground for ever, each bounce keeping above "
            "the speed at which a bounce is cut to rest; its stroke then ends only once a hop "
            "repeats exactly, which can take minutes; make it below 0.7 for balls that settle");
    }
}

/// The ball's start within its radius of a face it lies in front of: the ball is drawn in it,
/// and a stroke into it meets it only from inside. The ground straight below, when the ball
/// is sunk into it, is findStartProblems' already.
void findStartInsideFaces(const GameFiles& files, const StartGround& ground, Findings& findings)
{
    const Level& level = files.level;
    const Vector3 start = files.config.ballStart;
    const double radius = files.config.ballRadius;
    std::optional<size_t> sunkBelow;
    if (ground.below && start.y - ground.below->height < radius - kCourseHeightTolerance)
    {
        sunkBelow = ground.below->number;
    }
    std::vector<std::string> lines;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const LevelTriangle& triangle = level.triangles[number];
        if (number == sunkBelow || !hasArea(level, triangle))
        {
            continue;
        }
        const double distance = distanceToFace(level, triangle, start);
        if (distance < radius - kCourseHeightTolerance &&
            heightOverFace(level, triangle, start) >= 0.0)
        {
            lines.push_back("config.txt: the ball starts inside " + name(level, number) +
                            ": its centre, numbers 15 to 17 (ball start), is " +
                            summaryNumber(distance) + " from it, less than the ball's radius " +
                            summaryNumber(radius) + "; move the start at least " +
                            summaryNumber(radius) + " from it");
        }
    }
    addListed(findings.problems, findings.unlistedProblems, lines, "faces hold the ball's start");
}

/// Fibonacci points on the unit sphere: directions spread evenly all round.
Vector3 roomRay(int index)
{
    const double y = 1.0 - 2.0 * (index + 0.5) / kRoomRays;
    const double across = std::sqrt(1.0 - y * y);
    const double turn = index * std::numbers::pi * (3.0 - std::sqrt(5.0));
    return Vector3(static_cast<float>(across * std::cos(turn)), static_cast<float>(y),
                   static_cast<float>(across * std::sin(turn)));
}

/// Whether the ball starts in a closed room: a ray from its start in every one of kRoomRays
/// directions first meets a face from in front. With the course's faces all turned in round
/// it, the ball never gets out, and never gets above the room's roof. A gap no ray finds is
/// missed.
bool startsInClosedRoom(const Level& level, Vector3 start)
{
    for (int ray = 0; ray < kRoomRays; ++ray)
    {
        const Vector3 direction = roomRay(ray);
        std::optional<double> nearest;
        bool front = false;
        for (const LevelTriangle& triangle : level.triangles)
        {
            if (!hasArea(level, triangle))
            {
                continue;
            }
            const std::optional<double> along = rayMeetsFace(level, triangle, start, direction);
            if (along && (!nearest || *along < *nearest))
            {
                nearest = along;
                front = heightOverFace(level, triangle, start) > 0.0;
            }
        }
        if (!front)
        {
            return false;
        }
    }
    return true;
}

/// A triangle's centre and the points halfway from there to each corner.
std::vector<Vector3> centreSamples(const Level& level, const LevelTriangle& triangle)
{
    Vector3 centre;
    for (int corner = 0; corner < 3; ++corner)
    {
        centre += triangleCorner(level, triangle, corner) / 3.0f;
    }
    std::vector<Vector3> samples{centre};
    for (int corner = 0; corner < 3; ++corner)
    {
        samples.push_back(0.5f * (centre + triangleCorner(level, triangle, corner)));
    }
    return samples;
}

/// Whether nothing at all lies straight above the triangle's centre and the points halfway
/// from there to its corners: in a closed room, the outside of its roof.
bool openAbove(const Level& level, const LevelTriangle& triangle)
{
    const std::vector<Vector3> samples = centreSamples(level, triangle);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    for (const Vector3& sample : samples)
    {
        for (const LevelTriangle& other : level.triangles)
        {
            if (&other != &triangle && hasArea(level, other) &&
                rayMeetsFace(level, other, sample, up))
            {
                return false;
            }
        }
    }
    return true;
}

void findCupRadiusProblem(const GameConfig& config, Findings& findings)
{
    if (config.cupRadius <= config.ballRadius)
    {
        findings.problems.push_back(
            "config.txt: " + configNumber(18) + " is " + summaryNumber(config.cupRadius) +
            ", not larger than " + configNumber(14) + ", " + summaryNumber(config.ballRadius) +
            ": the ball is drawn dropping into a hole no wider than itself; make number 18 larger");
    }
}

void findCupHeightProblems(const GameFiles& files, const CupGround& ground, Findings& findings)
{
    const Vector3 cup = files.config.cupCentre;
    if (ground.atHeight.empty())
    {
        if (!ground.nearestOther)
        {
            findings.problems.push_back(
                "config.txt: the cup is off the course: no upward-facing triangle lies under "
                "numbers 19 and 21 (cup centre x and z) " +
                point(cup.x, cup.z) + " or its rim; move the cup onto the course");
            return;
        }
        const Ground nearest = *ground.nearestOther;
        const double gap = cup.y - nearest.height;
        findings.problems.push_back("config.txt: the cup " +
                                    (gap > 0.0 ? "floats " + summaryNumber(gap) + " above "
                                               : "is buried " + summaryNumber(-gap) + " below ") +
                                    name(files.level, nearest.number) +
                                    " and no ground round it is at its height; set " +
                                    configNumber(20) + " to " + summaryNumber(nearest.height) +
                                    (gap > 0.0 ? "" : ", or cut a hole in the course for it"));
        return;
    }
    if (ground.rimMissing > 0)
    {
        findings.problems.push_back(
            "config.txt: " + std::to_string(ground.rimMissing) + " of " +
            std::to_string(kCupRimPoints) + " points on the cup's rim, the first at " +
            point(ground.firstMissingX, ground.firstMissingZ) +
            ", have no upward-facing ground at the cup's height " + summaryNumber(cup.y) +
            ": a ball can run past the cup there; move the cup (numbers 19 and 21) or extend "
            "the course round it");
    }
}

/// The smallest distance, seen from above, from (x, z) to the triangle's outline or inside.
double distanceFromAbove(const Level& level, const LevelTriangle& triangle, double x, double z)
{
    double best = INFINITY;
    for (int edge = 0; edge < 3; ++edge)
    {
        const Vector3 a = triangleCorner(level, triangle, edge);
        const Vector3 b = triangleCorner(level, triangle, (edge + 1) % 3);
        const double dx = b.x - a.x, dz = b.z - a.z;
        const double squared = dx * dx + dz * dz;
        const double along =
            squared > 0.0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / squared, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - (a.x + along * dx), z - (a.z + along * dz)));
    }
    return heightAbove(level, triangle, x, z) ? 0.0 : best;
}

/// Ground in the plane of the cup's disc draws at the same depth and flickers with it.
void findFlickerProblems(const GameFiles& files, Findings& findings)
{
    const Level& level = files.level;
    const Vector3 cup = files.config.cupCentre;
    const double reach = kFlickerReach * std::fabs(files.config.cupRadius);
    std::vector<std::string> lines;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const LevelTriangle& triangle = level.triangles[number];
        bool flat = triangleFacing(level, triangle) != Facing::Sideways;
        for (int corner = 0; corner < 3; ++corner)
        {
            flat = flat && std::fabs(triangleCorner(level, triangle, corner).y - cup.y) <=
                               kCourseHeightTolerance;
        }
        if (flat && distanceFromAbove(level, triangle, cup.x, cup.z) < reach)
        {
            lines.push_back(placeOf(level, number) + " lies in the plane of the cup's disc and " +
                            "covers it: the two flicker; cut a hole for the cup, as the bundled " +
                            "green does, or lower this ground under the cup");
        }
    }
    addListed(findings.problems, findings.unlistedProblems, lines,
              "triangles lie in the plane of the cup's disc");
}

void findReachProblem(const GameFiles& files, const StartGround& start, const CupGround& cup,
                      Findings& findings)
{
    // Without ground under the ball or at the cup's height the lines above already say so.
    if (!start.below || cup.atHeight.empty())
    {
        return;
    }
    const Level& level = files.level;
    const std::vector<bool> reachable =
        groundReachableFrom(level, start.below->number, kCourseHeightTolerance);
    if (std::any_of(cup.atHeight.begin(), cup.atHeight.end(),
                    [&](size_t number) { return reachable[number]; }))
    {
        return;
    }
    findings.problems.push_back(
        placeOf(level, cup.atHeight.front()) +
        " round the cup cannot be reached from the start: no chain of upward-facing triangles, "
        "each touching the next, leads to it from " +
        name(level, start.below->number) +
        " under the ball; join the two with ground, or move the cup or the start");
}

/// A down-facing triangle is reached from above unless upward-facing ground covers it: its
/// centre and the points halfway from there to each corner all lie under higher ground.
bool coveredFromAbove(const Level& level, const GroundIndex& groundIndex,
                      const LevelTriangle& triangle)
{
    const std::vector<Vector3> samples = centreSamples(level, triangle);
    for (const Vector3& sample : samples)
    {
        const std::optional<double> height = heightAbove(level, triangle, sample.x, sample.z);
        const double own = height ? *height : sample.y;
        const std::vector<Ground> above = groundUnder(groundIndex, level, sample.x, sample.z);
        if (std::none_of(above.begin(), above.end(), [&](const Ground& ground) {
                return ground.height > own + kCourseHeightTolerance;
            }))
        {
            return false;
        }
    }
    return true;
}

/// A down-facing triangle nothing lies over, round a ball that starts in a closed room: the
/// room's roof, which a ball meets from below only; turned over, it would let the ball out.
/// Whether the start is in a closed room is worked out once, when first asked.
bool roofOfStartRoom(const Level& level, const LevelTriangle& triangle,
                     const std::optional<Vector3>& ballStart, std::optional<bool>& closedRoom)
{
    if (!ballStart)
    {
        return false;
    }
    // The room first: it is looked at once, while whether a roof is open above looks at every
    // other triangle for each down-facing one.
    if (!closedRoom)
    {
        closedRoom = startsInClosedRoom(level, *ballStart);
    }
    return *closedRoom && openAbove(level, triangle);
}

/// With the ball's start known, the roof of a closed room round it is no problem either.
void findDownFacing(const Level& level, const GroundIndex& groundIndex,
                    const std::optional<Vector3>& ballStart, Findings& findings)
{
    std::vector<std::string> reached;
    std::vector<std::string> hidden;
    std::vector<std::string> roofs;
    std::optional<bool> closedRoom;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const LevelTriangle& triangle = level.triangles[number];
        if (triangleFacing(level, triangle) != Facing::Down)
        {
            continue;
        }
        const int* index = triangle.indices;
        const std::string reversed = std::to_string(index[0]) + " " + std::to_string(index[2]) +
                                     " " + std::to_string(index[1]);
        if (coveredFromAbove(level, groundIndex, triangle))
        {
            hidden.push_back(placeOf(level, number) +
                             " faces down, under higher ground a ball cannot reach it from above");
        }
        else if (roofOfStartRoom(level, triangle, ballStart, closedRoom))
        {
            roofs.push_back(placeOf(level, number) +
                            " faces down as the roof of the closed room the ball starts in: a "
                            "ball meets it from below only");
        }
        else
        {
            reached.push_back(placeOf(level, number) +
                              " faces down where a ball can land on it from above, and falls "
                              "through; list its corners the other way round: " +
                              reversed);
        }
    }
    addListed(findings.problems, findings.unlistedProblems, reached,
              "triangles face down where a ball can land");
    addListed(findings.notes, findings.unlistedNotes, hidden,
              "triangles face down under higher ground");
    addListed(findings.notes, findings.unlistedNotes, roofs,
              "triangles face down as the roof of the ball's room");
}

void findColourProblems(const Level& level, Findings& findings)
{
    std::vector<std::string> lines;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const Vector3 colour = level.triangles[number].colour;
        // Grass: the red and blue are never used.
        if (TriangleShape::isGrassColour(colour))
        {
            continue;
        }
        bool outside = false;
        for (int channel = 0; channel < 3; ++channel)
        {
            outside = outside || colour[channel] < 0.0f || colour[channel] > 1.0f;
        }
        if (outside)
        {
            lines.push_back(placeOf(level, number) + " has the colour (" +
                            ::summaryNumber(colour.x) + ", " + ::summaryNumber(colour.y) + ", " +
                            ::summaryNumber(colour.z) +
                            "), outside 0 to 1; keep each part between 0 and 1, or make the "
                            "green -1 for grass");
        }
    }
    addListed(findings.problems, findings.unlistedProblems, lines,
              "triangles have colours outside 0 to 1");
}

void findUnusedVertices(const Level& level, Findings& findings)
{
    std::vector<bool> used(level.vertices.size(), false);
    for (const LevelTriangle& triangle : level.triangles)
    {
        for (int index : triangle.indices)
        {
            used[static_cast<size_t>(index)] = true;
        }
    }
    std::vector<std::string> lines;
    for (size_t index = 0; index < used.size(); ++index)
    {
        if (!used[index])
        {
            lines.push_back("level.txt: vertex " + std::to_string(index) +
                            " is used by no triangle");
        }
    }
    addListed(findings.notes, findings.unlistedNotes, lines, "vertices are used by no triangle");
}

void findImageProblems(Findings& findings)
{
    for (const char* image : kGameImages)
    {
        BmpInfoHeader info;
        std::string why;
        if (!loadBmp(image, info, &why))
        {
            findings.problems.push_back(std::string(image) + ": " + why);
        }
    }
}

/// judgeLevel's findings, with the ground index already built; with the ball's start, when
/// config.txt is at hand, a closed room's roof is no problem.
Findings judgeLevelWith(const Level& level, const GroundIndex& groundIndex,
                        const std::optional<Vector3>& ballStart)
{
    Findings findings;
    findings.problems = level.warnings;
    findDownFacing(level, groundIndex, ballStart, findings);
    findColourProblems(level, findings);
    findUnusedVertices(level, findings);
    return findings;
}

/// Every finding, in the order they are printed, from what lies under the cup and the start.
Findings judge(const GameFiles& files, const GroundIndex& groundIndex, const CupGround& cup,
               const StartGround& start)
{
    Findings findings = judgeLevelWith(files.level, groundIndex, files.config.ballStart);
    findBounceProblems(files.config, findings);
    noteHoppingRestitution(files.config, findings);
    findStartProblems(files, start, findings);
    findStartInsideFaces(files, start, findings);
    findCupRadiusProblem(files.config, findings);
    findCupHeightProblems(files, cup, findings);
    findFlickerProblems(files, findings);
    findReachProblem(files, start, cup, findings);
    if (start.below)
    {
        findWallsReachedFromBehind(files, groundIndex, start.below->number, findings);
    }
    findMissingFlag(files, findings);
    findImageProblems(findings);
    return findings;
}

} // namespace

void addListed(std::vector<std::string>& into, size_t& unlisted,
               const std::vector<std::string>& lines, const std::string& more)
{
    for (size_t index = 0; index < lines.size() && index < kMostListed; ++index)
    {
        into.push_back(lines[index]);
    }
    if (lines.size() > kMostListed)
    {
        into.push_back("level.txt: " + std::to_string(lines.size() - kMostListed) + " more " +
                       more);
        unlisted += lines.size() - kMostListed - 1;
    }
}

std::vector<bool> facingDownUnderGround(const Level& level)
{
    const GroundIndex groundIndex(level);
    std::vector<bool> hidden(level.triangles.size(), false);
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        const LevelTriangle& triangle = level.triangles[number];
        hidden[number] = triangleFacing(level, triangle) == Facing::Down &&
                         coveredFromAbove(level, groundIndex, triangle);
    }
    return hidden;
}

std::string trianglePlace(const Level& level, size_t number)
{
    return placeOf(level, number);
}

std::string triangleName(const Level& level, size_t number)
{
    return name(level, number);
}

CourseFindings judgeLevel(const Level& level)
{
    return judgeLevelWith(level, GroundIndex(level), std::nullopt);
}

CourseFindings judgeCourse(const GameFiles& files)
{
    const GroundIndex groundIndex(files.level);
    return judge(files, groundIndex, cupGround(files, groundIndex),
                 startGround(files, groundIndex));
}

size_t writeCourseCheck(const GameFiles& files, std::FILE* out, const CourseFindings& more)
{
    const Level& level = files.level;
    std::fprintf(out, "vertices: %zu\n", level.vertices.size());
    std::fprintf(out, "triangles: %zu\n", level.triangles.size());
    writeBox(level, out);

    std::vector<size_t> down;
    for (size_t number = 0; number < level.triangles.size(); ++number)
    {
        if (triangleFacing(level, level.triangles[number]) == Facing::Down)
        {
            down.push_back(number);
        }
    }
    std::fprintf(out, "facing down: %zu\n", down.size());
    for (size_t number : down)
    {
        std::fprintf(out, "down-facing: %s\n", name(level, number).c_str());
    }

    const GroundIndex groundIndex(level);
    const CupGround cup = cupGround(files, groundIndex);
    const StartGround start = startGround(files, groundIndex);
    writeCup(files, cup, out);
    writeCupRim(cup, out);
    writeBallStart(files, start, out);

    Findings findings = judge(files, groundIndex, cup, start);
    findings.problems.insert(findings.problems.end(), more.problems.begin(), more.problems.end());
    findings.notes.insert(findings.notes.end(), more.notes.begin(), more.notes.end());
    findings.unlistedProblems += more.unlistedProblems;
    findings.unlistedNotes += more.unlistedNotes;
    std::fprintf(out, "problems: %zu\n", findings.problemCount());
    for (const std::string& problem : findings.problems)
    {
        std::fprintf(out, "problem: %s\n", problem.c_str());
    }
    std::fprintf(out, "notes: %zu\n", findings.noteCount());
    for (const std::string& note : findings.notes)
    {
        std::fprintf(out, "note: %s\n", note.c_str());
    }
    return findings.problemCount();
}
