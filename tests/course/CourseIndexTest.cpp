// The course index: a sweep asks only the surfaces that could answer, and gets the same answer.
#include "course/CourseIndex.h"

#include "course/TriangleShape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "headless/HeightField.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestCourse.h"
#include "tests/support/VectorAssertions.h"
#include "toolkit/ShotRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

// Both ways of asking pass these same two constants through ask(), so a difference between them
// can only come from which surfaces were asked.
constexpr float kTolerance = 0.01f;
constexpr float kRestThreshold = 0.452f;

/// One sweep as the step forms it: the ball's centre from `start` to `end`.
struct Sweep
{
    // The path of the ball's centre, not of its surface; `radius` has to be added to get the space
    // the ball covers.
    Segment segment;
    float speed = 1.0f;
    float radius = 0.2f;
    Vector3 centre;
    // Radius of a sphere around `centre` that holds the ball at every point of the segment. The
    // index and a triangle's first test both work from this sphere, not from the segment.
    float sweepRadius = 0.0f;
};

// Derives the bounding sphere from the two ends. From (0, 0, 0) to (0.8, 0, 0) with radius 0.2,
// the centre is (0.4, 0, 0), the sweep radius 0.4 + 0.2 = 0.6, and the speed 0.8 / 0.04 = 20.
Sweep makeSweep(Vector3 start, Vector3 end, float radius)
{
    Sweep sweep;
    sweep.segment = {start, end};
    sweep.speed = (end - start).length() / 0.04f;
    sweep.radius = radius;
    sweep.centre = (start + end) / 2.0f;
    sweep.sweepRadius = (start - sweep.centre).length() + radius;
    return sweep;
}

/// What the step takes from asking a list of surfaces: the winner and its outputs.
struct Contact
{
    // Starting at kNoContact means that a surface answering exactly that value never becomes the
    // winner.
    float fraction = kNoContact;
    Vector3 velocity;
    Vector3 normal;
    // Position of the winner in the surface list, or -1 when nothing was touched; signed so that
    // -1 cannot be confused with surface 0.
    long surface = -1;
};

float ask(const Surface& surface, const Sweep& sweep, Vector3& velocity, Vector3& normal)
{
    return surface.collide(sweep.segment, sweep.speed, sweep.radius, kTolerance, kRestThreshold,
                           sweep.centre, sweep.sweepRadius, velocity, normal);
}

// Keeps the smallest fraction over the surfaces listed in `asked`, in the order listed. It serves
// both the index's candidates and the full list, so the two results differ only if the lists lead
// to different winners.
template <typename Indices>
Contact earliest(const std::vector<Surface>& surfaces, const Indices& asked, const Sweep& sweep)
{
    Contact best;
    for (const auto index : asked)
    {
        // New outputs for each surface, so values written by a surface that loses cannot leak into
        // the winner's.
        Vector3 velocity;
        Vector3 normal;
        const float fraction = ask(surfaces[index], sweep, velocity, normal);
        // Strictly less, so on a tie the surface asked first wins. If surfaces 4 and 9 both answer
        // 0.3, ascending order gives 4 and descending order would give 9; this is why the
        // candidates must come in ascending order.
        if (fraction < best.fraction)
        {
            best = {fraction, velocity, normal, static_cast<long>(index)};
        }
    }
    return best;
}

