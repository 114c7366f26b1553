// The process-wide accessors through which the game's objects reach one another.
#pragma once

class Game;
class Camera;
class Ball;
class Club;
class Sky;
class Host;
struct GameFiles;

/// The game; builds it from the files in the working directory on first use (throws
/// DataError when they are unusable, and then no game exists). To play another folder, start
/// the first game with restartGame(readGameFiles(folder)).
Game& currentGame();
/// Reads the hole's files again from the folder the current game came from (the working
/// directory before any game), and only when config.txt and level.txt are usable replaces the
/// game with a new one; on a DataError the running game stays exactly as it was.
void restartGame();
/// As restartGame, from `files` read and checked already; for tools and benchmarks that hold
/// a course in memory.
void restartGame(const GameFiles& files);
/// As restartGame, for files changed on disk while the game runs: grass.bmp is read again as
/// well as the other images, and the new game's camera stands about the ball where the running
/// game's stood (heading, elevation and distance), so the view stays on what was looked at.
void reloadGame();
/// Destroys the current game, if any; for tests and tools that build games one after another.
void discardGame();
/// True once a game has been built and not discarded.
bool hasCurrentGame();

/// The objects the current game published as it was built; asserts that it did and is not
/// gone since.
Camera& currentCamera();
Ball& currentBall();
Club& currentClub();
Sky& currentSky();
void publishCamera(Camera* camera);
void publishBall(Ball* ball);
void publishClub(Club* club);
void publishSky(Sky* sky);

/// What the game asks of its window: redraws, buffer swaps and the two timers. Without a
/// published host these requests are dropped.
Host& currentHost();
void publishHost(Host* host);
