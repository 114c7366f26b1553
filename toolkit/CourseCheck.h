// CourseCheck: the facts about a course a designer wants before playing it, one per line.
#pragma once

#include "game/GameFiles.h"
#include "toolkit/CourseFindings.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

/// How far, in course units, a triangle's height may be from the cup's height and still carry
/// the cup, and how far a ball's start may sink into the course and still count as on it.
constexpr double kCourseHeightTolerance = 0.001;

/// Appends the first few of `lines` to `into`, then one line "level.txt: N more `more`" for
/// the rest, counted in `unlisted`.
void addListed(std::vector<std::string>& into, size_t& unlisted,
               const std::vector<std::string>& lines, const std::string& more);

/// For each triangle of the level: true when it faces down under higher ground, where a ball
/// never meets it from above, which the check takes for a note rather than a problem.
std::vector<bool> facingDownUnderGround(const Level& level);

/// "level.txt:L: triangle T", the start of a finding about one triangle.
std::string trianglePlace(const Level& level, size_t number);
/// "triangle T (level.txt:L)", a triangle named within a finding.
std::string triangleName(const Level& level, size_t number);

/// The findings that need no config.txt: the readers' warnings, triangles facing down where
/// a ball lands, colours outside 0 to 1; down-facing triangles under higher ground and unused
/// vertices as notes. writeCourseCheck lists these first, in this order.
CourseFindings judgeLevel(const Level& level);

/// Every problem and note writeCourseCheck lists, in its order: judgeLevel's, then those of
/// config.txt, of the cup and the ball's start with the ground under them, and of the images.
CourseFindings judgeCourse(const GameFiles& files);

/// Writes the counts, the bounding box, the triangles that face down, what lies under the cup
/// and round its rim and under the ball's start, then every problem (what leaves the hole
/// unplayable or visibly wrong, with what to change) and every note (what is harmless but
/// likely unmeant), `more` after the rest, each kind counted by findings. Returns how many
/// problems it found.
size_t writeCourseCheck(const GameFiles& files, std::FILE* out, const CourseFindings& more = {});