/// Random rolling ground, a few walls standing on it, long thin slivers and a huge triangle,
/// so that the grid holds triangles of very different sizes and some are asked always.
class RandomCourse
{
public:
    RandomCourse(std::uint32_t seed, int triangles)
        : random_(seed)
    {
        const HeightField field(triangles, seed);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        std::vector<Vector3> vertices = field.level.vertices;
        for (Vector3& vertex : vertices)
        {
            // Heights are shifted in the shared vertex list before any triangle is made, so
            // neighbours that share a vertex still meet there.
            vertex.y += jitter(random_);
        }
        for (const LevelTriangle& triangle : field.level.triangles)
        {
            add({vertices[static_cast<size_t>(triangle.indices[0])],
                 vertices[static_cast<size_t>(triangle.indices[1])],
                 vertices[static_cast<size_t>(triangle.indices[2])]});
        }
        halfWidth = 0.5f * static_cast<float>(field.columns);
        std::uniform_real_distribution<float> across(-halfWidth, halfWidth);
        for (int wall = 0; wall < 20; ++wall)
        {
            const Vector3 foot(across(random_), 0.0f, across(random_));
            const Vector3 along(across(random_) * 0.2f, 0.0f, across(random_) * 0.2f);
            // Together with the next triangle this forms an upright rectangle 1.5 high, standing
            // on the line from `foot` to `foot + along` at height 0.
            add({foot, foot + along, foot + along + Vector3(0.0f, 1.5f, 0.0f)});
            add({foot, foot + along + Vector3(0.0f, 1.5f, 0.0f), foot + Vector3(0.0f, 1.5f, 0.0f)});
        }
        for (int sliver = 0; sliver < 5; ++sliver)
        {
            const Vector3 from(across(random_), 0.2f, across(random_));
            // Runs from `from` to its mirror point across the origin, while the third corner lies
            // only 0.05 away in x and z. The bounding sphere is therefore large although the
            // triangle has hardly any area.
            add({from, Vector3(-from.x, 0.3f, -from.z), from + Vector3(0.05f, 0.0f, 0.05f)});
        }
        // Reaches three half-widths out, below the rest of the course at height -1, so it is far
        // larger than any ground triangle.
        add({Vector3(-3 * halfWidth, -1, -3 * halfWidth), Vector3(0, -1, 3 * halfWidth),
             Vector3(3 * halfWidth, -1, -3 * halfWidth)});
        // No area: its own test answers 1.0 before anything else.
        add({Vector3(1, 0.1f, 1), Vector3(2, 0.1f, 2), Vector3(3, 0.1f, 3)});
        // Sweeps may start up to a fifth of a half-width beyond the ground's half-width, so some
        // of them find little or nothing to touch.
        low_ = Vector3(-1.2f * halfWidth, -1.0f, -1.2f * halfWidth);
        high_ = Vector3(1.2f * halfWidth, 2.5f, 1.2f * halfWidth);
    }

    /// The triangles of `level`, and sweeps anywhere around them.
    RandomCourse(std::uint32_t seed, const Level& level)
        : random_(seed)
    {
        // Starts the box at a real vertex; the level must have at least one, since front() on an
        // empty vector is undefined.
        low_ = high_ = level.vertices.front();
        for (const Vector3& vertex : level.vertices)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                // Leaves a margin of 1 on each side: vertices between x = 0 and x = 10 give starts
                // from -1 to 11.
                low_[axis] = std::min(low_[axis], vertex[axis] - 1.0f);
                high_[axis] = std::max(high_[axis], vertex[axis] + 1.0f);
            }
        }
        for (const LevelTriangle& triangle : level.triangles)
        {
            add({level.vertices[static_cast<size_t>(triangle.indices[0])],
                 level.vertices[static_cast<size_t>(triangle.indices[1])],
                 level.vertices[static_cast<size_t>(triangle.indices[2])]});
        }
    }

    // The checks that cast a shape back to TriangleShape by reference rely on this being the way a
    // RandomCourse gains surfaces; another kind of shape would make the cast throw.
    void add(const Vector3Triple& corners)
    {
        surfaces.emplace_back(std::make_unique<TriangleShape>(corners, Vector3(0.5f, 0.5f, 0.5f)),
                              0.45f, 0.4f);
    }

    /// A sweep near the ground, from a crawl to a fast flight, with a ball from tiny to large.
    Sweep randomSweep()
    {
        std::uniform_real_distribution<float> alongX(low_.x, high_.x);
        std::uniform_real_distribution<float> height(low_.y, high_.y);
        std::uniform_real_distribution<float> alongZ(low_.z, high_.z);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // Length and radius are drawn as powers of ten, so tiny values come up as often as large
        // ones. Lengths run from 0.000001 to about 32, and radii from 0.0001 to about 3.2.
        std::uniform_real_distribution<float> exponent(-6.0f, 1.5f);
        std::uniform_real_distribution<float> radiusExponent(-4.0f, 0.5f);
        const Vector3 start(alongX(random_), height(random_), alongZ(random_));
        Vector3 direction(unit(random_), unit(random_), unit(random_));
        // Unit length first, so that `length` alone decides how far the ball travels.
        direction.normalize();
        const float length = std::pow(10.0f, exponent(random_));
        return makeSweep(start, start + direction * length,
                         std::pow(10.0f, radiusExponent(random_)));
    }

    // A surface's position here is the number that the index's candidates and Contact::surface
    // refer to, so the order must not change once an index is built.
    std::vector<Surface> surfaces;
    // Set from the ground's column count; a course made from a level leaves it at 0.
    float halfWidth = 0.0f;

