// GameConfig: the 25 numbers of config.txt, read and checked before any game is built.
#pragma once

#include "game/ConfigNumber.h"
#include "geometry/Vector3.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>

/// Every tunable number of one game, in the order config.txt lists them.
struct GameConfig
{
    float tolerance = 0;       ///< 1: contact tolerance, course units
    float gravity = 0;         ///< 2: downward acceleration, course units per second squared
    float friction = 0;        ///< 3: course friction factor
    float restitution = 0;     ///< 4: course restitution factor
    float fieldOfView = 0;     ///< 5: vertical field of view, degrees
    float aspect = 0;          ///< 6: aspect ratio of the first projection
    float nearPlane = 0;       ///< 7: near clipping distance, course units
    float farPlane = 0;        ///< 8: far clipping distance, course units
    float distance = 0;        ///< 9: eye-to-ball distance, course units
    float liftDivisor = 0;     ///< 10: divisor of the eye's height for the view's lift
    Vector3 eye;               ///< 11-13: starting eye, course units
    float ballRadius = 0;      ///< 14: course units
    Vector3 ballStart;         ///< 15-17: course units
    float cupRadius = 0;       ///< 18: course units
    Vector3 cupCentre;         ///< 19-21: course units
    float clubScale = 0;       ///< 22: factor
    float clubPower = 0;       ///< 23: course units per second per degree of backswing
    float launchElevation = 0; ///< 24: degrees, as written in the file
    float skyRadius = 0;       ///< 25: course units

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
