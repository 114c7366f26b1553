// DataError: a problem in one of the data files, carrying the one line that names it.
#pragma once

#include <stdexcept>
#include <string>

/// Thrown by the readers; what() is the line without the program name, such as
/// "config.txt: number 14 (ball radius) is missing".
class DataError : public std::runtime_error
{
public:
    explicit DataError(const std::string& line)
        : std::runtime_error(line)
    {
    }
};
