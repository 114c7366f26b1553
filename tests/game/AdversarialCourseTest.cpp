// Courses built to break the step: slivers, specks, far-off coordinates, stacked copies, tight
// boxes, deep pits and cracks, V gutters and shafts a ball sinks into, wall tops, a start inside
// a face and a bouncy room, each played with a few hundred random strokes the way brimlow-shot
// plays them. No stroke may hang a step, leave the floats, pass through a surface or run on
// for ever; strokes that once did are pinned.
#include "app/Window.h"
#include "ball/Ball.h"
#include "course/TriangleShape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "headless/WindowlessHost.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestCourse.h"
#include "toolkit/ShotRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

/// The processor time this thread has used. A tick is timed by the work it does: on a
/// machine busy with other programs, wall-clock time also counts the turns it waited.
struct ThreadClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return time_point(std::chrono::seconds(spent.tv_sec) + duration(spent.tv_nsec));
    }
};

constexpr int kStrokes = 300;
// The shot tool's own bound, 200 s of play. Strokes on most of these courses are over in a few
// seconds; a hop in the bouncy room can take minutes to come back to an earlier step bit for
// bit and so end.
constexpr int kMaxTicks = 5000;
constexpr float kBallRadius = 0.25f;
// The arena every course sits in: a closed room of side 40 and height 10, so that no stroke
// can leave for the void and fall for ever.
constexpr float kHalfSide = 20.0f;
constexpr float kHeight = 10.0f;

/// A level under construction; triangles are turned to face a given point.
class LevelBuilder
{
public:
    explicit LevelBuilder(Vector3 offset)
        : offset_(offset)
    {
    }

    /// Adds triangle a b c with its upper side towards `facing`.
    void triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing)
    {
        const Vector3 normal = (b - a).cross(c - a);
        if (normal.dot(facing - a) < 0.0f)
        {
            std::swap(b, c);
        }
        triangles_.push_back({add(a), add(b), add(c)});
    }

    /// Adds a triangle as it is, facing whichever way its order gives.
    void rawTriangle(Vector3 a, Vector3 b, Vector3 c)
    {
        triangles_.push_back({add(a), add(b), add(c)});
    }

    /// Adds the quad a b c d (in order round its edge) facing `facing`.
    void quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing)
    {
        triangle(a, b, c, facing);
        triangle(a, c, d, facing);
    }

    /// The floor of the room at y = 0, leaving out the rectangle x0..x1 × z0..z1 (none when
    /// x0 == x1), four walls and a ceiling, all facing in.
    void room(float x0 = 0.0f, float x1 = 0.0f, float z0 = 0.0f, float z1 = 0.0f)
    {
        const float s = kHalfSide;
        const auto floorPart = [&](float ax, float bx, float az, float bz) {
            quad({ax, 0, az}, {bx, 0, az}, {bx, 0, bz}, {ax, 0, bz}, Vector3(ax, 1, az));
        };
        if (x0 == x1)
        {
            floorPart(-s, s, -s, s);
        }
        else
        {
            floorPart(-s, s, -s, z0);
            floorPart(-s, s, z1, s);
            floorPart(-s, x0, z0, z1);
            floorPart(x1, s, z0, z1);
        }
        const Vector3 inside(0, kHeight / 2, 0);
        quad({-s, 0, -s}, {s, 0, -s}, {s, kHeight, -s}, {-s, kHeight, -s}, inside);
        quad({-s, 0, s}, {s, 0, s}, {s, kHeight, s}, {-s, kHeight, s}, inside);
        quad({-s, 0, -s}, {-s, 0, s}, {-s, kHeight, s}, {-s, kHeight, -s}, inside);
        quad({s, 0, -s}, {s, 0, s}, {s, kHeight, s}, {s, kHeight, -s}, inside);
        quad({-s, kHeight, -s}, {s, kHeight, -s}, {s, kHeight, s}, {-s, kHeight, s}, inside);
    }

    /// An axis-aligned box from `low` to `high`, its six faces turned `inwards` or out.
    void box(Vector3 low, Vector3 high, bool inwards)
    {
        const Vector3 centre = (low + high) / 2.0f;
        const auto facing = [&](Vector3 faceCentre) {
            return inwards ? centre : faceCentre + (faceCentre - centre);
        };
        const float x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1},
             facing({centre.x, y0, centre.z}));
        quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1},
             facing({centre.x, y1, centre.z}));
        quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
             facing({centre.x, centre.y, z0}));
        quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1},
             facing({centre.x, centre.y, z1}));
        quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0},
             facing({x0, centre.y, centre.z}));
        quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0},
             facing({x1, centre.y, centre.z}));
    }

    size_t triangleCount() const { return triangles_.size(); }

    std::string text() const
    {
        std::ostringstream out;
        out.precision(9);
        out << vertices_.size() << '\n';
        for (const Vector3& v : vertices_)
        {
            out << v.x << ' ' << v.y << ' ' << v.z << '\n';
        }
        out << triangles_.size() << '\n';
        for (size_t index = 0; index < triangles_.size(); ++index)
        {
            const Corners& t = triangles_[index];
            // Alternate grass and a plain colour; it changes nothing in the contacts.
            out << t.a << ' ' << t.b << ' ' << t.c << (index % 2 ? " 0.5 0.4 0.3\n" : " 0 -1 0\n");
        }
        return out.str();
    }

