// Course: course.txt, the holes of a round in play order, each read and checked before play.
#pragma once

#include "game/GameFiles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The most holes a course lists.
constexpr int kMaxCourseHoles = 36;

/// One hole of a course: where it is, its title and its files, read and checked.
struct CourseHole
{
    /// As course.txt names it, relative to the course folder.
    std::string folder;
    /// Empty when course.txt gives none.
    std::string title;
    /// The line of course.txt that lists it.
    int line = 0;
    /// Its par is always set: a hole of a round needs one.
    GameFiles files;
};

/// A course folder's course.txt and every hole it lists.
struct Course
{
    std::string name;
    std::vector<CourseHole> holes;
    /// Of every hole's config.txt, level.txt and par.txt, in play order: an edited hole makes
    /// another course as far as records go.
    std::uint64_t hash = 0;
};

/// What a folder given to the game holds.
enum class FolderKind
{
    Hole,
    Course
};

/// Course when `folder` holds anything named course.txt, else Hole when it holds anything named
/// config.txt. Throws DataError for a folder that does not exist, is not a folder, or holds
/// neither (naming both files it looked for).
FolderKind folderKind(const std::string& folder);

/// Parses course.txt's text: "course: NAME" first, then one "hole FOLDER [TITLE]" per hole, 1
/// to kMaxCourseHoles of them; '#' starts a comment and blank lines are skipped. Names and
/// titles are printable ASCII. Throws DataError naming `fileName` and the line. The holes'
/// files are not read.
Course readCourseText(std::string_view text, const std::string& fileName);

/// Reads `folder`/course.txt and then every hole's files, each from its folder with the
/// course folder's images for those it lacks. Any problem is one DataError naming
/// course.txt's line, the hole and the reader's own message, such as
/// "course/course.txt:5: hole 4: course/04/config.txt: number 3 (course friction) is missing".
Course readCourse(const std::string& folder);

/// FNV-1a over `bytes`, continuing from `hash`.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);
