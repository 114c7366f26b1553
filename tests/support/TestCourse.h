// TestCourse: a throw-away working folder holding a course's files, for tests that build games.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

/// A flat grass square of side 40 centred on the origin at y = 0, with the ball resting on it
/// at (0, 0.25, 15), the cup at (0, 0, -10) and the eye behind the ball, looking along -z.
extern const char* const kFlatConfig;
extern const char* const kFlatLevel;

/// kFlatConfig with some of its numbers replaced: pairs of a 1-based position and a value.
/// Only the first `count` numbers are written, for files that end early.
std::string configWith(std::initializer_list<std::pair<int, float>> changes, int count = 25);

/// Makes a fresh folder, writes the given files into it and makes it the working directory;
/// the old working directory comes back and the folder goes when the object does.
class TestCourse
{
public:
    TestCourse(const std::string& config = kFlatConfig, const std::string& level = kFlatLevel);
    ~TestCourse();
    TestCourse(const TestCourse&) = delete;
    TestCourse& operator=(const TestCourse&) = delete;

    /// Writes (or replaces) `name` in the folder with `text`.
    void write(const std::string& name, const std::string& text) const;
    /// Removes `name` from the folder.
    void remove(const std::string& name) const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string previous_;
};