private:
    struct Corners
    {
        size_t a, b, c;
    };

    size_t add(Vector3 v)
    {
        vertices_.push_back(v + offset_);
        return vertices_.size() - 1;
    }

    Vector3 offset_;
    std::vector<Vector3> vertices_;
    std::vector<Corners> triangles_;
};

/// Uniform in [low, high), from the generator's own bits so every library gives the same.
float uniform(std::mt19937& random, float low, float high)
{
    const double unit = static_cast<double>(random()) / 4294967296.0;
    return static_cast<float>(low + (high - low) * unit);
}

Vector3 randomDirection(std::mt19937& random)
{
    Vector3 v;
    do
    {
        v = Vector3(uniform(random, -1, 1), uniform(random, -1, 1), uniform(random, -1, 1));
    } while (v.squaredLength() < 0.01f || v.squaredLength() > 1.0f);
    v.normalize();
    return v;
}

// The ball starts at (0, 0.25, 15) with the eye behind it, so an unturned stroke goes to -z.
const Vector3 kStart(0, kBallRadius, 15);

struct CourseCase
{
    const char* name;
    /// Added to every coordinate of the course, the ball, the eye and the cup.
    Vector3 offset;
    std::function<void(LevelBuilder&, std::mt19937&)> build;
    /// How far below the floor the course reaches.
    float depth = 0.0f;
    /// Number 4 of config.txt.
    float restitution = 0.4f;
};

/// A V gutter across the room ahead of the start, 1 deep, whose sides stand `halfWidth` off
/// its bottom at the top: the steeper they are, the further gravity alone sinks a ball into
/// them. Closed at both ends under the room's walls.
void gutter(LevelBuilder& level, float halfWidth)
{
    const float s = kHalfSide;
    const float z = 12.0f;
    level.room(-s, s, z - halfWidth, z + halfWidth);
    level.quad({-s, 0, z - halfWidth}, {s, 0, z - halfWidth}, {s, -1, z}, {-s, -1, z},
               {0, 0, z + 2});
    level.quad({-s, 0, z + halfWidth}, {s, 0, z + halfWidth}, {s, -1, z}, {-s, -1, z},
               {0, 0, z - 2});
    for (const float x : {-s, s})
    {
        level.triangle({x, 0, z - halfWidth}, {x, 0, z + halfWidth}, {x, -1, z}, {0, -0.5f, z});
    }
}

/// A square shaft `width` wide and 100 deep just ahead of the start.
void shaft(LevelBuilder& level, float width)
{
    const float half = width / 2.0f;
    level.room(-half, half, 13.0f, 13.0f + width);
    level.box({-half, -100, 13.0f}, {half, 0, 13.0f + width}, true);
}

