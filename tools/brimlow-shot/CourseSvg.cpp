// CourseSvg: the course seen from above, with the cup, the start and each stroke's path.
#include "tools/brimlow-shot/CourseSvg.h"

#include "course/TriangleShape.h"
#include "toolkit/CourseCheck.h"
#include "toolkit/CourseGeometry.h"
#include "toolkit/SummaryNumber.h"
#include "tools/brimlow-shot/EndText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// Grass as the game draws it without its image.
const Vector3 kGrassColour(0.25f, 0.6f, 0.2f);
// Neither green nor red, which the course and the down-facing outlines use.
const char* const kStrokeColours[] = {"#1f5fd6", "#ff8c00", "#8e44ad", "#e84393",
                                      "#00a8b5", "#8b5a2b", "#b5b500", "#555555"};
constexpr double kWidthPixels = 800.0;

std::string point(double x, double z)
{
    return summaryNumber(x) + "," + summaryNumber(z);
}

std::string colourOf(Vector3 colour)
{
    if (TriangleShape::isGrassColour(colour))
    {
        colour = kGrassColour;
    }
    char text[32];
    const auto channel = [](float value) {
        return static_cast<int>(
            std::lround(std::clamp(static_cast<double>(value), 0.0, 1.0) * 255.0));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.x), channel(colour.y),
                  channel(colour.z));
    return text;
}

std::string outline(const Level& level, const LevelTriangle& triangle)
{
    std::string points;
    for (int corner = 0; corner < 3; ++corner)
    {
        const Vector3 v = triangleCorner(level, triangle, corner);
        // A piece at a time: for "" + a temporary, GCC 12's Release build warns of a copy
        // overlapping itself (-Wrestrict), which cannot happen.
        if (corner > 0)
        {
            points += ' ';
        }
        points += point(v.x, v.z);
    }
    return points;
}

double meanHeight(const Level& level, const LevelTriangle& triangle)
{
    double sum = 0.0;
    for (int corner = 0; corner < 3; ++corner)
    {
        sum += triangleCorner(level, triangle, corner).y;
    }
    return sum / 3.0;
}

// How far from the start or the cup a triangle may reach and still be framed: this many times
// the distance between them, and never less than kLeastReach course units.
constexpr double kReachPerLength = 1.5;
constexpr double kLeastReach = 10.0;

/// The x-z rectangle the picture frames, before its margin.
struct Frame
{
    double left, top, right, bottom;

    void include(double x, double z, double reach)
    {
        left = std::min(left, x - reach);
        right = std::max(right, x + reach);
        top = std::min(top, z - reach);
        bottom = std::max(bottom, z + reach);
    }
};

/// A round length, 1, 2 or 5 times a power of ten, near a fifth of `size`.
double scaleBarLength(double size)
{
    const double target = size / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (double step : {5.0, 2.0, 1.0})
    {
        if (step * power <= target)
        {
            return step * power;
        }
    }
    return power;
}

/// Where everything goes, in course units: the frame around the course, its margin, the text
/// size and the width of the thinnest line.
struct Layout
{
    Frame frame;
    double size;
    double margin;
    double font;
    double line;
};

