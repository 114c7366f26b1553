// ObjImport: a modeller's OBJ file (and its materials) as the triangles of a level.
#pragma once

#include "game/Level.h"
#include "game/TriangleOrigins.h"
#include "toolkit/CourseMarkers.h"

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
/// one line in `messages` naming the OBJ line. A face that is bent or crosses itself refuses
/// the file. Every line is read before the loader sees it, and the file is refused, with one
/// line in `messages` naming the OBJ line, for a line the import cannot read exactly: a
/// statement it does not know, a vertex whose coordinates are not three numbers in the float
/// range (after the scale), a corner whose indices are 0 or do not fit in 32 bits, a statement
/// line longer than a face of 255 corners can be, or a face of more corners. A file with no
/// faces, or none that gives a triangle, is refused too. Returns nothing when the file is
/// refused or cannot be read. `materialFiles`, when given, gets the paths of the material
/// files read. The faces of a marker object (CourseMarkers) are no triangles: they go to
/// `markers` when given, each marker placed at its o or g statement's line; their vertices
/// stay in the level, so that every vertex keeps the OBJ's number.
std::optional<Level> importObj(const std::string& path, const ImportOptions& options,
                               std::vector<std::string>& messages, TriangleOrigins& origins,
                               std::vector<std::string>* materialFiles = nullptr,
                               CourseMarkers* markers = nullptr);

/// importObj for an OBJ file's bytes, `text`, read from `path`.
std::optional<Level> importObjText(const std::string& text, const std::string& path,
                                   const ImportOptions& options, std::vector<std::string>& messages,
                                   TriangleOrigins& origins,
                                   std::vector<std::string>* materialFiles = nullptr,
                                   CourseMarkers* markers = nullptr);