private:
    // One generator feeds both the constructor and randomSweep, so a seed fixes the course and its
    // sweeps. An extra draw anywhere changes everything drawn after it.
    std::mt19937 random_;
    /// The box the sweeps start in.
    Vector3 low_;
    Vector3 high_;
};

/// Every triangle the index leaves out rejects the sweep in its first test, answering exactly
/// 1.0 and writing nothing, and the candidates come in strictly ascending order.
void expectLeftOutSurfacesReject(const std::vector<Surface>& surfaces,
                                 const std::vector<std::uint32_t>& candidates, const Sweep& sweep)
{
    // Strict order also rules out duplicates, and the walk below depends on it to match candidates
    // against surfaces in one pass.
    for (size_t index = 1; index < candidates.size(); ++index)
    {
        ASSERT_LT(candidates[index - 1], candidates[index]);
    }
    size_t next = 0;
    for (size_t index = 0; index < surfaces.size(); ++index)
    {
        // Steps through both lists together. With candidates 1 and 4 out of six surfaces, 1 and 4
        // are skipped here and 0, 2, 3 and 5 go on to be checked.
        if (next < candidates.size() && candidates[next] == index)
        {
            ++next;
            continue;
        }
        // Its own first test, exactly as the triangle makes it, must reject the sweep: an
        // answer of 1.0 from a later test would hide an index that cuts too close.
        const auto& triangle = dynamic_cast<const TriangleShape&>(*surfaces[index].shape);
        const float reach = sweep.sweepRadius + triangle.boundingRadius;
        const float squaredDistance = (sweep.centre - triangle.centroid).squaredLength();
        // Strict, because a triangle whose bounding sphere exactly touches the sweep's goes on
        // past its first test and so must not be left out.
        ASSERT_LT(reach * reach, squaredDistance) << "surface " << index << " was left out";
        // Values no check here would expect as an answer, so a write to either output by a
        // rejecting surface shows up below.
        const Vector3 untouched(-7.0f, -7.0f, -7.0f);
        Vector3 velocity = untouched;
        Vector3 normal = untouched;
        ASSERT_TRUE(sameBits(ask(surfaces[index], sweep, velocity, normal), kNoContact))
            << "surface " << index << " was left out but touches the sweep";
        ASSERT_TRUE(sameBits(velocity, untouched) && sameBits(normal, untouched));
    }
}

// Both contacts come from the same arithmetic on the same surfaces, so they must agree exactly and
// no tolerance is allowed. When neither way touches anything, two default contacts are compared.
void expectSameContact(const Contact& indexed, const Contact& full)
{
    EXPECT_EQ(indexed.surface, full.surface);
    EXPECT_TRUE(sameBits(indexed.fraction, full.fraction));
    EXPECT_TRUE(sameBits(indexed.velocity, full.velocity));
    EXPECT_TRUE(sameBits(indexed.normal, full.normal));
}

