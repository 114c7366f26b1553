// TriangleOriginsTest: a finding about a triangle names the place in the model it came from.
#include "game/TriangleOrigins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(TriangleOrigins, RetellsEveryMentionOfAKnownTriangle)
{
    TriangleOrigins origins;
    origins.add("hole.obj:17");
    origins.add("hole.obj:17");
    origins.add("hole.gltf: node Green, primitive 0, triangle 4");
    EXPECT_EQ(origins.size(), 3u);
    EXPECT_EQ(origins.placeOf(1), "hole.obj:17");
    EXPECT_EQ(origins.placeOf(3), "");
    struct Case
    {
        std::string finding;
        std::string told;
    };
    const std::vector<Case> cases{
        {"level.txt:6: triangle 0 faces down where a ball can land on it from above",
         "hole.obj:17: triangle 0 (level.txt:6) faces down where a ball can land on it from above"},
        {"level.txt:8: triangle 2 lies under triangle 1 (level.txt:7)",
         "hole.gltf: node Green, primitive 0, triangle 4: triangle 2 (level.txt:8) lies under "
         "triangle 1 (hole.obj:17)"},
        // Triangles the model did not give, and lines naming no triangle, stay as they are.
        {"level.txt:9: triangle 3 has the colour (2, 0, 0)",
         "level.txt:9: triangle 3 has the colour (2, 0, 0)"},
        {"level.txt: vertex 6 is used by no triangle",
         "level.txt: vertex 6 is used by no triangle"},
        {"level.txt:9: triangle 99999999999999999999 is far",
         "level.txt:9: triangle 99999999999999999999 is far"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(origins.retold(c.finding), c.told);
    }
}

} // namespace
