// Game: one attempt at the hole; owns the scene, keeps the play state and steps the ball.
#pragma once

#include "course/CourseIndex.h"
#include "course/CourseList.h"
#include "course/Surface.h"
#include "game/GameFiles.h"
#include "game/Round.h"
#include "geometry/Vector3.h"
#include "view/CameraOrbit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Camera;
class Ball;
class Club;
class Sky;
struct GameSnapshot;

/// The play state: the ball lies still and the club aims it; it flies or rolls; it is holed.
enum class GameState
{
    Aiming = 0,
    Moving = 1,
    Holed = 2
};

/// What a player is told about the game beyond its frame: the score, the club and the ball.
struct PlayStatus
{
    GameState state = GameState::Aiming;
    /// Strokes launched in this game.
    int strokes = 0;
    /// From par.txt; none when the course has none or it is unusable.
    std::optional<int> par;
    /// Degrees the club is pulled back, 0 to 45.
    float backswing = 0.0f;
    /// The ball's centre and radius, course units.
    Vector3 ball;
    float ballRadius = 0.0f;
    /// Degrees: the backswing of a full swing, the deepest the club pulls back.
    float fullBackswing = 0.0f;
    /// Where a swing now would send the ball: radians from +x towards +z.
    float launchHeading = 0.0f;
    /// The ball is moving and can no longer land on the course: it is below its lowest point
    /// by more than a few radii, or beyond its bounding box.
    bool outOfBounds = false;
};

/// The scene and its rules. Reach it through currentGame(); it publishes its camera, ball,
/// club and sky through their accessors as soon as each exists.
class Game
{
public:
    /// Builds the scene from checked files; needs the window's GL context to be current.
    explicit Game(const GameFiles& files);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Clear, cup, course, the club while aiming, ball, sky, swap.
    void draw();
    /// Advances the ball by `dt` seconds against the cup and the course.
    void step(float dt);
    /// Gives the ball `speed` along `heading` (radians from +x towards +z) at the configured
    /// elevation, and starts it moving.
    void launch(float speed, float heading);

    bool isAiming() const { return state == GameState::Aiming; }
    bool isMoving() const { return state == GameState::Moving; }
    bool isHoled() const { return state == GameState::Holed; }
    /// A new stroke: moving, with no steps of it seen yet.
    void startMoving()
    {
        state = GameState::Moving;
        recentSteps_ = 0;
    }
    /// Back to aiming, with the club reset from the camera's heading.
    void startAiming();
    /// The hole from the start, exactly as a game newly built from the same files begins it:
    /// camera, ball, club, state and round as new, and the course, sky, models and textures,
    /// which no stroke changes, kept. The tools start one sequence of strokes after another so
    /// without building the game again for each.
    void startOver();
    /// What the next stroke starts from; only while aiming, with no swing under way.
    GameSnapshot snapshot() const;
    /// Back to `moment`, taken from this game: the strokes played since are undone exactly.
    void restore(const GameSnapshot& moment);

    void orbitCamera(float dYaw, float dPitch);
    CameraOrbit cameraOrbit() const;
    /// Puts the camera at `orbit` about the ball, as the camera of a game before this one
    /// stood; a move for the round's log unless it is where the camera already stands.
    void keepCameraOrbit(const CameraOrbit& orbit);
    void zoomIn();
    void zoomOut();
    void turnClub(float degrees);
    void pullBackClub(float degrees);
    void releaseClub();
    /// Reloads the projection for a window of `width` × `height` pixels; a height of 0 leaves
    /// it as it was.
    void setAspect(float width, float height);
    /// Indexes courseSurfaces again for the step's search and compiles them again into the
    /// course's display lists. The game does so for the course it assembles; surfaces appended
    /// later are asked and drawn one by one, but code that replaces or removes surfaces must
    /// call this (until then a shorter list is searched in full and drawn one by one).
    void prepareCourse();
    /// The display lists the course is drawn from.
    const CourseList& courseList() const { return courseList_; }

