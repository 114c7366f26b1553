// GameConfig: the 25 numbers of config.txt, read and checked before any game is built.
#include "game/GameConfig.h"

#include "assets/DataFile.h"
#include "diagnostics/DataError.h"
#include "game/NumberReader.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace
{

constexpr double kRadiansPerDegree = 0.017453292222222222; // 3.1415926 / 180

std::string numberName(const std::string& fileName, int position)
{
    return fileName + ": " + ConfigNumber::at(position).label();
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

} // namespace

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
    std::array<float, ConfigNumber::kCount> numbers{};
    for (int position = 1; position <= ConfigNumber::kCount; ++position)
    {
        numbers[static_cast<size_t>(position - 1)] = readNumber(reader, fileName, position);
    }
    const GameConfig config = GameConfig::fromNumbers(numbers);
    for (const ConfigNumber& number : ConfigNumber::all())
    {
        const std::string problem =
            number.demandProblem(numbers[static_cast<size_t>(number.position - 1)], numbers);
        if (!problem.empty())
        {
            throw DataError(numberName(fileName, number.position) + " " + problem);
        }
        // The view looks from the eye's direction to the ball.
        if (number.position == 13)
        {
            const Vector3 offset = config.eye - config.ballStart;
            if (offset.x == 0.0f && offset.z == 0.0f)
            {
                const char* problem = offset.y == 0.0f
                                          ? " must differ from the ball's start (numbers 15 to 17)"
                                          : " must not lie straight above or below the ball's "
                                            "start (numbers 15 to 17)";
                throw DataError(fileName + ": " + ConfigNumber::pointLabel(11) + problem);
            }
        }
    }
    // Only then the magnitudes, past which the ball's position turns into infinities on the
    // first tick and the camera's matrices lose every digit.
    for (const ConfigNumber& number : ConfigNumber::all())
    {
        const std::string problem =
            number.magnitudeProblem(numbers[static_cast<size_t>(number.position - 1)]);
        if (!problem.empty())
        {
            throw DataError(numberName(fileName, number.position) + " " + problem);
        }
    }
    return config;
}

std::array<float, ConfigNumber::kCount> GameConfig::numbers() const
{
    return {tolerance,   gravity,     friction,  restitution,     fieldOfView,
            aspect,      nearPlane,   farPlane,  distance,        liftDivisor,
            eye.x,       eye.y,       eye.z,     ballRadius,      ballStart.x,
            ballStart.y, ballStart.z, cupRadius, cupCentre.x,     cupCentre.y,
            cupCentre.z, clubScale,   clubPower, launchElevation, skyRadius};
}

GameConfig GameConfig::fromNumbers(const std::array<float, ConfigNumber::kCount>& numbers)
{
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
    return config;
}

GameConfig GameConfig::bundled()
{
    return fromNumbers(ConfigNumber::bundledValues());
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
