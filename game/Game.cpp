// Game: one attempt at the hole; owns the scene, keeps the play state and steps the ball.
#include "game/Game.h"

#include "ball/Ball.h"
#include "course/HoleShape.h"
#include "course/TriangleShape.h"
#include "diagnostics/Problems.h"
#include "game/Current.h"
#include "game/GameSnapshot.h"
#include "game/Host.h"
#include "view/Camera.h"
#include "view/Club.h"
#include "view/Sky.h"

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{

// The rest threshold is this much above the vertical speed gravity adds in one step.
constexpr double kRestFactor = 1.13;
// A run of contacts at fraction 0 or below never uses up the time; past this many sub-steps
// the rest of the call's time is dropped rather than letting the game freeze.
constexpr int kMaxSubSteps = 100;
constexpr float kZoomInFactor = 0.8f;
constexpr float kZoomOutFactor = 1.25f;
// A ball this many radii below the course's lowest point has nothing left to land on.
constexpr float kOutOfBoundsDepth = 3.0f;
constexpr double kRadiansPerDegree = 3.1415926 / 180.0;

/// The corners of the box round every triangle's corners; both `fallback` for no triangles.
void courseBox(const Level& level, Vector3 fallback, Vector3& low, Vector3& high)
{
    low = fallback;
    high = fallback;
    bool first = true;
    for (const LevelTriangle& triangle : level.triangles)
    {
        for (const int index : triangle.indices)
        {
            const Vector3 corner = level.vertices[static_cast<size_t>(index)];
            if (first)
            {
                low = corner;
                high = corner;
                first = false;
            }
            low = Vector3(std::min(low.x, corner.x), std::min(low.y, corner.y),
                          std::min(low.z, corner.z));
            high = Vector3(std::max(high.x, corner.x), std::max(high.y, corner.y),
                           std::max(high.z, corner.z));
        }
    }
}

bool isFinite(const Matrix4& m)
{
    for (const float value : m.values)
    {
        if (!std::isfinite(value))
        {
            return false;
        }
    }
    return true;
}

/// Numbers far outside a course's scale (a huge gravity or club power, a course near the
/// limit of the coordinates) can overflow the ball's floats, and from there every sum is NaN.
/// When that has happened, puts the ball back at `lastFinite`, stopped and unturned, says so
/// once and returns true; the caller then ends the stroke.
bool haltNonFiniteBall(Ball& ball, Vector3 lastFinite)
{
    const bool position = !isFinite(ball.position());
    if (!position && isFinite(ball.velocity))
    {
        return false;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "the ball's %s is no longer a finite number; the stroke ends with the ball "
                  "back at (%g, %g, %g)",
                  position ? "position" : "velocity", static_cast<double>(lastFinite.x),
                  static_cast<double>(lastFinite.y), static_cast<double>(lastFinite.z));
    reportProblem(line);
    ball.body.setPosition(lastFinite);
    ball.velocity = Vector3();
    // As a ball at rest: nothing to roll about.
    ball.rollAxis = Vector3(0.0f, 1.0f, 0.0f);
    ball.rollRate = 0.0f;
    if (!isFinite(ball.orientation))
    {
        ball.orientation = Matrix4();
    }
    return true;
}

/// Equal to the last bit, which == is not for zeros of either sign or for NaN.
bool sameBits(Vector3 a, Vector3 b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

std::unique_ptr<Camera> firstCamera(const GameConfig& config)
{
    return std::make_unique<Camera>(config.fieldOfView, config.aspect, config.nearPlane,
                                    config.farPlane, config.distance, config.liftDivisor,
                                    config.eye, config.ballStart);
}

} // namespace

Game::Game(const GameFiles& files)
    : launchElevation(files.config.launchElevationRadians())
    , gravity(files.config.gravity)
    , tolerance(files.config.tolerance)
    , folder_(files.folder)
    , imageFolder_(files.imageFolder)
    , config_(files.config)
{
    const GameConfig& config = files.config;
    camera_ = firstCamera(config);
    publishCamera(camera_.get());
    ball_ = std::make_unique<Ball>(config.ballStart, config.ballRadius, Vector3(0, 0, 0),
                                   Vector3(1, 1, 1), files.ballImage);
    publishBall(ball_.get());
    // The club takes its first aim from the camera, published above.
    club_ = std::make_unique<Club>(config.clubScale, config.clubPower, files.clubImage);
    publishClub(club_.get());
    round_.clubReset(club_->aim);
    sky_ = std::make_unique<Sky>(config.skyRadius, files.skyImage);
    publishSky(sky_.get());
    // The cup's test reads neither coefficient.
    cup.emplace(std::make_unique<HoleShape>(config.cupRadius, config.cupCentre, Vector3(0, 0, 0)),
                0.0f, 1.0f);

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);

    const Level& level = files.level;
    for (const std::string& warning : level.warnings)
    {
        reportProblem(warning);
    }
    TriangleShape::useGrassImage(files.grassImage);
    TriangleShape::retryGrassImage();
    courseSurfaces.reserve(level.triangles.size());
    for (const LevelTriangle& triangle : level.triangles)
    {
        const Vector3Triple corners(level.vertices[static_cast<size_t>(triangle.indices[0])],
                                    level.vertices[static_cast<size_t>(triangle.indices[1])],
                                    level.vertices[static_cast<size_t>(triangle.indices[2])]);
        courseSurfaces.emplace_back(std::make_unique<TriangleShape>(corners, triangle.colour),
                                    config.friction, config.restitution);
    }

    courseBox(level, config.ballStart, courseLow_, courseHigh_);
    strokeStart_ = config.ballStart;
    strokeStartEye_ = camera_->eye;

    par_ = files.par;
    if (!files.parProblem.empty())
    {
        // The par is only ever shown; the hole plays the same without it.
        reportProblem(files.parProblem + "; no par is shown");
    }
    prepareCourse();
}

