// The entry point: opens the window and hands control to GLUT's loop.
#include "app/GameOptions.h"
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "game/BestScores.h"
#include "game/Course.h"
#include "game/CourseRound.h"
#include "game/Current.h"
#include "game/GameFiles.h"

#include <GL/freeglut.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kUsageError = 2;

/// What the folder argument names: a hole's files, or a course checked hole by hole; neither
/// without a folder. Throws DataError for a folder that cannot be played.
struct Folder
{
    std::optional<GameFiles> hole;
    std::optional<Course> course;
};

Folder readFolder(const std::string& folder)
{
    Folder read;
    if (folder.empty())
    {
        return read;
    }
    if (folderKind(folder) == FolderKind::Course)
    {
        read.course = readCourse(folder);
    }
    else
    {
        read.hole = readGameFiles(folder);
    }
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    // GLUT has taken its own options, such as -geometry WxH; what is left is the game's.
    GameOptions options;
    std::string problem;
    if (!parseGameOptions(std::vector<std::string>(argv + 1, argv + argc), options, problem))
    {
        reportProblem(problem + "; " + kGameUsage);
        return kUsageError;
    }
    // A folder is read and checked, every hole of a course included, before a window opens.
    Folder folder;
    try
    {
        folder = readFolder(options.folder);
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return 1;
    }
    const bool roundOptions = !options.players.empty() || options.maxStrokes || options.noScores;
    if (roundOptions && !folder.course)
    {
        reportProblem("--players, --max-strokes and --no-scores are for a round; give a course "
                      "folder (one holding course.txt); " +
                      std::string(kGameUsage));
        return kUsageError;
    }
    // Never destroyed before the process ends, as the game: GLUT's loop ends it.
    static std::unique_ptr<BestScores> best;
    static std::unique_ptr<CourseRound> round;
    if (folder.course)
    {
        if (!options.noScores)
        {
            best = std::make_unique<BestScores>(BestScores::defaultPath());
        }
        std::vector<std::string> players = options.players;
        if (players.empty())
        {
            players.push_back("Player 1");
        }
        round = std::make_unique<CourseRound>(std::move(*folder.course), std::move(players),
                                              options.maxStrokes, best.get());
    }
    const bool assist = options.assist || round;
    // Whoever reads the round's log may stop reading (brimlow-golf | head -n 1): the game plays
    // on, and the lines no one reads are dropped.
    std::signal(SIGPIPE, SIG_IGN);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Closing the window ends the process at once with status 0, whatever is under way. Were
    // the loop to return instead, a swing or simulation tick still pending would ask for a
    // redraw of a window that is gone, which GLUT ends with status 1.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutCreateWindow("Brimlow Golf");

    static GlutHost host(assist, round.get(), best.get());
    publishHost(&host);

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    const auto keyboard = assist ? assistKeyboardCallback : keyboardCallback;
    const auto mouseButton = assist ? assistMouseButtonCallback : mouseButtonCallback;
    glutKeyboardFunc(round ? roundKeyboardCallback : keyboard);
    glutSpecialFunc(specialKeyCallback);
    glutMouseFunc(round ? roundMouseButtonCallback : mouseButton);
    glutMotionFunc(round ? roundMouseMotionCallback : mouseMotionCallback);
    if (assist)
    {
        glutMouseWheelFunc(mouseWheelCallback);
    }

    // The first tick builds the game; with unusable files there is nothing to play.
    try
    {
        if (round)
        {
            round->start();
        }
        else if (folder.hole)
        {
            restartGame(*folder.hole);
        }
        simulationTick(kTickInterval);
    }
    catch (const DataError& error)
    {
        reportProblem(error.what());
        return 1;
    }
    glutMainLoop();
    return 0;
}
