// make-course: builds the bundled hole and writes its files, level.txt, config.txt and par.txt.
//
// Usage: make-course [folder]   (default ".")
//
// The hole runs from an elevated tee at +z down a slope, along a flat fairway with a bunker,
// up a ramp onto a raised green with the cup near its right side, all inside a low wooden
// border. The camera starts behind the tee looking along -z, so the first straight shot goes
// down the middle of the fairway. The course's shape and the ball, eye and cup that fit it live
// here together, because config.txt can hold no comments to explain them; its other numbers
// are the bundled values of config.txt's table, ConfigNumber, which says why each is chosen.

#include "assets/OutputFile.h"
#include "diagnostics/ShownBytes.h"
#include "game/ConfigWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;

struct Point
{
    double x = 0.0, y = 0.0, z = 0.0;
};

Point operator-(Point a, Point b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point cross(Point a, Point b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

struct Colour
{
    double red = 0.0, green = 0.0, blue = 0.0;
};

// A green component of exactly -1 draws the triangle with the grass texture.
constexpr Colour kGrass{0.0, -1.0, 0.0};
constexpr Colour kRough{0.20, 0.38, 0.14};
constexpr Colour kTeeMat{0.54, 0.38, 0.26};
constexpr Colour kSand{0.87, 0.79, 0.56};
// Three shades of one wood, so the border's faces stay apart without lighting.
constexpr Colour kWoodInside{0.52, 0.34, 0.18};
constexpr Colour kWoodTop{0.68, 0.50, 0.30};
constexpr Colour kWoodOutside{0.40, 0.26, 0.14};
constexpr Colour kOuterGround{0.17, 0.33, 0.12};
constexpr Colour kPole{0.95, 0.95, 0.92};
constexpr Colour kFlag{0.90, 0.12, 0.10};

const Point kUp{0.0, 1.0, 0.0};

// ---- The hole, in course units. The ball's radius is 0.2. ----

// The play area between the border's inner faces.
constexpr double kHalfWidth = 10.0;
constexpr double kTeeEnd = 50.0;
constexpr double kGreenEnd = -40.0;
// The border: low enough to see over from the tee, high enough that a rolling ball meets its
// face and not its top edge.
constexpr double kWallHeight = 0.6;
constexpr double kWallThickness = 0.3;
// Around the border, far enough that the horizon is ground, not the sky's lower half.
constexpr double kOuterGroundHalf = 240.0;

/// The floor's height along the hole: flat where two points have the same height, sloping
/// evenly between them; the side walls follow it. The slopes stay gentle, so a ball that
/// slows on one comes to rest there and one step's fall still reaches the floor.
struct ProfilePoint
{
    double z, y;
};
constexpr std::array<ProfilePoint, 6> kProfile{{
    {kTeeEnd, 1.5}, // the tee terrace
    {32.0, 1.5},
    {24.0, 0.0}, // down a slope of about 10.6 degrees onto the fairway
    {-12.0, 0.0},
    {-18.0, 0.8}, // up a ramp of about 7.6 degrees onto the green
    {kGreenEnd, 0.8},
}};

/// A rectangle of the floor seen from above.
struct Area
{
    double minX, maxX, minZ, maxZ;
    bool contains(double x, double z) const { return minX < x && x < maxX && minZ < z && z < maxZ; }
};

constexpr Area kTeeBox{-2.0, 2.0, 37.0, 41.0};
constexpr Area kFairwayBunker{2.0, 7.0, 6.0, 10.0};
constexpr Area kGreenBunker{-7.0, -2.0, -24.0, -20.0};
// The rough lines the fairway and both slopes; the terrace and the green are grass edge to edge.
constexpr Area kFairway{-7.0, 7.0, -18.0, 32.0};

constexpr double kBallRadius = 0.2;
// Resting on the tee box, off its cells' diagonal: on a shared edge only the edge test would
// hold the ball, a hair above the floor.
const Point kBallStart{0.0, 1.5 + kBallRadius, 38.5};

// The cup sits right of the centre line, so the approach needs a turn of the club.
constexpr double kCupRadius = 0.5;
const Point kCup{4.5, 0.8, -31.0};
// The square of green around the cup, built as a ring whose opening matches the drawn disk.
constexpr Area kCupPatch{2.0, 7.0, -33.5, -28.5};
// The drawn disk has this many sides; the opening is a little smaller so no crack shows.
constexpr int kCupSides = 15;
constexpr double kOpeningShare = 0.97;
constexpr double kPoleRadius = 0.05;
constexpr double kPoleHeight = 2.5;

// Grid lines of the floor. Every profile point is one, so each cell is flat or an even slope,
// and every area's sides are among them.
constexpr std::array<double, 6> kXLines{-10.0, -7.0, -2.0, 2.0, 7.0, 10.0};
constexpr std::array<double, 14> kZLines{50.0,  41.0,  37.0,  32.0,  24.0,  10.0,  6.0,
                                         -12.0, -18.0, -20.0, -24.0, -28.5, -33.5, -40.0};

// A drive down the fairway, a chip onto the green and a putt: three strokes for a good round.
constexpr int kPar = 3;

// ---- The numbers of config.txt that fit this hole. ----

Vector3 single(Point p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

/// The bundled numbers of config.txt's table, with the ball, the eye and the cup where this
/// hole puts them.
GameConfig holeConfig()
{
    GameConfig config = GameConfig::bundled();
    config.ballRadius = static_cast<float>(kBallRadius);
    config.ballStart = single(kBallStart);
    // Behind the ball along +z and 2.1 above it: the first look, and so the club's first aim,
    // runs straight down the fairway.
    config.eye = single({kBallStart.x, kBallStart.y + 2.1, kBallStart.z + config.distance});
    config.cupRadius = static_cast<float>(kCupRadius);
    config.cupCentre = single(kCup);
    return config;
}

/// Writes a coordinate with at most four decimals and no trailing zeros.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string result = text;
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.')
    {
        result.pop_back();
    }
    if (result == "-0")
    {
        result = "0";
    }
    return result;
}

/// The rounding the files keep, so the checks below see what the game will read.
double quantize(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

class Mesh
{
public:
    /// Adds a triangle whose upper side faces `facing`: the corners are put in the order that
    /// makes (V1 − V0) × (V2 − V0) point that way.
    void triangle(Point a, Point b, Point c, Colour colour, Point facing)
    {
        a = quantized(a);
        b = quantized(b);
        c = quantized(c);
        const Point normal = cross(b - a, c - a);
        const double length = std::sqrt(dot(normal, normal));
        const double facingLength = std::sqrt(dot(facing, facing));
        if (length < 1e-6 || std::abs(dot(normal, facing)) < 1e-3 * length * facingLength)
        {
            throw std::logic_error("a triangle has no area or stands edge-on to its side");
        }
        if (dot(normal, facing) < 0.0)
        {
            std::swap(b, c);
        }
        triangles_.push_back({{index(a), index(b), index(c)}, colour});
    }

    /// Adds the four corners, given in order around the quad, as two triangles.
    void quad(Point a, Point b, Point c, Point d, Colour colour, Point facing)
    {
        triangle(a, b, c, colour, facing);
        triangle(a, c, d, colour, facing);
    }

    std::size_t triangleCount() const { return triangles_.size(); }

    void write(std::ostream& out) const
    {
        out << vertices_.size() << '\n';
        for (const Point& p : vertices_)
        {
            out << number(p.x) << ' ' << number(p.y) << ' ' << number(p.z) << '\n';
        }
        out << triangles_.size() << '\n';
        for (const Triangle& t : triangles_)
        {
            out << t.corners[0] << ' ' << t.corners[1] << ' ' << t.corners[2] << ' '
                << number(t.colour.red) << ' ' << number(t.colour.green) << ' '
                << number(t.colour.blue) << '\n';
        }
    }

private:
    struct Triangle
    {
        std::array<int, 3> corners;
        Colour colour;
    };

    static Point quantized(Point p) { return {quantize(p.x), quantize(p.y), quantize(p.z)}; }

    int index(Point p)
    {
        const std::array<long long, 3> key{std::llround(p.x * 10000.0), std::llround(p.y * 10000.0),
                                           std::llround(p.z * 10000.0)};
        const auto found = indices_.find(key);
        if (found != indices_.end())
        {
            return found->second;
        }
        const int added = static_cast<int>(vertices_.size());
        vertices_.push_back(p);
        indices_.emplace(key, added);
        return added;
    }

    std::vector<Point> vertices_;
    std::map<std::array<long long, 3>, int> indices_;
    std::vector<Triangle> triangles_;
};

double floorHeight(double z)
{
    if (z >= kProfile.front().z)
    {
        return kProfile.front().y;
    }
    for (std::size_t i = 1; i < kProfile.size(); ++i)
    {
        const ProfilePoint high = kProfile[i - 1];
        const ProfilePoint low = kProfile[i];
        if (z >= low.z)
        {
            const double share = (high.z - z) / (high.z - low.z);
            return high.y + (low.y - high.y) * share;
        }
    }
    return kProfile.back().y;
}

Colour floorColour(double x, double z)
{
    if (kTeeBox.contains(x, z))
    {
        return kTeeMat;
    }
    if (kFairwayBunker.contains(x, z) || kGreenBunker.contains(x, z))
    {
        return kSand;
    }
    if (kFairway.minZ < z && z < kFairway.maxZ && !kFairway.contains(x, z))
    {
        return kRough;
    }
    return kGrass;
}

void addFloor(Mesh& mesh)
{
    for (std::size_t row = 1; row < kZLines.size(); ++row)
    {
        const double nearZ = kZLines[row - 1];
        const double farZ = kZLines[row];
        for (std::size_t column = 1; column < kXLines.size(); ++column)
        {
            const double left = kXLines[column - 1];
            const double right = kXLines[column];
            const double middleX = (left + right) / 2.0;
            const double middleZ = (nearZ + farZ) / 2.0;
            if (kCupPatch.contains(middleX, middleZ))
            {
                continue;
            }
            const double nearY = floorHeight(nearZ);
            const double farY = floorHeight(farZ);
            mesh.quad({left, nearY, nearZ}, {right, nearY, nearZ}, {right, farY, farZ},
                      {left, farY, farZ}, floorColour(middleX, middleZ), kUp);
        }
    }
}

/// The green around the cup: a square with an opening the shape of the drawn disk, which is a
/// polygon of kCupSides corners starting towards +z and turning towards +x. The disk then
/// shows through the opening instead of fighting the green for the same depth, and every
/// point of the opening lies inside the cup's radius, so a ball can only pass it into the cup.
void addCupPatch(Mesh& mesh)
{
    const double height = floorHeight(kCup.z);
    const double half = (kCupPatch.maxX - kCupPatch.minX) / 2.0;
    const double opening = kCupRadius * kOpeningShare;
    const auto ring = [&](int corner) {
        const double angle = 2.0 * kPi * corner / kCupSides;
        return Point{std::sin(angle), 0.0, std::cos(angle)};
    };
    const auto at = [&](Point direction, double distance) {
        return Point{kCup.x + direction.x * distance, height, kCup.z + direction.z * distance};
    };
    // The square's corners, by their angle from +z towards +x.
    const std::array<std::pair<double, Point>, 4> corners{{
        {0.25 * kPi, at({1.0, 0.0, 1.0}, half)},
        {0.75 * kPi, at({1.0, 0.0, -1.0}, half)},
        {1.25 * kPi, at({-1.0, 0.0, -1.0}, half)},
        {1.75 * kPi, at({-1.0, 0.0, 1.0}, half)},
    }};
    for (int corner = 0; corner < kCupSides; ++corner)
    {
        const Point from = ring(corner);
        const Point to = ring(corner + 1);
        const Point inner = at(from, opening);
        const Point nextInner = at(to, opening);
        // Where the two rays from the cup's centre meet the square's sides.
        const Point outer = at(from, half / std::max(std::abs(from.x), std::abs(from.z)));
        const Point nextOuter = at(to, half / std::max(std::abs(to.x), std::abs(to.z)));
        const double fromAngle = 2.0 * kPi * corner / kCupSides;
        const double toAngle = 2.0 * kPi * (corner + 1) / kCupSides;
        Point previous = outer;
        for (const auto& [angle, point] : corners)
        {
            if (fromAngle < angle && angle < toAngle)
            {
                mesh.triangle(inner, previous, point, kGrass, kUp);
                previous = point;
            }
        }
        mesh.triangle(inner, previous, nextOuter, kGrass, kUp);
        mesh.triangle(inner, nextOuter, nextInner, kGrass, kUp);
    }
}

/// The profile's points, with the two ends moved out to `end` beyond the play area.
std::vector<ProfilePoint> wallProfile(double end)
{
    std::vector<ProfilePoint> points(kProfile.begin(), kProfile.end());
    points.front().z += end;
    points.back().z -= end;
    return points;
}

void addBorder(Mesh& mesh)
{
    const double outerX = kHalfWidth + kWallThickness;
    for (const double side : {-1.0, 1.0})
    {
        const double inner = side * kHalfWidth;
        const double outer = side * outerX;
        const Point inward{-side, 0.0, 0.0};
        const Point outward{side, 0.0, 0.0};
        for (std::size_t i = 1; i < kProfile.size(); ++i)
        {
            const ProfilePoint a = kProfile[i - 1];
            const ProfilePoint b = kProfile[i];
            mesh.quad({inner, a.y, a.z}, {inner, a.y + kWallHeight, a.z},
                      {inner, b.y + kWallHeight, b.z}, {inner, b.y, b.z}, kWoodInside, inward);
        }
        const std::vector<ProfilePoint> around = wallProfile(kWallThickness);
        for (std::size_t i = 1; i < around.size(); ++i)
        {
            const ProfilePoint a = around[i - 1];
            const ProfilePoint b = around[i];
            const double topA = a.y + kWallHeight;
            const double topB = b.y + kWallHeight;
            mesh.quad({inner, topA, a.z}, {outer, topA, a.z}, {outer, topB, b.z},
                      {inner, topB, b.z}, kWoodTop, kUp);
            mesh.quad({outer, 0.0, a.z}, {outer, topA, a.z}, {outer, topB, b.z}, {outer, 0.0, b.z},
                      kWoodOutside, outward);
        }
    }
    for (const double end : {kTeeEnd, kGreenEnd})
    {
        const double side = end > 0.0 ? 1.0 : -1.0;
        const double outerZ = end + side * kWallThickness;
        const double floor = floorHeight(end);
        const double top = floor + kWallHeight;
        mesh.quad({-kHalfWidth, floor, end}, {kHalfWidth, floor, end}, {kHalfWidth, top, end},
                  {-kHalfWidth, top, end}, kWoodInside, {0.0, 0.0, -side});
        mesh.quad({-kHalfWidth, top, end}, {kHalfWidth, top, end}, {kHalfWidth, top, outerZ},
                  {-kHalfWidth, top, outerZ}, kWoodTop, kUp);
        mesh.quad({-outerX, 0.0, outerZ}, {outerX, 0.0, outerZ}, {outerX, top, outerZ},
                  {-outerX, top, outerZ}, kWoodOutside, {0.0, 0.0, side});
    }
}

/// Flat ground from the border out towards the sky, as a frame that never overlaps the course.
void addOuterGround(Mesh& mesh)
{
    const double middleZ = (kTeeEnd + kGreenEnd) / 2.0;
    const double innerX = kHalfWidth + kWallThickness;
    const double innerNear = kTeeEnd + kWallThickness;
    const double innerFar = kGreenEnd - kWallThickness;
    const Point a{-innerX, 0.0, innerNear}, b{innerX, 0.0, innerNear};
    const Point c{innerX, 0.0, innerFar}, d{-innerX, 0.0, innerFar};
    const Point farA{-kOuterGroundHalf, 0.0, middleZ + kOuterGroundHalf};
    const Point farB{kOuterGroundHalf, 0.0, middleZ + kOuterGroundHalf};
    const Point farC{kOuterGroundHalf, 0.0, middleZ - kOuterGroundHalf};
    const Point farD{-kOuterGroundHalf, 0.0, middleZ - kOuterGroundHalf};
    mesh.quad(a, b, farB, farA, kOuterGround, kUp);
    mesh.quad(b, c, farC, farB, kOuterGround, kUp);
    mesh.quad(c, d, farD, farC, kOuterGround, kUp);
    mesh.quad(d, a, farA, farD, kOuterGround, kUp);
}

/// A thin three-sided pole in the cup and a pennant facing the tee, so the cup can be found
/// from anywhere. A slow ball drops in before it reaches the pole; a fast one can hit it.
void addFlag(Mesh& mesh)
{
    const double bottom = kCup.y;
    const double top = bottom + kPoleHeight;
    std::array<Point, 3> around;
    for (int i = 0; i < 3; ++i)
    {
        const double angle = 2.0 * kPi * i / 3.0;
        around[i] = {kCup.x + kPoleRadius * std::sin(angle), 0.0,
                     kCup.z + kPoleRadius * std::cos(angle)};
    }
    for (int i = 0; i < 3; ++i)
    {
        const Point a = around[i];
        const Point b = around[(i + 1) % 3];
        const Point outward{(a.x + b.x) / 2.0 - kCup.x, 0.0, (a.z + b.z) / 2.0 - kCup.z};
        mesh.quad({a.x, bottom, a.z}, {b.x, bottom, b.z}, {b.x, top, b.z}, {a.x, top, a.z}, kPole,
                  outward);
    }
    mesh.triangle({kCup.x, top, kCup.z}, {kCup.x, top - 0.6, kCup.z},
                  {kCup.x + 1.0, top - 0.3, kCup.z}, kFlag, {0.0, 0.0, 1.0});
}

/// Guards the promises the files make to each other.
void check()
{
    for (const ProfilePoint& point : kProfile)
    {
        if (std::find(kZLines.begin(), kZLines.end(), point.z) == kZLines.end())
        {
            throw std::logic_error("a profile point is not a grid line");
        }
    }
    if (floorHeight(kCup.z) != kCup.y || !kCupPatch.contains(kCup.x, kCup.z))
    {
        throw std::logic_error("the cup does not sit on the green");
    }
    if (floorHeight(kBallStart.z) + kBallRadius != kBallStart.y ||
        !kTeeBox.contains(kBallStart.x, kBallStart.z))
    {
        throw std::logic_error("the ball does not rest on the tee box");
    }
    // The table's bundled values are this hole's: the course tool starts every hole from them.
    if (holeConfig().numbers() != ConfigNumber::bundledValues())
    {
        throw std::logic_error("config.txt's table lists other bundled values than this hole's");
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::string usage = "usage: make-course [--force] [FOLDER]";
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        std::cout << usage
                  << "\n  Writes the bundled hole, level.txt, config.txt and par.txt, into FOLDER\n"
                     "  (the working directory unless given). A folder that already holds any of\n"
                     "  them is refused unless --force; the three are written whole and put in\n"
                     "  place together, so a failed run leaves the folder as it was.\n";
        return 0;
    }
    const auto forced = std::find(arguments.begin(), arguments.end(), "--force");
    const bool force = forced != arguments.end();
    if (force)
    {
        arguments.erase(forced);
    }
    const std::string argument = arguments.size() == 1 ? arguments[0] : "";
    // A folder named like an option is far more likely a mistyped option.
    if (arguments.size() > 1 || (argument.size() > 1 && argument[0] == '-'))
    {
        std::cerr << "make-course: "
                  << (arguments.size() > 1 ? "one folder only"
                                           : "unknown option \"" + shownBytes(argument, 64) + "\"")
                  << "\n"
                  << usage << "\n";
        return 2;
    }
    const std::filesystem::path folder = arguments.size() == 1 ? arguments[0] : ".";
    // A folder that is not there yet is made, as a designer starting a course expects.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    try
    {
        check();
        Mesh mesh;
        addFloor(mesh);
        addCupPatch(mesh);
        addBorder(mesh);
        addFlag(mesh);
        addOuterGround(mesh);

        std::ostringstream level;
        mesh.write(level);
        std::string problem;
        if (!writeTogether({{(folder / "level.txt").string(), level.str()},
                            {(folder / "config.txt").string(), ConfigWriter::text(holeConfig())},
                            {(folder / "par.txt").string(), std::to_string(kPar) + "\n"}},
                           force, problem))
        {
            std::cerr << "make-course: " << problem << '\n';
            return 1;
        }
        std::cout << "make-course: " << mesh.triangleCount() << " triangles\n";
    }
    catch (const std::logic_error& error)
    {
        std::cerr << "make-course: " << error.what() << '\n';
        return 1;
    }
    catch (const std::bad_alloc&)
    {
        std::cerr << "make-course: out of memory while building the hole\n";
        return 1;
    }
    std::string problem;
    if (!finishStandardOutput(problem))
    {
        std::cerr << "make-course: " << problem << '\n';
        return 1;
    }
    return 0;
}