/// Asks the course for `count` random sweeps both ways; returns how many touched something.
int compareRandomSweeps(RandomCourse& course, int count)
{
    // Built once and used for all the sweeps, since the surfaces stay as they are while the sweeps
    // are drawn.
    const CourseIndex index(course.surfaces);
    std::vector<std::uint32_t> candidates;
    // The numbers 0 to n - 1 in ascending order, so asking everything settles ties the same way as
    // asking the candidates.
    std::vector<std::uint32_t> everything(course.surfaces.size());
    for (size_t surface = 0; surface < everything.size(); ++surface)
    {
        everything[surface] = static_cast<std::uint32_t>(surface);
    }
    int contacts = 0;
    // A failed ASSERT in the helper returns only from the helper, so the loop checks for it
    // itself; otherwise one bad index could report thousands of failures.
    for (int attempt = 0; attempt < count && !testing::Test::HasFatalFailure(); ++attempt)
    {
        const Sweep sweep = course.randomSweep();
        EXPECT_TRUE(index.collect(sweep.centre, sweep.sweepRadius, candidates));
        expectLeftOutSurfacesReject(course.surfaces, candidates, sweep);
        const Contact full = earliest(course.surfaces, everything, sweep);
        expectSameContact(earliest(course.surfaces, candidates, sweep), full);
        // Counted from the full answer, so an index that misses contacts cannot lower the count.
        contacts += full.surface >= 0 ? 1 : 0;
    }
    return contacts;
}

TEST(CourseIndexSweeps, RandomSweepsGetTheContactsOfAskingEverySurface)
{
    constexpr int kSweeps = 2000;
    for (const std::uint32_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomCourse course(seed, 1500);
        // Makes sure the course really has surfaces outside the grid; without them the merging of
        // the two kinds of candidate would go untested.
        EXPECT_GT(CourseIndex(course.surfaces).alwaysAskedCount(), 0u);
        // Enough of them land on something for the comparison to mean anything.
        EXPECT_GT(compareRandomSweeps(course, kSweeps), kSweeps / 20);
    }
}

TEST(CourseIndexSweeps, RandomSweepsOverTheBundledHoleGetTheSameContacts)
{
    std::ifstream file(sourcePath("data/level.txt"));
    RandomCourse course(4, readLevel(file, "level.txt"));
    constexpr int kSweeps = 4000;
    // More than 80 of the 4000 sweeps must touch something, or the comparison would mostly match
    // one empty contact with another.
    EXPECT_GT(compareRandomSweeps(course, kSweeps), kSweeps / 50);
}

// Where a triangle's bounding sphere just touches the sweep's, equality goes on in its own
// test, and a float step nearer must be asked; the grid's bounds must not cut there.
TEST(CourseIndexSweeps, SweepsGrazingABoundingSphereAskTheTriangle)
{
    RandomCourse course(7, 600);
    const CourseIndex index(course.surfaces);
    std::vector<std::uint32_t> candidates;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> radius(0.01f, 1.0f);
    // Every third surface is enough to reach ground, walls and slivers without trying all of them.
    for (size_t surface = 0; surface < course.surfaces.size(); surface += 3)
    {
        const auto& triangle = dynamic_cast<const TriangleShape&>(*course.surfaces[surface].shape);
        // At least 0.01, so the ball stays positive once 0.0001 is taken off below. makeSweep adds
        // that 0.0001 back as half the sweep's length, which brings the sweep's sphere to this
        // radius again, up to rounding.
        const float sweepRadius = radius(random);
        const float reach = sweepRadius + triangle.boundingRadius;
        for (const Vector3 direction : {Vector3(1, 0, 0), Vector3(0, 0, -1)})
        {
            // Puts the two spheres in touch, up to rounding: their centres lie one `reach` apart
            // along x or along -z.
            Vector3 centre = triangle.centroid + direction * reach;
            for (int step = 0; step < 3; ++step)
            {
                // A tiny vertical sweep around the grazing centre.
                const Sweep sweep = makeSweep(centre + Vector3(0, 1e-4f, 0),
                                              centre - Vector3(0, 1e-4f, 0), sweepRadius - 1e-4f);
                ASSERT_TRUE(index.collect(sweep.centre, sweep.sweepRadius, candidates));
                expectLeftOutSurfacesReject(course.surfaces, candidates, sweep);
                // Moves the centre to the neighbouring float, outwards along the chosen direction;
                // the other horizontal coordinate moves by one float too. The three tries thus
                // cover the touching point and the two positions just past it.
                centre.x = std::nextafter(centre.x, direction.x > 0 ? 1e30f : -1e30f);
                centre.z = std::nextafter(centre.z, direction.z < 0 ? -1e30f : 1e30f);
            }
        }
    }
}

