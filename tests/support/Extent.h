// Extent: the lowest and highest of the values a test has seen along one axis.
#pragma once

#include <algorithm>

/// Starts empty (low above high) and widens to take each value.
struct Extent
{
    float low = 1e9f;
    float high = -1e9f;

    void take(float value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};
