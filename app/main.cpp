// The entry point: opens the window and hands control to GLUT's loop.
#include "app/GlutHost.h"
#include "app/InputControls.h"
#include "app/Window.h"
#include "diagnostics/DataError.h"
#include "diagnostics/Problems.h"
#include "diagnostics/ShownBytes.h"
#include "game/Current.h"

#include <GL/freeglut.h>

#include <csignal>
#include <string>

namespace
{

constexpr int kUsageError = 2;

/// The largest window side: far larger than any screen, and small enough for every renderer.
constexpr int kMostWindowSide = 8192;

/// Reads whole decimal digits from `text` at `at` into `value`, at most `most`.
bool readDigits(const std::string& text, size_t& at, int most, int& value)
{
    const size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 6)
    {
        value = value * 10 + (text[at++] - '0');
    }
    return at > start && value <= most && (at == text.size() || text[at] < '0' || text[at] > '9');
}

/// A -geometry value GLUT and X read as [=][WxH][{+-}X{+-}Y], with a size in bounds: they take
/// any size, and a renderer may fail on a huge one.
bool isGeometry(const std::string& value)
{
    size_t at = value.empty() || value[0] != '=' ? 0 : 1;
    bool sized = false;
    if (at < value.size() && value[at] != '+' && value[at] != '-')
    {
        int width = 0, height = 0;
        if (!readDigits(value, at, kMostWindowSide, width) || at == value.size() ||
            (value[at] != 'x' && value[at] != 'X') ||
            !readDigits(value, ++at, kMostWindowSide, height) || width < 1 || height < 1)
        {
            return false;
        }
        sized = true;
    }
    if (at == value.size())
    {
        return sized;
    }
    // A position, X and Y, each within X11's 16-bit coordinates.
    for (int axis = 0; axis < 2; ++axis)
    {
        int position = 0;
        if (at == value.size() || (value[at] != '+' && value[at] != '-') ||
            !readDigits(value, ++at, 32767, position))
        {
            return false;
        }
    }
    return at == value.size();
}

} // namespace

int main(int argc, char** argv)
{
    // GLUT's own errors here are many lines of X11's, or none before a renderer fails.
    for (int index = 1; index < argc; ++index)
    {
        if (std::string(argv[index]) == "-geometry")
        {
            if (index + 1 == argc || !isGeometry(argv[index + 1]))
            {
                reportProblem("-geometry " +
                              (index + 1 == argc ? "needs a value"
                                                 : "\"" + shownBytes(argv[index + 1], 64) +
                                                       "\" is not a window's size and place") +
                              ": WxH, WxH+X+Y or +X+Y, with a width and height from 1 to " +
                              std::to_string(kMostWindowSide) + ", such as 800x600");
                return kUsageError;
            }
            ++index;
        }
    }
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    // GLUT has taken its own options, such as -geometry WxH; what is left is the game's.
    bool assist = false;
    for (int index = 1; index < argc; ++index)
    {
        const std::string argument = argv[index];
        if (argument != "--assist")
        {
            reportProblem(
                "unknown option \"" + shownBytes(argument, 64) +
                "\"; usage: brimlow-golf [GLUT options such as -geometry WxH] [--assist]");
            return kUsageError;
        }
        assist = true;
    }
    // Whoever reads the round's log may stop reading (brimlow-golf | head -n 1): the game plays
    // on, and the lines no one reads are dropped.
    std::signal(SIGPIPE, SIG_IGN);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Closing the window ends the process at once with status 0, whatever is under way. Were
    // the loop to return instead, a swing or simulation tick still pending would ask for a
    // redraw of a window that is gone, which GLUT ends with status 1.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutCreateWindow("Brimlow Golf");

    static GlutHost host(assist);
    publishHost(&host);

    glutDisplayFunc(displayCallback);
    glutReshapeFunc(reshapeCallback);
    glutKeyboardFunc(assist ? assistKeyboardCallback : keyboardCallback);
    glutSpecialFunc(specialKeyCallback);
    glutMouseFunc(assist ? assistMouseButtonCallback : mouseButtonCallback);
    glutMotionFunc(mouseMotionCallback);
    if (assist)
    {
        glutMouseWheelFunc(mouseWheelCallback);
    }

    // The first tick builds the game; with unusable files there is nothing to play.
    try
    {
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
