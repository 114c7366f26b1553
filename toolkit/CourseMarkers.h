// CourseMarkers: the tee, cup and aim objects of a model, which place the ball, the cup and the
// first look of config.txt rather than being drawn.
#pragma once

#include "game/ConfigNumber.h"
#include "game/GameConfig.h"
#include "game/Level.h"
#include "geometry/Vector3.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// The marker objects of a model: the faces of an object named exactly `tee`, `cup` or `aim`
/// (lower case: a modeller's "Tee" is as often the tee ground itself) are never course
/// triangles. Their vertices place what config.txt says of the hole:
/// - the ball starts at the centroid of the tee's vertices, raised by the ball's radius;
/// - the cup's centre is the centroid of the cup's vertices, its radius the least horizontal
///   distance from that centre to any of them;
/// - the first look runs from behind the ball towards the centroid of the aim's vertices (the
///   cup's centre without an aim): the eye stands the eye distance back from the ball along that
///   direction, level, and 2.1 above it.
/// All of it in double from the float vertices, each number rounded to a float once.
class CourseMarkers
{
public:
    /// True for "tee", "cup" and "aim".
    static bool isMarker(std::string_view name);
    /// True when number `position` of config.txt comes from the markers.
    static bool isPlaced(int position);
    /// Which markers place number `position` ("tee marker", "cup marker", "tee and aim
    /// markers"); only for those isPlaced.
    static const char* placer(int position);

    /// Adds one face to marker `name`: its corners, vertices of `level`, drawn by `object` of
    /// the model (the line of an OBJ's o or g statement, a glTF node's index) at `place`
    /// ("hole.obj:12", "hole.gltf: node tee"). A second object of a marker's name is kept as
    /// place()'s problem.
    void add(const std::string& name, int object, const std::vector<int>& corners,
             const Level& level, const std::string& place);

    /// Takes out of `level` the vertices only markers use, numbering the rest again in order,
    /// so that the check finds no vertex unused on their account.
    void leaveOut(Level& level) const;

    /// `numbers` with the ball's start, the cup and the starting eye placed by the markers
    /// (taking the ball radius and the eye distance from `numbers`). Nothing, with one line in
    /// `problem` naming `model` or the marker's place, when the tee or the cup is missing, a
    /// marker has fewer than 3 distinct vertices or is drawn by two objects, or the aim lies
    /// straight above the ball.
    std::optional<std::array<float, ConfigNumber::kCount>> place(
        std::array<float, ConfigNumber::kCount> numbers, const std::string& model,
        std::string& problem) const;

private:
    struct Marker
    {
        int object = 0;
        std::string place;
        /// Its distinct vertices, in the order first met.
        std::vector<Vector3> vertices;
        std::set<std::array<float, 3>> seen;
    };
    std::map<std::string, Marker> markers_;
    std::string twice_;
    std::set<int> vertices_;
};
