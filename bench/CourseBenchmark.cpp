// CourseBenchmark: what stepping, loading and drawing cost on courses from a few hundred to a
// million triangles, with the course index and with the full scan it replaces.
//
// Sizes are triangle counts of generated height fields; "bundled" is the hole in data/. Each
// size's game is built once, before its step and draw benchmarks, in a folder of its own.
#include "ball/Ball.h"
#include "diagnostics/DataError.h"
#include "game/Current.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/Level.h"
#include "headless/HeightField.h"
#include "headless/OffscreenContext.h"
#include "headless/WindowlessHost.h"

#include <GL/gl.h>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::filesystem::path kDataDir = BRIMLOW_DATA_DIR;
const int kSizes[] = {1000, 10000, 100000, 300000, 1000000};
// One stroke: a putt from the ball's start, followed for at most this many 40 ms ticks.
constexpr int kStrokeTicks = 75;
const Vector3 kPutt(2.4f, 0.0f, -3.2f);
// Full scans of the largest courses take seconds a stroke; a few strokes give the median.
constexpr int kFullScanStrokesFromSize = 100000;

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

/// A course's two files, as text, and the folder that holds them with the images.
struct CourseFiles
{
    std::string config;
    std::string level;
    /// A generated course as made, so that it is not generated again; empty for the bundled.
    Level generated;
    std::filesystem::path folder;
};

std::filesystem::path scratch;

std::string sizeName(int size)
{
    return size == 0 ? std::string("bundled") : std::to_string(size);
}

/// The files of `size` (0: the bundled hole), written once into a folder of their own.
const CourseFiles& courseFiles(int size)
{
    static std::map<int, CourseFiles> made;
    auto found = made.find(size);
    if (found != made.end())
    {
        return found->second;
    }
    CourseFiles files;
    if (size == 0)
    {
        files.config = fileBytes(kDataDir / "config.txt");
        files.level = fileBytes(kDataDir / "level.txt");
    }
    else
    {
        HeightField field(size);
        files.config = field.configText;
        files.level = levelText(field.level);
        files.generated = std::move(field.level);
    }
    files.folder = scratch / sizeName(size);
    std::filesystem::create_directories(files.folder);
    writeFile(files.folder / "config.txt", files.config);
    writeFile(files.folder / "level.txt", files.level);
    for (const char* image : {"ball.bmp", "club.bmp", "sky.bmp", "grass.bmp"})
    {
        std::filesystem::copy_file(kDataDir / image, files.folder / image,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return made.emplace(size, std::move(files)).first->second;
}

/// The files of `size` as the game is built from them: the bundled hole as read, a generated
/// course straight from memory, whatever the reader's limits.
GameFiles filesInMemory(int size)
{
    const CourseFiles& files = courseFiles(size);
    GameFiles read;
    std::istringstream config(files.config);
    read.config = readConfig(config, "config.txt");
    if (size == 0)
    {
        std::istringstream level(files.level);
        read.level = readLevel(level, "level.txt");
    }
    else
    {
        read.level = files.generated;
    }
    return read;
}

/// Makes the game of `size` current, building it only when another size's game is current.
Game& gameOf(int size)
{
    static int current = -1;
    if (current != size || !hasCurrentGame())
    {
        discardGame();
        std::filesystem::current_path(courseFiles(size).folder);
        restartGame(filesInMemory(size));
        current = size;
    }
    return currentGame();
}

/// One putt from the start, stepped as the window's tick would until the ball rests; returns
/// the ticks it took.
int playStroke(Game& game, const Vector3& start)
{
    Ball& ball = currentBall();
    ball.body.setPosition(start);
    ball.velocity = kPutt;
    game.state = GameState::Moving;
    int tick = 0;
    for (; tick < kStrokeTicks && !game.isAiming(); ++tick)
    {
        game.step(0.04f);
    }
    return tick;
}

void stepStrokes(benchmark::State& state, int size, bool fullScan)
{
    Game& game = gameOf(size);
    game.askEveryCourseSurface = fullScan;
    const Vector3 start = currentBall().position();
    int ticks = 0;
    for (auto _ : state)
    {
        ticks = playStroke(game, start);
    }
    state.counters["ticks"] = ticks;
    game.askEveryCourseSurface = false;
    currentBall().body.setPosition(start);
    currentBall().velocity = Vector3(0.0f, 0.0f, 0.0f);
    game.startAiming();
}

void loadLevel(benchmark::State& state, int size)
{
    const CourseFiles& files = courseFiles(size);
    std::filesystem::current_path(files.folder);
    discardGame();
    for (auto _ : state)
    {
        try
        {
            // As a restart does it: both files from the folder, then the game.
            const GameFiles read = readGameFiles();
            const Game game(read);
            benchmark::DoNotOptimize(game.courseSurfaces.data());
            state.PauseTiming();
        }
        catch (const DataError& error)
        {
            state.SkipWithError(error.what());
            break;
        }
        state.ResumeTiming();
    }
}

/// The build alone, from a level already in memory: course assembly, index and list.
void buildCourse(benchmark::State& state, int size)
{
    const CourseFiles& files = courseFiles(size);
    std::filesystem::current_path(files.folder);
    discardGame();
    const GameFiles read = filesInMemory(size);
    for (auto _ : state)
    {
        {
            const Game game(read);
            benchmark::DoNotOptimize(game.courseSurfaces.data());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void drawFrame(benchmark::State& state, int size)
{
    Game& game = gameOf(size);
    game.draw();
    glFinish();
    for (auto _ : state)
    {
        game.draw();
        glFinish();
    }
}

void registerAll()
{
    std::vector<int> sizes = {0};
    sizes.insert(sizes.end(), std::begin(kSizes), std::end(kSizes));
    for (const int size : sizes)
    {
        const std::string name = sizeName(size);
        benchmark::RegisterBenchmark(("BM_LoadLevel/" + name).c_str(), loadLevel, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BuildCourse/" + name).c_str(), buildCourse, size)
            ->Unit(benchmark::kMillisecond);
        auto* full = benchmark::RegisterBenchmark(("BM_StepFullScan/" + name).c_str(), stepStrokes,
                                                  size, true);
        full->Unit(benchmark::kMillisecond);
        if (size >= kFullScanStrokesFromSize)
        {
            full->Iterations(1);
        }
        benchmark::RegisterBenchmark(("BM_StepIndexed/" + name).c_str(), stepStrokes, size, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DrawFrame/" + name).c_str(), drawFrame, size)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string problem;
    if (!makeOffscreenContextCurrent(problem))
    {
        std::fprintf(stderr, "brimlow-bench: %s\n", problem.c_str());
        return 1;
    }
    // In TMPDIR when it is set, as the tests' scratch folders are.
    std::error_code noTemp;
    std::string pattern =
        (std::filesystem::temp_directory_path(noTemp) / "brimlow-bench-XXXXXX").string();
    if (noTemp || !mkdtemp(pattern.data()))
    {
        std::fprintf(stderr, "brimlow-bench: cannot make a scratch folder\n");
        return 1;
    }
    scratch = pattern;
    WindowlessHost windowless;
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    discardGame();
    std::error_code ignored;
    std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
