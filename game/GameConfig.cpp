// GameConfig: the 25 numbers of config.txt, read and checked before any game is built.
#include "game/GameConfig.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "game/NumberReader.h"
#include "view/Club.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace
{

constexpr int kNumberCount = 25;
constexpr double kRadiansPerDegree = 0.017453292222222222; // 3.1415926 / 180
// Speeds and distances the game works with must stay far inside the float range (3.4e38): the
// contact tests multiply up to four lengths together.
constexpr float kMaxMagnitude = 1.0e9f;
constexpr float kTick = 0.04f; // seconds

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

/// One float, the next word of the text; a failure names the number and what stood there.
float readNumber(NumberReader& reader, const std::string& fileName, int position)
{
    const NumberWord word = reader.nextWord();
    if (word.text.empty())
    {
        throw DataError(numberName(fileName, position) + " is missing");
    }
    if (word.tooLong)
    {
        throw DataError(numberName(fileName, position) + " is too long for a number (more than " +
                        std::to_string(NumberReader::kMaxNumberLength) + " characters): found \"" +
                        NumberReader::shown(word) + "\"");
    }
    const NumberScan scan = NumberReader::scanFloat(word.text);
    // A number that stops inside its word, such as "0,05", is no number followed by another:
    // reading it as one would shift every later value.
    if (scan.converted && scan.length == word.text.size())
    {
        return scan.real;
    }
    // Extraction stores the largest float when the text overflows it (and a word that merely
    // starts with the largest float has always been called too large as well).
    if (scan.real == std::numeric_limits<float>::max() ||
        scan.real == -std::numeric_limits<float>::max())
    {
        throw DataError(numberName(fileName, position) + " is too large for a float");
    }
    throw DataError(numberName(fileName, position) + " is not a number: found \"" +
                    NumberReader::shown(word) + "\"");
}

std::string shownValue(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

/// Refuses number `position` unless `value` × `factor`, the product the game forms from it,
/// lies within kMaxMagnitude of 0; `why`, when given, says what that product is.
void checkMagnitude(const std::string& fileName, int position, float value, float factor,
                    const std::string& why)
{
    const float product = value * factor;
    if (!(std::fabs(product) <= kMaxMagnitude))
    {
        std::string message = numberName(fileName, position) + " must lie within " +
                              shownValue(kMaxMagnitude / factor) + " of 0";
        if (!why.empty())
        {
            message += ": " + why + " " + shownValue(product) + " course units per second";
        }
        throw DataError(message);
    }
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
    return readConfigText(readNumberText(in, fileName), fileName);
}

GameConfig readConfigText(std::string_view text, const std::string& fileName)
{
    if (text.size() > NumberReader::kMaxFileBytes)
    {
        throw DataError(fileName + ": " +
                        fileTooLargeProblem(text.size(), NumberReader::kMaxFileBytes));
    }
    NumberReader reader(text);
    float numbers[kNumberCount];
    for (int position = 1; position <= kNumberCount; ++position)
    {
        numbers[position - 1] = readNumber(reader, fileName, position);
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
    // Past these the ball's position turns into infinities on the first tick, and the camera's
    // matrices lose every digit.
    checkMagnitude(fileName, 2, config.gravity, kTick,
                   "in one tick of 0.04 s it changes the ball's speed by");
    checkMagnitude(fileName, 7, config.nearPlane, 1.0f, "");
    checkMagnitude(fileName, 8, config.farPlane, 1.0f, "");
    checkMagnitude(fileName, 9, config.distance, 1.0f, "");
    checkMagnitude(fileName, 23, config.clubPower, Club::kFullBackswing,
                   "a full backswing of 45 degrees launches the ball at");
    checkMagnitude(fileName, 25, config.skyRadius, 1.0f, "");
    return config;
}

GameConfig readConfigFile(const std::string& path)
{
    std::string text;
    if (!readNumberFile(path, text))
    {
        // The usual slip: the game started somewhere other than a course folder.
        throw DataError(path + ": cannot open: " + std::strerror(ENOENT) +
                        " (run it in a course folder, such as data/)");
    }
    return readConfigText(text, path);
}
