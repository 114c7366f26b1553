// GameConfig: the 25 numbers of config.txt, read and checked before any game is built.
#include "game/GameConfig.h"

#include "diagnostics/DataError.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace
{

constexpr int kNumberCount = 25;
constexpr double kRadiansPerDegree = 0.017453292222222222; // 3.1415926 / 180

const char* const kMeanings[kNumberCount] = {
    "contact tolerance", "gravity",        "course friction", "course restitution", "field of view",
    "aspect ratio",      "near plane",     "far plane",       "eye distance",       "lift divisor",
    "starting eye x",    "starting eye y", "starting eye z",  "ball radius",        "ball start x",
    "ball start y",      "ball start z",   "cup radius",      "cup centre x",       "cup centre y",
    "cup centre z",      "club scale",     "club power",      "launch elevation",   "sky radius"};

std::string numberName(const std::string& fileName, int position)
{
    return fileName + ": number " + std::to_string(position) + " (" +
           configNumberMeaning(position) + ")";
}

/// True when the extraction just made took a whole word: "0,05" is no number followed by
/// another, and reading it as one would shift every later value.
bool endsWord(std::istream& in)
{
    const int next = in.peek();
    return next == std::char_traits<char>::eof() || std::isspace(next);
}

/// One float by formatted extraction; a failure names the number and what stood there.
float readNumber(std::istream& in, const std::string& fileName, int position)
{
    const std::streampos start = in.tellg();
    float value = 0.0f;
    if (in >> value && endsWord(in))
    {
        return value;
    }
    // Extraction stores the largest float when the text overflows it.
    if (value == std::numeric_limits<float>::max() || value == -std::numeric_limits<float>::max())
    {
        throw DataError(numberName(fileName, position) + " is too large for a float");
    }
    if (in.bad())
    {
        throw DataError(fileName + ": cannot read: " + std::strerror(errno));
    }
    // Back to where the number began: a failed extraction may have swallowed part of the
    // word, such as "1e" or "-", and one that stopped inside a word such as "0,05" has not
    // read it all.
    in.clear();
    std::string word;
    if (start == std::streampos(-1) || !in.seekg(start) || !(in >> word))
    {
        throw DataError(numberName(fileName, position) + " is missing");
    }
    throw DataError(numberName(fileName, position) + " is not a number: found \"" + word + "\"");
}

} // namespace

const char* configNumberMeaning(int position)
{
    return position >= 1 && position <= kNumberCount ? kMeanings[position - 1] : "unknown";
}

float GameConfig::launchElevationRadians() const
{
    return static_cast<float>(launchElevation * kRadiansPerDegree);
}

GameConfig readConfig(std::istream& in, const std::string& fileName)
{
    float numbers[kNumberCount];
    for (int position = 1; position <= kNumberCount; ++position)
    {
        numbers[position - 1] = readNumber(in, fileName, position);
    }

    GameConfig config;
    config.tolerance = numbers[0];
    config.gravity = numbers[1];
    config.friction = numbers[2];
    config.restitution = numbers[3];
    config.fieldOfView = numbers[4];
    config.aspect = numbers[5];
    config.nearPlane = numbers[6];
    config.farPlane = numbers[7];
    config.distance = numbers[8];
    config.liftDivisor = numbers[9];
    config.eye = {numbers[10], numbers[11], numbers[12]};
    config.ballRadius = numbers[13];
    config.ballStart = {numbers[14], numbers[15], numbers[16]};
    config.cupRadius = numbers[17];
    config.cupCentre = {numbers[18], numbers[19], numbers[20]};
    config.clubScale = numbers[21];
    config.clubPower = numbers[22];
    config.launchElevation = numbers[23];
    config.skyRadius = numbers[24];

    // Outside these the projection has no extent or depth, and the picture is garbage.
    if (!(config.fieldOfView > 0.0f && config.fieldOfView < 180.0f))
    {
        throw DataError(numberName(fileName, 5) + " must lie between 0 and 180 degrees");
    }
    if (!(config.aspect > 0.0f))
    {
        throw DataError(numberName(fileName, 6) + " must be greater than 0");
    }
    if (!(config.nearPlane > 0.0f))
    {
        throw DataError(numberName(fileName, 7) + " must be greater than 0");
    }
    if (!(config.farPlane > config.nearPlane))
    {
        throw DataError(numberName(fileName, 8) + " must be greater than number 7 (near plane)");
    }
    // The view divides by the lift divisor and looks from the eye's direction to the ball;
    // the ball's radius scales its model, its contacts and the camera's nearest zoom.
    if (config.liftDivisor == 0.0f)
    {
        throw DataError(numberName(fileName, 10) + " must not be 0");
    }
    if (!(config.distance > 0.0f))
    {
        throw DataError(numberName(fileName, 9) + " must be greater than 0");
    }
    const Vector3 offset = config.eye - config.ballStart;
    if (offset.x == 0.0f && offset.z == 0.0f)
    {
        const char* problem = offset.y == 0.0f
                                  ? " must differ from the ball's start (numbers 15 to 17)"
                                  : " must not lie straight above or below the ball's start "
                                    "(numbers 15 to 17)";
        throw DataError(fileName + ": numbers 11 to 13 (starting eye)" + problem);
    }
    if (!(config.ballRadius > 0.0f))
    {
        throw DataError(numberName(fileName, 14) + " must be greater than 0");
    }
    return config;
}

GameConfig readConfigFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        throw DataError(path + ": cannot open: " + std::strerror(errno));
    }
    return readConfig(in, path);
}
