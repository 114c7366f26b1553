// The control table: keys, special keys, button events and drags, each case played as GLUT
// would call the callbacks, with what it does to the camera, the club and the mouse state.
#include "app/InputControls.h"

#include "game/Current.h"
#include "game/Game.h"
#include "tests/support/GameFixture.h"
#include "view/Camera.h"
#include "view/Club.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Builds small Event values, has play() hand them one at a time to the input callbacks, then
// compares camera, club, host counters and mouse record with what was expected. Most of the checks
// sit in one table run by a single parameterised test; the tests after it cover what a row cannot
// express, such as a restart, a message on stderr or the assist callbacks. The mouse record
// outlives a game, so the fixture resets it before and after each test. Event order matters,
// because a motion is measured from the position the previous handled event left behind.
constexpr float kAngleTolerance = 1e-5f;
// Used for the ratio of two distances in the table and for plain distances in the assist wheel
// test.
constexpr float kFactorTolerance = 1e-5f;
constexpr float kDegreeTolerance = 1e-4f;

enum class Kind
{
    Key,
    Special,
    Press,
    Release,
    Motion
};

// One callback call as data, so that a table row can hold a whole gesture. Keys leave x and y at
// 0, and a motion's code is never read.
struct Event
{
    Kind kind;
    int code; ///< the key, the special key or the button
    int x = 0;
    int y = 0;
};

Event key(unsigned char k)
{
    return {Kind::Key, k};
}
Event special(int k)
{
    return {Kind::Special, k};
}
Event press(int button, int x, int y)
{
    return {Kind::Press, button, x, y};
}
Event release(int button, int x, int y)
{
    return {Kind::Release, button, x, y};
}
// Carries no button, since a motion callback gets only a position; which drag it belongs to
// follows from the press played before it.
Event motion(int x, int y)
{
    return {Kind::Motion, 0, x, y};
}

// Calls the real callback for the event, so a press and a release differ only in the GLUT_DOWN or
// GLUT_UP passed on. The calls run straight through without a GLUT main loop, and their effects
// can be checked as soon as this returns.
void play(const Event& event)
{
    switch (event.kind)
    {
    case Kind::Key:
        keyboardCallback(static_cast<unsigned char>(event.code), event.x, event.y);
        break;
    case Kind::Special:
        specialKeyCallback(event.code, event.x, event.y);
        break;
    case Kind::Press:
        mouseButtonCallback(event.code, GLUT_DOWN, event.x, event.y);
        break;
    case Kind::Release:
        mouseButtonCallback(event.code, GLUT_UP, event.x, event.y);
        break;
    case Kind::Motion:
        mouseMotionCallback(event.x, event.y);
        break;
    }
}

// Compares field by field, so a failure names the field that differs. In the table, middleMode is
// 0 when no middle drag has moved yet, 2 while it zooms and 1 once it has orbited.
void expectMouse(const MouseState& got, const MouseState& expected)
{
    EXPECT_EQ(got.button, expected.button);
    EXPECT_EQ(got.lastX, expected.lastX);
    EXPECT_EQ(got.lastY, expected.lastY);
    EXPECT_EQ(got.middleMode, expected.middleMode);
}

} // namespace

/// A flat course whose camera starts 8 units from a ball of radius 0.25 inside a sky of radius
/// 400, so zooms of 0.8 and 1.25 are far from either bound; a host that counts redraws. Every
/// test starts with the mouse state of a fresh process.
class Controls : public GameFixture
{
protected:
    Controls()
        : game(currentGame())
    {
        mouseState() = MouseState{};
    }
    // Resets again on the way out, so a test that ends in the middle of a drag leaves nothing for
    // tests of other fixtures in the same process.
    ~Controls() override { mouseState() = MouseState{}; }

    // Bound to the game that is current when the test starts. After a successful restart the tests
    // ask currentGame() again instead of using this reference.
    Game& game;
};