    /// The strokes played so far; they log themselves as they end.
    const Round& round() const { return round_; }
    Round& round() { return round_; }
    /// The ball is moving and can no longer land on the course: it is below its lowest point
    /// by more than a few radii, or beyond its bounding box.
    bool isOutOfBounds() const;
    /// Stroke and distance: the ball goes back, stopped, to where the latest stroke was
    /// launched, the camera looks at it from where it looked then (at its present elevation and
    /// distance), and the club stands ready again. The stroke under way is not written.
    void playStrokeAgain();
    /// The player starts the hole again: the log gets a stroke still under way, then the
    /// restart. Called just before the game is replaced.
    void endRound();
    PlayStatus playStatus() const;
    /// The folders the game's files were read from (GameFiles::folder and imageFolder).
    const std::string& folder() const { return folder_; }
    const std::string& imageFolder() const { return imageFolder_; }

    /// Radians above the horizontal of every launch.
    float launchElevation;
    GameState state = GameState::Aiming;
    std::optional<Surface> cup;
    /// Course units per second squared.
    float gravity;
    /// Course units.
    float tolerance;
    std::vector<Surface> courseSurfaces;
    /// When true, every sub-step asks every course surface rather than those the index finds:
    /// the reference the index is measured and checked against. The results are the same.
    bool askEveryCourseSurface = false;

private:
    std::string folder_;
    std::string imageFolder_;
    struct SubStepSweep;
    struct SubStepContact;

    /// The step's parts, in their order. One sub-step sweeps the ball over the time left, asks
    /// the cup and then the course for the earliest contact and applies it; returns the time
    /// still left.
    float sweepOnce(Ball& ball, float remaining, float restThreshold);
    SubStepSweep sweepOver(const Ball& ball, float remaining, float restThreshold) const;
    /// The cup's answer, which holes the ball when it catches it.
    void askCup(const SubStepSweep& along, SubStepContact& chosen);
    /// Takes over `chosen` with any course surface met strictly earlier, in list order.
    void askCourse(const SubStepSweep& along, SubStepContact& chosen);
    /// Moves the ball up to the contact and gives it the contact's velocity, ending the stroke
    /// when that is zero; returns the time left after it.
    float moveToContact(Ball& ball, float remaining, const SubStepContact& chosen);
    /// Gravity over the whole step, unless the ball rests or lies still in the cup; returns
    /// whether it lies still in the cup.
    bool addGravity(Ball& ball, float dt);
    /// The camera trails a moving ball; the round logs a stroke that has just ended.
    void followAndRecord(const Ball& ball, bool heldInCup);
    /// A moving ball that comes back to the very position and velocity of an earlier step of
    /// its stroke would repeat the steps between for ever: a hop that a bounce of 0.7 or more
    /// keeps above the rest threshold, say. It is at rest, and the stroke ends. Any of the last
    /// kRepeatWindow steps is looked at, and one kept at each power of two of the stroke's
    /// steps, which in time meets any longer cycle.
    void restIfRepeating(Ball& ball);
    /// The steps seen so far only count while nothing but the step moves the ball: a launch,
    /// or code that puts the ball somewhere, starts them again.
    void forgetStepsIfMoved(const Ball& ball);

    /// The ball after each of the last steps of the stroke, bit for bit.
    struct StepEnd
    {
        Vector3 position;
        Vector3 velocity;
    };
    /// How many steps back a repeat is looked for.
    static constexpr int kRepeatWindow = 8;
    std::array<StepEnd, kRepeatWindow> recentEnds_{};
    /// Steps of this stroke so far; the latest is at recentEnds_[(recentSteps_ - 1) % window].
    long recentSteps_ = 0;
    /// The ball after the stroke's latest step whose count is a power of two.
    StepEnd longAgo_{};

    /// What startOver puts back: the camera's first view, the ball's start.
    GameConfig config_;
    Round round_;
    std::optional<int> par_;
    /// The corners of the box round every triangle, course units; the ball's start for a
    /// course without triangles.
    Vector3 courseLow_;
    Vector3 courseHigh_;
    /// Where the ball lay and the camera's eye stood as the latest stroke was launched.
    Vector3 strokeStart_;
    Vector3 strokeStartEye_;

    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Ball> ball_;
    std::unique_ptr<Club> club_;
    std::unique_ptr<Sky> sky_;
    CourseIndex courseIndex_;
    CourseList courseList_;
    /// The surfaces one sub-step asks; its capacity is kept, so the step allocates nothing.
    std::vector<std::uint32_t> courseCandidates_;
};
