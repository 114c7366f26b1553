// setUpTexture: a readable image becomes a texture of its own size and colours; an unreadable
// one makes no texture and says once why, and how the object is drawn instead.
#include "assets/TextureSetup.h"

#include "tests/support/BmpFile.h"
#include "tests/support/TestCourse.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace
{

/// A bottom-up 24-bit BMP of `width` × `height` in the pattern's colours.
std::string smallBmp(int width, int height, std::uint16_t bitCount = 24)
{
    BmpFile file;
    file.width = width;
    file.height = height;
    // The default of 24 gives a readable file; the 8-bit case passes 8 here to get one that is
    // refused.
    file.bitCount = bitCount;
    return bytesOf(file);
}

// Tests that share one GL context must not hand their state on, so the fixture clears it after
// each test. GoogleTest builds a new fixture object per test, which gives each its own TestCourse
// as well.
class TextureSetupTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // A successful set-up leaves texturing enabled, as the upload test checks, so it is turned
        // off here for whatever runs next.
        glDisable(GL_TEXTURE_2D);
        // The unreadable-image test reads the binding and expects 0; a texture still bound from an
        // earlier test would make it fail.
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // The Missing case writes no image.bmp and counts on none being found from an earlier test.
    TestCourse course;
};

TEST_F(TextureSetupTest, UploadsTheImageAtItsSizeWithItsColours)
{
    // Three pixels make a 9-byte row padded to 12, as the upload's row alignment expects.
    constexpr int kWidth = 3;
    // Differs from the width, so swapping the two would show in the size checks.
    constexpr int kHeight = 2;
    course.write("image.bmp", smallBmp(kWidth, kHeight));
    testing::internal::CaptureStderr();
    const GLuint texture = setUpTexture("image.bmp", GL_CLAMP, "drawn plain");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    // The level and parameter queries below read whichever texture is bound, so the test binds its
    // own rather than count on what the set-up left bound.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);

    GLint wrapS = 0;
    GLint wrapT = 0;
    GLint minFilter = 0;
    GLint magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    // The wrap mode is the caller's argument and must reach both axes; the filters are not passed
    // in, so GL_LINEAR is the set-up's own choice.
    EXPECT_EQ(wrapS, GL_CLAMP);
    EXPECT_EQ(wrapT, GL_CLAMP);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);

    // Read back tightly packed: every texel must be the file's pixel, red first.
    std::vector<unsigned char> texels(kWidth * kHeight * 3);
    // With the default alignment of 4, each 9-byte row would start 12 bytes after the last, and
    // the read would run to byte 21 of an 18-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    // Puts back GL's default, since the pack alignment is context state that later reads would
    // inherit.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<unsigned char> expected;
    // Rows are built in the order glGetTexImage returns them, lowest first, so pattern row 0 is
    // the bottom of the texture.
    for (int row = 0; row < kHeight; ++row)
    {
        for (int column = 0; column < kWidth; ++column)
        {
            const Rgb pixel = patternColour(column, row);
            expected.push_back(pixel.red);
            expected.push_back(pixel.green);
            expected.push_back(pixel.blue);
        }
    }
    EXPECT_EQ(texels, expected);
    // GL keeps an error until it is read, so one check here covers the calls above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

struct UnreadableCase
{
    const char* name;
    // When false, no file is written and `contents` is ignored.
    bool exists;
    std::string contents;
    // The whole of stderr, newline included; comparing for equality also catches a message printed
    // twice.
    std::string line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out)
{
    *out << c.name;
}

const UnreadableCase kUnreadable[] = {
    {"Missing", false, "",
     "brimlow-golf: image.bmp: cannot open: No such file or directory; the ball is drawn plain "
     "white\n"},
    {"NotABmp", true, "P6 4 2 255\n",
     "brimlow-golf: image.bmp: not a BMP file; the ball is drawn plain white\n"},
    {"EightBit", true, smallBmp(4, 2, 8),
     "brimlow-golf: image.bmp: 8-bit image; only 24-bit uncompressed BMPs are read; the ball is "
     "drawn plain white\n"},
};

class TextureSetupUnreadableTest : public TextureSetupTest,
                                   public testing::WithParamInterface<UnreadableCase>
{
};

TEST_P(TextureSetupUnreadableTest, MakesNoTextureAndSaysWhyOnce)
{
    const UnreadableCase& c = GetParam();
    if (c.exists)
    {
        course.write("image.bmp", c.contents);
    }
    testing::internal::CaptureStderr();
    const GLuint texture = setUpTexture("image.bmp", GL_REPEAT, "the ball is drawn plain white");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(texture, 0u);
    // Starts at a value the test rejects, so a query that writes nothing cannot pass for an
    // unbound texture.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The lambda turns `name` into part of the test's name, so names must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Images, TextureSetupUnreadableTest, testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
