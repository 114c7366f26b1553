// The game's construction, launch, restart, refusal of bad files, and the simulation tick.
#include "app/Window.h"
#include "ball/Ball.h"
#include "course/HoleShape.h"
#include "course/TriangleShape.h"
#include "diagnostics/DataError.h"
#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ExpectDataError.h"
#include "tests/support/GameFixture.h"
#include "tests/support/VectorAssertions.h"
#include "view/Camera.h"
#include "view/Club.h"
#include "view/Sky.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Builds real games from small course files, drives them with launches, steps, ticks, restarts and
// reloads, and checks the ball, camera, club, sky and GL names behind the current game. The first
// currentGame() call builds the game and later calls return the same one until it is discarded or
// replaced, so files must be written before that call. Loops over broken or missing files
// therefore discard the game at the end of each pass. After a successful restart or reload the
// objects must be fetched again; after a refused one the old references still hold.
constexpr float kTolerance = 1e-5f;
// Launch velocities are checked against the rounded values of the worked examples.
constexpr float kLaunchTolerance = 0.01f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kDegreesPerRadian = 180.0f / 3.1415926f;

/// A 4 × 4 uncompressed 24-bit BMP of one colour; its 12-byte rows need no padding.
std::string tinyBmp()
{
    // Red is 0x40 here, so the reload test can tell this image from its replacement, whose red is
    // 0xFF.
    return bytesOf(oneColourBmp(4, 4, {0x40, 0xC0, 0x40}));
}

/// Each test builds its games from the flat course, or from files it writes first.
using GameLifecycle = GameFixture;

TEST_F(GameLifecycle, ConstructionPublishesTheConfiguredSceneAndAims)
{
    Game& game = currentGame();

    // A second call must hand back the same game, not build another.
    EXPECT_EQ(&currentGame(), &game);
    EXPECT_TRUE(hasCurrentGame());
    EXPECT_TRUE(game.isAiming());
    EXPECT_EQ(game.tolerance, 0.01f);
    EXPECT_EQ(game.gravity, 9.8f);
    EXPECT_NEAR(game.launchElevation, 0.5235988f, kTolerance);

    EXPECT_TRUE(sameComponents(currentBall().position(), {0, 0.25f, 15}));
    EXPECT_EQ(currentBall().radius(), 0.25f);
    EXPECT_EQ(currentBall().speed(), 0.0f);

    // The eye (0, 3, 23) lies behind the ball along +z: a heading of a quarter turn.
    EXPECT_TRUE(sameComponents(currentCamera().target, {0, 0.25f, 15}));
    EXPECT_NEAR(currentCamera().yaw(), kHalfPi, kTolerance);
    // The configured eye is not used as it stands: it is (0, 2.75, 8) from the ball, a length of
    // about 8.46, yet the camera's eye must end up 8 away.
    EXPECT_NEAR((currentCamera().eye - currentCamera().target).length(), 8.0f, kTolerance);

    EXPECT_EQ(currentClub().scale, 0.05f);
    EXPECT_EQ(currentClub().power, 0.5f);
    EXPECT_EQ(currentClub().backswing, 0.0f);
    // The aim is 90 degrees less the camera's yaw, and a quarter turn leaves 0. The tolerance is
    // wider than elsewhere because the value is in degrees.
    EXPECT_NEAR(currentClub().aim, 0.0f, 1e-4f);
    EXPECT_EQ(currentSky().radius(), 400.0f);

    // Stops here if there is no cup, since the checks that follow read through the optional.
    ASSERT_TRUE(game.cup.has_value());
    EXPECT_EQ(game.cup->friction, 0.0f);
    EXPECT_EQ(game.cup->restitution, 1.0f);
    // The pointer form of dynamic_cast gives null for another shape, which the assertion then
    // catches before the radius is read.
    const auto* hole = dynamic_cast<const HoleShape*>(game.cup->shape.get());
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->radius, 0.5f);
    EXPECT_TRUE(sameComponents(hole->position, {0, 0, -10}));

    ASSERT_EQ(game.courseSurfaces.size(), 2u);
    for (const Surface& surface : game.courseSurfaces)
    {
        EXPECT_EQ(surface.friction, 0.3f);
        EXPECT_EQ(surface.restitution, 0.4f);
    }
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    discardGame();
    EXPECT_FALSE(hasCurrentGame());
}

