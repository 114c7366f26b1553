// endText: how a stroke of a grid ended, as the landing map and the par search say it.
#pragma once

#include "tools/brimlow-shot/StrokePool.h"

#include <string>

/// "rest at (X, Y, Z) after T ticks", "holed after T ticks" and the like, the numbers with
/// %.9g as in a trace, so that a replay can be compared bit for bit.
std::string endText(const SequenceEnd& end);