Layout layOut(const GameFiles& files)
{
    const GameConfig& config = files.config;
    const Vector3 start = config.ballStart;
    Layout layout{{start.x, start.z, start.x, start.z}, 0.0, 0.0, 0.0, 0.0};
    layout.frame.include(start.x, start.z, config.ballRadius);
    layout.frame.include(config.cupCentre.x, config.cupCentre.z, std::fabs(config.cupRadius));
    // Frame the hole, not the scenery: ground that runs out to the sky would shrink the hole
    // to a speck. Triangles with a corner farther than this from both the start and the cup
    // are drawn but may reach past the edge.
    const double startX = start.x;
    const double startZ = start.z;
    const double cupX = config.cupCentre.x;
    const double cupZ = config.cupCentre.z;
    const double reach =
        std::max(kLeastReach, kReachPerLength * std::hypot(cupX - startX, cupZ - startZ));
    const auto near = [&](const Vector3& v) {
        return std::hypot(v.x - startX, v.z - startZ) <= reach ||
               std::hypot(v.x - cupX, v.z - cupZ) <= reach;
    };
    for (const LevelTriangle& triangle : files.level.triangles)
    {
        const Vector3 corners[3] = {triangleCorner(files.level, triangle, 0),
                                    triangleCorner(files.level, triangle, 1),
                                    triangleCorner(files.level, triangle, 2)};
        if (near(corners[0]) && near(corners[1]) && near(corners[2]))
        {
            for (const Vector3& v : corners)
            {
                layout.frame.include(v.x, v.z, 0.0);
            }
        }
    }
    Frame& frame = layout.frame;
    layout.size = std::max({frame.right - frame.left, frame.bottom - frame.top, 1.0});
    // A narrow hole still gets a picture wide enough for the legend's lines.
    const double widen = layout.size - (frame.right - frame.left);
    frame.left -= widen / 2.0;
    frame.right += widen / 2.0;
    layout.margin = 0.06 * layout.size;
    layout.font = layout.size / 40.0;
    layout.line = layout.size / 500.0;
    return layout;
}

/// Returns whether it drew a down-facing triangle under higher ground, which the key then names.
bool writeTriangles(std::FILE* out, const Level& level, const Layout& layout)
{
    std::vector<size_t> upward;
    std::vector<size_t> sideways;
    std::vector<size_t> downward;
    for (size_t index = 0; index < level.triangles.size(); ++index)
    {
        const Facing facing = triangleFacing(level, level.triangles[index]);
        (facing == Facing::Up ? upward : (facing == Facing::Down ? downward : sideways))
            .push_back(index);
    }
    // Higher ground covers lower ground, as it would seen from above.
    std::stable_sort(upward.begin(), upward.end(), [&](size_t a, size_t b) {
        return meanHeight(level, level.triangles[a]) < meanHeight(level, level.triangles[b]);
    });
    const auto title = [&](size_t index, const char* what) {
        return "<title>triangle " + std::to_string(index) +
               " (level.txt:" + std::to_string(level.triangles[index].line) + ")" + what +
               "</title>";
    };
    const double line = layout.line;
    std::fprintf(out, "<g id=\"course\" stroke-linejoin=\"round\">\n");
    for (size_t index : upward)
    {
        const LevelTriangle& triangle = level.triangles[index];
        std::fprintf(out,
                     "<polygon points=\"%s\" fill=\"%s\" stroke=\"#000000\" stroke-opacity=\"0.2\" "
                     "stroke-width=\"%s\">%s</polygon>\n",
                     outline(level, triangle).c_str(), colourOf(triangle.colour).c_str(),
                     summaryNumber(line / 2.0).c_str(), title(index, "").c_str());
    }
    // A wall seen from above is a line: its outline is all there is to draw.
    for (size_t index : sideways)
    {
        const LevelTriangle& triangle = level.triangles[index];
        std::fprintf(out,
                     "<polygon points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\">"
                     "%s</polygon>\n",
                     outline(level, triangle).c_str(), colourOf(triangle.colour).c_str(),
                     summaryNumber(3.0 * line).c_str(), title(index, ", seen edge on").c_str());
    }
    // Red where a ball lands on them, a problem; grey under higher ground, a note.
    const std::vector<bool> underGround = facingDownUnderGround(level);
    bool anyUnderGround = false;
    for (size_t index : downward)
    {
        const bool hidden = underGround[index];
        anyUnderGround = anyUnderGround || hidden;
        std::fprintf(
            out,
            "<polygon points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" "
            "stroke-dasharray=\"%s %s\">%s</polygon>\n",
            outline(level, level.triangles[index]).c_str(), hidden ? "#808080" : "#e00000",
            summaryNumber(2.0 * line).c_str(), summaryNumber(4.0 * line).c_str(),
            summaryNumber(3.0 * line).c_str(),
            title(index, hidden ? ", facing down under higher ground" : ", facing down").c_str());
    }
    std::fprintf(out, "</g>\n");
    return anyUnderGround;
}

