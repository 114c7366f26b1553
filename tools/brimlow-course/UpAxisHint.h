// UpAxisHint: whether a model was most likely imported with the wrong up axis.
#pragma once

#include "game/Level.h"

#include <string>

/// Says so when most of the level's area faces down or sideways as imported (`zUp` as asked)
/// but up with the other axis, naming the option that imports it so; empty otherwise. A face
/// faces up when it is ground as ImportedFaces tells ground from walls.
std::string upAxisHint(const Level& level, bool zUp);
