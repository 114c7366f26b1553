// GameConfig: the 25 numbers of config.txt, read and checked before any game is built.
#pragma once

#include "game/ConfigNumber.h"
#include "geometry/Vector3.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>

/// Every tunable number of one game, in the order config.txt lists them (its number in
/// brackets); ConfigNumber's table says what each means, its unit and its bounds.
struct GameConfig
{
    float tolerance = 0;       ///< (1)
    float gravity = 0;         ///< (2)
    float friction = 0;        ///< (3)
    float restitution = 0;     ///< (4)
    float fieldOfView = 0;     ///< (5)
    float aspect = 0;          ///< (6) of the first projection
    float nearPlane = 0;       ///< (7)
    float farPlane = 0;        ///< (8)
    float distance = 0;        ///< (9) from the eye to the ball
    float liftDivisor = 0;     ///< (10)
    Vector3 eye;               ///< (11-13) the starting eye
    float ballRadius = 0;      ///< (14)
    Vector3 ballStart;         ///< (15-17)
    float cupRadius = 0;       ///< (18)
    Vector3 cupCentre;         ///< (19-21)
    float clubScale = 0;       ///< (22)
    float clubPower = 0;       ///< (23)
    float launchElevation = 0; ///< (24) in degrees, as written in the file
    float skyRadius = 0;       ///< (25)

    /// Number 24 in radians: degrees × (3.1415926 / 180) in double, rounded to a float.
    float launchElevationRadians() const;

    /// The 25 numbers in file order.
    std::array<float, ConfigNumber::kCount> numbers() const;
    /// The config of these 25 numbers, in file order.
    static GameConfig fromNumbers(const std::array<float, ConfigNumber::kCount>& numbers);
    /// The bundled hole's numbers.
    static GameConfig bundled();
};

/// Reads the 25 numbers from `in`; anything after them is ignored. Throws DataError naming
/// `fileName`, the number's position and meaning when one is missing, not a number, longer
/// than any number, out of range, so large that the game's speeds or distances leave the
/// float range, or would leave the view or the ball degenerate; and without a number for a
/// stream that cannot be read or holds more than NumberReader::kMaxFileBytes.
GameConfig readConfig(std::istream& in, const std::string& fileName);

/// The same, from the file's bytes.
GameConfig readConfigText(std::string_view text, const std::string& fileName);

/// Opens `path` and reads it. A file that is missing, is not a regular file, cannot be opened
/// or read, or is too large throws DataError too.
GameConfig readConfigFile(const std::string& path);