void Game::prepareCourse()
{
    courseIndex_ = CourseIndex(courseSurfaces);
    courseCandidates_.reserve(courseSurfaces.size());
    courseList_ = CourseList(courseSurfaces);
}

Game::~Game()
{
    camera_.reset();
    ball_.reset();
    club_.reset();
    sky_.reset();
    cup.reset();
    courseList_ = CourseList();
    courseSurfaces.clear();
}

void Game::draw()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cup->draw();
    // One call draws the course as compiled; anything appended since draws itself after it.
    const std::size_t compiled = courseList_.surfaceCount();
    std::size_t next = 0;
    if (compiled <= courseSurfaces.size())
    {
        courseList_.draw();
        next = compiled;
    }
    for (; next < courseSurfaces.size(); ++next)
    {
        courseSurfaces[next].draw();
    }
    if (isAiming())
    {
        currentClub().draw();
    }
    currentBall().drawBall();
    // Last, so that with the depth test it shows only where nothing nearer was drawn.
    currentSky().draw();
    currentHost().swapBuffers();
}

/// One sub-step's sweep: the ball's path over the time left and what every shape is asked
/// with along it.
struct Game::SubStepSweep
{
    Segment sweep;
    float speed;
    float radius;
    Vector3 centre;
    float boundingRadius;
    float restThreshold;
};

/// The earliest contact found on a sweep so far, and what it gives the ball.
struct Game::SubStepContact
{
    float fraction = kNoContact;
    Vector3 velocity;
    Vector3 normal;
};

