// FlagCheck: the triangles that mark the cup from afar, and the note for a hole without them.
#include "toolkit/FlagCheck.h"

#include "toolkit/CourseGeometry.h"
#include "toolkit/SummaryNumber.h"

#include <algorithm>
#include <cmath>

bool isFlagLike(const GameFiles& files, const LevelTriangle& triangle)
{
    const Vector3 cup = files.config.cupCentre;
    // The absolute value keeps both limits positive when the radius is stored negative; with a
    // negative limit every corner would count as out of reach.
    const double radius = std::fabs(files.config.cupRadius);
    double top = -INFINITY;
    for (int corner = 0; corner < 3; ++corner)
    {
        const Vector3 at = triangleCorner(files.level, triangle, corner);
        // Distance is taken over x and z alone, so height never disqualifies a corner. With a
        // radius of 0.05 the limit is 0.15, and one corner beyond it rejects the whole triangle.
        if (std::hypot(static_cast<double>(at.x) - cup.x, static_cast<double>(at.z) - cup.z) >
            kFlagReach * radius)
        {
            return false;
        }
        top = std::max(top, static_cast<double>(at.y));
    }
    // One high corner is enough: the lower ones may stand at the cup's own level.
    return top >= cup.y + kFlagHeight * radius;
}

void findMissingFlag(const GameFiles& files, CourseFindings& findings)
{
    const auto& triangles = files.level.triangles;
    // The search stops at the first match; a level without triangles has none and gets the note.
    if (std::any_of(triangles.begin(), triangles.end(),
                    [&](const LevelTriangle& triangle) { return isFlagLike(files, triangle); }))
    {
        return;
    }
    const double radius = std::fabs(files.config.cupRadius);
    findings.notes.push_back(
        "level.txt: the hole has no flag: no triangle within " +
        summaryNumber(kFlagReach * radius) + " of the cup's centre, seen from above, reaches " +
        summaryNumber(kFlagHeight * radius) +
        " above it, so from the tee the cup is a dot; model a pole and a pennant on it, as the "
        "README's modeller steps say");
}
