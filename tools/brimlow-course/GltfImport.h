// GltfImport: a modeller's glTF 2.0 file (.gltf or .glb) as the triangles of a level.
#pragma once

#include "game/Level.h"
#include "game/TriangleOrigins.h"
#include "toolkit/CourseMarkers.h"
#include "toolkit/ObjImport.h"

#include <optional>
#include <string>
#include <vector>

/// Reads `path` with tinygltf: the nodes of the default scene (the first scene when none is
/// named) depth first in file order, each mesh primitive of mode TRIANGLES with its node's
/// whole transform applied, y up as glTF defines it (`options` as for an OBJ). Primitives that
/// share a POSITION accessor under one node share their vertices, so that a file listing each
/// material as a primitive of one mesh gives the level an OBJ of the same faces gives. The
/// colour is the material's base colour factor (red, green, blue); a material named grass...
/// or whose base colour texture is grass.bmp is grass, and so is a primitive with no
/// material. Each triangle's place ("hole.gltf: node Green, triangle 4") goes to `origins`.
/// Returns nothing, with the reason in `messages`, when the file cannot be read, holds
/// something this cannot place (a sparse or non-float POSITION, an index beyond its vertices),
/// draws no triangle at all, or has a face ImportedFaces refuses. A node named as a marker
/// (CourseMarkers), or drawing a mesh so named, draws no triangles: its triangles' corners go
/// to `markers` when given, the marker placed at "hole.gltf: node NAME"; its vertices stay in
/// the level, as an OBJ's do.
std::optional<Level> importGltf(const std::string& path, const ImportOptions& options,
                                std::vector<std::string>& messages, TriangleOrigins& origins,
                                CourseMarkers* markers = nullptr);