TEST(CourseIndexSweeps, SweepsThatCannotBeBoundedAskEverySurface)
{
    RandomCourse course(5, 200);
    const CourseIndex index(course.surfaces);
    // Filled beforehand, so the test sees whether collect empties the list even when it returns
    // false.
    std::vector<std::uint32_t> candidates{1, 2, 3};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Unbounded
    {
        const char* name;
        Vector3 centre;
        float radius;
    };
    // In the last case the radius itself is finite, but its square, 1e40, is beyond the largest
    // float, about 3.4e38.
    const Unbounded kCases[] = {
        {"NaN height", {0, nan, 0}, 1.0f},
        {"infinite x", {infinity, 0, 0}, 1.0f},
        {"NaN radius", {0, 0, 0}, nan},
        {"infinite radius", {0, 0, 0}, infinity},
        {"radius that squares to infinity", {0, 0, 0}, 1e20f},
    };
    for (const Unbounded& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // False tells the caller that the list says nothing about this sweep. An empty list with
        // true would instead mean that no surface needs asking.
        EXPECT_FALSE(index.collect(c.centre, c.radius, candidates));
        EXPECT_TRUE(candidates.empty());
    }
    // Far off the course but finite: only the surfaces asked always.
    ASSERT_TRUE(index.collect(Vector3(1e7f, 0, 1e7f), 1.0f, candidates));
    // No grid triangle may be returned for a place this far away, so the count must equal that of
    // the surfaces asked always.
    EXPECT_EQ(candidates.size(), index.alwaysAskedCount());
}