// One row: the starting state, the events and the expected outcome. Rows name only the fields that
// matter and the defaults mean "nothing changed". Designated initialisers must follow the order of
// declaration, so a new field belongs where the rows can still list it in order.
struct ControlCase
{
    const char* name;
    GameState state = GameState::Aiming;
    float startBackswing = 0.0f;
    std::vector<Event> events;
    // What the events did, measured from where the case started.
    float yawChange = 0.0f;
    float pitchChange = 0.0f;
    // A ratio, not a difference: two zoom steps inwards give 0.8 * 0.8 = 0.64, and 1 means the
    // distance stayed the same.
    float distanceFactor = 1.0f;
    float aimChange = 0.0f;
    // The value after the events, not a change: a row that starts at 10 and expects no effect must
    // say 10 here as well.
    float backswing = 0.0f;
    // Also decides how many ticks the host must have been asked for: one if true, none if false.
    bool swinging = false;
    int redisplays = 0;
    // Key rows leave this at its default, which demands that keys do not touch the mouse record.
    MouseState mouse{};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ControlCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out)
{
    *out << c.name;
}

const int kLeft = GLUT_LEFT_BUTTON;
const int kMiddle = GLUT_MIDDLE_BUTTON;
const int kRight = GLUT_RIGHT_BUTTON;
const GameState kMoving = GameState::Moving;
const GameState kHoled = GameState::Holed;

