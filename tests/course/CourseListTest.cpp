// The course drawn from one list: the same pixels and the same GL state as one list a triangle.
#include "course/CourseList.h"

#include "course/TriangleShape.h"
#include "game/Current.h"
#include "game/Game.h"
#include "headless/HeightField.h"
#include "headless/OffscreenContext.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SourceFile.h"
#include "tests/support/TestCourse.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

const std::filesystem::path kFramesDir = sourcePath("tests/data/frames");

/// The offscreen framebuffer after one Game::draw, bottom row first, RGB.
std::vector<unsigned char> drawFrame()
{
    currentGame().draw();
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(kOffscreenSize) * kOffscreenSize * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kOffscreenSize, kOffscreenSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string ppmHeader()
{
    return "P6\n" + std::to_string(kOffscreenSize) + " " + std::to_string(kOffscreenSize) +
           "\n255\n";
}

/// The reference image's pixels, bottom row first like glReadPixels; empty when unreadable.
std::vector<unsigned char> referencePixels(const std::filesystem::path& png,
                                           const std::filesystem::path& scratch)
{
    const std::filesystem::path ppm = scratch / (png.stem().string() + ".ppm");
    const std::string command =
        "/usr/bin/convert '" + png.string() + "' -flip ppm:'" + ppm.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
    {
        return {};
    }
    const std::string bytes = fileBytes(ppm);
    const std::string header = ppmHeader();
    if (bytes.compare(0, header.size(), header) != 0)
    {
        return {};
    }
    return std::vector<unsigned char>(bytes.begin() + static_cast<long>(header.size()),
                                      bytes.end());
}

/// Writes `pixels` as a PNG at `png` (top row first), through a PPM in `scratch`.
void writePng(const std::vector<unsigned char>& pixels, const std::filesystem::path& png,
              const std::filesystem::path& scratch)
{
    const std::filesystem::path ppm = scratch / (png.stem().string() + "-drawn.ppm");
    {
        std::ofstream out(ppm, std::ios::binary);
        out << ppmHeader();
        out.write(reinterpret_cast<const char*>(pixels.data()),
                  static_cast<std::streamsize>(pixels.size()));
    }
    const std::string command = "/usr/bin/convert '" + ppm.string() +
                                "' -flip -define png:exclude-chunks=date,time '" + png.string() +
                                "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

/// Draws the current game and compares with the reference `name`.png. With
/// BRIMLOW_WRITE_FRAMES set to a folder, writes the frame there instead of comparing.
void expectFrameMatches(const std::string& name, const std::filesystem::path& scratch)
{
    const std::vector<unsigned char> drawn = drawFrame();
    if (const char* folder = std::getenv("BRIMLOW_WRITE_FRAMES"))
    {
        writePng(drawn, std::filesystem::path(folder) / (name + ".png"), scratch);
        GTEST_SKIP() << "frame written to " << folder;
    }
    const std::vector<unsigned char> reference =
        referencePixels(kFramesDir / (name + ".png"), scratch);
    ASSERT_EQ(reference.size(), drawn.size()) << "no readable reference " << name << ".png";
    size_t differing = 0;
    for (size_t index = 0; index < drawn.size(); index += 3)
    {
        if (drawn[index] != reference[index] || drawn[index + 1] != reference[index + 1] ||
            drawn[index + 2] != reference[index + 2])
        {
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0u) << name << ": pixels differ from the reference";
    if (differing != 0)
    {
        writePng(drawn, std::filesystem::temp_directory_path() / (name + "-drawn.png"), scratch);
    }
}

/// A course folder holding the bundled images beside the given two files.
void copyImages(const TestCourse& course)
{
    for (const char* image : {"ball.bmp", "club.bmp", "sky.bmp", "grass.bmp"})
    {
        course.write(image, fileBytes(sourcePath("data") / image));
    }
}

/// The GL state a course's drawing leaves behind for what is drawn after it.
struct LeftState
{
    GLboolean texturing = GL_FALSE;
    GLint boundTexture = 0;
    GLfloat colour[4] = {};
    GLfloat textureCoordinates[4] = {};
};

LeftState leftState()
{
    LeftState state;
    state.texturing = glIsEnabled(GL_TEXTURE_2D);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &state.boundTexture);
    glGetFloatv(GL_CURRENT_COLOR, state.colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, state.textureCoordinates);
    return state;
}

void expectSameState(const LeftState& actual, const LeftState& expected)
{
    EXPECT_EQ(actual.texturing, expected.texturing);
    EXPECT_EQ(actual.boundTexture, expected.boundTexture);
    for (int index = 0; index < 4; ++index)
    {
        EXPECT_EQ(actual.colour[index], expected.colour[index]) << "colour " << index;
        EXPECT_EQ(actual.textureCoordinates[index], expected.textureCoordinates[index])
            << "texture coordinate " << index;
    }
}

struct StateCase
{
    const char* name;
    /// Per triangle: 'g' grass, 'r' red, 'b' blue.
    const char* kinds;
    bool texturingBefore;
    /// How many times the kinds repeat; past the first run's triangles they lie out of view.
    int repeat = 1;
};

const StateCase kStateCases[] = {
    {"EndsWithPlain",
     "ggrrbg"
     "gb",
     false},
    {"EndsWithGrass", "rbgg", false},
    {"PlainOnlyLeavesTexturingAlone", "rrb", true},
    {"GrassOnly", "ggg", true},
    {"Alternating", "grgbgrg", true},
    // Runs left out of the frame must still leave their state behind.
    {"GrassThenPlainOutOfView",
     "gggggggg"
     "gggggggr",
     false, 40},
    {"PlainThenGrassOutOfView", "rrrrrrrrbbbbbbbg", true, 40},
};

// Whatever is drawn after the course (the club, the ball) sees the state the triangles left.
TEST(CourseListState, LeavesWhatOneListATriangleLeaves)
{
    TestCourse course;
    copyImages(course);
    TriangleShape::retryGrassImage();
    for (const StateCase& c : kStateCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Surface> surfaces;
        std::string kinds;
        for (int copy = 0; copy < c.repeat; ++copy)
        {
            kinds += c.kinds;
        }
        for (const char* kind = kinds.c_str(); *kind; ++kind)
        {
            // Inside the unit cube that identity matrices show, up to the first run's end.
            const auto index = static_cast<float>(kind - kinds.c_str());
            const float offset = index < 200 ? -0.5f + index * 0.004f : 50.0f + index;
            const Vector3 colour = *kind == 'g'   ? Vector3(0.3f, -1.0f, 0.7f)
                                   : *kind == 'r' ? Vector3(0.9f, 0.1f, 0.1f)
                                                  : Vector3(0.1f, 0.2f, 0.8f);
            surfaces.emplace_back(
                std::make_unique<TriangleShape>(
                    Vector3Triple({offset, 0, 0}, {offset, 0, 0.2f}, {offset + 0.1f, 0.05f, 0}),
                    colour),
                0.3f, 0.4f);
        }
        ASSERT_NE(TriangleShape::grassTexture(), 0u);
        const CourseList list(surfaces);
        EXPECT_EQ(list.surfaceCount(), surfaces.size());

        const auto reset = [&] {
            glBindTexture(GL_TEXTURE_2D, 0);
            glColor3f(0.5f, 0.5f, 0.5f);
            glTexCoord2f(0.25f, 0.75f);
            c.texturingBefore ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        };
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        reset();
        for (const Surface& surface : surfaces)
        {
            surface.draw();
        }
        const LeftState oneByOne = leftState();
        reset();
        list.draw();
        expectSameState(leftState(), oneByOne);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    glDisable(GL_TEXTURE_2D);
}

// The references were drawn with one display list per triangle; the course list must give
// the same pixels, including where triangles overlap and drawing order decides.
TEST(CourseListFrames, TheBundledHoleLooksAsBefore)
{
    TestCourse course(fileBytes(sourcePath("data/config.txt")),
                      fileBytes(sourcePath("data/level.txt")));
    copyImages(course);
    RecordingHost host;
    currentGame();
    expectFrameMatches("bundled-hole", course.folder());
    discardGame();
}

TEST(CourseListFrames, ATenThousandTriangleTerrainLooksAsBefore)
{
    const HeightField field(10000);
    TestCourse course(field.configText, levelText(field.level));
    copyImages(course);
    RecordingHost host;
    currentGame();
    expectFrameMatches("terrain-10k", course.folder());
    // Turned to look across the rows of the field, whose runs then leave the view sideways.
    currentGame().orbitCamera(1.4f, 0.25f);
    expectFrameMatches("terrain-10k-turned", course.folder());
    discardGame();
}

} // namespace