void Game::step(float dt)
{
    Ball& ball = currentBall();
    round_.stepped();
    // A still ball has nothing to sweep. Only a moving one can be still in the air, at the top
    // of a hop that gravity has just brought to exactly zero: it must fall again, so it skips
    // the sub-steps and still gets gravity and the camera below.
    const bool stillInTheAir = ball.speed() == 0.0f;
    if (stillInTheAir && !isMoving())
    {
        return;
    }
    forgetStepsIfMoved(ball);
    const Vector3 startPosition = ball.position();
    const float restThreshold =
        static_cast<float>(static_cast<double>(dt) * kRestFactor * static_cast<double>(gravity));
    float remaining = stillInTheAir ? 0.0f : dt;
    for (int subStep = 0; remaining > 0.0f && subStep < kMaxSubSteps; ++subStep)
    {
        remaining = sweepOnce(ball, remaining, restThreshold);
    }
    const bool heldInCup = addGravity(ball, dt);

    // Once per call: a non-finite number in any sub-step spreads to the position or stays in the
    // velocity until here.
    if (haltNonFiniteBall(ball, startPosition))
    {
        // A holed ball stays holed, stopped where it last was.
        if (!isHoled())
        {
            startAiming();
        }
        return;
    }
    if (isMoving())
    {
        restIfRepeating(ball);
    }
    followAndRecord(ball, heldInCup);
}

float Game::sweepOnce(Ball& ball, float remaining, float restThreshold)
{
    const SubStepSweep along = sweepOver(ball, remaining, restThreshold);
    SubStepContact chosen;
    askCup(along, chosen);
    if (isMoving())
    {
        askCourse(along, chosen);
    }
    return moveToContact(ball, remaining, chosen);
}

Game::SubStepSweep Game::sweepOver(const Ball& ball, float remaining, float restThreshold) const
{
    SubStepSweep along;
    along.sweep = ball.sweep(remaining);
    along.speed = ball.speed();
    along.radius = ball.radius();
    along.centre = (along.sweep.start + along.sweep.end) / 2.0f;
    along.boundingRadius = (along.sweep.start - along.centre).length() + along.radius;
    along.restThreshold = restThreshold;
    return along;
}

void Game::askCup(const SubStepSweep& along, SubStepContact& chosen)
{
    // The cup decides first: once it has the ball, nothing on the course matters.
    chosen.fraction =
        cup->collide(along.sweep, along.speed, along.radius, tolerance, along.restThreshold,
                     along.centre, along.boundingRadius, chosen.velocity, chosen.normal);
    if (chosen.fraction != kNoContact)
    {
        state = GameState::Holed;
    }
}

void Game::askCourse(const SubStepSweep& along, SubStepContact& chosen)
{
    const auto ask = [&](const Surface& surface) {
        Vector3 candidateVelocity;
        Vector3 candidateNormal;
        const float fraction =
            surface.collide(along.sweep, along.speed, along.radius, tolerance, along.restThreshold,
                            along.centre, along.boundingRadius, candidateVelocity, candidateNormal);
        // Strictly earlier only: the surface listed first keeps a tie.
        if (fraction < chosen.fraction)
        {
            chosen.fraction = fraction;
            chosen.velocity = candidateVelocity;
            chosen.normal = candidateNormal;
        }
    };
    // The index leaves out only triangles whose own first test, the sweep's bounding sphere
    // against theirs, would reject this sweep: asked, they would answer 1.0 and write nothing,
    // and 1.0 never replaces a best that starts at 1.0. The rest are asked in list order, so
    // every fraction, output and tie comes out as if every surface had been asked.
    const std::size_t indexed = courseIndex_.surfaceCount();
    if (!askEveryCourseSurface && indexed <= courseSurfaces.size() &&
        courseIndex_.collect(along.centre, along.boundingRadius, courseCandidates_))
    {
        for (const std::uint32_t candidate : courseCandidates_)
        {
            ask(courseSurfaces[candidate]);
        }
        for (std::size_t added = indexed; added < courseSurfaces.size(); ++added)
        {
            ask(courseSurfaces[added]);
        }
        return;
    }
    for (const Surface& surface : courseSurfaces)
    {
        ask(surface);
    }
}

