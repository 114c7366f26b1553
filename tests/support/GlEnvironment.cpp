// GlEnvironment: makes the one offscreen GL context every GL-using test shares.
#include "headless/OffscreenContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

class GlEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        std::string problem;
        if (!makeOffscreenContextCurrent(problem))
        {
            // A failed environment only skips the tests; a suite that cannot run must fail.
            std::fprintf(stderr, "brimlow-tests: no offscreen OpenGL context: %s\n",
                         problem.c_str());
            std::exit(1);
        }
    }
};

const testing::Environment* const kGlEnvironment =
    testing::AddGlobalTestEnvironment(new GlEnvironment);

} // namespace