void writeCupAndStart(std::FILE* out, const GameConfig& config, const Layout& layout)
{
    const Vector3 cup = config.cupCentre;
    std::fprintf(out,
                 "<g id=\"cup\"><circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#000000\"/>"
                 "<title>cup</title></g>\n",
                 summaryNumber(cup.x).c_str(), summaryNumber(cup.z).c_str(),
                 summaryNumber(std::fabs(config.cupRadius)).c_str());
    // A ball too small to see at this scale still gets a marker that shows.
    const Vector3 start = config.ballStart;
    const double marker = std::max(static_cast<double>(config.ballRadius), layout.font / 3.0);
    std::fprintf(out,
                 "<g id=\"start\"><circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"#ffffff\" "
                 "stroke=\"#000000\" stroke-width=\"%s\"/><path d=\"M %s L %s M %s L %s\" "
                 "stroke=\"#000000\" stroke-width=\"%s\"/><title>ball start</title></g>\n",
                 summaryNumber(start.x).c_str(), summaryNumber(start.z).c_str(),
                 summaryNumber(marker).c_str(), summaryNumber(layout.line).c_str(),
                 point(start.x - marker, start.z).c_str(), point(start.x + marker, start.z).c_str(),
                 point(start.x, start.z - marker).c_str(), point(start.x, start.z + marker).c_str(),
                 summaryNumber(layout.line / 2.0).c_str());
}

const char* strokeColour(size_t index)
{
    return kStrokeColours[index % std::size(kStrokeColours)];
}

void writePaths(std::FILE* out, const std::vector<StrokeResult>& strokes, const Layout& layout)
{
    for (size_t index = 0; index < strokes.size(); ++index)
    {
        const StrokeResult& result = strokes[index];
        const char* colour = strokeColour(index);
        std::fprintf(out, "<g id=\"stroke-%d\" fill=\"%s\" stroke=\"none\">", result.number,
                     colour);
        if (result.path.size() > 1)
        {
            std::string points;
            for (const Vector3& position : result.path)
            {
                // A piece at a time, as in outline().
                if (!points.empty())
                {
                    points += ' ';
                }
                points += point(position.x, position.z);
            }
            std::fprintf(out,
                         "<polyline points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" "
                         "stroke-linejoin=\"round\"/>",
                         points.c_str(), colour, summaryNumber(2.0 * layout.line).c_str());
        }
        // The stroke's number beside where the ball ended up.
        const Vector3 end = result.path.back();
        std::fprintf(out,
                     "<circle cx=\"%s\" cy=\"%s\" r=\"%s\"/><text x=\"%s\" y=\"%s\" "
                     "font-size=\"%s\" font-weight=\"bold\">%d</text><title>%s</title></g>\n",
                     summaryNumber(end.x).c_str(), summaryNumber(end.z).c_str(),
                     summaryNumber(3.0 * layout.line).c_str(),
                     summaryNumber(end.x + layout.font / 2.0).c_str(),
                     summaryNumber(end.z - layout.font / 2.0).c_str(),
                     summaryNumber(layout.font).c_str(), result.number,
                     strokeSummary(result).c_str());
    }
}

/// Baseline of the key's line below the course; the lines after it follow.
double keyBaseline(const Layout& layout)
{
    return layout.frame.bottom + layout.margin + 4.2 * layout.font;
}

/// One line of the legend below the key, in its colour.
struct LegendLine
{
    std::string colour;
    std::string text;
};