float Game::moveToContact(Ball& ball, float remaining, const SubStepContact& chosen)
{
    ball.advance(remaining * chosen.fraction);
    if (chosen.fraction != kNoContact)
    {
        ball.applyContact(chosen.velocity, chosen.normal);
        if (!isHoled() && chosen.velocity.squaredLength() == 0.0f)
        {
            startAiming();
        }
    }
    // One rounding, of the product: 1.0 - fraction is formed in double with the rest.
    return static_cast<float>(static_cast<double>(remaining) *
                              (1.0 - static_cast<double>(chosen.fraction)));
}

bool Game::addGravity(Ball& ball, float dt)
{
    // A ball the lowered cup has stopped stays exactly still: gravity on it would let it sink
    // through the cup whenever the tolerance is larger than one step's fall.
    const bool heldInCup = isHoled() && ball.speed() == 0.0f;
    if (!isAiming() && !heldInCup)
    {
        ball.addVelocity(Vector3(0.0f, -gravity * dt, 0.0f));
    }
    return heldInCup;
}

void Game::forgetStepsIfMoved(const Ball& ball)
{
    if (recentSteps_ == 0)
    {
        return;
    }
    const StepEnd& latest = recentEnds_[static_cast<size_t>((recentSteps_ - 1) % kRepeatWindow)];
    if (!sameBits(latest.position, ball.position()) || !sameBits(latest.velocity, ball.velocity))
    {
        recentSteps_ = 0;
    }
}

void Game::restIfRepeating(Ball& ball)
{
    const StepEnd now{ball.position(), ball.velocity};
    const auto same = [&](const StepEnd& before) {
        return sameBits(before.position, now.position) && sameBits(before.velocity, now.velocity);
    };
    bool repeats = recentSteps_ > 0 && same(longAgo_);
    const long seen = std::min<long>(recentSteps_, kRepeatWindow);
    for (long back = 1; back <= seen && !repeats; ++back)
    {
        repeats = same(recentEnds_[static_cast<size_t>((recentSteps_ - back) % kRepeatWindow)]);
    }
    if (repeats)
    {
        ball.velocity = Vector3();
        startAiming();
        return;
    }
    recentEnds_[static_cast<size_t>(recentSteps_ % kRepeatWindow)] = now;
    ++recentSteps_;
    // Kept at steps 1, 2, 4, 8, ...: a longer cycle comes back to it once the interval
    // between two of them is longer than the cycle.
    if ((recentSteps_ & (recentSteps_ - 1)) == 0)
    {
        longAgo_ = now;
    }
}

void Game::followAndRecord(const Ball& ball, bool heldInCup)
{
    if (isMoving())
    {
        currentCamera().setTarget(ball.position());
    }
    if (isAiming())
    {
        round_.rested(ball.position());
    }
    else if (heldInCup)
    {
        round_.holed();
    }
}

void Game::launch(float speed, float heading)
{
    const float c = static_cast<float>(std::cos(static_cast<double>(launchElevation)));
    const double headingDouble = heading;
    const Vector3 velocity(
        static_cast<float>(std::cos(headingDouble) * speed * c),
        static_cast<float>(std::sin(static_cast<double>(launchElevation)) * speed),
        static_cast<float>(std::sin(headingDouble) * speed * c));
    strokeStart_ = currentBall().position();
    strokeStartEye_ = currentCamera().eye;
    currentBall().addVelocity(velocity);
    startMoving();
    const Club& club = currentClub();
    round_.launched(club.swingBackswing, club.aim);
}

void Game::startAiming()
{
    state = GameState::Aiming;
    Club& club = currentClub();
    club.reset();
    round_.clubReset(club.aim);
}

void Game::startOver()
{
    // In the constructor's order: the club aims from the new camera.
    camera_ = firstCamera(config_);
    publishCamera(camera_.get());
    ball_->placeAt(config_.ballStart);
    club_->standAgain();
    state = GameState::Aiming;
    round_ = Round();
    round_.clubReset(club_->aim);
}

