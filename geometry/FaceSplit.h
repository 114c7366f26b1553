// FaceSplit: a modeller's face of any number of corners as triangles, covering what is drawn.
#pragma once

#include "geometry/Vector3.h"

#include <array>
#include <cstddef>
#include <vector>

/// How a face of three or more corners (in order, its front seen counter-clockwise) splits
/// into triangles. A flat convex face is a fan from its first corner; a flat concave one is cut
/// ear by ear in its own plane; both keep the face's front. A bent face or one whose edges
/// cross is not split: no set of triangles shows it as the modeller draws it.
struct FaceSplit
{
    enum class Shape
    {
        /// Flat and convex, or with no area at all: a fan from corner 0.
        Convex,
        /// Flat and concave: cut into ears.
        Concave,
        /// A corner lies farther than kFlatShare of the face's size off its plane.
        Bent,
        /// Two edges that are not neighbours meet, or two neighbours fold back on each other.
        Crossing,
    };

    /// The share of a face's size (the diagonal of its bounding box) a corner may lie off
    /// the face's plane and the face still count as flat.
    static constexpr double kFlatShare = 1e-3;

    Shape shape = Shape::Convex;
    /// Corner positions (0-based) of each triangle, in the face's turning sense; empty unless
    /// Convex or Concave. A concave face's triangles never have their corners in a line; a
    /// convex face's fan keeps every triangle, even one with no area.
    std::vector<std::array<int, 3>> triangles;
    /// Bent: the corner farthest off the plane and that distance. Crossing: the first corners
    /// of the two edges that meet.
    int corner = 0;
    int otherCorner = 0;
    double distance = 0.0;

    /// Splits the face with these corners (three or more).
    static FaceSplit of(const std::vector<Vector3>& corners);
};
