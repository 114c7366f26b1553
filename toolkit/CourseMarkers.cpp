// CourseMarkers: the tee, cup and aim objects of a model, which place the ball, the cup and the
// first look of config.txt rather than being drawn.
#include "toolkit/CourseMarkers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The eye stands this far above the ball, as the bundled hole's does.
constexpr double kEyeRise = 2.1;

struct Point
{
    double x, y, z;
};

// A plain average of the corners, not the centre of the area: a square with corners at 0 and 2 has
// its centre at (1, 1), but a fifth vertex at (1, 0) pulls z to 4 / 5 = 0.8. An empty list would
// divide by zero, so place() counts the vertices first.
Point centroid(const std::vector<Vector3>& vertices)
{
    Point sum{0.0, 0.0, 0.0};
    for (const Vector3& vertex : vertices)
    {
        sum.x += vertex.x;
        sum.y += vertex.y;
        sum.z += vertex.z;
    }
    const double count = static_cast<double>(vertices.size());
    return {sum.x / count, sum.y / count, sum.z / count};
}

} // namespace

bool CourseMarkers::isMarker(std::string_view name)
{
    return name == "tee" || name == "cup" || name == "aim";
}

// Positions count from 1, so position 11 is numbers[10] in place(). Position 14, the ball's
// radius, is left out because place() reads it rather than setting it.
bool CourseMarkers::isPlaced(int position)
{
    return position >= 11 && position <= 21 && position != 14;
}

// Only the upper bounds are tested, so a position isPlaced refuses still gets a name: 14 would
// give "tee marker".
const char* CourseMarkers::placer(int position)
{
    return position <= 13 ? "tee and aim markers" : position <= 17 ? "tee marker" : "cup marker";
}

void CourseMarkers::add(const std::string& name, int object, const std::vector<int>& corners,
                        const Level& level, const std::string& place)
{
    // Comes before the test for a second object, so that leaveOut() drops the vertices of a
    // refused marker too.
    vertices_.insert(corners.begin(), corners.end());
    // Looked up before operator[] below, which creates the entry and would make every marker seem
    // already known.
    const bool first = markers_.find(name) == markers_.end();
    Marker& marker = markers_[name];
    if (first)
    {
        marker.object = object;
        marker.place = place;
    }
    else if (marker.object != object)
    {
        // Keeps the first clash only; later ones do not overwrite it.
        if (twice_.empty())
        {
            twice_ = place + ": a second " + name + " marker (the first is " + marker.place +
                     "); keep one object of that name";
        }
        return;
    }
    for (const int index : corners)
    {
        const Vector3 corner = level.vertices[static_cast<size_t>(index)];
        // In a set, so that a marker of many vertices costs no more than its faces.
        if (marker.seen.insert({corner.x, corner.y, corner.z}).second)
        {
            marker.vertices.push_back(corner);
        }
    }
}

// Call it once, after the last add(): the indices in vertices_ refer to the numbering this
// replaces. A vertex that a course triangle shares with a marker stays, and so does one that
// neither uses.
void CourseMarkers::leaveOut(Level& level) const
{
    std::vector<bool> used(level.vertices.size(), false);
    for (const LevelTriangle& triangle : level.triangles)
    {
        for (const int index : triangle.indices)
        {
            used[static_cast<size_t>(index)] = true;
        }
    }
    std::vector<int> renumbered(level.vertices.size());
    std::vector<Vector3> kept;
    for (size_t index = 0; index < level.vertices.size(); ++index)
    {
        // The new number is how many vertices were kept before this one. With 1 and 2 of five
        // dropped, the numbers become 0, 1, 1, 1, 2; no triangle refers to the dropped ones.
        renumbered[index] = static_cast<int>(kept.size());
        if (used[index] || vertices_.count(static_cast<int>(index)) == 0)
        {
            kept.push_back(level.vertices[index]);
        }
    }
    if (kept.size() == level.vertices.size())
    {
        return;
    }
    level.vertices = std::move(kept);
    for (LevelTriangle& triangle : level.triangles)
    {
        for (int& index : triangle.indices)
        {
            index = renumbered[static_cast<size_t>(index)];
        }
    }
}

std::optional<std::array<float, ConfigNumber::kCount>> CourseMarkers::place(
    std::array<float, ConfigNumber::kCount> numbers, const std::string& model,
    std::string& problem) const
{
    if (!twice_.empty())
    {
        problem = twice_;
        return std::nullopt;
    }
    const char* const what[][2] = {
        {"tee", "a small flat polygon on the tee ground, to place the ball"},
        {"cup", "a flat polygon over the cup's opening, to place the cup"}};
    // The aim may be missing; the at() calls below rely on the other two being there.
    for (const auto& [name, why] : what)
    {
        if (markers_.find(name) == markers_.end())
        {
            problem = model + ": has no " + name + " marker; --config needs an object named " +
                      name + ", " + why;
            return std::nullopt;
        }
    }
    // Covers the aim as well, and leaves centroid() no empty list.
    for (const auto& [name, marker] : markers_)
    {
        if (marker.vertices.size() < 3)
        {
            problem = marker.place + ": the " + name + " marker has " +
                      std::to_string(marker.vertices.size()) +
                      (marker.vertices.size() == 1 ? " vertex" : " vertices") +
                      "; a marker is a flat polygon of at least 3";
            return std::nullopt;
        }
    }
    const Marker& tee = markers_.at("tee");
    const Marker& cup = markers_.at("cup");
    const Point start = centroid(tee.vertices);
    numbers[14] = static_cast<float>(start.x);
    numbers[15] = static_cast<float>(start.y + static_cast<double>(numbers[13]));
    numbers[16] = static_cast<float>(start.z);

    const Point centre = centroid(cup.vertices);
    numbers[18] = static_cast<float>(centre.x);
    numbers[19] = static_cast<float>(centre.y);
    numbers[20] = static_cast<float>(centre.z);
    double radius = std::numeric_limits<double>::infinity();
    for (const Vector3& vertex : cup.vertices)
    {
        // Measured from the centre as rounded to float, so that radius and centre agree as
        // written. Height is ignored. Corners 2 away along x and 1 away along z give a radius of
        // 1.
        radius = std::min(radius, std::hypot(vertex.x - static_cast<double>(numbers[18]),
                                             vertex.z - static_cast<double>(numbers[20])));
    }
    numbers[17] = static_cast<float>(radius);

    // From the ball as written towards the aim, or the cup as written.
    const auto aim = markers_.find("aim");
    const Point target = aim != markers_.end() ? centroid(aim->second.vertices)
                                               : Point{numbers[18], numbers[19], numbers[20]};
    const Point ball{numbers[14], numbers[15], numbers[16]};
    const double dx = target.x - ball.x;
    const double dz = target.z - ball.z;
    const double length = std::sqrt(dx * dx + dz * dz);
    // Guards the divisions by length below.
    if (length == 0.0)
    {
        problem = (aim != markers_.end() ? aim->second.place + ": the aim marker"
                                         : cup.place + ": the cup marker, with no aim marker,") +
                  " lies straight above or below the ball's start, so the first look has no "
                  "direction; move it along the hole";
        return std::nullopt;
    }
    const double distance = numbers[8];
    // Minus, to step back from the target: with the ball at z = 0, the target at z = 10 and an eye
    // distance of 4, the eye stands at z = -4.
    numbers[10] = static_cast<float>(ball.x - dx / length * distance);
    numbers[11] = static_cast<float>(ball.y + kEyeRise);
    numbers[12] = static_cast<float>(ball.z - dz / length * distance);
    return numbers;
}