// A launch from a given velocity. The heading is in radians, measured from +x towards +z.
struct LaunchCase
{
    const char* name;
    Vector3 velocityBefore;
    float heading;
    Vector3 expected;
};

// Speed 10 at 30 degrees gives 10 × cos 30° = 8.66 along the ground and 10 × sin 30° = 5 upwards.
// Heading -1.57 is just short of a quarter turn and leaves about 0.007 on x, inside the launch
// tolerance. In the last case (1, -1, 0) + (8.66, 5, 0) = (9.66, 4, 0).
const LaunchCase kLaunchCases[] = {
    {"AlongX", {0, 0, 0}, 0.0f, {8.66f, 5.0f, 0}},
    {"AlongMinusZ", {0, 0, 0}, -1.57f, {0, 5.0f, -8.66f}},
    {"AddsToTheVelocity", {1, -1, 0}, 0.0f, {9.66f, 4.0f, 0}},
};

TEST_F(GameLifecycle, LaunchAddsTheVelocityAtTheConfiguredElevationAndMoves)
{
    Game& game = currentGame();
    for (const LaunchCase& c : kLaunchCases)
    {
        SCOPED_TRACE(c.name);
        // One game serves all the cases and each launch leaves it moving, so the state and the
        // velocity are set back first.
        game.state = GameState::Aiming;
        currentBall().velocity = c.velocityBefore;

        game.launch(10.0f, c.heading);

        EXPECT_TRUE(game.isMoving());
        EXPECT_TRUE(nearComponents(currentBall().velocity, c.expected, kLaunchTolerance));
    }
}

TEST_F(GameLifecycle, RestartWhileMovingGivesAFreshAimingGameFromTheFilesAsTheyAreNow)
{
    Game& game = currentGame();
    game.launch(10.0f, 0.0f);
    for (int call = 0; call < 3; ++call)
    {
        game.step(0.04f);
    }
    ASSERT_TRUE(game.isMoving());
    // Numbers 15 and 17 are the ball's starting x and z. They change on disk while the game runs,
    // so the new start shows that the restart read the file again.
    course.write("config.txt", configWith({{15, 3.0f}, {17, 10.0f}}));

    restartGame();

    Game& fresh = currentGame();
    EXPECT_TRUE(fresh.isAiming());
    const Vector3 start(3.0f, 0.25f, 10.0f);
    EXPECT_TRUE(sameComponents(currentBall().position(), start));
    EXPECT_EQ(currentBall().speed(), 0.0f);
    EXPECT_TRUE(sameComponents(currentCamera().target, start));
    // Looking from the configured eye (0, 3, 23) towards the new start.
    EXPECT_NEAR(currentCamera().yaw(), std::atan2(13.0f, -3.0f), kTolerance);
    EXPECT_EQ(currentClub().backswing, 0.0f);
    // From the new start the yaw is about 103 degrees, so the aim is about -13: the club follows
    // the camera rather than returning to 0.
    EXPECT_NEAR(currentClub().aim, 90.0f - currentCamera().yaw() * kDegreesPerRadian, 1e-4f);
    EXPECT_EQ(fresh.courseSurfaces.size(), 2u);
}

using GameLifecycleDeathTest = GameFixture;

TEST_F(GameLifecycleDeathTest, AccessorsAssertOnceTheirGameIsDiscarded)
{
#ifdef NDEBUG
    // This returns from the test, so the death checks still compile in such a build but do not
    // run.
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    // A game is built first, so the accessors had objects to return; the deaths then show that
    // discarding took them away and that an accessor does not build a game itself.
    currentGame();
    discardGame();
    // Each death check runs its statement in a child process, so an abort there does not end this
    // test. The text is matched against what the assertion prints.
    EXPECT_DEATH(currentCamera(), "its camera");
    EXPECT_DEATH(currentBall(), "its ball");
    EXPECT_DEATH(currentClub(), "its club");
    EXPECT_DEATH(currentSky(), "its sky");
}