TEST(CourseIndexSweeps, ShapesOtherThanTrianglesAndNonFiniteTrianglesAreAskedAlways)
{
    std::vector<Surface> surfaces;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Finite and near the origin, about 7 units from the sweep below, so the grid has to leave it
    // out.
    surfaces.emplace_back(std::make_unique<TriangleShape>(
                              Vector3Triple({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), Vector3(1, 0, 0)),
                          0.3f, 0.4f);
    // One NaN corner leaves this triangle without usable bounds. It is the one surface counted as
    // asked always, and it must turn up however far away the sweep is.
    surfaces.emplace_back(std::make_unique<TriangleShape>(
                              Vector3Triple({nan, 0, 0}, {0, 0, 1}, {1, 0, 0}), Vector3(1, 0, 0)),
                          0.3f, 0.4f);
    surfaces.emplace_back(std::make_unique<TriangleShape>(
                              Vector3Triple({5, 0, 5}, {5, 0, 6}, {6, 0, 5}), Vector3(1, 0, 0)),
                          0.3f, 0.4f);
    const CourseIndex index(surfaces);
    EXPECT_EQ(index.surfaceCount(), 3u);
    EXPECT_EQ(index.alwaysAskedCount(), 1u);
    std::vector<std::uint32_t> candidates;
    ASSERT_TRUE(index.collect(Vector3(5.3f, 0.5f, 5.3f), 0.3f, candidates));
    // Surface 1 is asked always and surface 2 comes from the grid; they must arrive merged into
    // one ascending list.
    EXPECT_EQ(candidates, (std::vector<std::uint32_t>{1, 2}));
}

/// The trace the shot tool writes for `strokes` on the course in the working directory, with
/// the index or asking every surface.
std::string traceOf(const std::vector<Stroke>& strokes, bool askEverySurface)
{
    // Drops any game left from before, so that the flag set below lands on the game these strokes
    // are played in.
    discardGame();
    RecordingHost host;
    currentGame().askEveryCourseSurface = askEverySurface;
    char* buffer = nullptr;
    size_t size = 0;
    // The stream allocates and grows `buffer` itself; pointer and size are only valid after a
    // flush or a close.
    std::FILE* trace = open_memstream(&buffer, &size);
    ShotRunner runner(host, 400, trace);
    int number = 1;
    // The strokes follow one another in one game, so a difference in an early stroke can carry on
    // into the later ones.
    for (const Stroke& stroke : strokes)
    {
        runner.play(number++, stroke);
    }
    // Must come before `buffer` and `size` are read, because closing is what brings them up to
    // date.
    std::fclose(trace);
    std::string text(buffer, size);
    // The caller owns the memory from open_memstream; it is freed only after `text` has taken its
    // copy.
    std::free(buffer);
    // Leaves no game behind that still has askEveryCourseSurface set.
    discardGame();
    return text;
}

// Sets only the turn and the backswing; the other members of Stroke keep their defaults.
Stroke stroke(float turn, float backswing)
{
    Stroke played;
    played.turn = turn;
    played.backswing = backswing;
    return played;
}

struct StrokeCourse
{
    const char* name;
    // The text of the configuration file, not its path; `level` likewise holds the text of the
    // level file.
    std::string config;
    std::string level;
    std::vector<Stroke> strokes;
};

TEST(CourseIndexStrokes, WholeStrokesTraceTheSameEitherWay)
{
    const HeightField hills(10000, 3);
    RandomCourse walled(9, 3000);
    // The walled course as a level file: its triangles one after another, three vertices each.
    Level walledLevel;
    // Writes the triangles out with no shared vertices: triangle k takes vertices 3k, 3k + 1 and
    // 3k + 2.
    for (const Surface& surface : walled.surfaces)
    {
        const auto& triangle = dynamic_cast<const TriangleShape&>(*surface.shape);
        LevelTriangle entry;
        for (int corner = 0; corner < 3; ++corner)
        {
            // Read before the push, so the current size is the position the new vertex is about to
            // take.
            entry.indices[corner] = static_cast<int>(walledLevel.vertices.size());
            walledLevel.vertices.push_back(triangle.vertices.row(corner));
        }
        entry.colour = Vector3(0.0f, -1.0f, 0.0f);
        walledLevel.triangles.push_back(entry);
    }
    // Same size and seed as the field inside `walled`, so its configuration fits that ground. Only
    // the configuration is used; the level comes from walledLevel.
    const HeightField walledField(3000, 9);
    const std::vector<StrokeCourse> courses = {
        {"bundled hole",
         fileBytes(sourcePath("data/config.txt")),
         fileBytes(sourcePath("data/level.txt")),
         {stroke(0, 45), stroke(-12, 30), stroke(-1.4f, 12), stroke(20, 40)}},
        {"10k hills",
         hills.configText,
         levelText(hills.level),
         {stroke(0, 12), stroke(40, 8), stroke(-70, 15), stroke(150, 10)}},
        {"walled bumps",
         walledField.configText,
         levelText(walledLevel),
         {stroke(0, 20), stroke(90, 25), stroke(-45, 30), stroke(180, 20)}},
    };
    for (const StrokeCourse& c : courses)
    {
        SCOPED_TRACE(c.name);
        // Lives through both traces, so the two runs read the same files.
        TestCourse folder(c.config, c.level);
        const std::string indexed = traceOf(c.strokes, false);
        const std::string full = traceOf(c.strokes, true);
        // Two empty or very short traces would also be equal, so the indexed one must first show
        // that the strokes were really played.
        EXPECT_GT(std::count(indexed.begin(), indexed.end(), '\n'), 100);
        // Compared inside EXPECT_TRUE, so a failure prints one short message and not two whole
        // traces.
        EXPECT_TRUE(indexed == full) << "the traces differ";
    }
}

} // namespace
