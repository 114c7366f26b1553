// endText: how a stroke of a grid ended, as the landing map and the par search say it.
#include "tools/brimlow-shot/EndText.h"

#include <cstdio>

std::string endText(const SequenceEnd& end)
{
    const Vector3 at = end.position;
    // A rest is the longest text: three numbers of up to 15 characters, such as -1.23456789e-05,
    // and an 11-character tick count make 83, which fits.
    char text[128];
    // Every outcome needs a case that fills the text, since nothing is written to it beforehand.
    switch (end.outcome)
    {
    case StrokeOutcome::Rest:
        std::snprintf(text, sizeof text, "rest at (%.9g, %.9g, %.9g) after %d ticks",
                      static_cast<double>(at.x), static_cast<double>(at.y),
                      static_cast<double>(at.z), end.ticks);
        break;
    case StrokeOutcome::Holed:
        std::snprintf(text, sizeof text, "holed after %d ticks", end.ticks);
        break;
    case StrokeOutcome::StillMoving:
        std::snprintf(text, sizeof text, "still moving after %d ticks", end.ticks);
        break;
    case StrokeOutcome::LeftCourse:
        std::snprintf(text, sizeof text, "left the course after %d ticks", end.ticks);
        break;
    case StrokeOutcome::NoSwing:
        std::snprintf(text, sizeof text, "no swing");
        break;
    }
    // The returned string copies the characters before the local buffer goes away.
    return text;
}