const CourseCase kCourses[] = {
    // Slivers 3 long and a thousandth wide standing about the start, every way up.
    {"Needles",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937& random) {
         level.room();
         for (int index = 0; index < 60; ++index)
         {
             const Vector3 base(uniform(random, -4, 4), uniform(random, 0, 1),
                                uniform(random, 9, 19));
             const Vector3 along = 3.0f * randomDirection(random);
             const Vector3 across = 0.001f * randomDirection(random);
             level.rawTriangle(base, base + along, base + across);
         }
     }},
    // Triangles a thousandth of the ball's radius across, scattered where the ball rolls.
    {"Specks",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937& random) {
         level.room();
         const float side = kBallRadius / 1000.0f;
         for (int index = 0; index < 300; ++index)
         {
             const Vector3 corner(uniform(random, -3, 3), uniform(random, 0, 0.6f),
                                  uniform(random, 9, 18));
             level.rawTriangle(corner, corner + side * randomDirection(random),
                               corner + side * randomDirection(random));
         }
     }},
    // The whole room just inside the largest coordinate a level may hold, where floats are
    // 0.0625 apart, a quarter of the ball's radius: along the ground only, then on every axis.
    {"FarOutAlongTheGround",
     {999000, 0, -999000},
     [](LevelBuilder& level, std::mt19937&) { level.room(); }},
    // Heights there are 0.0625 apart, coarser than the contact tolerance: a ball rolling on
    // the floor can settle into a hop that repeats.
    {"FarOutOnEveryAxis",
     {999000, 999000, -999000},
     [](LevelBuilder& level, std::mt19937&) { level.room(); }},
    // One floor triangle under the start listed 200 times over, besides the room's own.
    {"StackedCopies",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) {
         level.room();
         for (int copy = 0; copy < 200; ++copy)
         {
             level.triangle({-5, 0, 10}, {5, 0, 10}, {0, 0, 20}, {0, 1, 15});
         }
     }},
    // A closed box little more than three balls wide around the start.
    {"ClosedBox",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) {
         level.room();
         level.box({-0.4f, 0, 14.6f}, {0.4f, 0.8f, 15.4f}, true);
     }},
    // A shaft 1 wide and 100 deep just ahead of the start.
    // Falling down the shaft against one wall, the ball drifts into the next one slower than
    // the approach test sees.
    {"DeepPit", {0, 0, 0}, [](LevelBuilder& level, std::mt19937&) { shaft(level, 1.0f); }, 100.0f},
    // Narrower than the ball: it sinks into the rim and the walls by its own weight.
    {"ShaftNarrowerThanTheBall",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) { shaft(level, 0.44f); },
     100.0f},
    // A V-shaped groove across the room ahead of the start, 0.3 wide at the top where the
    // ball is 0.5 across, so the ball wedges between its sides.
    {"CrackNarrowerThanTheBall",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) {
         const float s = kHalfSide;
         level.room(-s, s, 12.85f, 13.15f);
         level.quad({-s, 0, 12.85f}, {s, 0, 12.85f}, {s, -1, 13}, {-s, -1, 13}, {0, 0, 14});
         level.quad({-s, 0, 13.15f}, {s, 0, 13.15f}, {s, -1, 13}, {-s, -1, 13}, {0, 0, 12});
     },
     1.0f},
    // Sides of 55, 60 and 75 degrees (1 / tan of each is the half width).
    {"Gutter55", {0, 0, 0}, [](LevelBuilder& l, std::mt19937&) { gutter(l, 0.700207538f); }, 1.0f},
    {"Gutter60", {0, 0, 0}, [](LevelBuilder& l, std::mt19937&) { gutter(l, 0.577350269f); }, 1.0f},
    {"Gutter75", {0, 0, 0}, [](LevelBuilder& l, std::mt19937&) { gutter(l, 0.267949192f); }, 1.0f},
    // Walls 0.6 high and 0.3 thick, one across the way and one along it: balls land on their
    // tops and convex edges from every side.
    {"WallTops",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) {
         level.room();
         level.box({-8, 0, 11.0f}, {8, 0.6f, 11.3f}, false);
         level.box({3.0f, 0, 5}, {3.3f, 0.6f, 19}, false);
     }},
    // A 70-degree face rising behind the start whose plane passes 0.1 from the ball's centre.
    {"StartInsideASteepFace",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) {
         level.room();
         const float foot = 14.9845748f;
         const float run = 1.0919107f;
         level.quad({-3, 0, foot}, {3, 0, foot}, {3, 3, foot + run}, {-3, 3, foot + run},
                    {0, 1, foot - 5});
     }},
    // A bounce of 0.8 keeps a hop above the rest threshold: the ball hops in place for ever.
    {"BouncyRoom", {0, 0, 0}, [](LevelBuilder& level, std::mt19937&) { level.room(); }, 0.0f, 0.8f},
};

