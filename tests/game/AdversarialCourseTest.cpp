// Courses built to break the step: slivers, specks, far-off coordinates, stacked copies, tight
// boxes, deep pits and cracks, each played with a few hundred random strokes the way
// brimlow-shot plays them. No stroke may hang a step, leave the floats or run on for ever.
#include "app/Window.h"
#include "ball/Ball.h"
#include "game/Current.h"
#include "game/Game.h"
#include "headless/WindowlessHost.h"
#include "tests/support/TestCourse.h"
#include "tools/brimlow-shot/ShotRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <sstream>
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
// Two minutes of play: a stroke on any of these courses is over long before.
constexpr int kMaxTicks = 3000;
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
    /// A fault this course shows, not yet mended, for which its strokes may leave the room
    /// through the course or never end.
    const char* knownFault = nullptr;
};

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
    {"FarOutOnEveryAxis",
     {999000, 999000, -999000},
     [](LevelBuilder& level, std::mt19937&) { level.room(); },
     0.0f,
     "heights there are 0.0625 apart, coarser than the contact tolerance, and a ball rolling on "
     "the floor may never come to rest"},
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
    {"DeepPit",
     {0, 0, 0},
     [](LevelBuilder& level, std::mt19937&) {
         level.room(-0.5f, 0.5f, 13.0f, 14.0f);
         level.box({-0.5f, -100, 13.0f}, {0.5f, 0, 14.0f}, true);
     },
     100.0f,
     "falling down the shaft against one wall, the ball drifts into the next one at less than "
     "the rest threshold, meets no contact, ends up with its centre behind it and later leaves "
     "through it"},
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
     1.0f,
     "a ball wedged between the two sides of the crack can be pushed through one of them"},
};

/// What the per-tick trace lines let the test see: the processor time each tick took, and
/// the ball.
struct TickWatch
{
    ThreadClock::time_point last;
    double worstSeconds = 0.0;
    long ticks = 0;
    long nonFinite = 0;
};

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
    watch.last = ThreadClock::now();
    return static_cast<ssize_t>(size);
}

std::string configFor(Vector3 offset)
{
    const Vector3 eye = offset + Vector3(0, 3, 23);
    const Vector3 start = offset + kStart;
    const Vector3 cup = offset + Vector3(0, 0, -10);
    return configWith({{11, eye.x},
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

class AdversarialCourse : public testing::TestWithParam<CourseCase>
{
};

TEST_P(AdversarialCourse, RandomStrokesStayFiniteAndEndInTime)
{
    const CourseCase& c = GetParam();
    std::mt19937 random(20261221);
    LevelBuilder level(c.offset);
    c.build(level, random);
    TestCourse course(configFor(c.offset), level.text());
    WindowlessHost host;
    testing::internal::CaptureStderr();
    currentGame();
    reshapeCallback(kWindowSize, kWindowSize);

    TickWatch watch;
    cookie_io_functions_t functions = {nullptr, watchTick, nullptr, nullptr};
    std::FILE* trace = fopencookie(&watch, "w", functions);
    ASSERT_NE(trace, nullptr);
    std::setvbuf(trace, nullptr, _IOLBF, 0);
    ShotRunner runner(host, kMaxTicks, trace);

    // Strokes that ran out of ticks, and those of them whose ball had left the room.
    int unfinished = 0;
    int escaped = 0;
    int holed = 0;
    long nonFinitePoints = 0;
    const Clock::time_point begin = Clock::now();
    for (int number = 1; number <= kStrokes; ++number)
    {
        Stroke stroke;
        stroke.turn = uniform(random, -180, 180);
        stroke.backswing = uniform(random, 0, 45);
        watch.last = ThreadClock::now();
        const std::optional<StrokeResult> result = runner.play(number, stroke);
        ASSERT_TRUE(result) << "stroke " << number << " found the game not aiming";
        bool left = false;
        for (const Vector3& point : result->path)
        {
            nonFinitePoints += isFinite(point) ? 0 : 1;
            left = left || !insideRoom(point - c.offset, c.depth);
        }
        escaped += left ? 1 : 0;
        unfinished += result->outcome == StrokeOutcome::StillMoving ? 1 : 0;
        holed += result->outcome == StrokeOutcome::Holed ? 1 : 0;
        if (left || result->outcome == StrokeOutcome::StillMoving)
        {
            std::printf("%s: stroke %d (%.9g:%.9g) %s the room: %s\n", c.name, number,
                        static_cast<double>(stroke.turn), static_cast<double>(stroke.backswing),
                        left ? "left" : "stayed in", strokeSummary(*result).c_str());
        }
        // A stroke that did not come to rest on the course leaves the next one a fresh tee.
        if (result->outcome != StrokeOutcome::Rest && result->outcome != StrokeOutcome::NoSwing)
        {
            restartGame();
        }
    }
    const double totalSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::fclose(trace);
    discardGame();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(nonFinitePoints, 0);
    EXPECT_EQ(watch.nonFinite, 0);
    // The step's own guard would hide a non-finite ball by putting it back; it must not fire.
    EXPECT_EQ(said.find("no longer a finite number"), std::string::npos) << said;
    // A tick whose work outlasts its 40 ms makes the game fall behind the clock.
    EXPECT_LT(watch.worstSeconds, kTickInterval / 1000.0);
    // A course with a known fault is still played for the checks above.
    if (!c.knownFault)
    {
        EXPECT_EQ(escaped, 0) << "strokes whose ball went through the room";
        EXPECT_EQ(unfinished, 0) << "strokes still moving after " << kMaxTicks << " ticks";
    }
    std::printf("%s: %zu triangles, %d strokes (%d holed, %d left the room, %d unfinished), %ld "
                "ticks in %.2f s, worst tick %.3f ms\n",
                c.name, level.triangleCount(), kStrokes, holed, escaped, unfinished, watch.ticks,
                totalSeconds, watch.worstSeconds * 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Courses, AdversarialCourse, testing::ValuesIn(kCourses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
