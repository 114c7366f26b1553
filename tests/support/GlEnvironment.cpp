// GlEnvironment: makes the one offscreen GL context every GL-using test shares.
#include "tools/support/OffscreenContext.h"

#include <gtest/gtest.h>

namespace
{

class GlEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        std::string problem;
        ASSERT_TRUE(makeOffscreenContextCurrent(problem)) << problem;
    }
};

const testing::Environment* const kGlEnvironment =
    testing::AddGlobalTestEnvironment(new GlEnvironment);

} // namespace
