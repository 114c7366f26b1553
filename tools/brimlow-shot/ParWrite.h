// ParWrite: --par --write, the par found put into par.txt in place of what was there.
#pragma once

#include <string>

/// Writes `par` and a line break to par.txt in the working directory: into a new file beside
/// it, then renamed over it, so a reader finds the old par or the new one, never a part. A
/// par.txt that is a symbolic link or not a regular file is left alone, as is one that already
/// holds `par`. Returns true with `said` saying what was written over what ("par.txt: wrote 2
/// over 3"), or false with `said` saying why nothing was.
bool writeParFile(int par, std::string& said);