/// Below the course: the scale bar and the compass, then the key and the lines after it.
void writeLegend(std::FILE* out, const Layout& layout, const std::string& keyText,
                 const std::vector<LegendLine>& lines)
{
    const double font = layout.font;
    const double left = layout.frame.left;
    const double top = layout.frame.bottom + layout.margin;
    std::fprintf(out, "<g id=\"legend\" font-size=\"%s\" stroke=\"none\">\n",
                 summaryNumber(font).c_str());

    const double bar = scaleBarLength(layout.size);
    const double barZ = top + font;
    std::fprintf(out,
                 "<path d=\"M %s L %s\" stroke=\"#000000\" stroke-width=\"%s\"/>"
                 "<text x=\"%s\" y=\"%s\" text-anchor=\"middle\">%s units</text>\n",
                 point(left, barZ).c_str(), point(left + bar, barZ).c_str(),
                 summaryNumber(2.0 * layout.line).c_str(), summaryNumber(left + bar / 2.0).c_str(),
                 summaryNumber(barZ + 1.4 * font).c_str(), summaryNumber(bar).c_str());

    const double arrow = 2.0 * font;
    const double head = font / 3.0;
    const double x = left + bar + 3.0 * font;
    const double z = top + font / 3.0;
    std::fprintf(out,
                 "<path d=\"M %s L %s M %s L %s\" stroke=\"#000000\" stroke-width=\"%s\" "
                 "fill=\"none\"/>\n",
                 point(x, z).c_str(), point(x + arrow, z).c_str(), point(x, z).c_str(),
                 point(x, z + arrow).c_str(), summaryNumber(layout.line).c_str());
    std::fprintf(out, "<polygon points=\"%s %s %s\"/><polygon points=\"%s %s %s\"/>\n",
                 point(x + arrow + head, z).c_str(), point(x + arrow, z - head / 2.0).c_str(),
                 point(x + arrow, z + head / 2.0).c_str(), point(x, z + arrow + head).c_str(),
                 point(x - head / 2.0, z + arrow).c_str(),
                 point(x + head / 2.0, z + arrow).c_str());
    std::fprintf(out, "<text x=\"%s\" y=\"%s\">+x</text><text x=\"%s\" y=\"%s\">+z</text>\n",
                 summaryNumber(x + arrow + head + font / 4.0).c_str(),
                 summaryNumber(z + font / 3.0).c_str(), summaryNumber(x + font / 2.0).c_str(),
                 summaryNumber(z + arrow + head).c_str());

    const double key = keyBaseline(layout);
    std::fprintf(out, "<text x=\"%s\" y=\"%s\">%s</text>\n", summaryNumber(left).c_str(),
                 summaryNumber(key).c_str(), keyText.c_str());
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const double baseline = key + static_cast<double>(index + 1) * 1.5 * font;
        std::fprintf(out, "<text x=\"%s\" y=\"%s\" fill=\"%s\">%s</text>\n",
                     summaryNumber(left).c_str(), summaryNumber(baseline).c_str(),
                     lines[index].colour.c_str(), lines[index].text.c_str());
    }
    std::fprintf(out, "</g>\n");
}

/// The picture's opening, its background and the course with its cup and start. Returns the
/// key's words for the down-facing outlines drawn grey, empty when there are none.
std::string writeCourse(std::FILE* out, const GameFiles& files, const Layout& layout, size_t lines)
{
    const double left = layout.frame.left - layout.margin;
    const double top = layout.frame.top - layout.margin;
    const double width = layout.frame.right - layout.frame.left + 2.0 * layout.margin;
    const double lastLine = keyBaseline(layout) + static_cast<double>(lines) * 1.5 * layout.font;
    const double height = lastLine + layout.font - top;
    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%s %s %s %s\" "
                 "width=\"%s\" height=\"%s\" font-family=\"sans-serif\">\n",
                 summaryNumber(left).c_str(), summaryNumber(top).c_str(),
                 summaryNumber(width).c_str(), summaryNumber(height).c_str(),
                 summaryNumber(kWidthPixels).c_str(),
                 summaryNumber(std::round(kWidthPixels * height / width)).c_str());
    std::fprintf(out, "<title>Brimlow Golf: the course from above (x right, z down)</title>\n");
    std::fprintf(out, "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\" fill=\"#f4f1e8\"/>\n",
                 summaryNumber(left).c_str(), summaryNumber(top).c_str(),
                 summaryNumber(width).c_str(), summaryNumber(height).c_str());
    const bool underGround = writeTriangles(out, files.level, layout);
    writeCupAndStart(out, files.config, layout);
    return underGround ? "; dashed grey: facing down under higher ground" : "";
}