// The expected numbers follow from fixed rates per pixel. A left drag turns the club 0.5 degrees,
// so 30 pixels give 15; a right drag down adds 0.25 of backswing, so 40 pixels give 10. A middle
// drag changes yaw by 0.01 for each pixel to the right and pitch by 0.005 for each pixel upwards,
// so 49 pixels down give -0.245.
const ControlCase kControlCases[] = {
    // The club, while aiming.
    {.name = "RightPressWithoutBackswingDoesNothing",
     .events = {press(kRight, 100, 200)},
     .mouse = {kRight, 100, 200, 0}},
    {.name = "RightDragDownPullsBack",
     .events = {press(kRight, 100, 200), motion(100, 240)},
     .backswing = 10.0f,
     .redisplays = 1,
     .mouse = {kRight, 100, 240, 0}},
    // The swing's first tick runs inside the release and asks for its own redraw.
    {.name = "RightReleaseAfterDragSwings",
     .events = {press(kRight, 100, 200), motion(100, 240), release(kRight, 100, 240)},
     .backswing = 7.5f,
     .swinging = true,
     .redisplays = 2,
     .mouse = {kRight, 100, 240, 0}},
    {.name = "RightDragUpLetsForward",
     .events = {press(kRight, 100, 200), motion(100, 260), motion(100, 220)},
     .backswing = 5.0f,
     .redisplays = 2,
     .mouse = {kRight, 100, 220, 0}},
    {.name = "LeftDragTurnsTheClub",
     .events = {press(kLeft, 100, 200), motion(130, 200)},
     .aimChange = 15.0f,
     .redisplays = 1,
     .mouse = {kLeft, 130, 200, 0}},

    // Middle drags: exact 10-pixel vertical steps zoom until the first other movement.
    {.name = "MiddleStepUpZoomsIn",
     .events = {press(kMiddle, 200, 200), motion(200, 190)},
     .distanceFactor = 0.8f,
     .redisplays = 1,
     .mouse = {kMiddle, 200, 190, 2}},
    {.name = "MiddleSecondStepZoomsAgain",
     .events = {press(kMiddle, 200, 200), motion(200, 190), motion(200, 180)},
     .distanceFactor = 0.64f,
     .redisplays = 2,
     .mouse = {kMiddle, 200, 180, 2}},
    {.name = "MiddleSideStepOrbits",
     .events = {press(kMiddle, 200, 200), motion(200, 190), motion(200, 180), motion(201, 170)},
     .yawChange = 0.01f,
     .pitchChange = 0.05f,
     .distanceFactor = 0.64f,
     .redisplays = 3,
     .mouse = {kMiddle, 201, 170, 1}},
    {.name = "MiddleStepAfterOrbitingOrbits",
     .events = {press(kMiddle, 200, 200), motion(200, 190), motion(200, 180), motion(201, 170),
                motion(201, 160)},
     .yawChange = 0.01f,
     .pitchChange = 0.10f,
     .distanceFactor = 0.64f,
     .redisplays = 4,
     .mouse = {kMiddle, 201, 160, 1}},
    {.name = "MiddleStepDownZoomsOut",
     .events = {press(kMiddle, 200, 200), motion(200, 210)},
     .distanceFactor = 1.25f,
     .redisplays = 1,
     .mouse = {kMiddle, 200, 210, 2}},
    {.name = "MiddleButtonEventStartsAFreshDrag",
     .events = {press(kMiddle, 200, 200), motion(201, 200), release(kMiddle, 201, 200),
                press(kMiddle, 201, 200), motion(201, 190)},
     .yawChange = 0.01f,
     .distanceFactor = 0.8f,
     .redisplays = 2,
     .mouse = {kMiddle, 201, 190, 2}},
    // A jump of 50 pixels is refused but still handled: redraw and new position.
    {.name = "MiddleJumpOfFiftyDoesNotOrbit",
     .events = {press(kMiddle, 200, 100), motion(200, 150)},
     .redisplays = 1,
     .mouse = {kMiddle, 200, 150, 1}},
    {.name = "MiddleJumpOfFortyNineOrbits",
     .events = {press(kMiddle, 200, 100), motion(200, 149)},
     .pitchChange = -0.245f,
     .redisplays = 1,
     .mouse = {kMiddle, 200, 149, 1}},
    {.name = "MiddleHorizontalJumpIsNotLimited",
     .events = {press(kMiddle, 200, 200), motion(300, 200)},
     .yawChange = 1.0f,
     .redisplays = 1,
     .mouse = {kMiddle, 300, 200, 1}},
    {.name = "MiddleDragOrbitsWhileMoving",
     .state = kMoving,
     .events = {press(kMiddle, 200, 200), motion(210, 195)},
     .yawChange = 0.1f,
     .pitchChange = 0.025f,
     .redisplays = 1,
     .mouse = {kMiddle, 210, 195, 1}},

    // The club controls outside aiming only record the mouse.
    {.name = "RightPressWhileMovingOnlyRecords",
     .state = kMoving,
     .startBackswing = 10.0f,
     .events = {press(kRight, 50, 60)},
     .backswing = 10.0f,
     .mouse = {kRight, 50, 60, 0}},
    {.name = "RightReleaseWhileHoledOnlyRecords",
     .state = kHoled,
     .startBackswing = 10.0f,
     .events = {release(kRight, 50, 60)},
     .backswing = 10.0f,
     .mouse = {kRight, 50, 60, 0}},
    {.name = "RightDragWhileMovingIsIgnored",
     .state = kMoving,
     .events = {press(kRight, 50, 60), motion(50, 100)},
     .mouse = {kRight, 50, 60, 0}},
    {.name = "LeftDragWhileHoledIsIgnored",
     .state = kHoled,
     .events = {press(kLeft, 100, 200), motion(130, 200)},
     .mouse = {kLeft, 100, 200, 0}},
    {.name = "WheelButtonDragIsIgnored",
     .events = {press(3, 10, 10), motion(20, 30)},
     .mouse = {3, 10, 10, 0}},

    // Keys.
    {.name = "OtherKeyIsIgnored", .events = {key('a'), key(13)}},
    {.name = "LeftArrowTurnsTheEye",
     .events = {special(GLUT_KEY_LEFT)},
     .yawChange = 0.03f,
     .redisplays = 1},
    {.name = "UpArrowRaisesTheEye",
     .events = {special(GLUT_KEY_UP)},
     .pitchChange = 0.02f,
     .redisplays = 1},
    {.name = "RightArrowTurnsTheEyeBack",
     .events = {special(GLUT_KEY_RIGHT)},
     .yawChange = -0.03f,
     .redisplays = 1},
    {.name = "DownArrowLowersTheEye",
     .events = {special(GLUT_KEY_DOWN)},
     .pitchChange = -0.02f,
     .redisplays = 1},
    {.name = "PageUpZoomsIn",
     .events = {special(GLUT_KEY_PAGE_UP)},
     .distanceFactor = 0.8f,
     .redisplays = 1},
    {.name = "PageDownZoomsOut",
     .events = {special(GLUT_KEY_PAGE_DOWN)},
     .distanceFactor = 1.25f,
     .redisplays = 1},
    {.name = "OtherSpecialKeyIsIgnored", .events = {special(GLUT_KEY_HOME), special(GLUT_KEY_F1)}},
    {.name = "ArrowWorksWhileHoled",
     .state = kHoled,
     .events = {special(GLUT_KEY_UP)},
     .pitchChange = 0.02f,
     .redisplays = 1},
    {.name = "PageKeyWorksWhileMoving",
     .state = kMoving,
     .events = {special(GLUT_KEY_PAGE_DOWN)},
     .distanceFactor = 1.25f,
     .redisplays = 1},
};