GameSnapshot Game::snapshot() const
{
    assert(isAiming() && !club_->isSwinging());
    return {*camera_,           ball_->position(),     ball_->velocity, ball_->rollRate,
            ball_->rollAxis,    ball_->orientation,    club_->aim,      club_->backswing,
            club_->launchSpeed, club_->swingBackswing, round_};
}

void Game::restore(const GameSnapshot& moment)
{
    club_->standAgain();
    *camera_ = moment.camera;
    camera_->loadView();
    ball_->body.setPosition(moment.ballPosition);
    ball_->velocity = moment.ballVelocity;
    ball_->rollRate = moment.rollRate;
    ball_->rollAxis = moment.rollAxis;
    ball_->orientation = moment.orientation;
    club_->aim = moment.aim;
    club_->backswing = moment.backswing;
    club_->launchSpeed = moment.launchSpeed;
    club_->swingBackswing = moment.swingBackswing;
    state = GameState::Aiming;
    round_ = moment.round;
}

void Game::orbitCamera(float dYaw, float dPitch)
{
    round_.cameraMoved();
    currentCamera().orbit(dYaw, dPitch);
}

CameraOrbit Game::cameraOrbit() const
{
    return camera_->orbitAngles();
}

void Game::keepCameraOrbit(const CameraOrbit& orbit)
{
    if (orbit == camera_->orbitAngles())
    {
        return;
    }
    round_.cameraMoved();
    camera_->setOrbit(orbit);
}

void Game::zoomIn()
{
    round_.cameraMoved();
    currentCamera().zoom(kZoomInFactor);
}

void Game::zoomOut()
{
    round_.cameraMoved();
    currentCamera().zoom(kZoomOutFactor);
}

void Game::turnClub(float degrees)
{
    round_.clubTurned(degrees);
    currentClub().turn(degrees);
}

void Game::pullBackClub(float degrees)
{
    currentClub().pullBack(degrees);
}

void Game::releaseClub()
{
    currentClub().release();
}

void Game::setAspect(float width, float height)
{
    // A window with no height has no aspect; the next real size sets it again.
    if (height == 0.0f)
    {
        return;
    }
    currentCamera().setAspect(width / height);
}

void Game::endRound()
{
    round_.restarted(isHoled());
}

PlayStatus Game::playStatus() const
{
    const Ball& ball = currentBall();
    const Club& club = currentClub();
    PlayStatus status;
    status.state = state;
    status.strokes = round_.strokes();
    status.par = par_;
    status.backswing = club.backswing;
    status.fullBackswing = Club::kFullBackswing;
    status.ball = ball.position();
    status.ballRadius = ball.radius();
    // Near the swing's heading, not its expression: the swing forms -90 - aim in float and
    // divides by 180 after multiplying by pi, where this works in double with a degree's
    // radians. The two may differ in the last bits, which a drawn line never shows.
    status.launchHeading =
        static_cast<float>((-90.0 - static_cast<double>(club.aim)) * kRadiansPerDegree);
    status.outOfBounds = isOutOfBounds();
    return status;
}

bool Game::isOutOfBounds() const
{
    const Ball& ball = currentBall();
    const Vector3 at = ball.position();
    const float r = ball.radius();
    // Beyond the box by more than a radius, the ball touches no triangle again.
    const bool beyondBox = at.x < courseLow_.x - r || at.x > courseHigh_.x + r ||
                           at.z < courseLow_.z - r || at.z > courseHigh_.z + r;
    const bool belowCourse = at.y < courseLow_.y - kOutOfBoundsDepth * r;
    return isMoving() && (beyondBox || belowCourse);
}

void Game::playStrokeAgain()
{
    Ball& ball = currentBall();
    ball.body.setPosition(strokeStart_);
    ball.velocity = Vector3();
    // As a ball at rest: nothing to roll about.
    ball.rollAxis = Vector3(0.0f, 1.0f, 0.0f);
    ball.rollRate = 0.0f;
    Camera& camera = currentCamera();
    camera.eye = strokeStartEye_;
    camera.setTarget(strokeStart_);
    startAiming();
}
