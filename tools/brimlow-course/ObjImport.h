// ObjImport: a modeller's OBJ file (and its materials) as the triangles of a level.
#pragma once

#include "game/Level.h"
#include "game/TriangleOrigins.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

/// How the model's coordinates and faces become the course's.
struct ImportOptions
{
    /// Every coordinate is multiplied by this.
    float scale = 1.0f;
    /// True for a model whose up is +z (as many modellers draw): its (x, y, z) becomes the
    /// course's (x, z, −y), a turn that keeps every face's front.
    bool zUp = false;
    /// True to follow every triangle with its reverse, so that a wall stops the ball from
    /// either side (twice the triangles to load, draw and test against).
    bool doubleSided = false;
};

/// Reads `path` with tinyobjloader: every vertex in order, every face in file order split
/// into triangles as ImportedFaces splits it, coloured by its material's Kd, each triangle's
/// OBJ line added to `origins`. A material named grass... or whose map_Kd is grass.bmp draws
/// with the grass image; a face with no material is grass. Faces with fewer than three
/// corners, corners outside the vertex list and triangles with no area are left out, each with
/// one line in `messages` naming the OBJ line. Returns nothing, with the reason in `messages`,
/// when the file cannot be read or a face is bent or crosses itself.
std::optional<Level> importObj(const std::string& path, const ImportOptions& options,
                               std::vector<std::string>& messages, TriangleOrigins& origins);