class ControlTableTest : public Controls, public testing::WithParamInterface<ControlCase>
{
};

// Takes the starting values, plays the row's events and compares the differences. Each row runs in
// a fixture of its own, so no row depends on an earlier one.
TEST_P(ControlTableTest, ActsAsTheTableSays)
{
    const ControlCase& c = GetParam();
    game.state = c.state;
    Club& club = currentClub();
    // Set directly rather than by a drag, because the rows that use it start in states where a
    // right drag is ignored.
    club.backswing = c.startBackswing;
    // A reference, so the checks below see the camera after the events; the floats copied from it
    // keep the starting values.
    const Camera& camera = currentCamera();
    const float yaw = camera.yawAngle;
    const float pitch = camera.pitchAngle;
    const float distance = camera.distance;
    const float aim = club.aim;

    for (const Event& event : c.events)
    {
        play(event);
    }

    EXPECT_NEAR(camera.yawAngle - yaw, c.yawChange, kAngleTolerance);
    EXPECT_NEAR(camera.pitchAngle - pitch, c.pitchChange, kAngleTolerance);
    EXPECT_NEAR(camera.distance / distance, c.distanceFactor, kFactorTolerance);
    EXPECT_NEAR(club.aim - aim, c.aimChange, kDegreeTolerance);
    // Compared exactly: the backswings in the table, such as 7.5 and 10, have exact float values.
    EXPECT_EQ(club.backswing, c.backswing);
    EXPECT_EQ(club.isSwinging(), c.swinging);
    EXPECT_EQ(host.scheduledTicks, c.swinging ? 1 : 0);
    EXPECT_EQ(host.redisplays, c.redisplays);
    // No row may change the state, not even the one that releases a swing: after its first tick
    // the club is still on its way and the game still aiming.
    EXPECT_EQ(game.state, c.state);
    expectMouse(mouseState(), c.mouse);
}

// The row's name becomes part of the test's name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ControlTableTest, testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Carries the table's release row on to the end of the swing. The release already ran the first
// tick and took the backswing from 10 to 7.5, so the 3 leaves that tick out.
TEST_F(Controls, ReleasedSwingLaunchesTheBall)
{
    play(press(kRight, 100, 200));
    play(motion(100, 240));
    play(release(kRight, 100, 240));
    EXPECT_EQ(host.runSwing(), 3);
    EXPECT_TRUE(game.isMoving());
}

TEST_F(Controls, SpaceBarRestartsAndMouseStateSurvives)
{
    play(press(kLeft, 100, 200));
    // Moves the game out of aiming, so that finding it aiming after the key shows that a restart
    // took place.
    game.state = GameState::Moving;
    play(key(' '));
    // The one redraw comes from the restart, as a press alone asks for none.
    EXPECT_EQ(host.redisplays, 1);
    Game& fresh = currentGame();
    EXPECT_TRUE(fresh.isAiming());
    expectMouse(mouseState(), {kLeft, 100, 200, 0});

    // The drag goes on across the restart, measured from where it was before.
    const float aim = currentClub().aim;
    // The press was at x = 100, before the restart, so 30 pixels at 0.5 degrees give 15. Had the
    // restart cleared the mouse record, this motion would belong to no left drag.
    play(motion(130, 200));
    EXPECT_NEAR(currentClub().aim - aim, 15.0f, kDegreeTolerance);
}

