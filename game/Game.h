// Game: one attempt at the hole; owns the scene, keeps the play state and steps the ball.
#pragma once

#include "course/CourseIndex.h"
#include "course/CourseList.h"
#include "course/Surface.h"
#include "game/GameFiles.h"
#include "game/Round.h"
#include "geometry/Vector3.h"
#include "view/CameraOrbit.h"

#include <cstdint>
#include <memory>
#include <optional>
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
    void startMoving() { state = GameState::Moving; }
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
    /// The player starts the hole again: the log gets a stroke still under way, then the
    /// restart. Called just before the game is replaced.
    void endRound();
    PlayStatus playStatus() const;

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
    /// What startOver puts back: the camera's first view, the ball's start.
    GameConfig config_;
    Round round_;
    std::optional<int> par_;
    /// The corners of the box round every triangle, course units; the ball's start for a
    /// course without triangles.
    Vector3 courseLow_;
    Vector3 courseHigh_;

    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Ball> ball_;
    std::unique_ptr<Club> club_;
    std::unique_ptr<Sky> sky_;
    CourseIndex courseIndex_;
    CourseList courseList_;
    /// The surfaces one sub-step asks; its capacity is kept, so the step allocates nothing.
    std::vector<std::uint32_t> courseCandidates_;
};
