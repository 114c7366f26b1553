// Stroke: one stroke a tool plays, and the text it is written as.
#pragma once

#include <optional>
#include <string>

/// One stroke: how far to turn the club, then how far to pull it back, both in degrees.
struct Stroke
{
    float turn = 0.0f;
    float backswing = 0.0f;
    /// TURN:BACKSWING@AIM, as the game logs a stroke: the club is set to this aim, in degrees,
    /// instead of being turned, and TURN is only the player's turn, for reading.
    std::optional<float> aim;
    /// The argument as given, for the drawing's legend.
    std::string text;
};

/// Reads TURN:BACKSWING or TURN:BACKSWING@AIM, each a plain decimal number ([+-]digits[.digits]
/// or [+-].digits) that fits in a float; returns false for anything else.
bool parseStroke(const std::string& text, Stroke& stroke);

/// Reads one plain decimal number, as parseStroke reads each of its parts, into a float;
/// returns false for anything else, such as an exponent, inf or nan.
bool parseDecimal(const std::string& text, float& value);