TEST_F(Controls, SpaceBarWithBrokenConfigKeepsTheGameAndSaysSoOnce)
{
    play(press(kLeft, 100, 200));
    // Turns the club away from its starting aim, so that the comparison after the failed restart
    // would notice a club that had been set up afresh.
    play(motion(130, 200));
    const float aim = currentClub().aim;
    // Holds three numbers, so reading fails at the fourth, which is the one the message must name.
    course.write("config.txt", "0.01 9.8 0.3\n");

    testing::internal::CaptureStderr();
    play(key(' '));
    const std::string said = testing::internal::GetCapturedStderr();

    // Compares addresses: the very same game must still be current, not an equal one built in its
    // place.
    EXPECT_EQ(&currentGame(), &game);
    EXPECT_TRUE(hasCurrentGame());
    EXPECT_EQ(currentClub().aim, aim);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(said.rfind("brimlow-golf: config.txt: number 4", 0), 0u) << said;
}

TEST_F(Controls, AssistWheelZoomsOnEachNotchAndLeavesADragGoingOn)
{
    const float distance = currentCamera().distance;
    play(press(kLeft, 100, 200));
    play(motion(110, 200));
    const float aim = currentClub().aim;

    // A notch as GLUT reports it without a wheel callback: a press and a release of button 3.
    assistMouseButtonCallback(3, GLUT_DOWN, 150, 150);
    // Only the press of the pair zooms. If the release did too, the next check would find 0.64 of
    // the distance instead of 0.8.
    EXPECT_NEAR(currentCamera().distance, distance * 0.8f, kFactorTolerance);
    assistMouseButtonCallback(3, GLUT_UP, 150, 150);
    EXPECT_NEAR(currentCamera().distance, distance * 0.8f, kFactorTolerance);
    assistMouseButtonCallback(4, GLUT_DOWN, 150, 150);
    assistMouseButtonCallback(4, GLUT_UP, 150, 150);
    // One notch out undoes one notch in, since 0.8 * 1.25 = 1.
    EXPECT_NEAR(currentCamera().distance, distance, kFactorTolerance);
    // And where GLUT has a wheel callback to call.
    mouseWheelCallback(0, 1, 150, 150);
    EXPECT_NEAR(currentCamera().distance, distance * 0.8f, kFactorTolerance);
    mouseWheelCallback(0, -1, 150, 150);
    EXPECT_NEAR(currentCamera().distance, distance, kFactorTolerance);
    // One redraw for the left drag's motion and one for each of the four notches, two sent as
    // buttons and two through the wheel callback.
    EXPECT_EQ(host.redisplays, 1 + 4);

    // The wheel is no button of the drag: the left drag goes on from where it was.
    expectMouse(mouseState(), {kLeft, 110, 200, 0});
    // Ten pixels from x = 110 give 5 degrees. Had a notch stored its own position, 150, the club
    // would have turned the other way.
    play(motion(120, 200));
    EXPECT_NEAR(currentClub().aim - aim, 5.0f, kDegreeTolerance);
    // The other buttons act as without assist mode.
    assistMouseButtonCallback(kMiddle, GLUT_DOWN, 5, 6);
    expectMouse(mouseState(), {kMiddle, 5, 6, 0});
}

TEST_F(Controls, AssistEscapeClosesTheWindowAndOtherKeysActAsWithout)
{
    assistKeyboardCallback(27, 0, 0);
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(&currentGame(), &game);
    // Without assist mode Esc is a key like any other: nothing.
    keyboardCallback(27, 0, 0);
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(host.redisplays, 0);
    // Leaves aiming, so that the aiming state checked below can only come from the restart by the
    // space bar.
    game.state = GameState::Moving;
    assistKeyboardCallback(' ', 0, 0);
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(currentGame().isAiming());
    EXPECT_EQ(host.redisplays, 1);
}
