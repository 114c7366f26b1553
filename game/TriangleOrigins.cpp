// TriangleOrigins: where each triangle of a level was drawn, such as "hole.obj:17".
#include "game/TriangleOrigins.h"

#include <regex>

// Keeps a list of places and, per triangle, an index into it, numbered from 0 in order of adding.
// Rewriting a finding is one pass: text between mentions is copied unchanged and each triangle
// number looked up. A number without a place keeps its wording.
void TriangleOrigins::add(const std::string& place)
{
    // Only the last place is compared: adding A, A, B, A stores A, B, A and indices 0, 0, 1, 2.
    if (places_.empty() || places_.back() != place)
    {
        places_.push_back(place);
    }
    triangles_.push_back(static_cast<std::uint32_t>(places_.size() - 1));
}

std::string TriangleOrigins::placeOf(size_t number) const
{
    return number < triangles_.size() ? places_[triangles_[number]] : std::string();
}

std::string TriangleOrigins::retold(const std::string& finding) const
{
    // "level.txt:14: triangle 4" at the start of a finding, or "triangle 4 (level.txt:14)"
    // where a finding names another triangle.
    const std::regex mention(
        R"(level\.txt:(\d+): triangle (\d+)|triangle (\d+) \(level\.txt:(\d+)\))");
    std::string told;
    auto last = finding.cbegin();
    for (std::sregex_iterator at(finding.begin(), finding.end(), mention), end; at != end; ++at)
    {
        const std::smatch& found = *at;
        const bool leading = found[2].matched;
        const std::string number = leading ? found[2].str() : found[3].str();
        const std::string line = leading ? found[1].str() : found[4].str();
        // Nine digits always fit an unsigned long, so stoul cannot throw out of range.
        const std::string place = number.size() < 10 ? placeOf(std::stoul(number)) : std::string();
        told.append(last, found[0].first);
        told += place.empty() ? found.str()
                : leading     ? place + ": triangle " + number + " (level.txt:" + line + ")"
                              : "triangle " + number + " (" + place + ")";
        last = found[0].second;
    }
    told.append(last, finding.cend());
    return told;
}
