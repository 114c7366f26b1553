// ConfigNumber: what each of the 25 numbers of config.txt is, in one table that the reader, the
// course check, the writer, the generators and the course tool all read.
#pragma once

#include <array>
#include <string>
#include <string_view>

/// One number of config.txt: its place, its names, its unit, the values the game reads and
/// the values a hole plays soundly with, and the bundled hole's value.
struct ConfigNumber
{
    static constexpr int kCount = 25;

    /// What the reader demands of a number on its own (or of it beside another).
    enum class Demand
    {
        Any,
        Positive,   ///< greater than 0
        Between,    ///< strictly between low and high
        NonZero,    ///< not 0 (nor -0)
        AboveOther, ///< greater than number `other`
    };

    int position;        ///< 1 to 25
    const char* name;    ///< for a command line: "course-friction"
    const char* meaning; ///< as the messages name it: "course friction"
    const char* unit;    ///< "course units", "degrees", "factor", ...
    float bundled;       ///< the bundled hole's value
    bool endsLine;       ///< the bundled hole's file breaks the line after it

    Demand demand = Demand::Any;
    double low = 0.0;  ///< for Between
    double high = 0.0; ///< for Between
    int other = 0;     ///< for AboveOther

    /// When not 0: the game forms value × this, which must stay within kMaxMagnitude of 0;
    /// `productIs`, when not empty, says what the product is, in course units per second.
    float magnitudeFactor = 0.0f;
    const char* productIs = "";

    /// The course check's sound range (inclusive), when `hasSoundRange`, and what goes wrong
    /// below and above it.
    bool hasSoundRange = false;
    double soundLow = 0.0;
    double soundHigh = 0.0;
    const char* belowSound = "";
    const char* aboveSound = "";

    /// Speeds and distances the game works with must stay far inside the float range
    /// (3.4e38): the contact tests multiply up to four lengths together.
    static constexpr float kMaxMagnitude = 1.0e9f;

    /// Every number in file order.
    static const std::array<ConfigNumber, kCount>& all();
    /// Number `position`, 1 to 25.
    static const ConfigNumber& at(int position);
    /// The number called `name` ("course-friction"), or null.
    static const ConfigNumber* named(std::string_view name);
    /// The 25 bundled values in file order.
    static std::array<float, kCount> bundledValues();

    /// "number 3 (course friction)".
    std::string label() const;
    /// Numbers `first` to `last`, the x, y and z of one point: "numbers 11 to 13 (starting eye)".
    static std::string pointLabel(int first);
    /// Its x and z: "numbers 15 and 17 (ball start x and z)".
    static std::string groundLabel(int first);

    /// Why the reader refuses `value`, by the number's demand, as the words after its label
    /// ("must be greater than 0"); empty when the value is read. `numbers` are all 25 values,
    /// for a demand on another number.
    std::string demandProblem(float value, const std::array<float, kCount>& numbers) const;

    /// Why the reader refuses `value` for its magnitude ("must lie within 1e+09 of 0"); empty
    /// when it is within the float range the game needs.
    std::string magnitudeProblem(float value) const;

    /// True when `value` is within the check's sound range, or the number has none.
    bool isSound(double value) const;

    /// Why `value` cannot stand for this number whatever the others are: the reader's demand
    /// (but one on another number), its magnitude, or the check's sound range ("must lie
    /// between 0 and 1: a rolling ball speeds up"); empty when it can.
    std::string aloneProblem(float value) const;
};
