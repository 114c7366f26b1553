// ConfigNumber: what each of the 25 numbers of config.txt is, in one table that the reader, the
// course check, the writer, the generators and the course tool all read.
#include "game/ConfigNumber.h"

#include "view/Club.h"

#include <cmath>
#include <sstream>

namespace
{

using Demand = ConfigNumber::Demand;

constexpr float kTick = 0.04f; // seconds
constexpr const char* kLength = "course units";
constexpr const char* kFactor = "factor";

// The bundled hole's values are chosen for it: make-course writes its ball, eye and cup from
// its own shape, and the rest from here.
const std::array<ConfigNumber, ConfigNumber::kCount> kNumbers{{
    // Below gravity × 0.04², the fall of one step, so a rolling ball still meets the floor in
    // every step.
    {.position = 1,
     .name = "contact-tolerance",
     .meaning = "contact tolerance",
     .unit = kLength,
     .bundled = 0.01f,
     .endsLine = false},
    // Past this magnitude the ball's position turns into infinities on the first tick.
    {.position = 2,
     .name = "gravity",
     .meaning = "gravity",
     .unit = "course units per second squared",
     .bundled = 9.8f,
     .endsLine = false,
     .magnitudeFactor = kTick,
     .productIs = "in one tick of 0.04 s it changes the ball's speed by"},
    // A rolling ball slows by about friction × gravity per second.
    {.position = 3,
     .name = "course-friction",
     .meaning = "course friction",
     .unit = kFactor,
     .bundled = 0.45f,
     .endsLine = false,
     .hasSoundRange = true,
     .soundLow = 0.0,
     .soundHigh = 1.0,
     .belowSound = "a rolling ball speeds up",
     .aboveSound = "a landing ball is thrown back the way it came"},
    // Each landing keeps this share of the speed into the ground: a full shot bounces a few
    // times, then rolls.
    {.position = 4,
     .name = "course-restitution",
     .meaning = "course restitution",
     .unit = kFactor,
     .bundled = 0.4f,
     .endsLine = true,
     .hasSoundRange = true,
     .soundLow = 0.0,
     .soundHigh = 1.0,
     .belowSound = "a landing ball is driven into the course",
     .aboveSound = "the ball gains energy at every bounce"},
    // Outside 0 to 180 degrees, and with no aspect or depth, the projection is garbage.
    {.position = 5,
     .name = "field-of-view",
     .meaning = "field of view",
     .unit = "degrees",
     .bundled = 45.0f,
     .endsLine = false,
     .demand = Demand::Between,
     .low = 0.0,
     .high = 180.0},
    {.position = 6,
     .name = "aspect-ratio",
     .meaning = "aspect ratio",
     .unit = "width to height",
     .bundled = 1.0f,
     .endsLine = false,
     .demand = Demand::Positive},
    // Nearer than the ball's surface at the closest zoom, two radii from its centre.
    {.position = 7,
     .name = "near-plane",
     .meaning = "near plane",
     .unit = kLength,
     .bundled = 0.1f,
     .endsLine = false,
     .demand = Demand::Positive,
     .magnitudeFactor = 1.0f},
    // Past the far side of the sky from anywhere on the course.
    {.position = 8,
     .name = "far-plane",
     .meaning = "far plane",
     .unit = kLength,
     .bundled = 1000.0f,
     .endsLine = false,
     .demand = Demand::AboveOther,
     .other = 7,
     .magnitudeFactor = 1.0f},
    // Far enough to show the whole club beside the ball and the fairway beyond.
    {.position = 9,
     .name = "eye-distance",
     .meaning = "eye distance",
     .unit = kLength,
     .bundled = 8.0f,
     .endsLine = false,
     .demand = Demand::Positive,
     .magnitudeFactor = 1.0f},
    // Lifts the ball a little above the window's middle and leaves a band of sky above the far
    // end of the hole; the view divides by it.
    {.position = 10,
     .name = "lift-divisor",
     .meaning = "lift divisor",
     .unit = kFactor,
     .bundled = 6.0f,
     .endsLine = true,
     .demand = Demand::NonZero},
    // Behind the ball along +z and 2.1 above it: the first look, and so the club's first aim,
    // runs straight down the fairway.
    {.position = 11,
     .name = "starting-eye-x",
     .meaning = "starting eye x",
     .unit = kLength,
     .bundled = 0.0f,
     .endsLine = false},
    {.position = 12,
     .name = "starting-eye-y",
     .meaning = "starting eye y",
     .unit = kLength,
     .bundled = 3.8f,
     .endsLine = false},
    {.position = 13,
     .name = "starting-eye-z",
     .meaning = "starting eye z",
     .unit = kLength,
     .bundled = 46.5f,
     .endsLine = true},
    // The ball's radius scales its model, its contacts and the camera's nearest zoom.
    {.position = 14,
     .name = "ball-radius",
     .meaning = "ball radius",
     .unit = kLength,
     .bundled = 0.2f,
     .endsLine = true,
     .demand = Demand::Positive},
    {.position = 15,
     .name = "ball-start-x",
     .meaning = "ball start x",
     .unit = kLength,
     .bundled = 0.0f,
     .endsLine = false},
    {.position = 16,
     .name = "ball-start-y",
     .meaning = "ball start y",
     .unit = kLength,
     .bundled = 1.7f,
     .endsLine = false},
    {.position = 17,
     .name = "ball-start-z",
     .meaning = "ball start z",
     .unit = kLength,
     .bundled = 38.5f,
     .endsLine = true},
    {.position = 18,
     .name = "cup-radius",
     .meaning = "cup radius",
     .unit = kLength,
     .bundled = 0.5f,
     .endsLine = false},
    {.position = 19,
     .name = "cup-centre-x",
     .meaning = "cup centre x",
     .unit = kLength,
     .bundled = 4.5f,
     .endsLine = false},
    {.position = 20,
     .name = "cup-centre-y",
     .meaning = "cup centre y",
     .unit = kLength,
     .bundled = 0.8f,
     .endsLine = false},
    {.position = 21,
     .name = "cup-centre-z",
     .meaning = "cup centre z",
     .unit = kLength,
     .bundled = -31.0f,
     .endsLine = true},
    // The head is 10 × scale = 0.5 wide and the club 55 × scale = 2.75 tall: the ball still
    // shows above the head from the eye behind it.
    {.position = 22,
     .name = "club-scale",
     .meaning = "club scale",
     .unit = kFactor,
     .bundled = 0.05f,
     .endsLine = false},
    // A full backswing launches at 45 × 0.37 = 16.65 units per second: from the tee it carries
    // about 28 units and comes to rest about 48 out, on the fairway short of the ramp.
    {.position = 23,
     .name = "club-power",
     .meaning = "club power",
     .unit = "course units per second per degree of backswing",
     .bundled = 0.37f,
     .endsLine = false,
     .magnitudeFactor = Club::kFullBackswing,
     .productIs = "a full backswing of 45 degrees launches the ball at"},
    // Every stroke leaves at this angle: a full shot clears the border, while a putt of up to
    // 10 degrees of backswing hops about a ball radius high.
    {.position = 24,
     .name = "launch-elevation",
     .meaning = "launch elevation",
     .unit = "degrees",
     .bundled = 30.0f,
     .endsLine = false},
    // The dome's centre lies a third of its radius below the origin; the course and the
    // camera's widest zoom stay well inside it.
    {.position = 25,
     .name = "sky-radius",
     .meaning = "sky radius",
     .unit = kLength,
     .bundled = 300.0f,
     .endsLine = true,
     .magnitudeFactor = 1.0f},
}};

std::string shownValue(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

const std::array<ConfigNumber, ConfigNumber::kCount>& ConfigNumber::all()
{
    return kNumbers;
}

const ConfigNumber& ConfigNumber::at(int position)
{
    return kNumbers.at(static_cast<size_t>(position - 1));
}

const ConfigNumber* ConfigNumber::named(std::string_view name)
{
    for (const ConfigNumber& number : kNumbers)
    {
        if (name == number.name)
        {
            return &number;
        }
    }
    return nullptr;
}

std::array<float, ConfigNumber::kCount> ConfigNumber::bundledValues()
{
    std::array<float, kCount> values{};
    for (const ConfigNumber& number : kNumbers)
    {
        values[static_cast<size_t>(number.position - 1)] = number.bundled;
    }
    return values;
}

std::string ConfigNumber::label() const
{
    return "number " + std::to_string(position) + " (" + meaning + ")";
}

std::string ConfigNumber::pointLabel(int first)
{
    const std::string x = at(first).meaning;
    return "numbers " + std::to_string(first) + " to " + std::to_string(first + 2) + " (" +
           x.substr(0, x.rfind(' ')) + ")";
}

std::string ConfigNumber::groundLabel(int first)
{
    return "numbers " + std::to_string(first) + " and " + std::to_string(first + 2) + " (" +
           at(first).meaning + " and z)";
}

std::string ConfigNumber::demandProblem(float value, const std::array<float, kCount>& numbers) const
{
    switch (demand)
    {
    case Demand::Any:
        return "";
    case Demand::Positive:
        return value > 0.0f ? "" : "must be greater than 0";
    case Demand::Between:
        return value > low && value < high ? ""
                                           : "must lie between " + shownValue(low) + " and " +
                                                 shownValue(high) + " " + unit;
    case Demand::NonZero:
        return value != 0.0f ? "" : "must not be 0";
    case Demand::AboveOther:
        return value > numbers[static_cast<size_t>(other - 1)]
                   ? ""
                   : "must be greater than " + at(other).label();
    }
    return "";
}

std::string ConfigNumber::magnitudeProblem(float value) const
{
    if (magnitudeFactor == 0.0f)
    {
        return "";
    }
    const float product = value * magnitudeFactor;
    if (std::fabs(product) <= kMaxMagnitude)
    {
        return "";
    }
    std::string problem = "must lie within " +
                          shownValue(static_cast<double>(kMaxMagnitude / magnitudeFactor)) +
                          " of 0";
    if (*productIs != '\0')
    {
        problem +=
            std::string(": ") + productIs + " " + shownValue(product) + " course units per second";
    }
    return problem;
}

bool ConfigNumber::isSound(double value) const
{
    return !hasSoundRange || (value >= soundLow && value <= soundHigh);
}

std::string ConfigNumber::aloneProblem(float value) const
{
    std::string problem = demand == Demand::AboveOther ? "" : demandProblem(value, {});
    if (problem.empty())
    {
        problem = magnitudeProblem(value);
    }
    if (problem.empty() && !isSound(value))
    {
        problem = "must lie between " + shownValue(soundLow) + " and " + shownValue(soundHigh) +
                  ": " + (value < soundLow ? belowSound : aboveSound);
    }
    return problem;
}