const CourseCase& courseNamed(const std::string& name)
{
    for (const CourseCase& c : kCourses)
    {
        if (name == c.name)
        {
            return c;
        }
    }
    throw std::invalid_argument("no course " + name);
}

/// What the per-tick trace lines let the test see: the processor time each tick took, and
/// the ball.
struct TickWatch
{
    ThreadClock::time_point last;
    double worstSeconds = 0.0;
    long ticks = 0;
    long nonFinite = 0;
    /// Ticks in which the ball went through a surface, and where it was after the last tick
    /// (none once the cup has it: a holed ball drops through the course).
    long crossings = 0;
    std::optional<Vector3> previous;
};

using Exact = std::array<double, 3>;

Exact exact(Vector3 v)
{
    return {v.x, v.y, v.z};
}

Exact minus(const Exact& a, const Exact& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Exact crossOf(const Exact& a, const Exact& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dotOf(const Exact& a, const Exact& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// Whether a centre moving in a straight line from `from` to `to` goes from the front of the
/// triangle's face to its back, where the face is: through the surface. In double, so that
/// the rounding of the game's floats is not mistaken for a crossing.
bool crossesFace(const Vector3Triple& corners, Vector3 from, Vector3 to)
{
    const Exact a = exact(corners.row(0));
    const Exact b = exact(corners.row(1));
    const Exact c = exact(corners.row(2));
    const Exact normal = crossOf(minus(b, a), minus(c, a));
    const double before = dotOf(normal, minus(exact(from), a));
    const double after = dotOf(normal, minus(exact(to), a));
    if (!(before > 0.0 && after < 0.0))
    {
        return false;
    }
    const double share = before / (before - after);
    const Exact start = exact(from);
    const Exact move = minus(exact(to), start);
    const Exact at = {start[0] + move[0] * share, start[1] + move[1] * share,
                      start[2] + move[2] * share};
    const Exact corner[3] = {a, b, c};
    for (int edge = 0; edge < 3; ++edge)
    {
        const Exact along = minus(corner[(edge + 1) % 3], corner[edge]);
        if (dotOf(crossOf(along, minus(at, corner[edge])), normal) < 0.0)
        {
            return false;
        }
    }
    return true;
}

/// Whether the ball went through any course triangle between `from` and `to`.
bool crossesCourse(const Game& game, Vector3 from, Vector3 to)
{
    for (const Surface& surface : game.courseSurfaces)
    {
        const auto* triangle = dynamic_cast<const TriangleShape*>(surface.shape.get());
        if (triangle && triangle->hasArea() && crossesFace(triangle->vertices, from, to))
        {
            return true;
        }
    }
    return false;
}

/// Whether a ball centred at `point` (course coordinates without the offset) is in the room,
/// or in what the course digs `depth` below its floor, give or take a unit.
bool insideRoom(Vector3 point, float depth)
{
    constexpr float kMargin = 1.0f;
    const float side = kHalfSide + kMargin;
    return std::fabs(point.x) <= side && std::fabs(point.z) <= side &&
           point.y >= -depth - kMargin && point.y <= kHeight + kMargin;
}

/// The shot tool writes one trace line after every tick; a stream that looks at the game
/// whenever a line arrives measures every step on the tool's own path.
ssize_t watchTick(void* cookie, const char*, size_t size)
{
    TickWatch& watch = *static_cast<TickWatch*>(cookie);
    const ThreadClock::time_point now = ThreadClock::now();
    const double seconds = std::chrono::duration<double>(now - watch.last).count();
    watch.worstSeconds = std::max(watch.worstSeconds, seconds);
    ++watch.ticks;
    const Ball& ball = currentBall();
    if (!isFinite(ball.position()) || !isFinite(ball.velocity))
    {
        ++watch.nonFinite;
    }
    const Game& game = currentGame();
    if (game.isHoled())
    {
        watch.previous.reset();
    }
    else
    {
        if (watch.previous && crossesCourse(game, *watch.previous, ball.position()))
        {
            ++watch.crossings;
        }
        watch.previous = ball.position();
    }
    watch.last = ThreadClock::now();
    return static_cast<ssize_t>(size);
}

std::string configFor(Vector3 offset, float restitution)
{
    const Vector3 eye = offset + Vector3(0, 3, 23);
    const Vector3 start = offset + kStart;
    const Vector3 cup = offset + Vector3(0, 0, -10);
    return configWith({{4, restitution},
                       {11, eye.x},
                       {12, eye.y},
                       {13, eye.z},
                       {14, kBallRadius},
                       {15, start.x},
                       {16, start.y},
                       {17, start.z},
                       {19, cup.x},
                       {20, cup.y},
                       {21, cup.z}});
}

/// A course made the current game in a folder of its own, with a shot runner whose trace
/// lines feed a TickWatch. What the game says on standard error is kept for the test.
class PlayedCourse
{
public:
    PlayedCourse(const std::string& config, const std::string& level)
        : folder_(config, level)
    {
        testing::internal::CaptureStderr();
        currentGame();
        reshapeCallback(kWindowSize, kWindowSize);
        const cookie_io_functions_t functions = {nullptr, watchTick, nullptr, nullptr};
        trace_ = fopencookie(&watch, "w", functions);
        std::setvbuf(trace_, nullptr, _IOLBF, 0);
        runner_.emplace(host_, kMaxTicks, trace_);
    }
    ~PlayedCourse() { finish(); }
    PlayedCourse(const PlayedCourse&) = delete;
    PlayedCourse& operator=(const PlayedCourse&) = delete;

    /// Plays one stroke from wherever the ball lies, watched from its start.
    std::optional<StrokeResult> play(int number, const Stroke& stroke)
    {
        watch.last = ThreadClock::now();
        watch.previous = currentBall().position();
        return runner_->play(number, stroke);
    }

    /// Ends the game; returns what it said on standard error.
    std::string finish()
    {
        if (trace_)
        {
            std::fclose(trace_);
            trace_ = nullptr;
            discardGame();
            said_ = testing::internal::GetCapturedStderr();
        }
        return said_;
    }

    TickWatch watch;

private:
    TestCourse folder_;
    WindowlessHost host_;
    std::FILE* trace_ = nullptr;
    std::optional<ShotRunner> runner_;
    std::string said_;
};

class AdversarialCourse : public testing::TestWithParam<CourseCase>
{
};

TEST_P(AdversarialCourse, RandomStrokesStayFiniteAndEndInTime)
{
    const CourseCase& c = GetParam();
    std::mt19937 random(20261221);
    LevelBuilder level(c.offset);
    c.build(level, random);
    PlayedCourse course(configFor(c.offset, c.restitution), level.text());

    // Strokes that ran out of ticks, and those whose ball had left the room.
    int unfinished = 0;
    int escaped = 0;
    int holed = 0;
    int longest = 0;
    long nonFinitePoints = 0;
    const Clock::time_point begin = Clock::now();
    for (int number = 1; number <= kStrokes; ++number)
    {
        Stroke stroke;
        stroke.turn = uniform(random, -180, 180);
        stroke.backswing = uniform(random, 0, 45);
        const long crossingsBefore = course.watch.crossings;
        const std::optional<StrokeResult> result = course.play(number, stroke);
        ASSERT_TRUE(result) << "stroke " << number << " found the game not aiming";
        // Once holed, the ball is the cup's, and drops through the course to it.
        const bool watched = result->outcome != StrokeOutcome::Holed;
        bool left = false;
        for (const Vector3& point : result->path)
        {
            nonFinitePoints += isFinite(point) ? 0 : 1;
            left = left || (watched && !insideRoom(point - c.offset, c.depth));
        }
        escaped += left ? 1 : 0;
        unfinished += result->outcome == StrokeOutcome::StillMoving ? 1 : 0;
        holed += result->outcome == StrokeOutcome::Holed ? 1 : 0;
        longest = std::max(longest, result->ticks);
        const bool crossed = course.watch.crossings > crossingsBefore;
        if (left || crossed || result->outcome == StrokeOutcome::StillMoving)
        {
            std::printf("%s: stroke %d (%.9g:%.9g) %s the room%s: %s\n", c.name, number,
                        static_cast<double>(stroke.turn), static_cast<double>(stroke.backswing),
                        left ? "left" : "stayed in", crossed ? " through a surface" : "",
                        strokeSummary(*result).c_str());
        }
        // A stroke that did not come to rest on the course leaves the next one a fresh tee.
        if (result->outcome != StrokeOutcome::Rest && result->outcome != StrokeOutcome::NoSwing)
        {
            restartGame();
        }
    }
    const double totalSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const std::string said = course.finish();
    const TickWatch& watch = course.watch;

    EXPECT_EQ(nonFinitePoints, 0);
    EXPECT_EQ(watch.nonFinite, 0);
    // The step's own guard would hide a non-finite ball by putting it back; it must not fire.
    EXPECT_EQ(said.find("no longer a finite number"), std::string::npos) << said;
    // A tick whose work outlasts its 40 ms makes the game fall behind the clock.
    EXPECT_LT(watch.worstSeconds, kTickInterval / 1000.0);
    EXPECT_EQ(watch.crossings, 0) << "ticks in which the ball went through a surface";
    EXPECT_EQ(escaped, 0) << "strokes whose ball went through the room";
    EXPECT_EQ(unfinished, 0) << "strokes still moving after " << kMaxTicks << " ticks";
    std::printf("%s: %zu triangles, %d strokes (%d holed, %d left the room, %d unfinished, the "
                "longest %d ticks), %ld ticks in %.2f s, worst tick %.3f ms\n",
                c.name, level.triangleCount(), kStrokes, holed, escaped, unfinished, longest,
                watch.ticks, totalSeconds, watch.worstSeconds * 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Courses, AdversarialCourse, testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

/// A stroke from the tee of a course of the table that, before contacts caught a ball the
/// approach test had lost and a repeating stroke came to rest, went through a surface or never
/// ended.
struct PinnedStroke
{
    const char* course;
    float turn;
    float backswing;
    /// What became of it then.
    const char* before;
};

const PinnedStroke kPinnedStrokes[] = {
    {"Gutter55", -156, 30, "through a side and out of the room"},
    {"Gutter55", -140, 32.5f, "through a side and out of the room"},
    {"Gutter60", -152, 37.5f, "through a side and out of the room"},
    {"Gutter60", -148, 27.5f, "through a side and out of the room"},
    {"Gutter75", -180, 27.5f, "through a side and out of the room"},
    {"Gutter75", -172, 27.5f, "through a side and out of the room"},
    {"ShaftNarrowerThanTheBall", -180, 25, "through a wall and out of the room"},
    {"ShaftNarrowerThanTheBall", 0, 7.5f, "through a wall and out of the room"},
    {"DeepPit", -12, 7.5f, "through a wall and out of the room"},
    {"DeepPit", 12, 7.5f, "through a wall and out of the room"},
    {"WallTops", -168, 30, "into a wall over its top edge, met from the diagonal"},
    {"WallTops", -32, 15, "into a wall over its top edge, met from the diagonal"},
    {"StartInsideASteepFace", -180, 5, "through the face, to rest behind it"},
    {"StartInsideASteepFace", -164, 5, "through the face, to rest behind it"},
    {"BouncyRoom", -180, 10, "hopping in place for ever"},
    {"BouncyRoom", -180, 20, "hopping in place for ever"},
};

void PrintTo(const PinnedStroke& pinned, std::ostream* out)
{
    *out << pinned.course << " " << pinned.turn << ":" << pinned.backswing;
}

class PinnedAdversarialStroke : public testing::TestWithParam<PinnedStroke>
{
};

TEST_P(PinnedAdversarialStroke, NowStaysInAndEnds)
{
    const PinnedStroke& pinned = GetParam();
    SCOPED_TRACE(std::string("once ") + pinned.before);
    const CourseCase& c = courseNamed(pinned.course);
    std::mt19937 random(20261221);
    LevelBuilder level(c.offset);
    c.build(level, random);
    PlayedCourse course(configFor(c.offset, c.restitution), level.text());
    Stroke stroke;
    stroke.turn = pinned.turn;
    stroke.backswing = pinned.backswing;
    const std::optional<StrokeResult> result = course.play(1, stroke);
    course.finish();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, StrokeOutcome::Rest) << strokeSummary(*result);
    EXPECT_EQ(course.watch.crossings, 0);
    EXPECT_TRUE(insideRoom(result->path.back() - c.offset, c.depth)) << strokeSummary(*result);
}

INSTANTIATE_TEST_SUITE_P(Strokes, PinnedAdversarialStroke, testing::ValuesIn(kPinnedStrokes),
                         [](const auto& info) {
                             return std::string(info.param.course) + "_" +
                                    std::to_string(info.index);
                         });

/// Steps the game from `start` with `velocity`, as a stroke under way, until the ball rests;
/// returns the ticks it took, or kMaxTicks.
int ticksToRest(Game& game, Vector3 start, Vector3 velocity)
{
    Ball& ball = currentBall();
    ball.body.setPosition(start);
    ball.velocity = velocity;
    game.state = GameState::Moving;
    int tick = 0;
    while (tick < kMaxTicks && !game.isAiming())
    {
        game.step(kTickInterval / 1000.0f);
        ++tick;
    }
    return tick;
}

// A hop that repeats ends the stroke where it first comes back to an earlier step, in the air
// above the floor's contact height; a ball put back by hand starts the count again rather than
// meeting the steps of the hop before.
TEST(RepeatingHop, RestsOnceItRepeatsAndCountsAgainWhenPutBack)
{
    const CourseCase& c = courseNamed("BouncyRoom");
    std::mt19937 random(20261221);
    LevelBuilder level(c.offset);
    c.build(level, random);
    PlayedCourse course(configFor(c.offset, c.restitution), level.text());
    Game& game = currentGame();
    const Vector3 start = currentBall().position();
    game.launch(1.0f, 1.0f);
    const Vector3 launched = currentBall().velocity;
    const int first = ticksToRest(game, start, launched);
    EXPECT_LT(first, kMaxTicks);
    EXPECT_TRUE(game.isAiming());
    EXPECT_EQ(currentBall().speed(), 0.0f);
    EXPECT_GT(currentBall().position().y, kBallRadius + 0.01f) << "rested by the bounce itself";
    // Long enough for a step of one run to be the one kept from the run before.
    for (int again = 1; again <= 3; ++again)
    {
        EXPECT_EQ(ticksToRest(game, start, launched), first) << "put back " << again << " times";
    }
}

// On the bundled hole, both strokes once went through the top of the tee-end border from the
// diagonal, too deep in the planes of its top and its face for either, and came to rest beyond
// it, about z = 61.7.
TEST(BundledHoleBorder, HoldsBallsMetFromTheDiagonal)
{
    PlayedCourse course(fileBytes(sourcePath("data/config.txt")),
                        fileBytes(sourcePath("data/level.txt")));
    for (const float turn : {142.0f, -142.0f})
    {
        SCOPED_TRACE(turn);
        restartGame();
        Stroke stroke;
        stroke.turn = turn;
        stroke.backswing = 35;
        const std::optional<StrokeResult> result = course.play(1, stroke);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, StrokeOutcome::Rest) << strokeSummary(*result);
        // The border's face stands at z = 50, its top 0.3 deep.
        EXPECT_LT(result->path.back().z, 50.0f) << strokeSummary(*result);
        EXPECT_EQ(course.watch.crossings, 0);
    }
}

} // namespace
