// ObjExport: a level's triangles as an OBJ file and its materials, for a modeller.
#pragma once

#include "game/Level.h"

#include <cstdio>
#include <string>

/// Writes every vertex in order and every triangle as a face, in order, to `obj`, with
/// `mtllib mtlName`, and one material per colour to `mtl`: grass as "grass" (Kd with a green
/// of 0.6, map_Kd grass.bmp), other colours as "colour-N" with Kd the colour. Numbers with
/// %.9g, so importing the result gives the same level. `zUp` turns the course's (x, y, z)
/// into (x, −z, y) for a modeller whose up is +z.
void writeObj(const Level& level, const std::string& mtlName, bool zUp, std::FILE* obj,
              std::FILE* mtl);
