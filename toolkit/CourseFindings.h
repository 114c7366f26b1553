// CourseFindings: what a check of a course finds beyond the facts, problems and notes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// What a check finds beyond the facts, one line each, without the "problem: " or "note: ".
struct CourseFindings
{
    /// What leaves the hole unplayable or visibly wrong, with what to change.
    std::vector<std::string> problems;
    /// What is harmless but likely unmeant.
    std::vector<std::string> notes;
    /// Findings of one kind past the first few are summed up in one line ("level.txt: 12 more
    /// ..."): these are the ones that line stands for beyond itself.
    size_t unlistedProblems = 0;
    size_t unlistedNotes = 0;

    /// Findings, not lines.
    size_t problemCount() const { return problems.size() + unlistedProblems; }
    size_t noteCount() const { return notes.size() + unlistedNotes; }
};