// A file to spoil or remove under a running game, and the message the restart must give.
struct BrokenFileCase
{
    const char* name;
    const char* file;
    /// Null: the file is removed.
    const char* text;
    std::string message;
};

const BrokenFileCase kBrokenFileCases[] = {
    {"WordInConfig", "config.txt", "0.01 9.8 oops",
     "config.txt: number 3 (course friction) is not a number: found \"oops\""},
    {"ConfigMissing", "config.txt", nullptr,
     std::string("config.txt: cannot open: ") + std::strerror(ENOENT) +
         " (run it in a course folder, such as data/)"},
    {"LevelIndexOutOfRange", "level.txt", "3\n0 0 0\n1 0 0\n0 0 1\n1\n0 1 7 0 -1 0\n",
     "level.txt:6: triangle 0 uses vertex 7, but only 3 vertices are listed"},
};

TEST_F(GameLifecycle, RestartWithABrokenFileThrowsAndLeavesTheGameAsItWas)
{
    for (const BrokenFileCase& c : kBrokenFileCases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the flat course; the one before may have broken or removed a file.
        course.write("config.txt", kFlatConfig);
        course.write("level.txt", kFlatLevel);
        Game& game = currentGame();
        game.launch(10.0f, 0.0f);
        game.step(0.04f);
        game.step(0.04f);
        // Addresses are kept to show that the very same objects survive, not equal new ones.
        const Ball* ball = &currentBall();
        const Camera* camera = &currentCamera();
        const Club* club = &currentClub();
        const Sky* sky = &currentSky();
        const Shape* firstTriangle = game.courseSurfaces.front().shape.get();
        // Values are copied, because a reference would change along with the object and the later
        // comparison would always hold.
        const Vector3 position = ball->position();
        const Vector3 velocity = ball->velocity;
        const Vector3 target = camera->target;
        if (c.text)
        {
            course.write(c.file, c.text);
        }
        else
        {
            course.remove(c.file);
        }

        expectDataError([] { restartGame(); }, c.message);

        ASSERT_TRUE(hasCurrentGame());
        EXPECT_EQ(&currentGame(), &game);
        EXPECT_EQ(&currentBall(), ball);
        EXPECT_EQ(&currentCamera(), camera);
        EXPECT_EQ(&currentClub(), club);
        EXPECT_EQ(&currentSky(), sky);
        EXPECT_TRUE(game.isMoving());
        // Stops the test if the surfaces are gone, since front() of an empty vector is undefined.
        ASSERT_EQ(game.courseSurfaces.size(), 2u);
        EXPECT_EQ(game.courseSurfaces.front().shape.get(), firstTriangle);
        EXPECT_TRUE(sameComponents(currentBall().position(), position));
        EXPECT_TRUE(sameComponents(currentBall().velocity, velocity));
        EXPECT_TRUE(sameComponents(currentCamera().target, target));
        // The refused restart must not have freed the display list that the running game still
        // draws with.
        EXPECT_TRUE(glIsList(currentBall().displayList));
        // And it plays on.
        game.step(0.04f);
        // The launch was along +x, so one more step has to change x.
        EXPECT_NE(currentBall().position().x, position.x);
        // Otherwise the next pass would get this moving game instead of one built from the files
        // it writes.
        discardGame();
    }
}

// A config.txt from which no first game can be built, and the message that says why.
struct UnusableConfigCase
{
    const char* name;
    /// Null: no config.txt at all.
    const char* config;
    std::string message;
};

// Kept at namespace scope and defined before the table, which stores a bare pointer into it; a
// temporary string would leave that pointer dangling.
const std::string kTwentyFourNumbers = configWith({}, 24);

const UnusableConfigCase kUnusableConfigCases[] = {
    {"Missing", nullptr,
     std::string("config.txt: cannot open: ") + std::strerror(ENOENT) +
         " (run it in a course folder, such as data/)"},
    {"TwentyFourNumbers", kTwentyFourNumbers.c_str(),
     "config.txt: number 25 (sky radius) is missing"},
};