const char* const kCourseKey =
    "seen from above; white: ball start; black: cup; dashed red: facing down";

/// Landing markers by outcome: neither the course's greens nor the dashed red outlines.
const char* landingColour(StrokeOutcome outcome)
{
    switch (outcome)
    {
    case StrokeOutcome::Rest:
        return "#1f5fd6";
    case StrokeOutcome::Holed:
        return "#ffd700";
    case StrokeOutcome::StillMoving:
        return "#ff8c00";
    case StrokeOutcome::LeftCourse:
        return "#8e44ad";
    case StrokeOutcome::NoSwing:
        break;
    }
    return "#555555";
}

std::string landingText(const Landing& landing)
{
    return landing.stroke.text + ": " + endText(landing.end);
}

} // namespace

void writeCourseSvg(std::FILE* out, const GameFiles& files,
                    const std::vector<StrokeResult>& strokes)
{
    const Layout layout = layOut(files);
    const std::string underGround = writeCourse(out, files, layout, strokes.size());
    writePaths(out, strokes, layout);
    std::vector<LegendLine> lines;
    for (size_t index = 0; index < strokes.size(); ++index)
    {
        lines.push_back({strokeColour(index),
                         strokeSummary(strokes[index]) + " [" + strokes[index].stroke.text + "]"});
    }
    writeLegend(out, layout, std::string(kCourseKey) + underGround, lines);
    std::fprintf(out, "</svg>\n");
}

LandingCounts countLandings(const std::vector<Landing>& landings)
{
    LandingCounts counts{};
    for (const Landing& landing : landings)
    {
        counts[static_cast<size_t>(std::find(std::begin(kLandingOutcomes),
                                             std::end(kLandingOutcomes), landing.end.outcome) -
                                   std::begin(kLandingOutcomes))]++;
    }
    return counts;
}

void writeLandingSvg(std::FILE* out, const GameFiles& files, const std::vector<Landing>& landings,
                     const LandingCounts& counts, const std::string& grid)
{
    const Layout layout = layOut(files);
    const char* const outcomeNames[] = {"came to rest", "holed", "still moving at the last tick",
                                        "left the course", "no swing"};
    static_assert(std::size(outcomeNames) == std::size(kLandingOutcomes));
    std::vector<LegendLine> lines{{"#000000", grid}};
    for (size_t kind = 0; kind < counts.size(); ++kind)
    {
        if (kLandingOutcomes[kind] == StrokeOutcome::NoSwing && counts[kind] == 0)
        {
            continue;
        }
        lines.push_back({landingColour(kLandingOutcomes[kind]),
                         std::to_string(counts[kind]) + " " + outcomeNames[kind]});
    }
    const std::string underGround = writeCourse(out, files, layout, lines.size());
    // Where each stroke ended: its rest, the cup, or where it was last seen.
    std::fprintf(out, "<g id=\"landings\" stroke=\"#000000\" stroke-width=\"%s\">\n",
                 summaryNumber(layout.line / 2.0).c_str());
    for (const Landing& landing : landings)
    {
        const Vector3 at = landing.end.position;
        std::fprintf(out,
                     "<g><circle cx=\"%s\" cy=\"%s\" r=\"%s\" fill=\"%s\"/><title>%s</title>"
                     "</g>\n",
                     summaryNumber(at.x).c_str(), summaryNumber(at.z).c_str(),
                     summaryNumber(3.0 * layout.line).c_str(), landingColour(landing.end.outcome),
                     landingText(landing).c_str());
    }
    std::fprintf(out, "</g>\n");
    writeLegend(out, layout,
                "seen from above: where each stroke of the grid ended" +
                    (underGround.empty() ? "" : "; dashed red: facing down" + underGround),
                lines);
    std::fprintf(out, "</svg>\n");
}