TEST_F(GameLifecycle, AnUnusableConfigMeansNoGameAndAMessageNamingTheProblem)
{
    for (const UnusableConfigCase& c : kUnusableConfigCases)
    {
        SCOPED_TRACE(c.name);
        if (c.config)
        {
            course.write("config.txt", c.config);
        }
        else
        {
            course.remove("config.txt");
        }

        expectDataError([] { currentGame(); }, c.message);
        // A failed build must leave nothing half made behind as the current game.
        EXPECT_FALSE(hasCurrentGame());

        // Mended, the next call builds the game.
        course.write("config.txt", kFlatConfig);
        EXPECT_TRUE(currentGame().isAiming());
        discardGame();
    }
}

/// Every texture and display list name one game holds.
struct HeldNames
{
    std::set<GLuint> textures;
    std::set<GLuint> lists;
};

// Collects the names by value, so the result stays usable after the game is gone. The course's
// display lists are one run of numbers: with firstList 5 and listCount 3 they are 5, 6 and 7.
HeldNames namesHeldByTheGame()
{
    HeldNames held;
    held.textures = {currentBall().texture, currentClub().texture, currentSky().texture,
                     TriangleShape::grassTexture()};
    held.lists = {currentBall().displayList, currentClub().displayList, currentSky().displayList};
    const CourseList& course = currentGame().courseList();
    for (GLsizei list = 0; list < course.listCount; ++list)
    {
        held.lists.insert(course.firstList + static_cast<GLuint>(list));
    }
    return held;
}

TEST_F(GameLifecycle, TwoHundredRestartsLeaveNoTextureOrDisplayListBehind)
{
    // The images must exist: with texture name 0 there would be nothing to leak and the test would
    // prove nothing.
    for (const char* image : {"ball.bmp", "club.bmp", "sky.bmp", "grass.bmp"})
    {
        course.write(image, tinyBmp());
    }
    currentGame();
    ASSERT_NE(currentBall().texture, 0u);
    ASSERT_NE(currentClub().texture, 0u);
    ASSERT_NE(currentSky().texture, 0u);
    const GLuint grass = TriangleShape::grassTexture();
    ASSERT_NE(grass, 0u);

    std::vector<std::string> leaks;
    for (int restart = 0; restart < 200; ++restart)
    {
        // Taken before the restart, while the old game's objects can still be asked.
        const HeldNames old = namesHeldByTheGame();
        restartGame();
        // A frame per game: drawing must not need anything a restart has freed.
        currentGame().draw();
        const HeldNames now = namesHeldByTheGame();
        // GL hands a freed name out again, so an old name may live on in the new game.
        for (GLuint name : old.textures)
        {
            // A leak is a name the new game does not hold but GL still knows. The message is
            // stored rather than failing at once, so the end can report how many there were.
            if (!now.textures.count(name) && glIsTexture(name))
            {
                leaks.push_back("restart " + std::to_string(restart) + ": texture " +
                                std::to_string(name));
            }
        }
        for (GLuint name : old.lists)
        {
            if (!now.lists.count(name) && glIsList(name))
            {
                leaks.push_back("restart " + std::to_string(restart) + ": display list " +
                                std::to_string(name));
            }
        }
    }

    // The streamed message is evaluated only when the check fails, so leaks[0] is never read from
    // an empty vector.
    EXPECT_TRUE(leaks.empty()) << leaks.size() << " names left behind, the first: " << leaks[0];
    // The grass is shared by every game and lives for the whole run.
    EXPECT_EQ(TriangleShape::grassTexture(), grass);
    EXPECT_TRUE(glIsTexture(grass));
    // GL keeps an error flag set until it is read, so one check here can show an error from any of
    // the restarts or frames.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A game state, and whether a tick in that state moves the ball.
struct TickCase
{
    const char* name;
    GameState state;
    bool steps;
};

// Holed steps as well: the ball goes on moving after it has dropped into the cup, so only aiming
// stands still.
const TickCase kTickCases[] = {
    {"Aiming", GameState::Aiming, false},
    {"Moving", GameState::Moving, true},
    {"Holed", GameState::Holed, true},
};

TEST_F(GameLifecycle, TheSimulationTickStepsUnlessAimingAndAlwaysArmsTheNext)
{
    Game& game = currentGame();
    for (const TickCase& c : kTickCases)
    {
        SCOPED_TRACE(c.name);
        // In the air and far from the cup, so a step is plain flight.
        const Vector3 start(0.0f, 5.0f, 15.0f);
        currentBall().body.setPosition(start);
        currentBall().velocity = Vector3(1.0f, 0.0f, 0.0f);
        game.state = c.state;
        // The host's counts add up across cases, so each case starts them from zero.
        host.redisplays = 0;
        host.scheduledSimulationTicks = 0;
        host.pendingSimulationInterval = 0;

        simulationTick(kTickInterval);

        if (c.steps)
        {
            // One tick is 0.04 s: x goes from 0 to 1 × 0.04, and gravity takes 9.8 × 0.04 = 0.392
            // off the upward speed.
            EXPECT_EQ(currentBall().position().x, 0.04f);
            EXPECT_FLOAT_EQ(currentBall().velocity.y, -9.8f * 0.04f);
            EXPECT_EQ(host.redisplays, 1);
        }
        else
        {
            EXPECT_TRUE(sameComponents(currentBall().position(), start));
            EXPECT_TRUE(sameComponents(currentBall().velocity, {1, 0, 0}));
            // Nothing moved, so no new frame is asked for.
            EXPECT_EQ(host.redisplays, 0);
        }
        EXPECT_EQ(game.state, c.state);
        // Exactly one, even when the tick did nothing: none would break the chain of ticks, and
        // two would double them from then on.
        EXPECT_EQ(host.scheduledSimulationTicks, 1);
        EXPECT_EQ(host.pendingSimulationInterval, kTickInterval);
    }
}

} // namespace

namespace
{

TEST_F(GameLifecycle, AReloadStartsTheHoleAgainWithTheCameraWhereItStoodAndANewGrassImage)
{
    // Has to be on before the reload, or the line checked at the end would not be kept.
    host.keepRoundLog = true;
    course.write("grass.bmp", tinyBmp());
    Game& first = currentGame();
    ASSERT_NE(TriangleShape::grassTexture(), 0u);
    // Moves the camera off its configured place, so that a kept view can be told from a freshly
    // built one.
    first.orbitCamera(0.7f, 0.3f);
    first.zoomOut();
    // A copy, not a reference, since the reload replaces the game and its camera.
    const Camera before = currentCamera();
    first.launch(10.0f, 0.0f);
    course.write("grass.bmp", bytesOf(oneColourBmp(4, 4, {0xFF, 0x00, 0x00})));

    reloadGame();
    // A new game: the launched one was moving.
    EXPECT_TRUE(currentGame().isAiming());
    const Camera& after = currentCamera();
    // Compared exactly: the view is carried over, not worked out again from the eye's position.
    EXPECT_EQ(after.yawAngle, before.yawAngle);
    EXPECT_EQ(after.pitchAngle, before.pitchAngle);
    EXPECT_EQ(after.distance, before.distance);
    EXPECT_TRUE(sameComponents(after.eye, before.eye));
    EXPECT_EQ(host.roundLog.back(), "hole: started again");
    // grass.bmp is read again: the texture holds the new image, red where the old was green.
    unsigned char texel[4 * 4 * 3] = {};
    // Each row is 4 × 3 = 12 bytes, a multiple of GL's default pack alignment of 4, so the 48
    // bytes arrive without padding.
    glBindTexture(GL_TEXTURE_2D, TriangleShape::grassTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[0], 0xFF);
    EXPECT_EQ(texel[1], 0x00);

    // A broken file leaves the hole in play, as at the space bar.
    Game& second = currentGame();
    // Announces four vertices and lists none, so the level cannot be read.
    course.write("level.txt", "4\n");
    EXPECT_THROW(reloadGame(), DataError);
    // The same object as before the refused reload.
    EXPECT_EQ(&currentGame(), &second);
}

} // namespace
